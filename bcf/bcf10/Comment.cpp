/*
 * Holds the values of one 1.0 comment and moves them between the XML element, the Comment
 * interface and a 3.0 comment. Create and the setters refuse a nil topic Guid and the unset date,
 * but reading and the copying constructors fill the fields directly. A comment that was read or
 * converted can therefore hold values Create would refuse, and WriteComment reports them by
 * returning false.
 */
#include "bcf/bcf10/Comment.h"

#include <iterator>
#include <utility>

#include "bcf/bcf30/Comment.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf10 {

namespace {

// The texts of the statuses that have one, by status.
constexpr const char* kStatusTexts[] = {"Error", "Warning", "Info"};

}  // namespace

CommentStatus ParseCommentStatus(const std::string& text) {
  // A status is its index in kStatusTexts, so the table's order must match the constants: "Info"
  // is found at index 2 and gives 2, while "info" matches nothing and gives 3.
  for (CommentStatus status = 0; status < std::size(kStatusTexts); ++status) {
    if (text == kStatusTexts[status]) return status;
  }
  return kCommentStatusNone;
}

const char* CommentStatusText(CommentStatus status) {
  // The bound check keeps 3 and larger stored values from indexing past the table. Such values do
  // not survive a file: 7 is written as "Unknown" and read back as 3.
  return status < std::size(kStatusTexts) ? kStatusTexts[status] : "Unknown";
}

std::unique_ptr<Comment> Comment::Create(const bcfcommon::Guid& guid,
                                         const bcfcommon::Guid& topic,
                                         const bcfcommon::DateTime& date,
                                         const std::string& author,
                                         const std::string& comment) {
  // Checked here because the constructor takes the Guid as it is and no setter could refuse it
  // later.
  if (guid.IsNil()) return nullptr;
  auto created = std::make_unique<CommentImpl>(guid);
  if (!created->SetTopic(topic) || !created->SetDate(date)) return nullptr;
  created->SetAuthor(author);
  created->SetComment(comment);
  return created;
}

CommentImpl::CommentImpl() : date_(bcfcommon::DefaultDateTime()) {}

CommentImpl::CommentImpl(const bcfcommon::Guid& guid)
    : guid_(guid), date_(bcfcommon::DefaultDateTime()) {}

CommentImpl::CommentImpl(const Comment& other)
    : guid_(other.GetGuid()),
      verbal_status_(other.GetVerbalStatus()),
      status_(other.GetStatus()),
      topic_(other.GetTopic()),
      date_(other.GetDate()),
      author_(other.GetAuthor()),
      comment_(other.GetComment()) {}

CommentImpl::CommentImpl(const bcf30::Comment& other,
                         const bcfcommon::Guid& topic)
    : guid_(other.GetGuid()),
      topic_(topic),
      date_(other.GetDate()),
      author_(other.GetAuthor()),
      comment_(other.GetComment().value_or(std::string())) {}

bool CommentImpl::SetVerbalStatus(const std::optional<std::string>& status) {
  return bcfcommon::AssignOptionalString(verbal_status_, status);
}

bool CommentImpl::SetTopic(const bcfcommon::Guid& topic) {
  return bcfcommon::SetGuidIfNotNil(topic_, topic);
}

bool CommentImpl::SetDate(const bcfcommon::DateTime& date) {
  return bcfcommon::SetDateTimeIfNotEpoch(date_, date);
}

bool CommentImpl::SetAuthor(const std::string& author) {
  author_ = author;
  return true;
}

bool CommentImpl::SetComment(const std::string& text) {
  comment_ = text;
  return true;
}

bcfcommon::ReadResult<Comment> CommentImpl::ReadXml(
    const pugi::xml_node& element) {
  auto comment = std::make_unique<CommentImpl>();
  bool ok = true;
  // ok is shared by the reads below, and a failed one does not stop the rest, so the caller gets
  // every value that could be read.
  comment->guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", ok);
  comment->verbal_status_ = bcfcommon::ReadOptionalText(element, "VerbalStatus");
  if (std::optional<std::string> status =
          bcfcommon::ReadOptionalText(element, "Status")) {
    comment->status_ = ParseCommentStatus(*status);
  }
  bcfcommon::ReadRequiredDate(element, "Date", comment->date_, ok);
  bcfcommon::ReadRequiredText(element, "Author", comment->author_, ok);
  bcfcommon::ReadRequiredText(element, "Comment", comment->comment_, ok);
  // Without a Topic child, pugixml returns a null node; its Guid attribute is then missing too,
  // which clears ok in the same way.
  comment->topic_ =
      bcfcommon::ReadGuidAttribute(element.child("Topic"), "Guid", ok);
  return {std::move(comment), ok};
}

bool WriteComment(pugi::xml_node element, const Comment& comment) {
  bool ok = bcfcommon::AppendGuidAttribute(element, "Guid", comment.GetGuid());
  if (std::optional<std::string> verbal = comment.GetVerbalStatus()) {
    bcfcommon::AppendText(element, "VerbalStatus", *verbal);
  }
  bcfcommon::AppendText(element, "Status",
                        CommentStatusText(comment.GetStatus()));
  // AppendDate stands left of && so that the date is still written when the Guid has already made
  // ok false.
  ok = bcfcommon::AppendDate(element, "Date", comment.GetDate()) && ok;
  bcfcommon::AppendText(element, "Author", comment.GetAuthor());
  bcfcommon::AppendText(element, "Comment", comment.GetComment());
  const bcfcommon::Guid& topic = comment.GetTopic();
  if (topic.IsNil()) {
    ok = false;
  } else {
    // The nil Guid was handled above, so the result is dropped.
    static_cast<void>(bcfcommon::AppendGuidAttribute(
        element.append_child("Topic"), "Guid", topic));
  }
  return ok;
}

}  // namespace bcf10
