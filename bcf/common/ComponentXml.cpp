#include "bcf/common/ComponentXml.h"

#include <array>

#include "bcf/common/Xml.h"

namespace bcfcommon {

namespace {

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
  // Viewpoints carry components by the hundred thousand: both texts are
  // found in one pass and built where they are kept.
  static constexpr const char* kNames[] = {"OriginatingSystem",
                                           "AuthoringToolId"};
  bool ok = true;
  out.ifcGuid = ReadGuidAttribute(element, "IfcGuid", ok);
  const std::array<pugi::xml_node, 2> texts = FindChildren(element, kNames);
  out.originatingSystem.reset();
  if (texts[0]) out.originatingSystem.emplace(texts[0].text().as_string());
  out.authoringToolId.reset();
  if (texts[1]) out.authoringToolId.emplace(texts[1].text().as_string());
  return ok;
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
