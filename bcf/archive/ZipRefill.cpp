#include "bcf/archive/ZipRefill.h"

#include <stdexcept>
#include <utility>

namespace bcfcommon::zip {

EntryRefill::EntryRefill(MakeExtractor makeExtractor,
                         std::function<void()> release)
    : makeExtractor_(std::move(makeExtractor)), release_(std::move(release)) {}

EntryRefill::~EntryRefill() {
  extractors_.clear();
  if (release_) release_();
}

bool EntryRefill::Parsed(const std::string& key) {
  return key.ends_with(".bcf") || key.ends_with(".bcfv");
}

void EntryRefill::Add(std::vector<uint8_t>* bytes, const EntryRecord& record) {
  Entry& entry = entries_.emplace_back();
  entry.bytes = bytes;
  entry.index = record.index;
  entry.size = record.size;
  entry.compressedSize = record.compressedSize;
  entry.headerOffset = record.headerOffset;
  entry.crc = record.crc;
  entry.method = record.method;
  entry.encrypted = record.encrypted;
  entry.located = record.located;
  index_.emplace(bytes, &entry);
}

EntryRefill::Entry* EntryRefill::Find(const std::vector<uint8_t>& bytes) const {
  if (forgotten_.load(std::memory_order_acquire)) return nullptr;
  auto found = index_.find(&bytes);
  return found == index_.end() ? nullptr : found->second;
}

void EntryRefill::Forget(const FileMap& map) {
  if (index_.empty()) return;
  for (const auto& [name, bytes] : map) {
    if (index_.contains(&bytes)) {
      forgotten_.store(true, std::memory_order_release);
      return;
    }
  }
}

bool EntryRefill::Hold(const std::vector<uint8_t>& bytes) {
  Entry* found = Find(bytes);
  if (found == nullptr) return true;
  Entry& entry = *found;
  uint32_t state = entry.state.load(std::memory_order_acquire);
  for (;;) {
    switch (state & kMode) {
      case kInPlace:
        if (entry.state.compare_exchange_weak(state, state + kHold,
                                              std::memory_order_acquire)) {
          return true;
        }
        break;
      case kBusy:
        entry.state.wait(state, std::memory_order_acquire);
        state = entry.state.load(std::memory_order_acquire);
        break;
      case kLetGo:
        if (entry.state.compare_exchange_weak(state, kBusy,
                                              std::memory_order_acquire)) {
          const bool back = PutBack(entry);
          entry.state.store(back ? kInPlace + kHold : kLost,
                            std::memory_order_release);
          entry.state.notify_all();
          return back;
        }
        break;
      default:  // kLost
        return false;
    }
  }
}

void EntryRefill::Release(const std::vector<uint8_t>& bytes) {
  Entry* found = Find(bytes);
  if (found == nullptr) return;
  Entry& entry = *found;
  // Only the one hold there ever was, the caller's.
  uint32_t state = kInPlace + kHold;
  if (!entry.state.compare_exchange_strong(state, kBusy,
                                           std::memory_order_acquire)) {
    return;
  }
  std::vector<uint8_t>().swap(*entry.bytes);
  entry.state.store(kLetGo, std::memory_order_release);
  entry.state.notify_all();
}

bool EntryRefill::PutBack(Entry& entry) {
  EntryRecord record;
  record.index = entry.index;
  record.size = entry.size;
  record.compressedSize = entry.compressedSize;
  record.headerOffset = entry.headerOffset;
  record.crc = entry.crc;
  record.method = entry.method;
  record.encrypted = entry.encrypted;
  record.located = entry.located;
  std::unique_ptr<EntryExtractor> extractor;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!extractors_.empty()) {
      extractor = std::move(extractors_.back());
      extractors_.pop_back();
    }
  }
  bool back = false;
  try {
    if (!extractor) extractor = makeExtractor_();
    *entry.bytes = extractor->Extract<std::vector<uint8_t>>(record);
    back = true;
  } catch (const std::exception&) {
    // The bytes were read once; an archive that cannot give them again
    // loses the entry.
  }
  if (extractor) {
    std::lock_guard<std::mutex> lock(mutex_);
    extractors_.push_back(std::move(extractor));
  }
  return back;
}

}  // namespace bcfcommon::zip
