// Extension: one value list of a BCF 3.0 archive (topic types, statuses,
// priorities, labels, users, snippet types or stages). The root owns up to
// one list per kind; "extensions.xml" holds them all, one list element
// each. List-restricted setters accept a value only when the owning root's
// list of its kind holds it (bcf/common/ListRules.h).
//
// A list is not locked: it is changed by one thread at a time and may be
// read by the writing tasks while nobody changes it.

#ifndef BCF_BCF30_EXTENSION_H_
#define BCF_BCF30_EXTENSION_H_

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include <pugixml.hpp>

#include "bcf/common/ReadResult.h"

namespace bcf20 {
class Extension;
}  // namespace bcf20

namespace bcf21 {
class Extension;
}  // namespace bcf21

namespace bcf30 {

class BCF;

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

class Extension {
 public:
  // Null for kind None; otherwise an empty list of that kind (any other
  // value is accepted as it is).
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
  // A 2.1 list: its values, and its kind when that is TopicType ... Stage
  // (None otherwise).
  explicit ExtensionImpl(const bcf21::Extension& list);
  // A 2.0 list: its values, and its kind when that is TopicType ...
  // SnippetType (None otherwise).
  explicit ExtensionImpl(const bcf20::Extension& list);
  ~ExtensionImpl() override = default;

  ExtensionKind GetKind() const override { return kind_; }
  const std::unordered_set<std::string>& GetValues() const override {
    return values_;
  }
  void AddValue(const std::string& value) override;
  bool RemoveValue(const std::string& value) override;

  // Reads one list element of "extensions.xml" ("TopicTypes", "Users",
  // ...): every item child's text goes into the values, empty ones too. An
  // element of any other name gives an empty list of kind None and ok
  // false.
  static bcfcommon::ReadResult<ExtensionImpl> ReadXml(
      const pugi::xml_node& element);

  // Appends the list element of the kind to parent with one item per value
  // (an empty list gives an empty element). A kind outside 1 to 7 appends
  // nothing and returns false.
  [[nodiscard]] bool WriteXml(pugi::xml_node parent) const;

 private:
  ExtensionKind kind_;
  std::unordered_set<std::string> values_;
};

// The list element name of a kind ("TopicTypes" ...) and its item element
// name ("TopicType" ...); null outside 1 to 7.
const char* ExtensionListElementName(ExtensionKind kind);
const char* ExtensionItemElementName(ExtensionKind kind);

// The owner's list of a kind as the owner's getter of that kind returns it
// (GetTopicTypes for TopicType, ...); null when the owner is null, the
// owner has no such list, or the kind is outside 1 to 7. This is the list
// that list-restricted setters and writers test against.
const Extension* OwnerList(const BCF* owner, ExtensionKind kind);

// Appends the list element of any list, read through its interface (as
// ExtensionImpl::WriteXml).
[[nodiscard]] bool WriteExtension(pugi::xml_node parent, const Extension& list);

}  // namespace bcf30

#endif  // BCF_BCF30_EXTENSION_H_
