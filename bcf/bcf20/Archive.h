// Reading and writing the entries of a BCF 2.0 archive, and building a 2.0
// root from a 3.0 root for export. The archive-level files and the topics
// are each read or written in a task of their own on the shared pool
// (bcf/common/Tasks.h) and merged on the calling thread in launch order.
//
// The functions may run on several threads at once for different
// archives; the entry map and the roots must not change while they run.

#ifndef BCF_BCF20_ARCHIVE_H_
#define BCF_BCF20_ARCHIVE_H_

#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/WriteEntries.h"

namespace bcf20 {

// Turns the unzipped entries (lower-cased names) of a 2.0 archive into a
// root whose DetailedVersion is detailedVersion. "project.bcfp" (optional,
// as is its project's id) and the extension schema it names are read on
// the calling thread, then one task per entry ending in "/markup.bcf"
// (the first topic of a Guid in launch order is kept), then the values in
// use are added to the lists, then one task per document and internal
// header file that a kept topic refers to (found beside its markup, else
// in its Guid's folder; a name may leave the topic folder but never the
// archive). ok is false when some part could not be read whole; what the
// published 2.0 schema makes optional is no omission. The root is never
// null.
bcfcommon::ReadResult<BCF> ReadArchive(
    const bcfcommon::FileMap& entries,
    const std::optional<std::string>& detailedVersion);
// The same, taking the entries over: snapshots, bitmap images, snippet
// files, stored documents and header files move into the root instead of
// being copied, and the rest is released in parallel before the call
// returns. eachTopic, when given, runs on each topic in the task that read
// it.
bcfcommon::ReadResult<BCF> ReadArchive(
    bcfcommon::FileMap&& entries,
    const std::optional<std::string>& detailedVersion,
    const bcfcommon::TopicFollowUp<Topic>& eachTopic = {});

// The entries of the 2.0 archive of bcf, read through its interfaces:
// "bcf.version", "extensions.xsd", "project.bcfp" (when there is a project
// or a list, so that the lists' schema is named; its "Project", which the
// 2.0 schema requires, is always there), every topic's markup with its
// viewpoint files, snapshots, bitmaps and snippet, and the stored
// documents and header files that the topics refer to. Values are tested
// against bcf's own lists. ok is false when some part was written with
// omissions: a value the rules leave out, an internal document reference
// without path (its document is not in the archive), a stored file whose
// name would leave the archive (it is left out), or an entry whose name
// another entry with other bytes took first (names compared as the reader
// compares them, without case).
bcfcommon::WriteResult WriteArchive(const BCF& bcf);
// The same entries, the stored bytes (snapshots, bitmap images, snippet
// files, documents and header files) borrowed from bcf, which must
// outlive them.
bcfcommon::WriteEntriesResult WriteArchiveEntries(const BCF& bcf);

// A new 2.0 root holding source's project, six lists (2.0 has no stages)
// and topics, and the documents and header files those topics refer to.
// Each internal document is referenced by a path that names an entry of
// its own: "../" and its file name at the archive's root, unless another
// document or file with other bytes, or one of the archive's own files,
// takes that name, or the name would not stay at the root; it then lies in
// "documents/<its Guid>/" under its file name. A document without file
// name is left out: its reference gets the empty path, which writing
// reports. The DetailedVersion stays absent.
std::unique_ptr<BCF> ConvertFromBCF30(const bcf30::BCF& source);
// The same root for writing source at once: its snapshots, bitmap images
// and snippet files borrow the bytes that source stores instead of
// copying them (the getters still hand out copies). source must outlive
// the root and stay unchanged while the root lives.
std::unique_ptr<BCF> ConvertForWriting(const bcf30::BCF& source);

// Fills root from source as ConvertFromBCF30 does.
void ConvertBCF(BCFImpl& root, const bcf30::BCF& source);

// Converts every topic of source for owner, under the same Guids, each in
// a task of its own (the tasks only read source and store owner); null
// stays null.
TopicMap ConvertTopics(const bcf30::TopicMap& source, BCF* owner);

// "../" and the file name that topic's first reference to the document
// with a file name gives (backslashes turned into '/'); the empty text
// when the topic is not in source or none of its references to the
// document has a file name.
std::string ResolveDocumentPath(const bcf30::BCF& source,
                                const bcfcommon::Guid& topic,
                                const bcfcommon::Guid& document);

// Adds the types, statuses, priorities, people (present creation
// authors, modifiers and assignees, every comment author), comments'
// verbal statuses (to the statuses) and snippet types that topics and
// comments use to the root's lists, creating the lists that are missing
// (labels are not collected). A root without project then gets the
// project "Unknown" when one of its lists holds a value.
void CollectExtensionValues(BCFImpl& root);

}  // namespace bcf20

#endif  // BCF_BCF20_ARCHIVE_H_
