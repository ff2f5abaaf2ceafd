// The version file "bcf.version" of an archive and the version numbering.

#ifndef BCF_ARCHIVE_VERSIONFILE_H_
#define BCF_ARCHIVE_VERSIONFILE_H_

#include <cstdint>
#include <string>

#include "bcf/common/FileMap.h"

namespace bcfcommon {

// What "bcf.version" says.
enum class VersionId : uint32_t {
  Unsupported = 0,  // a VersionId other than the three below (also "1.0")
  BCF10 = 1,        // no entry "bcf.version"
  BCF20 = 2,
  BCF21 = 3,
  BCF30 = 4,
};

struct [[nodiscard]] VersionInfo {
  std::string detailedVersion;  // text of Version/DetailedVersion, or empty
  VersionId id = VersionId::Unsupported;
  bool ok = false;  // false: present but not XML, or no Version/VersionId
};

// Reads the entry "bcf.version" (exact name) of the unzipped entries.
VersionInfo ReadVersionFile(const FileMap& entries);

}  // namespace bcfcommon

#endif  // BCF_ARCHIVE_VERSIONFILE_H_
