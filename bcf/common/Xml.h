// The XML frame of every BCF file and the small reading and writing
// helpers that the element readers and writers of every version share.
//
// Reading conventions: children and attributes are found by exact name,
// the first of a name wins, and missing ones read as empty texts, 0 or
// false. Writing conventions: members are appended in the order the file
// must have; absent optional members, blank texts, nil Guids and unset
// dates are left out, and a helper that leaves out a required value
// returns false so that the caller can clear its success flag.
//
// All helpers work on the nodes they are given and keep no state.

#ifndef BCF_COMMON_XML_H_
#define BCF_COMMON_XML_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bcf/common/DateTime.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"

namespace bcfcommon {

// Prepends the declaration version "1.0", encoding "UTF-8", standalone "no".
void AddXmlDeclaration(pugi::xml_document& document);

// Appends "xmlns:xsd" and "xmlns:xsi" with the W3C namespace names.
void AddSchemaNamespaces(pugi::xml_node& root);

struct WriterData {
  // The document's UTF-8 bytes, indented with one tab, no byte-order mark.
  static std::vector<unsigned char> SerializeXml(
      const pugi::xml_document& document);
};

// Starts a BCF file: the declaration, then the root element name, with
// "xmlns:xsd" and "xmlns:xsi" when schemaNamespaces. Returns the root.
pugi::xml_node StartDocument(pugi::xml_document& document, const char* name,
                             bool schemaNamespaces = true);

// The document serialised (SerializeXml) as the only entry of a map,
// under name.
FileMap DocumentEntry(const std::string& name,
                      const pugi::xml_document& document);

// ---- Reading ----

// True when the two names are equal byte for byte: an inline compare, as
// the names of a file's elements are short and compared by the million.
inline bool SameName(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// The attribute name of node, as node.attribute(name) finds it.
inline pugi::xml_attribute FindAttribute(const pugi::xml_node& node,
                                         const char* name) {
  for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    if (SameName(attribute.name(), name)) return attribute;
  }
  return pugi::xml_attribute();
}

// The first of each of names among item and those after it (next(item)
// gives the one after), found in one pass: FindAttributes, FindChildren.
template <class Item, size_t N, class Next>
std::array<Item, N> FindNamed(Item item, Next&& next,
                              const char* const (&names)[N]) {
  std::array<Item, N> found;
  // Kept apart from found: testing a pugixml handle is a call into the
  // library, for every name at every item.
  std::array<bool, N> seen{};
  size_t missing = N;
  for (; item && missing > 0; item = next(item)) {
    const char* name = item.name();
    for (size_t i = 0; i < N; ++i) {
      if (!seen[i] && SameName(name, names[i])) {
        found[i] = item;
        seen[i] = true;
        --missing;
        break;
      }
    }
  }
  return found;
}

// The attribute of each of names, as node.attribute(name) finds it, found
// in one pass over the attributes.
template <size_t N>
std::array<pugi::xml_attribute, N> FindAttributes(
    const pugi::xml_node& node, const char* const (&names)[N]) {
  return FindNamed(
      node.first_attribute(),
      [](const pugi::xml_attribute& attribute) {
        return attribute.next_attribute();
      },
      names);
}

// The first child of each of names, as parent.child(name) finds it, found
// in one pass over the children: an element that reads many children
// would otherwise scan them once per name.
template <size_t N>
std::array<pugi::xml_node, N> FindChildren(const pugi::xml_node& parent,
                                           const char* const (&names)[N]) {
  return FindNamed(
      parent.first_child(),
      [](const pugi::xml_node& child) { return child.next_sibling(); }, names);
}

// The number in child's text (ParseNumber); false, out unchanged, when
// child is empty or its text is no finite number.
[[nodiscard]] bool ReadNumberText(const pugi::xml_node& child, double& out);

// The helpers below read a child already found (FindChildren), as the
// Read helpers of the same meaning read the child of a name.

// The text of child, or no value when child is empty.
std::optional<std::string> OptionalText(const pugi::xml_node& child);

// The text of child; an empty child clears ok and leaves out unchanged.
void RequiredText(const pugi::xml_node& child, std::string& out, bool& ok);

// The texts of every child item of list, in document order.
std::vector<std::string> TextList(const pugi::xml_node& list,
                                  const char* item);

// The integer text of child (0 when it does not parse), or no value when
// child is empty.
std::optional<int32_t> OptionalInt(const pugi::xml_node& child);

// The date of child (the unset date for a text that does not parse); an
// empty child clears ok and leaves out unchanged.
void RequiredDate(const pugi::xml_node& child, DateTime& out, bool& ok);

// The date of child, or no value when child is empty.
std::optional<DateTime> OptionalDate(const pugi::xml_node& child);

// The number in a node's text or an attribute, read without the locale.
double ReadDouble(const pugi::xml_node& node, double def = 0.0);
double ReadDouble(const pugi::xml_attribute& attribute, double def = 0.0);

// The number of a required child; a missing child, or one whose text is no
// finite number (ParseNumber), gives false and leaves out unchanged.
[[nodiscard]] bool ReadRequiredDouble(const pugi::xml_node& parent, const char* name,
                        double& out);

// The text of child name, or no value when there is no such child (an
// empty child gives the empty text).
std::optional<std::string> ReadOptionalText(const pugi::xml_node& parent,
                                            const char* name);

// The text of a required child; a missing child clears ok and leaves
// out unchanged.
void ReadRequiredText(const pugi::xml_node& parent, const char* name,
                      std::string& out, bool& ok);

// The text of a required attribute; a missing attribute clears ok and
// leaves out unchanged.
void ReadRequiredAttribute(const pugi::xml_node& node, const char* name,
                           std::string& out, bool& ok);

// The text of an attribute, or no value when it is absent.
std::optional<std::string> ReadOptionalAttribute(const pugi::xml_node& node,
                                                 const char* name);

// The texts of every child item of the child list, in document order
// (empty texts included); nothing when there is no such list.
std::vector<std::string> ReadTextList(const pugi::xml_node& parent,
                                      const char* list, const char* item);

// The integer text of child name (0 when it does not parse), or no value
// when there is no such child.
std::optional<int32_t> ReadOptionalInt(const pugi::xml_node& parent,
                                       const char* name);

// The flag of a reference's "IsExternal" attribute, as the published
// schemas spell it, or of "isExternal", which some writers use, when the
// other is absent; no value when neither is present.
std::optional<bool> ReadIsExternal(const pugi::xml_node& node);

// A Guid attribute; a missing attribute clears ok and gives nil. A text
// that is no Guid gives nil without clearing ok.
Guid ReadGuidAttribute(const pugi::xml_node& node, const char* name,
                       bool& ok);

// A Guid attribute when present (nil when it does not parse).
std::optional<Guid> ReadOptionalGuidAttribute(const pugi::xml_node& node,
                                              const char* name);

// A Guid child's text when the child is present (nil when it does not parse).
std::optional<Guid> ReadOptionalGuid(const pugi::xml_node& parent,
                                     const char* name);

// A date child: the unset date for a text that does not parse. A missing
// child clears ok and leaves out unchanged.
void ReadRequiredDate(const pugi::xml_node& parent, const char* name,
                      DateTime& out, bool& ok);

// A date child when present (the unset date for a text that does not parse).
std::optional<DateTime> ReadOptionalDate(const pugi::xml_node& parent,
                                         const char* name);

// ---- Writing ----

// Appends child name with the given text.
pugi::xml_node AppendText(pugi::xml_node parent, const char* name,
                          const std::string& text);

// Appends a child list holding one item child per text, in order (an empty
// list element when there are none).
void AppendTextList(pugi::xml_node parent, const char* list, const char* item,
                    const std::vector<std::string>& texts);

// Appends child name when text is not blank; false (nothing appended)
// otherwise.
[[nodiscard]] bool AppendRequiredText(pugi::xml_node parent, const char* name,
                        const std::string& text);

// Appends child name when the text is present and not blank.
void AppendOptionalText(pugi::xml_node parent, const char* name,
                        const std::optional<std::string>& text);

// Appends child name with the "%f" text of value; a non-finite value is
// left out and gives false.
[[nodiscard]] bool AppendDouble(pugi::xml_node parent, const char* name, double value);

// Sets attribute name to the "%f" text of value; a non-finite value is
// left out and gives false.
[[nodiscard]] bool AppendDoubleAttribute(pugi::xml_node node, const char* name,
                           double value);

// Appends an integer child in decimal text.
void AppendInt(pugi::xml_node parent, const char* name, int64_t value);

// Appends attribute name with the text "true" or "false".
void AppendBoolAttribute(pugi::xml_node node, const char* name, bool value);

// Appends attribute name with the lower-case canonical text of guid; a nil
// Guid is left out and gives false.
[[nodiscard]] bool AppendGuidAttribute(pugi::xml_node node, const char* name,
                         const Guid& guid);

// Appends attribute name with the IFC text of guid when it is present and
// not nil.
void AppendOptionalIfcGuidAttribute(pugi::xml_node node, const char* name,
                                    const std::optional<Guid>& guid);

// Appends child name with the lower-case canonical text of guid; a nil
// Guid is left out and gives false.
[[nodiscard]] bool AppendGuid(pugi::xml_node parent, const char* name, const Guid& guid);

// Appends child name with the "%FT%TZ" text of date; the unset date is left
// out and gives false.
[[nodiscard]] bool AppendDate(pugi::xml_node parent, const char* name, const DateTime& date);

// Appends child name when the date is present and set.
void AppendOptionalDate(pugi::xml_node parent, const char* name,
                        const std::optional<DateTime>& date);

}  // namespace bcfcommon

#endif  // BCF_COMMON_XML_H_
