#include "bcf/archive/Zip.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <deque>
#include <stdexcept>
#include <utility>

#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon {

namespace {

constexpr char kBadZip[] = "bad zip";
constexpr char kNoEndRecord[] =
    "didn't find end of central directory signature";
constexpr char kNotFound[] = "not found";
constexpr char kCannotRead[] = "file couldn't be read";
constexpr char kWriteError[] = "write error";
constexpr char kCopyFailed[] = "fail";

[[noreturn]] void Fail(const char* message) {
  throw std::runtime_error(message);
}

// ---------------------------------------------------------------------
// Limits

std::atomic<uint64_t> gMaxEntrySize{ZipLimits{}.maxEntrySize};
std::atomic<uint64_t> gMaxTotalSize{ZipLimits{}.maxTotalSize};
std::atomic<uint64_t> gMaxEntryCount{ZipLimits{}.maxEntryCount};

// ---------------------------------------------------------------------
// The zip format, as far as this layer reads it itself

constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr size_t kLocalSize = 30;
constexpr size_t kCentralSize = 46;
constexpr size_t kEndSize = 22;
constexpr size_t kEnd64Size = 56;
constexpr size_t kEnd64LocatorSize = 20;
constexpr size_t kMaxEndSearch = kEndSize + 0xFFFF;  // end record + comment
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr size_t kNone = static_cast<size_t>(-1);

// zlib counts in 32-bit units; larger buffers are handed over in chunks.
constexpr uint64_t kZlibChunk = uint64_t{1} << 30;

// Deflate cannot expand data by more than this factor; a declared size
// beyond it is a lie that must not cost an allocation.
constexpr uint64_t kMaxDeflateRatio = 1032;

uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Get64(const uint8_t* p) {
  return static_cast<uint64_t>(Get32(p)) |
         (static_cast<uint64_t>(Get32(p + 4)) << 32);
}

// The end record of an archive without entries; libzip writes nothing at
// all for one.
std::vector<uint8_t> EmptyArchive() {
  std::vector<uint8_t> bytes(kEndSize, 0);
  bytes[0] = 'P';
  bytes[1] = 'K';
  bytes[2] = 5;
  bytes[3] = 6;
  return bytes;
}

// Where the last end-record signature that starts before limit begins,
// or kNone.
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

// Zero bytes are no archive at all (libzip would open them as an empty
// one); other bytes need an end record somewhere.
void CheckEndRecordPresent(const uint8_t* data, size_t size) {
  if (size == 0) Fail(kBadZip);
  if (LastEndSignature(data, size, size) == kNone) Fail(kNoEndRecord);
}

// ---------------------------------------------------------------------
// Listing

struct ZipDiscard {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

// Opens libzip read-only over the bytes, which it reads in place.
ZipPtr OpenReader(const uint8_t* data, size_t size) {
  if (size < kEndSize) Fail(kBadZip);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error)
                      : nullptr;
  zip_error_fini(&error);
  if (!zip) {
    if (source) zip_source_free(source);
    Fail(kBadZip);
  }
  return ZipPtr(zip);
}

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

// Reads the 64-bit values that a central-directory record leaves to its
// zip64 extra field, in the order the format gives them.
bool ReadZip64Extra(const uint8_t* extra, size_t length, uint64_t& size,
                    uint64_t& compressedSize, uint64_t& offset) {
  const bool wantSize = size == 0xFFFFFFFF;
  const bool wantCompressed = compressedSize == 0xFFFFFFFF;
  const bool wantOffset = offset == 0xFFFFFFFF;
  if (!wantSize && !wantCompressed && !wantOffset) return true;
  while (length >= 4) {
    const uint16_t id = Get16(extra);
    const size_t fieldLength = Get16(extra + 2);
    if (fieldLength > length - 4) return false;
    if (id == 0x0001) {
      const uint8_t* p = extra + 4;
      size_t left = fieldLength;
      for (auto [want, value] : {std::pair{wantSize, &size},
                                 std::pair{wantCompressed, &compressedSize},
                                 std::pair{wantOffset, &offset}}) {
        if (!want) continue;
        if (left < 8) return false;
        *value = Get64(p);
        p += 8;
        left -= 8;
      }
      return true;
    }
    extra += 4 + fieldLength;
    length -= 4 + fieldLength;
  }
  return false;
}

enum class Directory { kRead, kInvalid, kTooManyEntries };

// Reads the central directory that the end record at end names, strictly:
// one disk, the directory wholly before the end records, every record
// complete and the directory used up exactly. Anything else is kInvalid,
// and the archive is left to libzip.
Directory ReadCentralDirectory(const uint8_t* data, size_t size, size_t end,
                               uint64_t maxEntryCount,
                               std::vector<EntryRecord>& records) {
  if (end > size || size - end < kEndSize) return Directory::kInvalid;
  const uint8_t* record = data + end;
  uint64_t count = Get16(record + 10);
  uint64_t directorySize = Get32(record + 12);
  uint64_t directoryOffset = Get32(record + 16);
  uint64_t directoryLimit = end;  // where the directory must have ended
  bool oneDisk = Get16(record + 4) == 0 && Get16(record + 6) == 0 &&
                 Get16(record + 8) == Get16(record + 10);
  if (end >= kEnd64LocatorSize &&
      Get32(record - kEnd64LocatorSize) == kEnd64LocatorSignature) {
    const uint64_t at = Get64(record - kEnd64LocatorSize + 8);
    if (at > end - kEnd64LocatorSize ||
        end - kEnd64LocatorSize - at < kEnd64Size ||
        Get32(data + at) != kEnd64Signature) {
      return Directory::kInvalid;
    }
    const uint8_t* record64 = data + at;
    oneDisk = Get32(record64 + 16) == 0 && Get32(record64 + 20) == 0 &&
              Get64(record64 + 24) == Get64(record64 + 32);
    count = Get64(record64 + 32);
    directorySize = Get64(record64 + 40);
    directoryOffset = Get64(record64 + 48);
    directoryLimit = at;
  }
  if (!oneDisk || directoryOffset > directoryLimit ||
      directorySize > directoryLimit - directoryOffset ||
      count > directorySize / kCentralSize) {
    return Directory::kInvalid;
  }
  if (count > maxEntryCount) return Directory::kTooManyEntries;

  std::vector<EntryRecord> read(static_cast<size_t>(count));
  const uint8_t* p = data + directoryOffset;
  size_t left = static_cast<size_t>(directorySize);
  for (size_t i = 0; i < read.size(); ++i) {
    if (left < kCentralSize || Get32(p) != kCentralSignature) {
      return Directory::kInvalid;
    }
    const size_t nameLength = Get16(p + 28);
    const size_t extraLength = Get16(p + 30);
    const size_t commentLength = Get16(p + 32);
    const size_t recordSize =
        kCentralSize + nameLength + extraLength + commentLength;
    if (left < recordSize) return Directory::kInvalid;
    EntryRecord& entry = read[i];
    entry.compressedSize = Get32(p + 20);
    entry.size = Get32(p + 24);
    entry.headerOffset = Get32(p + 42);
    if (!ReadZip64Extra(p + kCentralSize + nameLength, extraLength, entry.size,
                        entry.compressedSize, entry.headerOffset)) {
      return Directory::kInvalid;
    }
    const auto* name = reinterpret_cast<const char*>(p + kCentralSize);
    entry.name.assign(name, std::find(name, name + nameLength, '\0'));
    entry.index = i;
    entry.madeBy = Get16(p + 4);
    entry.needed = Get16(p + 6);
    entry.flags = Get16(p + 8);
    entry.method = Get16(p + 10);
    entry.dosTime = Get16(p + 12);
    entry.dosDate = Get16(p + 14);
    entry.crc = Get32(p + 16);
    entry.internalAttr = Get16(p + 36);
    entry.externalAttr = Get32(p + 38);
    entry.comment.assign(
        reinterpret_cast<const char*>(p + kCentralSize + nameLength +
                                      extraLength),
        commentLength);
    // Traditional (bit 0) and strong (bit 6) encryption.
    entry.encrypted = (entry.flags & 0x41) != 0;
    entry.located = true;
    p += recordSize;
    left -= recordSize;
  }
  if (left != 0) return Directory::kInvalid;
  records = std::move(read);
  return Directory::kRead;
}

// Lists the archive without libzip when its end record is where a plain
// archive has it: the last one, its comment reaching the end of the bytes.
// libzip would give the same listing; its open costs far more for many
// entries (a local-time conversion per entry). False: left to libzip.
bool ListDirectly(const uint8_t* data, size_t size, uint64_t maxEntryCount,
                  std::vector<EntryRecord>& records) {
  if (size < kEndSize) return false;
  const size_t at = LastEndSignature(data, size, size - kEndSize + 1);
  if (at == kNone || at + kEndSize + Get16(data + at + 20) != size) {
    return false;
  }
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

// Every entry in central-directory order, checked against the limits
// before anything is allocated for the entries' data.
std::vector<EntryRecord> ListEntries(const uint8_t* data, size_t size) {
  const ZipLimits limits = GetZipLimits();
  std::vector<EntryRecord> records;
  if (!ListDirectly(data, size, limits.maxEntryCount, records)) {
    records = ListWithLibzip(data, size, limits.maxEntryCount);
  }
  uint64_t total = 0;
  for (const EntryRecord& record : records) {
    if (record.size > limits.maxEntrySize ||
        record.size > limits.maxTotalSize - total) {
      Fail(kBadZip);
    }
    total += record.size;
  }
  return records;
}

// ---------------------------------------------------------------------
// Extracting

// Extracts entries of one archive image, one at a time; one object per
// thread. Entries whose data lies where the central directory says are
// inflated straight from the image; the others go through libzip.
class EntryExtractor {
 public:
  EntryExtractor(const uint8_t* data, size_t size, zip_t* zip)
      : data_(data), size_(size), borrowed_(zip) {}
  ~EntryExtractor() {
    if (inflating_) inflateEnd(&stream_);
  }
  EntryExtractor(const EntryExtractor&) = delete;
  EntryExtractor& operator=(const EntryExtractor&) = delete;

  // The entry's bytes, allocated once at the declared size.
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
  void CheckDeclaredSize(const EntryRecord& record) const {
    // No password is known, so an encrypted entry cannot be read at all.
    if (record.encrypted) Fail(kCannotRead);
    // The compressed data lies inside the image, and no method this layer
    // reads packs more than deflate does.
    if (record.compressedSize > size_ ||
        (record.method == kStored && record.size != record.compressedSize) ||
        record.size / kMaxDeflateRatio > record.compressedSize) {
      Fail(kCannotRead);
    }
  }

  static bool ReadHere(const EntryRecord& record) {
    return record.located &&
           (record.method == kStored || record.method == kDeflated);
  }

  // Where the entry's data starts in the image, checked against its local
  // header; null for entries that libzip extracts.
  const uint8_t* LocateData(const EntryRecord& record) const {
    if (!ReadHere(record)) return nullptr;
    const uint64_t offset = record.headerOffset;
    if (offset > size_ || size_ - offset < kLocalSize ||
        Get32(data_ + offset) != kLocalSignature) {
      Fail(kCannotRead);
    }
    const uint64_t start = offset + kLocalSize + Get16(data_ + offset + 26) +
                           Get16(data_ + offset + 28);
    if (start > size_ || record.compressedSize > size_ - start) {
      Fail(kCannotRead);
    }
    return data_ + start;
  }

  void Fill(const EntryRecord& record, const uint8_t* in, uint8_t* out) {
    if (!ReadHere(record)) {
      FillWithLibzip(record, out);
      return;
    }
    if (record.method == kStored) {
      if (record.size > 0) std::memcpy(out, in, record.size);
    } else if (!Inflate(in, record.compressedSize, out, record.size)) {
      Fail(kCannotRead);
    }
    if (crc32_z(0, out, record.size) != record.crc) Fail(kCannotRead);
  }

  // Inflates raw deflate data into exactly outSize bytes; false when the
  // data is damaged or inflates to more or fewer bytes.
  bool Inflate(const uint8_t* in, uint64_t inSize, uint8_t* out,
               uint64_t outSize) {
    if (!inflating_) {
      if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) return false;
      inflating_ = true;
    } else if (inflateReset(&stream_) != Z_OK) {
      return false;
    }
    uint8_t spare = 0;  // where output beyond the declared size would go
    bool onSpare = false;
    stream_.next_in = const_cast<Bytef*>(in);
    stream_.avail_in = 0;
    stream_.next_out = out;
    stream_.avail_out = 0;
    uint64_t inLeft = inSize;
    uint64_t outLeft = outSize;
    for (;;) {
      if (stream_.avail_in == 0 && inLeft > 0) {
        stream_.avail_in = static_cast<uInt>(std::min(inLeft, kZlibChunk));
        inLeft -= stream_.avail_in;
      }
      if (stream_.avail_out == 0) {
        if (outLeft > 0) {
          stream_.avail_out = static_cast<uInt>(std::min(outLeft, kZlibChunk));
          outLeft -= stream_.avail_out;
        } else if (!onSpare) {
          stream_.next_out = &spare;
          stream_.avail_out = 1;
          onSpare = true;
        } else {
          return false;  // more data than declared
        }
      }
      const int result = inflate(&stream_, Z_NO_FLUSH);
      if (result == Z_STREAM_END) break;
      if (result != Z_OK) return false;
    }
    return onSpare ? stream_.avail_out == 1
                   : outLeft == 0 && stream_.avail_out == 0;
  }

  void FillWithLibzip(const EntryRecord& record, uint8_t* out) {
    zip_t* zip = borrowed_;
    if (!zip) {
      if (!own_) own_ = OpenReader(data_, size_);
      zip = own_.get();
    }
    zip_file_t* file = zip_fopen_index(zip, record.index, 0);
    if (!file) Fail(kCannotRead);
    bool ok = true;
    uint64_t done = 0;
    while (ok && done < record.size) {
      const zip_int64_t n = zip_fread(file, out + done, record.size - done);
      if (n <= 0) {
        ok = false;
      } else {
        done += static_cast<uint64_t>(n);
      }
    }
    // Reading on to the end lets libzip compare the CRC and notice data
    // beyond the declared size.
    uint8_t spare = 0;
    ok = ok && zip_fread(file, &spare, 1) == 0;
    ok = zip_fclose(file) == 0 && ok;
    if (!ok) Fail(kCannotRead);
  }

  const uint8_t* data_;
  size_t size_;
  zip_t* borrowed_;  // the caller's reader, or null
  ZipPtr own_;       // opened on first need when nothing was borrowed
  z_stream stream_{};
  bool inflating_ = false;
};

// Contiguous ranges of [0, count) of about equal work, weight(i) being the
// work of item i; at most parts ranges, none empty.
template <typename Weight>
std::vector<std::pair<size_t, size_t>> SplitWork(size_t count, size_t parts,
                                                 Weight weight) {
  std::vector<std::pair<size_t, size_t>> ranges;
  if (count == 0) return ranges;
  uint64_t total = 0;
  for (size_t i = 0; i < count; ++i) total += weight(i);
  const uint64_t target = std::max<uint64_t>(1, total / std::max<size_t>(parts, 1));
  size_t begin = 0;
  uint64_t load = 0;
  for (size_t i = 0; i < count; ++i) {
    load += weight(i);
    if (load >= target) {
      ranges.emplace_back(begin, i + 1);
      begin = i + 1;
      load = 0;
    }
  }
  if (begin < count) ranges.emplace_back(begin, count);
  return ranges;
}

// The work of handling one entry beside its bytes.
constexpr uint64_t kEntryCost = 4096;

size_t TaskCount() { return static_cast<size_t>(WorkerCount()) * 4; }

// ---------------------------------------------------------------------
// Writing

// One entry's data, deflated ahead of time, as a libzip source hands it
// over: libzip copies it as it is when it is told the method, sizes and
// CRC.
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

zip_int64_t PrecompressedSource(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
  auto* entry = static_cast<PrecompressedEntry*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      if (entry->released) {
        // The data was handed over once already; a second pass would
        // write an entry without it.
        zip_error_set(&entry->error, ZIP_ER_INTERNAL, 0);
        return -1;
      }
      entry->position = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const size_t n = static_cast<size_t>(
          std::min<zip_uint64_t>(length, entry->data.size() - entry->position));
      if (n > 0) std::memcpy(data, entry->data.data() + entry->position, n);
      entry->position += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      if (entry->position == entry->data.size()) {
        std::vector<uint8_t>().swap(entry->data);
        entry->released = true;
      }
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &entry->error);
      if (!stat) return -1;
      zip_stat_init(stat);
      stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                    ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
      stat->size = entry->size;
      stat->comp_size = entry->compressedSize;
      stat->comp_method = ZIP_CM_DEFLATE;
      stat->encryption_method = ZIP_EM_NONE;
      stat->crc = entry->crc;
      return sizeof(*stat);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&entry->error, data, length);
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
          ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
      zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// Deflates entries at level 9 as raw deflate data; one object per thread.
class Deflater {
 public:
  Deflater() = default;
  ~Deflater() {
    if (deflating_) deflateEnd(&stream_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void Compress(const std::vector<uint8_t>& bytes, PrecompressedEntry& entry) {
    if (!deflating_) {
      if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                       Z_DEFAULT_STRATEGY) != Z_OK) {
        Fail(kWriteError);
      }
      deflating_ = true;
    } else if (deflateReset(&stream_) != Z_OK) {
      Fail(kWriteError);
    }
    const uint64_t bound = deflateBound(&stream_, bytes.size());
    // Small entries go through one reused buffer and are then copied at
    // their exact size; large ones are deflated in place, so that their
    // data is never held twice.
    const bool inPlace = bound > kScratchLimit;
    std::vector<uint8_t>& target = inPlace ? entry.data : scratch_;
    if (target.size() < bound) target.resize(static_cast<size_t>(bound));
    const size_t length = Deflate(bytes, target.data(), bound);
    if (inPlace) {
      entry.data.resize(length);
      if (entry.data.capacity() - length > length / 4) {
        entry.data.shrink_to_fit();
      }
    } else {
      entry.data.assign(scratch_.begin(), scratch_.begin() + length);
    }
    entry.size = bytes.size();
    entry.compressedSize = length;
    entry.crc = static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
  }

 private:
  static constexpr uint64_t kScratchLimit = uint64_t{4} << 20;

  size_t Deflate(const std::vector<uint8_t>& bytes, uint8_t* out,
                 uint64_t outSize) {
    stream_.next_in = const_cast<Bytef*>(bytes.data());
    stream_.avail_in = 0;
    stream_.next_out = out;
    stream_.avail_out = 0;
    uint64_t inLeft = bytes.size();
    uint64_t outLeft = outSize;
    for (;;) {
      if (stream_.avail_in == 0 && inLeft > 0) {
        stream_.avail_in = static_cast<uInt>(std::min(inLeft, kZlibChunk));
        inLeft -= stream_.avail_in;
      }
      if (stream_.avail_out == 0) {
        if (outLeft == 0) Fail(kWriteError);
        stream_.avail_out = static_cast<uInt>(std::min(outLeft, kZlibChunk));
        outLeft -= stream_.avail_out;
      }
      const int result = deflate(&stream_, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
      if (result == Z_STREAM_END) break;
      if (result != Z_OK) Fail(kWriteError);
    }
    return static_cast<size_t>(stream_.total_out);
  }

  z_stream stream_{};
  bool deflating_ = false;
  std::vector<uint8_t> scratch_;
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

void WriteAt(std::vector<uint8_t>& target, uint64_t position,
             const uint8_t* data, size_t length) {
  const size_t at = static_cast<size_t>(position);
  if (at > target.size()) target.resize(at);
  const size_t overlap = std::min(length, target.size() - at);
  if (overlap > 0) std::memcpy(target.data() + at, data, overlap);
  target.insert(target.end(), data + overlap, data + length);
}

zip_int64_t MemorySinkSource(void* state, void* data, zip_uint64_t length,
                             zip_source_cmd_t command) {
  auto* sink = static_cast<MemorySink*>(state);
  const uint64_t originalSize = sink->original ? sink->original->size() : 0;
  switch (command) {
    case ZIP_SOURCE_OPEN:
      sink->readPosition = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const uint64_t available =
          originalSize - std::min(originalSize, sink->readPosition);
      const size_t n = static_cast<size_t>(std::min(length, available));
      if (n > 0) {
        std::memcpy(data, sink->original->data() + sink->readPosition, n);
      }
      sink->readPosition += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &sink->error);
      if (!stat) return -1;
      zip_stat_init(stat);
      stat->valid = ZIP_STAT_SIZE;
      stat->size = originalSize;
      return sizeof(*stat);
    }
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t at = zip_source_seek_compute_offset(
          sink->readPosition, originalSize, data, length, &sink->error);
      if (at < 0) return -1;
      sink->readPosition = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(sink->readPosition);
    case ZIP_SOURCE_BEGIN_WRITE:
      sink->target->clear();
      sink->writePosition = 0;
      sink->committed = false;
      sink->removed = false;
      return 0;
    case ZIP_SOURCE_WRITE:
      WriteAt(*sink->target, sink->writePosition,
              static_cast<const uint8_t*>(data), static_cast<size_t>(length));
      sink->writePosition += length;
      return static_cast<zip_int64_t>(length);
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t at = zip_source_seek_compute_offset(
          sink->writePosition, sink->target->size(), data, length,
          &sink->error);
      if (at < 0) return -1;
      sink->writePosition = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(sink->writePosition);
    case ZIP_SOURCE_COMMIT_WRITE:
      sink->committed = true;
      return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
      sink->target->clear();
      return 0;
    case ZIP_SOURCE_REMOVE:
      sink->target->clear();
      sink->removed = true;
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&sink->error, data, length);
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
      zip_error_set(&sink->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// Opens libzip over the sink; flags 0 keeps the entries of the original.
zip_t* OpenWriter(MemorySink& sink, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_function_create(MemorySinkSource, &sink, &error);
  zip_t* zip = source ? zip_open_from_source(source, flags, &error) : nullptr;
  zip_error_fini(&error);
  if (!zip && source) zip_source_free(source);
  return zip;
}

// Hands entry to the writer under name; false when libzip refuses it.
bool AddPrecompressed(zip_t* zip, const std::string& name,
                      PrecompressedEntry& entry) {
  zip_source_t* source = zip_source_function(zip, PrecompressedSource, &entry);
  if (!source) return false;
  // Names are stored as they are, flagged as UTF-8 when they are valid
  // UTF-8 that is not plain ASCII.
  if (zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
    zip_source_free(source);
    return false;
  }
  return true;
}

// What the archive will take, so that the image is allocated once.
size_t ExpectedArchiveSize(
    const std::vector<const FileMap::value_type*>& order,
    const std::vector<PrecompressedEntry>& compressed) {
  uint64_t total = kEndSize + kEnd64Size + kEnd64LocatorSize + 256;
  for (size_t i = 0; i < order.size(); ++i) {
    total += kLocalSize + kCentralSize + 2 * order[i]->first.size() +
             compressed[i].compressedSize;
    if (compressed[i].size >= 0xFFFFFFFF || total >= 0xFFFFFFFF) total += 48;
  }
  return static_cast<size_t>(total);
}

}  // namespace

// -----------------------------------------------------------------------
// Limits

ZipLimits GetZipLimits() {
  ZipLimits limits;
  limits.maxEntrySize = gMaxEntrySize.load();
  limits.maxTotalSize = gMaxTotalSize.load();
  limits.maxEntryCount = gMaxEntryCount.load();
  return limits;
}

void SetZipLimits(const ZipLimits& limits) {
  gMaxEntrySize.store(limits.maxEntrySize);
  gMaxTotalSize.store(limits.maxTotalSize);
  gMaxEntryCount.store(limits.maxEntryCount);
}

// -----------------------------------------------------------------------
// Whole archives

ZipReadResult ReadZip(const std::vector<uint8_t>& archive) {
  return ReadZip(archive.data(), archive.size());
}

ZipReadResult ReadZip(const uint8_t* data, size_t size) {
  CheckEndRecordPresent(data, size);
  const std::vector<EntryRecord> records = ListEntries(data, size);
  ZipReadResult result;
  if (records.empty()) return result;

  struct Item {
    std::string key;
    std::vector<uint8_t> bytes;
  };
  TaskList<std::vector<Item>> tasks;
  for (auto [begin, end] : SplitWork(records.size(), TaskCount(), [&](size_t i) {
         return records[i].size + kEntryCost;
       })) {
    tasks.Start([&records, data, size, begin = begin, end = end] {
      EntryExtractor extractor(data, size, nullptr);
      std::vector<Item> items;
      items.reserve(end - begin);
      for (size_t i = begin; i < end; ++i) {
        items.push_back(Item{ToLower(records[i].name),
                             extractor.Extract<std::vector<uint8_t>>(records[i])});
      }
      return items;
    });
  }
  // Keys go in on this thread in central-directory order, so the first of
  // several names that are equal once lower-cased wins.
  result.entries.reserve(records.size());
  tasks.TakeAll([&](std::vector<Item> items) {
    for (Item& item : items) {
      result.entries.try_emplace(std::move(item.key), std::move(item.bytes));
    }
  });
  result.ok = true;
  return result;
}

std::optional<std::vector<uint8_t>> ReadZipEntry(
    const std::vector<uint8_t>& archive, const std::string& name) {
  return ReadZipEntry(archive.data(), archive.size(), name);
}

std::optional<std::vector<uint8_t>> ReadZipEntry(const uint8_t* data,
                                                 size_t size,
                                                 const std::string& name) {
  CheckEndRecordPresent(data, size);
  const std::vector<EntryRecord> records = ListEntries(data, size);
  for (const EntryRecord& record : records) {
    if (record.name != name) continue;
    EntryExtractor extractor(data, size, nullptr);
    return extractor.Extract<std::vector<uint8_t>>(record);
  }
  return std::nullopt;
}

bool WriteZip(std::vector<uint8_t>& out, const FileMap& entries) {
  // What out held is no longer needed; dropping it first keeps it from
  // adding to the peak.
  std::vector<uint8_t>().swap(out);
  if (entries.empty()) {
    out = EmptyArchive();
    return true;
  }
  std::vector<const FileMap::value_type*> order;
  order.reserve(entries.size());
  for (const FileMap::value_type& entry : entries) {
    if (!IsSafeEntryName(entry.first)) Fail(kWriteError);
    order.push_back(&entry);
  }

  std::vector<PrecompressedEntry> compressed(order.size());
  MemorySink sink;
  sink.target = &out;
  ZipPtr zip(OpenWriter(sink, ZIP_CREATE | ZIP_TRUNCATE));
  if (!zip) Fail(kWriteError);
  {
    TaskList<void> tasks;
    for (auto [begin, end] : SplitWork(order.size(), TaskCount(), [&](size_t i) {
           return order[i]->second.size() + kEntryCost;
         })) {
      tasks.Start([&order, &compressed, begin = begin, end = end] {
        Deflater deflater;
        for (size_t i = begin; i < end; ++i) {
          deflater.Compress(order[i]->second, compressed[i]);
        }
      });
    }
    tasks.Flush();
    // libzip reads an entry's data only when the archive is closed, so it
    // takes the names while the entries are being deflated.
    for (size_t i = 0; i < order.size(); ++i) {
      if (!AddPrecompressed(zip.get(), order[i]->first, compressed[i])) {
        Fail(kWriteError);
      }
    }
    for (size_t i = 0; i < tasks.size(); ++i) tasks.Take(i);
  }

  out.reserve(ExpectedArchiveSize(order, compressed));
  if (zip_close(zip.get()) != 0 || !sink.committed) {
    std::vector<uint8_t>().swap(out);
    Fail(kWriteError);
  }
  zip.release();  // zip_close freed it
  return true;
}

// -----------------------------------------------------------------------
// ZipArchive

namespace {

enum class Mode { kIdle, kReading, kWriting, kFinalised };

}  // namespace

struct ZipArchive::State {
  ~State() { zip.reset(); }  // libzip's handle goes before what it uses

  Mode mode = Mode::kIdle;
  std::vector<uint8_t> image = EmptyArchive();
  std::vector<EntryRecord> records;          // the reader's listing
  MemorySink sink;                           // the writer's source
  std::vector<uint8_t> written;              // what the writer produces
  std::deque<PrecompressedEntry> added;      // entries not yet finalised
  ZipPtr zip;                                // the reader or the writer
};

namespace {

// Finalises the writer: the image becomes the archive it wrote. False when
// libzip could not write it; the writer is dropped either way.
bool FinaliseWriter(std::vector<uint8_t>& image, MemorySink& sink,
                    std::vector<uint8_t>& written, ZipPtr& zip) {
  const bool ok = zip_close(zip.get()) == 0;
  if (ok) {
    zip.release();  // zip_close freed it
    if (sink.committed) {
      image = std::move(written);
    } else if (sink.removed) {
      image = EmptyArchive();
    }
    // Otherwise nothing changed and libzip wrote nothing.
  } else {
    zip.reset();
  }
  written = std::vector<uint8_t>();
  return ok;
}

ZipEntryInfo MakeInfo(const EntryRecord& record) {
  ZipEntryInfo info;
  info.filename = record.name;
  info.comment = record.comment;
  info.create_version = record.madeBy;
  info.extract_version = record.needed;
  info.flag_bits = record.flags;
  info.internal_attr = record.internalAttr;
  info.external_attr = record.externalAttr;
  info.header_offset = static_cast<size_t>(record.headerOffset);
  info.crc = record.crc;
  info.compress_size = static_cast<size_t>(record.compressedSize);
  info.file_size = static_cast<size_t>(record.size);
  std::tm local{};
  if (record.located) {
    // DOS times are local times already.
    info.year = 1980 + (record.dosDate >> 9);
    info.month = (record.dosDate >> 5) & 0x0F;
    info.day = record.dosDate & 0x1F;
    info.hours = record.dosTime >> 11;
    info.minutes = (record.dosTime >> 5) & 0x3F;
    info.seconds = (record.dosTime & 0x1F) * 2;
  } else if (record.hasTime && localtime_r(&record.time, &local)) {
    info.year = local.tm_year + 1900;
    info.month = local.tm_mon + 1;
    info.day = local.tm_mday;
    info.hours = local.tm_hour;
    info.minutes = local.tm_min;
    info.seconds = local.tm_sec;
  }
  return info;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ToLowerAscii(a) == ToLowerAscii(b);
}

}  // namespace

ZipArchive::ZipArchive() : state_(std::make_unique<State>()) {}

ZipArchive::ZipArchive(const std::vector<uint8_t>& archive) : ZipArchive() {
  state_->image = archive;
  RemoveComment();
  StartRead();
}

ZipArchive::~ZipArchive() = default;

void ZipArchive::Reset() {
  // The image is replaced by an empty one, so a writer's unsaved entries
  // are dropped rather than finalised; libzip always comes back idle.
  State& s = *state_;
  s.zip.reset();
  s.records.clear();
  s.added.clear();
  s.written = std::vector<uint8_t>();
  s.image = EmptyArchive();
  s.mode = Mode::kIdle;
  comment.clear();
}

void ZipArchive::RemoveComment() {
  State& s = *state_;
  if (s.image.empty()) return;
  // libzip reads the image in place; it is let go before the image changes.
  if (s.mode == Mode::kReading) {
    s.zip.reset();
    s.records.clear();
    s.mode = Mode::kIdle;
  } else if (s.mode == Mode::kWriting) {
    s.mode = Mode::kIdle;
    const bool ok = FinaliseWriter(s.image, s.sink, s.written, s.zip);
    s.added.clear();
    if (!ok) Fail(kWriteError);
    s.mode = Mode::kFinalised;
  }
  const size_t at = LastEndSignature(s.image.data(), s.image.size(),
                                     s.image.size());
  if (at == kNone) Fail(kNoEndRecord);
  if (s.image.size() - at < kEndSize) return;
  const size_t length = Get16(s.image.data() + at + 20);
  const size_t start = at + kEndSize;
  if (length == 0 || s.image.size() - start < length) return;
  comment.assign(reinterpret_cast<const char*>(s.image.data() + start),
                 length);
  s.image.erase(s.image.begin() + static_cast<std::ptrdiff_t>(start),
                s.image.begin() + static_cast<std::ptrdiff_t>(start + length));
  s.image[at + 20] = 0;
  s.image[at + 21] = 0;
}

void ZipArchive::StartRead() {
  State& s = *state_;
  if (s.mode == Mode::kReading) return;
  if (s.mode == Mode::kWriting) {
    s.mode = Mode::kIdle;
    const bool ok = FinaliseWriter(s.image, s.sink, s.written, s.zip);
    s.added.clear();
    if (!ok) Fail(kWriteError);
    s.mode = Mode::kFinalised;
  }
  s.mode = Mode::kIdle;
  ZipPtr zip = OpenReader(s.image.data(), s.image.size());
  s.records = ListEntries(s.image.data(), s.image.size());
  s.zip = std::move(zip);
  s.mode = Mode::kReading;
}

void ZipArchive::StartWrite() {
  State& s = *state_;
  if (s.mode == Mode::kWriting) return;
  const bool fromReader = s.mode == Mode::kReading;
  s.zip.reset();
  s.records.clear();
  s.mode = Mode::kIdle;
  if (!fromReader) s.image = EmptyArchive();
  // The writer reads the image as it stands, so the entries read so far
  // are kept, and writes the new archive beside it.
  s.sink.original = &s.image;
  s.sink.target = &s.written;
  s.sink.committed = false;
  s.sink.removed = false;
  s.zip.reset(OpenWriter(s.sink, 0));
  if (!s.zip) Fail(fromReader ? kCopyFailed : kBadZip);
  s.mode = Mode::kWriting;
}

void ZipArchive::Add(const std::string& name,
                     const std::vector<uint8_t>& bytes) {
  if (!IsSafeEntryName(name)) Fail(kWriteError);
  State& s = *state_;
  if (s.mode != Mode::kWriting) StartWrite();
  PrecompressedEntry& entry = s.added.emplace_back();
  Deflater deflater;
  deflater.Compress(bytes, entry);
  if (!AddPrecompressed(s.zip.get(), name, entry)) {
    s.added.pop_back();
    Fail(kWriteError);
  }
}

ZipEntryInfo ZipArchive::GetInfo(uint32_t index) {
  StartRead();
  if (index >= state_->records.size()) Fail(kNotFound);
  return MakeInfo(state_->records[index]);
}

std::vector<ZipEntryInfo> ZipArchive::GetInfoList() {
  StartRead();
  std::vector<ZipEntryInfo> list;
  list.reserve(state_->records.size());
  for (const EntryRecord& record : state_->records) {
    list.push_back(MakeInfo(record));
  }
  return list;
}

std::vector<std::string> ZipArchive::GetNameList() {
  StartRead();
  std::vector<std::string> names;
  names.reserve(state_->records.size());
  for (const EntryRecord& record : state_->records) {
    names.push_back(record.name);
  }
  return names;
}

std::string ZipArchive::Read(const ZipEntryInfo& info) {
  State& s = *state_;
  if (s.mode != Mode::kReading) Fail(kCannotRead);
  for (const EntryRecord& record : s.records) {
    if (!EqualIgnoringAsciiCase(record.name, info.filename)) continue;
    EntryExtractor extractor(s.image.data(), s.image.size(), s.zip.get());
    return extractor.Extract<std::string>(record);
  }
  Fail(kCannotRead);
}

const std::vector<uint8_t>& ZipArchive::Image() const {
  return state_->image;
}

}  // namespace bcfcommon
