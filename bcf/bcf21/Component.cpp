#include "bcf/bcf21/Component.h"

#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"

namespace bcf21 {

std::unique_ptr<Component> Component::Create(const bcfcommon::Guid& ifcGuid) {
  if (ifcGuid.IsNil()) return nullptr;
  return std::make_unique<ComponentImpl>(ifcGuid, std::nullopt, std::nullopt);
}

ComponentImpl::ComponentImpl(const Component& other)
    : ifc_guid_(other.GetIfcGuid()),
      originating_system_(other.GetOriginatingSystem()),
      authoring_tool_id_(other.GetAuthoringToolId()) {}

ComponentImpl::ComponentImpl(const bcf30::Component& source)
    : ifc_guid_(source.GetIfcGuid()),
      originating_system_(source.GetOriginatingSystem()),
      authoring_tool_id_(source.GetAuthoringToolId()) {}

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

ComponentList CopyComponents(const ComponentList& source) {
  return bcfcommon::CopyList<ComponentImpl>(source);
}

ComponentList ConvertComponents(const bcf30::ComponentList& source) {
  return bcfcommon::ConvertList<ComponentImpl, Component>(source);
}

}  // namespace bcf21
