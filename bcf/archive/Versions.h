// The table of BCF versions that the engine knows: one row per version,
// with the names people and files give it, its writer number and the
// functions that read its archives into a 3.0 root and write a 3.0 root as
// its archive. The reader, the writer and the tools find a version here,
// so that supporting a version means adding its row.
//
// The table is constant; safe from any thread.

#ifndef BCF_ARCHIVE_VERSIONS_H_
#define BCF_ARCHIVE_VERSIONS_H_

#include <optional>
#include <span>
#include <string>

#include "bcf/archive/Reader.h"
#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Writer.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/WriteEntries.h"

namespace bcf30 {

struct VersionRow {
  // How people and options name the version: "1.0", "2.0", "2.1", "3.0".
  const char* name;
  // The VersionId of its "bcf.version"; null for a version whose archives
  // have no version file.
  const char* fileId;
  bcfcommon::VersionId id;
  Version version;
  // Reads the unzipped entries of such an archive into a 3.0 root (never
  // null), upgrading older models; ok false: read with omissions. The
  // entries are taken over: stored bytes move into the model. Null when
  // this build cannot read the version.
  bcfcommon::ReadResult<BCF> (*read)(bcfcommon::FileMap&& entries,
                                     const bcfcommon::VersionInfo& info);
  // The entries of the archive of a 3.0 root in this version; ok false:
  // written with omissions. Stored bytes (snapshots, bitmap images,
  // snippet files, documents, header files) are borrowed, from the root
  // itself or from the model built for the version, which the result
  // keeps; the root must outlive the entries. Null when this build cannot
  // write it.
  bcfcommon::WriteEntriesResult (*write)(const BCF& bcf);
};

// Every row, oldest version first.
std::span<const VersionRow> Versions();

// The row of a writer version, of a detected version, of a name ("2.1"),
// or of the VersionId text of a version file (exactly, case included);
// null when there is none.
const VersionRow* FindVersion(Version version);
const VersionRow* FindVersion(bcfcommon::VersionId id);
const VersionRow* FindVersionByName(const std::string& name);
const VersionRow* FindVersionByFileId(const std::string& fileId);

// What a status means, in a few words ("read with omissions").
const char* ReadStatusText(ReadStatus status);
const char* WriteStatusText(WriteStatus status);

}  // namespace bcf30

#endif  // BCF_ARCHIVE_VERSIONS_H_
