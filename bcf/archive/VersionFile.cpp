#include "bcf/archive/VersionFile.h"

#include <pugixml.hpp>

namespace bcfcommon {

VersionInfo ReadVersionFile(const FileMap& entries) {
  VersionInfo info;
  auto it = entries.find("bcf.version");
  if (it == entries.end()) {
    info.id = VersionId::BCF10;
    info.ok = true;
    return info;
  }
  pugi::xml_document document;
  if (!document.load_buffer(it->second.data(), it->second.size(),
                            pugi::parse_default, pugi::encoding_auto)) {
    return info;
  }
  pugi::xml_node version = document.child("Version");
  pugi::xml_attribute id = version.attribute("VersionId");
  if (!id) return info;
  info.detailedVersion = version.child("DetailedVersion").text().as_string();
  const std::string text = id.as_string();
  if (text == "2.0") {
    info.id = VersionId::BCF20;
  } else if (text == "2.1") {
    info.id = VersionId::BCF21;
  } else if (text == "3.0") {
    info.id = VersionId::BCF30;
  }
  info.ok = true;
  return info;
}

}  // namespace bcfcommon
