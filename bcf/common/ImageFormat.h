// The image formats of snapshots and bitmaps in every BCF version, and
// their mapping to file extensions (".png", ".jpg") and to the format texts
// of bitmap elements ("png", "jpg"). Pure functions; safe from any thread.

#ifndef BCF_COMMON_IMAGEFORMAT_H_
#define BCF_COMMON_IMAGEFORMAT_H_

#include <cstdint>
#include <optional>
#include <string>

namespace bcfcommon {

// 0 none, 1 PNG, 2 JPEG; other values may be stored but name no format.
using ImageFormat = uint32_t;
inline constexpr ImageFormat kImageFormatNone = 0;
inline constexpr ImageFormat kImageFormatPng = 1;
inline constexpr ImageFormat kImageFormatJpeg = 2;

// True for PNG and JPEG.
bool IsKnownImageFormat(ImageFormat format);

// The format of a file name by the extension of its last component
// (compared without case): ".png" PNG, ".jpg" JPEG, anything else none.
ImageFormat ImageFormatOfName(const std::string& name);

// The extension of a format, ".png" or ".jpg"; empty for any other.
std::string ImageExtension(ImageFormat format);

// The format text of a bitmap element: "png" or "jpg"; no value for any
// other format.
std::optional<std::string> ImageFormatText(ImageFormat format);

// Only the exact lower-case texts "png" and "jpg" name a format; any other
// text gives none.
ImageFormat ParseImageFormatText(const std::string& text);

}  // namespace bcfcommon

#endif  // BCF_COMMON_IMAGEFORMAT_H_
