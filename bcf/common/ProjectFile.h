// The project file of BCF 2.0 and 2.1, "project.bcfp": "ProjectExtension"
// holding an optional "Project" (attribute "ProjectId", optional child
// "Name") and "ExtensionSchema", the name of the archive's extension
// schema.
//
// The functions keep no state; the reader only reads the shared entry map.

#ifndef BCF_COMMON_PROJECTFILE_H_
#define BCF_COMMON_PROJECTFILE_H_

#include <optional>
#include <string>

#include "bcf/common/FileMap.h"

namespace bcfcommon {

// The name of the project file and of the extension schema that writers
// name in it.
inline constexpr char kProjectFileName[] = "project.bcfp";
inline constexpr char kExtensionSchemaName[] = "extensions.xsd";

// What a project file holds.
struct [[nodiscard]] ProjectFileRead {
  // True when the entry is there and is well-formed XML: the version's
  // root then gets a project, with the empty id when the file names none.
  bool present = false;
  std::string projectId;
  std::optional<std::string> name;  // present even when empty
  std::string extensionSchema;      // empty when the file names none
  // False when the file is not well-formed XML, has no
  // "ProjectExtension", or has a "Project" without a "ProjectId" that the
  // version requires. A missing file is no omission: the published
  // schemas make it optional.
  bool ok = true;
};

// How a version's schema holds the project: 2.1 makes "Project" optional
// and its "ProjectId" required; 2.0 requires "Project" and makes its
// "ProjectId" optional.
enum class ProjectSchema { kIdRequired, kProjectRequired };

// Reads "project.bcfp" of entries (looked up case-insensitively).
ProjectFileRead ReadProjectFile(
    const FileMap& entries, ProjectSchema schema = ProjectSchema::kIdRequired);

// The entry "project.bcfp": "ProjectExtension" with the schema
// namespaces, then "Project" with "ProjectId" when projectId is not empty
// and "Name" when name is present (empty too), then "ExtensionSchema"
// naming extensionSchema. Without an id, "Project" is written only when
// the schema requires it (and then has no "ProjectId").
FileMap WriteProjectFile(const std::string& projectId,
                         const std::optional<std::string>& name,
                         const std::string& extensionSchema,
                         ProjectSchema schema = ProjectSchema::kIdRequired);

}  // namespace bcfcommon

#endif  // BCF_COMMON_PROJECTFILE_H_
