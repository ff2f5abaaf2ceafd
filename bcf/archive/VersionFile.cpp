#include "bcf/archive/VersionFile.h"

#include <pugixml.hpp>

#include "bcf/archive/Versions.h"
#include "bcf/common/XmlLimits.h"

namespace bcfcommon {

VersionInfo ReadVersionFile(const FileMap& entries) {
  VersionInfo info;
  auto it = entries.find("bcf.version");
  if (it == entries.end()) {
    info.id = VersionId::BCF10;
    info.ok = true;
    return info;
  }
  // Within the XML caps as every other entry: a huge version file is no
  // version.
  pugi::xml_document document;
  if (!LoadXmlWithinLimits(document, it->second.data(), it->second.size())) {
    return info;
  }
  pugi::xml_node version = document.child("Version");
  pugi::xml_attribute id = version.attribute("VersionId");
  if (!id) return info;
  info.detailedVersion = version.child("DetailedVersion").text().as_string();
  // Only the exact texts of the versions that have a version file count;
  // anything else ("1.0", "2.10", " 2.1") is unsupported.
  if (const bcf30::VersionRow* row = bcf30::FindVersionByFileId(id.as_string())) {
    info.id = row->id;
  }
  info.ok = true;
  return info;
}

}  // namespace bcfcommon
