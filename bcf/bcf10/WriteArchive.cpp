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
using bcfcommon::FileMap;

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
  bcfcommon::AddStoredFiles(bcf.GetFiles(), out, ok);
  return {std::move(out), ok.load()};
}

}  // namespace bcf10
