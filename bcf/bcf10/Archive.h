// Reading and writing the entries of a BCF 1.0 archive, which holds
// nothing but topic folders: no version file, no project, no lists. The
// topics and the header files they store are each read or written in a
// task of their own on the shared pool (bcf/common/Tasks.h) and merged on
// the calling thread in launch order. The 1.0 root of a 3.0 root is built
// by ConvertFromBCF30 (FromBCF30.h).
//
// The functions may run on several threads at once for different
// archives; the entry map and the root must not change while they run.

#ifndef BCF_BCF10_ARCHIVE_H_
#define BCF_BCF10_ARCHIVE_H_

#include "bcf/bcf10/BCF.h"
#include "bcf/bcf10/FromBCF30.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/WriteEntries.h"

namespace bcf10 {

// Turns the unzipped entries (lower-cased names) of a 1.0 archive into a
// root: one task per entry ending in "/markup.bcf", at any folder depth
// (the first topic of a Guid in launch order is kept), then one task per
// header file that a kept topic names by a non-empty Filename, looked up
// beside its markup first, then in its Guid's folder (a name may leave the
// topic's folder but never the archive). A header file the archive holds
// is stored in the root under the topic's Guid and its Filename as it
// stands (BCF::GetFile); one it lacks is a model kept outside the archive
// and no omission, nor is a File without Filename. ok is false when a
// topic was not read whole; the root is never null.
bcfcommon::ReadResult<BCF> ReadArchive(const bcfcommon::FileMap& entries);
// The same, taking the entries over: snapshots and header files move into
// the root instead of being copied, and the rest is released before the
// call returns, while then(read), when given, runs in a task on the result
// (it may take the root over).
bcfcommon::ReadResult<BCF> ReadArchive(
    bcfcommon::FileMap&& entries,
    const bcfcommon::ReadFollowUp<BCF>& then = {});

// The entries of the 1.0 archive of bcf, read through its interfaces:
// every topic's markup with its viewpoint file and snapshot, then the
// stored header files under their normal names (a stored file never
// replaces a topic's own entry). No "bcf.version" is written. ok is false
// when a topic was written with omissions, when a stored file's name
// would leave the archive or does not name an entry (it is left out), or
// when an entry whose name another entry with other bytes took first was
// left out (names compared without case, as the reader compares them).
bcfcommon::WriteResult WriteArchive(const BCF& bcf);
// The same entries, the stored bytes (snapshots, bitmap images, snippet
// files, documents and header files) borrowed from bcf, which must
// outlive them.
bcfcommon::WriteEntriesResult WriteArchiveEntries(const BCF& bcf);

}  // namespace bcf10

#endif  // BCF_BCF10_ARCHIVE_H_
