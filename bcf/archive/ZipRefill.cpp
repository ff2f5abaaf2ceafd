/*
 * Extracted bytes that a reader has finished with are dropped here and extracted again from the
 * archive when they are next asked for. Entries are added first; then Hold and Release move each
 * one's state word between in place, busy, let go and lost, and whichever thread sets busy alone
 * touches that entry's bytes. Extractors are pooled between refills, and emptied buffers go back
 * to the thread that allocated them. Forget switches lookups off, and Discard frees the tables
 * only after that.
 */
#include "bcf/archive/ZipRefill.h"

#include <stdexcept>
#include <utility>

namespace bcfcommon::zip {

EntryRefill::EntryRefill(MakeExtractor makeExtractor)
    : makeExtractor_(std::move(makeExtractor)) {}

bool EntryRefill::Parsed(const std::string& key) {
  return key.ends_with(".bcf") || key.ends_with(".bcfv");
}

uint32_t EntryRefill::ThisThread() {
  static std::atomic<uint32_t> next{0};
  // Numbers are given out in order of first call and wrap at kOwners: the 65th thread gets 0 again
  // and shares the first thread's slot.
  thread_local const uint32_t self = next.fetch_add(1) % kOwners;
  return self;
}

void EntryRefill::FreeReturned() {
  Returned& mine = returned_[ThisThread()];
  // A stale false only puts the freeing off to a later Hold; the vector itself is guarded by the
  // mutex.
  if (!mine.any.load(std::memory_order_relaxed)) return;
  std::vector<std::vector<uint8_t>> bytes;
  {
    std::lock_guard<std::mutex> lock(mine.mutex);
    // Swapped out under the lock, the buffers are freed when the function returns, so a thread
    // handing bytes back does not wait for that.
    bytes.swap(mine.bytes);
    mine.any.store(false, std::memory_order_relaxed);
  }
}

void EntryRefill::Add(std::vector<uint8_t>* bytes, const EntryRecord& record,
                      uint32_t owner) {
  // A deque leaves its elements where they are as it grows, so the pointers kept in index_ stay
  // valid.
  Entry& entry = entries_.emplace_back();
  entry.owner = owner;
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
    // One known vector is enough to forget the whole refill; a map with none of them changes
    // nothing.
    if (index_.contains(&bytes)) {
      forgotten_.store(true, std::memory_order_release);
      return;
    }
  }
}

void EntryRefill::Discard() {
  if (!forgotten_.load(std::memory_order_acquire)) return;
  decltype(index_)().swap(index_);
  decltype(entries_)().swap(entries_);
  for (uint32_t owner = 0; owner < kOwners; ++owner) {
    decltype(returned_[owner].bytes)().swap(returned_[owner].bytes);
  }
  extractors_.clear();
}

bool EntryRefill::Hold(const std::vector<uint8_t>& bytes) {
  Entry* found = Find(bytes);
  if (found == nullptr) return true;
  FreeReturned();
  Entry& entry = *found;
  uint32_t state = entry.state.load(std::memory_order_acquire);
  for (;;) {
    switch (state & kMode) {
      case kInPlace:
        // A failed exchange reloads state, so the loop looks at the mode afresh. Adding kHold
        // leaves the mode bits alone: 4 becomes 8, still in place.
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
          // The caller's hold is counted in the same store, giving 4, so a later Release can let
          // the bytes go again. A lost entry stays lost.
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
  // With two holds the state is 8, the exchange fails and the bytes stay.
  if (!entry.state.compare_exchange_strong(state, kBusy,
                                           std::memory_order_acquire)) {
    return;
  }
  std::vector<uint8_t> gone = std::move(*entry.bytes);
  *entry.bytes = std::vector<uint8_t>();
  // Read before the state is published: from then on another thread may put the entry back and
  // overwrite its owner.
  const uint32_t owner = entry.owner;
  entry.state.store(kLetGo, std::memory_order_release);
  entry.state.notify_all();
  if (owner == ThisThread()) return;  // freed here, in its own heap
  Returned& theirs = returned_[owner];
  std::lock_guard<std::mutex> lock(theirs.mutex);
  theirs.bytes.push_back(std::move(gone));
  theirs.any.store(true, std::memory_order_relaxed);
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
    entry.owner = ThisThread();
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
