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
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
  bool borrowed() const { return borrowed_ != nullptr; }

  // The bytes the entry holds itself, to be let go once they were used;
  // null for borrowed bytes, which stay with their owner.
  std::vector<uint8_t>* own() { return borrowed_ ? nullptr : &own_; }

 private:
  std::vector<uint8_t> own_;
  const std::vector<uint8_t>* borrowed_ = nullptr;
};

using WriteEntries = std::unordered_map<std::string, EntryBytes>;

// What a writer of borrowing entries hands back: the entries and whether
// everything could be written (false: written with omissions).
struct [[nodiscard]] WriteEntriesResult {
  WriteEntries entries;
  bool ok = true;
};

}  // namespace bcfcommon

#endif  // BCF_COMMON_WRITEENTRIES_H_
