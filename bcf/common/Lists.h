// The list mechanics that every owned list of every BCF version shares:
// deep copies, appending a copy, removing by index, and the optional-bytes
// rule of snapshots and snippet data.
//
// Lists are vectors of owners. An entry is null only when a null entry was
// copied in, and copies keep it null. The functions keep no state and work
// on the lists they are given; a list is used by one task at a time.

#ifndef BCF_COMMON_LISTS_H_
#define BCF_COMMON_LISTS_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bcfcommon {

template <typename T>
using OwnerList = std::vector<std::unique_ptr<T>>;

// A new list with one new Impl per entry, built from the entry through its
// interface (Impl must have a constructor from const T&); null stays null.
template <typename Impl, typename T>
OwnerList<T> CopyList(const OwnerList<T>& source) {
  OwnerList<T> copy;
  copy.reserve(source.size());
  for (const std::unique_ptr<T>& entry : source) {
    if (entry) {
      copy.push_back(std::make_unique<Impl>(*entry));
    } else {
      copy.push_back(nullptr);
    }
  }
  return copy;
}

// Replaces target's entries by copies of source's. The copies are made
// before the old entries go, so passing one list twice keeps its content.
template <typename Impl, typename T>
void AssignList(OwnerList<T>& target, const OwnerList<T>& source) {
  OwnerList<T> copy = CopyList<Impl>(source);
  target.swap(copy);
}

// Appends a new Impl copied from item and returns the list's length before
// the append, which is the new entry's index.
template <typename Impl, typename T>
uint32_t AddCopy(OwnerList<T>& list, const T& item) {
  uint32_t index = static_cast<uint32_t>(list.size());
  list.push_back(std::make_unique<Impl>(item));
  return index;
}

// Destroys the entry at index and closes the gap; false (list unchanged)
// when index is not below the list's length.
template <typename T>
bool RemoveAt(OwnerList<T>& list, uint32_t index) {
  if (index >= list.size()) return false;
  list.erase(list.begin() + index);
  return true;
}

// No value clears the member (true); a present but empty vector is
// refused (false, member unchanged); any other value is copied (true).
bool SetOptionalBytes(std::optional<std::vector<uint8_t>>& member,
                      const std::optional<std::vector<uint8_t>>& value);

}  // namespace bcfcommon

#endif  // BCF_COMMON_LISTS_H_
