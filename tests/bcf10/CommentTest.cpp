/*
 * Checks when a 1.0 comment can be created, what its setters refuse, and that copies carry its
 * values. Comment::Create takes all it needs at once and answers null when a Guid is nil or the
 * date is unset. A CommentImpl can instead start empty and be filled through its setters, where
 * SetTopic and SetDate apply the same limits and return false. Text and status are stored as
 * given.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bcf/bcf10/Comment.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "tests/support/ModelFixtures.h"

namespace bcf10 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::Date;

const Guid kComment = ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");

TEST(CommentTest, CreateNeedsGuidsAndDate) {
  // The refused rows each spoil one argument of the valid row, so a failure names the single check
  // that broke. The epoch, 1970-01-01T00:00:00Z, is the value that counts as an unset date.
  struct Case {
    const char* name;
    Guid guid;
    Guid topic;
    const char* date;
    bool created;
  } cases[] = {
      {"valid", kComment, kTopic, "2021-03-15T10:47:00Z", true},
      {"nil guid", Guid(), kTopic, "2021-03-15T10:47:00Z", false},
      {"nil topic", kComment, Guid(), "2021-03-15T10:47:00Z", false},
      {"unset date", kComment, kTopic, "1970-01-01T00:00:00Z", false},
  };
  for (const Case& c : cases) {
    auto comment = Comment::Create(c.guid, c.topic, Date(c.date), "", "");
    EXPECT_EQ(comment != nullptr, c.created) << c.name;
    // A refused row has no object to inspect.
    if (!comment) continue;
    EXPECT_EQ(comment->GetGuid(), kComment);
    EXPECT_EQ(comment->GetTopic(), kTopic);
    // Create has no parameter for either status, so a new comment starts with kCommentStatusNone
    // and without a verbal status.
    EXPECT_EQ(comment->GetStatus(), kCommentStatusNone);
    EXPECT_EQ(comment->GetVerbalStatus(), std::nullopt);
    EXPECT_EQ(comment->GetAuthor(), "");
  }
}

TEST(CommentTest, DefaultsAreNoStatusAndTheUnsetDate) {
  CommentImpl comment;
  EXPECT_TRUE(comment.GetGuid().IsNil());
  EXPECT_TRUE(comment.GetTopic().IsNil());
  EXPECT_EQ(comment.GetStatus(), kCommentStatusNone);
  EXPECT_TRUE(bcfcommon::IsUnsetDate(comment.GetDate()));
  EXPECT_EQ(CommentImpl(kComment).GetGuid(), kComment);
}

TEST(CommentTest, TextSettersTakeAnyText) {
  for (const std::string text : {"", " ", "\t\n", "Checked"}) {
    // The quotes make empty and blank texts visible in a failure message.
    SCOPED_TRACE("'" + text + "'");
    CommentImpl comment;
    EXPECT_TRUE(comment.SetVerbalStatus(text));
    EXPECT_EQ(comment.GetVerbalStatus(), text);
    EXPECT_TRUE(comment.SetAuthor(text));
    EXPECT_EQ(comment.GetAuthor(), text);
    EXPECT_TRUE(comment.SetComment(text));
    EXPECT_EQ(comment.GetComment(), text);
    // No value is a state of its own, distinct from the empty text that the first round stores.
    EXPECT_TRUE(comment.SetVerbalStatus(std::nullopt));
    EXPECT_EQ(comment.GetVerbalStatus(), std::nullopt);
  }
}

TEST(CommentTest, RefusedValuesKeepTheOldOne) {
  CommentImpl comment(kComment);
  ASSERT_TRUE(comment.SetTopic(kTopic));
  ASSERT_TRUE(comment.SetDate(Date("2021-03-15T10:47:00Z")));

  EXPECT_FALSE(comment.SetTopic(Guid()));
  EXPECT_EQ(comment.GetTopic(), kTopic);
  // DefaultDateTime is the unset date, so the setter must return false and leave the date from
  // above in place.
  EXPECT_FALSE(comment.SetDate(bcfcommon::DefaultDateTime()));
  EXPECT_TRUE(
      bcfcommon::SameInstant(comment.GetDate(), Date("2021-03-15T10:47:00Z")));

  // The status is stored unchecked: values without a name are kept too.
  for (CommentStatus status : {0u, 1u, 2u, 3u, 7u, 0xffffffffu}) {
    comment.SetStatus(status);
    EXPECT_EQ(comment.GetStatus(), status);
  }
}

TEST(CommentTest, CopiesTakeEveryValue) {
  CommentImpl source(kComment);
  source.SetVerbalStatus(std::string("Resolved"));
  source.SetStatus(kCommentStatusWarning);
  source.SetTopic(kTopic);
  source.SetDate(Date("2021-03-15T10:47:00Z"));
  source.SetAuthor("alice@example.com");
  source.SetComment("Moved the wall");

  CommentImpl copy(source);
  // The cast selects construction from the Comment interface; without it this line would repeat
  // the plain copy above.
  CommentImpl through(static_cast<const Comment&>(source));
  CommentImpl assigned;
  assigned = source;
  for (const CommentImpl* c : {&copy, &through, &assigned}) {
    EXPECT_EQ(c->GetGuid(), kComment);
    EXPECT_EQ(c->GetVerbalStatus(), "Resolved");
    EXPECT_EQ(c->GetStatus(), kCommentStatusWarning);
    EXPECT_EQ(c->GetTopic(), kTopic);
    EXPECT_TRUE(bcfcommon::SameInstant(c->GetDate(), source.GetDate()));
    EXPECT_EQ(c->GetAuthor(), "alice@example.com");
    EXPECT_EQ(c->GetComment(), "Moved the wall");
  }
}

}  // namespace
}  // namespace bcf10
