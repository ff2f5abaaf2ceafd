// Reading a BCF 3.0 archive: the project and the lists on the calling
// thread, then one task per topic, then one task per document or header
// file that a topic refers to.

#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"

namespace bcf30 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;
using bcfcommon::Guid;

using bcfcommon::MarkupEntries;

void ReadProject(BCFImpl& root, std::atomic<bool>& ok, const FileMap& entries) {
  bcfcommon::XmlLoad file = bcfcommon::LoadEntryXml(entries, "project.bcfp");
  if (!file.ok) {
    ClearFlag(ok);
    return;
  }
  bcfcommon::ReadResult<ProjectImpl> project =
      ProjectImpl::ReadXml(file.document);
  if (!project.ok) ClearFlag(ok);
  root.SetProject(std::move(project.object));
}

// The list of kind, created empty when the root has none.
Extension& EnsureList(BCFImpl& root, ExtensionKind kind) {
  if (!root.GetList(kind)) root.SetList(kind, Extension::Create(kind));
  return *root.GetList(kind);
}

// "extensions.xml": each list element replaces the root's list of its kind;
// afterwards TopicTypes, TopicStatuses and Users exist, empty if need be.
void ReadExtensions(BCFImpl& root, std::atomic<bool>& ok,
                    const FileMap& entries) {
  bcfcommon::XmlLoad file = bcfcommon::LoadEntryXml(entries, "extensions.xml");
  if (file.ok) {
    for (pugi::xml_node child : file.document.child("Extensions").children()) {
      if (child.type() != pugi::node_element) continue;
      bcfcommon::ReadResult<ExtensionImpl> list = ExtensionImpl::ReadXml(child);
      if (!list.ok) ClearFlag(ok);
      ExtensionKind kind = list.object->GetKind();
      // A later list of one kind replaces an earlier one; kind 0 (an
      // element of another name) is dropped by SetList.
      root.SetList(kind, std::move(list.object));
    }
  } else {
    ClearFlag(ok);
  }
  EnsureList(root, ExtensionKind::TopicType);
  EnsureList(root, ExtensionKind::TopicStatus);
  EnsureList(root, ExtensionKind::User);
}

// One task per entry ending in "/markup.bcf"; one topic of a Guid is kept
// (bcfcommon::ReadMarkupTopics). With claims, the kept topics' claims are
// appended there; without, the elements copy their bytes.
MarkupEntries ReadTopics(BCFImpl& root, std::atomic<bool>& ok,
                         const FileMap& entries,
                         bcfcommon::EntryClaims* claims) {
  const StoredDocumentInfo documents = ReadStoredDocumentInfo(entries);
  bcfcommon::TopicsRead<Topic> read = bcfcommon::ReadMarkupTopics<Topic>(
      entries, ok,
      [&entries, &root, &documents](const std::string& name,
                                    bcfcommon::EntryClaims* taskClaims) {
        return ReadTopic(entries, name, &root, &documents, taskClaims);
      },
      claims != nullptr);
  root.MutableTopics() = std::move(read.topics);
  if (claims != nullptr) claims->Append(std::move(read.claims));
  return std::move(read.markups);
}

// What a task that looks a referenced entry up hands back. The bytes are
// those of the entry map, which outlives the tasks: only the result that
// is kept is copied, so that many references to one large entry do not
// each cost a copy.
template <typename Key>
struct [[nodiscard]] FoundEntry {
  Key key;
  const std::vector<uint8_t>* bytes = nullptr;  // null when not found
};

// One task per document and per internal header file that a topic refers
// to; the first bytes of a Guid or a name are kept and taken through
// handOver, which may already count other claims on the entries.
void ReadReferencedFiles(BCFImpl& root, std::atomic<bool>& ok,
                         const FileMap& entries, const MarkupEntries& markups,
                         bcfcommon::EntryHandOver& handOver) {
  bcfcommon::TaskList<FoundEntry<Guid>> documents;
  bcfcommon::TaskList<FoundEntry<std::string>> files;
  for (const auto& [topic_guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    for (const std::unique_ptr<DocumentReference>& reference :
         topic->GetDocumentReferences()) {
      std::optional<Guid> document = ReferencedDocument(reference.get(), ok);
      if (!document) continue;
      Guid g = *document;
      documents.Start([&entries, g] {
        bcfcommon::EntryLookup entry =
            bcfcommon::FindEntry(entries, DocumentEntryName(g));
        return FoundEntry<Guid>{g, entry.found ? &entry.bytes : nullptr};
      });
    }
    if (topic->GetFiles().empty()) continue;
    auto markup = markups.find(topic_guid);
    const bcfcommon::TopicFolders folders =
        markup == markups.end()
            ? bcfcommon::TopicFolders(topic_guid)
            : bcfcommon::TopicFolders(*markup->second, topic_guid);
    for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
      if (!file) {
        ClearFlag(ok);
        continue;
      }
      if (file->GetIsExternal()) continue;
      std::optional<std::string> reference = file->GetReference();
      if (!reference || reference->empty()) {
        ClearFlag(ok);
        continue;
      }
      // Stored under the topic's Guid and the reference as it stands, as
      // GetFile and SetFile name it; found where the markup's folder, then
      // the Guid's, says it is.
      files.Start([&entries, folders, ref = *reference] {
        bcfcommon::EntryLookup entry = folders.FindStored(entries, ref);
        return FoundEntry<std::string>{
            bcfcommon::MakeEntryPath(folders.topic(),
                                     std::filesystem::path(std::u8string(
                                         ref.begin(), ref.end()))),
            entry.found ? &entry.bytes : nullptr};
      });
    }
  }

  // The kept results are first placed with their entries' bytes shared,
  // then handed over once every lookup is done.
  std::unordered_map<Guid, const std::vector<uint8_t>*> kept_documents;
  documents.TakeAll([&](FoundEntry<Guid> found) {
    if (found.bytes == nullptr) {
      ClearFlag(ok);
      return;
    }
    if (kept_documents.try_emplace(found.key, found.bytes).second) {
      handOver.Count(found.bytes);
    }
  });
  std::unordered_map<std::string, const std::vector<uint8_t>*> kept_files;
  files.TakeAll([&](FoundEntry<std::string> found) {
    if (found.bytes == nullptr) {
      ClearFlag(ok);
      return;
    }
    if (kept_files.try_emplace(std::move(found.key), found.bytes).second) {
      handOver.Count(found.bytes);
    }
  });

  DocumentMap stored_documents;
  for (const auto& [guid, bytes] : kept_documents) {
    stored_documents.emplace(guid, handOver.Take(bytes));
  }
  root.MutableDocuments() = std::move(stored_documents);
  FileMap stored_files;
  for (auto& [name, bytes] : kept_files) {
    stored_files.emplace(name, handOver.Take(bytes));
  }
  root.MutableFiles() = std::move(stored_files);
}

// With collect false the caller adds the values in use to the lists
// (CollectExtensionValues) once the entries are read.
bcfcommon::ReadResult<BCF> ReadEntries(const FileMap& entries, FileMap* owned,
                                       bool collect) {
  auto root = std::make_unique<BCFImpl>();
  std::atomic<bool> ok{true};
  ReadProject(*root, ok, entries);
  ReadExtensions(*root, ok, entries);
  // With owned entries the elements claim their bytes, which move into
  // them once every task is done; else the elements copy them.
  bcfcommon::EntryClaims claims;
  MarkupEntries markups =
      ReadTopics(*root, ok, entries, owned != nullptr ? &claims : nullptr);
  if (collect) CollectExtensionValues(*root);
  bcfcommon::EntryHandOver handOver(owned);
  claims.Count(handOver);
  ReadReferencedFiles(*root, ok, entries, markups, handOver);
  claims.HandOver(handOver);
  return {std::move(root), ok.load()};
}

}  // namespace

bcfcommon::ReadResult<BCF> ReadArchive(const FileMap& entries) {
  return ReadEntries(entries, nullptr, true);
}

bcfcommon::ReadResult<BCF> ReadArchive(FileMap&& entries) {
  bcfcommon::ReadResult<BCF> read = ReadEntries(entries, &entries, false);
  // The lists take the values in use while the tasks free the entries.
  BCFImpl& root = static_cast<BCFImpl&>(*read.object);
  bcfcommon::ReleaseEntries(std::move(entries),
                            [&root] { CollectExtensionValues(root); });
  return read;
}

void CollectExtensionValues(BCFImpl& root) {
  EnsureList(root, ExtensionKind::TopicType);
  EnsureList(root, ExtensionKind::TopicStatus);
  EnsureList(root, ExtensionKind::User);
  bcfcommon::CollectInParts<Extension, ExtensionKind>(
      root, [](auto& lists, const Topic& topic) {
        bcfcommon::AddTopicValues<Extension, ExtensionKind>(
            lists, topic, [](auto&, const Comment&) {});
        bcfcommon::AddListValue<Extension>(lists, ExtensionKind::Stage,
                                           topic.GetStage());
      });
}

std::string DocumentEntryName(const Guid& document) {
  return "documents/" + bcfcommon::FormatGuid(document, false);
}

std::optional<Guid> ReferencedDocument(const DocumentReference* reference,
                                       std::atomic<bool>& ok) {
  if (reference == nullptr) {
    ClearFlag(ok);
    return std::nullopt;
  }
  std::optional<DocumentLocation> location = reference->GetDocumentGuidOrUrl();
  if (!location) {
    ClearFlag(ok);
    return std::nullopt;
  }
  const Guid* document = std::get_if<Guid>(&*location);
  if (document == nullptr) return std::nullopt;  // a URL
  if (document->IsNil()) {
    ClearFlag(ok);
    return std::nullopt;
  }
  return *document;
}

}  // namespace bcf30
