/*
 * Holds an IFC GUID with two optional texts and moves them between the shared XML helpers, the
 * Component interface and a 3.0 component. Create and SetIfcGuid refuse a nil GUID, while copying,
 * converting and reading fill the fields directly, so a nil one can be held until WriteComponent
 * reports it.
 */
#include "bcf/bcf10/Component.h"

#include <utility>

#include "bcf/bcf30/Component.h"
#include "bcf/common/ComponentXml.h"
#include "bcf/common/Text.h"

namespace bcf10 {

std::unique_ptr<Component> Component::Create(const bcfcommon::Guid& ifcGuid) {
  if (ifcGuid.IsNil()) return nullptr;
  auto component = std::make_unique<ComponentImpl>();
  // The result can be ignored because nil, the one value the setter refuses, has already been
  // ruled out.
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

bcfcommon::ReadResult<Component> ComponentImpl::ReadXml(
    const pugi::xml_node& element) {
  bcfcommon::ComponentValues values;
  // ok is only passed on: a component is built from whatever was read, so the caller gets one even
  // when IfcGuid is missing.
  const bool ok = bcfcommon::ReadComponentElement(element, values);
  auto component = std::make_unique<ComponentImpl>();
  component->ifc_guid_ = values.ifcGuid;
  component->originating_system_ = std::move(values.originatingSystem);
  component->authoring_tool_id_ = std::move(values.authoringToolId);
  return {std::move(component), ok};
}

bool WriteComponent(pugi::xml_node parent, const Component& component) {
  // 1.0 stores any text, so a blank one is written back as it stands.
  return bcfcommon::AppendComponent(parent, component,
                                    bcfcommon::BlankTexts::kKeep);
}

}  // namespace bcf10
