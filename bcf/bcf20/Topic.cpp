/*
 * Carries out the construction, copying, 3.0 conversion and changes of a 2.0 topic. Create and the
 * list-restricted setters test their values against the owner's lists, while the constructors and
 * Assign store what they are given. The snippet, references, files, comments and viewpoints come
 * in as new 2.0 objects that the topic owns. Copying a whole topic runs through Assign, which
 * reads the source through the Topic interface and leaves the choice of owner to the constructors.
 */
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

// The tests stand here because the constructor repeats none of them. Null does not tell the caller
// which test failed.
std::unique_ptr<Topic> Topic::Create(BCF* owner, const bcfcommon::Guid& guid,
                                     const std::string& title,
                                     const std::string& topicType,
                                     const std::string& topicStatus) {
  // The Guid has no setter, so a nil one let through here could not be corrected by a later call
  // to one.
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

// Type and status become present values even when the text is empty: "" is stored as an empty
// text, not as no value.
TopicImpl::TopicImpl(BCF* owner, const bcfcommon::Guid& guid,
                     const std::string& title, const std::string& topicType,
                     const std::string& topicStatus)
    : owner_(owner),
      guid_(guid),
      title_(title),
      topic_type_(topicType),
      topic_status_(topicStatus) {}

// The owner is set here because Assign leaves it out. Topic has no data of its own, so
// default-constructing the base loses nothing.
TopicImpl::TopicImpl(const TopicImpl& other) : Topic(), owner_(other.owner_) {
  Assign(other);
}

TopicImpl::TopicImpl(const Topic& other) : owner_(other.GetOwner()) {
  Assign(other);
}

// The values are not tested against this topic's owner, whose lists may lack them. The copied
// snippet and comments still point to the source's root, which must therefore outlive their use of
// it.
TopicImpl& TopicImpl::operator=(const TopicImpl& other) {
  Assign(other);
  return *this;
}

TopicImpl::TopicImpl(const bcf30::Topic& other, BCF* owner, bool shareBytes)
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
    // Links "a" and "b" give "a"; without links the member keeps no value instead of becoming an
    // empty text.
    reference_link_ = other.GetReferenceLinks().front();
  }
  if (const std::unique_ptr<bcf30::Snippet>& snippet = other.GetBimSnippet()) {
    // The converted snippet gets this topic's owner, unlike one copied in Assign, which keeps its
    // source's.
    bim_snippet_ = std::make_unique<SnippetImpl>(*snippet, owner, shareBytes);
  }
  document_references_ =
      bcfcommon::ConvertList<DocumentReferenceImpl, DocumentReference>(
          other.GetDocumentReferences());
  files_ = bcfcommon::ConvertList<FileReferenceImpl, FileReference>(other.GetFiles());
  comments_.reserve(other.GetComments().size());
  for (const auto& [key, comment] : other.GetComments()) {
    // guid_ is already set by the initializer list, so each comment can be tied to this topic. A
    // null entry keeps its key, so both maps have the same keys.
    comments_.emplace(key, comment ? std::make_unique<CommentImpl>(
                                         *comment, owner, guid_)
                                   : nullptr);
  }
  viewpoints_.reserve(other.GetViewpoints().size());
  for (const auto& [key, viewpoint] : other.GetViewpoints()) {
    viewpoints_.emplace(
        key, viewpoint ? std::make_unique<ViewpointImpl>(*viewpoint, shareBytes)
                       : nullptr);
  }
}

// Defined here, where the part types are complete: the header only declares them, and a unique_ptr
// needs the full type to destroy its object.
TopicImpl::~TopicImpl() = default;

// If copying a part throws, this happens before the first member changes, so the topic is still as
// it was.
void TopicImpl::Assign(const Topic& other) {
  // Everything is copied before anything is replaced, so that assigning a
  // topic to itself keeps its content.
  auto snippet = other.GetBimSnippet()
                     ? std::make_unique<SnippetImpl>(*other.GetBimSnippet())
                     : nullptr;
  auto documentReferences =
      bcfcommon::CopyList<DocumentReferenceImpl>(other.GetDocumentReferences());
  auto files = bcfcommon::CopyList<FileReferenceImpl>(other.GetFiles());
  auto comments = bcfcommon::ConvertMap<CommentImpl, Comment>(other.GetComments());
  auto viewpoints = bcfcommon::ConvertMap<ViewpointImpl, Viewpoint>(other.GetViewpoints());

  // These values need no temporaries, because assigning a string or vector to itself leaves it
  // unchanged.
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
  // The moves destroy the old parts, so pointers to them taken before the call are no longer
  // valid.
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

// A value is tested only when it is set; nothing here tests it again if the owner's list changes
// later.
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

// The test comes before the append, so a refused label leaves the list as it was. With two labels
// held, a listed third one returns 2.
std::optional<uint32_t> TopicImpl::AddLabel(const std::string& label) {
  if (bcfcommon::IsNotInExtension(
          label, OwnerList(owner_, ExtensionKind::TopicLabel))) {
    return std::nullopt;
  }
  return bcfcommon::AppendValue(labels_, label);
}

bool TopicImpl::SetLabel(uint32_t index, const std::string& label) {
  if (bcfcommon::IsNotInExtension(
          label, OwnerList(owner_, ExtensionKind::TopicLabel))) {
    return false;
  }
  return bcfcommon::ReplaceValueAt(labels_, index, label);
}

// No list test applies, so a label that the owner's list no longer holds can still be removed.
// Removing index 0 of "a", "b", "c" leaves "b" at 0 and "c" at 1, so later indexes a caller holds
// must drop by one.
bool TopicImpl::RemoveLabel(uint32_t index) {
  return bcfcommon::EraseValueAt(labels_, index);
}

// An ignored unset date gives the caller no sign, as nothing is returned.
void TopicImpl::SetCreationDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(creation_date_, date);
}

// The creation author, modified author and assigned person are all tested against the same User
// list.
bool TopicImpl::SetCreationAuthor(const std::optional<std::string>& author) {
  return bcfcommon::SetOptionalListedString(
      creation_author_, author, OwnerList(owner_, ExtensionKind::User));
}

// No other setter, Add or Remove method touches this date; a caller who wants it to follow an edit
// must set it.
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

// The copy is finished before the old snippet is destroyed, so passing the topic's own snippet
// works. Its type is not tested against this topic's owner.
void TopicImpl::SetBimSnippet(const Snippet* snippet) {
  bim_snippet_ =
      snippet != nullptr ? std::make_unique<SnippetImpl>(*snippet) : nullptr;
}

// References are known by position alone, so the returned index holds only until an earlier entry
// is removed.
uint32_t TopicImpl::AddDocumentReference(const DocumentReference& reference) {
  return bcfcommon::AddCopy<DocumentReferenceImpl>(document_references_,
                                                   reference);
}

bool TopicImpl::RemoveDocumentReference(uint32_t index) {
  return bcfcommon::RemoveAt(document_references_, index);
}

uint32_t TopicImpl::AddRelatedTopic(const bcfcommon::Guid& guid) {
  return bcfcommon::AppendValue(related_topics_, guid);
}

bool TopicImpl::SetRelatedTopic(uint32_t index, const bcfcommon::Guid& guid) {
  return bcfcommon::ReplaceValueAt(related_topics_, index, guid);
}

bool TopicImpl::RemoveRelatedTopic(uint32_t index) {
  return bcfcommon::EraseValueAt(related_topics_, index);
}

uint32_t TopicImpl::AddFile(const FileReference& file) {
  return bcfcommon::AddCopy<FileReferenceImpl>(files_, file);
}

bool TopicImpl::RemoveFile(uint32_t index) {
  return bcfcommon::RemoveAt(files_, index);
}

// The result is the same whether the copy was stored or not; compare the map's size before and
// after to tell. To replace a held comment, remove it first.
bcfcommon::Guid TopicImpl::AddComment(const Comment& comment) {
  return bcfcommon::InsertCopyIfAbsent<CommentImpl>(comments_, comment);
}

bool TopicImpl::RemoveComment(const bcfcommon::Guid& guid) {
  return comments_.erase(guid) > 0;
}

bcfcommon::Guid TopicImpl::AddViewpoint(const Viewpoint& viewpoint) {
  return bcfcommon::InsertCopyIfAbsent<ViewpointImpl>(viewpoints_, viewpoint);
}

// Only the map entry goes; the topic's comments are not searched or changed.
bool TopicImpl::RemoveViewpoint(const bcfcommon::Guid& guid) {
  return viewpoints_.erase(guid) > 0;
}

}  // namespace bcf20
