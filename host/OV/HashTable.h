// OV::HashTable and OV::HashSet: the host's hashed containers. Both keep
// their entries in insertion order, which is the order of iteration, so
// that everything walked over them comes out the same on every run.
//
// Plain values; one object is used by one thread at a time. Lookups are
// constant time; deleting an entry is linear in the entries. The entries
// lie in one vector and the index is one flat table of their places, so
// adding allocates no node and a copy is two vector copies.

#ifndef HOST_OV_HASHTABLE_H_
#define HOST_OV_HASHTABLE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/OV/Array.h"

namespace OV {

namespace internal {

// Open addressing (linear probing) over the places of a container's
// entries. A slot holds the upper half of the entry's mixed hash and its
// place plus one (0: empty), so that growing needs no hash again and a
// probe compares keys only when the hashes agree.
class PlaceIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // The mixed hash that the index keeps of a key's std::hash value.
  static uint32_t Tag(size_t hash) {
    return static_cast<uint32_t>(
        (static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> 32);
  }

  // The place of the entry of tag for which same(place) holds, or kNone.
  template <class Same>
  uint32_t Find(uint32_t tag, Same&& same) const {
    if (slots_.empty()) return kNone;
    const size_t mask = slots_.size() - 1;
    for (size_t i = tag & mask;; i = (i + 1) & mask) {
      const uint64_t slot = slots_[i];
      if (slot == 0) return kNone;
      const uint32_t place = static_cast<uint32_t>(slot) - 1;
      if (static_cast<uint32_t>(slot >> 32) == tag && same(place)) return place;
    }
  }

  // Makes room for count entries, so that Put does not allocate. Grows by
  // doubling (at least eight slots, at most half of them used).
  void Reserve(size_t count) {
    if (count * 2 <= slots_.size()) return;
    size_t capacity = slots_.empty() ? 8 : slots_.size();
    while (count * 2 > capacity) capacity *= 2;
    std::vector<uint64_t> grown(capacity, 0);
    for (uint64_t slot : slots_) {
      if (slot != 0) PutInto(grown, slot);
    }
    slots_.swap(grown);
  }

  // Records place under tag; room for it must have been reserved.
  void Put(uint32_t tag, uint32_t place) {
    PutInto(slots_, (static_cast<uint64_t>(tag) << 32) | (place + 1ull));
  }

  // Forgets the entry at place; the places after it move down by one.
  void Erase(uint32_t place) {
    std::vector<uint64_t> kept(slots_.size(), 0);
    for (uint64_t slot : slots_) {
      if (slot == 0) continue;
      const uint32_t at = static_cast<uint32_t>(slot) - 1;
      if (at == place) continue;
      // The place moves down by one and stays above zero.
      PutInto(kept, at > place ? slot - 1 : slot);
    }
    slots_.swap(kept);
  }

  // Empties the index; its room stays for the entries to come.
  void Clear() { std::fill(slots_.begin(), slots_.end(), 0); }
  void Swap(PlaceIndex& other) noexcept { slots_.swap(other.slots_); }

 private:
  static void PutInto(std::vector<uint64_t>& slots, uint64_t slot) {
    const size_t mask = slots.size() - 1;
    size_t i = static_cast<uint32_t>(slot >> 32) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slot;
  }

  std::vector<uint64_t> slots_;  // size 0 or a power of two
};

}  // namespace internal

template <class K, class V>
class HashTable {
 public:
  using Entry = Pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  using iterator = typename std::vector<Entry>::iterator;

  // Adds the entry unless the key is present; false when it was.
  bool Add(const K& key, const V& value) {
    const uint32_t tag = TagOf(key);
    if (Find(key, tag) != internal::PlaceIndex::kNone) return false;
    index_.Reserve(entries_.size() + 1);
    entries_.push_back(Entry{key, value});
    index_.Put(tag, static_cast<uint32_t>(entries_.size() - 1));
    return true;
  }
  // Adds the entry or replaces the value of the key.
  void Put(const K& key, const V& value) {
    if (V* present = Get(key)) {
      *present = value;
      return;
    }
    Add(key, value);
  }
  // The value of key, or null.
  const V* Get(const K& key) const {
    const uint32_t place = Find(key, TagOf(key));
    return place == internal::PlaceIndex::kNone ? nullptr
                                                : &entries_[place].second;
  }
  V* Get(const K& key) {
    const uint32_t place = Find(key, TagOf(key));
    return place == internal::PlaceIndex::kNone ? nullptr
                                                : &entries_[place].second;
  }
  bool ContainsKey(const K& key) const {
    return Find(key, TagOf(key)) != internal::PlaceIndex::kNone;
  }
  // Removes the key's entry, keeping the order of the others.
  bool Delete(const K& key) {
    const uint32_t place = Find(key, TagOf(key));
    if (place == internal::PlaceIndex::kNone) return false;
    index_.Erase(place);
    entries_.erase(entries_.begin() + place);
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.Clear();
  }
  size_t GetSize() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  // Values may be changed through these; keys must not.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

 private:
  static uint32_t TagOf(const K& key) {
    return internal::PlaceIndex::Tag(std::hash<K>()(key));
  }
  uint32_t Find(const K& key, uint32_t tag) const {
    return index_.Find(tag,
                       [&](uint32_t place) { return entries_[place].first == key; });
  }

  std::vector<Entry> entries_;
  internal::PlaceIndex index_;
};

template <class T>
class HashSet {
 public:
  using const_iterator = typename std::vector<T>::const_iterator;

  HashSet() = default;
  HashSet(std::initializer_list<T> items) {
    for (const T& item : items) Add(item);
  }

  // Makes room for count items.
  void Reserve(size_t count) {
    items_.reserve(count);
    index_.Reserve(count);
  }

  // Adds item unless present; false when it was.
  bool Add(const T& item) {
    const uint32_t tag = TagOf(item);
    if (Find(item, tag) != internal::PlaceIndex::kNone) return false;
    index_.Reserve(items_.size() + 1);
    items_.push_back(item);
    index_.Put(tag, static_cast<uint32_t>(items_.size() - 1));
    return true;
  }
  bool Contains(const T& item) const {
    return Find(item, TagOf(item)) != internal::PlaceIndex::kNone;
  }
  // Removes item, keeping the order of the others.
  bool Delete(const T& item) {
    const uint32_t place = Find(item, TagOf(item));
    if (place == internal::PlaceIndex::kNone) return false;
    index_.Erase(place);
    items_.erase(items_.begin() + place);
    return true;
  }
  // Removes every item of other (one pass, linear in both sizes).
  void DeleteAll(const HashSet& other) {
    if (other.IsEmpty() || IsEmpty()) return;
    std::vector<T> kept;
    kept.reserve(items_.size());
    internal::PlaceIndex index;
    index.Reserve(items_.size());
    // Nothing below throws: both have their room.
    for (T& item : items_) {
      if (other.Contains(item)) continue;
      index.Put(TagOf(item), static_cast<uint32_t>(kept.size()));
      kept.push_back(std::move(item));
    }
    items_.swap(kept);
    index_.Swap(index);
  }
  void Clear() {
    items_.clear();
    index_.Clear();
  }
  size_t GetSize() const { return items_.size(); }
  bool IsEmpty() const { return items_.empty(); }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  static uint32_t TagOf(const T& item) {
    return internal::PlaceIndex::Tag(std::hash<T>()(item));
  }
  uint32_t Find(const T& item, uint32_t tag) const {
    return index_.Find(tag, [&](uint32_t place) { return items_[place] == item; });
  }

  std::vector<T> items_;
  internal::PlaceIndex index_;
};

}  // namespace OV

#endif  // HOST_OV_HASHTABLE_H_
