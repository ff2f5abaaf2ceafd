#include "bcf/bcf30/ComponentColoring.h"

#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"

namespace bcf30 {

ComponentColoringImpl::ComponentColoringImpl(const ComponentColoringImpl& other)
    : ComponentColoring(),
      components_(CopyComponents(other.components_)),
      color_(other.color_) {}

ComponentColoringImpl::ComponentColoringImpl(const ComponentColoring& other)
    : components_(CopyComponents(other.GetComponents())),
      color_(other.GetColor()) {}

ComponentColoringImpl& ComponentColoringImpl::operator=(
    const ComponentColoringImpl& other) {
  if (this != &other) {
    AssignComponents(components_, other.components_);
    color_ = other.color_;
  }
  return *this;
}

uint32_t ComponentColoringImpl::AddComponent(const Component& component) {
  return bcf30::AddComponent(components_, component);
}

bool ComponentColoringImpl::RemoveComponent(uint32_t index) {
  return bcfcommon::RemoveAt(components_, index);
}

bool ComponentColoringImpl::SetColor(const std::string& color) {
  if (!bcfcommon::IsColorText(color)) return false;
  color_ = color;
  return true;
}

bcfcommon::ReadResult<ComponentColoring> ComponentColoringImpl::ReadXml(
    const pugi::xml_node& element) {
  auto coloring = std::make_unique<ComponentColoringImpl>();
  bool ok = true;
  if (pugi::xml_attribute color = element.attribute("Color")) {
    coloring->color_ = color.as_string();
  } else {
    ok = false;
  }
  // The published schema wraps the components in Components; files that
  // put them straight into Color are read as well, wrapped ones first.
  for (pugi::xml_node wrapper : element.children("Components")) {
    ReadComponentList(wrapper, coloring->components_, ok);
  }
  ReadComponentList(element, coloring->components_, ok);
  return {std::move(coloring), ok};
}

bool ComponentColoringImpl::WriteXml(pugi::xml_node parent) const {
  return WriteComponentColoring(parent, *this);
}

bool WriteComponentColoring(pugi::xml_node parent,
                            const ComponentColoring& coloring) {
  pugi::xml_node element = parent.append_child("Color");
  bool ok = true;
  if (bcfcommon::IsColorText(coloring.GetColor())) {
    element.append_attribute("Color") = coloring.GetColor().c_str();
  } else {
    ok = false;
  }
  // The published schema nests the components in a Components element;
  // other tools find no component standing directly in Color.
  ok = WriteComponentList(element.append_child("Components"),
                          coloring.GetComponents()) &&
       ok;
  return ok;
}

ComponentColoringList CopyComponentColorings(
    const ComponentColoringList& source) {
  return bcfcommon::CopyList<ComponentColoringImpl>(source);
}

void AssignComponentColorings(ComponentColoringList& target,
                              const ComponentColoringList& source) {
  bcfcommon::AssignList<ComponentColoringImpl>(target, source);
}

}  // namespace bcf30
