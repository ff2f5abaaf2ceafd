// Extraction of listed entries, from an archive image in memory or from
// an archive file read in pieces. Entries whose data lies where the
// central directory says are inflated (or copied) here and checked
// against their CRC; in memory, the others go through libzip.
//
// An entry's buffer is reserved once at its declared size and the bytes
// are inflated or read straight into it, a window at a time, never
// zero-filled ahead: a size that lies costs only the pages that really
// inflate. Large buffers ask the kernel for huge pages.
//
// One EntryExtractor per thread: it keeps its zlib stream, its input
// buffer, and the libzip reader it opens on first need, from one entry to
// the next. Several extractors may read one image or one file at once.

#ifndef BCF_ARCHIVE_ZIPEXTRACT_H_
#define BCF_ARCHIVE_ZIPEXTRACT_H_

#include <zip.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "bcf/archive/ZipDirectory.h"
#include "bcf/archive/ZipSources.h"

namespace bcfcommon::zip {

// Thrown when the archive file itself cannot be read (an I/O error, or a
// file that shrank): no fault of the entry.
struct FileReadFailure : std::runtime_error {
  FileReadFailure() : std::runtime_error("file couldn't be read") {}
};

// The CRC-32 of the size bytes at data continued from crc, as zlib's
// crc32_z gives it; where the processor multiplies carry-less, the bytes
// are folded 64 at a time, several times faster than zlib's tables.
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size);

// Asks for huge pages on the whole 2 MiB pages of a large buffer, before
// anything is written to it; smaller buffers are left alone.
void AdviseHugePages(void* data, size_t size);

class EntryExtractor {
 public:
  // Extracts from the size bytes at data, which must stay valid. zip is a
  // libzip reader over the same bytes, or null to open one when needed;
  // a borrowed reader must outlive the extractor.
  EntryExtractor(const uint8_t* data, size_t size, zip_t* zip)
      : data_(data), size_(size), borrowed_(zip) {}
  // Extracts from the open file fd of fileSize bytes, read with pread; the
  // records must be located and stored or deflated.
  EntryExtractor(int fd, uint64_t fileSize) : fd_(fd), size_(fileSize) {}
  ~EntryExtractor();
  EntryExtractor(const EntryExtractor&) = delete;
  EntryExtractor& operator=(const EntryExtractor&) = delete;

  // Asks the heap of the calling thread once for about what extracting
  // records on it will allocate, with its huge pages where it is large
  // enough (AdviseHugePages), and gives that back at once (see
  // ZipExtract.cpp): HeapReserveFor bytes, none when that is 0.
  void ReserveHeapFor(std::span<const EntryRecord> records) const;
  // Each record's size with the allocator's few bytes around it, and the
  // file data's buffer when it is still to come; records whose declared
  // sizes cannot be true and entries larger than 1 MiB (which allocators
  // usually map on their own) count for nothing. At most 32 MiB; 0 below
  // 256 KiB, where the entries are too few to matter.
  size_t HeapReserveFor(std::span<const EntryRecord> records) const;

  // The entry's bytes in a std::vector<uint8_t> or a std::string. Throws
  // "file couldn't be read" when the entry is encrypted, its declared
  // sizes cannot be true, its data is not where its records say, or it
  // does not extract to exactly its declared size and CRC; throws
  // FileReadFailure when the file cannot be read.
  template <typename Buffer>
  Buffer Extract(const EntryRecord& record) {
    // Everything the archive says about the entry is checked before its
    // declared size is allocated: a few hundred bytes of lying records
    // must not cost gigabytes.
    CheckDeclaredSize(record);
    Buffer bytes;
    bytes.reserve(static_cast<size_t>(record.size));
    AdviseHugePages(bytes.data(), bytes.capacity());
    Fill(record, Sink{&Grow<Buffer>, &Trim<Buffer>, &bytes});
    return bytes;
  }

 private:
  // Where the bytes of an entry go, in order, written in place: grow
  // lengthens the reserved buffer at target by length bytes and gives
  // where they start; trim takes back the last length bytes of what grew
  // but was not written. Inflated and read bytes land in the buffer
  // directly, never through a copy, and the buffer only grows a window at
  // a time ahead of the data, so that a size that lies costs no more than
  // the bytes that really arrive.
  struct Sink {
    uint8_t* (*grow)(void* target, size_t length);
    void (*trim)(void* target, size_t length);
    void* target;
  };

  template <typename Buffer>
  static uint8_t* Grow(void* target, size_t length) {
    Buffer& buffer = *static_cast<Buffer*>(target);
    const size_t at = buffer.size();
    buffer.resize(at + length);
    return reinterpret_cast<uint8_t*>(buffer.data()) + at;
  }

  template <typename Buffer>
  static void Trim(void* target, size_t length) {
    Buffer& buffer = *static_cast<Buffer*>(target);
    buffer.resize(buffer.size() - length);
  }

  // Whether the record's declared sizes can be true: not encrypted, its
  // compressed data inside the archive, and no more bytes than deflate
  // can pack into it. CheckDeclaredSize fails the entry when they cannot.
  bool DeclaredSizeHolds(const EntryRecord& record) const;
  void CheckDeclaredSize(const EntryRecord& record) const;

  // Where the entry's data starts, checked against its local header: in
  // the image, or as a file offset; the image pointer is null (and the
  // offset 0) for entries that libzip extracts.
  const uint8_t* LocateData(const EntryRecord& record) const;
  uint64_t LocateFileData(const EntryRecord& record);

  // Hands the record.size bytes of the entry to sink, checked against the
  // declared size and CRC.
  void Fill(const EntryRecord& record, const Sink& sink);

  // Inflates the raw deflate data that next(in, inSize) hands out piece by
  // piece into exactly outSize bytes for sink; false when the data is
  // damaged or inflates to more or fewer bytes.
  template <typename Next>
  bool Inflate(Next&& next, uint64_t outSize, const Sink& sink, uint32_t& crc);

  void FillWithLibzip(const EntryRecord& record, const Sink& sink);

  // Reads exactly size bytes of the file at offset into data.
  void ReadFileAt(uint8_t* data, size_t size, uint64_t offset) const;

  uint8_t* Input();

  const uint8_t* data_ = nullptr;  // the image, or null for a file
  int fd_ = -1;                    // the file, or -1 for an image
  uint64_t size_ = 0;
  zip_t* borrowed_ = nullptr;  // the caller's reader, or null
  ZipPtr own_;                 // opened on first need when nothing was borrowed
  z_stream stream_{};
  bool inflating_ = false;  // stream_ is initialised
  std::unique_ptr<uint8_t[]> input_;    // file data on its way in
};

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPEXTRACT_H_
