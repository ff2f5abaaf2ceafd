/*
 * Implements the root object of a 2.1 archive in memory: its extension lists, its topics by Guid,
 * and the bytes of documents and files. The lists can be reached by name or by ExtensionKind, and
 * HolderOf is the one place that ties a kind to its getter, for reading and replacing alike.
 * Documents and files live in two separate maps that share the same key, a path made from the
 * topic's Guid and the name.
 */
#include "bcf/bcf21/BCF.h"

#include <utility>

#include "bcf/common/Lists.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/common/Entries.h"

namespace bcf21 {

namespace {

// A deep copy of list with its own kind; null for null.
std::unique_ptr<Extension> CopyExtension(const Extension* list) {
  if (list == nullptr) return nullptr;
  return std::make_unique<ExtensionImpl>(*list);
}

// Returns a copy of the bytes, so the caller may keep it when the map changes. No value means no
// such entry, which differs from an entry holding an empty vector.
std::optional<std::vector<uint8_t>> FindBytes(const bcfcommon::FileMap& map,
                                              const bcfcommon::Guid& topic,
                                              const std::filesystem::path& name) {
  auto it = map.find(bcfcommon::MakeEntryPath(topic, name));
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// The holder of the list of kind as that kind's getter gives it (const or
// modifiable, as root is); null outside TopicType ... Stage.
template <typename Root>
auto HolderOf(Root& root, ExtensionKind kind) -> decltype(&root.GetStages()) {
  // Each getter has to return the same reference type as GetStages, since the return type is taken
  // from that one. A new kind needs a case here, or GetList, SetList and OwnerList treat it as
  // unknown.
  switch (kind) {
    case ExtensionKind::TopicType:
      return &root.GetTopicTypes();
    case ExtensionKind::TopicStatus:
      return &root.GetTopicStatuses();
    case ExtensionKind::Priority:
      return &root.GetPriorities();
    case ExtensionKind::TopicLabel:
      return &root.GetTopicLabels();
    case ExtensionKind::User:
      return &root.GetUsers();
    case ExtensionKind::SnippetType:
      return &root.GetSnippetTypes();
    case ExtensionKind::Stage:
      return &root.GetStages();
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<BCF> BCF::Create() { return std::make_unique<BCFImpl>(); }

BCFImpl::BCFImpl() = default;

BCFImpl::~BCFImpl() = default;

// As in the other list setters, the copy is made before the old list is released, so passing the
// list already stored here works. Null clears it.
void BCFImpl::SetTopicTypes(const Extension* list) {
  topic_types_ = CopyExtension(list);
}

void BCFImpl::SetTopicStatuses(const Extension* list) {
  topic_statuses_ = CopyExtension(list);
}

void BCFImpl::SetPriorities(const Extension* list) {
  priorities_ = CopyExtension(list);
}

void BCFImpl::SetTopicLabels(const Extension* list) {
  topic_labels_ = CopyExtension(list);
}

void BCFImpl::SetUsers(const Extension* list) { users_ = CopyExtension(list); }

void BCFImpl::SetSnippetTypes(const Extension* list) {
  snippet_types_ = CopyExtension(list);
}

void BCFImpl::SetStages(const Extension* list) {
  stages_ = CopyExtension(list);
}

const std::unique_ptr<Extension>& BCFImpl::GetList(ExtensionKind kind) const {
  // A reference is returned, so the empty holder has to outlive the call; being static, one null
  // holder serves every unknown kind.
  static const std::unique_ptr<Extension> kNoList;
  const std::unique_ptr<Extension>* holder = HolderOf(*this, kind);
  return holder != nullptr ? *holder : kNoList;
}

// Takes the list over without copying it, unlike the setters by name; null clears. The list is
// passed by value, so when the kind is unknown and the result is false, the list is destroyed and
// not handed back.
bool BCFImpl::SetList(ExtensionKind kind, std::unique_ptr<Extension> list) {
  std::unique_ptr<Extension>* holder = HolderOf(*this, kind);
  if (holder == nullptr) return false;
  *holder = std::move(list);
  return true;
}

bcfcommon::Guid BCFImpl::AddTopic(const Topic& topic) {
  return bcfcommon::InsertCopyIfAbsent<TopicImpl>(topics_, topic);
}

// The count of erased entries is 0 when no topic has this Guid, which gives false.
bool BCFImpl::RemoveTopic(const bcfcommon::Guid& guid) {
  return topics_.erase(guid) > 0;
}

std::optional<std::vector<uint8_t>> BCFImpl::GetDocument(
    const bcfcommon::Guid& topic, const std::filesystem::path& name) const {
  return FindBytes(documents_, topic, name);
}

// Gives a pointer to the stored bytes where GetDocument gives a copy, so it should not be kept
// across a change to that document.
const std::vector<uint8_t>* BCFImpl::GetDocumentData(
    const bcfcommon::Guid& topic, const std::filesystem::path& name) const {
  return bcfcommon::FindStoredBytes(documents_, topic, name);
}

const std::vector<uint8_t>* BCFImpl::GetFileData(
    const bcfcommon::Guid& topic, const std::filesystem::path& name) const {
  return bcfcommon::FindStoredBytes(files_, topic, name);
}

bool BCFImpl::SetDocument(const bcfcommon::Guid& topic,
                          const std::filesystem::path& name,
                          const std::optional<std::vector<uint8_t>>& bytes) {
  return bcfcommon::SetFileData(documents_,
                                bcfcommon::MakeEntryPath(topic, name), bytes);
}

std::optional<std::vector<uint8_t>> BCFImpl::GetFile(
    const bcfcommon::Guid& topic, const std::filesystem::path& name) const {
  return FindBytes(files_, topic, name);
}

bool BCFImpl::SetFile(const bcfcommon::Guid& topic,
                      const std::filesystem::path& name,
                      const std::optional<std::vector<uint8_t>>& bytes) {
  return bcfcommon::SetFileData(files_, bcfcommon::MakeEntryPath(topic, name),
                                bytes);
}

// Null stands for three cases alike: no owner, an unknown kind, or a list that is not set. The
// pointer stays owned by owner.
const Extension* OwnerList(const BCF* owner, ExtensionKind kind) {
  if (owner == nullptr) return nullptr;
  const std::unique_ptr<Extension>* holder = HolderOf(*owner, kind);
  return holder != nullptr ? holder->get() : nullptr;
}

TopicMap CopyTopics(const TopicMap& source) {
  return bcfcommon::ConvertMap<TopicImpl, Topic>(source);
}

void AssignTopics(TopicMap& target, const TopicMap& source) {
  // The copies are made first, so that assigning a map to itself keeps it.
  TopicMap copy = CopyTopics(source);
  // After the swap, copy holds the former topics and destroys them on return.
  target.swap(copy);
}

}  // namespace bcf21
