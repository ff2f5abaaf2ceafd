// Writing a BCF 3.0 archive: the archive-level files and each topic in a
// task of its own, merged in launch order (first name wins), then the
// stored documents and files, which never replace a task's entry.

#include <utility>
#include <variant>

#include <pugixml.hpp>

#include "bcf/bcf30/Archive.h"
#include "bcf/common/Entries.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;
using bcfcommon::Guid;

FileMap SingleEntry(const char* name, const pugi::xml_document& document) {
  FileMap entries;
  entries.emplace(name, bcfcommon::WriterData::SerializeXml(document));
  return entries;
}

pugi::xml_node AppendRootElement(pugi::xml_document& document,
                                 const char* name) {
  bcfcommon::AddXmlDeclaration(document);
  pugi::xml_node root = document.append_child(name);
  bcfcommon::AddSchemaNamespaces(root);
  return root;
}

// The normal form of a stored file's name (topic folder, '/', path inside
// it). No value when the path inside the folder is unsafe (see
// NormalizeRelativeEntryName): such a name would let a stored file land
// outside its topic, or outside the archive for whoever extracts it.
std::optional<std::string> StoredFileEntryName(const std::string& name) {
  std::string slashed = name;
  for (char& c : slashed) {
    if (c == '\\') c = '/';
  }
  const size_t slash = slashed.find('/');
  if (slash == std::string::npos || slash == 0) return std::nullopt;
  const std::string folder = slashed.substr(0, slash);
  if (folder == "." || folder == "..") return std::nullopt;
  std::optional<std::string> inside =
      bcfcommon::NormalizeRelativeEntryName(slashed.substr(slash + 1));
  if (!inside) return std::nullopt;
  return folder + '/' + *inside;
}

}  // namespace

bool WriteArchive(const BCF& bcf, FileMap& out) {
  std::atomic<bool> ok{true};
  DocumentList documents;
  bcfcommon::TaskList<FileMap> tasks;
  tasks.Start([] { return WriteVersionFile(); });
  tasks.Start([&bcf, &ok] { return WriteExtensionsFile(bcf, ok); });
  if (bcf.GetProject()) {
    tasks.Start([&bcf, &ok] { return WriteProjectFile(bcf, ok); });
  }
  WriteTopics(bcf, documents, ok, tasks);
  if (!documents.empty()) {
    tasks.Start([&documents] { return WriteDocumentsFile(documents); });
  }
  tasks.TakeAll([&out](FileMap entries) {
    for (auto& [name, bytes] : entries) out.try_emplace(name, std::move(bytes));
  });

  const BCFImpl* root = dynamic_cast<const BCFImpl*>(&bcf);
  if (root == nullptr) {
    // Stored documents and files are reachable only through the library's
    // own root.
    ClearFlag(ok);
    return ok.load();
  }
  for (auto& [name, bytes] : WriteBinaryFiles(root->GetDocuments())) {
    out.try_emplace(name, std::move(bytes));
  }
  for (const auto& [name, bytes] : root->GetFiles()) {
    std::optional<std::string> entry = StoredFileEntryName(name);
    if (!entry) {
      ClearFlag(ok);
      continue;
    }
    out.try_emplace(*entry, bytes);
  }
  return ok.load();
}

void WriteTopics(const BCF& bcf, DocumentList& documents,
                 std::atomic<bool>& ok,
                 bcfcommon::TaskList<FileMap>& tasks) {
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
      TopicWriteResult written = WriteTopic(*t);
      if (!written.ok) ClearFlag(ok);
      return std::move(written.entries);
    });
  }
}

FileMap WriteVersionFile() {
  pugi::xml_document document;
  pugi::xml_node version = AppendRootElement(document, "Version");
  version.append_attribute("VersionId") = "3.0";
  return SingleEntry("bcf.version", document);
}

FileMap WriteExtensionsFile(const BCF& bcf, std::atomic<bool>& ok) {
  pugi::xml_document document;
  pugi::xml_node extensions = AppendRootElement(document, "Extensions");
  const std::unique_ptr<Extension>* lists[] = {
      &bcf.GetTopicTypes(), &bcf.GetTopicStatuses(), &bcf.GetPriorities(),
      &bcf.GetTopicLabels(), &bcf.GetUsers(),        &bcf.GetSnippetTypes(),
      &bcf.GetStages()};
  for (const std::unique_ptr<Extension>* list : lists) {
    if (!*list) continue;
    const ExtensionImpl* impl = dynamic_cast<const ExtensionImpl*>(list->get());
    bool written = impl != nullptr ? impl->WriteXml(extensions)
                                   : ExtensionImpl(**list).WriteXml(extensions);
    if (!written) ClearFlag(ok);
  }
  return SingleEntry("extensions.xml", document);
}

FileMap WriteProjectFile(const BCF& bcf, std::atomic<bool>& ok) {
  pugi::xml_document document;
  bcfcommon::AddXmlDeclaration(document);
  const Project& project = *bcf.GetProject();
  const ProjectImpl* impl = dynamic_cast<const ProjectImpl*>(&project);
  bool written = impl != nullptr ? impl->WriteXml(document)
                                 : ProjectImpl(project).WriteXml(document);
  if (!written) ClearFlag(ok);
  return SingleEntry("project.bcfp", document);
}

FileMap WriteDocumentsFile(const DocumentList& documents) {
  pugi::xml_document document;
  pugi::xml_node info = AppendRootElement(document, "DocumentInfo");
  pugi::xml_node list = info.append_child("Documents");
  for (const auto& [guid, listing] : documents) {
    pugi::xml_node row = list.append_child("Document");
    bcfcommon::AppendGuidAttribute(row, "Guid", guid);
    bcfcommon::AppendText(row, "Filename", listing.filename);
    if (listing.description) {
      bcfcommon::AppendText(row, "Description", *listing.description);
    }
  }
  return SingleEntry("documents.xml", document);
}

FileMap WriteBinaryFiles(const DocumentMap& documents) {
  FileMap entries;
  for (const auto& [guid, bytes] : documents) {
    entries.emplace(DocumentEntryName(guid), bytes);
  }
  return entries;
}

}  // namespace bcf30
