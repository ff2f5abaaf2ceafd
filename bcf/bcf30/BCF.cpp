/*
 * Implements the in-memory root that holds a project, extension lists, topics, documents and topic
 * files. Topics, lists and bytes passed to the public setters are copied, so the caller keeps its
 * own objects, while SetProject and SetList take ownership. The seven list setters share one path:
 * CopyExtension clones the list and lists_ keeps it under the slot's kind. Topics and documents
 * are found by Guid, but files_ is keyed by the path MakeEntryPath builds, so GetFile and SetFile
 * must build their keys alike.
 */
#include "bcf/bcf30/BCF.h"

#include <utility>

#include "bcf/common/Entries.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"

namespace bcf30 {

namespace {

// A deep copy of list with its own kind; null for null.
std::unique_ptr<Extension> CopyExtension(const Extension* list) {
  // The null travels on into lists_.Set, which is how a setter empties its slot.
  if (list == nullptr) return nullptr;
  return std::make_unique<ExtensionImpl>(*list);
}

}  // namespace

std::unique_ptr<BCF> BCF::Create(const Project* project) {
  auto root = std::make_unique<BCFImpl>();
  if (project != nullptr)
    root->SetProject(std::make_unique<ProjectImpl>(*project));
  return root;
}

// Constructor and destructor are defined here because the header only forward-declares Project and
// Topic, and unique_ptr needs the complete types to destroy them.
BCFImpl::BCFImpl() = default;

BCFImpl::~BCFImpl() = default;

void BCFImpl::SetProject(std::unique_ptr<Project> project) {
  project_ = std::move(project);
}

void BCFImpl::SetTopicTypes(const Extension* list) {
  lists_.Set(ExtensionKind::TopicType, CopyExtension(list));
}

void BCFImpl::SetTopicStatuses(const Extension* list) {
  lists_.Set(ExtensionKind::TopicStatus, CopyExtension(list));
}

void BCFImpl::SetPriorities(const Extension* list) {
  lists_.Set(ExtensionKind::Priority, CopyExtension(list));
}

void BCFImpl::SetTopicLabels(const Extension* list) {
  lists_.Set(ExtensionKind::TopicLabel, CopyExtension(list));
}

void BCFImpl::SetUsers(const Extension* list) {
  lists_.Set(ExtensionKind::User, CopyExtension(list));
}

void BCFImpl::SetSnippetTypes(const Extension* list) {
  lists_.Set(ExtensionKind::SnippetType, CopyExtension(list));
}

void BCFImpl::SetStages(const Extension* list) {
  lists_.Set(ExtensionKind::Stage, CopyExtension(list));
}

bool BCFImpl::SetList(ExtensionKind kind, std::unique_ptr<Extension> list) {
  return lists_.Set(kind, std::move(list));
}

bcfcommon::Guid BCFImpl::AddTopic(const Topic& topic) {
  bcfcommon::Guid guid = topic.GetGuid();
  // Looking first avoids a deep copy of a topic that would then be dropped. The returned Guid is
  // the same either way, so it does not tell the caller whether the topic was stored.
  if (topics_.find(guid) == topics_.end()) {
    topics_.emplace(guid, std::make_unique<TopicImpl>(topic));
  }
  return guid;
}

bool BCFImpl::RemoveTopic(const bcfcommon::Guid& guid) {
  return topics_.erase(guid) > 0;
}

std::optional<std::vector<uint8_t>> BCFImpl::GetDocument(
    const bcfcommon::Guid& documentGuid) const {
  if (documentGuid.IsNil()) return std::nullopt;
  auto it = documents_.find(documentGuid);
  if (it == documents_.end()) return std::nullopt;
  return it->second;
}

bool BCFImpl::SetDocument(const bcfcommon::Guid& documentGuid,
                          const std::optional<std::vector<uint8_t>>& bytes) {
  if (documentGuid.IsNil()) return false;
  // Only a missing value removes. A present but empty vector is stored as a document of zero
  // bytes, and GetDocument then returns an empty vector, not nullopt.
  if (!bytes) return documents_.erase(documentGuid) > 0;
  documents_[documentGuid] = *bytes;
  return true;
}

std::optional<std::vector<uint8_t>> BCFImpl::GetFile(
    const bcfcommon::Guid& topic, const std::filesystem::path& name) const {
  auto it = files_.find(bcfcommon::MakeEntryPath(topic, name));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool BCFImpl::SetFile(const bcfcommon::Guid& topic,
                      const std::filesystem::path& name,
                      const std::optional<std::vector<uint8_t>>& bytes) {
  return bcfcommon::SetFileData(files_, bcfcommon::MakeEntryPath(topic, name),
                                bytes);
}

TopicMap CopyTopics(const TopicMap& source) {
  return bcfcommon::ConvertMap<TopicImpl, Topic>(source);
}

void AssignTopics(TopicMap& target, const TopicMap& source) {
  // The copies are made first, so that assigning a map to itself keeps it.
  TopicMap copy = CopyTopics(source);
  // After the swap, copy holds the old topics and destroys them on return, so pointers to topics
  // formerly in target become invalid.
  target.swap(copy);
}

}  // namespace bcf30
