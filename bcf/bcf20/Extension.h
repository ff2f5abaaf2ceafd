// Extension: one value list of a BCF 2.0 archive (topic types, statuses,
// priorities, labels, users or snippet types; 2.0 has no stages). The root
// owns up to one list per kind; "extensions.xsd" holds them as simple
// types. List-restricted setters accept a value only when the owning
// root's list of its kind holds it (bcf/common/ListRules.h).
//
// A list is not locked: it is changed by one thread at a time and may be
// read by the writing tasks while nobody changes it.

#ifndef BCF_BCF20_EXTENSION_H_
#define BCF_BCF20_EXTENSION_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class Extension;
}  // namespace bcf30

namespace bcf20 {

class BCF;

// The kinds in the order of the root's lists. The numbers are those of the
// 3.0 kinds of the same name; 2.0 stops before the 3.0 Stage (7).
enum class ExtensionKind : int32_t {
  None = 0,
  TopicType = 1,
  TopicStatus = 2,
  Priority = 3,
  TopicLabel = 4,
  User = 5,  // "UserIdType" in "extensions.xsd"
  SnippetType = 6,
};

// The number of kinds a root holds lists of, TopicType (1) to SnippetType
// (6).
inline constexpr size_t kExtensionKindCount = 6;

// The simple type name of a kind in "extensions.xsd" ("TopicType",
// "TopicStatus", "Priority", "TopicLabel", "UserIdType", "SnippetType");
// null for any other kind.
const char* ExtensionTypeName(ExtensionKind kind);

// The kind of a simple type name, compared exactly; None for any other
// name ("Stage", which 2.0 does not have, included).
ExtensionKind ExtensionKindOfType(const std::string& name);

class Extension {
 public:
  // Null for kind None; otherwise an empty list of that kind (any other
  // value is taken as it is).
  static std::unique_ptr<Extension> Create(ExtensionKind kind);

  virtual ~Extension() = default;

  virtual ExtensionKind GetKind() const = 0;

  // The values, compared byte for byte; no order among them.
  virtual const std::unordered_set<std::string>& GetValues() const = 0;

  // Inserts value (any text, blank ones too); a value already held stays
  // once.
  virtual void AddValue(const std::string& value) = 0;

  // Erases value; false when the list did not hold it.
  virtual bool RemoveValue(const std::string& value) = 0;

 protected:
  Extension() = default;
  Extension(const Extension&) = default;
  Extension& operator=(const Extension&) = default;
};

class ExtensionImpl : public Extension {
 public:
  explicit ExtensionImpl(ExtensionKind kind) : kind_(kind) {}
  ExtensionImpl(const ExtensionImpl&) = default;
  ExtensionImpl& operator=(const ExtensionImpl&) = default;
  // Copies kind and values through the interface.
  explicit ExtensionImpl(const Extension& other);
  // The 3.0 list's values; its kind when it is TopicType ... SnippetType,
  // otherwise None (the 3.0 Stage kind included, which 2.0 cannot hold).
  explicit ExtensionImpl(const bcf30::Extension& other);
  ~ExtensionImpl() override = default;

  ExtensionKind GetKind() const override { return kind_; }
  const std::unordered_set<std::string>& GetValues() const override {
    return values_;
  }
  void AddValue(const std::string& value) override;
  bool RemoveValue(const std::string& value) override;

  // The list of one simple type of an extension schema: its kind by name
  // and every value. An unknown name gives kind None and ok false.
  static bcfcommon::ReadResult<ExtensionImpl> ReadXml(
      const bcfcommon::SchemaSimpleType& type);

 private:
  ExtensionKind kind_;
  std::unordered_set<std::string> values_;
};

// The owner's list of a kind, as that kind's getter returns it; null when
// the owner is null, has no such list, or the kind is outside TopicType
// ... SnippetType. This is the list that list-restricted setters test
// against.
const Extension* OwnerList(const BCF* owner, ExtensionKind kind);

// Appends the simple type of list to the extension schema: in the
// redefine for the kinds the 2.0 markup schema has, at the schema's top
// level for snippet types (the markup schema has no such type, and
// redefining one would keep the schema from compiling). A list of a kind
// without name is written without name and gives false.
[[nodiscard]] bool WriteExtension(const bcfcommon::ExtensionSchemaNodes& nodes,
                                  const Extension& list);

}  // namespace bcf20

#endif  // BCF_BCF20_EXTENSION_H_
