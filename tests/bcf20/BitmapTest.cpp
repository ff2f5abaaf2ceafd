/*
 * Checks which bitmap setters validate their input and what a conversion from 3.0 carries over.
 * Reference, directions and bytes are validated and report refusal by their result, while format
 * and height take what they are given. The conversion maps unknown formats to none and copies the
 * rest without those checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/common/Geometry.h"

namespace bcf20 {
namespace {

using bcfcommon::PointImpl;

TEST(BitmapTest, Setters) {
  BitmapImpl bitmap;
  EXPECT_EQ(bitmap.GetFormat(), kBitmapFormatNone);
  bitmap.SetFormat(7);  // stored as it is
  EXPECT_EQ(bitmap.GetFormat(), 7u);
  EXPECT_FALSE(bitmap.SetReference(""));
  EXPECT_FALSE(bitmap.SetReference(" \t"));
  EXPECT_TRUE(bitmap.SetReference("bitmap.png"));
  EXPECT_EQ(bitmap.GetReference(), "bitmap.png");
  // A direction needs a usable vector: the default point is refused, and so is one with a NaN
  // coordinate.
  EXPECT_FALSE(bitmap.SetNormal(PointImpl()));
  EXPECT_FALSE(bitmap.SetUp(PointImpl(std::numeric_limits<double>::quiet_NaN(), 1, 0)));
  EXPECT_TRUE(bitmap.SetNormal(PointImpl(0, 0, 1)));
  EXPECT_TRUE(bitmap.SetUp(PointImpl(0, 1, 0)));
  EXPECT_FALSE(bitmap.SetBitmapData({}));
  EXPECT_TRUE(bitmap.SetBitmapData({1, 2}));
  // A refused set leaves the earlier bytes in place, so {1, 2} is still there.
  EXPECT_FALSE(bitmap.SetBitmapData({}));
  EXPECT_EQ(bitmap.GetBitmapData(), (std::vector<uint8_t>{1, 2}));
  bitmap.SetHeight(-1.5);
  EXPECT_EQ(bitmap.GetHeight(), -1.5);
}

// PNG and JPEG keep their format; any other number names no format.
TEST(BitmapTest, FromBCF30) {
  struct Case {
    uint32_t from;
    uint32_t to;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {99, 0}};
  for (const Case& c : cases) {
    bcf30::BitmapImpl source;
    // The 3.0 setter also stores unknown numbers, so 99 reaches the conversion and becomes 0
    // there.
    source.SetFormat(c.from);
    ASSERT_TRUE(source.SetReference("b.jpg"));
    source.SetLocation(PointImpl(1, 2, 3));
    source.SetHeight(4);
    ASSERT_TRUE(source.SetBitmapData({9, 8}));
    BitmapImpl bitmap(source);
    EXPECT_EQ(bitmap.GetFormat(), c.to) << c.from;
    EXPECT_EQ(bitmap.GetReference(), "b.jpg");
    EXPECT_TRUE(bcfcommon::SamePoint(bitmap.GetLocation(), PointImpl(1, 2, 3)));
    // The source never received a normal, and the conversion passes the zero vector on although
    // SetNormal would refuse it.
    EXPECT_TRUE(bcfcommon::IsZeroVector(bitmap.GetNormal()));  // unchecked
    EXPECT_EQ(bitmap.GetHeight(), 4);
    EXPECT_EQ(bitmap.GetBitmapData(), (std::vector<uint8_t>{9, 8}));
  }
}

}  // namespace
}  // namespace bcf20
