// Writing a BCF 2.0 archive: the archive-level files and each topic in a
// task of its own, merged in launch order (first name wins), then the
// stored documents and header files, which never replace a task's entry.
// The root and its parts are read through their interfaces.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Markup.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/common/ArchiveWriting.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/ProjectFile.h"
#include "bcf/common/Xml.h"

namespace bcf20 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;

constexpr int kKinds = static_cast<int>(kExtensionKindCount);

bool HasList(const BCF& bcf) {
  for (int kind = 1; kind <= kKinds; ++kind) {
    if (bcf.GetList(static_cast<ExtensionKind>(kind))) return true;
  }
  return false;
}

FileMap WriteExtensionsFile(const BCF& bcf, std::atomic<bool>& ok) {
  pugi::xml_document document;
  bcfcommon::ExtensionSchemaNodes nodes =
      bcfcommon::StartExtensionSchema(document, "markup.xsd");
  for (int kind = 1; kind <= kKinds; ++kind) {
    const std::unique_ptr<Extension>& list =
        bcf.GetList(static_cast<ExtensionKind>(kind));
    if (list && !WriteExtension(nodes, *list)) ClearFlag(ok);
  }
  return bcfcommon::DocumentEntry(bcfcommon::kExtensionSchemaName, document);
}

// Written when there is a project or a list: it names the extension
// schema, without which the lists are lost. The 2.0 schema requires its
// "Project" and makes the id optional; neither is an omission.
FileMap WriteProjectFile(const BCF& bcf) {
  const std::unique_ptr<Project>& project = bcf.GetProject();
  return bcfcommon::WriteProjectFile(
      project ? project->GetProjectId() : std::string(),
      project ? project->GetName() : std::nullopt,
      bcfcommon::kExtensionSchemaName,
      bcfcommon::ProjectSchema::kProjectRequired);
}

}  // namespace

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  std::vector<bcfcommon::ArchiveFileWriter> files = {
      [&bcf](std::atomic<bool>&) {
        return bcfcommon::WriteVersionEntry("2.0", bcf.GetDetailedVersion());
      },
      [&bcf](std::atomic<bool>& ok) { return WriteExtensionsFile(bcf, ok); }};
  if (bcf.GetProject() || HasList(bcf)) {
    files.push_back([&bcf](std::atomic<bool>&) { return WriteProjectFile(bcf); });
  }
  // A 2.0 document reference without path stands for a document that
  // could not be named (one without file name): it is not in the archive.
  return bcfcommon::WriteArchiveEntries(
      bcf, files, [&bcf](const Topic& topic) { return WriteTopic(topic, &bcf); },
      bcfcommon::EmptyStoredPath::kOmission);
}

}  // namespace bcf20
