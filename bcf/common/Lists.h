// The list mechanics that every owned list of every BCF version shares:
// deep copies, appending a copy, removing by index, lists of plain values
// by index, Guid-keyed maps of owners, lists and maps built entry by entry
// from another version's model, the writer loop, the extension slots of a
// root, and the optional-bytes and optional-Guid rules.
//
// Lists are vectors of owners. An entry is null only when a null entry was
// copied in, and copies keep it null. The functions keep no state and work
// on the lists they are given; a list is used by one task at a time.

#ifndef BCF_COMMON_LISTS_H_
#define BCF_COMMON_LISTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/common/Guid.h"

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

template <typename T>
using GuidMap = std::unordered_map<bcfcommon::Guid, std::unique_ptr<T>>;

// The worker (CurrentWorker, Tasks.h) that read each topic of a root, so
// that the topic can later be freed on the thread that allocated it.
using TopicWorkers = std::unordered_map<bcfcommon::Guid, unsigned>;

// ---- Lists of plain values by index ----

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

// The writer loop over an owned list or a Guid-keyed map of owners: calls
// write(entry) for every entry that is not null, in the container's order.
// A null entry is left out. False when an entry was null or a call of
// write returned false; every other entry is still written.
template <typename Range, typename Write>
[[nodiscard]] bool WriteEach(const Range& range, Write&& write) {
  bool ok = true;
  for (const auto& item : range) {
    const auto& owner = [&]() -> const auto& {
      if constexpr (requires { item.second; }) {
        return item.second;
      } else {
        return item;
      }
    }();
    if (!owner) {
      ok = false;
      continue;
    }
    if (!write(*owner)) ok = false;
  }
  return ok;
}

// The extension lists of a root, one slot per kind, kinds numbered 1 to
// Count (each version has its own enumeration of kinds). A kind outside
// that range has no slot: Get gives an always empty holder and Set
// refuses it.
template <typename List, typename Kind, size_t Count>
class ListsByKind {
 public:
  const std::unique_ptr<List>& Get(Kind kind) const {
    static const std::unique_ptr<List> kNoList;
    const size_t slot = Slot(kind);
    return slot < Count ? lists_[slot] : kNoList;
  }

  // Takes list over as the list of kind (null removes it); false, and
  // nothing stored, for a kind without a slot.
  bool Set(Kind kind, std::unique_ptr<List> list) {
    const size_t slot = Slot(kind);
    if (slot >= Count) return false;
    lists_[slot] = std::move(list);
    return true;
  }

 private:
  static size_t Slot(Kind kind) {
    // Kind 0 wraps around to the largest value and so has no slot either.
    return static_cast<size_t>(static_cast<int64_t>(kind) - 1);
  }

  std::array<std::unique_ptr<List>, Count> lists_;
};

// No value clears the member (true); a present but empty vector is
// refused (false, member unchanged); any other value is copied (true).
bool SetOptionalBytes(std::optional<std::vector<uint8_t>>& member,
                      const std::optional<std::vector<uint8_t>>& value);

}  // namespace bcfcommon

#endif  // BCF_COMMON_LISTS_H_
