/*
 * Tests comments against a root whose users list decides which authors are accepted.
 * Comment::Create and the setters look the list up through the owner and refuse a bad value,
 * keeping the old one. ReadXml is more lenient: it keeps an author the list does not hold and uses
 * its ok flag for missing parts. WriteXml checks the values again and leaves out what it refuses,
 * so a comment that was valid when made can fail to write after the list has changed.
 */
#include "bcf/bcf30/Comment.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "bcf/common/Xml.h"
#include "tests/support/TestSupport.h"

namespace {

using bcf30::Comment;
using bcf30::CommentImpl;
using bcf30::ExtensionKind;
using bcf30test::Compact;
using bcf30test::Date;
using bcf30test::ListRoot;
using bcf30test::Parse;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// Both Guids also appear as plain text in the XML strings below, which must be changed along with
// them.
const Guid kGuid = ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
const Guid kViewpoint = ParseGuid("20ad2ff7-ceac-4d4b-b288-ad92a0f65182");

// Has no content: the copy test only needs an object whose address shows whether client data was
// carried over or left in place.
struct Marker : bcf30::ClientData {};

class CommentTest : public ::testing::Test {
 protected:
  // The blank name is listed on purpose. It shows that an author is judged by the list alone,
  // since " " is accepted while the unlisted "" is not.
  CommentTest() { root_.SetList(ExtensionKind::User, {"a", " "}); }

  // The caller owns the result, but it points back to root_, so it must not outlive the fixture.
  std::unique_ptr<Comment> Valid() {
    return Comment::Create(&root_, kGuid, Date("2021-03-15T10:47:00Z"), "a",
                           "Text");
  }

  ListRoot root_;
};

TEST_F(CommentTest, CreateNeedsGuidDateAndListedAuthor) {
  // Has no users list at all, so there is nothing an author could match.
  ListRoot noUsers;
  struct Case {
    const char* name;
    bcf30::BCF* owner;
    Guid guid;
    std::string date;
    std::string author;
  };
  // Each row has one fault and is otherwise acceptable. "A" and " a" show that names are matched
  // exactly, without folding case or trimming. The start of 1970 is a readable date but counts as
  // unset.
  const Case refused[] = {
      {"nil guid", &root_, Guid(), "2021-03-15T10:47:00Z", "a"},
      {"unset date", &root_, kGuid, "1970-01-01T00:00:00Z", "a"},
      {"unreadable date", &root_, kGuid, "15.03.2021", "a"},
      {"unlisted author", &root_, kGuid, "2021-03-15T10:47:00Z", "A"},
      {"padded author", &root_, kGuid, "2021-03-15T10:47:00Z", " a"},
      {"no users list", &noUsers, kGuid, "2021-03-15T10:47:00Z", "a"},
      {"no owner", nullptr, kGuid, "2021-03-15T10:47:00Z", "a"},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(Comment::Create(c.owner, c.guid, Date(c.date), c.author, "x"),
              nullptr)
        << c.name;
  }

  // The text is the one optional argument: without it the comment is still created, and writing
  // succeeds with no inner Comment child.
  auto comment = Comment::Create(&root_, kGuid, Date("2021-03-15T10:47:00Z"),
                                 "a", std::nullopt);
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->GetGuid(), kGuid);
  EXPECT_EQ(comment->GetAuthor(), "a");
  EXPECT_EQ(comment->GetComment(), std::nullopt);
  EXPECT_EQ(comment->GetViewpoint(), std::nullopt);
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("Comment");
  EXPECT_TRUE(static_cast<CommentImpl&>(*comment).WriteXml(element));
  EXPECT_FALSE(element.child("Comment"));

  // The text is taken as passed, blank or not.
  auto blank = Comment::Create(&root_, kGuid, Date("2021-03-15T10:47:00Z"),
                               "a", " ");
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->GetComment(), " ");
}

TEST_F(CommentTest, AuthorSettersFollowTheUsersList) {
  struct Case {
    const char* value;
    bool accepted;
  };
  const Case cases[] = {{"a", true}, {"A", false}, {" a", false},
                        {"", false}, {" ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A new comment for each value keeps an accepted author from leaking into the next case.
    auto comment = Valid();
    EXPECT_EQ(comment->SetAuthor(c.value), c.accepted);
    EXPECT_EQ(comment->GetAuthor(), c.accepted ? c.value : "a");
    EXPECT_EQ(comment->SetModifiedAuthor(std::string(c.value)), c.accepted);
    // Valid sets no modifying author, so a refused value leaves the field empty rather than at
    // "a".
    EXPECT_EQ(comment->GetModifiedAuthor(),
              c.accepted ? std::optional<std::string>(c.value) : std::nullopt);
    // Clearing does not consult the list, so it works in every case and also after the list has
    // been removed below.
    EXPECT_TRUE(comment->SetModifiedAuthor(std::nullopt));
    EXPECT_EQ(comment->GetModifiedAuthor(), std::nullopt);
  }

  auto comment = Valid();
  root_.RemoveList(ExtensionKind::User);
  // Even the author the comment already has is refused once the list is gone.
  EXPECT_FALSE(comment->SetAuthor("a"));
  EXPECT_FALSE(comment->SetModifiedAuthor(std::string("a")));
  EXPECT_TRUE(comment->SetModifiedAuthor(std::nullopt));
}

TEST_F(CommentTest, ValueSettersKeepTheOldValueOnRefusal) {
  auto comment = Valid();
  // The default date stands for "unset" and is refused, so a date once given cannot be reset this
  // way.
  EXPECT_FALSE(comment->SetDate(bcfcommon::DefaultDateTime()));
  EXPECT_TRUE(bcfcommon::SameInstant(comment->GetDate(),
                                     Date("2021-03-15T10:47:00Z")));
  EXPECT_TRUE(comment->SetDate(Date("2022-01-01T00:00:00Z")));
  EXPECT_TRUE(bcfcommon::SameInstant(comment->GetDate(),
                                     Date("2022-01-01T00:00:00Z")));

  // The setter is stricter than Create, which takes a blank text as it is.
  EXPECT_FALSE(comment->SetComment(std::string(" \t")));
  EXPECT_EQ(comment->GetComment(), "Text");
  EXPECT_TRUE(comment->SetComment(std::nullopt));
  EXPECT_EQ(comment->GetComment(), std::nullopt);

  EXPECT_TRUE(comment->SetViewpoint(kViewpoint));
  // A nil Guid is refused and the old viewpoint stays. To remove the viewpoint, pass nullopt as
  // below.
  EXPECT_FALSE(comment->SetViewpoint(Guid()));
  EXPECT_EQ(comment->GetViewpoint(), kViewpoint);
  EXPECT_TRUE(comment->SetViewpoint(std::nullopt));
  EXPECT_EQ(comment->GetViewpoint(), std::nullopt);

  comment->SetModifiedDate(Date("2022-02-02T02:02:02Z"));
  // The default date does not replace or clear the earlier one; nullopt is what clears it.
  comment->SetModifiedDate(bcfcommon::DefaultDateTime());
  ASSERT_TRUE(comment->GetModifiedDate());
  EXPECT_TRUE(bcfcommon::SameInstant(*comment->GetModifiedDate(),
                                     Date("2022-02-02T02:02:02Z")));
  comment->SetModifiedDate(std::nullopt);
  EXPECT_EQ(comment->GetModifiedDate(), std::nullopt);
}

TEST_F(CommentTest, CopiesKeepTheOwnerAndLeaveClientDataBehind) {
  auto created = Valid();
  auto& source = static_cast<CommentImpl&>(*created);
  source.SetViewpoint(kViewpoint);
  source.SetModifiedAuthor(std::string("a"));
  source.GetClientData() = std::make_unique<Marker>();

  CommentImpl copy(source);
  // The cast selects construction from the Comment interface. It has to give the same values and
  // owner as the copy made from the concrete type.
  CommentImpl through(static_cast<const Comment&>(source));
  for (const CommentImpl* c : {&copy, &through}) {
    EXPECT_EQ(c->GetOwner(), &root_);
    EXPECT_EQ(c->GetGuid(), kGuid);
    EXPECT_EQ(c->GetComment(), "Text");
    EXPECT_EQ(c->GetViewpoint(), kViewpoint);
    EXPECT_EQ(c->GetModifiedAuthor(), "a");
  }
  EXPECT_EQ(copy.GetClientData(), nullptr);

  // Assignment differs from copy construction: the target keeps its own owner and client data and
  // takes over just the values. This root has no users list, yet author "a" arrives, so assignment
  // does not apply the list.
  ListRoot other;
  CommentImpl target(&other);
  target.GetClientData() = std::make_unique<Marker>();
  // The address is noted before the assignment, so that the check below would also notice a
  // replacement object.
  bcf30::ClientData* kept = target.GetClientData().get();
  target = source;
  EXPECT_EQ(target.GetOwner(), &other);
  EXPECT_EQ(target.GetClientData().get(), kept);
  EXPECT_EQ(target.GetGuid(), kGuid);
  EXPECT_EQ(target.GetAuthor(), "a");
}

// Reading separates absent from unusual. A missing Guid, date or author, or a viewpoint without
// its Guid, clears ok. An unlisted author or an unreadable Guid or date does not. A missing author
// is filled in as "Unknown".
TEST_F(CommentTest, ReadKeepsWhatTheFileHoldsAndFlagsMissingParts) {
  struct Case {
    const char* name;
    const char* xml;
    bool ok;
    std::string author;
  };
  const Case cases[] = {
      {"complete",
       "<Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
       "<Date>2021-03-15T10:47:00Z</Date><Author>a</Author></Comment>",
       true, "a"},
      {"no guid",
       "<Comment><Date>2021-03-15T10:47:00Z</Date><Author>a</Author>"
       "</Comment>",
       false, "a"},
      {"no date",
       "<Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
       "<Author>a</Author></Comment>",
       false, "a"},
      {"no author",
       "<Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
       "<Date>2021-03-15T10:47:00Z</Date></Comment>",
       false, "Unknown"},
      {"unlisted author is kept",
       "<Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
       "<Date>2021-03-15T10:47:00Z</Date><Author>Nobody</Author></Comment>",
       true, "Nobody"},
      {"viewpoint without guid",
       "<Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
       "<Date>2021-03-15T10:47:00Z</Date><Author>a</Author><Viewpoint/>"
       "</Comment>",
       false, "a"},
      {"unreadable guid and date are no omission",
       "<Comment Guid=\"nope\"><Date>yesterday</Date><Author>a</Author>"
       "</Comment>",
       true, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    Parse(document, c.xml);
    auto read = CommentImpl::ReadXml(document.first_child(), &root_);
    ASSERT_NE(read.object, nullptr);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetAuthor(), c.author);
    EXPECT_EQ(read.object->GetOwner(), &root_);
    // Holds for every case because the one Viewpoint element among them has no Guid and so yields
    // no viewpoint.
    EXPECT_EQ(read.object->GetViewpoint(), std::nullopt);
  }
}

TEST_F(CommentTest, ReadAndWriteEveryPartInSchemaOrder) {
  // Used both as input and as the expected output, so it must keep the writer's element order and
  // contain no white space between elements. The ampersand is escaped in the file and plain in
  // memory.
  const std::string text =
      "<Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
      "<Date>2021-03-15T10:47:00Z</Date><Author>a</Author>"
      "<Comment>Look &amp; see</Comment>"
      "<Viewpoint Guid=\"20ad2ff7-ceac-4d4b-b288-ad92a0f65182\"/>"
      "<ModifiedDate>2021-03-16T08:34:00Z</ModifiedDate>"
      "<ModifiedAuthor>a</ModifiedAuthor></Comment>";
  pugi::xml_document document;
  Parse(document, text);
  auto read = CommentImpl::ReadXml(document.first_child(), &root_);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetComment(), "Look & see");
  EXPECT_EQ(read.object->GetViewpoint(), kViewpoint);

  pugi::xml_document out;
  pugi::xml_node element = out.append_child("Comment");
  EXPECT_TRUE(read.object->WriteXml(element));
  EXPECT_EQ(Compact(element), text);
}

TEST_F(CommentTest, WriteLeavesOutRefusedValues) {
  // An unreadable date reads as the unset date and cannot be written.
  pugi::xml_document file;
  Parse(file,
        "<Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
        "<Date>not a date</Date><Author>a</Author>"
        "<ModifiedAuthor>Gone</ModifiedAuthor></Comment>");
  auto read = CommentImpl::ReadXml(file.first_child(), &root_);
  pugi::xml_document out;
  pugi::xml_node element = out.append_child("Comment");
  // The unset date is refused and "Gone" is not in the list. Both are left out, while the valid
  // Guid and author are still written.
  EXPECT_FALSE(read.object->WriteXml(element));
  EXPECT_EQ(Compact(element),
            "<Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
            "<Author>a</Author></Comment>");

  // An unlisted modifying author alone is no omission.
  auto comment = Valid();
  auto& impl = static_cast<CommentImpl&>(*comment);
  impl.SetModifiedAuthor(std::string("a"));
  root_.SetList(ExtensionKind::User, {"a"});
  pugi::xml_document listed;
  EXPECT_TRUE(impl.WriteXml(listed.append_child("Comment")));
  EXPECT_TRUE(listed.first_child().child("ModifiedAuthor"));
  // Replacing the list makes both names invalid after they were accepted, and the writer drops
  // both, since it checks at the time of writing.
  root_.SetList(ExtensionKind::User, {"b"});
  pugi::xml_document unlisted;
  EXPECT_FALSE(impl.WriteXml(unlisted.append_child("Comment")));
  EXPECT_FALSE(unlisted.first_child().child("Author"));
  EXPECT_FALSE(unlisted.first_child().child("ModifiedAuthor"));
  // With "a" listed again the same object can be written, so the failed write did not alter its
  // author.
  root_.SetList(ExtensionKind::User, {"a"});
  impl.SetModifiedAuthor(std::nullopt);
  pugi::xml_document plain;
  EXPECT_TRUE(impl.WriteXml(plain.append_child("Comment")));

  // A nil Guid and a blank text.
  CommentImpl empty(&root_);
  pugi::xml_document defaults;
  // Nothing in a comment built from just an owner passes the writer, so the element stays bare and
  // the result is false.
  EXPECT_FALSE(empty.WriteXml(defaults.append_child("Comment")));
  EXPECT_EQ(Compact(defaults.first_child()), "<Comment/>");
}

// The root's own list setters store copies; the comment sees the list the
// root holds at the time of each call.
TEST(CommentRootTest, UsesTheListTheRootHoldsAtTheTimeOfTheCall) {
  std::unique_ptr<bcf30::BCF> root = bcf30::BCF::Create(nullptr);
  const bcfcommon::DateTime date = Date("2021-03-15T10:47:00Z");
  // A new root starts without a users list, so creation fails until SetUsers is called.
  EXPECT_EQ(Comment::Create(root.get(), kGuid, date, "a", std::nullopt),
            nullptr);
  bcf30::ExtensionImpl users(ExtensionKind::User);
  users.AddValue("a");
  root->SetUsers(&users);
  users.AddValue("b");  // the root keeps its own copy
  auto comment = Comment::Create(root.get(), kGuid, date, "a", std::nullopt);
  ASSERT_NE(comment, nullptr);
  // "b" was added to the local list after the root had copied it, so the root still knows only
  // "a". The second SetUsers call replaces that copy.
  EXPECT_FALSE(comment->SetAuthor("b"));
  root->SetUsers(&users);
  EXPECT_TRUE(comment->SetAuthor("b"));
  // Null removes the list, after which the writer leaves out the author that was accepted earlier.
  root->SetUsers(nullptr);
  EXPECT_FALSE(comment->SetAuthor("a"));
  pugi::xml_document document;
  EXPECT_FALSE(static_cast<CommentImpl&>(*comment).WriteXml(
      document.append_child("Comment")));
  EXPECT_FALSE(document.first_child().child("Author"));
}

TEST_F(CommentTest, WrittenCommentValidatesInsideMarkup) {
  if (!bcftest::HaveXmllint()) GTEST_SKIP() << "xmllint missing";
  // Ends the test as skipped when the directory is not available; otherwise it provides dir, used
  // below to find the schema.
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  auto full = Valid();
  full->SetViewpoint(kViewpoint);
  full->SetModifiedDate(Date("2021-03-16T08:34:00Z"));
  full->SetModifiedAuthor(std::string("a"));
  // Reuses the viewpoint's Guid as its own, so that the two comments in the markup have different
  // Guids. It covers the form without optional parts.
  auto bare = Comment::Create(&root_, kViewpoint, Date("2021-03-15T10:47:00Z"),
                              "a", std::nullopt);
  bcf30test::MinimalMarkup markup;
  // The schema describes a whole markup document, so the comments are placed in a minimal topic
  // rather than validated alone.
  pugi::xml_node comments = markup.topic.append_child("Comments");
  for (const Comment* comment : {full.get(), bare.get()}) {
    ASSERT_TRUE(static_cast<const CommentImpl&>(*comment).WriteXml(
        comments.append_child("Comment")));
  }
  EXPECT_EQ(bcftest::ValidateWithSchema(markup.Bytes(),
                                        *dir / "schemas/3.0/markup.xsd"),
            "");
}

}  // namespace
