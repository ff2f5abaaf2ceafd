// The layer's ways into libzip: a read-only handle over bytes in memory,
// and for writing a libzip source over an archive image in memory and one
// per entry deflated beforehand, which libzip stores as it is.
//
// Each handle and each source belongs to one thread at a time; a reader's
// bytes and a writer's sink and entries must outlive the handle.

#ifndef BCF_ARCHIVE_ZIPSOURCES_H_
#define BCF_ARCHIVE_ZIPSOURCES_H_

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bcfcommon::zip {

struct ZipDiscard {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

// Opens libzip read-only over the bytes, which it reads in place. Throws
// "bad zip" when fewer bytes than an end record are given or libzip cannot
// open them.
ZipPtr OpenReader(const uint8_t* data, size_t size);

// One entry's data, deflated ahead of time, as a libzip source hands it
// over: libzip copies it as it is when it is told the method, sizes and
// CRC. The data can be handed over once only, and is released then.
struct PrecompressedEntry {
  PrecompressedEntry() { zip_error_init(&error); }
  ~PrecompressedEntry() { zip_error_fini(&error); }
  PrecompressedEntry(const PrecompressedEntry&) = delete;
  PrecompressedEntry& operator=(const PrecompressedEntry&) = delete;

  std::vector<uint8_t> data;  // raw deflate data, released once copied
  uint64_t size = 0;
  uint64_t compressedSize = 0;
  uint32_t crc = 0;
  size_t position = 0;
  bool released = false;
  zip_error_t error;
};

// An archive in memory as libzip reads and writes it: it reads original
// and writes into target, which it replaces whole.
struct MemorySink {
  MemorySink() { zip_error_init(&error); }
  ~MemorySink() { zip_error_fini(&error); }
  MemorySink(const MemorySink&) = delete;
  MemorySink& operator=(const MemorySink&) = delete;

  const std::vector<uint8_t>* original = nullptr;  // null: empty
  std::vector<uint8_t>* target = nullptr;
  uint64_t readPosition = 0;
  uint64_t writePosition = 0;
  bool committed = false;  // target holds a new archive
  bool removed = false;    // the archive was emptied: no entries remain
  zip_error_t error;
};

// Opens libzip over the sink; flags 0 keeps the entries of the original.
// Null when libzip refuses.
zip_t* OpenWriter(MemorySink& sink, int flags);

// Hands entry to the writer under name; false when libzip refuses it.
// libzip reads the entry's data only when the archive is closed.
[[nodiscard]] bool AddPrecompressed(zip_t* zip, const std::string& name,
                                    PrecompressedEntry& entry);

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPSOURCES_H_
