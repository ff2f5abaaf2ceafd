// Reading and writing the entries of a BCF 3.0 archive: the archive-level
// files and the topics, each part in a task of its own.

#ifndef BCF_BCF30_ARCHIVE_H_
#define BCF_BCF30_ARCHIVE_H_

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bcf/common/FileMap.h"
#include "bcf/common/Tasks.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/common/ReadResult.h"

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

// ---- The steps of ReadArchive, in order ----

// "extensions.xml": each list element replaces the root's list of its kind;
// afterwards TopicTypes, TopicStatuses and Users exist, empty if need be.
void ReadExtensions(BCFImpl& root, std::atomic<bool>& ok,
                    const bcfcommon::FileMap& entries);

// One task per entry ending in "/markup.bcf"; the first topic of a Guid in
// launch order is kept.
void ReadTopics(BCFImpl& root, std::atomic<bool>& ok,
                const bcfcommon::FileMap& entries);

// Adds the types, statuses, priorities, people, stages and snippet types
// that topics and comments use to the root's lists (labels are not
// collected). TopicTypes, TopicStatuses and Users must exist.
void CollectExtensionValues(BCFImpl& root);

// One task per document and per internal header file that a topic refers
// to; the first bytes of a Guid or a name are kept.
void ReadReferencedFiles(BCFImpl& root, std::atomic<bool>& ok,
                         const bcfcommon::FileMap& entries);

class DocumentReference;

// "documents/" and the document Guid in lower-case canonical text: the
// entry of a stored document.
std::string DocumentEntryName(const bcfcommon::Guid& document);

// The stored document that reference names by Guid. No value for a URL
// (nothing to load or list), and no value with ok cleared for a null
// reference, one that names nothing, or one that names the nil Guid.
std::optional<bcfcommon::Guid> ReferencedDocument(
    const DocumentReference* reference, std::atomic<bool>& ok);

// Task bodies. The bytes are those of the entry map, which outlives the
// tasks: only the result that is kept is copied, so that many references to
// one large entry do not each cost a copy.
using DocumentFileResult =
    std::tuple<bool, bcfcommon::Guid, const std::vector<uint8_t>*>;
using ReferencedFileResult =
    std::tuple<bool, std::string, const std::vector<uint8_t>*>;
DocumentFileResult ReadDocumentFile(const bcfcommon::FileMap& entries,
                                    const bcfcommon::Guid& document,
                                    const std::string& name);
ReferencedFileResult ReadReferencedFile(const bcfcommon::FileMap& entries,
                                        const std::filesystem::path& path);

// ---- The parts of WriteArchive ----

struct DocumentListing {
  std::optional<std::string> description;
  std::string filename;
};
// The documents that topics refer to by Guid with a file name.
using DocumentList = std::unordered_map<bcfcommon::Guid, DocumentListing>;

// Gathers the document list from the topics and starts one task per topic.
void WriteTopics(const BCF& bcf, DocumentList& documents,
                 std::atomic<bool>& ok,
                 bcfcommon::TaskList<bcfcommon::FileMap>& tasks);

bcfcommon::FileMap WriteVersionFile();
bcfcommon::FileMap WriteExtensionsFile(const BCF& bcf, std::atomic<bool>& ok);
bcfcommon::FileMap WriteProjectFile(const BCF& bcf, std::atomic<bool>& ok);
bcfcommon::FileMap WriteDocumentsFile(const DocumentList& documents);

// One entry "documents/<guid>" per stored document.
bcfcommon::FileMap WriteBinaryFiles(const DocumentMap& documents);

}  // namespace bcf30

#endif  // BCF_BCF30_ARCHIVE_H_
