/*
 * Keeps one colour and its own copies of the components shown in it. The colour test guards
 * Create, SetColor and the writer, but not the constructors or ReadXml, so a colour read from a
 * file can stay in memory unchanged and fail only on writing.
 */
#include "bcf/bcf21/ComponentColoring.h"

#include "bcf/common/Text.h"

namespace bcf21 {

std::unique_ptr<ComponentColoring> ComponentColoring::Create(
    const std::string& color) {
  if (!bcfcommon::IsColorText(color)) return nullptr;
  return std::make_unique<ComponentColoringImpl>(color);
}

ComponentColoringImpl::ComponentColoringImpl(const ComponentColoringImpl& other)
    : ComponentColoring(),
      components_(CopyComponents(other.components_)),
      color_(other.color_) {}

ComponentColoringImpl& ComponentColoringImpl::operator=(
    const ComponentColoringImpl& other) {
  // Self-assignment leaves the list alone, so references to its entries stay valid.
  if (this != &other) {
    bcfcommon::AssignList<ComponentImpl>(components_, other.components_);
    color_ = other.color_;
  }
  return *this;
}

ComponentColoringImpl::ComponentColoringImpl(const ComponentColoring& other)
    : components_(CopyComponents(other.GetComponents())),
      color_(other.GetColor()) {}

ComponentColoringImpl::ComponentColoringImpl(
    const bcf30::ComponentColoring& source)
    : components_(ConvertComponents(source.GetComponents())),
      color_(source.GetColor()) {}

uint32_t ComponentColoringImpl::AddComponent(const Component& component) {
  return bcfcommon::AddCopy<ComponentImpl>(components_, component);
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
  // Only a missing attribute counts as a failure. Color="" is present, so ok stays true and the
  // colour is empty; WriteComponentColoring would then leave the attribute out and return false.
  if (pugi::xml_attribute color = element.attribute("Color")) {
    coloring->color_ = color.as_string();
  } else {
    ok = false;
  }
  // Shares the flag with the colour step. The list reader can only clear it, so a missing colour
  // is still reported when every component reads well.
  ReadComponentList(element, coloring->components_, ok);
  return {std::move(coloring), ok};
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
  // The list is written on the left of && so that the components reach the file even when the
  // colour was refused; with ok first, they would be skipped.
  return WriteComponentList(element, coloring.GetComponents()) && ok;
}

}  // namespace bcf21
