// PXM and Rasterly: the host's images. A PXM::Image is an image as the
// host stores it (8-bit RGBA pixels, rows top to bottom); a
// Rasterly::NativeImage is the form that is resized and encoded. Both
// share their pixel buffer when one is made from the other, so handing an
// image on never copies its pixels.
//
// Plain values; the pixel buffers are immutable and may be read from any
// thread. Encoding and decoding go through libpng; the resize is the
// host's own (area average when shrinking, linear when growing).

#ifndef HOST_PXM_IMAGE_H_
#define HOST_PXM_IMAGE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/OV/MemoryChannel.h"

namespace Rasterly {
class NativeImage;
}

namespace PXM {

using PixelBuffer = std::shared_ptr<const std::vector<uint8_t>>;

class Image {
 public:
  Image() = default;
  // width * height * 4 bytes of RGBA; a buffer of another size gives an
  // empty image.
  Image(uint32_t width, uint32_t height, PixelBuffer pixels);
  // An image kept as the PNG bytes it came in, decoded whenever its pixels
  // are asked for; empty when the bytes are not a PNG image.
  static Image FromPng(PixelBuffer png);

  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  // The pixels (decoded now for an image kept as PNG; null when that
  // fails).
  PixelBuffer GetPixels() const;
  // The PNG bytes of an image kept as PNG, else null.
  const PixelBuffer& GetPng() const { return png_; }

  // The image in native form at scale (1.0 shares the pixels; any other
  // scale resizes). The flag asks for premultiplied alpha, which this host
  // does not keep: it is ignored.
  Rasterly::NativeImage ToNativeImage(double scale, bool premultiplied) const;
  static Image FromNativeImage(const Rasterly::NativeImage& image);

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  PixelBuffer pixels_;
  PixelBuffer png_;
};

}  // namespace PXM

namespace Rasterly {

// Encodings of Encode.
inline constexpr int kEncodingPng = 1;

class NativeImage {
 public:
  NativeImage() = default;
  NativeImage(uint32_t width, uint32_t height, PXM::PixelBuffer pixels);

  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  const PXM::PixelBuffer& GetPixels() const { return pixels_; }

  // A new image of width by height (both at least 1), whatever the
  // proportions; an empty image stays empty.
  NativeImage Resize(uint32_t width, uint32_t height) const;

  // Appends the image in the encoding (kEncodingPng) to channel. 0 on
  // success; nonzero for an empty image, an unknown encoding or an encoder
  // failure (the channel then holds what it held before).
  int Encode(OV::MemoryOChannel& channel, int encoding) const;

  // Reads a PNG image; nonzero (out unchanged) when the bytes are not one.
  static int Decode(const uint8_t* data, size_t size, NativeImage& out);

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  PXM::PixelBuffer pixels_;
};

// Time spent in Encode and Decode by every thread of the process, for the
// host's own statistics.
struct CodecTimes {
  uint64_t encodeNanoseconds = 0;
  uint64_t decodeNanoseconds = 0;
  uint64_t encodeCount = 0;
  uint64_t decodeCount = 0;
};
CodecTimes GetCodecTimes();
void ResetCodecTimes();

}  // namespace Rasterly

#endif  // HOST_PXM_IMAGE_H_
