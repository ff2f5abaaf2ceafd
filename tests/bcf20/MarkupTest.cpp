// The 2.0 markup file: reading a topic and its comments as the file holds
// them, and writing them in the published schema's form.

#include <gtest/gtest.h>

#include <string>

#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Markup.h"
#include "bcf/bcf20/Topic.h"
#include "tests/bcf20/FilesTestSupport.h"
#include "tests/bcf20/ModelCompare20.h"
#include "tests/bcf20/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf20 {
namespace {

using bcf20test::kTopic;
using bcf20test::kTopicText;
using bcfcommon::FileMap;
using bcfcommon::ParseGuid;
using bcftest::AsBytes;
using bcftest::AsText;

// Used both as the name to read from and as the key under which the written markup is looked up,
// so it must match the writer's form: the Guid with dashes in lower case.
const std::string kMarkupName = std::string(kTopicText) + "/markup.bcf";

// The archive holds nothing but the markup and no root is passed, so the outcome depends on the
// text alone.
bcfcommon::ReadResult<Topic> Read(const std::string& markup) {
  FileMap entries;
  entries[kMarkupName] = AsBytes(markup);
  return ReadTopic(entries, kMarkupName, nullptr);
}

// Both arguments are inserted unescaped. Empty attributes leave a space before the '>', which XML
// allows.
std::string TopicWith(const std::string& attributes, const std::string& body) {
  return std::string("<Markup><Topic Guid=\"") + kTopicText + "\" " +
         attributes + ">" + body + "</Topic></Markup>";
}

// A Comment element whose children are children, in a markup of one topic.
bcfcommon::ReadResult<Comment> ReadComment(const std::string& children) {
  // Goes straight to the element's reader, so a case can leave out any child without a surrounding
  // topic getting in the way.
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(
      ("<Comment Guid=\"07ccdba0-1736-47e1-807d-67dc6f3addaa\">" + children +
       "</Comment>")
          .c_str()));
  return CommentImpl::ReadXml(document.child("Comment"), nullptr);
}

// A read that is not ok still gives an object with what could be read: the row without title has
// ok false and yet the right Guid. That is why the loop looks at read.object in every row.
TEST(Bcf20MarkupReadTest, TopicElement) {
  struct Case {
    const char* name;
    const char* attributes;
    const char* body;
    bool ok;
  };
  // Rows 2, 3 and 4 are read again by index below the loop, so new rows belong at the end.
  const Case cases[] = {
      {"title only", "", "<Title>T</Title>", true},
      {"no title", "TopicType=\"Issue\"", "", false},
      {"two links", "",
       "<ReferenceLink>a</ReferenceLink><Title>T</Title>"
       "<ReferenceLink>b</ReferenceLink>",
       true},
      {"2.1's elements are not 2.0's", "",
       "<Title>T</Title><DueDate>2020-01-01T00:00:00Z</DueDate>"
       "<Stage>Design</Stage><DocumentReference><ReferencedDocument>x"
       "</ReferencedDocument></DocumentReference><RelatedTopic Guid=\""
       "5019d939-62a4-45d9-b205-fab602c98fe8\"/>",
       true},
      {"related topic without Guid", "",
       "<Title>T</Title><RelatedTopics/><RelatedTopics Guid=\"x\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::ReadResult<Topic> read = Read(TopicWith(c.attributes, c.body));
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetGuid(), kTopic);
    // Type, status, creation date and author are optional in 2.0.
    EXPECT_FALSE(read.object->GetCreationDate());
    EXPECT_FALSE(read.object->GetCreationAuthor());
  }
  // Of two ReferenceLink elements the first counts, and the second does not make the read fail.
  bcfcommon::ReadResult<Topic> links = Read(TopicWith("", cases[2].body));
  EXPECT_EQ(links.object->GetReferenceLink(), "a");
  EXPECT_FALSE(links.object->GetTopicType());
  // DocumentReference and RelatedTopic in the singular are skipped without an error; 2.0 names
  // these elements in the plural.
  bcfcommon::ReadResult<Topic> other = Read(TopicWith("", cases[3].body));
  EXPECT_TRUE(other.object->GetDocumentReferences().empty());
  EXPECT_TRUE(other.object->GetRelatedTopics().empty());
  // The row has one element without a Guid and one with the unreadable "x". Together they leave a
  // single nil Guid in the list, and the read is not ok.
  bcfcommon::ReadResult<Topic> related = Read(TopicWith("", cases[4].body));
  EXPECT_EQ(related.object->GetRelatedTopics(),
            std::vector<bcfcommon::Guid>{bcfcommon::Guid()});

  // A markup without Topic and a text that is not well-formed both fail; the object is not looked
  // at here.
  EXPECT_FALSE(Read("<Markup/>").ok);
  EXPECT_FALSE(Read("<Markup><Topic").ok);
}

TEST(Bcf20MarkupReadTest, CommentElement) {
  const std::string topic = std::string("<Topic Guid=\"") + kTopicText + "\"/>";
  const std::string required =
      "<Date>2015-08-31T12:40:17Z</Date><Author>a</Author><Comment>c</Comment>";
  struct Case {
    const char* name;
    std::string children;
    bool ok;
    const char* status;
  };
  // Row 0 is used again below the loop. A missing Status gives the default, but an empty one stays
  // an empty text, so the two must not be treated alike by the reader.
  const Case cases[] = {
      {"whole",
       "<VerbalStatus>Open</VerbalStatus><Status>Closed</Status>" + required +
           topic,
       true, "Closed"},
      // The schema's default.
      {"no Status", required + topic, true, kUnknownStatus},
      {"empty Status", "<Status/>" + required + topic, true, ""},
      {"no Topic", required, false, kUnknownStatus},
      {"Topic without Guid", required + "<Topic/>", false, kUnknownStatus},
      {"no Author",
       "<Date>2015-08-31T12:40:17Z</Date><Comment>c</Comment>" + topic, false,
       kUnknownStatus},
      {"Viewpoint without Guid", required + topic + "<Viewpoint/>", false,
       kUnknownStatus},
      {"ReplyToComment without Guid", required + topic + "<ReplyToComment/>",
       false, kUnknownStatus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::ReadResult<Comment> read = ReadComment(c.children);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetStatus(), c.status);
    // A Viewpoint or ReplyToComment without a Guid makes the read fail and leaves the field
    // without a value, not with a nil Guid as a related topic would.
    EXPECT_FALSE(read.object->GetViewpoint());
    EXPECT_FALSE(read.object->GetReplyToComment());
  }
  bcfcommon::ReadResult<Comment> whole = ReadComment(
      cases[0].children +
      "<ReplyToComment Guid=\"0b843a5c-c3bf-41ef-be98-52a9f7bd9790\"/>");
  EXPECT_EQ(whole.object->GetVerbalStatus(), "Open");
  EXPECT_EQ(whole.object->GetTopic(), kTopic);
  EXPECT_EQ(whole.object->GetReplyToComment(),
            ParseGuid("0b843a5c-c3bf-41ef-be98-52a9f7bd9790"));
}

// The markup as the published schema orders it, values the lists refuse
// left out: only a comment's author and Topic, which the schema requires,
// make the result incomplete.
TEST(Bcf20MarkupWriteTest, PublishedFormAndOmissions) {
  std::unique_ptr<BCFImpl> root = bcf20test::MakeListedRoot();
  // "Unlisted" is not among the root's topic types, so the attribute is left out while the listed
  // status "Open" is written. The write is still ok, because 2.0 does not require a type.
  TopicImpl topic(root.get(), kTopic, "T", "Unlisted", "Open");
  static_cast<void>(topic.SetReferenceLink(std::string("https://x")));
  topic.SetCreationDate(bcftest::Date("2015-06-21T12:00:00Z"));
  DocumentReferenceImpl reference(std::nullopt);
  static_cast<void>(reference.SetReferencedDocument(std::string("d.pdf")));
  // Added twice on purpose: equal references are not merged, so two DocumentReferences elements
  // are expected below.
  topic.AddDocumentReference(reference);
  topic.AddDocumentReference(reference);
  topic.AddRelatedTopic(bcf20test::kOtherTopic);

  CommentImpl converted(
      root.get(), ParseGuid("07ccdba0-1736-47e1-807d-67dc6f3addaa"), kTopic,
      bcftest::Date("2015-08-31T12:40:17Z"), "alice@example.com", "c");
  // The unknown status is written out as an element of its own, although the reader would assume
  // the same value if it were missing.
  static_cast<void>(converted.SetStatus(kUnknownStatus));
  static_cast<void>(converted.SetVerbalStatus(std::string("Open")));
  topic.AddComment(converted);
  bcfcommon::WriteResult written = WriteTopic(topic, root.get());
  EXPECT_TRUE(written.ok);
  const std::string text = AsText(written.entries.at(kMarkupName));
  const std::vector<std::string> inOrder = {
      "<Topic Guid=\"" + std::string(kTopicText) + "\" TopicStatus=\"Open\">",
      "<ReferenceLink>https://x</ReferenceLink>",
      "<Title>T</Title>",
      "<CreationDate>2015-06-21T12:00:00Z</CreationDate>",
      "<DocumentReferences>",
      "<DocumentReferences>",
      "<RelatedTopics Guid=\"5019d939-62a4-45d9-b205-fab602c98fe8\" />",
      "<VerbalStatus>Open</VerbalStatus>",
      "<Status>Unknown</Status>",
      "<Author>alice@example.com</Author>",
      "<Topic Guid=\"" + std::string(kTopicText) + "\" />"};
  // Each search begins behind the previous match, so the list checks order and number at once. The
  // second "<DocumentReferences>" cannot match the first one again, and the last Topic has to be
  // the one inside the comment.
  size_t at = 0;
  for (const std::string& part : inOrder) {
    const size_t found = text.find(part, at);
    // Must stop the test on a miss: npos plus the part's length would wrap round to a small
    // position, and the following searches would mean nothing.
    ASSERT_NE(found, std::string::npos) << part << " in\n" << text;
    at = found + part.size();
  }
  // No files: no Header (one without File is no header of the schema).
  EXPECT_EQ(text.find("<Header"), std::string::npos);
  // No creation author was set on this topic, so not even an empty element may appear.
  EXPECT_EQ(text.find("CreationAuthor"), std::string::npos);
  EXPECT_EQ(text.find("TopicType"), std::string::npos);

  struct Case {
    const char* name;
    const char* author;
    bcfcommon::Guid topic;
    bool ok;
  };
  const Case cases[] = {
      {"listed author", "alice@example.com", kTopic, true},
      {"unlisted author", "eve@example.com", kTopic, false},
      {"nil Topic", "alice@example.com", bcfcommon::Guid(), false},
  };
  // A comment that cannot be written completely still leaves its element behind: Status is there
  // in all three rows, and Topic is missing just for the nil Guid. The false result is what tells
  // the caller that something required was left out.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommentImpl comment(
        root.get(), ParseGuid("07ccdba0-1736-47e1-807d-67dc6f3addaa"), c.topic,
        bcftest::Date("2015-08-31T12:40:17Z"), c.author, "c");
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("Comment");
    EXPECT_EQ(WriteComment(element, comment, root.get()), c.ok);
    EXPECT_EQ(static_cast<bool>(element.child("Topic")), !c.topic.IsNil());
    EXPECT_TRUE(element.child("Status"));
  }
}

// Covers both the topic with every kind of value and the one with just Guid and title. Everything
// the writer returned goes through a real zip, not the markup alone, since the viewpoints and
// their images are separate entries. Rezip lower-cases the names, so the name looked up must be in
// lower case too. The same root is used for writing and reading, which keeps the lists equal on
// both sides.
TEST(Bcf20MarkupWriteTest, RichTopicsRoundTrip) {
  std::unique_ptr<BCFImpl> root = bcf20test::MakeRichRoot();
  for (const auto& [guid, topic] : root->GetTopics()) {
    SCOPED_TRACE(bcfcommon::FormatGuid(guid, false));
    bcfcommon::WriteResult written = WriteTopic(*topic, root.get());
    EXPECT_TRUE(written.ok);
    bcfcommon::ReadResult<Topic> read = ReadTopic(
        bcf20test::Rezip(written.entries),
        bcfcommon::FormatGuid(guid, false) + "/markup.bcf", root.get());
    EXPECT_TRUE(read.ok);
    bcf20test::ExpectSameTopic(*topic, *read.object);
  }
}

}  // namespace
}  // namespace bcf20
