#include "bcf/archive/ZipDirectory.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "bcf/archive/Zip.h"
#include "bcf/archive/ZipCursor.h"
#include "bcf/archive/ZipInternal.h"
#include "bcf/archive/ZipSources.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon::zip {

namespace {

// How far from the end an end record can begin: the record and the
// longest comment.
constexpr size_t kMaxEndSearch = kEndSize + 0xFFFF;

// Reads the 64-bit values that a central-directory record leaves to its
// zip64 extra field, in the order the format gives them. An extra field
// is not looked at when the record leaves nothing to it.
bool ReadZip64Extra(Cursor extra, uint64_t& size, uint64_t& compressedSize,
                    uint64_t& offset) {
  const bool wantSize = size == 0xFFFFFFFF;
  const bool wantCompressed = compressedSize == 0xFFFFFFFF;
  const bool wantOffset = offset == 0xFFFFFFFF;
  if (!wantSize && !wantCompressed && !wantOffset) return true;
  while (!extra.AtEnd()) {
    const uint16_t id = extra.Get16();
    Cursor field = extra.Sub(extra.Get16());
    if (!extra.ok()) return false;
    if (id != 0x0001) continue;
    if (wantSize) size = field.Get64();
    if (wantCompressed) compressedSize = field.Get64();
    if (wantOffset) offset = field.Get64();
    return field.ok();
  }
  return false;
}

// The central-directory record at the cursor, into entry; false when it
// is not one or does not fit in what is left of the directory.
bool ReadCentralRecord(Cursor& directory, EntryRecord& entry) {
  const uint32_t signature = directory.Get32();
  entry.madeBy = directory.Get16();
  entry.needed = directory.Get16();
  entry.flags = directory.Get16();
  entry.method = directory.Get16();
  entry.dosTime = directory.Get16();
  entry.dosDate = directory.Get16();
  entry.crc = directory.Get32();
  entry.compressedSize = directory.Get32();
  entry.size = directory.Get32();
  const uint16_t nameLength = directory.Get16();
  const uint16_t extraLength = directory.Get16();
  const uint16_t commentLength = directory.Get16();
  directory.Skip(2);  // the disk the entry starts on
  entry.internalAttr = directory.Get16();
  entry.externalAttr = directory.Get32();
  entry.headerOffset = directory.Get32();
  const auto* name = reinterpret_cast<const char*>(directory.Bytes(nameLength));
  const Cursor extra = directory.Sub(extraLength);
  const auto* comment =
      reinterpret_cast<const char*>(directory.Bytes(commentLength));
  if (!directory.ok() || signature != kCentralSignature ||
      !ReadZip64Extra(extra, entry.size, entry.compressedSize,
                      entry.headerOffset)) {
    return false;
  }
  entry.name.assign(name, std::find(name, name + nameLength, '\0'));
  entry.comment.assign(comment, commentLength);
  // Traditional (bit 0) and strong (bit 6) encryption.
  entry.encrypted = (entry.flags & 0x41) != 0;
  entry.located = true;
  return true;
}

// Whether every task of tasks, taken in order, gave true.
bool AllTrue(TaskList<bool>& tasks) {
  bool ok = true;
  tasks.TakeAll([&ok](bool done) { Fold(done, ok); });
  return ok;
}

// The records of the whole directory at the cursor, into read (sized to
// their count); false when the directory does not hold exactly that many.
// A large directory is read in parallel parts: one pass over the records'
// lengths finds where each part begins.
bool ReadCentralRecords(Cursor directory, std::vector<EntryRecord>& read) {
  // The records from begin to end, which view must hold exactly.
  auto readRange = [&read](Cursor view, size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      if (!ReadCentralRecord(view, read[i])) return false;
      read[i].index = i;
    }
    return view.AtEnd();
  };
  constexpr size_t kPartRecords = 4096;
  const size_t parts = PartCount(read.size(), kPartRecords);
  if (parts <= 1) return readRange(directory, 0, read.size());
  // The parts are those StartParts makes, share records each but the last.
  const size_t share = (read.size() + parts - 1) / parts;
  std::vector<Cursor> views;  // one per part, over its records
  Cursor lengths = directory;
  size_t begin = 0;
  for (size_t i = 0; i < read.size(); ++i) {
    if (i % share == 0) begin = lengths.position();
    lengths.Skip(28);  // up to the lengths of the name, extra and comment
    const uint16_t name = lengths.Get16();
    const uint16_t extra = lengths.Get16();
    const uint16_t comment = lengths.Get16();
    lengths.Skip(kCentralSize - 34 + uint64_t{name} + extra + comment);
    if (!lengths.ok()) return false;
    if ((i + 1) % share == 0 || i + 1 == read.size()) {
      Cursor part = directory;
      part.Seek(begin);
      views.push_back(part.Sub(lengths.position() - begin));
    }
  }
  if (!lengths.AtEnd()) return false;
  TaskList<bool> tasks;
  StartParts(tasks, read.size(), parts,
             [&readRange, &views, share](size_t first, size_t end) {
               return readRange(views[first / share], first, end);
             });
  return AllTrue(tasks);
}

// Lists the archive without libzip when its end record is where a plain
// archive has it: the last one, its comment reaching the end of the bytes.
// libzip would give the same listing; its open costs far more for many
// entries (a local-time conversion per entry). False: left to libzip.
bool ListDirectly(const uint8_t* data, size_t size, uint64_t maxEntryCount,
                  std::vector<EntryRecord>& records) {
  if (size < kEndSize) return false;
  const size_t at = LastEndSignature(data, size, size - kEndSize + 1);
  if (at == kNone) return false;
  Cursor record(data + at, size - at);
  record.Skip(kEndSize - 2);
  const uint16_t commentLength = record.Get16();
  if (!record.ok() || record.left() != commentLength) return false;
  switch (ReadCentralDirectory(data, size, at, maxEntryCount, records)) {
    case Directory::kRead:
      return true;
    case Directory::kTooManyEntries:
      Fail(kBadZip);
    case Directory::kInvalid:
      break;
  }
  return false;
}

// Takes the locations of libzip's listing from the first end record of
// the tail whose directory agrees with it record by record; the records
// stay unlocated (and are extracted by libzip) when none agrees.
void LocateEntries(const uint8_t* data, size_t size,
                   std::vector<EntryRecord>& records) {
  if (records.empty() || size < kEndSize) return;
  const size_t floor = size > kMaxEndSearch ? size - kMaxEndSearch : 0;
  size_t limit = size - kEndSize + 1;
  for (;;) {
    const size_t at = LastEndSignature(data, size, limit);
    if (at == kNone || at < floor) return;
    limit = at;
    std::vector<EntryRecord> read;
    if (ReadCentralDirectory(data, size, at, records.size(), read) !=
            Directory::kRead ||
        read.size() != records.size()) {
      continue;
    }
    bool same = true;
    for (size_t i = 0; same && i < read.size(); ++i) {
      const EntryRecord& a = read[i];
      const EntryRecord& b = records[i];
      same = a.name == b.name && a.size == b.size &&
             a.compressedSize == b.compressedSize && a.crc == b.crc &&
             a.method == b.method;
    }
    if (!same) continue;
    for (size_t i = 0; i < read.size(); ++i) {
      read[i].encrypted = records[i].encrypted;
      read[i].hasTime = records[i].hasTime;
      read[i].time = records[i].time;
    }
    records = std::move(read);
    return;
  }
}

// libzip's listing, for archives that are not plainly laid out.
std::vector<EntryRecord> ListWithLibzip(const uint8_t* data, size_t size,
                                        uint64_t maxEntryCount) {
  ZipPtr zip = OpenReader(data, size);
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  if (count < 0 || static_cast<uint64_t>(count) > maxEntryCount) {
    Fail(kBadZip);
  }
  std::vector<EntryRecord> records(static_cast<size_t>(count));
  constexpr zip_uint64_t kNeeded = ZIP_STAT_NAME | ZIP_STAT_SIZE |
                                   ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC |
                                   ZIP_STAT_COMP_METHOD;
  for (size_t i = 0; i < records.size(); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Raw names: libzip would otherwise turn names without the UTF-8 flag
    // from CP437 into UTF-8.
    if (zip_stat_index(zip.get(), i, ZIP_FL_ENC_RAW, &stat) != 0 ||
        (stat.valid & kNeeded) != kNeeded || stat.name == nullptr) {
      Fail(kBadZip);
    }
    EntryRecord& record = records[i];
    record.name = stat.name;
    record.index = i;
    record.size = stat.size;
    record.compressedSize = stat.comp_size;
    record.crc = stat.crc;
    record.method = stat.comp_method;
    record.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                       stat.encryption_method != ZIP_EM_NONE;
    record.hasTime = (stat.valid & ZIP_STAT_MTIME) != 0;
    record.time = stat.mtime;
  }
  LocateEntries(data, size, records);
  return records;
}

// Reads exactly size bytes of the file at offset; false when it cannot.
bool ReadAt(int fd, uint8_t* data, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

// ReadAt in parts of at least 1 MiB, read in parallel: the pages of a
// fresh buffer are then also faulted in by several threads.
bool ReadAtInParts(int fd, uint8_t* data, size_t size, uint64_t offset) {
  const size_t parts = PartCount(size, size_t{1} << 20);
  if (parts <= 1) return ReadAt(fd, data, size, offset);
  TaskList<bool> tasks;
  StartParts(tasks, size, parts, [=](size_t begin, size_t end) {
    return ReadAt(fd, data + begin, end - begin, offset + begin);
  });
  return AllTrue(tasks);
}

}  // namespace

size_t LastEndSignature(const uint8_t* data, size_t size, size_t limit) {
  if (size < 4) return kNone;
  for (size_t at = std::min(limit, size - 3); at-- > 0;) {
    if (data[at] == 'P' && data[at + 1] == 'K' && data[at + 2] == 5 &&
        data[at + 3] == 6) {
      return at;
    }
  }
  return kNone;
}

void CheckEndRecordPresent(const uint8_t* data, size_t size) {
  if (size == 0) Fail(kBadZip);
  if (LastEndSignature(data, size, size) == kNone) Fail(kNoEndRecord);
}

Directory ReadCentralDirectory(const uint8_t* data, size_t size, size_t end,
                               uint64_t maxEntryCount,
                               std::vector<EntryRecord>& records,
                               uint64_t base) {
  Cursor record(data, size);
  record.Seek(end);
  record.Skip(4);  // the signature
  const uint16_t disk = record.Get16();
  const uint16_t directoryDisk = record.Get16();
  const uint16_t diskEntries = record.Get16();
  uint64_t count = record.Get16();
  uint64_t directorySize = record.Get32();
  uint64_t directoryOffset = record.Get32();
  record.Skip(2);  // the comment length
  if (!record.ok()) return Directory::kInvalid;
  bool oneDisk = disk == 0 && directoryDisk == 0 && diskEntries == count;
  uint64_t directoryLimit = end;  // where the directory must have ended

  // A zip64 locator ends where the end record begins; its zip64 end record
  // then gives the directory, and the directory ends before it.
  Cursor locator = Cursor(data, end).Last(kEnd64LocatorSize);
  if (locator.Get32() == kEnd64LocatorSignature) {
    locator.Skip(4);  // the disk of the zip64 end record
    const uint64_t at = locator.Get64();
    // The locator was read, so end holds it.
    Cursor record64(data, end - kEnd64LocatorSize);
    if (at < base) return Directory::kInvalid;
    record64.Seek(at - base);
    const uint32_t signature = record64.Get32();
    record64.Skip(12);  // its size, the versions
    const uint32_t disk64 = record64.Get32();
    const uint32_t directoryDisk64 = record64.Get32();
    const uint64_t diskEntries64 = record64.Get64();
    count = record64.Get64();
    directorySize = record64.Get64();
    directoryOffset = record64.Get64();
    if (!record64.ok() || signature != kEnd64Signature) {
      return Directory::kInvalid;
    }
    oneDisk = disk64 == 0 && directoryDisk64 == 0 && diskEntries64 == count;
    directoryLimit = at - base;
  }

  Cursor before(data, static_cast<size_t>(directoryLimit));
  if (directoryOffset < base) return Directory::kInvalid;
  before.Seek(directoryOffset - base);
  Cursor directory = before.Sub(directorySize);
  if (!oneDisk || !directory.ok() || count > directorySize / kCentralSize) {
    return Directory::kInvalid;
  }
  if (count > maxEntryCount) return Directory::kTooManyEntries;

  std::vector<EntryRecord> read(static_cast<size_t>(count));
  if (!ReadCentralRecords(directory, read)) return Directory::kInvalid;
  records = std::move(read);
  return Directory::kRead;
}

namespace {

// Throws "bad zip" for records beyond the limits or whose data overlap.
void CheckListing(const std::vector<EntryRecord>& records,
                  const ZipLimits& limits) {
  uint64_t total = 0;
  for (const EntryRecord& record : records) {
    if (record.size > limits.maxEntrySize ||
        record.size > limits.maxTotalSize - total) {
      Fail(kBadZip);
    }
    total += record.size;
  }
  // Each located entry needs at least its local header and its compressed
  // data before the next one begins; records that share data would make a
  // small archive inflate the same bytes many times over.
  std::vector<const EntryRecord*> located;
  located.reserve(records.size());
  for (const EntryRecord& record : records) {
    if (record.located) located.push_back(&record);
  }
  auto before = [](const EntryRecord* a, const EntryRecord* b) {
    return a->headerOffset < b->headerOffset;
  };
  // Writers list their entries in the order they wrote them.
  if (!std::is_sorted(located.begin(), located.end(), before)) {
    std::sort(located.begin(), located.end(), before);
  }
  for (size_t i = 1; i < located.size(); ++i) {
    const EntryRecord& before = *located[i - 1];
    const uint64_t gap = located[i]->headerOffset - before.headerOffset;
    if (gap < kLocalSize || gap - kLocalSize < before.compressedSize) {
      Fail(kBadZip);
    }
  }
}

}  // namespace

std::vector<EntryRecord> ListEntries(const uint8_t* data, size_t size) {
  const ZipLimits limits = GetZipLimits();
  std::vector<EntryRecord> records;
  if (!ListDirectly(data, size, limits.maxEntryCount, records)) {
    records = ListWithLibzip(data, size, limits.maxEntryCount);
  }
  CheckListing(records, limits);
  return records;
}

bool ListFileEntries(int fd, uint64_t size, std::vector<EntryRecord>& records) {
  if (size < kEndSize) return false;
  // The end record and the longest comment, read from the end.
  const uint64_t tailStart = size > kMaxEndSearch ? size - kMaxEndSearch : 0;
  std::vector<uint8_t> tail(static_cast<size_t>(size - tailStart));
  if (!ReadAt(fd, tail.data(), tail.size(), tailStart)) return false;
  const size_t at = LastEndSignature(tail.data(), tail.size(),
                                     tail.size() - kEndSize + 1);
  if (at == kNone) return false;
  Cursor record(tail.data() + at, tail.size() - at);
  record.Skip(kEndSize - 6);
  uint64_t directoryOffset = record.Get32();
  const uint16_t commentLength = record.Get16();
  if (!record.ok() || record.left() != commentLength) return false;

  // The central directory begins where the zip64 end record says when a
  // zip64 locator ends just before the end record.
  uint64_t locator = tailStart + at;
  if (locator >= kEnd64LocatorSize) {
    locator -= kEnd64LocatorSize;
    uint8_t bytes[kEnd64LocatorSize];
    if (!ReadAt(fd, bytes, sizeof(bytes), locator)) return false;
    Cursor read(bytes, sizeof(bytes));
    if (read.Get32() == kEnd64LocatorSignature) {
      read.Skip(4);
      const uint64_t record64 = read.Get64();
      uint8_t end64[kEnd64Size];
      if (record64 > locator || locator - record64 < kEnd64Size ||
          !ReadAt(fd, end64, sizeof(end64), record64)) {
        return false;
      }
      directoryOffset = Cursor(end64, sizeof(end64)).Last(8).Get64();
    }
  }
  if (directoryOffset > tailStart + at) return false;

  // The directory and the end records, read at once into a buffer that
  // is not zero-filled first.
  std::unique_ptr<uint8_t[]> window;
  const uint8_t* data = tail.data();
  size_t windowSize = tail.size();
  uint64_t base = tailStart;
  if (directoryOffset < tailStart) {
    windowSize = static_cast<size_t>(size - directoryOffset);
    window.reset(new uint8_t[windowSize]);
    if (!ReadAtInParts(fd, window.get(), windowSize, directoryOffset)) {
      return false;
    }
    data = window.get();
    base = directoryOffset;
  }
  const ZipLimits limits = GetZipLimits();
  std::vector<EntryRecord> read;
  switch (ReadCentralDirectory(data, windowSize,
                               static_cast<size_t>(tailStart + at - base),
                               limits.maxEntryCount, read, base)) {
    case Directory::kRead:
      break;
    case Directory::kTooManyEntries:
      Fail(kBadZip);
    case Directory::kInvalid:
      return false;
  }
  for (const EntryRecord& entry : read) {
    if (entry.method != kStored && entry.method != kDeflated) return false;
  }
  CheckListing(read, limits);
  records = std::move(read);
  return true;
}

}  // namespace bcfcommon::zip
