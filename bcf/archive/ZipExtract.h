// Extraction of listed entries from an archive image in memory. Entries
// whose data lies where the central directory says are inflated (or
// copied) straight from the image and checked against their CRC; the
// others go through libzip.
//
// One EntryExtractor per thread: it keeps its zlib stream, and the libzip
// reader it opens on first need, from one entry to the next. Several
// extractors may read one image at once.

#ifndef BCF_ARCHIVE_ZIPEXTRACT_H_
#define BCF_ARCHIVE_ZIPEXTRACT_H_

#include <zip.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "bcf/archive/ZipDirectory.h"
#include "bcf/archive/ZipSources.h"

namespace bcfcommon::zip {

class EntryExtractor {
 public:
  // Extracts from the size bytes at data, which must stay valid. zip is a
  // libzip reader over the same bytes, or null to open one when needed;
  // a borrowed reader must outlive the extractor.
  EntryExtractor(const uint8_t* data, size_t size, zip_t* zip)
      : data_(data), size_(size), borrowed_(zip) {}
  ~EntryExtractor();
  EntryExtractor(const EntryExtractor&) = delete;
  EntryExtractor& operator=(const EntryExtractor&) = delete;

  // The entry's bytes, allocated once at the declared size, in a
  // std::vector<uint8_t> or a std::string. Throws "file couldn't be read"
  // when the entry is encrypted, its declared sizes cannot be true, its
  // data is not where its records say, or it does not extract to exactly
  // its declared size and CRC.
  template <typename Buffer>
  Buffer Extract(const EntryRecord& record) {
    // Everything the archive says about the entry is checked before its
    // declared size is allocated: a few hundred bytes of lying records
    // must not cost gigabytes.
    CheckDeclaredSize(record);
    const uint8_t* in = LocateData(record);
    Buffer bytes(static_cast<size_t>(record.size), 0);
    Fill(record, in, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
  }

 private:
  void CheckDeclaredSize(const EntryRecord& record) const;

  // Where the entry's data starts in the image, checked against its local
  // header; null for entries that libzip extracts.
  const uint8_t* LocateData(const EntryRecord& record) const;

  // Writes the record.size bytes of the entry to out; in is what
  // LocateData gave.
  void Fill(const EntryRecord& record, const uint8_t* in, uint8_t* out);

  // Inflates raw deflate data into exactly outSize bytes; false when the
  // data is damaged or inflates to more or fewer bytes.
  bool Inflate(const uint8_t* in, uint64_t inSize, uint8_t* out,
               uint64_t outSize);

  void FillWithLibzip(const EntryRecord& record, uint8_t* out);

  const uint8_t* data_;
  size_t size_;
  zip_t* borrowed_;  // the caller's reader, or null
  ZipPtr own_;       // opened on first need when nothing was borrowed
  z_stream stream_{};
  bool inflating_ = false;  // stream_ is initialised
};

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPEXTRACT_H_
