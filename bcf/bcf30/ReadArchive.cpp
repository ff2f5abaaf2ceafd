// Reading a BCF 3.0 archive: the project and the lists on the calling
// thread, then one task per topic, then one task per document or header
// file that a topic refers to.

#include <utility>
#include <variant>

#include "bcf/bcf30/Archive.h"
#include "bcf/common/Entries.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"

namespace bcf30 {

namespace {

using bcfcommon::ClearFlag;
using bcfcommon::FileMap;
using bcfcommon::Guid;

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

void AddOptional(Extension& list, const std::optional<std::string>& value) {
  if (value) list.AddValue(*value);
}

std::string LowerGuidText(const Guid& guid) {
  return bcfcommon::FormatGuid(guid, false);
}

}  // namespace

ArchiveReadResult ReadArchive(const FileMap& entries) {
  auto root = std::make_unique<BCFImpl>();
  std::atomic<bool> ok{true};
  ReadProject(*root, ok, entries);
  ReadExtensions(*root, ok, entries);
  ReadTopics(*root, ok, entries);
  CollectExtensionValues(*root);
  ReadReferencedFiles(*root, ok, entries);
  return ArchiveReadResult{std::move(root), ok.load()};
}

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

void ReadTopics(BCFImpl& root, std::atomic<bool>& ok, const FileMap& entries) {
  std::vector<std::string> names =
      bcfcommon::FindEntriesBySuffix(entries, "/markup.bcf");
  bcfcommon::TaskList<std::unique_ptr<Topic>> tasks;
  for (const std::string& name : names) {
    tasks.Start([&entries, &root, &ok, name] {
      bcfcommon::ReadResult<Topic> read = ReadTopic(entries, name, &root);
      if (!read.ok) ClearFlag(ok);
      return std::move(read.object);
    });
  }
  // The topics the tasks built are moved in, not copied again: the first
  // of a Guid in launch order is kept, later ones are destroyed.
  TopicMap topics;
  tasks.TakeAll([&topics](std::unique_ptr<Topic> topic) {
    if (!topic) return;
    Guid guid = topic->GetGuid();
    topics.try_emplace(guid, std::move(topic));
  });
  root.MutableTopics() = std::move(topics);
}

void CollectExtensionValues(BCFImpl& root) {
  Extension& types = EnsureList(root, ExtensionKind::TopicType);
  Extension& statuses = EnsureList(root, ExtensionKind::TopicStatus);
  Extension& users = EnsureList(root, ExtensionKind::User);
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    types.AddValue(topic->GetTopicType());
    statuses.AddValue(topic->GetTopicStatus());
    if (std::optional<std::string> priority = topic->GetPriority()) {
      EnsureList(root, ExtensionKind::Priority).AddValue(*priority);
    }
    users.AddValue(topic->GetCreationAuthor());
    AddOptional(users, topic->GetModifiedAuthor());
    AddOptional(users, topic->GetAssignedTo());
    if (std::optional<std::string> stage = topic->GetStage()) {
      EnsureList(root, ExtensionKind::Stage).AddValue(*stage);
    }
    if (const std::unique_ptr<Snippet>& snippet = topic->GetBimSnippet()) {
      EnsureList(root, ExtensionKind::SnippetType)
          .AddValue(snippet->GetSnippetType());
    }
    for (const auto& [comment_guid, comment] : topic->GetComments()) {
      if (!comment) continue;
      users.AddValue(comment->GetAuthor());
      AddOptional(users, comment->GetModifiedAuthor());
    }
  }
}

void ReadReferencedFiles(BCFImpl& root, std::atomic<bool>& ok,
                         const FileMap& entries) {
  bcfcommon::TaskList<DocumentFileResult> documents;
  bcfcommon::TaskList<ReferencedFileResult> files;
  for (const auto& [topic_guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    for (const std::unique_ptr<DocumentReference>& reference :
         topic->GetDocumentReferences()) {
      std::optional<Guid> document = ReferencedDocument(reference.get(), ok);
      if (!document) continue;
      Guid g = *document;
      documents.Start([&entries, g] {
        return ReadDocumentFile(entries, g, DocumentEntryName(g));
      });
    }
    const std::filesystem::path folder(LowerGuidText(topic->GetGuid()));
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
      std::filesystem::path path =
          folder / std::filesystem::path(std::u8string(
                       reference->begin(), reference->end()));
      files.Start([&entries, path] { return ReadReferencedFile(entries, path); });
    }
  }

  DocumentMap stored_documents;
  documents.TakeAll([&](DocumentFileResult result) {
    auto& [found, guid, bytes] = result;
    if (!found) {
      ClearFlag(ok);
      return;
    }
    if (stored_documents.count(guid) == 0) {
      stored_documents.emplace(guid, *bytes);
    }
  });
  root.MutableDocuments() = std::move(stored_documents);

  FileMap stored_files;
  files.TakeAll([&](ReferencedFileResult result) {
    auto& [found, name, bytes] = result;
    if (!found) {
      ClearFlag(ok);
      return;
    }
    if (stored_files.count(name) == 0) {
      stored_files.emplace(std::move(name), *bytes);
    }
  });
  root.MutableFiles() = std::move(stored_files);
}

std::string DocumentEntryName(const Guid& document) {
  return "documents/" + LowerGuidText(document);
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

DocumentFileResult ReadDocumentFile(const FileMap& entries,
                                    const Guid& document,
                                    const std::string& name) {
  bcfcommon::EntryLookup entry = bcfcommon::FindEntry(entries, name);
  if (!entry.found) return {false, Guid(), nullptr};
  return {true, document, &entry.bytes};
}

namespace {

std::string GenericUtf8(const std::filesystem::path& path) {
  std::u8string text = path.generic_u8string();
  std::string out(text.begin(), text.end());
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

}  // namespace

ReferencedFileResult ReadReferencedFile(const FileMap& entries,
                                        const std::filesystem::path& path) {
  // Backslashes are separators in references, as the writer treats them,
  // before the name is brought to its normal form.
  std::string slashed = GenericUtf8(path);
  std::string lookup = GenericUtf8(
      std::filesystem::path(std::u8string(slashed.begin(), slashed.end()))
          .lexically_normal());
  bcfcommon::EntryLookup entry = bcfcommon::FindEntry(entries, lookup);
  if (!entry.found) return {false, std::string(), nullptr};
  // Stored under the name as the reference writes it, so that GetFile with
  // the reference finds it.
  return {true, slashed, &entry.bytes};
}

}  // namespace bcf30
