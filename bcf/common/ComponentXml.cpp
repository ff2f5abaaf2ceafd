/*
 * Moves one XML element to and from a Guid and two optional texts. The shorter read overloads pass
 * on to the one that is given the attribute already found, which does the parsing. Writing sends
 * both texts through one helper that decides what becomes of blank ones. The bool in either
 * direction speaks for the identifier alone: the texts are handled whether or not it is there.
 */
#include "bcf/common/ComponentXml.h"

#include <array>

#include "bcf/common/Xml.h"

namespace bcfcommon {

namespace {

// With kKeep a present but empty text still goes to AppendText, so that it stays distinct from an
// absent one.
void AppendComponentText(pugi::xml_node element, const char* name,
                         const std::optional<std::string>& text,
                         BlankTexts blanks) {
  if (blanks == BlankTexts::kLeaveOut) {
    AppendOptionalText(element, name, text);
  } else if (text) {
    AppendText(element, name, *text);
  }
}

}  // namespace

bool ReadComponentElement(const pugi::xml_node& element,
                          ComponentValues& out) {
  return ReadComponentElement(element, out.ifcGuid, out.originatingSystem,
                              out.authoringToolId);
}

bool ReadComponentElement(const pugi::xml_node& element, Guid& ifcGuid,
                          std::optional<std::string>& originatingSystem,
                          std::optional<std::string>& authoringToolId) {
  return ReadComponentElement(element, FindAttribute(element, "IfcGuid"),
                              ifcGuid, originatingSystem, authoringToolId);
}

bool ReadComponentElement(const pugi::xml_node& element,
                          const pugi::xml_attribute& ifcGuidText,
                          Guid& ifcGuid,
                          std::optional<std::string>& originatingSystem,
                          std::optional<std::string>& authoringToolId) {
  // Viewpoints carry components by the hundred thousand: both texts are
  // found in one pass and built where they are kept.
  static constexpr const char* kNames[] = {"OriginatingSystem",
                                           "AuthoringToolId"};
  ifcGuid = ifcGuidText ? ParseGuid(ifcGuidText.value()) : Guid();
  const std::array<pugi::xml_node, 2> texts = FindChildren(element, kNames);
  // The caller may pass members that already hold values; without the reset a missing child would
  // leave the old text in place.
  originatingSystem.reset();
  if (texts[0]) originatingSystem.emplace(texts[0].text().as_string());
  authoringToolId.reset();
  if (texts[1]) authoringToolId.emplace(texts[1].text().as_string());
  // This tells presence, not validity: IfcGuid="abc" reads as nil with true, and
  // AppendComponentElement then returns false for that nil.
  return !ifcGuidText.empty();
}

bool AppendComponentElement(pugi::xml_node parent, const Guid& ifcGuid,
                            const std::optional<std::string>& originatingSystem,
                            const std::optional<std::string>& authoringToolId,
                            BlankTexts blanks) {
  pugi::xml_node element = parent.append_child("Component");
  bool ok = true;
  if (ifcGuid.IsNil()) {
    ok = false;
  } else {
    element.append_attribute("IfcGuid") = FormatIfcGuid(ifcGuid).c_str();
  }
  AppendComponentText(element, "OriginatingSystem", originatingSystem, blanks);
  AppendComponentText(element, "AuthoringToolId", authoringToolId, blanks);
  return ok;
}

}  // namespace bcfcommon
