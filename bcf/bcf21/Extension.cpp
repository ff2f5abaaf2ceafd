#include "bcf/bcf21/Extension.h"

#include <array>

namespace bcf21 {

bool IsListKind(ExtensionKind kind) {
  int32_t value = static_cast<int32_t>(kind);
  return value >= static_cast<int32_t>(ExtensionKind::TopicType) &&
         value <= static_cast<int32_t>(ExtensionKind::Stage);
}

namespace {

// The simple type names of the kinds 1 to 7, in kind order.
constexpr std::array<const char*, 7> kTypeNames = {
    "TopicType",  "TopicStatus", "Priority", "TopicLabel",
    "UserIdType", "SnippetType", "Stage"};

}  // namespace

const char* ExtensionTypeName(ExtensionKind kind) {
  if (!IsListKind(kind)) return nullptr;
  return kTypeNames[static_cast<size_t>(kind) - 1];
}

ExtensionKind ExtensionKindOfType(const std::string& name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i) {
    if (name == kTypeNames[i]) return static_cast<ExtensionKind>(i + 1);
  }
  return ExtensionKind::None;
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

bcfcommon::ReadResult<ExtensionImpl> ExtensionImpl::ReadXml(
    const bcfcommon::SchemaSimpleType& type) {
  const ExtensionKind kind =
      type.name ? ExtensionKindOfType(*type.name) : ExtensionKind::None;
  auto list = std::make_unique<ExtensionImpl>(kind);
  for (const std::string& value : type.values) list->values_.insert(value);
  return {std::move(list), kind != ExtensionKind::None};
}

bool WriteExtension(const bcfcommon::ExtensionSchemaNodes& nodes,
                    const Extension& list) {
  const char* name = ExtensionTypeName(list.GetKind());
  // The 2.1 markup schema has no simple type for snippet types: redefining
  // one would keep the whole extension schema from compiling.
  const bcfcommon::SchemaTypePlace place =
      list.GetKind() == ExtensionKind::SnippetType
          ? bcfcommon::SchemaTypePlace::kNew
          : bcfcommon::SchemaTypePlace::kRedefined;
  bcfcommon::AppendSchemaSimpleType(nodes, name, place, list.GetValues());
  return name != nullptr;
}

}  // namespace bcf21
