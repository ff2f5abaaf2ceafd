/*
 * Holds images as PNG bytes or RGBA pixels, converts between the two with libpng's simplified API,
 * and resizes them. PXM::Image can keep a PNG undecoded and hands the pixel work to
 * Rasterly::NativeImage, which works on four bytes per pixel in tightly packed rows. Constructors
 * given a zero side or a buffer of the wrong size leave the image empty, and later steps pass that
 * emptiness on instead of throwing. Time spent in libpng is added to process-wide counters.
 */
#include "host/PXM/Image.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#include <png.h>

namespace {

// Shared by all threads that encode or decode. Each counter is atomic by itself, but the four are
// not updated together.
std::atomic<uint64_t> encode_ns{0};
std::atomic<uint64_t> decode_ns{0};
std::atomic<uint64_t> encode_count{0};
std::atomic<uint64_t> decode_count{0};

class CodecTimer {
 public:
  CodecTimer(std::atomic<uint64_t>& total, std::atomic<uint64_t>& count)
      : total_(total), count_(count),
        start_(std::chrono::steady_clock::now()) {}
  // Adding the time in the destructor also counts calls that return early with an error, once the
  // timer has been created.
  ~CodecTimer() {
    const auto spent = std::chrono::steady_clock::now() - start_;
    total_ += static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
    ++count_;
  }

 private:
  std::atomic<uint64_t>& total_;
  std::atomic<uint64_t>& count_;
  std::chrono::steady_clock::time_point start_;
};

bool SizeMatches(uint32_t width, uint32_t height,
                 const PXM::PixelBuffer& pixels) {
  // The cast makes the product size_t wide; in 32 bits, 65536 by 65536 would wrap to 0 and match
  // an empty buffer.
  return pixels != nullptr &&
         pixels->size() == static_cast<size_t>(width) * height * 4;
}

// The weights of one output sample along an axis: the source samples it
// covers with their shares.
struct Tap {
  uint32_t first = 0;
  std::vector<float> weights;
};

// The weights of each tap add up to 1 apart from rounding, so flat areas keep their colour.
// Shrinking 3 samples to 2 gives a ratio of 1.5: output 0 covers samples 0 and 1 with weights
// 0.667 and 0.333. Growing 2 to 4, output 1 has its centre at 0.25 and takes 0.75 and 0.25. An
// axis of unchanged size takes the second branch with t = 0, which copies it. Neither size may be
// 0.
std::vector<Tap> MakeTaps(uint32_t from, uint32_t to) {
  std::vector<Tap> taps(to);
  const double ratio = static_cast<double>(from) / to;
  for (uint32_t i = 0; i < to; ++i) {
    Tap& tap = taps[i];
    if (ratio > 1.0) {
      // Shrinking: the average over the footprint [i, i + 1) * ratio.
      const double begin = i * ratio;
      const double end = std::min<double>(from, (i + 1) * ratio);
      const uint32_t first = static_cast<uint32_t>(std::floor(begin));
      // ceil(end) - 1 leaves out a sample that the footprint only touches: an end of exactly 2.0
      // gives last = 1. The min keeps rounding from stepping past the source.
      const uint32_t last = std::min<uint32_t>(
          from - 1, static_cast<uint32_t>(std::ceil(end)) - 1);
      tap.first = first;
      for (uint32_t s = first; s <= last; ++s) {
        const double cover =
            std::min<double>(end, s + 1.0) - std::max<double>(begin, s);
        tap.weights.push_back(static_cast<float>(cover / (end - begin)));
      }
    } else {
      // Growing: linear between the two nearest source samples.
      const double centre = (i + 0.5) * ratio - 0.5;
      // Outer centres fall outside the source, such as -0.25 when 2 grows to 4, and are held to
      // the edge sample.
      const double clamped = std::clamp(centre, 0.0, from - 1.0);
      const uint32_t first = static_cast<uint32_t>(std::floor(clamped));
      const double t = clamped - first;
      tap.first = first;
      tap.weights.push_back(static_cast<float>(1.0 - t));
      // On the last source sample t is 0, so dropping the second weight loses nothing and keeps
      // Resize from reading past the edge.
      if (first + 1 < from) tap.weights.push_back(static_cast<float>(t));
    }
  }
  return taps;
}

}  // namespace

namespace PXM {

Image::Image(uint32_t width, uint32_t height, PixelBuffer pixels) {
  if (width == 0 || height == 0 || !SizeMatches(width, height, pixels)) return;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

// Reads just the header for the size and keeps the compressed bytes. Damaged pixel data therefore
// goes unnoticed here and shows up later as a null result from GetPixels. This header read counts
// as a decode in the codec times.
Image Image::FromPng(PixelBuffer png) {
  Image image;
  if (png == nullptr || png->empty()) return image;
  CodecTimer timer(decode_ns, decode_count);
  png_image header;
  std::memset(&header, 0, sizeof(header));
  header.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&header, png->data(), png->size())) {
    return image;
  }
  // Releases the read state libpng allocated, as no png_image_finish_read follows; width and
  // height stay readable in header.
  png_image_free(&header);
  if (header.width == 0 || header.height == 0) return image;
  image.width_ = header.width;
  image.height_ = header.height;
  image.png_ = std::move(png);
  return image;
}

// PNG-backed images are decoded anew on each call and the result is not stored, so a caller that
// needs the pixels repeatedly should hold on to them.
PixelBuffer Image::GetPixels() const {
  if (png_ == nullptr) return pixels_;
  Rasterly::NativeImage decoded;
  if (Rasterly::NativeImage::Decode(png_->data(), png_->size(), decoded) != 0) {
    return nullptr;
  }
  return decoded.GetPixels();
}

Rasterly::NativeImage Image::ToNativeImage(double scale, bool) const {
  Rasterly::NativeImage native(width_, height_, GetPixels());
  // Written as !(scale > 0.0) so that NaN is caught along with zero and negative scales; all of
  // them give the unscaled image.
  if (scale == 1.0 || IsEmpty() || !(scale > 0.0)) return native;
  const auto scaled = [](uint32_t side, double s) {
    // At least one pixel remains: a side of 3 at scale 0.1 rounds to 0 and becomes 1.
    return std::max<uint32_t>(1, static_cast<uint32_t>(std::lround(side * s)));
  };
  return native.Resize(scaled(width_, scale), scaled(height_, scale));
}

Image Image::FromNativeImage(const Rasterly::NativeImage& image) {
  return Image(image.GetWidth(), image.GetHeight(), image.GetPixels());
}

}  // namespace PXM

namespace Rasterly {

NativeImage::NativeImage(uint32_t width, uint32_t height,
                         PXM::PixelBuffer pixels) {
  if (width == 0 || height == 0 || !SizeMatches(width, height, pixels)) return;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

NativeImage NativeImage::Resize(uint32_t width, uint32_t height) const {
  if (IsEmpty() || width == 0 || height == 0) return NativeImage();
  if (width == width_ && height == height_) return *this;
  const std::vector<uint8_t>& source = *pixels_;
  // Rows first (to a width-by-source-height image of floats), then
  // columns.
  const std::vector<Tap> across = MakeTaps(width_, width);
  const std::vector<Tap> down = MakeTaps(height_, height);
  // The intermediate stays in float so that rounding happens once, at the end, and not once per
  // axis.
  std::vector<float> rows(static_cast<size_t>(width) * height_ * 4);
  for (uint32_t y = 0; y < height_; ++y) {
    const uint8_t* in = source.data() + static_cast<size_t>(y) * width_ * 4;
    float* out = rows.data() + static_cast<size_t>(y) * width * 4;
    for (uint32_t x = 0; x < width; ++x) {
      const Tap& tap = across[x];
      float sum[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < tap.weights.size(); ++k) {
        const uint8_t* p = in + (static_cast<size_t>(tap.first) + k) * 4;
        for (int c = 0; c < 4; ++c) sum[c] += tap.weights[k] * p[c];
      }
      std::memcpy(out + static_cast<size_t>(x) * 4, sum, sizeof(sum));
    }
  }
  auto result = std::make_shared<std::vector<uint8_t>>(
      static_cast<size_t>(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    const Tap& tap = down[y];
    uint8_t* out = result->data() + static_cast<size_t>(y) * width * 4;
    for (uint32_t x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < tap.weights.size(); ++k) {
        const float* p =
            rows.data() +
            ((static_cast<size_t>(tap.first) + k) * width + x) * 4;
        for (int c = 0; c < 4; ++c) sum[c] += tap.weights[k] * p[c];
      }
      for (int c = 0; c < 4; ++c) {
        // Rounds to nearest, then clamps, because float weights may add up to slightly more than 1
        // and a value over 255 would wrap in the byte.
        out[static_cast<size_t>(x) * 4 + c] = static_cast<uint8_t>(
            std::clamp(std::lround(sum[c]), 0L, 255L));
      }
    }
  }
  return NativeImage(width, height, std::move(result));
}

int NativeImage::Encode(OV::MemoryOChannel& channel, int encoding) const {
  if (IsEmpty() || encoding != kEncodingPng) return 1;
  CodecTimer timer(encode_ns, encode_count);
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = width_;
  image.height = height_;
  image.format = PNG_FORMAT_RGBA;
  // Trades a larger PNG for faster encoding.
  image.flags = PNG_IMAGE_FLAG_FAST;
  // Room for the largest PNG the image can give, left unset: the encoder
  // writes only the bytes it makes, so the rest costs no memory traffic.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
  // size goes in as the buffer's capacity and comes back as the number of bytes written, which is
  // what the channel then receives. The row stride of 0 means tightly packed rows.
  if (!png_image_write_to_memory(&image, buffer.get(), &size, 0,
                                 pixels_->data(), 0, nullptr)) {
    png_image_free(&image);
    return 2;
  }
  channel.Write(buffer.get(), size);
  return 0;
}

// out is assigned only on success, so a failed decode leaves the caller's image as it was.
int NativeImage::Decode(const uint8_t* data, size_t size, NativeImage& out) {
  if (data == nullptr || size == 0) return 1;
  CodecTimer timer(decode_ns, decode_count);
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return 2;
  // Refuse sizes whose pixels could not be held, before spending memory.
  constexpr uint64_t kMaxPixels = 1ull << 28;
  // The limit of 2^28 pixels is 1 GiB of RGBA bytes. The product is taken in 64 bits so that large
  // sides cannot wrap around and pass.
  if (image.width == 0 || image.height == 0 ||
      static_cast<uint64_t>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    return 3;
  }
  // Must come after the header read, which stores the file's own format here, and before
  // PNG_IMAGE_SIZE, which computes the buffer size from it. libpng then converts whatever the file
  // holds to RGBA.
  image.format = PNG_FORMAT_RGBA;
  auto pixels = std::make_shared<std::vector<uint8_t>>(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
    png_image_free(&image);
    return 4;
  }
  out = NativeImage(image.width, image.height, std::move(pixels));
  return 0;
}

// The four values are loaded one after another, so a codec call finishing in between may show in
// some of them and not in others.
CodecTimes GetCodecTimes() {
  return CodecTimes{encode_ns.load(), decode_ns.load(), encode_count.load(),
                    decode_count.load()};
}

// A call still running during the reset adds its whole duration afterwards.
void ResetCodecTimes() {
  encode_ns = 0;
  decode_ns = 0;
  encode_count = 0;
  decode_count = 0;
}

}  // namespace Rasterly
