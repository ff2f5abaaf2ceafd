// Entries whose bytes are let go as soon as a reader has parsed them.
//
// The markup and viewpoint files of an archive are parsed once, and
// pugixml keeps its own copy: holding their bytes until the whole model
// is read would only raise the peak. An unzipper that can extract an
// entry again hands the readers a fill with the map; FindEntry holds the
// bytes it finds for the reader, and LoadEntryXml lets them go once
// parsed, unless someone else has held them too. Bytes that were let go
// are extracted again by the next FindEntry that asks for them, so a
// reader never sees the difference.
//
// The fill in effect is the calling thread's; tasks started on it carry
// it into the threads that run them (TaskList::Start).

#ifndef BCF_COMMON_ENTRYFILL_H_
#define BCF_COMMON_ENTRYFILL_H_

#include <cstdint>
#include <vector>

#include "bcf/common/FileMap.h"

namespace bcfcommon {

class EntryFill {
 public:
  virtual ~EntryFill() = default;

  // Holds bytes (an entry's bytes in a map) for a reader that keeps
  // them, putting them back in place first when they were let go; false
  // when they cannot be put back, and the entry then counts as missing.
  // True, doing nothing, for bytes this fill does not know.
  virtual bool Hold(const std::vector<uint8_t>& bytes) = 0;

  // Lets the bytes go when the reader that calls this, done with them, is
  // the only one that ever held them.
  virtual void Release(const std::vector<uint8_t>& bytes) = 0;

  // The map is about to be freed, when it is this fill's: from then on the
  // fill knows no bytes, so that a later map in the same memory is not
  // taken for it. Called once no reader reads the map.
  virtual void Forget(const FileMap& map) = 0;

  // Frees what the fill keeps to put the bytes of a forgotten map back;
  // nothing when Forget did not find the map its own. Called once no
  // reader reads the map, and may run while the map is freed.
  virtual void Discard() = 0;
};

// The fill in effect on this thread, or null.
EntryFill* CurrentEntryFill();

// Puts fill in effect on this thread for the scope's lifetime.
class ScopedEntryFill {
 public:
  explicit ScopedEntryFill(EntryFill* fill);
  ~ScopedEntryFill();
  ScopedEntryFill(const ScopedEntryFill&) = delete;
  ScopedEntryFill& operator=(const ScopedEntryFill&) = delete;

 private:
  EntryFill* previous_;
};

// Hold and Release by the fill in effect; without one, Hold is true.
inline bool HoldEntryBytes(const std::vector<uint8_t>& bytes) {
  EntryFill* fill = CurrentEntryFill();
  return fill == nullptr || fill->Hold(bytes);
}
inline void ReleaseEntryBytes(const std::vector<uint8_t>& bytes) {
  if (EntryFill* fill = CurrentEntryFill()) fill->Release(bytes);
}

// Forget by the fill in effect, before map is freed.
inline void ForgetEntries(const FileMap& map) {
  if (EntryFill* fill = CurrentEntryFill()) fill->Forget(map);
}

// Discard by the fill in effect.
inline void DiscardEntryFill() {
  if (EntryFill* fill = CurrentEntryFill()) fill->Discard();
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_ENTRYFILL_H_
