// The topic tasks of an archive reader: one task per entry whose name ends
// in "/markup.bcf" (at any folder depth), the topics taken in launch order
// and keyed by their own Guid, the first of a Guid kept. Every version's
// reader runs them the same way.
//
// The tasks share the entry map and only read it; each builds its own
// topic. The results are merged on the calling thread.

#ifndef BCF_COMMON_MARKUPTOPICS_H_
#define BCF_COMMON_MARKUPTOPICS_H_

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon {

// The markup entry each kept topic was read from, so that the files it
// names are looked up beside it.
using MarkupEntries = std::unordered_map<Guid, std::string>;

template <typename Topic>
struct MarkupTopics {
  GuidMap<Topic> topics;
  MarkupEntries markups;  // one per kept topic
};

// Runs read(name), which returns a ReadResult<Topic>, in one task per
// markup entry of entries, so read is called from several threads at once
// and must only read what it shares; an incomplete topic clears ok. The topics are
// moved in, not copied again; a null one is skipped, and of several of one
// Guid the first in launch order is kept, so that the result does not
// depend on scheduling.
template <typename Topic, typename Read>
MarkupTopics<Topic> ReadMarkupTopics(const FileMap& entries,
                                     std::atomic<bool>& ok, Read&& read) {
  struct Result {
    std::unique_ptr<Topic> topic;
    std::string entry;
  };
  TaskList<Result> tasks;
  for (std::string& name : FindEntriesBySuffix(entries, "/markup.bcf")) {
    tasks.Start([&read, &ok, name = std::move(name)] {
      ReadResult<Topic> topic = read(name);
      if (!topic.ok) ClearFlag(ok);
      return Result{std::move(topic.object), name};
    });
  }
  MarkupTopics<Topic> result;
  tasks.TakeAll([&](Result done) {
    if (!done.topic) return;
    const Guid guid = done.topic->GetGuid();
    if (result.topics.try_emplace(guid, std::move(done.topic)).second) {
      result.markups.emplace(guid, std::move(done.entry));
    }
  });
  return result;
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_MARKUPTOPICS_H_
