#include "bcf/bcf20/Bitmap.h"

#include "bcf/bcf30/Bitmap.h"
#include "bcf/common/Text.h"

namespace bcf20 {

BitmapImpl::BitmapImpl(const Bitmap& other)
    : format_(other.GetFormat()),
      reference_(other.GetReference()),
      location_(other.GetLocation()),
      normal_(other.GetNormal()),
      up_(other.GetUp()),
      height_(other.GetHeight()),
      data_(other.GetBitmapData()) {}

BitmapImpl::BitmapImpl(const bcf30::Bitmap& other)
    : format_(bcfcommon::IsKnownImageFormat(other.GetFormat())
                  ? other.GetFormat()
                  : kBitmapFormatNone),
      reference_(other.GetReference()),
      location_(other.GetLocation()),
      normal_(other.GetNormal()),
      up_(other.GetUp()),
      height_(other.GetHeight()),
      data_(other.GetBitmapData()) {}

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

}  // namespace bcf20
