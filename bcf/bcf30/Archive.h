// Reading and writing the entries of a BCF 3.0 archive: the archive-level
// files and the topics, each part in a task of its own on the shared pool
// (bcf/common/Tasks.h), merged on the calling thread in launch order.
//
// Both functions may run on several threads at once for different
// archives; the entry map and the root must not change while they run.

#ifndef BCF_BCF30_ARCHIVE_H_
#define BCF_BCF30_ARCHIVE_H_

#include <atomic>
#include <optional>
#include <string>

#include "bcf/bcf30/BCF.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/WriteEntries.h"

namespace bcf30 {

class DocumentReference;

// Turns the unzipped entries (lower-cased names) of a 3.0 archive into a
// root. The project and the lists are read on the calling thread, then one
// task per entry ending in "/markup.bcf" (the first topic of a Guid in
// launch order is kept), then one task per document and per internal
// header file that a kept topic refers to. ok is false when some part
// could not be read whole; the root is never null.
bcfcommon::ReadResult<BCF> ReadArchive(const bcfcommon::FileMap& entries);
// The same, taking the entries over: the stored documents' and header
// files' bytes move into the root instead of being copied, and the rest
// is released in parallel before the call returns.
bcfcommon::ReadResult<BCF> ReadArchive(bcfcommon::FileMap&& entries);

// The entries of the 3.0 archive of bcf. ok is false when some part was
// written with omissions: a value the rules leave out, or a stored file
// whose name would leave the archive (that file is left out).
bcfcommon::WriteResult WriteArchive(const BCF& bcf);

// The same entries, in the same order, where those holding bytes that the
// root stores (snapshots, bitmap images, documents, files) borrow them:
// bcf must stay alive and unchanged while the entries are used.
bcfcommon::WriteEntriesResult WriteArchiveEntries(const BCF& bcf);

// Adds the types, statuses, priorities, people, stages and snippet types
// that topics and comments use to the root's lists (labels are not
// collected), creating the lists that are missing.
void CollectExtensionValues(BCFImpl& root);

// "documents/" and the document Guid in lower-case canonical text: the
// entry of a stored document.
std::string DocumentEntryName(const bcfcommon::Guid& document);

// The stored document that reference names by Guid. No value for a URL
// (nothing to load or list), and no value with ok cleared for a null
// reference, one that names nothing, or one that names the nil Guid.
std::optional<bcfcommon::Guid> ReferencedDocument(
    const DocumentReference* reference, std::atomic<bool>& ok);

}  // namespace bcf30

#endif  // BCF_BCF30_ARCHIVE_H_
