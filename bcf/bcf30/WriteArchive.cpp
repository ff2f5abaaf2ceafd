// Writing a BCF 3.0 archive: the archive-level files and each topic in a
// task of its own, merged in launch order (first name wins), then the
// stored documents and files, which never replace a task's entry. The root
// and its parts are read through their interfaces. Image bytes, documents
// and files that the root stores are borrowed by the entries, not copied.

#include <cstring>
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
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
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

EntryList Owned(FileMap&& entries) {
  EntryList out;
  out.reserve(entries.size());
  for (auto& [name, bytes] : entries) {
    out.emplace_back(name, EntryBytes(std::move(bytes)));
  }
  return out;
}

// A topic's entries for the archive: what its writer produced, except that
// an entry holding the very bytes of one of the topic's snapshots or bitmap
// images borrows them from the topic, and its copy is let go at once.
EntryList TopicEntries(const Topic& topic, FileMap&& written) {
  std::unordered_map<std::string, size_t> positions;
  positions.reserve(written.size());
  for (const auto& entry : written) {
    positions.emplace(entry.first, positions.size());
  }
  EntryList entries = Owned(std::move(written));
  auto borrow = [&](const std::string& name,
                    const std::vector<uint8_t>& stored) {
    auto found = positions.find(name);
    if (found == positions.end()) return;
    EntryBytes& bytes = entries[found->second].second;
    if (bytes.borrowed()) return;
    const std::vector<uint8_t>* copy = bytes.own();
    // Only bytes equal to the stored ones are replaced, whichever part of
    // the topic wrote the entry.
    if (copy->size() != stored.size() || stored.empty() ||
        std::memcmp(copy->data(), stored.data(), stored.size()) != 0) {
      return;
    }
    bytes = EntryBytes::Borrow(stored);
  };
  const Guid& guid = topic.GetGuid();
  for (const auto& [viewpointGuid, viewpoint] : topic.GetViewpoints()) {
    if (!viewpoint) continue;
    if (const std::vector<uint8_t>* snapshot = viewpoint->GetSnapshotData()) {
      borrow(bcfcommon::MakeEntryPath(
                 guid, SnapshotFileName(viewpoint->GetGuid(),
                                        viewpoint->GetSnapshotFormat())),
             *snapshot);
    }
    const std::unique_ptr<VisualizationInfo>& info =
        viewpoint->GetVisualizationInfo();
    if (!info) continue;
    for (const std::unique_ptr<Bitmap>& bitmap : info->GetBitmaps()) {
      if (!bitmap) continue;
      if (std::optional<std::string> name =
              bcfcommon::TopicEntryName(guid, bitmap->GetReference())) {
        borrow(*name, bitmap->GetBitmapData());
      }
    }
  }
  return entries;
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
      bcfcommon::WriteResult written = WriteTopic(*t);
      if (!written.ok) ClearFlag(ok);
      return TopicEntries(*t, std::move(written.entries));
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
  WriteEntries out;
  tasks.TakeAll([&out](EntryList entries) {
    for (auto& [name, bytes] : entries) out.try_emplace(name, std::move(bytes));
  });

  for (const auto& [guid, bytes] : bcf.GetDocuments()) {
    out.try_emplace(DocumentEntryName(guid), EntryBytes::Borrow(bytes));
  }
  // A stored file may leave its topic's folder ("../model.ifc" lies at the
  // archive's root) but never the archive: one that would is left out.
  for (const auto& [key, bytes] : bcf.GetFiles()) {
    std::optional<std::string> entry = bcfcommon::StoredKeyEntryName(key);
    if (!entry) {
      ClearFlag(ok);
      continue;
    }
    out.try_emplace(*entry, EntryBytes::Borrow(bytes));
  }
  return {std::move(out), ok.load()};
}

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  bcfcommon::WriteEntriesResult written = WriteArchiveEntries(bcf);
  bcfcommon::WriteResult result{{}, written.ok};
  result.entries.reserve(written.entries.size());
  for (auto& [name, bytes] : written.entries) {
    result.entries.try_emplace(
        name, std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size()));
  }
  return result;
}

}  // namespace bcf30
