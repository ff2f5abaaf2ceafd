#include "bcf/bcf30/ComponentVisibility.h"

#include "bcf/common/Lists.h"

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
  if (pugi::xml_node hints = element.child("ViewSetupHints")) {
    bcfcommon::ReadResult<ViewSetupHints> read =
        ViewSetupHintsImpl::ReadXml(hints);
    if (!read.ok) ok = false;
    visibility->view_setup_hints_ = std::move(read.object);
  }
  if (pugi::xml_node exceptions = element.child("Exceptions")) {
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
