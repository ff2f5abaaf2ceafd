#include "bcf/bcf10/Component.h"

#include "bcf/bcf30/Component.h"
#include "bcf/common/Text.h"

namespace bcf10 {

std::unique_ptr<Component> Component::Create(const bcfcommon::Guid& ifcGuid) {
  if (ifcGuid.IsNil()) return nullptr;
  auto component = std::make_unique<ComponentImpl>();
  component->SetIfcGuid(ifcGuid);
  return component;
}

ComponentImpl::ComponentImpl(const Component& other)
    : ifc_guid_(other.GetIfcGuid()),
      originating_system_(other.GetOriginatingSystem()),
      authoring_tool_id_(other.GetAuthoringToolId()) {}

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

}  // namespace bcf10
