// Extension: one value list of a BCF 2.1 archive (topic types, statuses,
// priorities, labels, users, snippet types or stages), one simple type of
// its extension schema. The root owns up to one list per kind, and the
// list-restricted setters of topics, comments and snippets accept a value
// only when the owning root's list of its kind holds it
// (bcf/common/ListRules.h).
//
// A list is not locked: it is changed by one thread at a time and may be
// read by the writing tasks while nobody changes it.

#ifndef BCF_BCF21_EXTENSION_H_
#define BCF_BCF21_EXTENSION_H_

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "bcf/bcf30/Extension.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {

class BCF;

// The kinds of list, numbered as in every version that has lists; the
// users list is the simple type "UserIdType".
enum class ExtensionKind : int32_t {
  None = 0,
  TopicType = 1,
  TopicStatus = 2,
  Priority = 3,
  TopicLabel = 4,
  User = 5,
  SnippetType = 6,
  Stage = 7,
};

// True for the kinds 1 to 7.
bool IsListKind(ExtensionKind kind);

// The simple type of a kind in "extensions.xsd" ("TopicType",
// "TopicStatus", "Priority", "TopicLabel", "UserIdType", "SnippetType",
// "Stage"); null outside 1 to 7.
const char* ExtensionTypeName(ExtensionKind kind);

// The kind whose simple type is exactly name (case matters); None for any
// other text.
ExtensionKind ExtensionKindOfType(const std::string& name);

class Extension {
 public:
  // Null for kind None; otherwise an empty list of that kind (any other
  // number is taken as it is).
  static std::unique_ptr<Extension> Create(ExtensionKind kind);

  virtual ~Extension() = default;

  virtual ExtensionKind GetKind() const = 0;

  // The values, compared byte for byte; no order among them.
  virtual const std::unordered_set<std::string>& GetValues() const = 0;

  // Inserts value (any text, empty and blank ones too); a value already
  // held stays once.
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
  // Copies kind and values through the interface, the kind as it is.
  explicit ExtensionImpl(const Extension& other);
  // The list of a 3.0 archive: its values, and its kind when that is 1 to
  // 7 (None otherwise).
  explicit ExtensionImpl(const bcf30::Extension& source);
  ~ExtensionImpl() override = default;

  ExtensionKind GetKind() const override { return kind_; }
  const std::unordered_set<std::string>& GetValues() const override {
    return values_;
  }
  void AddValue(const std::string& value) override;
  bool RemoveValue(const std::string& value) override;

  // The list of one simple type of "extensions.xsd": its kind from the
  // type's name, every value (empty ones too; repeated ones once). A name
  // that is missing or none of the seven gives a list of kind None and ok
  // false.
  static bcfcommon::ReadResult<ExtensionImpl> ReadXml(
      const bcfcommon::SchemaSimpleType& type);

 private:
  ExtensionKind kind_;
  std::unordered_set<std::string> values_;
};

// The owner's list of a kind as the owner's getter of that kind returns it
// (GetTopicTypes for TopicType, ...); null when the owner is null, has no
// such list, or the kind is outside 1 to 7. This is the list that the
// list-restricted setters test against.
const Extension* OwnerList(const BCF* owner, ExtensionKind kind);

// Appends the simple type of any list, read through its interface, to the
// extension schema: into the redefine for the types that the 2.1 markup
// schema has, at the top level for "SnippetType", which it lacks. A kind
// outside 1 to 7 is written without name and base, values and all, and
// makes the result false.
[[nodiscard]] bool WriteExtension(const bcfcommon::ExtensionSchemaNodes& nodes,
                                  const Extension& list);

}  // namespace bcf21

#endif  // BCF_BCF21_EXTENSION_H_
