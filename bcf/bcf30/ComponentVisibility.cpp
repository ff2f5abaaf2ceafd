#include "bcf/bcf30/ComponentVisibility.h"

#include <array>

#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

std::unique_ptr<ComponentVisibility> ComponentVisibility::Create() {
  return std::make_unique<ComponentVisibilityImpl>();
}

ComponentVisibilityImpl::ComponentVisibilityImpl(
    const ComponentVisibilityImpl& other)
    : ComponentVisibility() {
  Assign(other);
}

ComponentVisibilityImpl::ComponentVisibilityImpl(
    const ComponentVisibility& other) {
  Assign(other);
}

ComponentVisibilityImpl& ComponentVisibilityImpl::operator=(
    const ComponentVisibilityImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

void ComponentVisibilityImpl::Assign(const ComponentVisibility& other) {
  SetViewSetupHints(other.GetViewSetupHints().get());
  AssignComponents(exceptions_, other.GetExceptions());
  default_visibility_ = other.GetDefaultVisibility();
}

void ComponentVisibilityImpl::SetViewSetupHints(const ViewSetupHints* hints) {
  if (hints == nullptr) {
    view_setup_hints_.reset();
  } else {
    view_setup_hints_ = std::make_unique<ViewSetupHintsImpl>(*hints);
  }
}

uint32_t ComponentVisibilityImpl::AddException(const Component& component) {
  return AddComponent(exceptions_, component);
}

bool ComponentVisibilityImpl::RemoveException(uint32_t index) {
  return bcfcommon::RemoveAt(exceptions_, index);
}

bcfcommon::ReadResult<ComponentVisibility> ComponentVisibilityImpl::ReadXml(
    const pugi::xml_node& element) {
  auto visibility = std::make_unique<ComponentVisibilityImpl>();
  bool ok = true;
  visibility->default_visibility_ =
      element.attribute("DefaultVisibility").as_bool(false);
  static constexpr const char* kParts[] = {"ViewSetupHints", "Exceptions"};
  const std::array<pugi::xml_node, 2> parts =
      bcfcommon::FindChildren(element, kParts);
  if (pugi::xml_node hints = parts[0]) {
    bcfcommon::ReadResult<ViewSetupHints> read =
        ViewSetupHintsImpl::ReadXml(hints);
    if (!read.ok) ok = false;
    visibility->view_setup_hints_ = std::move(read.object);
  }
  if (pugi::xml_node exceptions = parts[1]) {
    ReadComponentList(exceptions, visibility->exceptions_, ok);
  }
  return {std::move(visibility), ok};
}

bool ComponentVisibilityImpl::WriteXml(pugi::xml_node parent) const {
  return WriteComponentVisibility(parent, *this);
}

bool WriteComponentVisibility(pugi::xml_node parent,
                              const ComponentVisibility& visibility) {
  pugi::xml_node element = parent.append_child("Visibility");
  // False is the schema's default, written by leaving the attribute out.
  if (visibility.GetDefaultVisibility()) {
    element.append_attribute("DefaultVisibility") = "true";
  }
  bool ok = true;
  if (const std::unique_ptr<ViewSetupHints>& hints =
          visibility.GetViewSetupHints()) {
    ok = WriteViewSetupHints(element, *hints) && ok;
  }
  ok = WriteComponentList(element.append_child("Exceptions"),
                          visibility.GetExceptions()) &&
       ok;
  return ok;
}

}  // namespace bcf30
