// Images: PNG through libpng and the host's own resize.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "host/OV/MemoryChannel.h"
#include "host/PXM/Image.h"

namespace {

// Builds an opaque image of one colour, four bytes to a pixel in the order red, green, blue,
// alpha.
PXM::Image Filled(uint32_t width, uint32_t height, uint8_t r, uint8_t g,
                  uint8_t b) {
  auto pixels = std::make_shared<std::vector<uint8_t>>();
  // Widening before the multiplication keeps the byte count from wrapping at 32 bits.
  pixels->reserve(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    pixels->insert(pixels->end(), {r, g, b, 255});
  }
  return PXM::Image(width, height, std::move(pixels));
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  auto pixels = std::make_shared<std::vector<uint8_t>>(7 * 5 * 4);
  // As 37 is odd, the 140 bytes all differ modulo 256, so swapped channels, rows or pixels would
  // show. The alpha bytes vary too, so colours altered by transparency would be noticed.
  for (size_t i = 0; i < pixels->size(); ++i) {
    (*pixels)[i] = static_cast<uint8_t>(i * 37 + 11);
  }
  const PXM::Image image(7, 5, pixels);
  OV::MemoryOChannel channel;
  ASSERT_EQ(image.ToNativeImage(1.0, false).Encode(channel, Rasterly::kEncodingPng),
            0);
  // A PNG signature alone takes 8 bytes, and its second byte is the letter P.
  ASSERT_GT(channel.GetSize(), 8u);
  EXPECT_EQ(channel.GetBytes()[1], 'P');
  Rasterly::NativeImage decoded;
  ASSERT_EQ(Rasterly::NativeImage::Decode(channel.GetBytes().data(),
                                          channel.GetSize(), decoded),
            0);
  EXPECT_EQ(decoded.GetWidth(), 7u);
  EXPECT_EQ(decoded.GetHeight(), 5u);
  EXPECT_EQ(*decoded.GetPixels(), *pixels);
}

TEST(ImageTest, KeptAsPngDecodesOnDemand) {
  OV::MemoryOChannel channel;
  const PXM::Image image = Filled(30, 20, 9, 8, 7);
  ASSERT_EQ(image.ToNativeImage(1.0, false).Encode(channel, Rasterly::kEncodingPng), 0);
  const auto png = std::make_shared<const std::vector<uint8_t>>(channel.TakeBytes());
  const PXM::Image kept = PXM::Image::FromPng(png);
  EXPECT_EQ(kept.GetWidth(), 30u);
  EXPECT_EQ(kept.GetHeight(), 20u);
  // Compares the shared pointers, so the image must hand back the very buffer it was given and not
  // a new encoding. The pixels below are compared by content.
  EXPECT_EQ(kept.GetPng(), png);
  EXPECT_EQ(*kept.GetPixels(), *image.GetPixels());
  EXPECT_EQ(kept.ToNativeImage(1.0, false).GetWidth(), 30u);
  // Four bytes that are no PNG, like a null pointer, give an empty image rather than an exception.
  EXPECT_TRUE(PXM::Image::FromPng(
                  std::make_shared<const std::vector<uint8_t>>(4, uint8_t{1}))
                  .IsEmpty());
  EXPECT_TRUE(PXM::Image::FromPng(nullptr).IsEmpty());
}

TEST(ImageTest, RefusesWhatItCannotEncodeOrDecode) {
  OV::MemoryOChannel channel;
  EXPECT_NE(Rasterly::NativeImage().Encode(channel, Rasterly::kEncodingPng), 0);
  // An encoding number that isn't supported is refused. Neither failure may leave partial output
  // in the channel.
  EXPECT_NE(Filled(2, 2, 1, 2, 3).ToNativeImage(1.0, false).Encode(channel, 7),
            0);
  EXPECT_EQ(channel.GetSize(), 0u);
  Rasterly::NativeImage out;
  // Starts like a PNG signature but goes wrong at the fifth byte, so checking only the letters
  // would not be enough.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_NE(Rasterly::NativeImage::Decode(junk, sizeof(junk), out), 0);
  EXPECT_NE(Rasterly::NativeImage::Decode(nullptr, 0, out), 0);
  EXPECT_TRUE(out.IsEmpty());
  // A buffer of the wrong size makes no image.
  EXPECT_TRUE(PXM::Image(3, 3, std::make_shared<std::vector<uint8_t>>(8)).IsEmpty());
}

TEST(ImageTest, ResizeToAnyProportionsKeepsColours) {
  const PXM::Image wide = Filled(2000, 500, 200, 100, 50);
  const Rasterly::NativeImage native = wide.ToNativeImage(1.0, false);
  EXPECT_EQ(native.GetPixels(), wide.GetPixels());  // shared, not copied
  // Width shrinks from 2000 to 1500 while height grows from 500 to 1500, so one call scales both
  // ways.
  const Rasterly::NativeImage square = native.Resize(1500, 1500);
  ASSERT_EQ(square.GetWidth(), 1500u);
  ASSERT_EQ(square.GetHeight(), 1500u);
  const std::vector<uint8_t>& p = *square.GetPixels();
  // Offsets of the first, middle and last pixel. The buffer has 9,000,000 bytes, and half of that
  // is divisible by 4, so each offset lands on a red byte.
  for (size_t i : {size_t{0}, p.size() / 2, p.size() - 4}) {
    EXPECT_EQ(p[i], 200);
    EXPECT_EQ(p[i + 1], 100);
    EXPECT_EQ(p[i + 2], 50);
    EXPECT_EQ(p[i + 3], 255);
  }
  // Halving averages neighbours.
  auto stripes = std::make_shared<std::vector<uint8_t>>();
  // Two pixels to a row, so these four fill the upper two rows with black and the next four fill
  // the lower two with grey.
  for (int i = 0; i < 4; ++i) stripes->insert(stripes->end(), {0, 0, 0, 255});
  for (int i = 0; i < 4; ++i) stripes->insert(stripes->end(), {200, 200, 200, 255});
  const Rasterly::NativeImage half =
      Rasterly::NativeImage(2, 4, stripes).Resize(1, 2);
  // Each result pixel averages a 2 by 2 block. The upper block is all 0 and the lower all 200;
  // offset 4 is the red byte of the second pixel.
  EXPECT_EQ((*half.GetPixels())[0], 0);
  EXPECT_EQ((*half.GetPixels())[4], 200);
  // One pixel averages all eight: four of 0 and four of 200 make 100.
  EXPECT_EQ(Rasterly::NativeImage(2, 4, stripes).Resize(1, 1).GetPixels()->at(0), 100);
}

}  // namespace
