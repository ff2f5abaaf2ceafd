/*
 * Checks the bitmap model: its defaults, which setter input it refuses, conversion from the bcf30
 * bitmap, and copying. A refused value leaves the earlier one in place, while conversion takes
 * over values that the setters would turn down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bcf/bcf21/Bitmap.h"
#include "bcf/bcf30/Bitmap.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::Bytes;
using bcf21test::SamePoint;
using bcfcommon::PointImpl;

TEST(Bcf21BitmapTest, DefaultsAndSetters) {
  std::unique_ptr<Bitmap> bitmap = Bitmap::Create();
  EXPECT_EQ(bitmap->GetFormat(), kBitmapFormatNone);
  EXPECT_EQ(bitmap->GetReference(), "");
  EXPECT_EQ(bitmap->GetHeight(), 0.0);
  EXPECT_TRUE(bitmap->GetBitmapData().empty());

  // The setter stores any number unchecked; only the conversion tested below narrows the format.
  bitmap->SetFormat(9);
  EXPECT_EQ(bitmap->GetFormat(), 9u);
  EXPECT_TRUE(bitmap->SetReference("image.png"));
  EXPECT_FALSE(bitmap->SetReference(""));
  // Blank text counts as empty, so the earlier reference survives both refusals.
  EXPECT_FALSE(bitmap->SetReference(" \t"));
  EXPECT_EQ(bitmap->GetReference(), "image.png");
  bitmap->SetLocation(PointImpl(1, 2, 3));
  EXPECT_TRUE(SamePoint(bitmap->GetLocation(), 1, 2, 3));
  // Only the zero vector is refused. The length is kept, not normalised: (0, 0, 2) reads back as
  // (0, 0, 2).
  EXPECT_TRUE(bitmap->SetNormal(PointImpl(0, 0, 2)));
  EXPECT_FALSE(bitmap->SetNormal(PointImpl(0, 0, 0)));
  EXPECT_TRUE(bitmap->SetUp(PointImpl(0, 1, 0)));
  EXPECT_FALSE(bitmap->SetUp(PointImpl(0, 0, 0)));
  EXPECT_TRUE(SamePoint(bitmap->GetNormal(), 0, 0, 2));
  EXPECT_TRUE(SamePoint(bitmap->GetUp(), 0, 1, 0));
  // Negative heights are stored as they are.
  bitmap->SetHeight(-1.5);
  EXPECT_EQ(bitmap->GetHeight(), -1.5);
  EXPECT_TRUE(bitmap->SetBitmapData(Bytes({1})));
  EXPECT_FALSE(bitmap->SetBitmapData({}));
  EXPECT_EQ(bitmap->GetBitmapData(), Bytes({1}));
}

TEST(Bcf21BitmapTest, FromTheOtherVersionKeepsOnlyTheTwoFormats) {
  struct Case {
    // Formats 0, 1 and 2 map to themselves; anything else, from 3 up to 0xFFFFFFFF, becomes 0.
    bcf30::BitmapFormat source;
    BitmapFormat expected;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {0xFFFFFFFF, 0}};
  for (const Case& c : cases) {
    bcf30::BitmapImpl source;
    source.SetFormat(c.source);
    source.SetLocation(PointImpl(1, 2, 3));
    source.SetHeight(4.0);
    ASSERT_TRUE(source.SetBitmapData(Bytes({8, 9})));
    BitmapImpl bitmap(source);  // zero normal and up, empty reference kept
    EXPECT_EQ(bitmap.GetFormat(), c.expected) << c.source;
    EXPECT_EQ(bitmap.GetReference(), "");
    EXPECT_TRUE(SamePoint(bitmap.GetLocation(), 1, 2, 3));
    EXPECT_TRUE(SamePoint(bitmap.GetNormal(), 0, 0, 0));
    EXPECT_EQ(bitmap.GetHeight(), 4.0);
    EXPECT_EQ(bitmap.GetBitmapData(), Bytes({8, 9}));
  }
}

TEST(Bcf21BitmapTest, CopiesHoldTheirOwnBytes) {
  BitmapImpl source;
  source.SetFormat(kBitmapFormatJpeg);
  source.SetBitmapData(Bytes({1, 2}));
  // The cast selects the constructor that takes the interface, so this copy is made from a Bitmap
  // and not from a BitmapImpl.
  BitmapImpl copy(static_cast<const Bitmap&>(source));
  copy.SetBitmapData(Bytes({3}));
  EXPECT_EQ(copy.GetFormat(), kBitmapFormatJpeg);
  EXPECT_EQ(source.GetBitmapData(), Bytes({1, 2}));
}

}  // namespace
}  // namespace bcf21
