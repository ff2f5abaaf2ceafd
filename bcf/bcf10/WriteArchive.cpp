// Writing a BCF 1.0 archive: each topic in a task of its own, merged in
// launch order (first name wins), then the root's stored header files,
// which never replace a topic's entry. The root and its parts are read
// through their interfaces.

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bcf/bcf10/Archive.h"
#include "bcf/bcf10/Markup.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/common/Entries.h"
#include "bcf/common/ArchiveWriting.h"
#include "bcf/common/Tasks.h"

namespace bcf10 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;

// Adds the root's stored files under the entry names the reader finds them
// by. A key whose name would leave the archive, or that names no entry, is
// left out and clears ok: the zip layer is never handed such a name. Keys
// go in sorted, so that of two keys with one normal name the same one wins
// in every run.
void AddStoredFiles(const BCF& bcf, FileMap& out, std::atomic<bool>& ok) {
  const FileMap& files = bcf.GetFiles();
  if (files.empty()) return;
  std::vector<const FileMap::value_type*> sorted;
  sorted.reserve(files.size());
  for (const FileMap::value_type& file : files) sorted.push_back(&file);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  bcfcommon::TakenNames taken(out);
  for (const FileMap::value_type* file : sorted) {
    std::optional<std::string> name = bcfcommon::StoredKeyEntryName(file->first);
    if (!name || !bcfcommon::IsSafeEntryName(*name)) {
      ClearFlag(ok);
      continue;
    }
    taken.Add(out, std::move(*name), file->second, ok);
  }
}

}  // namespace

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  std::atomic<bool> ok{true};
  bcfcommon::TaskList<FileMap> topics;
  for (const auto& [guid, topic] : bcf.GetTopics()) {
    if (!topic) continue;
    const Topic* t = topic.get();
    topics.Start([t, &ok] {
      bcfcommon::WriteResult written = WriteTopic(*t);
      if (!written.ok) ClearFlag(ok);
      return std::move(written.entries);
    });
  }
  FileMap out;
  topics.TakeAll([&out](FileMap entries) {
    for (auto& [name, bytes] : entries) out.try_emplace(name, std::move(bytes));
  });
  AddStoredFiles(bcf, out, ok);
  return {std::move(out), ok.load()};
}

}  // namespace bcf10
