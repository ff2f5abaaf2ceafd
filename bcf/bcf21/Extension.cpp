/*
 * Keeps a value list as a kind and an unordered set of texts, and ties kinds to the simple type
 * names of the extension schema. The lookups both ways, the reader and the writer share one name
 * table, so its order must follow the enum's numbers.
 */
#include "bcf/bcf21/Extension.h"

#include <array>

namespace bcf21 {

bool IsListKind(ExtensionKind kind) {
  int32_t value = static_cast<int32_t>(kind);
  // A cast can put other numbers into the enum, so the range is tested: 7 passes, 0 and 8 do not.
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
  return bcfcommon::SchemaTypeName(kTypeNames, static_cast<int>(kind));
}

ExtensionKind ExtensionKindOfType(const std::string& name) {
  return static_cast<ExtensionKind>(
      bcfcommon::SchemaTypeNumber(kTypeNames, name));
}

std::unique_ptr<Extension> Extension::Create(ExtensionKind kind) {
  if (kind == ExtensionKind::None) return nullptr;
  // Kind 8 gets this far too; WriteExtension later answers false for such a list.
  return std::make_unique<ExtensionImpl>(kind);
}

ExtensionImpl::ExtensionImpl(const Extension& other)
    : kind_(other.GetKind()), values_(other.GetValues()) {}

ExtensionImpl::ExtensionImpl(const bcf30::Extension& source)
    : kind_(static_cast<ExtensionKind>(source.GetKind())),
      values_(source.GetValues()) {
  // The values stay even when the kind becomes None.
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
  return bcfcommon::ReadSchemaList<ExtensionImpl, ExtensionKind>(type,
                                                                 kTypeNames);
}

bool WriteExtension(const bcfcommon::ExtensionSchemaNodes& nodes,
                    const Extension& list) {
  // The flag is true for SnippetType alone, the type that goes to the top level instead of into
  // the redefine.
  return bcfcommon::AppendSchemaList(
      nodes, kTypeNames, static_cast<int>(list.GetKind()),
      list.GetKind() == ExtensionKind::SnippetType, list.GetValues());
}

}  // namespace bcf21
