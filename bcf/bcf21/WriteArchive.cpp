// Writing a BCF 2.1 archive: the archive-level files and each topic in a
// task of its own, merged in launch order (first name wins), then the
// stored documents and header files, which never replace a task's entry.
// The root and its parts are read through their interfaces.

#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Markup.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/common/ArchiveWriting.h"

namespace bcf21 {

namespace {

// The project goes into "project.bcfp" only with an id, which the 2.1
// schema requires.
constexpr bcfcommon::ArchiveRules kRules = {
    "2.1", 7, bcfcommon::ProjectSchema::kIdRequired};

}  // namespace

bcfcommon::WriteEntriesResult WriteArchiveEntries(const BCF& bcf) {
  return bcfcommon::WriteArchiveOf<ExtensionKind>(
      bcf, kRules, OwnerList, WriteExtension, WriteTopicEntries);
}

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  bcfcommon::WriteEntriesResult written = WriteArchiveEntries(bcf);
  return {bcfcommon::CopiedEntries(std::move(written.entries)), written.ok};
}

}  // namespace bcf21
