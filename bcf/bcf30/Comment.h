// Comment: one comment of a BCF 3.0 topic: who wrote it and when, its
// text, the viewpoint it refers to, and who changed it last and when. A
// comment keeps a pointer to the root that owns its topic, because its
// author setters accept only people of the root's "Users" list.
//
// A comment is changed by one thread at a time; the writing tasks only
// read it and the owner's lists.

#ifndef BCF_BCF30_COMMENT_H_
#define BCF_BCF30_COMMENT_H_

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/bcf30/BCF.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf10 {
class Comment;
}  // namespace bcf10

namespace bcf20 {
class Comment;
}  // namespace bcf20

namespace bcf21 {
class Comment;
}  // namespace bcf21

namespace bcf30 {

class Comment {
 public:
  // Null unless the Guid is not nil, the date is set, and the owner's
  // "Users" list exists and holds the author (a null owner has no list).
  // The text is taken as passed, without a blank test.
  static std::unique_ptr<Comment> Create(
      BCF* owner, const bcfcommon::Guid& guid, const bcfcommon::DateTime& date,
      const std::string& author, const std::optional<std::string>& comment);

  virtual ~Comment() = default;

  // Fixed by Create, the reader or a copy; there is no setter.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual const bcfcommon::DateTime& GetDate() const = 0;
  // Refuses the unset date (false, unchanged).
  virtual bool SetDate(const bcfcommon::DateTime& date) = 0;

  virtual const std::string& GetAuthor() const = 0;
  // Refused (false, unchanged) unless the owner's "Users" list holds the
  // author; a listed blank text is accepted.
  virtual bool SetAuthor(const std::string& author) = 0;

  virtual std::optional<std::string> GetComment() const = 0;
  // No value clears (true); a blank text is refused (false, unchanged).
  virtual bool SetComment(const std::optional<std::string>& text) = 0;

  // The Guid of a viewpoint of the same topic.
  virtual std::optional<bcfcommon::Guid> GetViewpoint() const = 0;
  // No value clears (true); the nil Guid is refused (false, unchanged). The
  // Guid need not name a viewpoint of the topic.
  virtual bool SetViewpoint(const std::optional<bcfcommon::Guid>& guid) = 0;

  virtual std::optional<bcfcommon::DateTime> GetModifiedDate() const = 0;
  // No value clears; the unset date is ignored; any other date is stored.
  virtual void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetModifiedAuthor() const = 0;
  // No value clears (true); a value is refused (false, unchanged) unless
  // the owner's "Users" list holds it.
  virtual bool SetModifiedAuthor(const std::optional<std::string>& author) = 0;

  // The data the library's users attach; destroyed with the comment.
  virtual ClientDataHolder& GetClientData() = 0;

  // The root whose "Users" list restricts the authors and against which
  // writers test them; not owned, may be null.
  virtual BCF* GetOwner() const = 0;

 protected:
  Comment() = default;
  Comment(const Comment&) = default;
  Comment& operator=(const Comment&) = default;
};

class CommentImpl : public Comment {
 public:
  // A comment of owner with the defaults: nil Guid, the unset date, author
  // "Unknown", nothing else.
  explicit CommentImpl(BCF* owner);
  // A comment of owner with these values, taken unchecked, and nothing
  // else.
  CommentImpl(BCF* owner, const bcfcommon::Guid& guid,
              const bcfcommon::DateTime& date, const std::string& author,
              const std::optional<std::string>& comment);
  // Same owner and all values; the client data is not copied.
  CommentImpl(const CommentImpl& other);
  // Any comment is copied through its getters, owner included.
  explicit CommentImpl(const Comment& other);
  // A 2.1 comment for owner: Guid, date, author, the text (present, also
  // when empty), viewpoint, modified date and author, all as they are;
  // nothing is tested.
  CommentImpl(const bcf21::Comment& comment, BCF* owner);
  // The same for a 2.0 comment; its verbal status, status, topic and reply
  // have no place in 3.0.
  CommentImpl(const bcf20::Comment& comment, BCF* owner);
  // A 1.0 comment for owner: Guid, date, author and the text (present, also
  // when empty); its verbal status, status and topic have no place in 3.0,
  // and it has no viewpoint or modification.
  CommentImpl(const bcf10::Comment& comment, BCF* owner);
  // Copies the values; owner and client data stay as they were.
  CommentImpl& operator=(const CommentImpl& other);
  ~CommentImpl() override = default;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  const bcfcommon::DateTime& GetDate() const override { return date_; }
  bool SetDate(const bcfcommon::DateTime& date) override;
  const std::string& GetAuthor() const override { return author_; }
  bool SetAuthor(const std::string& author) override;
  std::optional<std::string> GetComment() const override { return comment_; }
  bool SetComment(const std::optional<std::string>& text) override;
  std::optional<bcfcommon::Guid> GetViewpoint() const override {
    return viewpoint_;
  }
  bool SetViewpoint(const std::optional<bcfcommon::Guid>& guid) override;
  std::optional<bcfcommon::DateTime> GetModifiedDate() const override {
    return modified_date_;
  }
  void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) override;
  std::optional<std::string> GetModifiedAuthor() const override {
    return modified_author_;
  }
  bool SetModifiedAuthor(const std::optional<std::string>& author) override;
  ClientDataHolder& GetClientData() override { return client_data_; }

  BCF* GetOwner() const override { return owner_; }

  // Reads a "Comment" element as the file holds it (no list or blank
  // tests). A missing "Guid" attribute, "Date" or "Author", or a
  // "Viewpoint" without "Guid", gives ok false; the comment is returned in
  // every case.
  static bcfcommon::ReadResult<CommentImpl> ReadXml(
      const pugi::xml_node& element, BCF* owner);

  // Writes the comment into element, a "Comment" node that the caller has
  // appended. A nil Guid, an unset date or an author the owner's "Users"
  // list does not hold is left out and gives false; an unlisted modifying
  // author is left out silently.
  [[nodiscard]] bool WriteXml(pugi::xml_node element) const;

 private:
  BCF* owner_;  // not owned
  bcfcommon::Guid guid_;
  bcfcommon::DateTime date_;
  std::string author_ = "Unknown";
  std::optional<std::string> comment_;
  std::optional<bcfcommon::Guid> viewpoint_;
  std::optional<bcfcommon::DateTime> modified_date_;
  std::optional<std::string> modified_author_;
  ClientDataHolder client_data_;
};

// Fills element (an empty "Comment") for any comment, read through its
// interface, testing the authors against the comment's owner (as
// CommentImpl::WriteXml).
[[nodiscard]] bool WriteComment(pugi::xml_node element, const Comment& comment);

}  // namespace bcf30

#endif  // BCF_BCF30_COMMENT_H_
