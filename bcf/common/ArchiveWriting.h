// The steps that the archive writers share: the version file, one task
// per archive-level file and per topic merged in launch order (the first
// bytes of a name win), and then the stored documents and header files,
// each under the entry name that the reader looks it up under, never
// replacing an entry a task wrote. Stored bytes are borrowed from the
// model written, which must outlive the entries.
//
// The templates read any version's root and topics through the operations
// both versions name alike. Writing tasks only read the root; the shared
// flag is only ever cleared.

#ifndef BCF_COMMON_ARCHIVEWRITING_H_
#define BCF_COMMON_ARCHIVEWRITING_H_

#include <atomic>
#include <initializer_list>
#include <filesystem>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ProjectFile.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/Tasks.h"
#include "bcf/common/WriteEntries.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

// The names of an archive's entries as the reader compares them (without
// case), for adding stored files after the entries a writer names itself
// without replacing one. Used by the writer's calling thread only.
class TakenNames {
 public:
  // Every entry out holds now is taken, and so is every name of reserved
  // (the version's own archive files, whether written or not: a stored
  // file under such a name would be read as that file).
  explicit TakenNames(const WriteEntries& out,
                      std::initializer_list<const char*> reserved = {});
  // Adds the entry to out unless its name is taken; a name taken by other
  // bytes loses these and clears ok (the same bytes under one name lose
  // nothing).
  void Add(WriteEntries& out, std::string name, EntryBytes bytes,
           std::atomic<bool>& ok);

 private:
  // Lower-cased name -> the bytes held under it in out; null for a
  // reserved name.
  std::unordered_map<std::string, const EntryBytes*> names_;
};

// Adds a root's stored files (keys as BCFImpl::SetFile makes them: a
// topic folder, '/', and the reference) to out, each under the entry name
// the readers look it up under (StoredKeyEntryName), after every entry out
// holds already. A key whose name would leave the archive or is no safe
// entry name is left out and clears ok, so the zip layer is never handed
// such a name; a name already taken (without case) keeps its first bytes,
// and other bytes under it are left out and clear ok; a reserved name
// (the version's own archive files) is never taken by a stored file. Keys are taken in
// sorted order, so that of two keys with one name the same one wins in
// every run. The entries borrow the bytes from files. Used on the
// writer's calling thread only.
void AddStoredFiles(const FileMap& files, WriteEntries& out,
                    std::initializer_list<const char*> reserved,
                    std::atomic<bool>& ok);

// The entry "bcf.version": "Version" with the schema namespaces and
// "VersionId" = versionId, holding "DetailedVersion" = detailed when it is
// present and not blank, else versionId.
FileMap WriteVersionEntry(const char* versionId,
                          const std::optional<std::string>& detailed);

// What a topic task hands back: the topic's own entries, and the stored
// documents and header files its references name, under their entry
// names.
struct TopicEntries {
  WriteEntries entries;
  WriteEntries documents;
  WriteEntries files;
};

// Where a root's stored bytes of a topic and path are: borrowed where the
// root hands them out, else a copy; none when nothing is stored there.
using StoredBytesGetter = std::function<std::optional<EntryBytes>(
    const Guid&, const std::filesystem::path&)>;

// Adds the stored bytes that get(topic, path) gives under the entry name
// that the reader looks them up under (StoredEntryName of the topic's
// folder and path). A name that would leave the archive is left out and
// clears ok; a path without stored bytes adds nothing; a name already in
// out keeps its first bytes.
void AddStoredFile(const Guid& topic, const std::string& path,
                   const StoredBytesGetter& get, WriteEntries& out,
                   std::atomic<bool>& ok);

// The stored documents (bcf.GetDocumentData, else bcf.GetDocument) and
// header files (bcf.GetFileData, else bcf.GetFile) of topic's internal
// references, by AddStoredFile. An internal reference without path or
// with the empty one names no entry: it clears ok, as the reader reports
// such a reference (and a document without file name is given the empty
// path to be reported so).
template <class BCF, class Topic>
void CollectStoredFiles(const BCF& bcf, const Topic& topic, TopicEntries& out,
                        std::atomic<bool>& ok) {
  const Guid& guid = topic.GetGuid();
  auto add = [&](const std::optional<std::string>& path, auto&& get,
                 WriteEntries& into) {
    if (!path || path->empty()) {
      ClearFlag(ok);
      return;
    }
    AddStoredFile(guid, *path, get, into, ok);
  };
  for (const auto& reference : topic.GetDocumentReferences()) {
    if (!reference || reference->GetIsExternal()) continue;
    add(
        reference->GetReferencedDocument(),
        [&](const Guid& t, const std::filesystem::path& p) {
          return BorrowOrCopy(bcf.GetDocumentData(t, p),
                              [&] { return bcf.GetDocument(t, p); });
        },
        out.documents);
  }
  for (const auto& file : topic.GetFiles()) {
    if (!file || file->GetIsExternal()) continue;
    add(
        file->GetReference(),
        [&](const Guid& t, const std::filesystem::path& p) {
          return BorrowOrCopy(bcf.GetFileData(t, p),
                              [&] { return bcf.GetFile(t, p); });
        },
        out.files);
  }
}

// Writes one archive-level file; may clear ok.
using ArchiveFileWriter = std::function<FileMap(std::atomic<bool>& ok)>;

// Joins the results of an archive's writing tasks, taken in launch
// order: every task's entries as they come (a name already present keeps
// its first bytes), then, at the end, the stored documents and after them
// the stored files, each in topic launch order. A stored file whose name
// (compared without case, as the reader compares names) is taken by other
// bytes is left out and clears ok. Used on the calling thread only.
class ArchiveEntryJoin {
 public:
  void AddEntries(WriteEntries&& entries);
  void AddEntries(FileMap&& entries) { AddEntries(OwnedEntries(std::move(entries))); }
  // The topic's own entries now, its stored files at Finish.
  void AddTopic(TopicEntries&& topic);
  [[nodiscard]] WriteEntries Finish(std::atomic<bool>& ok);

 private:
  WriteEntries out_;
  std::vector<TopicEntries> stored_;  // topics with stored files
};

// The entries of an archive: each of archiveFiles in a task of its own,
// then one task per topic of bcf (GetTopics) that calls
// writeTopic(topic), a WriteEntriesResult, and collects the topic's stored
// files; all joined by ArchiveEntryJoin. ok is false when some part was
// written with omissions.
template <class BCF, class WriteTopic>
WriteEntriesResult WriteArchiveEntries(
    const BCF& bcf, const std::vector<ArchiveFileWriter>& archiveFiles,
    WriteTopic&& writeTopic) {
  std::atomic<bool> ok{true};
  TaskList<FileMap> files;
  for (const ArchiveFileWriter& write : archiveFiles) {
    files.Start([&write, &ok] { return write(ok); });
  }
  TaskList<TopicEntries> topics;
  for (const auto& [guid, topic] : bcf.GetTopics()) {
    if (!topic) continue;
    const auto* t = topic.get();
    topics.Start([&bcf, &writeTopic, t, &ok] {
      TopicEntries result;
      WriteEntriesResult written = writeTopic(*t);
      if (!written.ok) ClearFlag(ok);
      result.entries = std::move(written.entries);
      CollectStoredFiles(bcf, *t, result, ok);
      return result;
    });
  }
  ArchiveEntryJoin join;
  files.TakeAll([&](FileMap entries) { join.AddEntries(std::move(entries)); });
  topics.TakeAll(
      [&](TopicEntries entries) { join.AddTopic(std::move(entries)); });
  WriteEntriesResult result;
  result.entries = join.Finish(ok);
  result.ok = ok.load();
  return result;
}

// What sets one version's archive apart from another's.
struct ArchiveRules {
  const char* versionId;        // "2.0", "2.1"
  int listKinds;                // the kinds 1 to listKinds have lists
  ProjectSchema projectSchema;  // how "project.bcfp" holds the project
};

// The extension schema "extensions.xsd" with the lists that listOf(kind)
// gives for the kinds 1 to kinds (null: none), each appended by
// writeList(nodes, list); a false result clears ok.
template <class Kind, class ListOf, class WriteList>
FileMap WriteExtensionSchemaEntry(int kinds, ListOf&& listOf,
                                  WriteList&& writeList,
                                  std::atomic<bool>& ok) {
  pugi::xml_document document;
  ExtensionSchemaNodes nodes = StartExtensionSchema(document, "markup.xsd");
  for (int kind = 1; kind <= kinds; ++kind) {
    const auto* list = listOf(static_cast<Kind>(kind));
    if (list != nullptr && !writeList(nodes, *list)) ClearFlag(ok);
  }
  return DocumentEntry(kExtensionSchemaName, document);
}

// The entries of a 2.0 or 2.1 archive of bcf (a version's root, read
// through its interfaces): "bcf.version"; "extensions.xsd" with the lists
// that listOf(&bcf, kind) gives, each by writeList(nodes, list);
// "project.bcfp" when bcf has a project or a list (it names the extension
// schema, without which the lists are lost; the project is written by the
// rules' schema, which is no omission); every topic by writeTopic(topic,
// &bcf), a WriteEntriesResult; and the stored files, borrowed from bcf.
// ok is false when some part was written with omissions.
template <class Kind, class BCF, class ListOf, class WriteList,
          class WriteTopic>
WriteEntriesResult WriteArchiveOf(const BCF& bcf, const ArchiveRules& rules,
                           ListOf&& listOf, WriteList&& writeList,
                           WriteTopic&& writeTopic) {
  auto list = [&](Kind kind) { return listOf(&bcf, kind); };
  bool anyList = false;
  for (int kind = 1; kind <= rules.listKinds; ++kind) {
    if (list(static_cast<Kind>(kind)) != nullptr) anyList = true;
  }
  std::vector<ArchiveFileWriter> files = {
      [&](std::atomic<bool>&) {
        return WriteVersionEntry(rules.versionId, bcf.GetDetailedVersion());
      },
      [&](std::atomic<bool>& ok) {
        return WriteExtensionSchemaEntry<Kind>(rules.listKinds, list, writeList,
                                               ok);
      }};
  if (bcf.GetProject() || anyList) {
    files.push_back([&](std::atomic<bool>&) {
      const auto& project = bcf.GetProject();
      return WriteProjectFile(project ? project->GetProjectId() : std::string(),
                              project ? project->GetName() : std::nullopt,
                              kExtensionSchemaName, rules.projectSchema);
    });
  }
  return WriteArchiveEntries(
      bcf, files, [&](const auto& topic) { return writeTopic(topic, &bcf); });
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_ARCHIVEWRITING_H_
