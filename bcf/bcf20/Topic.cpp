#include "bcf/bcf20/Topic.h"

#include <utility>

#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"

namespace bcf20 {

namespace {

template <typename T>
uint32_t AppendValue(std::vector<T>& values, const T& value) {
  uint32_t index = static_cast<uint32_t>(values.size());
  values.push_back(value);
  return index;
}

// Replaces the value at index; false when index is not below the count.
template <typename T>
bool ReplaceValueAt(std::vector<T>& values, uint32_t index, const T& value) {
  if (index >= values.size()) return false;
  values[index] = value;
  return true;
}

// Erases the value at index, later ones moving down; false when index is
// not below the count.
template <typename T>
bool EraseValueAt(std::vector<T>& values, uint32_t index) {
  if (index >= values.size()) return false;
  values.erase(values.begin() + index);
  return true;
}

// A list of new Impls made from the entries of a list of another type (a
// 3.0 list); null stays null.
template <typename Impl, typename T, typename Source>
bcfcommon::OwnerList<T> ConvertList(const bcfcommon::OwnerList<Source>& source) {
  bcfcommon::OwnerList<T> converted;
  converted.reserve(source.size());
  for (const std::unique_ptr<Source>& entry : source) {
    converted.push_back(entry ? std::make_unique<Impl>(*entry) : nullptr);
  }
  return converted;
}

// A map with the same keys and a new Impl per entry copied through the
// entry's interface (which keeps the owner where the entry has one); a
// null entry stays null.
template <typename Impl, typename T>
std::unordered_map<bcfcommon::Guid, std::unique_ptr<T>> CopyMap(
    const std::unordered_map<bcfcommon::Guid, std::unique_ptr<T>>& source) {
  std::unordered_map<bcfcommon::Guid, std::unique_ptr<T>> copy;
  copy.reserve(source.size());
  for (const auto& [guid, entry] : source) {
    copy.emplace(guid, entry ? std::make_unique<Impl>(*entry) : nullptr);
  }
  return copy;
}

// Inserts a copy of item under its Guid unless the Guid is held; the held
// entry then stays. Returns the Guid.
template <typename Impl, typename T>
bcfcommon::Guid InsertCopyIfAbsent(
    std::unordered_map<bcfcommon::Guid, std::unique_ptr<T>>& map,
    const T& item) {
  bcfcommon::Guid guid = item.GetGuid();
  if (map.find(guid) == map.end()) {
    map.emplace(guid, std::make_unique<Impl>(item));
  }
  return guid;
}

}  // namespace

std::unique_ptr<Topic> Topic::Create(BCF* owner, const bcfcommon::Guid& guid,
                                     const std::string& title,
                                     const std::string& topicType,
                                     const std::string& topicStatus) {
  if (guid.IsNil()) return nullptr;
  if (bcfcommon::IsNotInExtension(topicType,
                                  OwnerList(owner, ExtensionKind::TopicType))) {
    return nullptr;
  }
  if (bcfcommon::IsNotInExtension(
          topicStatus, OwnerList(owner, ExtensionKind::TopicStatus))) {
    return nullptr;
  }
  return std::make_unique<TopicImpl>(owner, guid, title, topicType,
                                     topicStatus);
}

TopicImpl::TopicImpl(BCF* owner) : owner_(owner) {}

TopicImpl::TopicImpl(BCF* owner, const bcfcommon::Guid& guid,
                     const std::string& title, const std::string& topicType,
                     const std::string& topicStatus)
    : owner_(owner),
      guid_(guid),
      title_(title),
      topic_type_(topicType),
      topic_status_(topicStatus) {}

TopicImpl::TopicImpl(const TopicImpl& other) : Topic(), owner_(other.owner_) {
  Assign(other);
}

TopicImpl::TopicImpl(const Topic& other) : owner_(other.GetOwner()) {
  Assign(other);
}

TopicImpl& TopicImpl::operator=(const TopicImpl& other) {
  Assign(other);
  return *this;
}

TopicImpl::TopicImpl(const bcf30::Topic& other, BCF* owner)
    : owner_(owner),
      guid_(other.GetGuid()),
      title_(other.GetTitle()),
      topic_type_(other.GetTopicType()),
      topic_status_(other.GetTopicStatus()),
      priority_(other.GetPriority()),
      index_(other.GetIndex()),
      labels_(other.GetLabels()),
      creation_date_(other.GetCreationDate()),
      creation_author_(other.GetCreationAuthor()),
      modified_date_(other.GetModifiedDate()),
      modified_author_(other.GetModifiedAuthor()),
      assigned_to_(other.GetAssignedTo()),
      description_(other.GetDescription()),
      related_topics_(other.GetRelatedTopics()) {
  // 2.0 holds one link: the first stands for the topic.
  if (!other.GetReferenceLinks().empty()) {
    reference_link_ = other.GetReferenceLinks().front();
  }
  if (const std::unique_ptr<bcf30::Snippet>& snippet = other.GetBimSnippet()) {
    bim_snippet_ = std::make_unique<SnippetImpl>(*snippet, owner);
  }
  document_references_ =
      ConvertList<DocumentReferenceImpl, DocumentReference>(
          other.GetDocumentReferences());
  files_ = ConvertList<FileReferenceImpl, FileReference>(other.GetFiles());
  comments_.reserve(other.GetComments().size());
  for (const auto& [key, comment] : other.GetComments()) {
    comments_.emplace(key, comment ? std::make_unique<CommentImpl>(
                                         *comment, owner, guid_)
                                   : nullptr);
  }
  viewpoints_.reserve(other.GetViewpoints().size());
  for (const auto& [key, viewpoint] : other.GetViewpoints()) {
    viewpoints_.emplace(
        key, viewpoint ? std::make_unique<ViewpointImpl>(*viewpoint) : nullptr);
  }
}

TopicImpl::~TopicImpl() = default;

void TopicImpl::Assign(const Topic& other) {
  // Everything is copied before anything is replaced, so that assigning a
  // topic to itself keeps its content.
  auto snippet = other.GetBimSnippet()
                     ? std::make_unique<SnippetImpl>(*other.GetBimSnippet())
                     : nullptr;
  auto documentReferences =
      bcfcommon::CopyList<DocumentReferenceImpl>(other.GetDocumentReferences());
  auto files = bcfcommon::CopyList<FileReferenceImpl>(other.GetFiles());
  auto comments = CopyMap<CommentImpl>(other.GetComments());
  auto viewpoints = CopyMap<ViewpointImpl>(other.GetViewpoints());

  guid_ = other.GetGuid();
  title_ = other.GetTitle();
  reference_link_ = other.GetReferenceLink();
  topic_type_ = other.GetTopicType();
  topic_status_ = other.GetTopicStatus();
  priority_ = other.GetPriority();
  index_ = other.GetIndex();
  labels_ = other.GetLabels();
  creation_date_ = other.GetCreationDate();
  creation_author_ = other.GetCreationAuthor();
  modified_date_ = other.GetModifiedDate();
  modified_author_ = other.GetModifiedAuthor();
  assigned_to_ = other.GetAssignedTo();
  description_ = other.GetDescription();
  related_topics_ = other.GetRelatedTopics();
  bim_snippet_ = std::move(snippet);
  document_references_ = std::move(documentReferences);
  files_ = std::move(files);
  comments_ = std::move(comments);
  viewpoints_ = std::move(viewpoints);
}

bool TopicImpl::SetTitle(const std::string& title) {
  title_ = title;
  return true;
}

bool TopicImpl::SetReferenceLink(const std::optional<std::string>& link) {
  return bcfcommon::AssignOptionalString(reference_link_, link);
}

bool TopicImpl::SetTopicType(const std::optional<std::string>& topicType) {
  return bcfcommon::SetOptionalListedString(
      topic_type_, topicType, OwnerList(owner_, ExtensionKind::TopicType));
}

bool TopicImpl::SetTopicStatus(const std::optional<std::string>& topicStatus) {
  return bcfcommon::SetOptionalListedString(
      topic_status_, topicStatus,
      OwnerList(owner_, ExtensionKind::TopicStatus));
}

bool TopicImpl::SetPriority(const std::optional<std::string>& priority) {
  return bcfcommon::SetOptionalListedString(
      priority_, priority, OwnerList(owner_, ExtensionKind::Priority));
}

std::optional<uint32_t> TopicImpl::AddLabel(const std::string& label) {
  if (bcfcommon::IsNotInExtension(
          label, OwnerList(owner_, ExtensionKind::TopicLabel))) {
    return std::nullopt;
  }
  return AppendValue(labels_, label);
}

bool TopicImpl::SetLabel(uint32_t index, const std::string& label) {
  if (bcfcommon::IsNotInExtension(
          label, OwnerList(owner_, ExtensionKind::TopicLabel))) {
    return false;
  }
  return ReplaceValueAt(labels_, index, label);
}

bool TopicImpl::RemoveLabel(uint32_t index) {
  return EraseValueAt(labels_, index);
}

void TopicImpl::SetCreationDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(creation_date_, date);
}

bool TopicImpl::SetCreationAuthor(const std::optional<std::string>& author) {
  return bcfcommon::SetOptionalListedString(
      creation_author_, author, OwnerList(owner_, ExtensionKind::User));
}

void TopicImpl::SetModifiedDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(modified_date_, date);
}

bool TopicImpl::SetModifiedAuthor(const std::optional<std::string>& author) {
  return bcfcommon::SetOptionalListedString(
      modified_author_, author, OwnerList(owner_, ExtensionKind::User));
}

bool TopicImpl::SetAssignedTo(const std::optional<std::string>& person) {
  return bcfcommon::SetOptionalListedString(
      assigned_to_, person, OwnerList(owner_, ExtensionKind::User));
}

bool TopicImpl::SetDescription(const std::optional<std::string>& text) {
  return bcfcommon::AssignOptionalString(description_, text);
}

void TopicImpl::SetBimSnippet(const Snippet* snippet) {
  bim_snippet_ =
      snippet != nullptr ? std::make_unique<SnippetImpl>(*snippet) : nullptr;
}

uint32_t TopicImpl::AddDocumentReference(const DocumentReference& reference) {
  return bcfcommon::AddCopy<DocumentReferenceImpl>(document_references_,
                                                   reference);
}

bool TopicImpl::RemoveDocumentReference(uint32_t index) {
  return bcfcommon::RemoveAt(document_references_, index);
}

uint32_t TopicImpl::AddRelatedTopic(const bcfcommon::Guid& guid) {
  return AppendValue(related_topics_, guid);
}

bool TopicImpl::SetRelatedTopic(uint32_t index, const bcfcommon::Guid& guid) {
  return ReplaceValueAt(related_topics_, index, guid);
}

bool TopicImpl::RemoveRelatedTopic(uint32_t index) {
  return EraseValueAt(related_topics_, index);
}

uint32_t TopicImpl::AddFile(const FileReference& file) {
  return bcfcommon::AddCopy<FileReferenceImpl>(files_, file);
}

bool TopicImpl::RemoveFile(uint32_t index) {
  return bcfcommon::RemoveAt(files_, index);
}

bcfcommon::Guid TopicImpl::AddComment(const Comment& comment) {
  return InsertCopyIfAbsent<CommentImpl>(comments_, comment);
}

bool TopicImpl::RemoveComment(const bcfcommon::Guid& guid) {
  return comments_.erase(guid) > 0;
}

bcfcommon::Guid TopicImpl::AddViewpoint(const Viewpoint& viewpoint) {
  return InsertCopyIfAbsent<ViewpointImpl>(viewpoints_, viewpoint);
}

bool TopicImpl::RemoveViewpoint(const bcfcommon::Guid& guid) {
  return viewpoints_.erase(guid) > 0;
}

}  // namespace bcf20
