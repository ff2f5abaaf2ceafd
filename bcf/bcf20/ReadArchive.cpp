// Reading a BCF 2.0 archive: the project file and the extension schema on
// the calling thread, then one task per topic, then one task per document
// or header file that a topic refers to.

#include <atomic>
#include <utility>

#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Markup.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/common/ArchiveReading.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/ProjectFile.h"

namespace bcf20 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;

// "project.bcfp"; returns the name of the extension schema it gives.
std::string ReadProject(BCFImpl& root, std::atomic<bool>& ok,
                        const FileMap& entries) {
  bcfcommon::ProjectFileRead file = bcfcommon::ReadProjectFile(
      entries, bcfcommon::ProjectSchema::kProjectRequired);
  if (!file.ok) ClearFlag(ok);
  if (!file.present) return std::string();
  auto project = std::make_unique<ProjectImpl>(file.projectId);
  static_cast<void>(project->SetName(file.name));
  root.TakeProject(std::move(project));
  return std::move(file.extensionSchema);
}

// The extension schema: each simple type of a known name replaces the
// root's list of its kind, so that a later one of a name wins; one of any
// other name ("Stage" too) is dropped and clears ok.
void ReadExtensions(BCFImpl& root, std::atomic<bool>& ok,
                    const FileMap& entries, const std::string& schemaName) {
  for (const bcfcommon::SchemaSimpleType& type :
       bcfcommon::ReadExtensionSchemaEntry(entries, schemaName, ok)) {
    bcfcommon::ReadResult<ExtensionImpl> list = ExtensionImpl::ReadXml(type);
    if (!list.ok) ClearFlag(ok);
    const ExtensionKind kind = list.object->GetKind();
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
  root->MutableTopics() = std::move(read.topics);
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
    if (const std::unique_ptr<Snippet>& snippet = topic->GetBimSnippet()) {
      AddValue(root, ExtensionKind::SnippetType, snippet->GetSnippetType());
    }
    for (const auto& [commentGuid, comment] : topic->GetComments()) {
      if (!comment) continue;
      // The verbal status draws its values from the topic statuses.
      AddValue(root, ExtensionKind::TopicStatus, comment->GetVerbalStatus());
      AddValue(root, ExtensionKind::User, comment->GetAuthor());
      AddValue(root, ExtensionKind::User, comment->GetModifiedAuthor());
    }
  }
  if (!root.GetProject() &&
      bcfcommon::HasListedValue<ExtensionKind>(
          root, static_cast<int>(kExtensionKindCount))) {
    root.TakeProject(Project::Create("Unknown"));
  }
}

}  // namespace bcf20
