// Writing a BCF 2.0 archive: the archive-level files and each topic in a
// task of its own, merged in launch order (first name wins), then the
// stored documents and header files, which never replace a task's entry.
// The root and its parts are read through their interfaces.

#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Markup.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/common/ArchiveWriting.h"

namespace bcf20 {

namespace {

// The 2.0 schema requires the project's element and makes its id
// optional.
constexpr bcfcommon::ArchiveRules kRules = {
    "2.0", static_cast<int>(kExtensionKindCount),
    bcfcommon::ProjectSchema::kProjectRequired};

}  // namespace

bcfcommon::WriteEntriesResult WriteArchiveEntries(const BCF& bcf) {
  return bcfcommon::WriteArchiveOf<ExtensionKind>(
      bcf, kRules, OwnerList, WriteExtension, WriteTopicEntries);
}

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  bcfcommon::WriteEntriesResult written = WriteArchiveEntries(bcf);
  return {bcfcommon::CopiedEntries(std::move(written.entries)), written.ok};
}

}  // namespace bcf20
