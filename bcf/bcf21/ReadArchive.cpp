// Reading a BCF 2.1 archive: the project file and the extension schema on
// the calling thread, then one task per topic, then one task per document
// or header file that a topic refers to.

#include <atomic>
#include <utility>

#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Markup.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/common/ArchiveReading.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/ProjectFile.h"

namespace bcf21 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;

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
  for (const bcfcommon::SchemaSimpleType& type :
       bcfcommon::ReadExtensionSchemaEntry(entries, schemaName, ok)) {
    bcfcommon::ReadResult<ExtensionImpl> list = ExtensionImpl::ReadXml(type);
    if (!list.ok) ClearFlag(ok);
    const ExtensionKind kind = list.object->GetKind();
    // A list of kind None (an unknown name) has no slot and is dropped.
    root.SetList(kind, std::move(list.object));
  }
}

void AddValue(BCFImpl& root, ExtensionKind kind, const auto& value) {
  bcfcommon::AddListValue<Extension>(root, kind, value);
}

}  // namespace

bcfcommon::ReadResult<BCF> ReadArchive(
    const FileMap& entries, const std::optional<std::string>& detailedVersion) {
  auto root = std::make_unique<BCFImpl>();
  root->SetDetailedVersion(detailedVersion);
  std::atomic<bool> ok{true};
  const std::string schema = ReadProject(*root, ok, entries);
  ReadExtensions(*root, ok, entries, schema);
  bcfcommon::TopicsRead<Topic> read = bcfcommon::ReadMarkupTopics<Topic>(
      entries, ok, [&entries, owner = root.get()](const std::string& name) {
        return ReadTopic(entries, name, owner);
      });
  root->GetTopics() = std::move(read.topics);
  CollectExtensionValues(*root);
  bcfcommon::StoredFilesRead stored =
      bcfcommon::ReadStoredFiles(root->GetTopics(), read.markups, entries, ok);
  root->MutableDocuments() = std::move(stored.documents);
  root->MutableFiles() = std::move(stored.files);
  return {std::move(root), ok.load()};
}

void CollectExtensionValues(BCFImpl& root) {
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    AddValue(root, ExtensionKind::TopicType, topic->GetTopicType());
    AddValue(root, ExtensionKind::TopicStatus, topic->GetTopicStatus());
    AddValue(root, ExtensionKind::Priority, topic->GetPriority());
    AddValue(root, ExtensionKind::User, topic->GetCreationAuthor());
    AddValue(root, ExtensionKind::User, topic->GetModifiedAuthor());
    AddValue(root, ExtensionKind::User, topic->GetAssignedTo());
    AddValue(root, ExtensionKind::Stage, topic->GetStage());
    if (const std::unique_ptr<Snippet>& snippet = topic->GetBimSnippet()) {
      AddValue(root, ExtensionKind::SnippetType, snippet->GetSnippetType());
    }
    for (const auto& [commentGuid, comment] : topic->GetComments()) {
      if (!comment) continue;
      AddValue(root, ExtensionKind::User, comment->GetAuthor());
      AddValue(root, ExtensionKind::User, comment->GetModifiedAuthor());
    }
  }
  if (!root.GetProject() &&
      bcfcommon::HasListedValue<ExtensionKind>(root, 7)) {
    root.GetProject() = Project::Create("Unknown");
  }
}

}  // namespace bcf21
