// The listing of a zip archive: its end record found, its central
// directory read, the entries' sizes checked against the limits. Plain
// archives are listed here, strictly, record by record through a bounded
// cursor; the others are listed by libzip, and the central directory that
// agrees with libzip's listing tells where their data lies.
//
// Every function reads only the bytes it is given and keeps no state, so
// any number of threads may list archives at once.

#ifndef BCF_ARCHIVE_ZIPDIRECTORY_H_
#define BCF_ARCHIVE_ZIPDIRECTORY_H_

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace bcfcommon::zip {

// One listed entry, from the central directory.
struct EntryRecord {
  std::string name;  // the stored bytes, up to a zero byte
  uint64_t index = 0;  // in central-directory order, as libzip counts
  uint64_t size = 0;
  uint64_t compressedSize = 0;
  uint32_t crc = 0;
  uint16_t method = 0;
  bool encrypted = false;

  // Where the entry's data is, and the rest of its central record; known
  // when the central directory was read here (libzip does not tell).
  bool located = false;
  uint64_t headerOffset = 0;
  uint16_t flags = 0;
  uint16_t madeBy = 0;
  uint16_t needed = 0;
  uint16_t dosTime = 0;
  uint16_t dosDate = 0;
  uint32_t internalAttr = 0;
  uint32_t externalAttr = 0;
  std::string comment;

  // The modification time as libzip reports it, for entries not located.
  bool hasTime = false;
  time_t time = 0;
};

// Where the last end-record signature that starts before limit begins,
// or kNone.
size_t LastEndSignature(const uint8_t* data, size_t size, size_t limit);

// Throws "bad zip" for zero bytes (libzip would open them as an empty
// archive) and "didn't find end of central directory signature" for bytes
// without an end-record signature.
void CheckEndRecordPresent(const uint8_t* data, size_t size);

enum class Directory { kRead, kInvalid, kTooManyEntries };

// Reads the central directory that the end record at end names, strictly:
// one disk, the directory wholly before the end records (the zip64 ones
// when a zip64 locator ends just before the end record), every record
// complete, its zip64 extra field holding each value the record leaves to
// it, and the directory used up exactly. kRead fills records, every one
// located; kInvalid and kTooManyEntries (more than maxEntryCount entries)
// leave records alone. The end record's signature is not checked: the
// caller found it. The size bytes at data are those of the archive from
// offset base on (end counted from data); the records' offsets are the
// archive's.
Directory ReadCentralDirectory(const uint8_t* data, size_t size, size_t end,
                               uint64_t maxEntryCount,
                               std::vector<EntryRecord>& records,
                               uint64_t base = 0);

// Every entry in central-directory order, checked against the limits in
// force (GetZipLimits) before anything is allocated for the entries' data.
// Throws "bad zip" for an archive beyond the limits, one whose located
// records' data overlap (each needs at least its local header and its
// compressed data before the next begins), or one that neither this
// parser nor libzip can list.
std::vector<EntryRecord> ListEntries(const uint8_t* data, size_t size);

// Lists the archive file fd of size bytes from its end, reading only its
// end records and central directory, when it is plainly laid out (as
// ListEntries lists without libzip) and every entry is stored or
// deflated; then true, with records located and checked as ListEntries
// checks them ("bad zip"). False, records left alone, for any other file
// and when the file cannot be read: the caller reads it whole.
bool ListFileEntries(int fd, uint64_t size, std::vector<EntryRecord>& records);

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPDIRECTORY_H_
