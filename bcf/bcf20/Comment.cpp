/*
 * Creates, changes, reads and writes the comments of a BCF 2.0 topic. Create and several setters
 * check names and statuses against the extension lists of the owning root, whereas copying,
 * converting and ReadXml store what they are given. WriteComment checks again, against the root
 * passed to it, so a comment can hold a value that is then left out of the written element.
 * Reading and writing report problems through a flag and still carry on with the remaining parts.
 */
#include "bcf/bcf20/Comment.h"

#include <utility>

#include "bcf/bcf20/Extension.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Xml.h"

namespace bcf20 {

namespace {

// No value clears; nil is ignored; any other Guid is stored.
void SetOptionalGuidIfNotNil(std::optional<bcfcommon::Guid>& member,
                             const std::optional<bcfcommon::Guid>& value) {
  // With A stored, no value empties the member, nil leaves A, and B replaces it. The setters built
  // on this return nothing, so a caller is not told that nil was ignored.
  if (value && value->IsNil()) return;
  member = value;
}

// A child that names a Guid by its attribute "Guid": no value when the
// child is absent; a child without the attribute gives no value and
// clears ok.
std::optional<bcfcommon::Guid> ReadGuidChild(const pugi::xml_node& element,
                                             const char* name, bool& ok) {
  pugi::xml_node child = element.child(name);
  if (!child) return std::nullopt;
  std::optional<bcfcommon::Guid> guid =
      bcfcommon::ReadOptionalGuidAttribute(child, "Guid");
  if (!guid) ok = false;
  return guid;
}

// Appends child name with the attribute "Guid" when guid is present and
// not nil.
void AppendGuidChild(pugi::xml_node element, const char* name,
                     const std::optional<bcfcommon::Guid>& guid) {
  // The test comes before append_child so that no child without a Guid is left in the element.
  if (!guid || guid->IsNil()) return;
  static_cast<void>(bcfcommon::AppendGuidAttribute(element.append_child(name),
                                                   "Guid", *guid));
}

// Turns the negative list test round for the writer, which asks whether a value may be written.
bool IsListed(const BCF* owner, ExtensionKind kind, const std::string& value) {
  return !bcfcommon::IsNotInExtension(value, OwnerList(owner, kind));
}

}  // namespace

std::unique_ptr<Comment> Comment::Create(BCF* owner, const bcfcommon::Guid& guid,
                                         const bcfcommon::Guid& topic,
                                         const bcfcommon::DateTime& date,
                                         const std::string& author,
                                         const std::string& comment) {
  // A comment needs its own Guid, its topic's Guid and a real date; the text may be empty.
  if (guid.IsNil() || topic.IsNil() || bcfcommon::IsUnsetDate(date)) {
    return nullptr;
  }
  // This tests the user list as it is now. A later change to the list does not touch the comment,
  // which is why WriteComment tests the author again.
  if (bcfcommon::IsNotInExtension(author,
                                  OwnerList(owner, ExtensionKind::User))) {
    return nullptr;
  }
  return std::make_unique<CommentImpl>(owner, guid, topic, date, author,
                                       comment);
}

CommentImpl::CommentImpl(BCF* owner)
    : owner_(owner), date_(bcfcommon::DefaultDateTime()) {}

// Checks nothing itself; Create makes its checks before calling it.
CommentImpl::CommentImpl(BCF* owner, const bcfcommon::Guid& guid,
                         const bcfcommon::Guid& topic,
                         const bcfcommon::DateTime& date,
                         const std::string& author, const std::string& comment)
    : owner_(owner),
      guid_(guid),
      topic_(topic),
      date_(date),
      author_(author),
      comment_(comment) {}

// The owner is set here because Assign leaves it out. The copy therefore belongs to the same root
// as other.
CommentImpl::CommentImpl(const CommentImpl& other)
    : Comment(), owner_(other.owner_), date_(other.date_) {
  Assign(other);
}

CommentImpl::CommentImpl(const Comment& other)
    : owner_(other.GetOwner()), date_(other.GetDate()) {
  Assign(other);
}

// Only the contents are taken over; the target keeps its own owner, and its setters go on checking
// against that root's lists.
CommentImpl& CommentImpl::operator=(const CommentImpl& other) {
  Assign(other);
  return *this;
}

// The owner and topic come from the caller, and nothing is checked against the owner's lists. The
// status becomes kUnknownStatus, an absent text becomes an empty string, and the verbal status and
// reply reference receive nothing from other.
CommentImpl::CommentImpl(const bcf30::Comment& other, BCF* owner,
                         const bcfcommon::Guid& topic)
    : owner_(owner),
      guid_(other.GetGuid()),
      status_(kUnknownStatus),
      topic_(topic),
      date_(other.GetDate()),
      author_(other.GetAuthor()),
      comment_(other.GetComment().value_or(std::string())),
      viewpoint_(other.GetViewpoint()),
      modified_date_(other.GetModifiedDate()),
      modified_author_(other.GetModifiedAuthor()) {}

std::unique_ptr<Comment> CommentImpl::Clone(const Comment& other) {
  return std::make_unique<CommentImpl>(other);
}

// Copies fields directly instead of through the setters, so a value missing from the owner's lists
// survives a copy. Both copy constructors and the assignment rely on this method, so a new field
// has to be added here or copies will lose it.
void CommentImpl::Assign(const Comment& other) {
  guid_ = other.GetGuid();
  verbal_status_ = other.GetVerbalStatus();
  status_ = other.GetStatus();
  topic_ = other.GetTopic();
  date_ = other.GetDate();
  author_ = other.GetAuthor();
  comment_ = other.GetComment();
  viewpoint_ = other.GetViewpoint();
  reply_to_comment_ = other.GetReplyToComment();
  modified_date_ = other.GetModifiedDate();
  modified_author_ = other.GetModifiedAuthor();
}

bool CommentImpl::SetVerbalStatus(const std::optional<std::string>& status) {
  // The verbal status draws its values from the topic statuses.
  return bcfcommon::SetOptionalListedString(
      verbal_status_, status, OwnerList(owner_, ExtensionKind::TopicStatus));
}

// Unlike the verbal status, this text is not tied to a list: any string is stored and the result
// is always true.
bool CommentImpl::SetStatus(const std::string& status) {
  status_ = status;
  return true;
}

bool CommentImpl::SetTopic(const bcfcommon::Guid& topic) {
  return bcfcommon::SetGuidIfNotNil(topic_, topic);
}

bool CommentImpl::SetDate(const bcfcommon::DateTime& date) {
  return bcfcommon::SetDateTimeIfNotEpoch(date_, date);
}

bool CommentImpl::SetAuthor(const std::string& author) {
  return bcfcommon::SetListedString(author_, author,
                                    OwnerList(owner_, ExtensionKind::User));
}

bool CommentImpl::SetComment(const std::string& text) {
  comment_ = text;
  return true;
}

void CommentImpl::SetViewpoint(const std::optional<bcfcommon::Guid>& guid) {
  SetOptionalGuidIfNotNil(viewpoint_, guid);
}

void CommentImpl::SetReplyToComment(
    const std::optional<bcfcommon::Guid>& guid) {
  SetOptionalGuidIfNotNil(reply_to_comment_, guid);
}

void CommentImpl::SetModifiedDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(modified_date_, date);
}

bool CommentImpl::SetModifiedAuthor(const std::optional<std::string>& author) {
  return bcfcommon::SetOptionalListedString(
      modified_author_, author, OwnerList(owner_, ExtensionKind::User));
}

bcfcommon::ReadResult<Comment> CommentImpl::ReadXml(
    const pugi::xml_node& element, BCF* owner) {
  // The fields are filled directly, not through the setters, so an author or status that the
  // owner's lists lack is kept as read. Problems only clear ok; the comment is returned in either
  // case.
  auto comment = std::make_unique<CommentImpl>(owner);
  bool ok = true;
  comment->guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", ok);
  comment->verbal_status_ =
      bcfcommon::ReadOptionalText(element, "VerbalStatus");
  // A missing Status is replaced by the default and does not clear ok, unlike a missing Topic
  // below.
  comment->status_ = bcfcommon::ReadOptionalText(element, "Status")
                         .value_or(std::string(kUnknownStatus));
  bcfcommon::ReadRequiredDate(element, "Date", comment->date_, ok);
  bcfcommon::ReadRequiredText(element, "Author", comment->author_, ok);
  bcfcommon::ReadRequiredText(element, "Comment", comment->comment_, ok);
  // A missing child gives a null node, which tests false.
  if (pugi::xml_node topic = element.child("Topic")) {
    comment->topic_ = bcfcommon::ReadGuidAttribute(topic, "Guid", ok);
  } else {
    ok = false;
  }
  // Both references are optional: an absent child leaves ok alone, but one that is present without
  // a Guid clears it.
  comment->viewpoint_ = ReadGuidChild(element, "Viewpoint", ok);
  comment->reply_to_comment_ = ReadGuidChild(element, "ReplyToComment", ok);
  comment->modified_date_ =
      bcfcommon::ReadOptionalDate(element, "ModifiedDate");
  comment->modified_author_ =
      bcfcommon::ReadOptionalText(element, "ModifiedAuthor");
  return {std::move(comment), ok};
}

// The lists consulted are those of the owner argument, not of comment.GetOwner(), so the caller
// decides which root's rules apply. Children are appended in a fixed order that order-strict
// readers depend on; keep it when adding one.
bool WriteComment(pugi::xml_node element, const Comment& comment,
                  const BCF* owner) {
  bool ok = bcfcommon::AppendGuidAttribute(element, "Guid", comment.GetGuid());
  std::optional<std::string> verbal = comment.GetVerbalStatus();
  // An unlisted verbal status is left out without clearing ok, because the element is optional.
  if (verbal && IsListed(owner, ExtensionKind::TopicStatus, *verbal)) {
    bcfcommon::AppendText(element, "VerbalStatus", *verbal);
  }
  // The schema requires a Status; "Unknown" is its default and is written
  // as such, so that order-strict readers find it.
  bcfcommon::AppendText(element, "Status", comment.GetStatus());
  // AppendDate stands to the left of && so that it runs even when ok is already false; the other
  // way round, a failed Guid would also suppress the Date element.
  ok = bcfcommon::AppendDate(element, "Date", comment.GetDate()) && ok;
  // The author is required, so an unlisted one is both left out and reported through ok.
  if (IsListed(owner, ExtensionKind::User, comment.GetAuthor())) {
    bcfcommon::AppendText(element, "Author", comment.GetAuthor());
  } else {
    ok = false;
  }
  bcfcommon::AppendText(element, "Comment", comment.GetComment());
  // The attribute needs an element to sit on, so Topic is appended first and taken out again if
  // the Guid cannot be written. This keeps an empty Topic out of the file.
  pugi::xml_node topic = element.append_child("Topic");
  if (!bcfcommon::AppendGuidAttribute(topic, "Guid", comment.GetTopic())) {
    element.remove_child(topic);
    ok = false;
  }
  AppendGuidChild(element, "Viewpoint", comment.GetViewpoint());
  AppendGuidChild(element, "ReplyToComment", comment.GetReplyToComment());
  bcfcommon::AppendOptionalDate(element, "ModifiedDate",
                                comment.GetModifiedDate());
  std::optional<std::string> modifier = comment.GetModifiedAuthor();
  // An unlisted modifier is dropped without clearing ok, and the ModifiedDate appended just before
  // stays. A comment can thus be written with a modification date but no modifying author.
  if (modifier && IsListed(owner, ExtensionKind::User, *modifier)) {
    bcfcommon::AppendText(element, "ModifiedAuthor", *modifier);
  }
  return ok;
}

}  // namespace bcf20
