/*
 * Builds BCF 2.0 bitmaps from another bitmap, a 3.0 bitmap or a parsed element, and hands them to
 * the shared element writer. Constructors and ReadXml take values as they come, while some of the
 * setters refuse unusable ones. Image bytes live in data_, which may borrow them from a 3.0
 * bitmap, so lifetime matters there.
 */
#include "bcf/bcf20/Bitmap.h"

#include <utility>

#include "bcf/bcf30/Bitmap.h"
#include "bcf/common/ArchiveReading.h"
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

// The cast selects the interface constructor; without it this constructor would delegate to
// itself.
BitmapImpl::BitmapImpl(const BitmapImpl& other)
    : BitmapImpl(static_cast<const Bitmap&>(other)) {}

// An unknown format such as 7 becomes 0 (none); the other fields are taken unchecked. A null
// pointer to BorrowOr selects the copy made by the lambda, a non-null one the borrowing.
BitmapImpl::BitmapImpl(const bcf30::Bitmap& other, bool shareBytes)
    : format_(bcfcommon::IsKnownImageFormat(other.GetFormat())
                  ? other.GetFormat()
                  : kBitmapFormatNone),
      reference_(other.GetReference()),
      location_(other.GetLocation()),
      normal_(other.GetNormal()),
      up_(other.GetUp()),
      height_(other.GetHeight()),
      data_(bcfcommon::StoredBytes::BorrowOr(
          shareBytes ? &other.GetBitmapData() : nullptr,
          [&other] { return other.GetBitmapData(); })) {}

BitmapImpl::BitmapImpl(bcfcommon::BitmapValues&& values)
    : format_(values.format),
      reference_(std::move(values.reference)),
      location_(values.location),
      normal_(values.normal),
      up_(values.up),
      height_(values.height),
      data_(std::move(values.bytes)) {}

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
  // An empty vector is refused, so this setter cannot clear an image; ReleaseBitmapData is what
  // leaves none.
  if (bytes.empty()) return false;
  data_.Set(bytes);
  return true;
}

bcfcommon::ReadResult<Bitmap> BitmapImpl::ReadXml(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element, bcfcommon::EntryClaims* claims) {
  bcfcommon::BitmapValues values;
  const bool ok = bcfcommon::ReadBitmapElement(entries, folders, element,
                                               values, claims != nullptr);
  // The source pointer is saved before values is moved from.
  const std::vector<uint8_t>* source = values.source;
  auto bitmap = std::make_unique<BitmapImpl>(std::move(values));
  // The claim refers to storage inside the new bitmap, so the bitmap has to exist first. It lives
  // on the heap, so moving the unique_ptr into the result does not move that storage. The bitmap
  // is returned even when ok is false.
  bcfcommon::ClaimInto(claims, source, bitmap->data_.Owned());
  return {std::move(bitmap), ok};
}

bcfcommon::WrittenEntries WriteBitmap(const bcfcommon::Guid& topic,
                                      pugi::xml_node parent,
                                      const Bitmap& bitmap) {
  return bcfcommon::WriteBitmapElement(topic, parent.append_child("Bitmaps"),
                                       bitmap);
}

}  // namespace bcf20
