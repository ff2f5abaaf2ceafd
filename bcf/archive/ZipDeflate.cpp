/*
 * Deflates entries one after another through a single zlib stream, set up on first use and reset
 * for each later entry. Compress sizes the output for zlib's worst case and picks the buffer.
 * Deflate then feeds the stream in chunks and returns the length to which Compress cuts the data.
 */
#include "bcf/archive/ZipDeflate.h"

#include <algorithm>

#include "bcf/archive/ZipInternal.h"

namespace bcfcommon::zip {

Deflater::~Deflater() {
  if (deflating_) deflateEnd(&stream_);
}

void Deflater::Compress(const uint8_t* bytes, size_t size,
                        PrecompressedEntry& entry) {
  if (!deflating_) {
    // Negative window bits give raw deflate data, without the zlib header and checksum that a zip
    // entry must not carry.
    if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
      Fail(kWriteError);
    }
    deflating_ = true;
  } else if (deflateReset(&stream_) != Z_OK) {
    Fail(kWriteError);
  }
  const uint64_t bound = deflateBound(&stream_, size);
  // Small entries go through one reused buffer and are then copied at
  // their exact size; large ones are deflated in place, so that their
  // data is never held twice.
  const bool inPlace = bound > kScratchLimit;
  std::vector<uint8_t>& target = inPlace ? entry.data : scratch_;
  if (target.size() < bound) target.resize(static_cast<size_t>(bound));
  const size_t length = Deflate(bytes, size, target.data(), bound);
  if (inPlace) {
    entry.data.resize(length);
    // Shrinking may copy the data, so slack up to a quarter is kept: after 8,000,000 deflated
    // bytes, 2,000,000 spare ones stay.
    if (entry.data.capacity() - length > length / 4) {
      entry.data.shrink_to_fit();
    }
  } else {
    entry.data.assign(scratch_.begin(), scratch_.begin() + length);
  }
  entry.size = size;
  entry.compressedSize = length;
  entry.crc = static_cast<uint32_t>(crc32_z(0, bytes, size));
}

size_t Deflater::Deflate(const uint8_t* bytes, size_t size, uint8_t* out,
                         uint64_t outSize) {
  stream_.next_in = const_cast<Bytef*>(bytes);
  stream_.avail_in = 0;
  stream_.next_out = out;
  stream_.avail_out = 0;
  uint64_t inLeft = size;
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
    // Once the last chunk is handed over inLeft stays 0, so Z_FINISH is repeated until the stream
    // ends, as zlib requires; empty input starts with it.
    const int result = deflate(&stream_, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
    if (result == Z_STREAM_END) break;
    if (result != Z_OK) Fail(kWriteError);
  }
  return static_cast<size_t>(stream_.total_out);
}

}  // namespace bcfcommon::zip
