/*
 * Maps image formats to file extensions and format texts and back by direct comparison; whatever
 * matches neither PNG nor JPEG ends as none, an empty string or no value.
 */
#include "bcf/common/ImageFormat.h"

#include "bcf/common/Entries.h"

namespace bcfcommon {

bool IsKnownImageFormat(ImageFormat format) {
  return format == kImageFormatPng || format == kImageFormatJpeg;
}

ImageFormat ImageFormatOfName(const std::string& name) {
  // The extension of the last component, from its last '.'; none when the
  // component has no '.' or starts with its only one.
  const size_t slash = name.find_last_of("/\\");
  const size_t begin = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = name.rfind('.');
  // The '.' is searched in the whole name, so it may belong to a folder: "a.b/png" has dot 1 and
  // begin 4 and gives none.
  if (dot == std::string::npos || dot <= begin) return kImageFormatNone;
  const std::string extension = ToLowerUtf8(name.substr(dot));
  if (extension == ".png") return kImageFormatPng;
  // The only JPEG spelling matched: "a.JPG" is lowered and passes, "a.jpeg" gives none.
  if (extension == ".jpg") return kImageFormatJpeg;
  return kImageFormatNone;
}

std::string ImageExtension(ImageFormat format) {
  if (format == kImageFormatPng) return ".png";
  if (format == kImageFormatJpeg) return ".jpg";
  return std::string();
}

std::optional<std::string> ImageFormatText(ImageFormat format) {
  if (format == kImageFormatPng) return "png";
  if (format == kImageFormatJpeg) return "jpg";
  return std::nullopt;
}

ImageFormat ParseImageFormatText(const std::string& text) {
  if (text == "png") return kImageFormatPng;
  if (text == "jpg") return kImageFormatJpeg;
  return kImageFormatNone;
}

}  // namespace bcfcommon
