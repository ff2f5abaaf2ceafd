/*
 * Covers comments: defaults, setter checks, copying and conversion from bcf30. Author setters
 * depend on the owner, since a name is accepted only if the owning root lists it as a user.
 * Constructors carry values over without that check, and the owner is kept or replaced depending
 * on whether a comment is copied, assigned or converted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf30/Comment.h"
#include "tests/bcf21/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcfcommon::Guid;
using bcftest::Date;

TEST(Bcf21CommentTest, DefaultsAndFactory) {
  CommentImpl comment(nullptr);
  EXPECT_TRUE(comment.GetGuid().IsNil());
  EXPECT_TRUE(bcfcommon::IsUnsetDate(comment.GetDate()));
  EXPECT_EQ(comment.GetAuthor(), "Unknown");
  EXPECT_EQ(comment.GetComment(), "");
  EXPECT_FALSE(comment.GetViewpoint());
  EXPECT_FALSE(comment.GetModifiedDate());
  EXPECT_FALSE(comment.GetModifiedAuthor());
  // The factory refuses a nil GUID with null, although the constructor used above leaves the GUID
  // nil.
  EXPECT_EQ(Comment::Create(nullptr, Guid()), nullptr);
  ASSERT_NE(Comment::Create(nullptr, kGuidA), nullptr);
  EXPECT_EQ(Comment::Create(nullptr, kGuidA)->GetGuid(), kGuidA);
}

TEST(Bcf21CommentTest, Setters) {
  auto root = bcf21test::MakeListedRoot();
  CommentImpl comment(root.get(), kGuidA);

  // The default date stands for "unset", so it cannot be set as a real value.
  EXPECT_FALSE(comment.SetDate(bcfcommon::DefaultDateTime()));
  EXPECT_TRUE(comment.SetDate(Date("2021-02-17T09:08:17Z")));

  EXPECT_TRUE(comment.SetAuthor("alice@example.com"));
  // A name missing from the root's users is refused, and the earlier author stays.
  EXPECT_FALSE(comment.SetAuthor("carol@example.com"));
  EXPECT_FALSE(comment.SetAuthor(""));
  EXPECT_EQ(comment.GetAuthor(), "alice@example.com");

  // Unlike the author, the text may be empty or blank.
  EXPECT_TRUE(comment.SetComment(""));
  EXPECT_TRUE(comment.SetComment(" "));
  EXPECT_EQ(comment.GetComment(), " ");

  comment.SetViewpoint(kGuidB);
  // A nil GUID is ignored and the earlier viewpoint stays; only nullopt clears it.
  comment.SetViewpoint(Guid());
  EXPECT_EQ(comment.GetViewpoint(), kGuidB);
  comment.SetViewpoint(std::nullopt);
  EXPECT_FALSE(comment.GetViewpoint());

  comment.SetModifiedDate(Date("2021-02-18T00:00:00Z"));
  // The unset date is ignored too, so it does not clear the modified date.
  comment.SetModifiedDate(bcfcommon::DefaultDateTime());
  EXPECT_TRUE(comment.GetModifiedDate());

  EXPECT_TRUE(comment.SetModifiedAuthor(std::string("bob@example.com")));
  EXPECT_FALSE(comment.SetModifiedAuthor(std::string("carol@example.com")));
  EXPECT_EQ(comment.GetModifiedAuthor(), "bob@example.com");
  EXPECT_TRUE(comment.SetModifiedAuthor(std::nullopt));
  EXPECT_FALSE(comment.GetModifiedAuthor());

  // Without an owner there is no user list to search, so even the default author name is refused.
  CommentImpl orphan(nullptr);
  EXPECT_FALSE(orphan.SetAuthor("Unknown"));
  EXPECT_FALSE(orphan.SetModifiedAuthor(std::string("Unknown")));
}

TEST(Bcf21CommentTest, CopiesKeepTheSourceOwnerAndAssignmentTheTargets) {
  BCFImpl first;
  BCFImpl second;
  CommentImpl source(&first, kGuidA);
  source.SetComment("text");
  source.SetViewpoint(kGuidB);

  CommentImpl copy(source);
  EXPECT_EQ(copy.GetOwner(), &first);
  // Copying through the interface must find the owner as well, not only the plain copy
  // constructor.
  CommentImpl viaInterface(static_cast<const Comment&>(source));
  EXPECT_EQ(viaInterface.GetOwner(), &first);
  EXPECT_EQ(viaInterface.GetViewpoint(), kGuidB);

  CommentImpl target(&second);
  // Assignment takes the GUID and the text but leaves the target under its own root.
  target = source;
  EXPECT_EQ(target.GetOwner(), &second);
  EXPECT_EQ(target.GetGuid(), kGuidA);
  EXPECT_EQ(target.GetComment(), "text");
}

TEST(Bcf21CommentTest, FromTheOtherVersionTakesEveryValueUnchecked) {
  bcf30::CommentImpl source(nullptr, kGuidA, Date("2021-02-17T09:08:17Z"),
                            "not listed", std::nullopt);
  source.SetModifiedDate(Date("2021-02-18T00:00:00Z"));
  BCFImpl root;
  // This root has no users, so "not listed" would fail in SetAuthor; the conversion stores it
  // anyway and takes its owner from the second argument.
  CommentImpl comment(source, &root);
  EXPECT_EQ(comment.GetOwner(), &root);
  EXPECT_EQ(comment.GetGuid(), kGuidA);
  EXPECT_TRUE(bcfcommon::SameInstant(comment.GetDate(), source.GetDate()));
  EXPECT_EQ(comment.GetAuthor(), "not listed");
  // The source text is nullopt, which becomes an empty string because this model's text is not
  // optional.
  EXPECT_EQ(comment.GetComment(), "");
  EXPECT_FALSE(comment.GetViewpoint());
  EXPECT_TRUE(bcfcommon::SameInstant(comment.GetModifiedDate(),
                                     source.GetModifiedDate()));
  EXPECT_FALSE(comment.GetModifiedAuthor());

  bcf30::CommentImpl texted(nullptr, kGuidB, Date("2021-02-17T09:08:17Z"),
                            "a", std::string("hello"));
  ASSERT_TRUE(texted.SetViewpoint(kGuidA));
  CommentImpl withText(texted, nullptr);
  EXPECT_EQ(withText.GetComment(), "hello");
  EXPECT_EQ(withText.GetViewpoint(), kGuidA);
}

}  // namespace
}  // namespace bcf21
