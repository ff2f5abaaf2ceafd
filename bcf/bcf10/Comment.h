// Comment: one comment of a BCF 1.0 topic: its verbal status, its status
// (one of a fixed set), the Guid of its topic, when and by whom it was
// written, and its text.
//
// A comment is changed by one thread at a time; the writing tasks only
// read it.

#ifndef BCF_BCF10_COMMENT_H_
#define BCF_BCF10_COMMENT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class Comment;
}  // namespace bcf30

namespace bcf10 {

// The status of a comment. Any other value may be stored; files name
// only these four.
using CommentStatus = uint32_t;
inline constexpr CommentStatus kCommentStatusError = 0;
inline constexpr CommentStatus kCommentStatusWarning = 1;
inline constexpr CommentStatus kCommentStatusInfo = 2;
inline constexpr CommentStatus kCommentStatusNone = 3;

// The status of a "Status" text: "Error", "Warning" and "Info" (compared
// with case) name 0, 1 and 2; any other text, "Unknown" included, is 3.
CommentStatus ParseCommentStatus(const std::string& text);

// The "Status" text of a status: "Error", "Warning", "Info", and
// "Unknown" for 3 and every other value.
const char* CommentStatusText(CommentStatus status);

class Comment {
 public:
  // Null for a nil Guid or topic Guid or the unset date; otherwise a
  // comment with these values, no status (3) and no verbal status.
  static std::unique_ptr<Comment> Create(const bcfcommon::Guid& guid,
                                         const bcfcommon::Guid& topic,
                                         const bcfcommon::DateTime& date,
                                         const std::string& author,
                                         const std::string& comment);

  virtual ~Comment() = default;

  // There is no setter: the Guid comes from Create, a file, the
  // construction from 3.0 or a copy.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual std::optional<std::string> GetVerbalStatus() const = 0;
  // No value clears; any text, blank ones too, is stored; always true.
  virtual bool SetVerbalStatus(const std::optional<std::string>& status) = 0;

  virtual CommentStatus GetStatus() const = 0;
  // Stores any value, unchecked.
  virtual void SetStatus(CommentStatus status) = 0;

  // The Guid of the comment's topic.
  virtual const bcfcommon::Guid& GetTopic() const = 0;
  // Refuses the nil Guid (false, unchanged).
  virtual bool SetTopic(const bcfcommon::Guid& topic) = 0;

  virtual const bcfcommon::DateTime& GetDate() const = 0;
  // Refuses the unset date (false, unchanged).
  virtual bool SetDate(const bcfcommon::DateTime& date) = 0;

  virtual const std::string& GetAuthor() const = 0;
  // Stores any text; always true.
  virtual bool SetAuthor(const std::string& author) = 0;

  // The comment's text.
  virtual const std::string& GetComment() const = 0;
  // Stores any text; always true.
  virtual bool SetComment(const std::string& text) = 0;

 protected:
  Comment() = default;
  Comment(const Comment&) = default;
  Comment& operator=(const Comment&) = default;
};

class CommentImpl : public Comment {
 public:
  // Nil Guids, the unset date, empty texts, no status (3).
  CommentImpl();
  // A comment with that Guid, taken unchecked, and the defaults above.
  explicit CommentImpl(const bcfcommon::Guid& guid);
  CommentImpl(const CommentImpl& other) = default;
  CommentImpl& operator=(const CommentImpl& other) = default;
  // Copies every value through the interface.
  explicit CommentImpl(const Comment& other);
  // What a 1.0 comment holds of a 3.0 comment of topic: its Guid, date and
  // author as they are, its text (empty when it has none), topic as the
  // topic Guid, no status (3) and no verbal status. The viewpoint
  // reference and the modification are dropped.
  CommentImpl(const bcf30::Comment& other, const bcfcommon::Guid& topic);
  ~CommentImpl() override = default;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  std::optional<std::string> GetVerbalStatus() const override {
    return verbal_status_;
  }
  bool SetVerbalStatus(const std::optional<std::string>& status) override;
  CommentStatus GetStatus() const override { return status_; }
  void SetStatus(CommentStatus status) override { status_ = status; }
  const bcfcommon::Guid& GetTopic() const override { return topic_; }
  bool SetTopic(const bcfcommon::Guid& topic) override;
  const bcfcommon::DateTime& GetDate() const override { return date_; }
  bool SetDate(const bcfcommon::DateTime& date) override;
  const std::string& GetAuthor() const override { return author_; }
  bool SetAuthor(const std::string& author) override;
  const std::string& GetComment() const override { return comment_; }
  bool SetComment(const std::string& text) override;

  // Reads a Comment element of the markup as the file holds it: the
  // attribute Guid, "VerbalStatus", "Status" (3 when absent), "Date",
  // "Author", "Comment" and the Guid of "Topic". A missing Guid, Date,
  // Author, Comment or Topic Guid clears ok; a text that is no Guid gives
  // nil, and one that is no date the unset date, without a report. The
  // topic Guid is kept as read, whatever topic holds the comment.
  static bcfcommon::ReadResult<Comment> ReadXml(const pugi::xml_node& element);

 private:
  bcfcommon::Guid guid_;
  std::optional<std::string> verbal_status_;
  CommentStatus status_ = kCommentStatusNone;
  bcfcommon::Guid topic_;
  bcfcommon::DateTime date_;
  std::string author_;
  std::string comment_;
};

// Fills element (a Comment element the caller appended to the markup) for
// any comment, read through its interface, in the order of the schemas
// that kept this element: the attribute Guid, "VerbalStatus" when set,
// "Status" always (the schemas require it; no status is "Unknown"),
// "Date", "Author", "Comment" and "Topic" with its Guid. A nil Guid, the
// unset date or a nil topic Guid is left out and makes the result false.
[[nodiscard]] bool WriteComment(pugi::xml_node element, const Comment& comment);

}  // namespace bcf10

#endif  // BCF_BCF10_COMMENT_H_
