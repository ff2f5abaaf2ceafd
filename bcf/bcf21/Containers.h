// The container mechanics of the BCF 2.1 model that bcf/common does not
// hold: lists of plain values by index, Guid-keyed maps of owners, the
// optional-Guid setter rule, and lists and maps built entry by entry from
// the 3.0 model.
//
// Templates without state; each works on the containers it is given, which
// one task uses at a time.

#ifndef BCF_BCF21_CONTAINERS_H_
#define BCF_BCF21_CONTAINERS_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"

namespace bcf21 {

template <typename T>
using GuidMap = std::unordered_map<bcfcommon::Guid, std::unique_ptr<T>>;

// Appends value and returns the count before the call (the new index).
template <typename T>
uint32_t AppendValue(std::vector<T>& values, const T& value) {
  uint32_t index = static_cast<uint32_t>(values.size());
  values.push_back(value);
  return index;
}

// Replaces the value at index; false when index is not below the count.
template <typename T>
bool ReplaceValueAt(std::vector<T>& values, uint32_t index, const T& value) {
  if (index >= values.size()) return false;
  values[index] = value;
  return true;
}

// Erases the value at index, later ones moving down; false when index is
// not below the count.
template <typename T>
bool EraseValueAt(std::vector<T>& values, uint32_t index) {
  if (index >= values.size()) return false;
  values.erase(values.begin() + index);
  return true;
}

// No value clears (true); the nil Guid is refused (false, unchanged);
// otherwise assigns (true).
inline bool SetOptionalGuid(std::optional<bcfcommon::Guid>& member,
                            const std::optional<bcfcommon::Guid>& value) {
  if (value && value->IsNil()) return false;
  member = value;
  return true;
}

// A new list holding, per entry of source, a new Impl built from the entry
// and args (null stays null). Source may be a list of another version's
// interface, as long as Impl has a constructor from it.
template <typename Impl, typename T, typename Source, typename... Args>
bcfcommon::OwnerList<T> ConvertList(const bcfcommon::OwnerList<Source>& source,
                                    Args&&... args) {
  bcfcommon::OwnerList<T> list;
  list.reserve(source.size());
  for (const std::unique_ptr<Source>& entry : source) {
    if (entry) {
      list.push_back(std::make_unique<Impl>(*entry, args...));
    } else {
      list.push_back(nullptr);
    }
  }
  return list;
}

// The same for a Guid-keyed map: the keys of source, a new Impl per entry
// built from the entry and args, null staying null. With Source = T and no
// args it is the deep copy of a map.
template <typename Impl, typename T, typename Source, typename... Args>
GuidMap<T> ConvertMap(
    const std::unordered_map<bcfcommon::Guid, std::unique_ptr<Source>>& source,
    Args&&... args) {
  GuidMap<T> map;
  map.reserve(source.size());
  for (const auto& [guid, entry] : source) {
    map.emplace(guid, entry ? std::make_unique<Impl>(*entry, args...)
                            : nullptr);
  }
  return map;
}

// Inserts a new Impl copied from item under the item's Guid unless the map
// holds that Guid already (the held entry then stays). Returns the Guid.
template <typename Impl, typename T>
bcfcommon::Guid InsertCopyIfAbsent(GuidMap<T>& map, const T& item) {
  bcfcommon::Guid guid = item.GetGuid();
  if (map.find(guid) == map.end()) {
    map.emplace(guid, std::make_unique<Impl>(item));
  }
  return guid;
}

}  // namespace bcf21

#endif  // BCF_BCF21_CONTAINERS_H_
