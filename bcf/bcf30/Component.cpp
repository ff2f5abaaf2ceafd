#include "bcf/bcf30/Component.h"

#include <algorithm>
#include <utility>

#include "bcf/common/ComponentXml.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

namespace {

// Components of every implementation write the same element, read through
// the interface.
bool AppendComponent(pugi::xml_node parent, const Component& component) {
  return bcfcommon::AppendComponent(parent, component,
                                    bcfcommon::BlankTexts::kLeaveOut);
}

}  // namespace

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

bool ComponentImpl::SetIfcGuid(const bcfcommon::Guid& guid) {
  return bcfcommon::SetGuidIfNotNil(ifc_guid_, guid);
}

bool ComponentImpl::SetOriginatingSystem(
    const std::optional<std::string>& value) {
  return bcfcommon::SetOptionalString(originating_system_, value);
}

bool ComponentImpl::SetAuthoringToolId(
    const std::optional<std::string>& value) {
  return bcfcommon::SetOptionalString(authoring_tool_id_, value);
}

bcfcommon::ReadResult<Component> ComponentImpl::ReadXml(
    const pugi::xml_node& element) {
  // Default-initialised, not value-initialised: the members set their own
  // defaults, and zeroing the object first costs more than reading it.
  std::unique_ptr<ComponentImpl> component(new ComponentImpl);
  const bool ok = bcfcommon::ReadComponentElement(
      element, component->ifc_guid_, component->originating_system_,
      component->authoring_tool_id_);
  return {std::move(component), ok};
}

bool ComponentImpl::WriteXml(pugi::xml_node parent) const {
  return AppendComponent(parent, *this);
}

ComponentList CopyComponents(const ComponentList& source) {
  return bcfcommon::CopyList<ComponentImpl>(source);
}

void AssignComponents(ComponentList& target, const ComponentList& source) {
  bcfcommon::AssignList<ComponentImpl>(target, source);
}

uint32_t AddComponent(ComponentList& list, const Component& component) {
  return bcfcommon::AddCopy<ComponentImpl>(list, component);
}

void ReadComponentList(const pugi::xml_node& element, ComponentList& out,
                       bool& ok) {
  // Room for every child at once rather than growing step by step (the
  // children are nearly all components), still geometrically when a list
  // is read from many elements.
  size_t needed = out.size();
  for (pugi::xml_node child = element.first_child(); child;
       child = child.next_sibling()) {
    ++needed;
  }
  if (needed > out.capacity()) {
    out.reserve(std::max(needed, 2 * out.capacity()));
  }
  for (pugi::xml_node child = element.first_child(); child;
       child = child.next_sibling()) {
    if (!bcfcommon::SameName(child.name(), "Component")) continue;
    bcfcommon::ReadResult<Component> read = ComponentImpl::ReadXml(child);
    if (!read.ok) ok = false;
    out.push_back(std::move(read.object));
  }
}

bool WriteComponentList(pugi::xml_node element, const ComponentList& list) {
  bool ok = true;
  for (const std::unique_ptr<Component>& component : list) {
    if (!component) {
      ok = false;
      continue;
    }
    if (!AppendComponent(element, *component)) ok = false;
  }
  return ok;
}

}  // namespace bcf30
