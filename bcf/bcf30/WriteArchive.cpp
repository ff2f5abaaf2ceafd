// Writing a BCF 3.0 archive: the archive-level files and each topic in a
// task of its own, merged in launch order (first name wins), then the
// stored documents and files, which never replace a task's entry. The root
// and its parts are read through their interfaces. Image bytes, snippet
// files, documents and files that the root stores are borrowed by the
// entries, not copied.

#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>

#include <pugixml.hpp>

#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/ArchiveWriting.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"
#include "bcf/common/WriteEntries.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::EntryBytes;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::WriteEntries;

// One task's entries in the order its writer's map lists them, so that the
// merged map lists them as the writers' maps would.
using EntryList = std::vector<std::pair<std::string, EntryBytes>>;

EntryList Listed(WriteEntries&& entries) {
  EntryList out;
  out.reserve(entries.size());
  for (auto& [name, bytes] : entries) out.emplace_back(name, std::move(bytes));
  entries.clear();
  return out;
}

EntryList Owned(FileMap&& entries) {
  return Listed(bcfcommon::OwnedEntries(std::move(entries)));
}

struct DocumentListing {
  std::optional<std::string> description;
  std::string filename;
};
// The documents that topics refer to by Guid with a file name.
using DocumentList = std::unordered_map<Guid, DocumentListing>;

// Gathers the document list from the topics and starts one task per topic.
void WriteTopics(const BCF& bcf, DocumentList& documents,
                 std::atomic<bool>& ok,
                 bcfcommon::TaskList<EntryList>& tasks) {
  for (const auto& [guid, topic] : bcf.GetTopics()) {
    if (!topic) continue;
    for (const std::unique_ptr<DocumentReference>& reference :
         topic->GetDocumentReferences()) {
      std::optional<Guid> document = ReferencedDocument(reference.get(), ok);
      if (!document) continue;
      std::optional<std::string> filename = reference->GetFilename();
      if (!filename) {
        ClearFlag(ok);
        continue;
      }
      documents.try_emplace(
          *document,
          DocumentListing{reference->GetDocumentDescription(), *filename});
    }
    const Topic* t = topic.get();
    tasks.Start([t, &ok] {
      bcfcommon::WriteEntriesResult written = WriteTopicEntries(*t);
      if (!written.ok) ClearFlag(ok);
      return Listed(std::move(written.entries));
    });
  }
}

FileMap WriteVersionFile() {
  pugi::xml_document document;
  pugi::xml_node version = bcfcommon::StartDocument(document, "Version");
  version.append_attribute("VersionId") = "3.0";
  return bcfcommon::DocumentEntry("bcf.version", document);
}

FileMap WriteExtensionsFile(const BCF& bcf, std::atomic<bool>& ok) {
  pugi::xml_document document;
  pugi::xml_node extensions = bcfcommon::StartDocument(document, "Extensions");
  for (size_t kind = 1; kind <= kExtensionKindCount; ++kind) {
    const std::unique_ptr<Extension>& list =
        bcf.GetList(static_cast<ExtensionKind>(kind));
    if (list && !WriteExtension(extensions, *list)) ClearFlag(ok);
  }
  return bcfcommon::DocumentEntry("extensions.xml", document);
}

FileMap WriteProjectFile(const BCF& bcf, std::atomic<bool>& ok) {
  pugi::xml_document document;
  bcfcommon::AddXmlDeclaration(document);
  if (!WriteProject(document, *bcf.GetProject())) ClearFlag(ok);
  return bcfcommon::DocumentEntry("project.bcfp", document);
}

FileMap WriteDocumentsFile(const DocumentList& documents) {
  pugi::xml_document document;
  pugi::xml_node info = bcfcommon::StartDocument(document, "DocumentInfo");
  pugi::xml_node list = info.append_child("Documents");
  for (const auto& [guid, listing] : documents) {
    pugi::xml_node row = list.append_child("Document");
    // Listed documents have a Guid that is not nil.
    static_cast<void>(bcfcommon::AppendGuidAttribute(row, "Guid", guid));
    bcfcommon::AppendText(row, "Filename", listing.filename);
    if (listing.description) {
      bcfcommon::AppendText(row, "Description", *listing.description);
    }
  }
  return bcfcommon::DocumentEntry("documents.xml", document);
}

}  // namespace

bcfcommon::WriteEntriesResult WriteArchiveEntries(const BCF& bcf) {
  std::atomic<bool> ok{true};
  DocumentList documents;
  bcfcommon::TaskList<EntryList> tasks;
  tasks.Start([] { return Owned(WriteVersionFile()); });
  tasks.Start([&bcf, &ok] { return Owned(WriteExtensionsFile(bcf, ok)); });
  if (bcf.GetProject()) {
    tasks.Start([&bcf, &ok] { return Owned(WriteProjectFile(bcf, ok)); });
  }
  WriteTopics(bcf, documents, ok, tasks);
  if (!documents.empty()) {
    tasks.Start([&documents] { return Owned(WriteDocumentsFile(documents)); });
  }
  bcfcommon::WriteEntriesResult result;
  WriteEntries& out = result.entries;
  tasks.TakeAll([&out](EntryList entries) {
    for (auto& [name, bytes] : entries) out.try_emplace(name, std::move(bytes));
  });

  for (const auto& [guid, bytes] : bcf.GetDocuments()) {
    out.try_emplace(DocumentEntryName(guid), EntryBytes::Borrow(bytes));
  }
  // Header files come last, by the rule every version's writer follows: a
  // file may leave its topic's folder ("../model.ifc" lies at the
  // archive's root) but never the archive, and never takes the name of an
  // entry written before it or of an archive file of this version that was
  // not written; either is left out as an omission.
  bcfcommon::AddStoredFiles(
      bcf.GetFiles(), out,
      {"bcf.version", "project.bcfp", "extensions.xml", "documents.xml"}, ok);
  result.ok = ok.load();
  return result;
}

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  bcfcommon::WriteEntriesResult written = WriteArchiveEntries(bcf);
  return {bcfcommon::CopiedEntries(std::move(written.entries)), written.ok};
}

}  // namespace bcf30
