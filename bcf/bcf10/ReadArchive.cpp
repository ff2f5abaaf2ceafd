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
// With owned entries the files' bytes and the topics' claims (counted
// together) move out of them; else they are copied.
void ReadReferencedFiles(BCFImpl& root, const FileMap& entries,
                         const MarkupEntries& markups, FileMap* owned,
                         bcfcommon::EntryClaims& claims) {
  std::vector<bcfcommon::StoredLookup> files;
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    // Made for the first file named: most topics name none.
    std::optional<bcfcommon::TopicFolders> folders;
    for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
      if (!file) continue;
      std::optional<std::string> name = file->GetFilename();
      if (!name || name->empty()) continue;
      if (!folders) folders.emplace(*markups.at(guid), guid);
      files.push_back({*folders, std::move(*name)});
    }
  }
  // Files the archive lacks are kept outside it, which is no omission.
  std::atomic<bool> found{true};
  root.MutableFiles() =
      bcfcommon::LookUpStoredFiles(entries, {}, files, found, owned, &claims)
          .files;
}

bcfcommon::ReadResult<BCF> ReadEntries(const FileMap& entries,
                                       FileMap* owned) {
  auto root = std::make_unique<BCFImpl>();
  std::atomic<bool> ok{true};
  bcfcommon::TopicsRead<Topic> topics = bcfcommon::ReadMarkupTopics<Topic>(
      entries, ok,
      [&entries](const std::string& name, bcfcommon::EntryClaims* claims) {
        return ReadTopic(entries, name, claims);
      },
      owned != nullptr, owned != nullptr);
  root->MutableTopics() = std::move(topics.topics);
  root->MutableTopicWorkers() = std::move(topics.workers);
  ReadReferencedFiles(*root, entries, topics.markups, owned, topics.claims);
  return {std::move(root), ok.load()};
}

}  // namespace

bcfcommon::ReadResult<BCF> ReadArchive(const FileMap& entries) {
  return ReadEntries(entries, nullptr);
}

bcfcommon::ReadResult<BCF> ReadArchive(
    FileMap&& entries, const bcfcommon::ReadFollowUp<BCF>& then) {
  bcfcommon::ReadResult<BCF> read = ReadEntries(entries, &entries);
  bcfcommon::ReleaseEntries(std::move(entries), read, then);
  return read;
}

}  // namespace bcf10
