#include "bcf/common/ArchiveReading.h"

#include <algorithm>
#include <filesystem>

namespace bcfcommon {

namespace {

// What a task that looks a stored file up hands back. The bytes are those
// of the entry map, which outlives the tasks: only the result that is kept
// is copied.
struct [[nodiscard]] FoundEntry {
  std::string key;
  const std::vector<uint8_t>* bytes = nullptr;  // null when not found
};

void StartLookups(TaskList<FoundEntry>& tasks, const FileMap& entries,
                  const std::vector<StoredLookup>& lookups) {
  for (const StoredLookup& lookup : lookups) {
    tasks.Start([&entries, &lookup] {
      EntryLookup entry = lookup.folders.FindStored(entries, lookup.path);
      // Stored under the topic's Guid and the path as it stands, as
      // GetDocument and GetFile name it.
      return FoundEntry{
          MakeEntryPath(lookup.folders.topic(),
                        std::filesystem::path(std::u8string(
                            lookup.path.begin(), lookup.path.end()))),
          entry.found ? &entry.bytes : nullptr};
    });
  }
}

FileMap TakeFound(TaskList<FoundEntry>& tasks, std::atomic<bool>& ok) {
  FileMap stored;
  tasks.TakeAll([&](FoundEntry found) {
    if (found.bytes == nullptr) {
      ClearFlag(ok);
      return;
    }
    if (stored.count(found.key) == 0) {
      stored.emplace(std::move(found.key), *found.bytes);
    }
  });
  return stored;
}

}  // namespace

std::vector<std::string> MarkupEntryNames(const FileMap& entries) {
  std::vector<std::string> names = FindEntriesBySuffix(entries, "/markup.bcf");
  std::sort(names.begin(), names.end());
  return names;
}

bool TakesTopicPlace(const Guid& guid, const std::string& candidate,
                     const std::string& kept) {
  const std::string own = FormatGuid(guid, false) + "/markup.bcf";
  return candidate == own && kept != own;
}

StoredFilesRead LookUpStoredFiles(const FileMap& entries,
                                  const std::vector<StoredLookup>& documents,
                                  const std::vector<StoredLookup>& files,
                                  std::atomic<bool>& ok) {
  TaskList<FoundEntry> documentTasks;
  TaskList<FoundEntry> fileTasks;
  StartLookups(documentTasks, entries, documents);
  StartLookups(fileTasks, entries, files);
  StoredFilesRead read;
  read.documents = TakeFound(documentTasks, ok);
  read.files = TakeFound(fileTasks, ok);
  return read;
}

}  // namespace bcfcommon
