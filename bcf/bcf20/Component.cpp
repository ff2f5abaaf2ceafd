#include "bcf/bcf20/Component.h"

#include "bcf/bcf30/Component.h"
#include "bcf/common/Text.h"

namespace bcf20 {

namespace {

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
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

std::unique_ptr<Component> Component::Create(const bcfcommon::Guid& ifcGuid) {
  if (ifcGuid.IsNil()) return nullptr;
  auto component = std::make_unique<ComponentImpl>();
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

}  // namespace bcf20
