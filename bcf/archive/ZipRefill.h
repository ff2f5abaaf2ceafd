// The markup and viewpoint entries of an unzipped archive, extracted
// again when a reader asks for bytes that were let go once parsed
// (bcfcommon::EntryFill).
//
// Each entry keeps one state word: whether its bytes are in place, let go,
// being put back or lost, and how many lookups have held them. Bytes are
// let go only by the one reader that held them; a second lookup keeps
// them for good. Bytes let go on another thread than the one that
// extracted them are handed back to that thread, which frees them at its
// next lookup: freeing into another thread's heap waits for that heap's
// lock while its owner allocates.

#ifndef BCF_ARCHIVE_ZIPREFILL_H_
#define BCF_ARCHIVE_ZIPREFILL_H_

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "bcf/archive/ZipDirectory.h"
#include "bcf/archive/ZipExtract.h"
#include "bcf/common/EntryFill.h"

namespace bcfcommon::zip {

class EntryRefill final : public EntryFill {
 public:
  using MakeExtractor = std::function<std::unique_ptr<EntryExtractor>()>;

  // makeExtractor gives an extractor over the same archive, which it
  // keeps open as long as the refill keeps it.
  explicit EntryRefill(MakeExtractor makeExtractor);
  EntryRefill(const EntryRefill&) = delete;
  EntryRefill& operator=(const EntryRefill&) = delete;

  // Whether the entry of that lower-cased name is one a reader parses
  // once (a markup or a viewpoint file), and so worth adding.
  static bool Parsed(const std::string& key);

  // Room for count entries, before they are added.
  void Reserve(size_t count) { index_.reserve(count); }

  // The calling thread, as Add's owner names it.
  static uint32_t ThisThread();

  // Adds bytes, the extracted bytes of record in a map that outlives the
  // refill, extracted on the thread owner. Before any reader reads the map.
  void Add(std::vector<uint8_t>* bytes, const EntryRecord& record,
           uint32_t owner);

  bool Hold(const std::vector<uint8_t>& bytes) override;
  void Release(const std::vector<uint8_t>& bytes) override;
  void Forget(const FileMap& map) override;
  void Discard() override;

 private:
  // The low two bits of a state word; the rest counts the holds.
  enum : uint32_t { kInPlace = 0, kBusy = 1, kLetGo = 2, kLost = 3 };
  static constexpr uint32_t kMode = 3;
  static constexpr uint32_t kHold = 4;

  struct Entry {
    std::vector<uint8_t>* bytes = nullptr;
    // What extraction needs of the record; the name only sized a read.
    uint64_t index = 0;
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    uint64_t headerOffset = 0;
    uint32_t crc = 0;
    uint16_t method = 0;
    bool encrypted = false;
    bool located = false;
    uint32_t owner = 0;  // the thread that allocated the bytes
    std::atomic<uint32_t> state{kInPlace};
  };

  // The bytes let go for one thread to free, a few threads sharing one.
  struct Returned {
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> bytes;
    std::atomic<bool> any{false};
  };
  static constexpr uint32_t kOwners = 64;

  // Frees what was handed back to the calling thread.
  void FreeReturned();

  // Extracts entry again into its bytes; false when it cannot.
  bool PutBack(Entry& entry);
  // The entry of bytes, or null once the map is forgotten.
  Entry* Find(const std::vector<uint8_t>& bytes) const;

  MakeExtractor makeExtractor_;  // outlives the extractors it made
  std::deque<Entry> entries_;
  std::unordered_map<const std::vector<uint8_t>*, Entry*> index_;
  std::atomic<bool> forgotten_{false};
  std::unique_ptr<Returned[]> returned_{new Returned[kOwners]};
  std::mutex mutex_;  // guards extractors_
  std::vector<std::unique_ptr<EntryExtractor>> extractors_;
};

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPREFILL_H_
