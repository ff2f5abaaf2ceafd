#include "bcf/archive/ZipExtract.h"

#include <sys/mman.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <emmintrin.h>
#include <wmmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "bcf/archive/ZipCursor.h"
#include "bcf/archive/ZipInternal.h"

namespace bcfcommon::zip {

namespace {

// Deflate cannot expand data by more than this factor; a declared size
// beyond it is a lie that must not cost an allocation.
constexpr uint64_t kMaxDeflateRatio = 1032;

// An entry's buffer grows by at most a window at a time, which the bytes
// fill while it is still in the cache; file data is read in larger pieces.
constexpr size_t kWindowSize = size_t{256} << 10;
constexpr size_t kInputSize = size_t{1} << 20;

// What HeapReserveFor counts: each buffer with the allocator's own few
// bytes around it, but no buffer larger than an allocator keeps on its
// heaps, in all no more than half of a heap's most (64 MiB in glibc).
constexpr size_t kChunkOverhead = 32;
constexpr uint64_t kLargestReservedEntry = uint64_t{1} << 20;
constexpr size_t kMaxHeapReserve = size_t{32} << 20;
constexpr size_t kMinHeapReserve = size_t{256} << 10;

// A local header's extra field is usually this short; a small entry's
// header and data are then read at once.
constexpr uint64_t kUsualLocalExtra = 64;

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

// Whether the entry is inflated or copied here rather than by libzip.
bool ReadHere(const EntryRecord& record) {
  return record.located &&
         (record.method == kStored || record.method == kDeflated);
}

#if defined(__x86_64__)

// Folding for the reflected CRC-32 polynomial. A 128-bit block read
// little-endian holds its low half L (the earlier bytes) and high half H;
// moving it D bits further down the message multiplies it by x^D, which
// carry-less products with x^(D+32) mod P (for L) and x^(D-32) mod P (for
// H), bit-reflected and shifted left by one, give congruent and 128 bits
// wide. Four blocks at a time move 512 bits, one block 128.
constexpr uint64_t kFold512Low = 0x154442bd4;   // x^544 mod P
constexpr uint64_t kFold512High = 0x1c6e41596;  // x^480 mod P
constexpr uint64_t kFold128Low = 0x1751997d0;   // x^160 mod P
constexpr uint64_t kFold128High = 0x0ccaa009e;  // x^96 mod P

__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i block,
                                                            __m128i constants,
                                                            __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(block, constants, 0x00);
  const __m128i high = _mm_clmulepi64_si128(block, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__m128i Load(const uint8_t* data) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

// The CRC of blocks whole 16-byte blocks (at least 4) at data: the
// message, with the starting register folded into its first bytes, is
// folded into one block congruent to it modulo P, whose CRC from a zero
// register zlib gives.
__attribute__((target("pclmul,sse2"))) uint32_t FoldedCrc32(
    uint32_t crc, const uint8_t* data, size_t blocks) {
  __m128i x0 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(~crc)));
  __m128i x1 = Load(data + 16);
  __m128i x2 = Load(data + 32);
  __m128i x3 = Load(data + 48);
  data += 64;
  blocks -= 4;
  const __m128i by512 = _mm_set_epi64x(static_cast<long long>(kFold512High),
                                       static_cast<long long>(kFold512Low));
  for (; blocks >= 4; blocks -= 4, data += 64) {
    x0 = Fold(x0, by512, Load(data));
    x1 = Fold(x1, by512, Load(data + 16));
    x2 = Fold(x2, by512, Load(data + 32));
    x3 = Fold(x3, by512, Load(data + 48));
  }
  const __m128i by128 = _mm_set_epi64x(static_cast<long long>(kFold128High),
                                       static_cast<long long>(kFold128Low));
  __m128i x = Fold(x0, by128, x1);
  x = Fold(x, by128, x2);
  x = Fold(x, by128, x3);
  for (; blocks > 0; --blocks, data += 16) x = Fold(x, by128, Load(data));
  alignas(16) uint8_t folded[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(folded), x);
  // From a zero register: zlib starts from the complement of what it is
  // given and complements what it returns.
  return static_cast<uint32_t>(crc32_z(0xffffffffU, folded, 16));
}

bool CanFold() {
  static const bool can = __builtin_cpu_supports("pclmul") != 0;
  return can;
}

#endif

}  // namespace

uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size) {
#if defined(__x86_64__)
  if (size >= 64 && CanFold()) {
    const size_t whole = size & ~size_t{15};
    crc = FoldedCrc32(crc, data, whole / 16);
    data += whole;
    size -= whole;
  }
#endif
  return static_cast<uint32_t>(crc32_z(crc, data, size));
}

void AdviseHugePages(void* data, size_t size) {
  if (data == nullptr || size < 2 * kHugePage) return;
  const auto begin = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = (begin + size) & ~(kHugePage - 1);
  // Only advice: a kernel without huge pages leaves the pages as they are.
  if (last > first) {
    static_cast<void>(::madvise(reinterpret_cast<void*>(first), last - first,
                                MADV_HUGEPAGE));
  }
}

EntryExtractor::~EntryExtractor() {
  if (inflating_) inflateEnd(&stream_);
}

uint8_t* EntryExtractor::Input() {
  if (!input_) input_.reset(new uint8_t[kInputSize]);
  return input_.get();
}

bool EntryExtractor::DeclaredSizeHolds(const EntryRecord& record) const {
  // No password is known, so an encrypted entry cannot be read at all.
  // The compressed data lies inside the archive, and no method this layer
  // reads packs more than deflate does.
  return !record.encrypted && record.compressedSize <= size_ &&
         (record.method != kStored || record.size == record.compressedSize) &&
         record.size / kMaxDeflateRatio <= record.compressedSize;
}

void EntryExtractor::CheckDeclaredSize(const EntryRecord& record) const {
  if (!DeclaredSizeHolds(record)) Fail(kCannotRead);
}

void EntryExtractor::ReserveHeapFor(std::span<const EntryRecord> records) const {
  // A thread's heap grows only as far as each allocation that passes its
  // end needs, and every growth takes the process's address-space lock,
  // which the page faults of all other threads wait for: entries given
  // their buffers one by one grew it a few pages at a time, tens of
  // thousands of times for a large archive. Asked once for what the
  // entries will take, the heap grows in one step; given back, the memory
  // stays the heap's and the entries' buffers are carved from it. Nothing
  // is written to it, so no page is faulted in, and an allocator that
  // works otherwise loses nothing but the request. Where the request is
  // large enough, its huge pages are asked for too: the advice stays with
  // the memory, so the entries' buffers fault in 2 MiB at a time instead
  // of 4 KiB (at 100,000 entries, 408,000 faults became 164,000).
  const size_t bytes = HeapReserveFor(records);
  if (bytes == 0) return;
  // Called directly, the allocation functions are not optimised away as a
  // new-expression's may be.
  void* block = ::operator new(bytes, std::nothrow);
  AdviseHugePages(block, bytes);
  ::operator delete(block);
}

size_t EntryExtractor::HeapReserveFor(
    std::span<const EntryRecord> records) const {
  size_t bytes = fd_ >= 0 && !input_ ? kInputSize : 0;
  for (const EntryRecord& record : records) {
    if (DeclaredSizeHolds(record) && record.size <= kLargestReservedEntry) {
      bytes += static_cast<size_t>(record.size) + kChunkOverhead;
    }
  }
  if (bytes < kMinHeapReserve) return 0;
  return std::min(bytes, kMaxHeapReserve);
}

const uint8_t* EntryExtractor::LocateData(const EntryRecord& record) const {
  if (!ReadHere(record)) return nullptr;
  Cursor local(data_, static_cast<size_t>(size_));
  local.Seek(record.headerOffset);
  const uint32_t signature = local.Get32();
  local.Skip(22);  // versions, flags, method, time, CRC and sizes
  const uint16_t nameLength = local.Get16();
  const uint16_t extraLength = local.Get16();
  local.Skip(uint64_t{nameLength} + extraLength);
  const uint8_t* start = local.Bytes(record.compressedSize);
  if (!local.ok() || signature != kLocalSignature) Fail(kCannotRead);
  return start;
}

void EntryExtractor::ReadFileAt(uint8_t* data, size_t size,
                                uint64_t offset) const {
  while (size > 0) {
    const ssize_t n = ::pread(fd_, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw FileReadFailure();
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
}

void EntryExtractor::Fill(const EntryRecord& record, const Sink& sink) {
  uint32_t crc = 0;
  if (fd_ < 0 && !ReadHere(record)) {
    FillWithLibzip(record, sink);
    return;
  }
  if (!ReadHere(record)) Fail(kCannotRead);

  // The pieces of the entry's compressed data, in order: from the image
  // in pieces zlib can count, or from the file in pieces of the input
  // buffer, the first read together with the local header.
  const uint8_t* piece = nullptr;
  uint64_t pieceSize = 0;
  uint64_t left = record.compressedSize;
  uint64_t at = 0;  // the file offset of the next piece to read
  if (fd_ < 0) {
    piece = LocateData(record);
  } else {
    if (record.headerOffset > size_ || size_ - record.headerOffset < kLocalSize) {
      Fail(kCannotRead);
    }
    uint8_t* input = Input();
    const uint64_t wanted = kLocalSize + record.name.size() + kUsualLocalExtra +
                            record.compressedSize;
    const auto first = static_cast<size_t>(std::min<uint64_t>(
        {wanted, kInputSize, size_ - record.headerOffset}));
    ReadFileAt(input, first, record.headerOffset);
    Cursor local(input, first);
    const uint32_t signature = local.Get32();
    local.Skip(22);
    const uint64_t skip = uint64_t{local.Get16()} + local.Get16();
    const uint64_t start = record.headerOffset + kLocalSize + skip;
    if (!local.ok() || signature != kLocalSignature || start > size_ ||
        size_ - start < record.compressedSize) {
      Fail(kCannotRead);
    }
    at = start;
    const uint64_t read = record.headerOffset + first;
    if (read > start) {
      piece = input + (start - record.headerOffset);
      pieceSize = std::min(read - start, record.compressedSize);
      at += pieceSize;
      left -= pieceSize;
    }
  }
  auto next = [&](const uint8_t*& data, size_t& size) {
    if (pieceSize == 0 && left > 0) {
      if (fd_ < 0) {
        pieceSize = std::min(left, kZlibChunk);
      } else {
        pieceSize = std::min<uint64_t>(left, kInputSize);
        piece = Input();
        ReadFileAt(Input(), static_cast<size_t>(pieceSize), at);
        at += pieceSize;
      }
      left -= pieceSize;
    }
    if (pieceSize == 0) return false;
    data = piece;
    size = static_cast<size_t>(pieceSize);
    if (fd_ < 0) piece += pieceSize;
    pieceSize = 0;
    return true;
  };

  if (record.method == kStored && fd_ >= 0) {
    // The piece read with the local header is copied; the rest is read
    // straight into the entry's buffer.
    if (pieceSize > 0) {
      uint8_t* out = sink.grow(sink.target, static_cast<size_t>(pieceSize));
      std::memcpy(out, piece, static_cast<size_t>(pieceSize));
      crc = Crc32(crc, out, static_cast<size_t>(pieceSize));
    }
    while (left > 0) {
      const auto size = static_cast<size_t>(std::min<uint64_t>(left, kInputSize));
      uint8_t* out = sink.grow(sink.target, size);
      ReadFileAt(out, size, at);
      crc = Crc32(crc, out, size);
      at += size;
      left -= size;
    }
  } else if (record.method == kStored) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    while (next(data, size)) {
      crc = Crc32(crc, data, size);
      std::memcpy(sink.grow(sink.target, size), data, size);
    }
  } else if (!Inflate(next, record.size, sink, crc)) {
    Fail(kCannotRead);
  }
  if (crc != record.crc) Fail(kCannotRead);
}

template <typename Next>
bool EntryExtractor::Inflate(Next&& next, uint64_t outSize, const Sink& sink,
                             uint32_t& crc) {
  if (!inflating_) {
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) return false;
    inflating_ = true;
  } else if (inflateReset(&stream_) != Z_OK) {
    return false;
  }
  uint64_t produced = 0;
  bool exhausted = false;
  // Once the declared size is reached, one more byte would be too many.
  uint8_t spare = 0;
  stream_.avail_in = 0;
  for (;;) {
    if (stream_.avail_in == 0 && !exhausted) {
      const uint8_t* data = nullptr;
      size_t size = 0;
      if (next(data, size)) {
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
      } else {
        exhausted = true;
      }
    }
    const uint64_t room = outSize - produced;
    const size_t window =
        room == 0 ? 1 : static_cast<size_t>(std::min<uint64_t>(room, kWindowSize));
    uint8_t* out = room == 0 ? &spare : sink.grow(sink.target, window);
    stream_.next_out = out;
    stream_.avail_out = static_cast<uInt>(window);
    const int result = inflate(&stream_, Z_NO_FLUSH);
    const size_t got = window - stream_.avail_out;
    if (room == 0) {
      if (got > 0) return false;  // more data than declared
    } else {
      if (got < window) sink.trim(sink.target, window - got);
      crc = Crc32(crc, out, got);
      produced += got;
    }
    if (result == Z_STREAM_END) break;
    if (result == Z_BUF_ERROR && got == 0 && exhausted) return false;
    if (result != Z_OK && result != Z_BUF_ERROR) return false;
  }
  return produced == outSize;
}

void EntryExtractor::FillWithLibzip(const EntryRecord& record,
                                    const Sink& sink) {
  zip_t* zip = borrowed_;
  if (!zip) {
    if (!own_) own_ = OpenReader(data_, static_cast<size_t>(size_));
    zip = own_.get();
  }
  zip_file_t* file = zip_fopen_index(zip, record.index, 0);
  if (!file) Fail(kCannotRead);
  bool ok = true;
  uint64_t done = 0;
  while (ok && done < record.size) {
    const auto window = static_cast<size_t>(
        std::min<uint64_t>(kWindowSize, record.size - done));
    uint8_t* out = sink.grow(sink.target, window);
    const zip_int64_t n = zip_fread(file, out, window);
    if (n <= 0) {
      sink.trim(sink.target, window);
      ok = false;
    } else {
      sink.trim(sink.target, window - static_cast<size_t>(n));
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

}  // namespace bcfcommon::zip
