/*
 * Converts between the archive's project entry and plain project values. The reader goes from
 * entry lookup through XML parsing to the fields and reports problems in flags next to whatever it
 * could read. The writer builds a fresh document and returns it as an entry map.
 */
#include "bcf/common/ProjectFile.h"

#include <pugixml.hpp>

#include "bcf/common/Entries.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

ProjectFileRead ReadProjectFile(const FileMap& entries, ProjectSchema schema) {
  ProjectFileRead read;
  if (!FindEntry(entries, kProjectFileName).found) return read;
  XmlLoad file = LoadEntryXml(entries, kProjectFileName);
  if (!file.ok) {
    read.ok = false;
    return read;
  }
  // Set before the root is checked: well-formed XML with another root gives present true and ok
  // false, while malformed XML leaves both false.
  read.present = true;
  pugi::xml_node extension = file.document.child("ProjectExtension");
  if (!extension) {
    read.ok = false;
    return read;
  }
  if (pugi::xml_node project = extension.child("Project")) {
    if (schema == ProjectSchema::kIdRequired) {
      ReadRequiredAttribute(project, "ProjectId", read.projectId, read.ok);
    } else {
      read.projectId = project.attribute("ProjectId").as_string();
    }
    read.name = ReadOptionalText(project, "Name");
  }
  read.extensionSchema = extension.child("ExtensionSchema").text().as_string();
  return read;
}

FileMap WriteProjectFile(const std::string& projectId,
                         const std::optional<std::string>& name,
                         const std::string& extensionSchema,
                         ProjectSchema schema) {
  pugi::xml_document document;
  pugi::xml_node extension = StartDocument(document, "ProjectExtension");
  // With an empty id and the name "A", kIdRequired writes no "Project" and hence no name, while
  // kProjectRequired writes a "Project" holding just "Name".
  if (!projectId.empty() || schema == ProjectSchema::kProjectRequired) {
    pugi::xml_node project = extension.append_child("Project");
    if (!projectId.empty()) {
      project.append_attribute("ProjectId") = projectId.c_str();
    }
    if (name) AppendText(project, "Name", *name);
  }
  AppendText(extension, "ExtensionSchema", extensionSchema);
  return DocumentEntry(kProjectFileName, document);
}

}  // namespace bcfcommon
