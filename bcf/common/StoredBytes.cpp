/*
 * Copies bytes into a holder and hands them out of it, whether it owns them or borrows them from
 * elsewhere.
 */
#include "bcf/common/StoredBytes.h"

#include <utility>

#include "bcf/common/Lists.h"

namespace bcfcommon {

StoredBytes& StoredBytes::operator=(const StoredBytes& other) {
  // Without the check, assigning a borrowing value to itself would turn the borrow into an owned
  // copy.
  if (this != &other) Set(other.Copy());
  return *this;
}

const std::vector<uint8_t>& StoredBytes::GetOrEmpty() const {
  static const std::vector<uint8_t> kEmpty;
  const std::vector<uint8_t>* bytes = Get();
  return bytes != nullptr ? *bytes : kEmpty;
}

bool StoredBytes::SetUnlessEmpty(
    const std::optional<std::vector<uint8_t>>& bytes) {
  if (!SetOptionalBytes(owned_, bytes)) return false;
  // Reached only once the new value is accepted, so a refused empty vector leaves the borrow in
  // place.
  borrowed_ = nullptr;
  return true;
}

std::optional<std::vector<uint8_t>> StoredBytes::Release() {
  const std::vector<uint8_t>* bytes = Get();
  if (bytes == nullptr || bytes->empty()) return std::nullopt;
  // Owned bytes move out; only borrowed ones are copied. (A conditional
  // expression of the two would copy both.)
  std::optional<std::vector<uint8_t>> out;
  if (borrowed_ != nullptr) {
    out = *borrowed_;
  } else {
    out = std::move(*owned_);
  }
  // A moved-from optional still holds a vector, so without this reset Get would return an empty
  // one instead of null.
  Set(std::nullopt);
  return out;
}

std::vector<uint8_t> StoredBytes::Take() {
  std::vector<uint8_t> out;
  if (borrowed_ != nullptr) {
    out = *borrowed_;
  } else if (owned_) {
    out = std::move(*owned_);
  }
  Set(std::nullopt);
  return out;
}

}  // namespace bcfcommon
