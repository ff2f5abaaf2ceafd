#include "bcf/archive/Zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <span>
#include <stdexcept>
#include <utility>

#include "bcf/archive/FileIo.h"
#include "bcf/archive/ZipCursor.h"
#include "bcf/archive/ZipDeflate.h"
#include "bcf/archive/ZipDirectory.h"
#include "bcf/archive/ZipExtract.h"
#include "bcf/archive/ZipRefill.h"
#include "bcf/archive/ZipInternal.h"
#include "bcf/archive/ZipSources.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon {

void zip::Fail(const char* message) { throw std::runtime_error(message); }

namespace {

using zip::AddPrecompressed;
using zip::CheckEndRecordPresent;
using zip::Cursor;
using zip::Deflater;
using zip::EntryExtractor;
using zip::EntryRecord;
using zip::Fail;
using zip::LastEndSignature;
using zip::ListEntries;
using zip::ListFileEntries;
using zip::MemorySink;
using zip::OpenReader;
using zip::OpenWriter;
using zip::PrecompressedEntry;
using zip::ZipPtr;

using zip::kBadZip;
using zip::kCannotRead;
using zip::kCentralSize;
using zip::kCopyFailed;
using zip::kEnd64LocatorSize;
using zip::kEnd64Size;
using zip::kEndSize;
using zip::kLocalSize;
using zip::kNoEndRecord;
using zip::kNone;
using zip::kNotFound;
using zip::kWriteError;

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

// Many more tasks than workers: the entries are merged in order as their
// tasks end, so with a few long tasks the workers idle at the end while
// the last ones inflate and this thread makes up its map alone. At 8
// workers and 100,000 entries, 32 tasks left about 80 ms of that; 256
// leave a few.
size_t TaskCount() { return static_cast<size_t>(WorkerCount()) * 32; }

}  // namespace

// -----------------------------------------------------------------------
// Whole archives

ZipReadResult ReadZip(const std::vector<uint8_t>& archive) {
  return ReadZip(archive.data(), archive.size());
}

namespace {

// Every listed entry extracted in parallel tasks, each by an extractor of
// its own that makeExtractor() gives; an entry that cannot be extracted is
// left out and named, a file that cannot be read ends the read. With
// refill, the entries it takes are added to it as they go into the map.
template <typename MakeExtractor>
ZipReadResult ExtractAll(const std::vector<EntryRecord>& records,
                         MakeExtractor makeExtractor,
                         zip::EntryRefill* refill = nullptr) {
  ZipReadResult result;
  if (records.empty()) return result;

  struct Item {
    std::vector<uint8_t> bytes;
    bool extracted = false;
    uint32_t owner = 0;  // the thread that extracted it
  };
  TaskList<std::vector<Item>> tasks;
  for (auto [begin, end] : SplitWork(records.size(), TaskCount(), [&](size_t i) {
         return records[i].size + kEntryCost;
       })) {
    tasks.Start([&records, &makeExtractor, begin = begin, end = end] {
      EntryExtractor extractor = makeExtractor();
      std::vector<Item> items(end - begin);
      extractor.ReserveHeapFor(
          std::span(records).subspan(begin, end - begin));
      const uint32_t owner = zip::EntryRefill::ThisThread();
      for (size_t i = begin; i < end; ++i) {
        Item& item = items[i - begin];
        item.owner = owner;
        try {
          item.bytes = extractor.Extract<std::vector<uint8_t>>(records[i]);
          item.extracted = true;
        } catch (const zip::FileReadFailure&) {
          throw;
        } catch (const std::runtime_error&) {
          // A damaged entry costs that entry, not the archive.
        }
      }
      return items;
    });
  }
  // Keys go in on this thread in central-directory order, so the first of
  // several names that are equal once lower-cased wins.
  result.entries.reserve(records.size());
  if (refill != nullptr) refill->Reserve(records.size());
  size_t r = 0;  // the record of the item
  tasks.TakeAll([&](std::vector<Item> items) {
    for (Item& item : items) {
      const EntryRecord& record = records[r++];
      // Named on this thread, which also frees the names with the map's
      // nodes: frees from another thread's heap wait for its lock.
      std::string key = ToLower(record.name);
      if (!item.extracted) {
        result.omitted.push_back(std::move(key));
        continue;
      }
      const bool parsed = refill != nullptr && zip::EntryRefill::Parsed(key);
      auto [entry, added] =
          result.entries.try_emplace(std::move(key), std::move(item.bytes));
      if (added && parsed) refill->Add(&entry->second, record, item.owner);
    }
  });
  result.ok = true;
  return result;
}

// Closes a descriptor on every way out of a scope.
struct FileDescriptor {
  explicit FileDescriptor(int value) : fd(value) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd;
};

ZipReadResult ReadZip(const uint8_t* data, size_t size, bool refilling) {
  CheckEndRecordPresent(data, size);
  const std::vector<EntryRecord> records = ListEntries(data, size);
  std::unique_ptr<zip::EntryRefill> refill;
  if (refilling) {
    refill = std::make_unique<zip::EntryRefill>([data, size] {
      return std::make_unique<EntryExtractor>(data, size, nullptr);
    });
  }
  ZipReadResult read = ExtractAll(
      records, [data, size] { return EntryExtractor(data, size, nullptr); },
      refill.get());
  read.fill = std::move(refill);
  return read;
}

std::optional<ZipReadResult> ReadZipFile(const std::string& path,
                                         bool refilling) {
  auto file = std::make_shared<FileDescriptor>(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (file->fd < 0 || ::fstat(file->fd, &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  const auto size = static_cast<uint64_t>(status.st_size);
  std::vector<EntryRecord> records;
  if (!ListFileEntries(file->fd, size, records)) {
    // Not plainly laid out: libzip lists it, from the whole file, which is
    // not kept for a refill.
    FileContent content = ReadFileContent(path);
    if (!content.ok) return std::nullopt;
    return ReadZip(content.bytes.data(), content.bytes.size(), false);
  }
  const int fd = file->fd;
  std::unique_ptr<zip::EntryRefill> refill;
  if (refilling) {
    // The file stays open for the refill's extractors.
    refill = std::make_unique<zip::EntryRefill>([file, size] {
      return std::make_unique<EntryExtractor>(file->fd, size);
    });
  }
  try {
    ZipReadResult read = ExtractAll(
        records, [fd, size] { return EntryExtractor(fd, size); }, refill.get());
    read.fill = std::move(refill);
    return read;
  } catch (const zip::FileReadFailure&) {
    return std::nullopt;
  }
}

}  // namespace

ZipReadResult ReadZip(const uint8_t* data, size_t size) {
  return ReadZip(data, size, false);
}

std::optional<ZipReadResult> ReadZipFile(const std::string& path) {
  return ReadZipFile(path, false);
}

ZipReadResult ReadZipRefilling(const uint8_t* data, size_t size) {
  return ReadZip(data, size, true);
}

std::optional<ZipReadResult> ReadZipFileRefilling(const std::string& path) {
  return ReadZipFile(path, true);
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

ZipFileEntry ReadZipFileEntry(const std::string& path,
                              const std::string& name) {
  ZipFileEntry read;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (file.fd < 0 || ::fstat(file.fd, &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return read;
  }
  const auto size = static_cast<uint64_t>(status.st_size);
  std::vector<EntryRecord> records;
  if (!ListFileEntries(file.fd, size, records)) {
    FileContent content = ReadFileContent(path);
    if (!content.ok) return read;
    read.readable = true;
    read.bytes = ReadZipEntry(content.bytes.data(), content.bytes.size(), name);
    return read;
  }
  try {
    for (const EntryRecord& record : records) {
      if (record.name != name) continue;
      EntryExtractor extractor(file.fd, size);
      read.bytes = extractor.Extract<std::vector<uint8_t>>(record);
      break;
    }
  } catch (const zip::FileReadFailure&) {
    read.bytes.reset();
    return read;
  }
  read.readable = true;
  return read;
}

// WriteZip and WriteZipFile: ZipWrite.cpp.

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
  // An end record or comment that runs past the image is left alone.
  Cursor record(s.image.data() + at, s.image.size() - at);
  record.Skip(kEndSize - 2);
  const uint16_t length = record.Get16();
  const size_t start = at + kEndSize;
  const auto* text = reinterpret_cast<const char*>(record.Bytes(length));
  if (!record.ok() || length == 0) return;
  comment.assign(text, length);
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
