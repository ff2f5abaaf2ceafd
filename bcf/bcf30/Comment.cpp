/*
 * Creates, edits, reads and writes a single comment, testing its authors against the "Users" list
 * of the owning root. Create and the setters refuse bad values, whereas the constructors and
 * ReadXml store what they are given, and WriteComment tests again when the comment is saved. The
 * list is fetched through the owner on each call and not kept, so a change to the root's users
 * also affects comments that already exist. The owner is a plain pointer and, unless null, must
 * outlive each use that looks up the list.
 */
#include "bcf/bcf30/Comment.h"

#include "bcf/bcf30/Extension.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

std::unique_ptr<Comment> Comment::Create(
    BCF* owner, const bcfcommon::Guid& guid, const bcfcommon::DateTime& date,
    const std::string& author, const std::optional<std::string>& comment) {
  if (guid.IsNil() || bcfcommon::IsUnsetDate(date)) return nullptr;
  if (bcfcommon::IsNotInExtension(author,
                                  OwnerList(owner, ExtensionKind::User))) {
    return nullptr;
  }
  // The constructor tests nothing, so the checks above are the only ones these values get before
  // the comment is written.
  return std::make_unique<CommentImpl>(owner, guid, date, author, comment);
}

// The date starts as the unset date, which WriteComment leaves out and reports, so a comment that
// never received a date cannot be written as if it had one.
CommentImpl::CommentImpl(BCF* owner)
    : owner_(owner), date_(bcfcommon::DefaultDateTime()) {}

CommentImpl::CommentImpl(BCF* owner, const bcfcommon::Guid& guid,
                         const bcfcommon::DateTime& date,
                         const std::string& author,
                         const std::optional<std::string>& comment)
    : owner_(owner),
      guid_(guid),
      date_(date),
      author_(author),
      comment_(comment) {}

// Written out by hand because client_data_ is a unique_ptr, which would make a defaulted copy
// constructor deleted; the copy starts with an empty holder. A new field has to be added here, in
// the constructor from Comment and in operator=, or copies lose it without any compile error.
CommentImpl::CommentImpl(const CommentImpl& other)
    : Comment(),
      owner_(other.owner_),
      guid_(other.guid_),
      date_(other.date_),
      author_(other.author_),
      comment_(other.comment_),
      viewpoint_(other.viewpoint_),
      modified_date_(other.modified_date_),
      modified_author_(other.modified_author_) {}

CommentImpl::CommentImpl(const Comment& other)
    : owner_(other.GetOwner()),
      guid_(other.GetGuid()),
      date_(other.GetDate()),
      author_(other.GetAuthor()),
      comment_(other.GetComment()),
      viewpoint_(other.GetViewpoint()),
      modified_date_(other.GetModifiedDate()),
      modified_author_(other.GetModifiedAuthor()) {}

// Since owner_ is kept, later author changes are tested against this comment's own root. The
// copied author is not tested now, so one that this root does not list is found only by
// WriteComment.
CommentImpl& CommentImpl::operator=(const CommentImpl& other) {
  guid_ = other.guid_;
  date_ = other.date_;
  author_ = other.author_;
  comment_ = other.comment_;
  viewpoint_ = other.viewpoint_;
  modified_date_ = other.modified_date_;
  modified_author_ = other.modified_author_;
  return *this;
}

bool CommentImpl::SetDate(const bcfcommon::DateTime& date) {
  return bcfcommon::SetDateTimeIfNotEpoch(date_, date);
}

bool CommentImpl::SetAuthor(const std::string& author) {
  return bcfcommon::SetListedString(author_, author,
                                    OwnerList(owner_, ExtensionKind::User));
}

bool CommentImpl::SetComment(const std::optional<std::string>& text) {
  return bcfcommon::SetOptionalString(comment_, text);
}

bool CommentImpl::SetViewpoint(const std::optional<bcfcommon::Guid>& guid) {
  // The nil test applies only to a present value; no value passes it and clears the viewpoint
  // below.
  if (guid && guid->IsNil()) return false;
  viewpoint_ = guid;
  return true;
}

void CommentImpl::SetModifiedDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(modified_date_, date);
}

bool CommentImpl::SetModifiedAuthor(const std::optional<std::string>& author) {
  return bcfcommon::SetOptionalListedString(
      modified_author_, author, OwnerList(owner_, ExtensionKind::User));
}

bcfcommon::ReadResult<CommentImpl> CommentImpl::ReadXml(
    const pugi::xml_node& element, BCF* owner) {
  bcfcommon::ReadResult<CommentImpl> result{
      std::make_unique<CommentImpl>(owner), true};
  CommentImpl& comment = *result.object;
  comment.guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", result.ok);
  // The order of the names fixes the indexes used below: parts[0] is Date, parts[3] is Viewpoint
  // and parts[5] is ModifiedAuthor. Inserting a name in the middle shifts every later index.
  static constexpr const char* kParts[] = {"Date",         "Author",
                                           "Comment",      "Viewpoint",
                                           "ModifiedDate", "ModifiedAuthor"};
  const auto parts = bcfcommon::FindChildren(element, kParts);
  bcfcommon::RequiredDate(parts[0], comment.date_, result.ok);
  bcfcommon::RequiredText(parts[1], comment.author_, result.ok);
  comment.comment_ = bcfcommon::OptionalText(parts[2]);
  // An absent child is an empty pugixml node, which tests false, so a comment without a Viewpoint
  // skips this block and ok stays as it was.
  if (pugi::xml_node viewpoint = parts[3]) {
    comment.viewpoint_ =
        bcfcommon::ReadOptionalGuidAttribute(viewpoint, "Guid");
    if (!comment.viewpoint_) result.ok = false;
  }
  // These two calls are not given ok, so a comment that was never modified still reads as
  // complete.
  comment.modified_date_ = bcfcommon::OptionalDate(parts[4]);
  comment.modified_author_ = bcfcommon::OptionalText(parts[5]);
  return result;
}

bool CommentImpl::WriteXml(pugi::xml_node element) const {
  return WriteComment(element, *this);
}

bool WriteComment(pugi::xml_node element, const Comment& comment) {
  bool ok = true;
  // One lookup serves both authors. Without a "Users" list every author counts as unlisted, so
  // even a comment read intact from a file loses its Author here and gives false.
  const Extension* users = OwnerList(comment.GetOwner(), ExtensionKind::User);
  if (!bcfcommon::AppendGuidAttribute(element, "Guid", comment.GetGuid())) {
    ok = false;
  }
  // The calls from here on set the order of the child elements, which matches kParts in ReadXml;
  // moving a call moves its element in the file.
  if (!bcfcommon::AppendDate(element, "Date", comment.GetDate())) ok = false;
  if (bcfcommon::IsNotInExtension(comment.GetAuthor(), users)) {
    ok = false;
  } else {
    bcfcommon::AppendText(element, "Author", comment.GetAuthor());
  }
  bcfcommon::AppendOptionalText(element, "Comment", comment.GetComment());
  std::optional<bcfcommon::Guid> viewpoint = comment.GetViewpoint();
  // A nil Guid can come from a constructor, which does not test it. Checking before append_child
  // matters, because a Viewpoint element without a Guid would make ReadXml report an error.
  if (viewpoint && !viewpoint->IsNil()) {
    // Not nil, so always appended.
    static_cast<void>(bcfcommon::AppendGuidAttribute(
        element.append_child("Viewpoint"), "Guid", *viewpoint));
  }
  bcfcommon::AppendOptionalDate(element, "ModifiedDate",
                                comment.GetModifiedDate());
  // An unlisted modifying author is only a detail that the lists no longer
  // know; the comment itself is complete without it.
  std::optional<std::string> modifiedAuthor = comment.GetModifiedAuthor();
  // ModifiedDate was appended on its own above, so the file can hold a modification date without
  // an author, and ok is not affected.
  if (modifiedAuthor && !bcfcommon::IsNotInExtension(*modifiedAuthor, users)) {
    bcfcommon::AppendText(element, "ModifiedAuthor", *modifiedAuthor);
  }
  return ok;
}

}  // namespace bcf30
