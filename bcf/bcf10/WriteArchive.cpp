// Writing a BCF 1.0 archive: each topic in a task of its own, merged in
// launch order (first name wins), then the root's stored header files,
// which never replace a topic's entry. The root and its parts are read
// through their interfaces.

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

using bcfcommon::ClearFlag;
using bcfcommon::WriteEntries;

bcfcommon::WriteEntriesResult WriteArchiveEntries(const BCF& bcf) {
  std::atomic<bool> ok{true};
  bcfcommon::TaskList<WriteEntries> topics;
  for (const auto& [guid, topic] : bcf.GetTopics()) {
    if (!topic) continue;
    const Topic* t = topic.get();
    topics.Start([t, &ok] {
      bcfcommon::WriteEntriesResult written = WriteTopicEntries(*t);
      if (!written.ok) ClearFlag(ok);
      return std::move(written.entries);
    });
  }
  bcfcommon::WriteEntriesResult result;
  WriteEntries& out = result.entries;
  topics.TakeAll([&out](WriteEntries entries) {
    for (auto& [name, bytes] : entries) out.try_emplace(name, std::move(bytes));
  });
  // Header files stay in their topic's folder, so no archive file's name
  // needs reserving.
  bcfcommon::AddStoredFiles(bcf.GetFiles(), out, {}, ok);
  result.ok = ok.load();
  return result;
}

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  bcfcommon::WriteEntriesResult written = WriteArchiveEntries(bcf);
  return {bcfcommon::CopiedEntries(std::move(written.entries)), written.ok};
}

}  // namespace bcf10
