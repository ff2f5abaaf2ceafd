// OV::HashTable and OV::HashSet: the host's hashed containers. Both keep
// their entries in insertion order, which is the order of iteration, so
// that everything walked over them comes out the same on every run.
//
// Plain values; one object is used by one thread at a time. Lookups are
// constant time; deleting an entry is linear in the entries after it.

#ifndef HOST_OV_HASHTABLE_H_
#define HOST_OV_HASHTABLE_H_

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/OV/Array.h"

namespace OV {

template <class K, class V>
class HashTable {
 public:
  using Entry = Pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  using iterator = typename std::vector<Entry>::iterator;

  // Adds the entry unless the key is present; false when it was.
  bool Add(const K& key, const V& value) {
    if (index_.count(key) != 0) return false;
    index_.emplace(key, entries_.size());
    entries_.push_back(Entry{key, value});
    return true;
  }
  // Adds the entry or replaces the value of the key.
  void Put(const K& key, const V& value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = value;
      return;
    }
    Add(key, value);
  }
  // The value of key, or null.
  const V* Get(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Get(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
  // Removes the key's entry, keeping the order of the others.
  bool Delete(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + at);
    for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  size_t GetSize() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  // Values may be changed through these; keys must not.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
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
    index_.reserve(count);
  }

  // Adds item unless present; false when it was.
  bool Add(const T& item) {
    if (index_.count(item) != 0) return false;
    index_.emplace(item, items_.size());
    items_.push_back(item);
    return true;
  }
  bool Contains(const T& item) const { return index_.count(item) != 0; }
  // Removes item, keeping the order of the others.
  bool Delete(const T& item) {
    auto it = index_.find(item);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    items_.erase(items_.begin() + at);
    for (size_t i = at; i < items_.size(); ++i) index_[items_[i]] = i;
    return true;
  }
  // Removes every item of other (one pass, linear in both sizes).
  void DeleteAll(const HashSet& other) {
    std::vector<T> kept;
    kept.reserve(items_.size());
    for (T& item : items_) {
      if (!other.Contains(item)) kept.push_back(std::move(item));
    }
    items_ = std::move(kept);
    index_.clear();
    for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i], i);
  }
  void Clear() {
    items_.clear();
    index_.clear();
  }
  size_t GetSize() const { return items_.size(); }
  bool IsEmpty() const { return items_.empty(); }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  std::vector<T> items_;
  std::unordered_map<T, size_t> index_;
};

}  // namespace OV

#endif  // HOST_OV_HASHTABLE_H_
