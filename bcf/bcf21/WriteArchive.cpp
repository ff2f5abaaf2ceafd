// Writing a BCF 2.1 archive: the archive-level files and each topic in a
// task of its own, merged in launch order (first name wins), then the
// stored documents and header files, which never replace a task's entry.
// The root and its parts are read through their interfaces.

#include <atomic>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include <pugixml.hpp>

#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Markup.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/common/Entries.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/ProjectFile.h"
#include "bcf/common/StoredFiles.h"
#include "bcf/common/Tasks.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf21 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;
using bcfcommon::Guid;

// bcf's list of kind through the interface's getters; null when none.
const Extension* ListOf(const BCF& bcf, int kind) {
  return OwnerList(&bcf, static_cast<ExtensionKind>(kind));
}

bool HasList(const BCF& bcf) {
  for (int kind = 1; kind <= 7; ++kind) {
    if (ListOf(bcf, kind) != nullptr) return true;
  }
  return false;
}

FileMap WriteVersionFile(const BCF& bcf) {
  pugi::xml_document document;
  pugi::xml_node version = bcfcommon::StartDocument(document, "Version");
  version.append_attribute("VersionId") = "2.1";
  std::optional<std::string> detailed = bcf.GetDetailedVersion();
  bcfcommon::AppendText(version, "DetailedVersion",
                        detailed && !bcfcommon::IsBlank(*detailed) ? *detailed
                                                                   : "2.1");
  return bcfcommon::DocumentEntry("bcf.version", document);
}

FileMap WriteExtensionsFile(const BCF& bcf, std::atomic<bool>& ok) {
  pugi::xml_document document;
  bcfcommon::ExtensionSchemaNodes nodes =
      bcfcommon::StartExtensionSchema(document, "markup.xsd");
  for (int kind = 1; kind <= 7; ++kind) {
    const Extension* list = ListOf(bcf, kind);
    if (list != nullptr && !WriteExtension(nodes, *list)) ClearFlag(ok);
  }
  return bcfcommon::DocumentEntry(bcfcommon::kExtensionSchemaName, document);
}

// Written when there is a project or a list: it names the extension
// schema, without which the lists are lost. The project goes in only with
// an id, which the schema requires; neither is an omission.
FileMap WriteProjectFile(const BCF& bcf) {
  const std::unique_ptr<Project>& project = bcf.GetProject();
  return bcfcommon::WriteProjectFile(
      project ? project->GetProjectId() : std::string(),
      project ? project->GetName() : std::nullopt,
      bcfcommon::kExtensionSchemaName);
}

// What a topic task hands back: the topic's own entries, and the stored
// documents and header files its references name, under their entry
// names.
struct TopicEntries {
  FileMap entries;
  FileMap documents;
  FileMap files;
};

// Adds the stored bytes of one internal reference under the entry name
// that the reader looks it up under. A name that would leave the archive
// is left out and clears ok; a reference without stored bytes adds
// nothing.
template <typename Get>
void AddStored(const Guid& topic, const std::string& path, Get&& get,
               FileMap& out, std::atomic<bool>& ok) {
  std::optional<std::string> entry =
      bcfcommon::StoredEntryName(bcfcommon::FormatGuid(topic, false), path);
  if (!entry) {
    // The reference cannot be kept inside the archive: what it names is
    // lost to whoever reads the file.
    ClearFlag(ok);
    return;
  }
  if (out.count(*entry) != 0) return;
  if (std::optional<std::vector<uint8_t>> bytes = get(topic, path)) {
    out.emplace(std::move(*entry), std::move(*bytes));
  }
}

TopicEntries WriteTopicTask(const BCF& bcf, const Topic& topic,
                            std::atomic<bool>& ok) {
  TopicEntries result;
  bcfcommon::WriteResult written = WriteTopic(topic, &bcf);
  if (!written.ok) ClearFlag(ok);
  result.entries = std::move(written.entries);
  const Guid& guid = topic.GetGuid();
  for (const std::unique_ptr<DocumentReference>& reference :
       topic.GetDocumentReferences()) {
    if (!reference || reference->GetIsExternal()) continue;
    std::optional<std::string> path = reference->GetReferencedDocument();
    if (!path || path->empty()) continue;
    AddStored(
        guid, *path,
        [&](const Guid& t, const std::string& p) {
          return bcf.GetDocument(
              t, std::filesystem::path(std::u8string(p.begin(), p.end())));
        },
        result.documents, ok);
  }
  for (const std::unique_ptr<FileReference>& file : topic.GetFiles()) {
    if (!file || file->GetIsExternal()) continue;
    std::optional<std::string> path = file->GetReference();
    if (!path || path->empty()) continue;
    AddStored(
        guid, *path,
        [&](const Guid& t, const std::string& p) {
          return bcf.GetFile(
              t, std::filesystem::path(std::u8string(p.begin(), p.end())));
        },
        result.files, ok);
  }
  return result;
}

}  // namespace

bcfcommon::WriteResult WriteArchive(const BCF& bcf) {
  std::atomic<bool> ok{true};
  bcfcommon::TaskList<FileMap> files;
  files.Start([&bcf] { return WriteVersionFile(bcf); });
  files.Start([&bcf, &ok] { return WriteExtensionsFile(bcf, ok); });
  if (bcf.GetProject() || HasList(bcf)) {
    files.Start([&bcf] { return WriteProjectFile(bcf); });
  }
  bcfcommon::TaskList<TopicEntries> topics;
  for (const auto& [guid, topic] : bcf.GetTopics()) {
    if (!topic) continue;
    const Topic* t = topic.get();
    topics.Start([&bcf, t, &ok] { return WriteTopicTask(bcf, *t, ok); });
  }

  FileMap out;
  files.TakeAll([&out](FileMap entries) {
    for (auto& [name, bytes] : entries) out.try_emplace(name, std::move(bytes));
  });
  std::vector<TopicEntries> stored;
  stored.reserve(topics.size());
  bool anyStored = false;
  topics.TakeAll([&](TopicEntries entries) {
    for (auto& [name, bytes] : entries.entries) {
      out.try_emplace(name, std::move(bytes));
    }
    entries.entries.clear();
    if (!entries.documents.empty() || !entries.files.empty()) {
      anyStored = true;
      stored.push_back(std::move(entries));
    }
  });
  if (anyStored) {
    // Stored files come after every task's entries and never replace one;
    // documents before header files, each in topic launch order.
    bcfcommon::TakenNames taken(out);
    for (TopicEntries& entries : stored) {
      for (auto& [name, bytes] : entries.documents) {
        taken.Add(out, name, std::move(bytes), ok);
      }
    }
    for (TopicEntries& entries : stored) {
      for (auto& [name, bytes] : entries.files) {
        taken.Add(out, name, std::move(bytes), ok);
      }
    }
  }
  return {std::move(out), ok.load()};
}

}  // namespace bcf21
