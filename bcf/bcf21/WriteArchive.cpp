// Writing a BCF 2.1 archive: the archive-level files and each topic in a
// task of its own, merged in launch order (first name wins), then the
// stored documents and header files, which never replace a task's entry.
// The root and its parts are read through their interfaces.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Markup.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/common/ArchiveWriting.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/ProjectFile.h"
#include "bcf/common/Xml.h"

namespace bcf21 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;

// bcf's list of kind through the interface's getters; null when none.
const Extension* ListOf(const BCF& bcf, int kind) {
  return OwnerList(&bcf, static_cast<ExtensionKind>(kind));
}

bool HasList(const BCF& bcf) {
  for (int kind = 1; kind <= 7; ++kind) {
    if (ListOf(bcf, kind) != nullptr) return true;
  }
  return false;
}

FileMap WriteExtensionsFile(const BCF& bcf, std::atomic<bool>& ok) {
  pugi::xml_document document;
  bcfcommon::ExtensionSchemaNodes nodes =
      bcfcommon::StartExtensionSchema(document, "markup.xsd");
  for (int kind = 1; kind <= 7; ++kind) {
    const Extension* list = ListOf(bcf, kind);
    if (list != nullptr && !WriteExtension(nodes, *list)) ClearFlag(ok);
  }
  return bcfcommon::DocumentEntry(bcfcommon::kExtensionSchemaName, document);
}

// Written when there is a project or a list: it names the extension
// schema, without which the lists are lost. The project goes in only with
// an id, which the schema requires; neither is an omission.
FileMap WriteProjectFile(const BCF& bcf) {
  const std::unique_ptr<Project>& project = bcf.GetProject();
  return bcfcommon::WriteProjectFile(
      project ? project->GetProjectId() : std::string(),
      project ? project->GetName() : std::nullopt,
      bcfcommon::kExtensionSchemaName);
}

}  // namespace

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  std::vector<bcfcommon::ArchiveFileWriter> files = {
      [&bcf](std::atomic<bool>&) {
        return bcfcommon::WriteVersionEntry("2.1", bcf.GetDetailedVersion());
      },
      [&bcf](std::atomic<bool>& ok) { return WriteExtensionsFile(bcf, ok); }};
  if (bcf.GetProject() || HasList(bcf)) {
    files.push_back([&bcf](std::atomic<bool>&) { return WriteProjectFile(bcf); });
  }
  return bcfcommon::WriteArchiveEntries(
      bcf, files, [&bcf](const Topic& topic) { return WriteTopic(topic, &bcf); },
      bcfcommon::EmptyStoredPath::kSkipped);
}

}  // namespace bcf21
