// The entry checksum against zlib's: every length around the 64-byte
// blocks, every alignment, chained calls and other starting values.

#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/ZipExtract.h"

namespace bcfcommon {
namespace {

// crc32_z takes a size_t length, and its wider result is cut to the 32 bits that hold the
// checksum.
uint32_t Zlib(uint32_t crc, const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32_z(crc, data, size));
}

std::vector<uint8_t> RandomBytes(size_t size) {
  // The fixed seed gives the same bytes in every run, so a failing offset and size can be
  // reproduced.
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

TEST(Crc32Test, EqualsZlibForEveryLengthAndAlignment) {
  const std::vector<uint8_t> bytes = RandomBytes(4096 + 64);
  for (size_t offset = 0; offset < 16; ++offset) {
    for (size_t size = 0; size <= 600; ++size) {
      // Fatal, so a broken checksum stops at its first offset and size instead of reporting up to
      // 16 * 601 mismatches.
      ASSERT_EQ(zip::Crc32(0, bytes.data() + offset, size),
                Zlib(0, bytes.data() + offset, size))
          << "offset " << offset << ", size " << size;
    }
  }
  for (size_t size : {1023u, 1024u, 1025u, 4095u, 4096u, 4159u}) {
    EXPECT_EQ(zip::Crc32(0, bytes.data() + 3, size),
              Zlib(0, bytes.data() + 3, size))
        << size;
  }
}

TEST(Crc32Test, ChainsAndContinuesFromAnyValue) {
  const std::vector<uint8_t> bytes = RandomBytes(3 << 20);
  const uint32_t whole = Zlib(0, bytes.data(), bytes.size());
  EXPECT_EQ(zip::Crc32(0, bytes.data(), bytes.size()), whole);
  // In uneven pieces, as entries are read.
  uint32_t crc = 0;
  size_t at = 0;
  for (size_t piece : {1u, 63u, 64u, 65u, 4097u, 262144u, 1u << 20}) {
    // Each result is the starting value of the next call, which must give the same checksum as a
    // single pass over all the bytes.
    crc = zip::Crc32(crc, bytes.data() + at, piece);
    at += piece;
  }
  // The pieces add up to 1315010 of the 3145728 bytes; this call takes the remaining 1830718.
  crc = zip::Crc32(crc, bytes.data() + at, bytes.size() - at);
  EXPECT_EQ(crc, whole);
  // Starting values that no earlier call produced: the function must treat them as zlib does, not
  // just continue its own results.
  for (uint32_t start : {0x1u, 0xFFFFFFFFu, 0xDEADBEEFu}) {
    EXPECT_EQ(zip::Crc32(start, bytes.data(), 5000),
              Zlib(start, bytes.data(), 5000))
        << start;
  }
  // The all-zero and all-one blocks that zip bombs are made of.
  const std::vector<uint8_t> zeros(1 << 16, 0), ones(1 << 16, 0xFF);
  EXPECT_EQ(zip::Crc32(0, zeros.data(), zeros.size()),
            Zlib(0, zeros.data(), zeros.size()));
  EXPECT_EQ(zip::Crc32(0, ones.data(), ones.size()),
            Zlib(0, ones.data(), ones.size()));
}

}  // namespace
}  // namespace bcfcommon
