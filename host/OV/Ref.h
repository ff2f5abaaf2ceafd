// OV::Ref and OV::CountedPtr: counted pointers of the foundation. Ref
// counts with the counter policy given (OV::AtomicCounter: safe to share
// across threads); CountedPtr is the plain counted pointer. Dereferencing
// an empty one throws OV::NullReferenceException.

#ifndef HOST_OV_REF_H_
#define HOST_OV_REF_H_

#include <cstddef>
#include <memory>
#include <utility>

#include "host/OV/Exceptions.h"

namespace OV {

// The counter policy of references shared between threads.
struct AtomicCounter {};

template <class T, class Counter = AtomicCounter>
class Ref {
 public:
  Ref() = default;
  explicit Ref(std::shared_ptr<T> object) : object_(std::move(object)) {}
  template <class U>
  Ref(const Ref<U, Counter>& other) : object_(other.GetShared()) {}

  template <class... Args>
  static Ref Make(Args&&... args) {
    return Ref(std::make_shared<T>(std::forward<Args>(args)...));
  }

  bool IsNull() const { return object_ == nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  T* Get() const { return object_.get(); }
  const std::shared_ptr<T>& GetShared() const { return object_; }
  friend bool operator==(const Ref& a, std::nullptr_t) {
    return a.object_ == nullptr;
  }

 private:
  T& Deref() const {
    if (object_ == nullptr) throw NullReferenceException();
    return *object_;
  }

  std::shared_ptr<T> object_;
};

template <class T>
class CountedPtr {
 public:
  CountedPtr() = default;
  explicit CountedPtr(std::shared_ptr<T> object) : object_(std::move(object)) {}

  template <class... Args>
  static CountedPtr Make(Args&&... args) {
    return CountedPtr(std::make_shared<T>(std::forward<Args>(args)...));
  }

  bool IsNull() const { return object_ == nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  T* Get() const { return object_.get(); }
  long GetCount() const { return object_.use_count(); }
  friend bool operator==(const CountedPtr& a, std::nullptr_t) {
    return a.object_ == nullptr;
  }

 private:
  T& Deref() const {
    if (object_ == nullptr) throw NullReferenceException();
    return *object_;
  }

  std::shared_ptr<T> object_;
};

}  // namespace OV

#endif  // HOST_OV_REF_H_
