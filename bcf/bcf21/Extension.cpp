#include "bcf/bcf21/Extension.h"

namespace bcf21 {

bool IsListKind(ExtensionKind kind) {
  int32_t value = static_cast<int32_t>(kind);
  return value >= static_cast<int32_t>(ExtensionKind::TopicType) &&
         value <= static_cast<int32_t>(ExtensionKind::Stage);
}

std::unique_ptr<Extension> Extension::Create(ExtensionKind kind) {
  if (kind == ExtensionKind::None) return nullptr;
  return std::make_unique<ExtensionImpl>(kind);
}

ExtensionImpl::ExtensionImpl(const Extension& other)
    : kind_(other.GetKind()), values_(other.GetValues()) {}

ExtensionImpl::ExtensionImpl(const bcf30::Extension& source)
    : kind_(static_cast<ExtensionKind>(source.GetKind())),
      values_(source.GetValues()) {
  if (!IsListKind(kind_)) kind_ = ExtensionKind::None;
}

void ExtensionImpl::AddValue(const std::string& value) {
  values_.insert(value);
}

bool ExtensionImpl::RemoveValue(const std::string& value) {
  return values_.erase(value) > 0;
}

}  // namespace bcf21
