/*
 * Holds the three values of a 2.1 component and carries them between the 3.0 model, memory and
 * XML. Create and SetIfcGuid turn the nil Guid away, while the constructors and ReadXml let it in,
 * so a component in memory may have one, and writing it then gives false. List reads report
 * through the caller's ok flag; writes report through their return value.
 */
#include "bcf/bcf21/Component.h"

#include "bcf/common/ComponentXml.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"

namespace bcf21 {

std::unique_ptr<Component> Component::Create(const bcfcommon::Guid& ifcGuid) {
  if (ifcGuid.IsNil()) return nullptr;
  return std::make_unique<ComponentImpl>(ifcGuid, std::nullopt, std::nullopt);
}

// Goes through the getters, so any implementation of the interface can be the source, not just
// ComponentImpl.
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

bcfcommon::ReadResult<Component> ComponentImpl::ReadXml(
    const pugi::xml_node& element) {
  bcfcommon::ComponentValues values;
  bool ok = bcfcommon::ReadComponentElement(element, values);
  // The component is built even when ok is false, so the caller gets whatever values were there
  // together with the failure.
  return {std::make_unique<ComponentImpl>(values.ifcGuid,
                                          values.originatingSystem,
                                          values.authoringToolId),
          ok};
}

bool WriteComponent(pugi::xml_node parent, const Component& component) {
  // 2.1 stores any text, so a blank one is written back as it stands.
  return bcfcommon::AppendComponent(parent, component,
                                    bcfcommon::BlankTexts::kKeep);
}

void ReadComponentList(const pugi::xml_node& element, ComponentList& out,
                       bool& ok) {
  // Only direct children named Component are visited. Entries are appended to whatever out already
  // holds, and ok is never set to true here, so the caller must start it as true. With three
  // children of which the second has no IfcGuid, out grows by three and ok ends false.
  for (pugi::xml_node child : element.children("Component")) {
    out.push_back(bcfcommon::Fold(ComponentImpl::ReadXml(child), ok));
  }
}

bool WriteComponentList(pugi::xml_node element, const ComponentList& list) {
  return bcfcommon::WriteEach(list, [&](const Component& component) {
    return WriteComponent(element, component);
  });
}

}  // namespace bcf21
