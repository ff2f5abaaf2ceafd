// Small builders of model fixtures shared by the tests.

#ifndef BCF_TESTS_SUPPORT_MODELFIXTURES_H_
#define BCF_TESTS_SUPPORT_MODELFIXTURES_H_

#include <initializer_list>
#include <memory>
#include <string>

#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/common/DateTime.h"

namespace bcftest {

// The date of a text that must parse.
inline bcfcommon::DateTime Date(const std::string& text) {
  return *bcfcommon::ParseDateTime(text);
}

// Gives root a list of kind holding values (replacing any list it had).
inline void SetValues(bcf30::BCFImpl& root, bcf30::ExtensionKind kind,
                      std::initializer_list<const char*> values) {
  auto list = std::make_unique<bcf30::ExtensionImpl>(kind);
  for (const char* value : values) list->AddValue(value);
  root.SetList(kind, std::move(list));
}

}  // namespace bcftest

#endif  // BCF_TESTS_SUPPORT_MODELFIXTURES_H_
