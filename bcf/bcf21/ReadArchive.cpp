// Reading a BCF 2.1 archive: the project file and the extension schema on
// the calling thread, then one task per topic, then one task per document
// or header file that a topic refers to.

#include <utility>

#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Markup.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/common/ArchiveReading.h"

namespace bcf21 {

namespace {

// Both overloads of ReadArchive end here. The const one passes a null owned; the rvalue one passes
// the address of the very map that entries refers to, so a change made through owned is also seen
// through entries.
bcfcommon::ReadResult<BCF> ReadEntries(
    const bcfcommon::FileMap& entries,
    const std::optional<std::string>& detailedVersion,
    bcfcommon::FileMap* owned,
    const bcfcommon::TopicFollowUp<Topic>& eachTopic = {}) {
  bcfcommon::ReadResult<BCFImpl> read =
      bcfcommon::ReadArchiveEntries<BCFImpl, ProjectImpl, ExtensionImpl, Topic>(
          entries, detailedVersion, bcfcommon::ProjectSchema::kIdRequired,
          ReadTopic, CollectExtensionValues, owned, eachTopic);
  // Moving the pointer turns the concrete BCFImpl into the BCF interface, and ok goes along
  // unchanged.
  return {std::move(read.object), read.ok};
}

}  // namespace

bcfcommon::ReadResult<BCF> ReadArchive(
    const bcfcommon::FileMap& entries,
    const std::optional<std::string>& detailedVersion) {
  return ReadEntries(entries, detailedVersion, nullptr);
}

bcfcommon::ReadResult<BCF> ReadArchive(
    bcfcommon::FileMap&& entries,
    const std::optional<std::string>& detailedVersion,
    const bcfcommon::ReadFollowUp<BCF>& then,
    const bcfcommon::TopicFollowUp<Topic>& eachTopic) {
  bcfcommon::ReadResult<BCF> read =
      ReadEntries(entries, detailedVersion, &entries, eachTopic);
  // Has to come after ReadEntries, which works on the same map. Once the map is moved here,
  // nothing below may use entries.
  bcfcommon::ReleaseEntries(std::move(entries), read, then);
  return read;
}

// Handed to the reader as its collecting step. The topic callback contributes the stage, and the
// comment callback adds nothing of its own.
void CollectExtensionValues(BCFImpl& root) {
  bcfcommon::CollectListValues<Project, Extension, ExtensionKind>(
      root, 7,
      [](auto& lists, const Topic& topic) {
        bcfcommon::AddListValue<Extension>(lists, ExtensionKind::Stage,
                                           topic.GetStage());
      },
      [](auto&, const Comment&) {});
}

}  // namespace bcf21
