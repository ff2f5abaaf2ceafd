/*
 * Holds value lists by kind and ties each kind to its simple type name in the extension schema.
 * Name lookups, reading and writing share kTypeNames, so its order must follow the numbers of
 * ExtensionKind. OwnerList is the way from a root to the list that a restricted setter tests
 * against.
 */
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
  // Priority (3) passes and keeps its number; the 3.0 Stage (7) lies above SnippetType (6) and
  // gives None.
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
  return bcfcommon::SchemaTypeName(kTypeNames, static_cast<int>(kind));
}

ExtensionKind ExtensionKindOfType(const std::string& name) {
  // Numbers count from 1 in table order: "Priority", the third name, gives 3. An unknown name
  // gives 0, which is None.
  return static_cast<ExtensionKind>(
      bcfcommon::SchemaTypeNumber(kTypeNames, name));
}

std::unique_ptr<Extension> Extension::Create(ExtensionKind kind) {
  if (kind == ExtensionKind::None) return nullptr;
  return std::make_unique<ExtensionImpl>(kind);
}

ExtensionImpl::ExtensionImpl(const Extension& other)
    : kind_(other.GetKind()), values_(other.GetValues()) {}

// Unlike Create, this can yield a list of kind None that still carries its values; WriteExtension
// returns false for it.
ExtensionImpl::ExtensionImpl(const bcf30::Extension& other)
    : kind_(KindFromBCF30(other.GetKind())), values_(other.GetValues()) {}

void ExtensionImpl::AddValue(const std::string& value) {
  values_.insert(value);
}

bool ExtensionImpl::RemoveValue(const std::string& value) {
  // A set holds a value at most once, so erase returns 0 or 1.
  return values_.erase(value) != 0;
}

bcfcommon::ReadResult<ExtensionImpl> ExtensionImpl::ReadXml(
    const bcfcommon::SchemaSimpleType& type) {
  return bcfcommon::ReadSchemaList<ExtensionImpl, ExtensionKind>(type,
                                                                 kTypeNames);
}

bool WriteExtension(const bcfcommon::ExtensionSchemaNodes& nodes,
                    const Extension& list) {
  return bcfcommon::AppendSchemaList(
      nodes, kTypeNames, static_cast<int>(list.GetKind()),
      list.GetKind() == ExtensionKind::SnippetType, list.GetValues());
}

const Extension* OwnerList(const BCF* owner, ExtensionKind kind) {
  if (owner == nullptr) return nullptr;
  // The caller gets a borrowed pointer, null for a missing list, and must not delete it or use it
  // after the root drops the list.
  return owner->GetList(kind).get();
}

}  // namespace bcf20
