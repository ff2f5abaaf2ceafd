// Comment: one comment of a BCF 2.0 topic: who wrote it and when, its
// text, its verbal status and status, the topic it belongs to, the
// viewpoint it refers to, the comment it replies to, and who changed it
// last and when. A comment keeps a pointer to the root that owns its
// topic, whose lists restrict its verbal status ("TopicStatus") and its
// people ("UserIdType").
//
// A comment is changed by one thread at a time; the writing tasks only
// read it and the owner's lists.

#ifndef BCF_BCF20_COMMENT_H_
#define BCF_BCF20_COMMENT_H_

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class Comment;
}  // namespace bcf30

namespace bcf20 {

class BCF;

// The Status text that stands for "no status given": writers leave the
// element out for it.
inline constexpr const char* kUnknownStatus = "Unknown";

class Comment {
 public:
  // Null unless, tested in this order: guid and topic are not nil, the
  // date is set, and the owner's "UserIdType" list holds the author.
  // Otherwise a comment of owner with these values (the text as given),
  // an empty Status and nothing else.
  static std::unique_ptr<Comment> Create(BCF* owner, const bcfcommon::Guid& guid,
                                         const bcfcommon::Guid& topic,
                                         const bcfcommon::DateTime& date,
                                         const std::string& author,
                                         const std::string& comment);

  virtual ~Comment() = default;

  // Fixed by Create, the reader or a copy; there is no setter.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual std::optional<std::string> GetVerbalStatus() const = 0;
  // No value clears (true); a value is refused (false, unchanged) unless
  // the owner's "TopicStatus" list holds it.
  virtual bool SetVerbalStatus(const std::optional<std::string>& status) = 0;

  // kUnknownStatus when a file gave none.
  virtual const std::string& GetStatus() const = 0;
  // Stores any text; always true.
  virtual bool SetStatus(const std::string& status) = 0;

  // The Guid of the topic the comment belongs to.
  virtual const bcfcommon::Guid& GetTopic() const = 0;
  // Refuses the nil Guid (false, unchanged).
  virtual bool SetTopic(const bcfcommon::Guid& topic) = 0;

  virtual const bcfcommon::DateTime& GetDate() const = 0;
  // Refuses the unset date (false, unchanged).
  virtual bool SetDate(const bcfcommon::DateTime& date) = 0;

  virtual const std::string& GetAuthor() const = 0;
  // Refused (false, unchanged) unless the owner's "UserIdType" list holds
  // the author.
  virtual bool SetAuthor(const std::string& author) = 0;

  virtual const std::string& GetComment() const = 0;
  // Stores any text; always true.
  virtual bool SetComment(const std::string& text) = 0;

  // The Guid of a viewpoint of the same topic.
  virtual std::optional<bcfcommon::Guid> GetViewpoint() const = 0;
  // No value clears; the nil Guid is ignored; any other Guid is stored.
  virtual void SetViewpoint(const std::optional<bcfcommon::Guid>& guid) = 0;

  // The Guid of the comment this one answers.
  virtual std::optional<bcfcommon::Guid> GetReplyToComment() const = 0;
  // As SetViewpoint.
  virtual void SetReplyToComment(
      const std::optional<bcfcommon::Guid>& guid) = 0;

  virtual std::optional<bcfcommon::DateTime> GetModifiedDate() const = 0;
  // No value clears; the unset date is ignored; any other date is stored.
  virtual void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetModifiedAuthor() const = 0;
  // No value clears (true); a value is refused (false, unchanged) unless
  // the owner's "UserIdType" list holds it.
  virtual bool SetModifiedAuthor(const std::optional<std::string>& author) = 0;

  // The root whose lists restrict the values and against which writers
  // test them; not owned, may be null.
  virtual BCF* GetOwner() const = 0;

 protected:
  Comment() = default;
  Comment(const Comment&) = default;
  Comment& operator=(const Comment&) = default;
};

class CommentImpl : public Comment {
 public:
  // A comment of owner with the defaults: nil Guid and topic, the unset
  // date, author "Unknown", empty Status and text, nothing else.
  explicit CommentImpl(BCF* owner);
  // A comment of owner with these values, taken unchecked, and the other
  // defaults.
  CommentImpl(BCF* owner, const bcfcommon::Guid& guid,
              const bcfcommon::Guid& topic, const bcfcommon::DateTime& date,
              const std::string& author, const std::string& comment);
  // Same owner and all values.
  CommentImpl(const CommentImpl& other);
  // Any comment through its getters, owner included.
  explicit CommentImpl(const Comment& other);
  // Copies every value; this comment's owner stays.
  CommentImpl& operator=(const CommentImpl& other);
  // A comment of owner belonging to topic, with the 3.0 comment's Guid,
  // date, author, viewpoint, modification and text (empty when absent) as
  // they stand, Status kUnknownStatus, and neither verbal status nor reply
  // (3.0 has none).
  CommentImpl(const bcf30::Comment& other, BCF* owner,
              const bcfcommon::Guid& topic);
  ~CommentImpl() override = default;

  // A new comment with other's owner and values.
  static std::unique_ptr<Comment> Clone(const Comment& other);

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  std::optional<std::string> GetVerbalStatus() const override {
    return verbal_status_;
  }
  bool SetVerbalStatus(const std::optional<std::string>& status) override;
  const std::string& GetStatus() const override { return status_; }
  bool SetStatus(const std::string& status) override;
  const bcfcommon::Guid& GetTopic() const override { return topic_; }
  bool SetTopic(const bcfcommon::Guid& topic) override;
  const bcfcommon::DateTime& GetDate() const override { return date_; }
  bool SetDate(const bcfcommon::DateTime& date) override;
  const std::string& GetAuthor() const override { return author_; }
  bool SetAuthor(const std::string& author) override;
  const std::string& GetComment() const override { return comment_; }
  bool SetComment(const std::string& text) override;
  std::optional<bcfcommon::Guid> GetViewpoint() const override {
    return viewpoint_;
  }
  void SetViewpoint(const std::optional<bcfcommon::Guid>& guid) override;
  std::optional<bcfcommon::Guid> GetReplyToComment() const override {
    return reply_to_comment_;
  }
  void SetReplyToComment(const std::optional<bcfcommon::Guid>& guid) override;
  std::optional<bcfcommon::DateTime> GetModifiedDate() const override {
    return modified_date_;
  }
  void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) override;
  std::optional<std::string> GetModifiedAuthor() const override {
    return modified_author_;
  }
  bool SetModifiedAuthor(const std::optional<std::string>& author) override;
  BCF* GetOwner() const override { return owner_; }

  // Reads a Comment element of a markup file as the file holds it (no list
  // test), for owner. "Guid", "Date", "Author", "Comment" and "Topic" with
  // its "Guid" are required; a missing "Status" reads as kUnknownStatus,
  // the schema's default; a "Viewpoint" or "ReplyToComment" without
  // "Guid" gives no value and clears ok. The comment is returned in every
  // case.
  static bcfcommon::ReadResult<Comment> ReadXml(const pugi::xml_node& element,
                                                BCF* owner);

 private:
  void Assign(const Comment& other);

  BCF* owner_;  // not owned
  bcfcommon::Guid guid_;
  std::optional<std::string> verbal_status_;
  std::string status_;
  bcfcommon::Guid topic_;
  bcfcommon::DateTime date_;
  std::string author_ = "Unknown";
  std::string comment_;
  std::optional<bcfcommon::Guid> viewpoint_;
  std::optional<bcfcommon::Guid> reply_to_comment_;
  std::optional<bcfcommon::DateTime> modified_date_;
  std::optional<std::string> modified_author_;
};

// Fills element (an empty Comment element of the markup) for any comment,
// in the order of the published schema: the attribute Guid,
// "VerbalStatus" (when owner's "TopicStatus" list holds it), "Status"
// (always, as the schema requires, kUnknownStatus too), "Date", "Author",
// "Comment" (always), "Topic", "Viewpoint", "ReplyToComment",
// "ModifiedDate", "ModifiedAuthor" (when listed). A nil Guid or Topic, an
// unset date or an author that owner's users list lacks is left out and
// makes the result false; the others are left out silently.
[[nodiscard]] bool WriteComment(pugi::xml_node element, const Comment& comment,
                                const BCF* owner);

}  // namespace bcf20

#endif  // BCF_BCF20_COMMENT_H_
