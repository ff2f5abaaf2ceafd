// The stored files of an archive (header files, documents): the parallel
// lookups that find them beside a topic's markup on reading, and the set
// of names that adds them after a writer's own entries without replacing
// one.
//
// A lookup task only reads the shared entry map; its result points into
// that map, which must outlive the tasks, so that only the bytes that are
// kept get copied. TakenNames is used by the writer's calling thread only.

#ifndef BCF_COMMON_STOREDFILES_H_
#define BCF_COMMON_STOREDFILES_H_

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon {

// What a task that looks a stored file up hands back: the key the root
// keeps it under and the bytes of the entry map (null when not found).
struct [[nodiscard]] FoundEntry {
  std::string key;
  const std::vector<uint8_t>* bytes = nullptr;
};

using StoredLookups = TaskList<FoundEntry>;

// Starts one task that looks up the entry path names under the
// StoredEntryName rule in the topic's folders (beside the markup first,
// then in the Guid's folder). The result's key is the topic's Guid and the
// path as it stands (MakeEntryPath), as the roots' GetFile and GetDocument
// name it.
void StartStoredLookup(StoredLookups& tasks, const FileMap& entries,
                       const TopicFolders& folders, std::string path);

// Takes every result in launch order into stored: the first bytes of a
// key are kept and later ones dropped. Returns how many were not found.
size_t TakeStoredLookups(StoredLookups& tasks, FileMap& stored);

// The names of an archive's entries as the reader compares them (without
// case), for adding stored files after the entries a writer names itself.
class TakenNames {
 public:
  // Every entry out holds now is taken.
  explicit TakenNames(const FileMap& out);

  // Adds the entry to out unless its name is taken; a name taken by other
  // bytes loses these and clears ok (the same bytes under one name lose
  // nothing).
  void Add(FileMap& out, std::string name, std::vector<uint8_t> bytes,
           std::atomic<bool>& ok);

 private:
  // Lower-cased name -> the bytes held under it in out.
  std::unordered_map<std::string, const std::vector<uint8_t>*> names_;
};

}  // namespace bcfcommon

#endif  // BCF_COMMON_STOREDFILES_H_
