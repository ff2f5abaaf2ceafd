// Reading a BCF 2.0 archive: the project file and the extension schema on
// the calling thread, then one task per topic, then one task per document
// or header file that a topic refers to.

#include <utility>

#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Markup.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/common/ArchiveReading.h"

namespace bcf20 {

namespace {

// 2.0's schema makes the project's id optional.
bcfcommon::ReadResult<BCF> ReadEntries(
    const bcfcommon::FileMap& entries,
    const std::optional<std::string>& detailedVersion,
    bcfcommon::FileMap* owned,
    const bcfcommon::TopicFollowUp<Topic>& eachTopic = {}) {
  bcfcommon::ReadResult<BCFImpl> read =
      bcfcommon::ReadArchiveEntries<BCFImpl, ProjectImpl, ExtensionImpl, Topic>(
          entries, detailedVersion, bcfcommon::ProjectSchema::kProjectRequired,
          ReadTopic, CollectExtensionValues, owned, eachTopic);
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
    const bcfcommon::TopicFollowUp<Topic>& eachTopic) {
  bcfcommon::ReadResult<BCF> read =
      ReadEntries(entries, detailedVersion, &entries, eachTopic);
  bcfcommon::ReleaseEntries(std::move(entries));
  return read;
}

void CollectExtensionValues(BCFImpl& root) {
  // A comment's verbal status draws its values from the topic statuses.
  bcfcommon::CollectListValues<Project, Extension, ExtensionKind>(
      root, static_cast<int>(kExtensionKindCount),
      [](auto&, const Topic&) {},
      [](auto& lists, const Comment& comment) {
        bcfcommon::AddListValue<Extension>(lists, ExtensionKind::TopicStatus,
                                           comment.GetVerbalStatus());
      });
}

}  // namespace bcf20
