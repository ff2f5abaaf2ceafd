/*
 * Writes a whole zip archive by itself, deflating entries in parallel and placing them in their
 * given order. Public calls turn a map of entries into a list of items and choose a sink, either a
 * vector that grows at its end or a file written at explicit offsets. Tasks then take items from a
 * shared counter, and a mutex guards the point up to which entries have their offsets. An entry's
 * offset depends on the sizes of all before it, so the directory and end records come last, once
 * every task is done.
 */
#include "bcf/archive/ZipWrite.h"

#include <sys/uio.h>

#include <cerrno>
#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>
#include <exception>
#include <mutex>

#include "bcf/archive/Zip.h"
#include "bcf/archive/ZipDeflate.h"
#include "bcf/archive/ZipInternal.h"
#include "bcf/archive/ZipSources.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon::zip {

namespace {

// Made by version 6.3 on Unix; readable by version 2.0, 4.5 with zip64.
constexpr uint16_t kMadeBy = (3 << 8) | 63;
constexpr uint16_t kNeeded = 20;
constexpr uint16_t kNeededZip64 = 45;
// General purpose flag bit 11, which says that the name is UTF-8.
constexpr uint16_t kUtf8Flag = 1 << 11;
// A regular file readable and writable by everyone, the umask deciding.
constexpr uint32_t kExternalAttributes = 0100666u << 16;
constexpr uint16_t kZip64Tag = 0x0001;
// In a 32-bit field this value means that the real one is in the zip64 data; kMax16 does the same
// for the entry count.
constexpr uint32_t kMax32 = 0xFFFFFFFFu;
constexpr uint16_t kMax16 = 0xFFFF;

// Zip numbers are little-endian, so the low byte goes first: Put32 of 0x11223344 appends 44 33 22
// 11.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void Put64(std::vector<uint8_t>& out, uint64_t v) {
  Put32(out, static_cast<uint32_t>(v));
  Put32(out, static_cast<uint32_t>(v >> 32));
}
// The largest value itself also counts as too large, since readers take it as the zip64 marker.
// The tests for zip64 use the same >= and have to stay in step.
uint32_t Clamp32(uint64_t v) {
  return v >= kMax32 ? kMax32 : static_cast<uint32_t>(v);
}

// Valid UTF-8 (shortest forms, no surrogates, at most U+10FFFF) holding
// at least one byte beyond ASCII: such a name is flagged as UTF-8; any
// other is stored without the flag.
bool IsNonAsciiUtf8(const std::string& name) {
  bool beyondAscii = false;
  const auto* p = reinterpret_cast<const unsigned char*>(name.data());
  const unsigned char* end = p + name.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    beyondAscii = true;
    size_t length = 0;
    uint32_t code = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    // Checked before the following bytes are read, so a sequence cut off by the end of the name is
    // refused without reading past it.
    if (static_cast<size_t>(end - p) < length) return false;
    // Each following byte adds six bits: C3 A9 starts with code 3 and becomes (3 << 6) | 0x29 =
    // 0xE9.
    for (size_t k = 1; k < length; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[k] & 0x3F);
    }
    // Indexed by sequence length, the smallest code that needs that many bytes. C0 AF decodes to
    // 0x2F, below 0x80, and is refused as an overlong form.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    p += length;
  }
  return beyondAscii;
}

// The current local time as a DOS date and time; 1980-01-01 for a clock
// before 1980.
struct DosTime {
  uint16_t time = 0;
  uint16_t date = (1 << 5) | 1;
};

DosTime Now() {
  DosTime dos;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_year counts from 1900, so 80 is 1980, the first year a DOS date can hold.
  if (localtime_r(&now, &local) == nullptr || local.tm_year < 80) return dos;
  // Seconds are stored in steps of two: 13:45:30 gives (13 << 11) | (45 << 5) | 15 = 28079.
  dos.time = static_cast<uint16_t>((local.tm_hour << 11) |
                                   (local.tm_min << 5) | (local.tm_sec / 2));
  dos.date = static_cast<uint16_t>(((local.tm_year - 80) << 9) |
                                   ((local.tm_mon + 1) << 5) | local.tm_mday);
  return dos;
}

// What the central directory needs of an entry once it is written.
struct Record {
  // Where the local header starts, counted from the start of the archive.
  uint64_t offset = 0;
  uint64_t size = 0;
  uint64_t compressedSize = 0;
  uint32_t crc = 0;
  uint16_t flags = 0;
};

bool NeedsZip64Sizes(const Record& r) {
  return r.size >= kMax32 || r.compressedSize >= kMax32;
}

// Must equal the number of bytes AppendLocalHeader produces, because offsets are computed from it
// before any header is built. The 20 bytes are the zip64 field: tag and length (2 + 2) and two
// 8-byte sizes.
size_t LocalHeaderSize(const std::string& name, const Record& r) {
  return kLocalSize + name.size() + (NeedsZip64Sizes(r) ? 20 : 0);
}

void AppendLocalHeader(std::vector<uint8_t>& out, const std::string& name,
                       const Record& r, DosTime when) {
  // If either size is too large, both go to the zip64 field, since a local header has to carry the
  // two together. There the uncompressed size comes first, the reverse of the fixed fields.
  const bool zip64 = NeedsZip64Sizes(r);
  Put32(out, kLocalSignature);
  Put16(out, zip64 ? kNeededZip64 : kNeeded);
  Put16(out, r.flags);
  Put16(out, kDeflated);
  Put16(out, when.time);
  Put16(out, when.date);
  Put32(out, r.crc);
  Put32(out, zip64 ? kMax32 : static_cast<uint32_t>(r.compressedSize));
  Put32(out, zip64 ? kMax32 : static_cast<uint32_t>(r.size));
  Put16(out, static_cast<uint16_t>(name.size()));
  Put16(out, zip64 ? 20 : 0);
  out.insert(out.end(), name.begin(), name.end());
  if (zip64) {
    Put16(out, kZip64Tag);
    Put16(out, 16);
    Put64(out, r.size);
    Put64(out, r.compressedSize);
  }
}

void AppendCentralRecord(std::vector<uint8_t>& out, const std::string& name,
                         const Record& r, DosTime when) {
  // Unlike in the local header, only the values that do not fit are stored, in this fixed order. A
  // reader finds out which are present from the fixed fields holding kMax32. When only the offset
  // is too large, extra has 8 bytes and the field with its tag and length 12.
  std::vector<uint8_t> extra;
  if (r.size >= kMax32) Put64(extra, r.size);
  if (r.compressedSize >= kMax32) Put64(extra, r.compressedSize);
  if (r.offset >= kMax32) Put64(extra, r.offset);
  const bool zip64 = !extra.empty();
  Put32(out, kCentralSignature);
  Put16(out, kMadeBy);
  Put16(out, zip64 ? kNeededZip64 : kNeeded);
  Put16(out, r.flags);
  Put16(out, kDeflated);
  Put16(out, when.time);
  Put16(out, when.date);
  Put32(out, r.crc);
  Put32(out, Clamp32(r.compressedSize));
  Put32(out, Clamp32(r.size));
  Put16(out, static_cast<uint16_t>(name.size()));
  Put16(out, static_cast<uint16_t>(zip64 ? extra.size() + 4 : 0));
  Put16(out, 0);  // comment
  Put16(out, 0);  // disk
  Put16(out, 0);  // internal attributes
  Put32(out, kExternalAttributes);
  Put32(out, Clamp32(r.offset));
  out.insert(out.end(), name.begin(), name.end());
  if (zip64) {
    Put16(out, kZip64Tag);
    Put16(out, static_cast<uint16_t>(extra.size()));
    out.insert(out.end(), extra.begin(), extra.end());
  }
}

// The zip64 end record and its locator when the count, the directory's
// size or its offset need them, then the end record.
void AppendEndRecords(std::vector<uint8_t>& out, uint64_t count,
                      uint64_t directoryOffset, uint64_t directorySize) {
  const bool zip64 = count >= kMax16 || directoryOffset >= kMax32 ||
                     directorySize >= kMax32;
  if (zip64) {
    // The zip64 end record directly follows the directory, and the locator has to give its
    // position.
    const uint64_t end64Offset = directoryOffset + directorySize;
    Put32(out, kEnd64Signature);
    // The record's size field does not count the signature and the field itself, 4 + 8 bytes.
    Put64(out, kEnd64Size - 12);
    Put16(out, kMadeBy);
    Put16(out, kNeededZip64);
    Put32(out, 0);
    Put32(out, 0);
    Put64(out, count);
    Put64(out, count);
    Put64(out, directorySize);
    Put64(out, directoryOffset);
    Put32(out, kEnd64LocatorSignature);
    Put32(out, 0);
    Put64(out, end64Offset);
    Put32(out, 1);
  }
  // 65535 entries already need the zip64 record, as that count is the marker.
  const uint16_t shortCount =
      count >= kMax16 ? kMax16 : static_cast<uint16_t>(count);
  Put32(out, kEndSignature);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, shortCount);
  Put16(out, shortCount);
  Put32(out, Clamp32(directorySize));
  Put32(out, Clamp32(directoryOffset));
  Put16(out, 0);  // comment
}

}  // namespace

bool WriteItems(std::vector<WriteItem>& items, ArchiveSink& sink) {
  const size_t count = items.size();
  // One slot per entry, sized up front, so that tasks can fill their own slots without a lock and
  // nothing moves.
  std::vector<Record> records(count);
  for (size_t i = 0; i < count; ++i) {
    if (!IsSafeEntryName(*items[i].name)) Fail(kWriteError);
    if (IsNonAsciiUtf8(*items[i].name)) records[i].flags = kUtf8Flag;
  }
  const DosTime when = Now();

  // Entries are taken one at a time from a shared counter, so that they
  // are deflated about in their order and few wait for an earlier one.
  // The task that completes the run of deflated entries after the last
  // one placed gives those entries their offsets and puts them.
  std::vector<PrecompressedEntry> deflated(count);
  std::vector<char> done(count, 0);
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex mutex;
  // placed is the number of leading entries that have an offset, and position the offset of the
  // next one. Both change only under mutex while tasks run.
  size_t placed = 0;
  uint64_t position = 0;

  // Writes one entry whose offset is set, then frees its deflated data whether or not the sink
  // took it. A failure is only recorded here; the tasks see it before they take another entry.
  auto put = [&](size_t j) {
    std::vector<uint8_t> header;
    header.reserve(LocalHeaderSize(*items[j].name, records[j]));
    AppendLocalHeader(header, *items[j].name, records[j], when);
    std::vector<uint8_t>& data = deflated[j].data;
    const std::array<std::span<const uint8_t>, 2> pieces{
        std::span<const uint8_t>(header),
        std::span<const uint8_t>(data.data(), data.size())};
    const bool ok = sink.Put(records[j].offset, pieces);
    std::vector<uint8_t>().swap(data);
    if (!ok) failed.store(true);
  };

  auto work = [&] {
    // One per task, used for all the entries that task takes.
    Deflater deflater;
    std::vector<size_t> ready;
    try {
      while (!failed.load(std::memory_order_relaxed)) {
        // Each index goes to exactly one task. The counter may run past count, which just ends the
        // task.
        const size_t i = next.fetch_add(1);
        if (i >= count) break;
        WriteItem& item = items[i];
        deflater.Compress(item.data, item.size, deflated[i]);
        // The source bytes are no longer needed, so they are freed before the entry waits for its
        // turn.
        if (item.own) std::vector<uint8_t>().swap(*item.own);
        records[i].size = deflated[i].size;
        records[i].compressedSize = deflated[i].compressedSize;
        records[i].crc = deflated[i].crc;
        ready.clear();
        {
          std::lock_guard<std::mutex> lock(mutex);
          done[i] = 1;
          // If entry 1 is done before entry 0, nothing is placed yet; the task that finishes 0
          // then places and puts both. An entry "a.txt" with 100 deflated bytes moves position by
          // 30 + 5 + 100 = 135.
          while (placed < count && done[placed]) {
            records[placed].offset = position;
            position +=
                LocalHeaderSize(*items[placed].name, records[placed]) +
                records[placed].compressedSize;
            ready.push_back(placed++);
          }
          // Putting under the lock keeps the ranges in order, as such a sink requires. ready is
          // cleared so that the loop after the lock does not put them again.
          if (!sink.Parallel()) {
            for (size_t j : ready) put(j);
            ready.clear();
          }
        }
        // A sink that takes parallel puts is written to without the lock.
        for (size_t j : ready) put(j);
      }
    } catch (...) {
      // Makes the other tasks stop early; the exception itself comes out where the task is taken.
      failed.store(true);
      throw;
    }
  };
  {
    TaskList<void> tasks;
    // At least one task, but no more than there are entries. Without entries none starts, and the
    // archive is the 22-byte end record alone.
    const size_t workers =
        std::min<size_t>(std::max<unsigned>(WorkerCount(), 1), count);
    for (size_t t = 0; t < workers; ++t) tasks.Start(work);
    std::exception_ptr error;
    // Every task is taken even after one has thrown; the first exception in task order is the one
    // passed on.
    for (size_t t = 0; t < tasks.size(); ++t) {
      try {
        tasks.Take(t);
      } catch (...) {
        if (!error) error = std::current_exception();
      }
    }
    if (error) std::rethrow_exception(error);
  }
  if (failed.load()) return false;

  std::vector<uint8_t> tail;
  for (size_t i = 0; i < count; ++i) {
    AppendCentralRecord(tail, *items[i].name, records[i], when);
  }
  // Measured before the end records are appended, as they do not belong to the directory. position
  // is now the end of the last entry, where the directory starts.
  const uint64_t directorySize = tail.size();
  AppendEndRecords(tail, count, position, directorySize);
  const std::array<std::span<const uint8_t>, 1> pieces{
      std::span<const uint8_t>(tail)};
  return sink.Put(position, pieces);
}

}  // namespace bcfcommon::zip

namespace bcfcommon {

namespace {

using zip::ArchiveSink;
using zip::WriteItem;

// An archive in memory: every put goes at the end, one after the other.
class VectorSink : public ArchiveSink {
 public:
  explicit VectorSink(std::vector<uint8_t>& out) : out_(out) {}
  bool Parallel() const override { return false; }
  bool Put(uint64_t offset,
           std::span<const std::span<const uint8_t>> pieces) override {
    // Refuses a gap or an overlap, so the vector is the archive up to this point without holes.
    if (offset != out_.size()) return false;
    for (std::span<const uint8_t> piece : pieces) {
      out_.insert(out_.end(), piece.begin(), piece.end());
    }
    return true;
  }

 private:
  std::vector<uint8_t>& out_;
};

// An archive file: puts go to their offsets from any task.
class FileSink : public ArchiveSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  bool Parallel() const override { return true; }
  bool Put(uint64_t offset,
           std::span<const std::span<const uint8_t>> pieces) override {
    std::array<iovec, 4> vectors{};
    size_t used = 0;
    for (std::span<const uint8_t> piece : pieces) {
      // Empty pieces take no slot, so up to four pieces with bytes fit; more than that fail before
      // anything is written.
      if (piece.empty()) continue;
      if (used == vectors.size()) return false;
      vectors[used].iov_base = const_cast<uint8_t*>(piece.data());
      vectors[used].iov_len = piece.size();
      ++used;
    }
    iovec* first = vectors.data();
    while (used > 0) {
      // The offset is passed with each call and the file's own position is not used, which lets
      // several tasks write through one descriptor.
      const ssize_t n = ::pwritev(fd_, first, static_cast<int>(used),
                                  static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      // A write of 0 bytes counts as a failure, since retrying it could loop forever.
      if (n <= 0) return false;
      offset += static_cast<uint64_t>(n);
      size_t left = static_cast<size_t>(n);
      // Skips what a short write has covered. With pieces of 40 and 100 bytes and 60 written, the
      // first is dropped and the second goes on 20 bytes in, with 80 left.
      while (used > 0 && left >= first->iov_len) {
        left -= first->iov_len;
        ++first;
        --used;
      }
      if (used > 0) {
        first->iov_base = static_cast<uint8_t*>(first->iov_base) + left;
        first->iov_len -= left;
      }
    }
    return true;
  }

 private:
  // Borrowed: the sink does not close it.
  int fd_;
};

// The items point into entries, which must stay unchanged, apart from the bytes let go through
// own, until writing ends.
std::vector<WriteItem> Items(WriteEntries& entries) {
  std::vector<WriteItem> items;
  items.reserve(entries.size());
  for (auto& [name, bytes] : entries) {
    items.push_back(WriteItem{&name, bytes.data(), bytes.size(), bytes.own()});
  }
  return items;
}

// own is null here, so the caller's bytes are kept.
std::vector<WriteItem> Items(const FileMap& entries) {
  std::vector<WriteItem> items;
  items.reserve(entries.size());
  for (const auto& [name, bytes] : entries) {
    items.push_back(WriteItem{&name, bytes.data(), bytes.size(), nullptr});
  }
  return items;
}

// Each vector is handed over as own and is empty once deflated; the names stay in the map.
std::vector<WriteItem> Items(FileMap& entries) {
  std::vector<WriteItem> items;
  items.reserve(entries.size());
  for (auto& [name, bytes] : entries) {
    items.push_back(WriteItem{&name, bytes.data(), bytes.size(), &bytes});
  }
  return items;
}

// About what an archive of items takes, so that its image is allocated
// once: deflated data are at most a little larger than the bytes.
size_t ExpectedSize(const std::vector<WriteItem>& items) {
  uint64_t total = zip::kEndSize + zip::kEnd64Size + zip::kEnd64LocatorSize;
  for (const WriteItem& item : items) {
    // Names are counted twice, for the local header and the directory. The 48 covers the largest
    // zip64 fields of both: 20 bytes locally and 4 + 24 in the directory.
    total += item.size + item.size / 2048 + 64 + zip::kLocalSize +
             zip::kCentralSize +
             2 * item.name->size() + 48;
  }
  return static_cast<size_t>(total);
}

// Returns true or throws; a sink failure leaves out empty. out must not hold bytes that the items
// point to, as it is dropped before they are read.
bool WriteToVector(std::vector<uint8_t>& out, std::vector<WriteItem>& items) {
  // What out held is no longer needed; dropping it first keeps it from
  // adding to the peak.
  std::vector<uint8_t>().swap(out);
  out.reserve(ExpectedSize(items));
  VectorSink sink(out);
  if (!zip::WriteItems(items, sink)) {
    std::vector<uint8_t>().swap(out);
    zip::Fail(zip::kWriteError);
  }
  return true;
}

}  // namespace

// Throws "write error" at the first unsafe name and writes nothing, so names can be checked ahead
// of the writing.
void CheckEntryNames(const WriteEntries& entries) {
  for (const auto& entry : entries) {
    if (!IsSafeEntryName(entry.first)) zip::Fail(zip::kWriteError);
  }
}

void CheckEntryNames(const FileMap& entries) {
  for (const auto& entry : entries) {
    if (!IsSafeEntryName(entry.first)) zip::Fail(zip::kWriteError);
  }
}

bool WriteZip(std::vector<uint8_t>& out, const FileMap& entries) {
  std::vector<WriteItem> items = Items(entries);
  return WriteToVector(out, items);
}

// Bytes that entries owns are let go as they are deflated, so it cannot be written a second time
// with the same content.
bool WriteZip(std::vector<uint8_t>& out, WriteEntries& entries) {
  std::vector<WriteItem> items = Items(entries);
  return WriteToVector(out, items);
}

// Reports a failed file write as false, where the vector form throws; unsafe names and zlib
// failures still throw. Writing starts at offset 0 and nothing shortens the file, so it has to be
// empty beforehand. The descriptor stays open.
bool WriteZipFile(int fd, WriteEntries& entries) {
  std::vector<WriteItem> items = Items(entries);
  FileSink sink(fd);
  return zip::WriteItems(items, sink);
}

// Empties the map's vectors as it goes, even if the write fails later.
bool WriteZipFile(int fd, FileMap& entries) {
  std::vector<WriteItem> items = Items(entries);
  FileSink sink(fd);
  return zip::WriteItems(items, sink);
}

}  // namespace bcfcommon
