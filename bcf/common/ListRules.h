// The membership rule of list-restricted values, shared by the models of
// every version that has extension lists: a value is accepted only when
// the owning root's list of its kind exists and holds it, compared byte
// for byte (no trimming, case-sensitive).
//
// The functions are templates over the list type, so that each version's
// own extension class can be used: List needs a GetValues() that returns a
// container of std::string (a set, or any range of strings). They keep no
// state and only read the list they are given.

#ifndef BCF_COMMON_LISTRULES_H_
#define BCF_COMMON_LISTRULES_H_

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace bcfcommon {

// True when list is null or its values do not hold value; false when the
// value is listed.
template <class List>
bool IsNotInExtension(const std::string& value, const List* list) {
  if (list == nullptr) return true;
  const auto& values = list->GetValues();
  if constexpr (requires { values.count(value); }) {
    return values.count(value) == 0;
  } else {
    return std::find(values.begin(), values.end(), value) == values.end();
  }
}

// The same for the owning pointer that a root's list getter returns.
template <class List>
bool IsNotInExtension(const std::string& value,
                      const std::unique_ptr<List>& list) {
  return IsNotInExtension(value, list.get());
}

// The rule of the optional list-restricted setters: no value resets the
// member (true); a value that is not listed is refused (false, member
// unchanged); any other value is stored (true). There is no blank test: a
// blank value is accepted when the list holds it.
template <class List>
bool SetOptionalListedString(std::optional<std::string>& member,
                             const std::optional<std::string>& value,
                             const List* list) {
  if (!value) {
    member.reset();
    return true;
  }
  if (IsNotInExtension(*value, list)) return false;
  member = value;
  return true;
}

template <class List>
bool SetOptionalListedString(std::optional<std::string>& member,
                             const std::optional<std::string>& value,
                             const std::unique_ptr<List>& list) {
  return SetOptionalListedString(member, value, list.get());
}

// The rule of the required list-restricted setters: a value that is not
// listed (or no list at all) is refused (false, member unchanged);
// otherwise it is assigned (true). No blank test.
template <class List>
bool SetListedString(std::string& member, const std::string& value,
                     const List* list) {
  if (IsNotInExtension(value, list)) return false;
  member = value;
  return true;
}

template <class List>
bool SetListedString(std::string& member, const std::string& value,
                     const std::unique_ptr<List>& list) {
  return SetListedString(member, value, list.get());
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_LISTRULES_H_
