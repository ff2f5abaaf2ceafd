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

 private:
  ExtensionKind kind_;
  std::unordered_set<std::string> values_;
};

// The owner's list of a kind, as that kind's getter returns it; null when
// the owner is null, has no such list, or the kind is outside TopicType
// ... SnippetType. This is the list that list-restricted setters test
// against.
const Extension* OwnerList(const BCF* owner, ExtensionKind kind);

}  // namespace bcf20

#endif  // BCF_BCF20_EXTENSION_H_
