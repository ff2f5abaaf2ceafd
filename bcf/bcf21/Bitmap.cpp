/*
 * Holds the construction and the checked changes of one image placement. Both copying constructors
 * fill the members straight from the source's getters, so a blank reference or a zero vector there
 * is carried over. The setters for the reference, the two directions and the image bytes test
 * their input instead and keep the old value when they refuse it.
 */
#include "bcf/bcf21/Bitmap.h"

#include "bcf/common/Text.h"

namespace bcf21 {

namespace {

// Used only for a 3.0 source: PNG (1) and JPG (2) pass through, while a value such as 7 becomes
// none (0).
BitmapFormat KnownFormat(BitmapFormat format) {
  return format == kBitmapFormatPng || format == kBitmapFormatJpeg
             ? format
             : kBitmapFormatNone;
}

}  // namespace

std::unique_ptr<Bitmap> Bitmap::Create() {
  return std::make_unique<BitmapImpl>();
}

BitmapImpl::BitmapImpl(const Bitmap& other)
    : format_(other.GetFormat()),
      reference_(other.GetReference()),
      location_(other.GetLocation()),
      normal_(other.GetNormal()),
      up_(other.GetUp()),
      height_(other.GetHeight()),
      data_(other.GetBitmapData()) {}

BitmapImpl::BitmapImpl(const bcf30::Bitmap& source)
    : format_(KnownFormat(source.GetFormat())),
      reference_(source.GetReference()),
      location_(source.GetLocation()),
      normal_(source.GetNormal()),
      up_(source.GetUp()),
      height_(source.GetHeight()),
      data_(source.GetBitmapData()) {}

bool BitmapImpl::SetReference(const std::string& reference) {
  return bcfcommon::SetStringIfNotBlank(reference_, reference);
}

void BitmapImpl::SetLocation(const bcfcommon::Point& location) {
  location_.Assign(location);
}

bool BitmapImpl::SetNormal(const bcfcommon::Point& normal) {
  return bcfcommon::SetDirectionIfNotZero(normal_, normal);
}

bool BitmapImpl::SetUp(const bcfcommon::Point& up) {
  return bcfcommon::SetDirectionIfNotZero(up_, up);
}

bool BitmapImpl::SetBitmapData(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  data_ = bytes;
  return true;
}

}  // namespace bcf21
