// Comment: one comment of a BCF 2.1 topic: who wrote it and when, its
// text, the viewpoint it refers to, and who changed it last and when. A
// comment keeps a pointer to the root that owns its topic, because its
// author setters accept only people of the root's users list.
//
// A comment is changed by one thread at a time; the writing tasks only
// read it and the owner's lists.

#ifndef BCF_BCF21_COMMENT_H_
#define BCF_BCF21_COMMENT_H_

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {

class Comment {
 public:
  // Null for the nil Guid; otherwise a comment of owner with that Guid and
  // every other member at its default (see CommentImpl).
  static std::unique_ptr<Comment> Create(BCF* owner,
                                         const bcfcommon::Guid& guid);

  virtual ~Comment() = default;

  // Fixed by Create, the reader, a copy or the conversion; no setter.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual const bcfcommon::DateTime& GetDate() const = 0;
  // Refuses the unset date (false, unchanged).
  virtual bool SetDate(const bcfcommon::DateTime& date) = 0;

  virtual const std::string& GetAuthor() const = 0;
  // Refused (false, unchanged) unless the owner's users list holds the
  // author; a listed blank text is accepted.
  virtual bool SetAuthor(const std::string& author) = 0;

  virtual const std::string& GetComment() const = 0;
  // Stores any text, the empty one too; always true.
  virtual bool SetComment(const std::string& text) = 0;

  // The Guid of a viewpoint of the same topic.
  virtual std::optional<bcfcommon::Guid> GetViewpoint() const = 0;
  // No value clears; the nil Guid is ignored (the member keeps what it
  // held); any other Guid is stored.
  virtual void SetViewpoint(const std::optional<bcfcommon::Guid>& guid) = 0;

  virtual std::optional<bcfcommon::DateTime> GetModifiedDate() const = 0;
  // No value clears; the unset date is ignored; any other date is stored.
  virtual void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetModifiedAuthor() const = 0;
  // No value clears (true); a value is refused (false, unchanged) unless
  // the owner's users list holds it.
  virtual bool SetModifiedAuthor(const std::optional<std::string>& author) = 0;

 protected:
  Comment() = default;
  Comment(const Comment&) = default;
  Comment& operator=(const Comment&) = default;
};

class CommentImpl : public Comment {
 public:
  // A comment of owner with the defaults: nil Guid, the unset date, author
  // "Unknown", an empty text, nothing else.
  explicit CommentImpl(BCF* owner);
  CommentImpl(BCF* owner, const bcfcommon::Guid& guid);
  // The owner of other and all its values.
  CommentImpl(const CommentImpl& other);
  // A CommentImpl is copied as above; any other comment through its
  // getters, without owner.
  explicit CommentImpl(const Comment& other);
  // Copies the values; the owner stays as it was.
  CommentImpl& operator=(const CommentImpl& other);
  // A 3.0 comment for owner: every value as it is (an absent text gives
  // the empty text); nothing is tested.
  CommentImpl(const bcf30::Comment& source, BCF* owner);
  ~CommentImpl() override = default;

  // The root whose users list restricts the authors; not owned, may be
  // null.
  BCF* GetOwner() const { return owner_; }

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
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
  std::optional<bcfcommon::DateTime> GetModifiedDate() const override {
    return modified_date_;
  }
  void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) override;
  std::optional<std::string> GetModifiedAuthor() const override {
    return modified_author_;
  }
  bool SetModifiedAuthor(const std::optional<std::string>& author) override;

  // Reads a Comment element of a markup file as the file holds it (no
  // list test), for owner. "Guid", "Date", "Author" and "Comment" are
  // required; a "Viewpoint" without "Guid" gives no viewpoint. A missing
  // part clears ok; the comment is returned in every case.
  static bcfcommon::ReadResult<Comment> ReadXml(const pugi::xml_node& element,
                                                BCF* owner);

 private:
  void Assign(const Comment& other);

  BCF* owner_;  // not owned
  bcfcommon::Guid guid_;
  bcfcommon::DateTime date_;
  std::string author_ = "Unknown";
  std::string comment_;
  std::optional<bcfcommon::Guid> viewpoint_;
  std::optional<bcfcommon::DateTime> modified_date_;
  std::optional<std::string> modified_author_;
};

// Fills element (an empty Comment element of the markup) for any comment,
// in the order of the published schema: the attribute Guid, "Date",
// "Author", "Comment" (always, the empty text too), "Viewpoint",
// "ModifiedDate", "ModifiedAuthor". A nil Guid, an unset date or an author
// that owner's users list lacks is left out and makes the result false; a
// modifier who is not listed is left out silently.
[[nodiscard]] bool WriteComment(pugi::xml_node element, const Comment& comment,
                                const BCF* owner);

}  // namespace bcf21

#endif  // BCF_BCF21_COMMENT_H_
