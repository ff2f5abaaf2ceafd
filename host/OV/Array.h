// OV::Array, OV::ArrayFB and OV::Pair: the host's sequence containers.
// An array keeps its elements in the order they were pushed; an ArrayFB
// reserves room for a few elements up front.
//
// Plain values; one object is used by one thread at a time.

#ifndef HOST_OV_ARRAY_H_
#define HOST_OV_ARRAY_H_

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace OV {

template <class A, class B>
struct Pair {
  A first{};
  B second{};

  friend bool operator==(const Pair& x, const Pair& y) {
    return x.first == y.first && x.second == y.second;
  }
};

template <class T>
class Array {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  Array() = default;
  Array(std::initializer_list<T> items) : items_(items) {}

  void Push(const T& item) { items_.push_back(item); }
  void Push(T&& item) { items_.push_back(std::move(item)); }
  size_t GetSize() const { return items_.size(); }
  bool IsEmpty() const { return items_.empty(); }
  void Clear() { items_.clear(); }
  void Reserve(size_t count) { items_.reserve(count); }

  // No bounds check beyond the standard library's.
  T& operator[](size_t index) { return items_[index]; }
  const T& operator[](size_t index) const { return items_[index]; }

  bool Contains(const T& item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
  }
  // Removes the element at index, keeping the order of the others.
  void DeleteAt(size_t index) { items_.erase(items_.begin() + index); }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  friend bool operator==(const Array& a, const Array& b) {
    return a.items_ == b.items_;
  }

 private:
  std::vector<T> items_;
};

// An array that reserves Inline places when made, so that short lists do
// not grow.
template <class T, size_t Inline>
class ArrayFB : public Array<T> {
 public:
  ArrayFB() { this->Reserve(Inline); }
};

}  // namespace OV

#endif  // HOST_OV_ARRAY_H_
