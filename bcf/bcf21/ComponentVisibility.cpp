/*
 * Keeps a default visibility and its own copies of the components excepted from it, and converts,
 * reads and writes the two together. Component handling is left to the functions of Component,
 * whose result decides whether a read or write counts as whole; the default visibility itself
 * never causes a failure.
 */
#include "bcf/bcf21/ComponentVisibility.h"

#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf21 {

std::unique_ptr<ComponentVisibility> ComponentVisibility::Create() {
  return std::make_unique<ComponentVisibilityImpl>();
}

ComponentVisibilityImpl::ComponentVisibilityImpl(
    const ComponentVisibilityImpl& other)
    : ComponentVisibility(),
      exceptions_(CopyComponents(other.exceptions_)),
      default_visibility_(other.default_visibility_) {}

// Copies the entries rather than the pointers, so the two objects never share a component and
// either can change or be destroyed alone.
ComponentVisibilityImpl& ComponentVisibilityImpl::operator=(
    const ComponentVisibilityImpl& other) {
  if (this != &other) {
    bcfcommon::AssignList<ComponentImpl>(exceptions_, other.exceptions_);
    default_visibility_ = other.default_visibility_;
  }
  return *this;
}

ComponentVisibilityImpl::ComponentVisibilityImpl(
    const ComponentVisibility& other)
    : exceptions_(CopyComponents(other.GetExceptions())),
      default_visibility_(other.GetDefaultVisibility()) {}

ComponentVisibilityImpl::ComponentVisibilityImpl(
    const bcf30::ComponentVisibility& source)
    : exceptions_(ConvertComponents(source.GetExceptions())),
      default_visibility_(source.GetDefaultVisibility()) {}

uint32_t ComponentVisibilityImpl::AddException(const Component& component) {
  return bcfcommon::AddCopy<ComponentImpl>(exceptions_, component);
}

bool ComponentVisibilityImpl::RemoveException(uint32_t index) {
  return bcfcommon::RemoveAt(exceptions_, index);
}

bcfcommon::ReadResult<ComponentVisibilityImpl> ComponentVisibilityImpl::ReadXml(
    const pugi::xml_node& element) {
  auto visibility = std::make_unique<ComponentVisibilityImpl>();
  bool ok = true;
  // An absent attribute gives false without clearing ok, so a file that leaves it out still reads
  // as whole.
  visibility->default_visibility_ =
      element.attribute("DefaultVisibility").as_bool(false);
  // Without an Exceptions element the list stays empty and ok stays true. Component elements
  // placed directly under Visibility are not picked up.
  if (pugi::xml_node exceptions = element.child("Exceptions")) {
    ReadComponentList(exceptions, visibility->exceptions_, ok);
  }
  return {std::move(visibility), ok};
}

bool WriteComponentVisibility(pugi::xml_node parent,
                              const ComponentVisibility& visibility) {
  pugi::xml_node element = parent.append_child("Visibility");
  bcfcommon::AppendBoolAttribute(element, "DefaultVisibility",
                                 visibility.GetDefaultVisibility());
  const ComponentList& exceptions = visibility.GetExceptions();
  // Returns before append_child, because that call would already leave an empty Exceptions element
  // behind. A list holding just a null entry is not empty: Exceptions is then appended and the
  // result is false.
  if (exceptions.empty()) return true;
  return WriteComponentList(element.append_child("Exceptions"), exceptions);
}

}  // namespace bcf21
