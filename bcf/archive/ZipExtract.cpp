#include "bcf/archive/ZipExtract.h"

#include <algorithm>
#include <cstring>

#include "bcf/archive/ZipCursor.h"
#include "bcf/archive/ZipInternal.h"

namespace bcfcommon::zip {

namespace {

// Deflate cannot expand data by more than this factor; a declared size
// beyond it is a lie that must not cost an allocation.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Whether the entry is inflated or copied here rather than by libzip.
bool ReadHere(const EntryRecord& record) {
  return record.located &&
         (record.method == kStored || record.method == kDeflated);
}

}  // namespace

EntryExtractor::~EntryExtractor() {
  if (inflating_) inflateEnd(&stream_);
}

void EntryExtractor::CheckDeclaredSize(const EntryRecord& record) const {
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

const uint8_t* EntryExtractor::LocateData(const EntryRecord& record) const {
  if (!ReadHere(record)) return nullptr;
  Cursor local(data_, size_);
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

void EntryExtractor::Fill(const EntryRecord& record, const uint8_t* in,
                          uint8_t* out) {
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

bool EntryExtractor::Inflate(const uint8_t* in, uint64_t inSize, uint8_t* out,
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

void EntryExtractor::FillWithLibzip(const EntryRecord& record, uint8_t* out) {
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

}  // namespace bcfcommon::zip
