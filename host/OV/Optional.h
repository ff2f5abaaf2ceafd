// OV::Optional: a value and a has-value flag. OV::Variant: one value of a
// few plain kinds, as usage parameters carry them.

#ifndef HOST_OV_OPTIONAL_H_
#define HOST_OV_OPTIONAL_H_

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "host/OV/Exceptions.h"
#include "host/OV/UniString.h"

namespace OV {

template <class T>
class Optional {
 public:
  Optional() = default;
  Optional(const T& value) : value_(value) {}
  Optional(T&& value) : value_(std::move(value)) {}

  bool HasValue() const { return value_.has_value(); }
  // Throws NullReferenceException when there is no value.
  const T& Get() const {
    if (!value_) throw NullReferenceException();
    return *value_;
  }
  T& Get() {
    if (!value_) throw NullReferenceException();
    return *value_;
  }
  void Set(const T& value) { value_ = value; }
  void Clear() { value_.reset(); }

  friend bool operator==(const Optional& a, const Optional& b) {
    return a.value_ == b.value_;
  }

 private:
  std::optional<T> value_;
};

class Variant {
 public:
  Variant() = default;
  explicit Variant(uint32_t value) : value_(value) {}
  explicit Variant(int32_t value) : value_(value) {}
  explicit Variant(bool value) : value_(value) {}
  explicit Variant(const UniString& value) : value_(value) {}

  bool IsUInt32() const { return std::holds_alternative<uint32_t>(value_); }
  // 0 when the variant holds another kind.
  uint32_t GetUInt32() const {
    const uint32_t* v = std::get_if<uint32_t>(&value_);
    return v != nullptr ? *v : 0;
  }

  friend bool operator==(const Variant& a, const Variant& b) {
    return a.value_ == b.value_;
  }

 private:
  std::variant<std::monostate, uint32_t, int32_t, bool, UniString> value_;
};

}  // namespace OV

#endif  // HOST_OV_OPTIONAL_H_
