#include "bcf/bcf20/Extension.h"

#include <array>
#include <utility>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf30/Extension.h"

namespace bcf20 {

namespace {

// A 3.0 kind as a 2.0 kind: the six kinds both versions have keep their
// number, every other (Stage, None, stray numbers) becomes None.
ExtensionKind KindFromBCF30(bcf30::ExtensionKind kind) {
  const int32_t number = static_cast<int32_t>(kind);
  if (number < static_cast<int32_t>(ExtensionKind::TopicType) ||
      number > static_cast<int32_t>(ExtensionKind::SnippetType)) {
    return ExtensionKind::None;
  }
  return static_cast<ExtensionKind>(number);
}

// The simple type names of the kinds 1 to 6, in kind order.
constexpr std::array<const char*, kExtensionKindCount> kTypeNames = {
    "TopicType",  "TopicStatus", "Priority",
    "TopicLabel", "UserIdType",  "SnippetType"};

}  // namespace

const char* ExtensionTypeName(ExtensionKind kind) {
  const int32_t number = static_cast<int32_t>(kind);
  if (number < 1 || number > static_cast<int32_t>(kExtensionKindCount)) {
    return nullptr;
  }
  return kTypeNames[static_cast<size_t>(number) - 1];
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

ExtensionImpl::ExtensionImpl(const bcf30::Extension& other)
    : kind_(KindFromBCF30(other.GetKind())), values_(other.GetValues()) {}

void ExtensionImpl::AddValue(const std::string& value) {
  values_.insert(value);
}

bool ExtensionImpl::RemoveValue(const std::string& value) {
  return values_.erase(value) != 0;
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
  const bcfcommon::SchemaTypePlace place =
      list.GetKind() == ExtensionKind::SnippetType
          ? bcfcommon::SchemaTypePlace::kNew
          : bcfcommon::SchemaTypePlace::kRedefined;
  bcfcommon::AppendSchemaSimpleType(nodes, name, place, list.GetValues());
  return name != nullptr;
}

const Extension* OwnerList(const BCF* owner, ExtensionKind kind) {
  if (owner == nullptr) return nullptr;
  return owner->GetList(kind).get();
}

}  // namespace bcf20
