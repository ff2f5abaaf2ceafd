/*
 * Keeps one topic in memory and covers its creation, copying, conversion from 3.0 and editing.
 * Setters of list-restricted values ask the owner's lists at each call, while the constructors and
 * Assign write the fields directly and keep whatever the source held. Copy construction and
 * assignment meet in Assign, which makes new copies of the child objects and leaves the owner
 * alone. Children belong to the topic through unique_ptr: references and files are addressed by
 * index, comments and viewpoints by Guid.
 */
#include "bcf/bcf21/Topic.h"

#include <utility>

#include "bcf/bcf21/Comment.h"
#include "bcf/common/Lists.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Text.h"

namespace bcf21 {

namespace {

// The Topic interface does not expose an owner, so only a TopicImpl can supply one; other
// implementations give null.
BCF* OwnerOf(const Topic& topic) {
  const TopicImpl* impl = dynamic_cast<const TopicImpl*>(&topic);
  return impl != nullptr ? impl->GetOwner() : nullptr;
}

std::unique_ptr<Snippet> ConvertSnippet(const bcf30::Snippet* source,
                                        BCF* owner, bool shareBytes) {
  if (source == nullptr) return nullptr;
  return std::make_unique<SnippetImpl>(*source, owner, shareBytes);
}

}  // namespace

std::unique_ptr<Topic> Topic::Create(BCF* owner, const bcfcommon::Guid& guid) {
  if (guid.IsNil()) return nullptr;
  return std::make_unique<TopicImpl>(owner, guid);
}

TopicImpl::TopicImpl(BCF* owner)
    : owner_(owner), creation_date_(bcfcommon::DefaultDateTime()) {}

TopicImpl::TopicImpl(BCF* owner, const bcfcommon::Guid& guid)
    : owner_(owner), guid_(guid), creation_date_(bcfcommon::DefaultDateTime()) {}

// The owner has to be set here because Assign never touches it. Every other member, the creation
// date included, is then filled by Assign.
TopicImpl::TopicImpl(const TopicImpl& other)
    : Topic(), owner_(other.owner_), creation_date_(other.creation_date_) {
  Assign(other);
}

TopicImpl::TopicImpl(const Topic& other)
    : owner_(OwnerOf(other)), creation_date_(other.GetCreationDate()) {
  Assign(other);
}

// After assigning from a topic of another root, this topic's setters still use its own root's
// lists, whereas the copied snippet keeps the owner of its source.
TopicImpl& TopicImpl::operator=(const TopicImpl& other) {
  Assign(other);
  return *this;
}

// Does not go through Assign, which takes a 2.1 topic. Only the snippet and the comments are given
// owner, and only the snippet and the viewpoints are given shareBytes.
TopicImpl::TopicImpl(const bcf30::Topic& source, BCF* owner, bool shareBytes)
    : owner_(owner),
      guid_(source.GetGuid()),
      title_(source.GetTitle()),
      reference_links_(source.GetReferenceLinks()),
      topic_type_(source.GetTopicType()),
      topic_status_(source.GetTopicStatus()),
      priority_(source.GetPriority()),
      index_(source.GetIndex()),
      labels_(source.GetLabels()),
      creation_date_(source.GetCreationDate()),
      creation_author_(source.GetCreationAuthor()),
      modified_date_(source.GetModifiedDate()),
      modified_author_(source.GetModifiedAuthor()),
      due_date_(source.GetDueDate()),
      assigned_to_(source.GetAssignedTo()),
      stage_(source.GetStage()),
      description_(source.GetDescription()),
      bim_snippet_(ConvertSnippet(source.GetBimSnippet().get(), owner, shareBytes)),
      document_references_(
          bcfcommon::ConvertList<DocumentReferenceImpl, DocumentReference>(
              source.GetDocumentReferences())),
      related_topics_(source.GetRelatedTopics()),
      files_(bcfcommon::ConvertList<FileReferenceImpl, FileReference>(source.GetFiles())),
      comments_(bcfcommon::ConvertMap<CommentImpl, Comment>(source.GetComments(), owner)),
      viewpoints_(bcfcommon::ConvertMap<ViewpointImpl, Viewpoint>(source.GetViewpoints(),
                                                             shareBytes)) {
}

// Defined here, where the child classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete its object.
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
  auto comments = bcfcommon::ConvertMap<CommentImpl, Comment>(other.GetComments());
  auto viewpoints = bcfcommon::ConvertMap<ViewpointImpl, Viewpoint>(other.GetViewpoints());

  // The child copies are ready at this point, so a failure while making them has left this topic
  // unchanged.
  guid_ = other.GetGuid();
  title_ = other.GetTitle();
  reference_links_ = other.GetReferenceLinks();
  topic_type_ = other.GetTopicType();
  topic_status_ = other.GetTopicStatus();
  priority_ = other.GetPriority();
  index_ = other.GetIndex();
  labels_ = other.GetLabels();
  creation_date_ = other.GetCreationDate();
  creation_author_ = other.GetCreationAuthor();
  modified_date_ = other.GetModifiedDate();
  modified_author_ = other.GetModifiedAuthor();
  due_date_ = other.GetDueDate();
  assigned_to_ = other.GetAssignedTo();
  stage_ = other.GetStage();
  description_ = other.GetDescription();
  related_topics_ = other.GetRelatedTopics();
  // These moves destroy the old children. In a self-assignment those are also other's children, so
  // other must not be asked for them from here on.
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

uint32_t TopicImpl::AddReferenceLink(const std::string& link) {
  return bcfcommon::AppendValue(reference_links_, link);
}

bool TopicImpl::SetReferenceLink(uint32_t index, const std::string& link) {
  return bcfcommon::ReplaceValueAt(reference_links_, index, link);
}

// Later links move down by one: after removing index 0 of three, the former 1 and 2 are 0 and 1,
// so indexes kept by a caller become stale.
bool TopicImpl::RemoveReferenceLink(uint32_t index) {
  return bcfcommon::EraseValueAt(reference_links_, index);
}

// The ExtensionKind must match the field being set. Another kind would compile just as well and
// test the value against the wrong list; the same holds for the setters below.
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

// Callers should test whether a value is present, not whether it is zero: the first label added
// returns a present 0, a refused one returns no value.
std::optional<uint32_t> TopicImpl::AddLabel(const std::string& label) {
  if (bcfcommon::IsNotInExtension(
          label, OwnerList(owner_, ExtensionKind::TopicLabel))) {
    return std::nullopt;
  }
  return bcfcommon::AppendValue(labels_, label);
}

// The list test comes first, and false does not tell whether the label or the index was refused.
bool TopicImpl::SetLabel(uint32_t index, const std::string& label) {
  if (bcfcommon::IsNotInExtension(
          label, OwnerList(owner_, ExtensionKind::TopicLabel))) {
    return false;
  }
  return bcfcommon::ReplaceValueAt(labels_, index, label);
}

// No list test here, so a label that the owner's list does not hold can still be removed.
bool TopicImpl::RemoveLabel(uint32_t index) {
  return bcfcommon::EraseValueAt(labels_, index);
}

// Since the unset date is refused, this setter cannot bring back the unset creation date a new
// topic starts with.
bool TopicImpl::SetCreationDate(const bcfcommon::DateTime& date) {
  return bcfcommon::SetDateTimeIfNotEpoch(creation_date_, date);
}

// The initial "Unknown" comes from the field's initializer without a list test; passing "Unknown"
// here succeeds only if the users list holds it.
bool TopicImpl::SetCreationAuthor(const std::string& author) {
  return bcfcommon::SetListedString(creation_author_, author,
                                    OwnerList(owner_, ExtensionKind::User));
}

// Returns nothing, so a caller that passes the unset date is not told that it was ignored.
void TopicImpl::SetModifiedDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(modified_date_, date);
}

bool TopicImpl::SetModifiedAuthor(const std::optional<std::string>& author) {
  return bcfcommon::SetOptionalListedString(
      modified_author_, author, OwnerList(owner_, ExtensionKind::User));
}

void TopicImpl::SetDueDate(const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(due_date_, date);
}

bool TopicImpl::SetAssignedTo(const std::optional<std::string>& person) {
  return bcfcommon::SetOptionalListedString(
      assigned_to_, person, OwnerList(owner_, ExtensionKind::User));
}

bool TopicImpl::SetStage(const std::optional<std::string>& stage) {
  return bcfcommon::SetOptionalListedString(
      stage_, stage, OwnerList(owner_, ExtensionKind::Stage));
}

bool TopicImpl::SetDescription(const std::optional<std::string>& text) {
  return bcfcommon::AssignOptionalString(description_, text);
}

// The copy is complete before the old snippet is destroyed, so the topic's own snippet may be
// passed in.
void TopicImpl::SetBimSnippet(const Snippet* snippet) {
  bim_snippet_ =
      snippet != nullptr ? std::make_unique<SnippetImpl>(*snippet) : nullptr;
}

// The topic holds its own copy; later changes to reference do not reach it.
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

// The returned Guid does not show whether the copy was stored. To replace a held comment, call
// RemoveComment first: adding a second comment with the same Guid leaves one entry, the earlier
// one.
bcfcommon::Guid TopicImpl::AddComment(const Comment& comment) {
  return bcfcommon::InsertCopyIfAbsent<CommentImpl>(comments_, comment);
}

// Keys are unique, so erase returns 0 or 1. The comment is destroyed with its entry, and pointers
// to it obtained through GetComments become invalid.
bool TopicImpl::RemoveComment(const bcfcommon::Guid& guid) {
  return comments_.erase(guid) > 0;
}

bcfcommon::Guid TopicImpl::AddViewpoint(const Viewpoint& viewpoint) {
  return bcfcommon::InsertCopyIfAbsent<ViewpointImpl>(viewpoints_, viewpoint);
}

// Changes viewpoints_ alone; the topic's comments are neither searched nor altered.
bool TopicImpl::RemoveViewpoint(const bcfcommon::Guid& guid) {
  return viewpoints_.erase(guid) > 0;
}

}  // namespace bcf21
