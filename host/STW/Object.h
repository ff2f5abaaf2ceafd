// STW: the host's object database. Every persistent host object derives
// from STW::Object, lives in the one database of the process and is
// reached through STW::Ref / STW::ConstRef. A reference can be empty, or
// name an object that has since been deleted; both read as absent
// (Exists() false, Get() null), and dereferencing either throws
// OV::NullReferenceException.
//
// The database is driven by the host's thread; creating and deleting are
// locked, references may be read from any thread while nothing is deleted.

#ifndef HOST_STW_OBJECT_H_
#define HOST_STW_OBJECT_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "host/OV/Array.h"
#include "host/OV/Exceptions.h"
#include "host/OV/UniString.h"

namespace STW {

// The database id of an object; 0 names nothing.
struct Id {
  uint64_t value = 0;

  OV::UniString ToString() const;
  friend bool operator==(const Id& a, const Id& b) {
    return a.value == b.value;
  }
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;

  Id GetId() const { return id_; }
  // The user who owns the object (0 when nobody does).
  short GetOwnerUser() const { return owner_user_; }
  void SetOwnerUser(short user) { owner_user_ = user; }

 private:
  friend class Database;
  Id id_;
  short owner_user_ = 0;
};

// Where a reference looks: cleared when its object is deleted.
struct Slot {
  Object* object = nullptr;
  Id id;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  // A reference of a base or const type from one of a derived type.
  template <class U,
            class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : slot_(other.GetSlot()) {}

  // True for a reference that was never set.
  bool IsNull() const { return slot_ == nullptr; }
  // True when the reference names an object that exists.
  bool Exists() const { return slot_ != nullptr && slot_->object != nullptr; }
  // The object, or null when the reference is empty or its object gone.
  T* Get() const {
    return slot_ != nullptr ? static_cast<T*>(slot_->object) : nullptr;
  }
  T* operator->() const {
    T* object = Get();
    if (object == nullptr) throw OV::NullReferenceException();
    return object;
  }
  T& operator*() const { return *operator->(); }
  Id GetId() const { return slot_ != nullptr ? slot_->id : Id{}; }

  const std::shared_ptr<const Slot>& GetSlot() const { return slot_; }
  explicit Ref(std::shared_ptr<const Slot> slot) : slot_(std::move(slot)) {}

  // A reference of type T to the object of other, which must be a T.
  template <class U>
  static Ref StaticCast(const Ref<U>& other) {
    return Ref(other.GetSlot());
  }

  // The same object (two empty references are equal).
  friend bool operator==(const Ref& a, const Ref& b) {
    return a.GetId() == b.GetId();
  }
  // Compared with nullptr a reference is equal when it names nothing that
  // exists (empty, or its object deleted).
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.Exists(); }

 private:
  std::shared_ptr<const Slot> slot_;
};

template <class T>
using ConstRef = Ref<const T>;
template <class T>
using RefList = OV::Array<Ref<T>>;
template <class T>
using ConstRefList = OV::Array<ConstRef<T>>;

// The object database of the process.
class Database {
 public:
  // Stores a new object of type T and returns its reference.
  template <class T, class... Args>
  Ref<T> Create(Args&&... args) {
    return Insert(std::make_unique<T>(std::forward<Args>(args)...));
  }
  template <class T>
  Ref<T> Insert(std::unique_ptr<T> object) {
    static_assert(std::is_base_of_v<Object, T>);
    return Ref<T>(Store(std::move(object)));
  }
  // Destroys the object; every reference to it then reads as absent.
  // False when it does not exist.
  bool Delete(Id id);
  // The number of objects held.
  size_t GetObjectCount() const;

 private:
  std::shared_ptr<const Slot> Store(std::unique_ptr<Object> object);

  struct Record {
    std::unique_ptr<Object> object;
    std::shared_ptr<Slot> slot;
  };
  mutable std::mutex mutex_;
  std::unordered_map<uint64_t, Record> objects_;
  uint64_t next_id_ = 1;
};

// The database of the process.
Database& GetDatabase();

}  // namespace STW

template <class T>
struct std::hash<STW::Ref<T>> {
  size_t operator()(const STW::Ref<T>& ref) const noexcept {
    return std::hash<uint64_t>()(ref.GetId().value);
  }
};

#endif  // HOST_STW_OBJECT_H_
