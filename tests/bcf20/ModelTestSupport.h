// Fixtures of the BCF 2.0 model tests: roots with the lists the tests use.

#ifndef BCF_TESTS_BCF20_MODELTESTSUPPORT_H_
#define BCF_TESTS_BCF20_MODELTESTSUPPORT_H_

#include <initializer_list>
#include <memory>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Extension.h"

namespace bcf20test {

// Gives root a list of kind holding values (replacing any list it had).
inline void SetValues(bcf20::BCFImpl& root, bcf20::ExtensionKind kind,
                      std::initializer_list<const char*> values) {
  auto list = std::make_unique<bcf20::ExtensionImpl>(kind);
  for (const char* value : values) list->AddValue(value);
  static_cast<void>(root.SetList(kind, std::move(list)));
}

// A root whose six lists hold two values each.
inline std::unique_ptr<bcf20::BCFImpl> MakeListedRoot() {
  using bcf20::ExtensionKind;
  auto root = std::make_unique<bcf20::BCFImpl>();
  SetValues(*root, ExtensionKind::TopicType, {"Issue", "Clash"});
  SetValues(*root, ExtensionKind::TopicStatus, {"Open", "Closed"});
  SetValues(*root, ExtensionKind::Priority, {"High", "Low"});
  SetValues(*root, ExtensionKind::TopicLabel, {"Architecture", "Structure"});
  SetValues(*root, ExtensionKind::User,
            {"alice@example.com", "bob@example.com"});
  SetValues(*root, ExtensionKind::SnippetType, {"IFC2X3", "JSON"});
  return root;
}

}  // namespace bcf20test

#endif  // BCF_TESTS_BCF20_MODELTESTSUPPORT_H_
