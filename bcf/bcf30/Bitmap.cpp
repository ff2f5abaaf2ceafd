/*
 * Moves a bitmap between its object, its Bitmap XML element and the image bytes in the archive.
 * ReadXml fills the fields from the child elements, then uses the reference to find the image in
 * the topic's folders. WriteBitmap does the reverse through the Bitmap interface, and
 * BitmapImpl::WriteXml only forwards to it. Both carry on after a problem and gather failures in
 * one ok flag, so the caller gets a partial result along with the flag. The image entry borrows
 * the bitmap's bytes, so the bitmap must stay alive and its data unchanged until the entries have
 * been used.
 */
#include "bcf/bcf30/Bitmap.h"

#include <optional>
#include <string>

#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

// The members are initialised directly and not through the setters, so values a setter would
// refuse, such as a blank reference or empty image data, are copied too.
BitmapImpl::BitmapImpl(const Bitmap& other)
    : format_(other.GetFormat()),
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
  // Because an empty vector is refused, an image once set can be replaced but not cleared through
  // this setter.
  if (bytes.empty()) return false;
  data_ = bytes;
  return true;
}

bool BitmapImpl::SetBitmapData(std::vector<uint8_t>&& bytes) {
  if (bytes.empty()) return false;
  data_ = std::move(bytes);
  return true;
}

bcfcommon::ReadResult<Bitmap> BitmapImpl::ReadXml(
    const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element, bcfcommon::EntryClaims* claims) {
  auto bitmap = std::make_unique<BitmapImpl>();
  bool ok = true;
  if (pugi::xml_node format = element.child("Format")) {
    // Any other text than "png" or "jpg" is read as no format, without a
    // report.
    bitmap->format_ =
        bcfcommon::ParseImageFormatText(format.text().as_string());
  } else {
    // Only a missing element counts as an error. A Format of "gif" leaves ok true here, but the
    // bitmap then has no format, and WriteBitmap reports that.
    ok = false;
  }
  // From here on the helpers write straight into the members, so the refusals in the setters do
  // not apply to values from a file.
  bcfcommon::ReadRequiredText(element, "Reference", bitmap->reference_, ok);
  if (!bcfcommon::ReadPoint(element, "Location", bitmap->location_)) {
    ok = false;
  }
  if (!bcfcommon::ReadPoint(element, "Normal", bitmap->normal_)) ok = false;
  if (!bcfcommon::ReadPoint(element, "Up", bitmap->up_)) ok = false;
  bcfcommon::Fold(
      bcfcommon::ReadRequiredDouble(element, "Height", bitmap->height_), ok);
  // The image is looked up under the name the writer would give it, so an
  // unsafe reference finds nothing here either.
  bcfcommon::EntryLookup image = folders.Find(files, bitmap->reference_);
  if (image.found) {
    // The callbacks keep the raw address of the heap object, which does not change when the
    // unique_ptr is moved into the result. The bitmap must still exist whenever a callback runs.
    BitmapImpl* target = bitmap.get();
    // The first callback takes the bytes over, the second copies them. An empty image ends as
    // empty data_ either way: SetBitmapData refuses it and leaves the still empty member, and the
    // assignment copies nothing.
    bcfcommon::ClaimOrCopy(
        claims, image.bytes,
        [target](std::vector<uint8_t>&& bytes) {
          static_cast<void>(target->SetBitmapData(std::move(bytes)));
        },
        [target](const std::vector<uint8_t>& bytes) { target->data_ = bytes; });
  } else {
    ok = false;
  }
  return {std::move(bitmap), ok};
}

bcfcommon::WrittenEntries BitmapImpl::WriteXml(const bcfcommon::Guid& topicGuid,
                                               pugi::xml_node parent) const {
  return WriteBitmap(topicGuid, parent, *this);
}

bcfcommon::WrittenEntries WriteBitmap(const bcfcommon::Guid& topicGuid,
                                      pugi::xml_node parent,
                                      const Bitmap& bitmap) {
  bcfcommon::WrittenEntries written;
  // The element is appended before any value is checked, so a bitmap with errors still leaves a
  // partly filled Bitmap in parent.
  pugi::xml_node element = parent.append_child("Bitmap");
  if (std::optional<std::string> format = bcfcommon::ImageFormatText(bitmap.GetFormat())) {
    bcfcommon::AppendText(element, "Format", *format);
  } else {
    written.ok = false;
  }
  const std::string& reference = bitmap.GetReference();
  if (!bcfcommon::AppendRequiredText(element, "Reference", reference)) {
    written.ok = false;
  }
  if (!bcfcommon::AppendPoint(element, "Location", bitmap.GetLocation())) {
    written.ok = false;
  }
  if (!bcfcommon::AppendDirection(element, "Normal", bitmap.GetNormal())) {
    written.ok = false;
  }
  if (!bcfcommon::AppendDirection(element, "Up", bitmap.GetUp())) {
    written.ok = false;
  }
  if (!bcfcommon::AppendDouble(element, "Height", bitmap.GetHeight())) {
    written.ok = false;
  }
  // A reference that would leave the topic's folder gives no entry: the
  // image must not land in another topic or outside the archive's tree.
  std::optional<std::string> entry =
      bcfcommon::IsBlank(reference)
          ? std::nullopt
          : bcfcommon::TopicEntryName(topicGuid, reference);
  // Elements appended above stay in place when no image entry is made; the cleared ok is then the
  // only sign that the image is absent.
  if (!entry || bitmap.GetBitmapData().empty()) {
    written.ok = false;
  } else {
    // The entry borrows the image from the bitmap.
    bcfcommon::AddReferencedEntry(
        written, *entry, bcfcommon::EntryBytes::Borrow(bitmap.GetBitmapData()));
  }
  return written;
}

// The copies are BitmapImpl objects, whichever implementation of Bitmap the source holds.
BitmapList CopyBitmaps(const BitmapList& source) {
  return bcfcommon::CopyList<BitmapImpl>(source);
}

void AssignBitmaps(BitmapList& target, const BitmapList& source) {
  bcfcommon::AssignList<BitmapImpl>(target, source);
}

}  // namespace bcf30
