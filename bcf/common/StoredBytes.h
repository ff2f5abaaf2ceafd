// StoredBytes: the bytes of a file an element carries (a snapshot, a
// snippet's file, a bitmap's image), either owned or borrowed from a
// newer model that stores the same bytes where they lie, so a conversion
// for writing does not hold them twice. A borrow is dropped by any set;
// a copy of a StoredBytes always owns its bytes.
//
// Used by one task at a time, like the element that holds it.

#ifndef BCF_COMMON_STOREDBYTES_H_
#define BCF_COMMON_STOREDBYTES_H_

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace bcfcommon {

class StoredBytes {
 public:
  StoredBytes() = default;
  explicit StoredBytes(std::optional<std::vector<uint8_t>> bytes)
      : owned_(std::move(bytes)) {}
  // Borrows bytes when they are not null: they must then outlive this
  // value and stay unchanged. Otherwise owns what copy() gives (no value
  // for none).
  template <class Copy>
  static StoredBytes BorrowOr(const std::vector<uint8_t>* bytes, Copy copy) {
    if (bytes == nullptr) return StoredBytes(copy());
    StoredBytes stored;
    stored.borrowed_ = bytes;
    return stored;
  }

  // Copies own a copy of the bytes, borrowed or not.
  StoredBytes(const StoredBytes& other) : owned_(other.Copy()) {}
  StoredBytes& operator=(const StoredBytes& other);
  StoredBytes(StoredBytes&&) = default;
  StoredBytes& operator=(StoredBytes&&) = default;
  ~StoredBytes() = default;

  // The bytes where they lie, borrowed or owned; null for none.
  const std::vector<uint8_t>* Get() const {
    if (borrowed_ != nullptr) return borrowed_;
    return owned_ ? &*owned_ : nullptr;
  }
  // The bytes, or an empty vector for none.
  const std::vector<uint8_t>& GetOrEmpty() const;
  // A copy of the bytes; no value for none.
  std::optional<std::vector<uint8_t>> Copy() const {
    if (borrowed_ != nullptr) return *borrowed_;
    return owned_;
  }

  // Owns bytes (no value for none), dropping any borrow.
  void Set(std::optional<std::vector<uint8_t>> bytes) {
    owned_ = std::move(bytes);
    borrowed_ = nullptr;
  }
  // No value clears (true); a present but empty vector is refused (false,
  // unchanged); any other value is copied (true).
  bool SetUnlessEmpty(const std::optional<std::vector<uint8_t>>& bytes);

  // Takes the bytes out when they are not empty (none are left); no value
  // otherwise, unchanged. Borrowed bytes come out as a copy.
  std::optional<std::vector<uint8_t>> Release();
  // Takes whatever bytes there are out (empty for none), leaving none.
  // Borrowed bytes come out as a copy.
  std::vector<uint8_t> Take();

  // The owned bytes themselves, for a reader filling a new value that
  // borrows nothing (they may be claimed into later).
  std::optional<std::vector<uint8_t>>& Owned() { return owned_; }

 private:
  std::optional<std::vector<uint8_t>> owned_;
  // Borrowed in place of owned_ (which is then absent); null when owned_
  // holds the bytes.
  const std::vector<uint8_t>* borrowed_ = nullptr;
};

}  // namespace bcfcommon

#endif  // BCF_COMMON_STOREDBYTES_H_
