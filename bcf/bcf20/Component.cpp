/*
 * Checks, copies, reads and writes the components of a 2.0 view. Reading and copying take values
 * as they stand, so a component may hold a colour that SetColor would refuse. WriteComponent
 * therefore tests the colour again and reports a failure through its result while still writing
 * the rest.
 */
#include "bcf/bcf20/Component.h"

#include <array>
#include <utility>

#include "bcf/bcf30/Component.h"
#include "bcf/common/ComponentXml.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf20 {

namespace {

// Plain range tests also work for a negative char, which a byte of UTF-8 text may be; it counts as
// no digit.
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
         (c >= 'A' && c <= 'F');
}

}  // namespace

bool IsComponentColorText(const std::string& text) {
  // Tested character by character, so that a long text costs no more than
  // a loop over it.
  if (text.empty()) return false;
  for (char c : text) {
    // "FF80" runs through to true; "#FF80" ends at its first character.
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

std::unique_ptr<Component> Component::Create(const bcfcommon::Guid& ifcGuid) {
  if (ifcGuid.IsNil()) return nullptr;
  auto component = std::make_unique<ComponentImpl>();
  // The result can be ignored, as the nil Guid, the one value this setter refuses, was turned away
  // above.
  component->SetIfcGuid(ifcGuid);
  return component;
}

ComponentImpl::ComponentImpl(const Component& other)
    : ifc_guid_(other.GetIfcGuid()),
      originating_system_(other.GetOriginatingSystem()),
      authoring_tool_id_(other.GetAuthoringToolId()),
      selected_(other.GetSelected()),
      visible_(other.GetVisible()),
      color_(other.GetColor()) {}

// The view states are not listed, so they take their member initializers: not selected, visible,
// no colour.
ComponentImpl::ComponentImpl(const bcf30::Component& other)
    : ifc_guid_(other.GetIfcGuid()),
      originating_system_(other.GetOriginatingSystem()),
      authoring_tool_id_(other.GetAuthoringToolId()) {}

bool ComponentImpl::SetIfcGuid(const bcfcommon::Guid& guid) {
  return bcfcommon::SetGuidIfNotNil(ifc_guid_, guid);
}

bool ComponentImpl::SetOriginatingSystem(
    const std::optional<std::string>& value) {
  return bcfcommon::AssignOptionalString(originating_system_, value);
}

bool ComponentImpl::SetAuthoringToolId(
    const std::optional<std::string>& value) {
  return bcfcommon::AssignOptionalString(authoring_tool_id_, value);
}

bool ComponentImpl::SetColor(const std::string& color) {
  if (!IsComponentColorText(color)) return false;
  color_ = color;
  return true;
}

bcfcommon::ReadResult<Component> ComponentImpl::ReadXml(
    const pugi::xml_node& element) {
  // Default-initialized: every member has its own initializer, so the
  // object is not zeroed first.
  std::unique_ptr<ComponentImpl> component(new ComponentImpl);
  // The Guid and the view's states are found in one pass.
  static constexpr const char* kAttributes[] = {"IfcGuid", "Selected",
                                                "Visible", "Color"};
  // The indexes used below follow the order of kAttributes, so a name added or moved there must be
  // matched here.
  const std::array<pugi::xml_attribute, 4> found =
      bcfcommon::FindAttributes(element, kAttributes);
  // Only this call decides ok; the states read after it are optional and cannot clear it.
  const bool ok = bcfcommon::ReadComponentElement(
      element, found[0], component->ifc_guid_,
      component->originating_system_, component->authoring_tool_id_);
  // An empty pugi attribute yields the default passed in, or the empty text for as_string, so a
  // missing state needs no test of its own.
  component->selected_ = found[1].as_bool(false);
  component->visible_ = found[2].as_bool(true);
  component->color_ = found[3].as_string();
  return {std::move(component), ok};
}

bool WriteComponent(pugi::xml_node parent, const Component& component) {
  // 2.0 stores any text, so a blank one is written back as it stands.
  bool ok = bcfcommon::AppendComponent(parent, component,
                                       bcfcommon::BlankTexts::kKeep);
  // The element just appended is the parent's last child, so nothing else may be appended to
  // parent before this line.
  pugi::xml_node element = parent.last_child();
  const std::string& color = component.GetColor();
  const bool colored = IsComponentColorText(color);
  bcfcommon::AppendBoolAttribute(element, "Selected", component.GetSelected());
  if (!component.GetVisible()) {
    bcfcommon::AppendBoolAttribute(element, "Visible", false);
  } else if (!component.GetSelected() && !colored) {
    // A shown component that is selected or coloured gets no "Visible"; ReadXml takes its absence
    // as true, so the state survives.
    bcfcommon::AppendBoolAttribute(element, "Visible", true);
  }
  if (colored) {
    element.append_attribute("Color") = color.c_str();
  } else if (!color.empty()) {
    // A text such as "red" ends here. It also counted as uncoloured above, so an unselected, shown
    // component still got its "Visible".
    ok = false;
  }
  return ok;
}

}  // namespace bcf20
