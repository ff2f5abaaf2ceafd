#include "bcf/bcf21/ComponentVisibility.h"

#include "bcf/common/Lists.h"

namespace bcf21 {

std::unique_ptr<ComponentVisibility> ComponentVisibility::Create() {
  return std::make_unique<ComponentVisibilityImpl>();
}

ComponentVisibilityImpl::ComponentVisibilityImpl(
    const ComponentVisibilityImpl& other)
    : ComponentVisibility(),
      exceptions_(CopyComponents(other.exceptions_)),
      default_visibility_(other.default_visibility_) {}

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

}  // namespace bcf21
