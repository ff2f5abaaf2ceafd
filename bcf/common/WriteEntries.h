// WriteEntries: the entries of an archive on their way out, from entry
// name to bytes that the entry either holds itself (the XML a writer
// produced) or borrows from the model being written (snapshots, bitmap
// images, stored documents and files), so that those bytes are deflated
// where they lie instead of being copied first.
//
// Borrowed bytes belong to the model, which must stay alive and unchanged
// until the entries are written. A map is filled by one thread; the zip
// writer then reads the entries from several tasks at once and lets each
// one's own bytes go once they are deflated. The map's iteration order is
// the order of the entries in the archive.

#ifndef BCF_COMMON_WRITEENTRIES_H_
#define BCF_COMMON_WRITEENTRIES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/common/FileMap.h"

namespace bcfcommon {

class EntryBytes {
 public:
  EntryBytes() = default;
  explicit EntryBytes(std::vector<uint8_t>&& own) : own_(std::move(own)) {}

  // Bytes that stay where they are; they must outlive the entry's use.
  static EntryBytes Borrow(const std::vector<uint8_t>& bytes) {
    EntryBytes entry;
    entry.borrowed_ = &bytes;
    return entry;
  }

  const uint8_t* data() const {
    return borrowed_ ? borrowed_->data() : own_.data();
  }
  size_t size() const { return borrowed_ ? borrowed_->size() : own_.size(); }
  bool empty() const { return size() == 0; }
  bool borrowed() const { return borrowed_ != nullptr; }

  // The bytes the entry holds itself, to be let go once they were used;
  // null for borrowed bytes, which stay with their owner.
  std::vector<uint8_t>* own() { return borrowed_ ? nullptr : &own_; }

  // The bytes as a vector, wherever they lie (no copy).
  const std::vector<uint8_t>& bytes() const {
    return borrowed_ ? *borrowed_ : own_;
  }
  operator const std::vector<uint8_t>&() const {  // NOLINT: read as bytes
    return bytes();
  }

  // Equal bytes, wherever either lies.
  friend bool operator==(const EntryBytes& a, const EntryBytes& b) {
    return a.size() == b.size() &&
           (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
  }
  friend bool operator==(const EntryBytes& a, const std::vector<uint8_t>& b) {
    return a.bytes() == b;
  }

 private:
  std::vector<uint8_t> own_;
  const std::vector<uint8_t>* borrowed_ = nullptr;
};

using WriteEntries = std::unordered_map<std::string, EntryBytes>;

// Bytes that an element stores, borrowed where data points to them (an
// element's accessor of its own bytes); else the copy that copy() gives
// (an optional vector), held by the entry; else none.
template <class Copy>
std::optional<EntryBytes> BorrowOrCopy(const std::vector<uint8_t>* data,
                                       Copy&& copy) {
  if (data != nullptr) return EntryBytes::Borrow(*data);
  if (std::optional<std::vector<uint8_t>> bytes = copy()) {
    return EntryBytes(std::move(*bytes));
  }
  return std::nullopt;
}

// Entries that hold their bytes themselves, in the order of entries.
inline WriteEntries OwnedEntries(FileMap&& entries) {
  WriteEntries out;
  out.reserve(entries.size());
  for (auto& [name, bytes] : entries) {
    out.emplace(name, EntryBytes(std::move(bytes)));
  }
  entries.clear();
  return out;
}

// Entries as plain bytes, borrowed ones copied: for callers that keep the
// entries beyond the model's life.
inline FileMap CopiedEntries(WriteEntries&& entries) {
  FileMap out;
  out.reserve(entries.size());
  for (auto& [name, bytes] : entries) {
    if (std::vector<uint8_t>* own = bytes.own()) {
      out.emplace(name, std::move(*own));
    } else {
      out.emplace(name, bytes.bytes());
    }
  }
  entries.clear();
  return out;
}

// What a writer of borrowing entries hands back: the entries and whether
// everything could be written (false: written with omissions). keeper
// holds what the entries borrow from when that is not the caller's own
// model (a model converted for the write); it goes only after the
// entries.
struct [[nodiscard]] WriteEntriesResult {
  std::shared_ptr<const void> keeper;
  WriteEntries entries;
  bool ok = true;
};

}  // namespace bcfcommon

#endif  // BCF_COMMON_WRITEENTRIES_H_
