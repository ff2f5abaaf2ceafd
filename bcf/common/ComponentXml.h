// The Component element that every version from 1.0 on shares: an
// attribute "IfcGuid" with the element's 22-character IFC text and the
// children "OriginatingSystem" and "AuthoringToolId". The visualization
// readers and writers of every version read and write it here.
//
// The functions keep no state and work on the nodes they are given.

#ifndef BCF_COMMON_COMPONENTXML_H_
#define BCF_COMMON_COMPONENTXML_H_

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/common/Guid.h"

namespace bcfcommon {

// What a Component element holds, as the file holds it.
struct ComponentValues {
  Guid ifcGuid;  // nil when the attribute is missing or is no Guid
  std::optional<std::string> originatingSystem;
  std::optional<std::string> authoringToolId;
};

// Reads a Component element into out. A missing IfcGuid gives false; a
// text that is no Guid gives nil without a report; present texts are kept
// as they are, empty ones too.
[[nodiscard]] bool ReadComponentElement(const pugi::xml_node& element,
                                        ComponentValues& out);

// The same straight into a component's own members.
[[nodiscard]] bool ReadComponentElement(
    const pugi::xml_node& element, Guid& ifcGuid,
    std::optional<std::string>& originatingSystem,
    std::optional<std::string>& authoringToolId);

// The same with the element's "IfcGuid" attribute already found (empty
// when it has none), for a version whose components carry attributes of
// their own, found in the same pass (FindAttributes).
[[nodiscard]] bool ReadComponentElement(
    const pugi::xml_node& element, const pugi::xml_attribute& ifcGuidText,
    Guid& ifcGuid, std::optional<std::string>& originatingSystem,
    std::optional<std::string>& authoringToolId);

// What the writer does with a present text that is blank: 3.0 refuses
// such texts and leaves them out; older versions store any text and write
// it back.
enum class BlankTexts { kLeaveOut, kKeep };

// Appends one Component to parent. A nil IFC GUID is left out (the element
// stays, with its texts) and makes the result false; absent texts are left
// out silently, and blank ones as blanks says.
[[nodiscard]] bool AppendComponentElement(
    pugi::xml_node parent, const Guid& ifcGuid,
    const std::optional<std::string>& originatingSystem,
    const std::optional<std::string>& authoringToolId, BlankTexts blanks);

// The same for a component of any version, read through GetIfcGuid,
// GetOriginatingSystem and GetAuthoringToolId.
template <class Component>
[[nodiscard]] bool AppendComponent(pugi::xml_node parent,
                                   const Component& component,
                                   BlankTexts blanks) {
  return AppendComponentElement(parent, component.GetIfcGuid(),
                                component.GetOriginatingSystem(),
                                component.GetAuthoringToolId(), blanks);
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_COMPONENTXML_H_
