/*
 * Looks stored files up in parallel tasks, gathers the results on the calling thread, and adds
 * files to a writer's entries under names compared without case.
 */
#include "bcf/common/StoredFiles.h"

#include <filesystem>
#include <utility>

namespace bcfcommon {

void StartStoredLookup(StoredLookups& tasks, const FileMap& entries,
                       const TopicFolders& folders, std::string path) {
  // The task holds its own copies of folders and path but only a reference to entries.
  tasks.Start([&entries, folders, path = std::move(path)] {
    EntryLookup entry = folders.FindStored(entries, path);
    return FoundEntry{
        MakeEntryPath(folders.topic(), std::filesystem::path(std::u8string(
                                           path.begin(), path.end()))),
        entry.found ? &entry.bytes : nullptr};
  });
}

size_t TakeStoredLookups(StoredLookups& tasks, FileMap& stored) {
  size_t missing = 0;
  tasks.TakeAll([&](FoundEntry found) {
    if (found.bytes == nullptr) {
      ++missing;
      return;
    }
    // A duplicate key is skipped without counting as missing.
    if (stored.count(found.key) == 0) {
      stored.emplace(std::move(found.key), *found.bytes);
    }
  });
  return missing;
}

TakenNames::TakenNames(const FileMap& out) {
  for (const auto& [name, bytes] : out) names_.emplace(ToLower(name), &bytes);
}

void TakenNames::Add(FileMap& out, std::string name, std::vector<uint8_t> bytes,
                     std::atomic<bool>& ok) {
  // The null is a placeholder, filled below once the bytes have their place in out; later calls
  // compare against them there, so entries must not be removed from out meanwhile.
  auto [known, added] = names_.emplace(ToLower(name), nullptr);
  if (!added) {
    if (*known->second != bytes) ClearFlag(ok);
    return;
  }
  auto inserted = out.emplace(std::move(name), std::move(bytes));
  known->second = &inserted.first->second;
}

}  // namespace bcfcommon
