// What an unzip task asks its thread's heap for before it extracts: the
// entries' sizes that can be true, and never more than the bound, however
// large the sizes that the directory declares.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/ZipDirectory.h"
#include "bcf/archive/ZipExtract.h"

namespace bcfcommon {
namespace {

using zip::EntryRecord;

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint64_t kKiB = 1024;
constexpr uint64_t kMiB = 1024 * kKiB;

EntryRecord Deflated(uint64_t size, uint64_t compressed) {
  EntryRecord record;
  record.method = kDeflated;
  record.size = size;
  record.compressedSize = compressed;
  return record;
}

std::vector<EntryRecord> Times(size_t count, const EntryRecord& record) {
  return std::vector<EntryRecord>(count, record);
}

TEST(ZipHeapReserveTest, CountsOnlyWhatTheEntriesCanTake) {
  // The extractor never reads the image here: only its size bounds the
  // compressed data.
  const std::vector<uint8_t> image(4 * kMiB);
  const zip::EntryExtractor extractor(image.data(), image.size(), nullptr);

  EntryRecord encrypted = Deflated(30 * kKiB, 10 * kKiB);
  encrypted.encrypted = true;
  EntryRecord storedLie = Deflated(30 * kKiB, 10 * kKiB);
  storedLie.method = kStored;

  struct Case {
    std::string what;
    std::vector<EntryRecord> records;
    uint64_t expected;
  };
  const std::vector<Case> cases = {
      {"honest entries", Times(300, Deflated(30 * kKiB, 10 * kKiB)),
       300 * (30 * kKiB + 32)},
      {"too few to matter", Times(5, Deflated(30 * kKiB, 10 * kKiB)), 0},
      {"sizes beyond what deflate packs",
       Times(300, Deflated(uint64_t{4} << 30, 1000)), 0},
      {"compressed data beyond the archive",
       Times(300, Deflated(30 * kKiB, 5 * kMiB)), 0},
      {"encrypted", Times(300, encrypted), 0},
      {"stored with two sizes", Times(300, storedLie), 0},
      {"entries an allocator maps on their own",
       Times(300, Deflated(2 * kMiB, 1 * kMiB)), 0},
      {"more than the bound", Times(100, Deflated(1 * kMiB, 100 * kKiB)),
       32 * kMiB},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(extractor.HeapReserveFor(c.records), c.expected) << c.what;
  }

  // Only what can be true counts among lies.
  std::vector<EntryRecord> mixed = Times(20, Deflated(30 * kKiB, 10 * kKiB));
  mixed.push_back(Deflated(uint64_t{1} << 40, 1));
  mixed.push_back(encrypted);
  EXPECT_EQ(extractor.HeapReserveFor(mixed), 20 * (30 * kKiB + 32));
  // Asking for it and giving it back throws nothing.
  extractor.ReserveHeapFor(mixed);
}

}  // namespace
}  // namespace bcfcommon
