// Reading a BCF 2.1 archive: the project file and the extension schema on
// the calling thread, then one task per topic, then one task per document
// or header file that a topic refers to.

#include <atomic>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Markup.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/common/Entries.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/MarkupTopics.h"
#include "bcf/common/ProjectFile.h"
#include "bcf/common/StoredFiles.h"
#include "bcf/common/Tasks.h"

namespace bcf21 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::MarkupEntries;

// "project.bcfp"; returns the name of the extension schema it gives.
std::string ReadProject(BCFImpl& root, std::atomic<bool>& ok,
                        const FileMap& entries) {
  bcfcommon::ProjectFileRead file = bcfcommon::ReadProjectFile(entries);
  if (!file.ok) ClearFlag(ok);
  if (!file.present) return std::string();
  auto project = std::make_unique<ProjectImpl>(file.projectId);
  static_cast<void>(project->SetName(file.name));
  root.GetProject() = std::move(project);
  return std::move(file.extensionSchema);
}

// The extension schema: each simple type of a known name replaces the
// root's list of its kind, so that a later one of a name wins.
void ReadExtensions(BCFImpl& root, std::atomic<bool>& ok,
                    const FileMap& entries, const std::string& schemaName) {
  if (schemaName.empty()) return;
  bcfcommon::XmlLoad file = bcfcommon::LoadEntryXml(entries, schemaName);
  if (!file.ok) {
    ClearFlag(ok);
    return;
  }
  for (const bcfcommon::SchemaSimpleType& type :
       bcfcommon::ReadSchemaSimpleTypes(file.document)) {
    bcfcommon::ReadResult<ExtensionImpl> list = ExtensionImpl::ReadXml(type);
    if (!list.ok) ClearFlag(ok);
    const ExtensionKind kind = list.object->GetKind();
    // A list of kind None (an unknown name) has no slot and is dropped.
    root.SetList(kind, std::move(list.object));
  }
}

// One task per entry ending in "/markup.bcf"; the first topic of a Guid in
// launch order is kept, and moved in, not copied again.
MarkupEntries ReadTopics(BCFImpl& root, std::atomic<bool>& ok,
                         const FileMap& entries) {
  bcfcommon::MarkupTopics<Topic> read = bcfcommon::ReadMarkupTopics<Topic>(
      entries, ok,
      [&](const std::string& name) { return ReadTopic(entries, name, &root); });
  root.GetTopics() = std::move(read.topics);
  return std::move(read.markups);
}

// The list of kind, created empty when the root has none.
Extension& EnsureList(BCFImpl& root, ExtensionKind kind) {
  if (!root.GetList(kind)) root.SetList(kind, Extension::Create(kind));
  return *root.GetList(kind);
}

void AddOptional(BCFImpl& root, ExtensionKind kind,
                 const std::optional<std::string>& value) {
  if (value) EnsureList(root, kind).AddValue(*value);
}

// The internal path of a reference, or no value (with ok cleared when the
// path is missing or empty) for a null or external reference.
template <typename Reference, typename Path>
std::optional<std::string> InternalPath(const Reference* reference,
                                        Path&& path, std::atomic<bool>& ok) {
  if (reference == nullptr) {
    ClearFlag(ok);
    return std::nullopt;
  }
  if (reference->GetIsExternal()) return std::nullopt;
  std::optional<std::string> text = path(*reference);
  if (!text || text->empty()) {
    ClearFlag(ok);
    return std::nullopt;
  }
  return text;
}

// One task per internal document and header file that a topic refers to;
// the first bytes of a name are kept.
void ReadReferencedFiles(BCFImpl& root, std::atomic<bool>& ok,
                         const FileMap& entries, const MarkupEntries& markups) {
  bcfcommon::StoredLookups documents;
  bcfcommon::StoredLookups files;
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    auto markup = markups.find(guid);
    const bcfcommon::TopicFolders folders =
        markup == markups.end() ? bcfcommon::TopicFolders(guid)
                                : bcfcommon::TopicFolders(markup->second, guid);
    for (const std::unique_ptr<DocumentReference>& reference :
         topic->GetDocumentReferences()) {
      std::optional<std::string> path = InternalPath(
          reference.get(),
          [](const DocumentReference& r) { return r.GetReferencedDocument(); },
          ok);
      if (path) {
        bcfcommon::StartStoredLookup(documents, entries, folders,
                                     std::move(*path));
      }
    }
    for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
      std::optional<std::string> path = InternalPath(
          file.get(), [](const FileReference& f) { return f.GetReference(); },
          ok);
      if (path) {
        bcfcommon::StartStoredLookup(files, entries, folders,
                                     std::move(*path));
      }
    }
  }
  FileMap storedDocuments;
  if (bcfcommon::TakeStoredLookups(documents, storedDocuments) > 0) {
    ClearFlag(ok);
  }
  root.MutableDocuments() = std::move(storedDocuments);
  FileMap storedFiles;
  if (bcfcommon::TakeStoredLookups(files, storedFiles) > 0) ClearFlag(ok);
  root.MutableFiles() = std::move(storedFiles);
}

}  // namespace

bcfcommon::ReadResult<BCF> ReadArchive(
    const FileMap& entries, const std::optional<std::string>& detailedVersion) {
  auto root = std::make_unique<BCFImpl>();
  root->SetDetailedVersion(detailedVersion);
  std::atomic<bool> ok{true};
  const std::string schema = ReadProject(*root, ok, entries);
  ReadExtensions(*root, ok, entries, schema);
  MarkupEntries markups = ReadTopics(*root, ok, entries);
  CollectExtensionValues(*root);
  ReadReferencedFiles(*root, ok, entries, markups);
  return {std::move(root), ok.load()};
}

void CollectExtensionValues(BCFImpl& root) {
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    AddOptional(root, ExtensionKind::TopicType, topic->GetTopicType());
    AddOptional(root, ExtensionKind::TopicStatus, topic->GetTopicStatus());
    AddOptional(root, ExtensionKind::Priority, topic->GetPriority());
    EnsureList(root, ExtensionKind::User).AddValue(topic->GetCreationAuthor());
    AddOptional(root, ExtensionKind::User, topic->GetModifiedAuthor());
    AddOptional(root, ExtensionKind::User, topic->GetAssignedTo());
    AddOptional(root, ExtensionKind::Stage, topic->GetStage());
    if (const std::unique_ptr<Snippet>& snippet = topic->GetBimSnippet()) {
      EnsureList(root, ExtensionKind::SnippetType)
          .AddValue(snippet->GetSnippetType());
    }
    for (const auto& [commentGuid, comment] : topic->GetComments()) {
      if (!comment) continue;
      EnsureList(root, ExtensionKind::User).AddValue(comment->GetAuthor());
      AddOptional(root, ExtensionKind::User, comment->GetModifiedAuthor());
    }
  }
  if (root.GetProject()) return;
  for (int kind = 1; kind <= 7; ++kind) {
    const std::unique_ptr<Extension>& list =
        root.GetList(static_cast<ExtensionKind>(kind));
    if (list && !list->GetValues().empty()) {
      root.GetProject() = Project::Create("Unknown");
      return;
    }
  }
}

}  // namespace bcf21
