/*
 * Converts a bitmap between its XML element and its values, with the image bytes kept as a
 * separate archive entry. Both directions carry on after a bad part and gather the outcome in one
 * ok flag, so a caller gets all that could be read or written along with a false result.
 */
#include "bcf/common/BitmapXml.h"

#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

ImageFormat ParseUpperImageFormatText(const std::string& text) {
  if (text == "PNG") return kImageFormatPng;
  if (text == "JPG") return kImageFormatJpeg;
  return kImageFormatNone;
}

std::optional<std::string> UpperImageFormatText(ImageFormat format) {
  if (format == kImageFormatPng) return "PNG";
  if (format == kImageFormatJpeg) return "JPG";
  return std::nullopt;
}

bool ReadBitmapElement(const FileMap& entries, const TopicFolders& folders,
                       const pugi::xml_node& element, BitmapValues& out,
                       bool borrow) {
  bool ok = true;
  if (pugi::xml_node format = element.child("Bitmap")) {
    out.format = ParseUpperImageFormatText(format.text().as_string());
  } else {
    ok = false;
  }
  ReadRequiredText(element, "Reference", out.reference, ok);
  // Separate tests rather than one && chain, so that a missing point does not keep the later
  // children from being read.
  if (!ReadPoint(element, "Location", out.location)) ok = false;
  if (!ReadPoint(element, "Normal", out.normal)) ok = false;
  if (!ReadPoint(element, "Up", out.up)) ok = false;
  if (!ReadRequiredDouble(element, "Height", out.height)) ok = false;
  // Needs out.reference, so it must come after the read of "Reference" above.
  EntryLookup image = folders.FindOrAtRoot(entries, out.reference);
  if (image.found) {
    CopyOrBorrow(image.bytes, borrow, out.bytes, out.source);
  } else {
    ok = false;
  }
  return ok;
}

WrittenEntries FillBitmapElement(const Guid& topic, pugi::xml_node element,
                                 ImageFormat format,
                                 const std::string& reference,
                                 const Point& location, const Point& normal,
                                 const Point& up, double height,
                                 const std::vector<uint8_t>& bytes) {
  WrittenEntries written;
  // An alias into the result: each Fold below changes the flag that is returned.
  bool& ok = written.ok;
  if (std::optional<std::string> text = UpperImageFormatText(format)) {
    AppendText(element, "Bitmap", *text);
  } else {
    ok = false;
  }
  Fold(AppendRequiredText(element, "Reference", reference), ok);
  Fold(AppendPoint(element, "Location", location), ok);
  Fold(AppendDirection(element, "Normal", normal), ok);
  Fold(AppendDirection(element, "Up", up), ok);
  Fold(AppendDouble(element, "Height", height), ok);
  // A reference that would leave the topic's folder gives no entry: the
  // image must not land in another topic or outside the archive's tree.
  std::optional<std::string> entry =
      IsBlank(reference) ? std::nullopt : TopicEntryName(topic, reference);
  // The children are already appended by now. With reference "a.png" and no bytes, the element
  // still names the image, no entry is made, and only ok tells of it.
  if (!entry || bytes.empty()) {
    ok = false;
  } else {
    AddReferencedEntry(written, *entry, EntryBytes::Borrow(bytes));
  }
  return written;
}

}  // namespace bcfcommon
