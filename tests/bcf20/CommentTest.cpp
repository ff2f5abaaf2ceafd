/*
 * Checks how a 2.0 comment is created, changed, copied and converted from 3.0. A comment reaches
 * the value lists through its owner, so the tests for people and verbal status need a root with
 * lists, while those for Guids, dates and free text run with a null owner. Setters that return
 * bool report a refusal; those that return nothing silently keep the old value, which only the
 * getter can show. Cloning keeps the owner of the source, whereas assignment keeps the owner of
 * the target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "tests/bcf20/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"

namespace bcf20 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::Date;

const Guid kComment = ParseGuid("11111111-2222-3333-4444-555555555555");
const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
const Guid kOther = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");

TEST(CommentTest, OwnerConstructorDefaults) {
  // A null owner is allowed for construction. The author then starts as "Unknown", a default that
  // is not checked against any user list.
  CommentImpl comment(nullptr);
  EXPECT_TRUE(comment.GetGuid().IsNil());
  EXPECT_FALSE(comment.GetVerbalStatus());
  EXPECT_EQ(comment.GetStatus(), "");
  EXPECT_TRUE(comment.GetTopic().IsNil());
  EXPECT_TRUE(bcfcommon::IsUnsetDate(comment.GetDate()));
  EXPECT_EQ(comment.GetAuthor(), "Unknown");
  EXPECT_EQ(comment.GetComment(), "");
  EXPECT_FALSE(comment.GetViewpoint());
  EXPECT_FALSE(comment.GetReplyToComment());
  EXPECT_FALSE(comment.GetModifiedDate());
  EXPECT_FALSE(comment.GetModifiedAuthor());
}

TEST(CommentTest, CreateRefusesEachMissingPart) {
  // Each refused row differs from the valid one in a single argument, so a failure points at one
  // check. The epoch, 1970-01-01T00:00:00Z, counts as an unset date.
  struct Case {
    const char* name;
    Guid guid;
    Guid topic;
    const char* date;
    const char* author;
    bool created;
  } cases[] = {
      {"valid", kComment, kTopic, "2020-01-01T00:00:00Z", "alice@example.com",
       true},
      {"nil guid", Guid(), kTopic, "2020-01-01T00:00:00Z", "alice@example.com",
       false},
      {"nil topic", kComment, Guid(), "2020-01-01T00:00:00Z",
       "alice@example.com", false},
      {"unset date", kComment, kTopic, "1970-01-01T00:00:00Z",
       "alice@example.com", false},
      {"unlisted author", kComment, kTopic, "2020-01-01T00:00:00Z",
       "carol@example.com", false},
  };
  auto root = bcf20test::MakeListedRoot();
  for (const Case& c : cases) {
    auto comment = Comment::Create(root.get(), c.guid, c.topic, Date(c.date),
                                   c.author, " ");
    ASSERT_EQ(comment != nullptr, c.created) << c.name;
    // The refused rows end here, since there is no comment to read.
    if (!comment) continue;
    EXPECT_EQ(comment->GetGuid(), c.guid);
    EXPECT_EQ(comment->GetTopic(), c.topic);
    EXPECT_EQ(comment->GetAuthor(), c.author);
    // The text is stored as given; a blank one is neither trimmed nor refused.
    EXPECT_EQ(comment->GetComment(), " ");
    EXPECT_EQ(comment->GetStatus(), "");
    EXPECT_EQ(comment->GetOwner(), root.get());
  }
  // Without an owner there is no user list to find the author in, so creation fails even though
  // the other arguments are valid.
  EXPECT_FALSE(Comment::Create(nullptr, kComment, kTopic,
                               Date("2020-01-01T00:00:00Z"),
                               "alice@example.com", ""));
}

// The verbal status draws on the topic statuses, the people on the users;
// no value clears the optional ones.
TEST(CommentTest, ListedSetters) {
  using Setter =
      std::function<bool(Comment&, const std::optional<std::string>&)>;
  using Getter = std::function<std::optional<std::string>(const Comment&)>;
  struct Case {
    const char* name;
    ExtensionKind kind;
    Setter set;
    Getter get;
    std::string listed;
    // Says whether the setter may be given no value. The author's lambda dereferences its
    // argument, so that row has to stay false.
    bool optional;
  };
  const Case cases[] = {
      {"verbal status", ExtensionKind::TopicStatus,
       [](Comment& c, const auto& v) { return c.SetVerbalStatus(v); },
       [](const Comment& c) { return c.GetVerbalStatus(); }, "Closed", true},
      {"modified author", ExtensionKind::User,
       [](Comment& c, const auto& v) { return c.SetModifiedAuthor(v); },
       [](const Comment& c) { return c.GetModifiedAuthor(); },
       "bob@example.com", true},
      {"author", ExtensionKind::User,
       [](Comment& c, const auto& v) { return c.SetAuthor(*v); },
       [](const Comment& c) -> std::optional<std::string> {
         return c.GetAuthor();
       },
       "bob@example.com", false},
  };
  for (const Case& c : cases) {
    auto root = bcf20test::MakeListedRoot();
    CommentImpl comment(root.get());
    EXPECT_TRUE(c.set(comment, c.listed)) << c.name;
    EXPECT_EQ(c.get(comment), c.listed) << c.name;
    // Another kind's value is not taken: the lists are per kind.
    EXPECT_FALSE(c.set(comment, std::string("Issue"))) << c.name;
    // The match is exact: "Closed " with a trailing space is not "Closed".
    EXPECT_FALSE(c.set(comment, c.listed + " ")) << c.name;
    // Both refusals above must leave the accepted value untouched.
    EXPECT_EQ(c.get(comment), c.listed) << c.name;
    // Removes the list after the value was accepted. The same value is now refused, which shows
    // that the setter looks at the owner's lists on each call and keeps no earlier answer.
    static_cast<void>(root->SetList(c.kind, nullptr));
    EXPECT_FALSE(c.set(comment, c.listed)) << c.name;
    // Clearing needs no list, so it must work even now that the list is gone.
    if (c.optional) {
      EXPECT_TRUE(c.set(comment, std::nullopt)) << c.name;
      EXPECT_FALSE(c.get(comment)) << c.name;
    }
  }
}

TEST(CommentTest, GuidsAndDates) {
  CommentImpl comment(nullptr);
  EXPECT_FALSE(comment.SetTopic(Guid()));
  EXPECT_TRUE(comment.SetTopic(kTopic));
  // A nil Guid is refused without wiping the topic that is already set.
  EXPECT_FALSE(comment.SetTopic(Guid()));
  EXPECT_EQ(comment.GetTopic(), kTopic);

  EXPECT_FALSE(comment.SetDate(bcfcommon::DefaultDateTime()));
  EXPECT_TRUE(comment.SetDate(Date("2020-01-01T00:00:00Z")));
  EXPECT_FALSE(comment.SetDate(bcfcommon::DefaultDateTime()));
  EXPECT_TRUE(bcfcommon::SameInstant(comment.GetDate(),
                                     Date("2020-01-01T00:00:00Z")));

  using Setter = std::function<void(Comment&, const std::optional<Guid>&)>;
  using Getter = std::function<std::optional<Guid>(const Comment&)>;
  // These setters return nothing, so each step is checked through the getter. A nil Guid is
  // ignored, while no value clears.
  const std::pair<Setter, Getter> optionalGuids[] = {
      {[](Comment& c, const auto& g) { c.SetViewpoint(g); },
       [](const Comment& c) { return c.GetViewpoint(); }},
      {[](Comment& c, const auto& g) { c.SetReplyToComment(g); },
       [](const Comment& c) { return c.GetReplyToComment(); }},
  };
  // The field goes from empty, through an ignored nil, to kOther. Another nil leaves kOther in
  // place, and only nullopt empties it again.
  for (const auto& [set, get] : optionalGuids) {
    set(comment, Guid());
    EXPECT_FALSE(get(comment));
    set(comment, kOther);
    set(comment, Guid());
    EXPECT_EQ(get(comment), kOther);
    set(comment, std::nullopt);
    EXPECT_FALSE(get(comment));
  }

  comment.SetModifiedDate(Date("2021-01-01T00:00:00Z"));
  // The default date is ignored just like a nil Guid: the 2021 date stays until nullopt clears it.
  comment.SetModifiedDate(bcfcommon::DefaultDateTime());
  ASSERT_TRUE(comment.GetModifiedDate());
  comment.SetModifiedDate(std::nullopt);
  EXPECT_FALSE(comment.GetModifiedDate());

  // The status is free text, unlike the verbal status: with no owner, and so no lists, both the
  // empty text and "Unknown" are accepted.
  EXPECT_TRUE(comment.SetStatus(""));
  EXPECT_TRUE(comment.SetStatus("Unknown"));
  EXPECT_EQ(comment.GetStatus(), "Unknown");
  EXPECT_TRUE(comment.SetComment(""));
}

TEST(CommentTest, CloneAndAssignmentOwners) {
  auto root = bcf20test::MakeListedRoot();
  // Fills the optional fields as well, so that a field forgotten by Clone shows up below. The
  // verbal status and the modified author have to be listed by the root, or these setters would
  // fail.
  CommentImpl source(root.get(), kComment, kTopic, Date("2020-01-01T00:00:00Z"),
                     "alice@example.com", "text");
  ASSERT_TRUE(source.SetVerbalStatus("Open"));
  ASSERT_TRUE(source.SetStatus("Error"));
  source.SetReplyToComment(kOther);
  source.SetViewpoint(kOther);
  ASSERT_TRUE(source.SetModifiedAuthor("bob@example.com"));
  source.SetModifiedDate(Date("2020-01-02T00:00:00Z"));

  std::unique_ptr<Comment> clone = CommentImpl::Clone(source);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetOwner(), root.get());
  // Reads through a const reference, so only const getters are used on the clone.
  const Comment& copy = *clone;
  EXPECT_EQ(copy.GetGuid(), kComment);
  EXPECT_EQ(copy.GetVerbalStatus(), "Open");
  EXPECT_EQ(copy.GetStatus(), "Error");
  EXPECT_EQ(copy.GetTopic(), kTopic);
  EXPECT_EQ(copy.GetAuthor(), "alice@example.com");
  EXPECT_EQ(copy.GetComment(), "text");
  EXPECT_EQ(copy.GetViewpoint(), kOther);
  EXPECT_EQ(copy.GetReplyToComment(), kOther);
  EXPECT_EQ(copy.GetModifiedAuthor(), "bob@example.com");
  ASSERT_TRUE(copy.GetModifiedDate());

  BCFImpl other;
  CommentImpl target(&other);
  // The content moves over but the owner does not. The target stays tied to the root it was built
  // with, and its later list checks go there.
  target = source;
  EXPECT_EQ(target.GetOwner(), &other);
  EXPECT_EQ(target.GetReplyToComment(), kOther);
  EXPECT_EQ(target.GetStatus(), "Error");
}

TEST(CommentTest, FromBCF30) {
  // A 3.0 comment is built without a topic, so the conversion takes the topic as a separate
  // argument together with the new owner.
  bcf30::CommentImpl source(nullptr, kComment, Date("2020-01-01T00:00:00Z"),
                            "carol@example.com", std::nullopt);
  ASSERT_TRUE(source.SetViewpoint(kOther));
  source.SetModifiedDate(Date("2020-01-03T00:00:00Z"));
  BCFImpl owner;
  CommentImpl comment(source, &owner, kTopic);
  EXPECT_EQ(comment.GetOwner(), &owner);
  EXPECT_EQ(comment.GetGuid(), kComment);
  // A converted comment gets the status "Unknown", whereas one built directly for an owner starts
  // with an empty status.
  EXPECT_EQ(comment.GetStatus(), "Unknown");
  EXPECT_FALSE(comment.GetVerbalStatus());
  EXPECT_EQ(comment.GetTopic(), kTopic);
  EXPECT_EQ(comment.GetAuthor(), "carol@example.com");  // unlisted, kept
  // The source has no text at all; in 2.0 this becomes an empty one, because GetComment is not
  // optional there.
  EXPECT_EQ(comment.GetComment(), "");
  EXPECT_EQ(comment.GetViewpoint(), kOther);
  EXPECT_FALSE(comment.GetReplyToComment());
  ASSERT_TRUE(comment.GetModifiedDate());
  EXPECT_TRUE(bcfcommon::SameInstant(*comment.GetModifiedDate(),
                                     Date("2020-01-03T00:00:00Z")));
  EXPECT_FALSE(comment.GetModifiedAuthor());
}

}  // namespace
}  // namespace bcf20
