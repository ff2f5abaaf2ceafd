// The content of a bitmap element of BCF 2.0 and 2.1 (the element is
// "Bitmaps" in 2.0 and "Bitmap" in 2.1; its content is the same): the
// format text "PNG" or "JPG" in a child "Bitmap", then "Reference",
// "Location", "Normal", "Up" and "Height". The image is an entry of the
// topic's folder named by the reference.
//
// The functions keep no state; the reader only reads the shared entry map.

#ifndef BCF_COMMON_BITMAPXML_H_
#define BCF_COMMON_BITMAPXML_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ImageFormat.h"

namespace bcfcommon {

// What a bitmap element holds, with the bytes of its image.
struct BitmapValues {
  ImageFormat format = kImageFormatNone;
  std::string reference;
  PointImpl location;
  PointImpl normal;
  PointImpl up;
  double height = 0.0;
  std::vector<uint8_t> bytes;  // empty when the image was not found
  // With borrow, the image's bytes in the map (CopyOrBorrow).
  const std::vector<uint8_t>* source = nullptr;
};

// The format texts of these versions: exactly "PNG" or "JPG"; any other
// text gives none.
ImageFormat ParseUpperImageFormatText(const std::string& text);
std::optional<std::string> UpperImageFormatText(ImageFormat format);

// Reads the content of element into out and the image named by its
// reference from the topic's folders (the name the writer gives it; an
// unsafe reference finds nothing), else from the archive's root. False when a
// child is missing (its value stays at the default) or the image is not found;
// a format text other than "PNG" and "JPG" gives none without a report.
// With borrow the image's bytes are not copied (CopyOrBorrow).
[[nodiscard]] bool ReadBitmapElement(const FileMap& entries,
                                     const TopicFolders& folders,
                                     const pugi::xml_node& element,
                                     BitmapValues& out, bool borrow = false);

// Fills element (a bitmap element the caller appended) and returns the
// image as a referenced entry of topic's folder that borrows bytes, which
// must outlive the entries. A format other than PNG
// and JPG, a blank reference, a zero or non-finite normal or up vector and
// a non-finite number are left out and clear ok; so does an image without
// bytes, and a reference whose entry would leave the topic's folder (no
// entry is made for either).
WrittenEntries FillBitmapElement(const Guid& topic, pugi::xml_node element,
                                 ImageFormat format,
                                 const std::string& reference,
                                 const Point& location, const Point& normal,
                                 const Point& up, double height,
                                 const std::vector<uint8_t>& bytes);

// The same for a bitmap of any of these versions, read through GetFormat,
// GetReference, GetLocation, GetNormal, GetUp, GetHeight and
// GetBitmapData.
template <class Bitmap>
WrittenEntries WriteBitmapElement(const Guid& topic, pugi::xml_node element,
                                  const Bitmap& bitmap) {
  return FillBitmapElement(topic, element, bitmap.GetFormat(),
                           bitmap.GetReference(), bitmap.GetLocation(),
                           bitmap.GetNormal(), bitmap.GetUp(),
                           bitmap.GetHeight(), bitmap.GetBitmapData());
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_BITMAPXML_H_
