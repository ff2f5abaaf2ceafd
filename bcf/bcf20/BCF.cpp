/*
 * Keeps a root's contents in maps and holders that the root owns. Setters that take a const
 * pointer or reference store copies, while TakeProject and SetList move the caller's object in.
 * Documents and model files lie in two separate maps with the same kind of key, so one topic and
 * path can name an entry in each. Reading and storing must build that key in the same way, through
 * MakeEntryPath.
 */
#include "bcf/bcf20/BCF.h"

#include <utility>

#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Lists.h"

namespace bcf20 {

namespace {

// A copy of list with its own kind; null for null.
std::unique_ptr<Extension> CopyExtension(const Extension* list) {
  // Null is passed on as null because that is how the list setters remove a list.
  if (list == nullptr) return nullptr;
  return std::make_unique<ExtensionImpl>(*list);
}

std::optional<std::vector<uint8_t>> FindBytes(const bcfcommon::FileMap& map,
                                              const bcfcommon::Guid& topic,
                                              const std::filesystem::path& path) {
  // The topic's folder is part of the key, so the same path under two topics gives two independent
  // entries.
  auto it = map.find(bcfcommon::MakeEntryPath(topic, path));
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::unique_ptr<BCF> BCF::Create() { return std::make_unique<BCFImpl>(); }

// The constructor and destructor are defined here because the header only forward-declares Project
// and Topic, and destroying the unique_ptr members needs the complete types.
BCFImpl::BCFImpl() = default;

BCFImpl::~BCFImpl() = default;

void BCFImpl::SetProject(const Project* project) {
  // The copy is built before the old project is destroyed, so passing the root's own project
  // works.
  project_ = project != nullptr ? std::make_unique<ProjectImpl>(*project)
                                : nullptr;
}

void BCFImpl::TakeProject(std::unique_ptr<Project> project) {
  project_ = std::move(project);
}

void BCFImpl::SetTopicTypes(const Extension* list) {
  // Set's result can be dropped here and in the setters below, since each passes one of the six
  // valid kinds.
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

bool BCFImpl::SetList(ExtensionKind kind, std::unique_ptr<Extension> list) {
  return lists_.Set(kind, std::move(list));
}

bcfcommon::Guid BCFImpl::AddTopic(const Topic& topic) {
  bcfcommon::Guid guid = topic.GetGuid();
  // Looking up first avoids a deep copy that would be thrown away when the Guid is already held.
  if (topics_.find(guid) == topics_.end()) {
    topics_.emplace(guid, std::make_unique<TopicImpl>(topic));
  }
  return guid;
}

bool BCFImpl::RemoveTopic(const bcfcommon::Guid& guid) {
  // Keys are unique, so erase returns 0 or 1. Pointers to the removed topic dangle afterwards.
  return topics_.erase(guid) > 0;
}

std::optional<std::vector<uint8_t>> BCFImpl::GetDocument(
    const bcfcommon::Guid& topic, const std::filesystem::path& path) const {
  return FindBytes(documents_, topic, path);
}

bool BCFImpl::SetDocument(const bcfcommon::Guid& topic,
                          const std::filesystem::path& path,
                          const std::optional<std::vector<uint8_t>>& bytes) {
  return bcfcommon::SetFileData(documents_,
                                bcfcommon::MakeEntryPath(topic, path), bytes);
}

std::optional<std::vector<uint8_t>> BCFImpl::GetFile(
    const bcfcommon::Guid& topic, const std::filesystem::path& path) const {
  return FindBytes(files_, topic, path);
}

bool BCFImpl::SetFile(const bcfcommon::Guid& topic,
                      const std::filesystem::path& path,
                      const std::optional<std::vector<uint8_t>>& bytes) {
  return bcfcommon::SetFileData(files_, bcfcommon::MakeEntryPath(topic, path),
                                bytes);
}

TopicMap CopyTopics(const TopicMap& source) {
  return bcfcommon::ConvertMap<TopicImpl, Topic>(source);
}

void AssignTopics(TopicMap& target, const TopicMap& source) {
  // The copies are made first, so that assigning a map to itself keeps it.
  TopicMap copy = CopyTopics(source);
  // After the swap the old topics sit in copy and are destroyed on return. If copying throws,
  // target is still unchanged.
  target.swap(copy);
}

}  // namespace bcf20
