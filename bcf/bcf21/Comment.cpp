/*
 * Creates, copies, reads and writes the comments of a topic, with the owner's users list deciding
 * which authors count. The setters test an author against that list when it is set. Reading,
 * copying and converting from 3.0 store authors untested, so a comment can hold one that is not
 * listed. WriteComment therefore tests the authors again, against the owner it is given and not
 * the comment's own.
 */
#include "bcf/bcf21/Comment.h"

#include "bcf/bcf21/Extension.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Xml.h"

namespace bcf21 {

std::unique_ptr<Comment> Comment::Create(BCF* owner,
                                         const bcfcommon::Guid& guid) {
  if (guid.IsNil()) return nullptr;
  return std::make_unique<CommentImpl>(owner, guid);
}

CommentImpl::CommentImpl(BCF* owner)
    : owner_(owner), date_(bcfcommon::DefaultDateTime()) {}

CommentImpl::CommentImpl(BCF* owner, const bcfcommon::Guid& guid)
    : owner_(owner), guid_(guid), date_(bcfcommon::DefaultDateTime()) {}

// The owner has to be taken over here, because Assign copies values only.
CommentImpl::CommentImpl(const CommentImpl& other)
    : Comment(), owner_(other.owner_), date_(other.date_) {
  Assign(other);
}

CommentImpl::CommentImpl(const Comment& other)
    : owner_(nullptr), date_(other.GetDate()) {
  // The Comment interface does not expose an owner, so only a CommentImpl can pass one on.
  if (auto* impl = dynamic_cast<const CommentImpl*>(&other)) {
    owner_ = impl->owner_;
  }
  Assign(other);
}

CommentImpl& CommentImpl::operator=(const CommentImpl& other) {
  Assign(other);
  return *this;
}

CommentImpl::CommentImpl(const bcf30::Comment& source, BCF* owner)
    : owner_(owner),
      guid_(source.GetGuid()),
      date_(source.GetDate()),
      author_(source.GetAuthor()),
      comment_(source.GetComment().value_or(std::string())),
      viewpoint_(source.GetViewpoint()),
      modified_date_(source.GetModifiedDate()),
      modified_author_(source.GetModifiedAuthor()) {}

// Replaces the Guid as well, so the target of an assignment takes on the other comment's identity.
// Authors are not tested against the target's own users list.
void CommentImpl::Assign(const Comment& other) {
  guid_ = other.GetGuid();
  date_ = other.GetDate();
  author_ = other.GetAuthor();
  comment_ = other.GetComment();
  viewpoint_ = other.GetViewpoint();
  modified_date_ = other.GetModifiedDate();
  modified_author_ = other.GetModifiedAuthor();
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
  // Only a present nil Guid stops here; no value passes on and clears the member.
  if (guid && guid->IsNil()) return;
  viewpoint_ = guid;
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
  auto comment = std::make_unique<CommentImpl>(owner);
  bool ok = true;
  comment->guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", ok);
  bcfcommon::ReadRequiredDate(element, "Date", comment->date_, ok);
  bcfcommon::ReadRequiredText(element, "Author", comment->author_, ok);
  bcfcommon::ReadRequiredText(element, "Comment", comment->comment_, ok);
  if (pugi::xml_node viewpoint = element.child("Viewpoint")) {
    comment->viewpoint_ =
        bcfcommon::ReadOptionalGuidAttribute(viewpoint, "Guid");
    // A comment without a Viewpoint element leaves ok alone; only an element whose Guid could not
    // be read clears it.
    if (!comment->viewpoint_) ok = false;
  }
  comment->modified_date_ = bcfcommon::ReadOptionalDate(element, "ModifiedDate");
  comment->modified_author_ =
      bcfcommon::ReadOptionalText(element, "ModifiedAuthor");
  return {std::move(comment), ok};
}

bool WriteComment(pugi::xml_node element, const Comment& comment,
                  const BCF* owner) {
  const Extension* users = OwnerList(owner, ExtensionKind::User);
  bool ok = bcfcommon::AppendGuidAttribute(element, "Guid", comment.GetGuid());
  // The append stands left of && so that the date is still written after a failed Guid; the other
  // order would skip it.
  ok = bcfcommon::AppendDate(element, "Date", comment.GetDate()) && ok;
  if (bcfcommon::IsNotInExtension(comment.GetAuthor(), users)) {
    ok = false;
  } else {
    bcfcommon::AppendText(element, "Author", comment.GetAuthor());
  }
  bcfcommon::AppendText(element, "Comment", comment.GetComment());
  std::optional<bcfcommon::Guid> viewpoint = comment.GetViewpoint();
  // Tested before the call because append_child runs while the arguments are built: a nil Guid
  // would otherwise leave a bare Viewpoint element behind.
  if (viewpoint && !viewpoint->IsNil()) {
    static_cast<void>(bcfcommon::AppendGuidAttribute(
        element.append_child("Viewpoint"), "Guid", *viewpoint));
  }
  bcfcommon::AppendOptionalDate(element, "ModifiedDate",
                                comment.GetModifiedDate());
  std::optional<std::string> modifier = comment.GetModifiedAuthor();
  // Leaves ok as it is, unlike the author above. With only Ann listed, a comment by Ann modified
  // by Bob is written without ModifiedAuthor, keeps any ModifiedDate, and this step does not make
  // the result false.
  if (modifier && !bcfcommon::IsNotInExtension(*modifier, users)) {
    bcfcommon::AppendText(element, "ModifiedAuthor", *modifier);
  }
  return ok;
}

}  // namespace bcf21
