// Reading and writing the entries of a BCF 3.0 archive: the archive-level
// files and the topics, each part in a task of its own.

#ifndef BCF_ARCHIVE_ARCHIVE30_H_
#define BCF_ARCHIVE_ARCHIVE30_H_

#include <memory>

#include "bcf/archive/FileMap.h"
#include "bcf/bcf30/BCF.h"

namespace bcf30 {

struct ArchiveReadResult {
  std::unique_ptr<BCF> root;  // never null
  bool ok = true;
};

// Turns the unzipped entries (lower-cased names) of a 3.0 archive into a
// root. ok is false when some part could not be read whole.
ArchiveReadResult ReadArchive(const bcfcommon::FileMap& entries);

// Adds the entries of the 3.0 archive of bcf to out. False when some part
// was written with omissions.
bool WriteArchive(const BCF& bcf, bcfcommon::FileMap& out);

}  // namespace bcf30

#endif  // BCF_ARCHIVE_ARCHIVE30_H_
