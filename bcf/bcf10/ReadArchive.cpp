// Reading a BCF 1.0 archive: one task per topic, then one task per header
// file that a topic names.

#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bcf/bcf10/Archive.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Markup.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Entries.h"

namespace bcf10 {

namespace {

using bcfcommon::FileMap;
using bcfcommon::MarkupEntries;

// One task per header file with a Filename; the first bytes of a name are
// kept. A file the archive does not hold is kept outside it, which 1.0
// allows: it is no omission.
void ReadReferencedFiles(BCFImpl& root, const FileMap& entries,
                         const MarkupEntries& markups) {
  std::vector<bcfcommon::StoredLookup> files;
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    const bcfcommon::TopicFolders folders(markups.at(guid), guid);
    for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
      if (!file) continue;
      std::optional<std::string> name = file->GetFilename();
      if (!name || name->empty()) continue;
      files.push_back({folders, std::move(*name)});
    }
  }
  // Files the archive lacks are kept outside it, which is no omission.
  std::atomic<bool> found{true};
  root.MutableFiles() =
      bcfcommon::LookUpStoredFiles(entries, {}, files, found).files;
}

}  // namespace

bcfcommon::ReadResult<BCF> ReadArchive(const FileMap& entries) {
  auto root = std::make_unique<BCFImpl>();
  std::atomic<bool> ok{true};
  bcfcommon::TopicsRead<Topic> topics = bcfcommon::ReadMarkupTopics<Topic>(
      entries, ok,
      [&entries](const std::string& name, bcfcommon::EntryClaims*) {
        return ReadTopic(entries, name);
      });
  root->MutableTopics() = std::move(topics.topics);
  ReadReferencedFiles(*root, entries, topics.markups);
  return {std::move(root), ok.load()};
}

}  // namespace bcf10
