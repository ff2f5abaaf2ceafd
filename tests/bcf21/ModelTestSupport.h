// Fixtures shared by the 2.1 model tests: roots with lists, and the Guids
// and points the tests use.

#ifndef BCF_TESTS_BCF21_MODELTESTSUPPORT_H_
#define BCF_TESTS_BCF21_MODELTESTSUPPORT_H_

#include <initializer_list>
#include <memory>
#include <vector>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"

namespace bcf21test {

inline const bcfcommon::Guid kGuidA =
    bcfcommon::ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
inline const bcfcommon::Guid kGuidB =
    bcfcommon::ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");
inline const bcfcommon::Guid kGuidC =
    bcfcommon::ParseGuid("0fb1c0d2-8a1e-4f55-9d3c-2b7e5a6f1c09");

// Gives root a list of kind holding values (replacing any list it had).
inline void SetValues(bcf21::BCFImpl& root, bcf21::ExtensionKind kind,
                      std::initializer_list<const char*> values) {
  auto list = std::make_unique<bcf21::ExtensionImpl>(kind);
  for (const char* value : values) list->AddValue(value);
  root.SetList(kind, std::move(list));
}

// A root whose lists hold the values the tests use.
inline std::unique_ptr<bcf21::BCFImpl> MakeListedRoot() {
  using bcf21::ExtensionKind;
  auto root = std::make_unique<bcf21::BCFImpl>();
  SetValues(*root, ExtensionKind::TopicType, {"Issue", "Clash", " "});
  SetValues(*root, ExtensionKind::TopicStatus, {"Open", "Closed"});
  SetValues(*root, ExtensionKind::Priority, {"High", "Low"});
  SetValues(*root, ExtensionKind::TopicLabel, {"A", "B", "C"});
  SetValues(*root, ExtensionKind::User,
            {"alice@example.com", "bob@example.com"});
  SetValues(*root, ExtensionKind::SnippetType, {"IFC2X3"});
  SetValues(*root, ExtensionKind::Stage, {"Design", "Build"});
  return root;
}

inline std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> bytes) {
  return std::vector<uint8_t>(bytes);
}

inline bool SamePoint(const bcfcommon::Point& p, double x, double y,
                      double z) {
  return p.GetX() == x && p.GetY() == y && p.GetZ() == z;
}

}  // namespace bcf21test

#endif  // BCF_TESTS_BCF21_MODELTESTSUPPORT_H_
