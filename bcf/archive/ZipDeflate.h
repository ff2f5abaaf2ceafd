// Deflation of entries before they are handed to libzip, so that the
// entries of one archive are deflated in parallel and libzip only copies
// them: raw deflate data at level 9, with size and CRC.
//
// One Deflater per thread; it keeps its zlib stream and a scratch buffer
// from one entry to the next.

#ifndef BCF_ARCHIVE_ZIPDEFLATE_H_
#define BCF_ARCHIVE_ZIPDEFLATE_H_

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bcf/archive/ZipSources.h"

namespace bcfcommon::zip {

class Deflater {
 public:
  Deflater() = default;
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Fills entry with bytes deflated at level 9, their size and CRC; its
  // data holds exactly the deflated bytes. Throws "write error" when zlib
  // fails.
  void Compress(const std::vector<uint8_t>& bytes, PrecompressedEntry& entry) {
    Compress(bytes.data(), bytes.size(), entry);
  }
  void Compress(const uint8_t* bytes, size_t size, PrecompressedEntry& entry);

 private:
  // Entries whose deflated bound is larger are deflated in place.
  static constexpr uint64_t kScratchLimit = uint64_t{4} << 20;

  size_t Deflate(const uint8_t* bytes, size_t size, uint8_t* out,
                 uint64_t outSize);

  z_stream stream_{};
  bool deflating_ = false;  // stream_ is initialised
  std::vector<uint8_t> scratch_;
};

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPDEFLATE_H_
