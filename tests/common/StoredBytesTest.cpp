// Owned bytes move out of a StoredBytes without a copy; borrowed bytes are
// copied and stay where they are.

#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/common/StoredBytes.h"

namespace {

TEST(StoredBytesTest, OwnedBytesMoveOutAndBorrowedOnesAreCopied) {
  std::vector<uint8_t> image(30000, 7);
  // Taken before the move. Moving a vector hands over its buffer, so finding this same address
  // after Release shows that no bytes were copied on the way.
  const uint8_t* buffer = image.data();
  bcfcommon::StoredBytes owned{std::optional<std::vector<uint8_t>>(std::move(image))};
  std::optional<std::vector<uint8_t>> released = owned.Release();
  ASSERT_TRUE(released.has_value());
  EXPECT_EQ(released->data(), buffer);
  EXPECT_EQ(released->size(), 30000u);
  EXPECT_EQ(owned.Get(), nullptr);

  const std::vector<uint8_t> kept(100, 3);
  // The fallback yields nothing, so the 100 bytes released below can only have come from the
  // borrowed vector.
  bcfcommon::StoredBytes borrowed = bcfcommon::StoredBytes::BorrowOr(
      &kept, [] { return std::optional<std::vector<uint8_t>>(); });
  std::optional<std::vector<uint8_t>> copy = borrowed.Release();
  ASSERT_TRUE(copy.has_value());
  EXPECT_NE(copy->data(), kept.data());
  EXPECT_EQ(*copy, kept);
  // Release empties a borrowing object as well, although the vector it pointed to is untouched.
  EXPECT_EQ(borrowed.Get(), nullptr);

  bcfcommon::StoredBytes none;
  EXPECT_FALSE(none.Release().has_value());
}

}  // namespace
