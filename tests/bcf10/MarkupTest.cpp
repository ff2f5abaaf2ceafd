// The 1.0 markup file: what the reader keeps and reports, what the writer
// writes and in which order, and the comment statuses both ways.

#include "bcf/bcf10/Markup.h"

#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Topic.h"
#include "tests/bcf10/FilesTestSupport.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf10 {
namespace {

using bcf10test::CommentText;
using bcf10test::MarkupText;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::AsBytes;
using bcftest::Date;

// kGuid is in lower case, as entry names are after an archive has been read. kName must equal what
// MarkupEntryName gives for this Guid.
const std::string kGuid = bcf10test::kTopicText;
const std::string kName = kGuid + "/markup.bcf";
const std::string kCommentGuid = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

// Reads one markup text as the sole entry of an archive, so there is no viewpoint or snapshot
// entry to find. The entry lies in the kGuid folder even when the text holds another Topic Guid or
// none.
bcfcommon::ReadResult<Topic> Read(const std::string& markup) {
  FileMap entries;
  entries[kName] = AsBytes(markup);
  return ReadTopic(entries, kName);
}

// The written markup of topic, parsed; ok is the writer's flag.
struct Written {
  pugi::xml_document document;
  bool ok = false;
};

// Hands its result back through out because a fatal ASSERT needs a function that returns void. at
// throws when the writer made no markup entry, which fails the test too. load_buffer copies the
// bytes, so the document may outlive the local write result.
void WriteParsed(const Topic& topic, Written& out) {
  bcfcommon::WriteResult written = WriteTopic(topic);
  out.ok = written.ok;
  const std::vector<uint8_t>& bytes =
      written.entries.at(MarkupEntryName(topic.GetGuid()));
  ASSERT_TRUE(out.document.load_buffer(bytes.data(), bytes.size()));
}

// The names of node's element children, in document order.
std::vector<std::string> ChildNames(const pugi::xml_node& node) {
  // pugixml drops whitespace-only text by default, so the indentation of a written file adds no
  // nameless entries to the list.
  std::vector<std::string> names;
  for (pugi::xml_node child : node.children()) names.emplace_back(child.name());
  return names;
}

// What is required is reported when missing; what the schemas that kept
// these elements make optional is not, the parts of a header File above
// all (many writers leave the Guids or the Filename out).
TEST(Bcf10MarkupTest, ReadingReportsWhatIsMissing) {
  // The three child elements without the comment's Topic; rows append topicGuid or leave it out,
  // so that part is tested separately.
  const std::string comment = "<Date>2021-02-18T10:00:00Z</Date>"
                              "<Author>bob</Author><Comment>c</Comment>";
  const std::string topicGuid = "<Topic Guid=\"" + kGuid + "\"/>";
  auto commentWith = [&](const std::string& attributes,
                         const std::string& content) {
    return MarkupText(kGuid, "", "",
                      "<Comment" + attributes + ">" + content + "</Comment>");
  };
  // Missing and malformed are told apart: a Topic Guid of "not a guid" or a Date of "soon" is
  // present and goes unreported, while a missing one is reported. A comment may leave out its
  // Status, but not its Guid, Date, Author, text or Topic.
  struct Case {
    const char* name;
    std::string markup;
    bool ok;
  } cases[] = {
      {"complete", MarkupText(kGuid, "", "", CommentText(kCommentGuid, "")),
       true},
      {"no Header", MarkupText(kGuid, std::nullopt), true},
      {"an empty File", MarkupText(kGuid, "<File/>"), true},
      {"a File of Guids only",
       MarkupText(kGuid, "<File IfcProject=\"0uH3Yy8TL8ZO_Ldh9$6k2z\" "
                         "IfcSpatialStructureElement=\"x\"/>"),
       true},
      {"no reference link", MarkupText(kGuid), true},
      {"a Topic Guid that is no Guid", MarkupText("not a guid"), true},
      {"no Topic Guid",
       "<Markup><Topic><Title>T</Title></Topic></Markup>", false},
      {"no Title", "<Markup><Topic Guid=\"" + kGuid + "\"/></Markup>", false},
      {"a comment without status", commentWith(" Guid=\"" + kCommentGuid + "\"",
                                               comment + topicGuid),
       true},
      {"a comment without Guid", commentWith("", comment + topicGuid), false},
      {"a comment without Date",
       commentWith(" Guid=\"" + kCommentGuid + "\"",
                   "<Author>bob</Author><Comment>c</Comment>" + topicGuid),
       false},
      {"a comment without Author",
       commentWith(" Guid=\"" + kCommentGuid + "\"",
                   "<Date>2021-02-18T10:00:00Z</Date><Comment>c</Comment>" +
                       topicGuid),
       false},
      {"a comment without text",
       commentWith(" Guid=\"" + kCommentGuid + "\"",
                   "<Date>2021-02-18T10:00:00Z</Date><Author>bob</Author>" +
                       topicGuid),
       false},
      {"a comment without Topic",
       commentWith(" Guid=\"" + kCommentGuid + "\"", comment), false},
      {"a comment Topic without Guid",
       commentWith(" Guid=\"" + kCommentGuid + "\"", comment + "<Topic/>"),
       false},
      {"a comment date that is no date",
       commentWith(" Guid=\"" + kCommentGuid + "\"",
                   "<Date>soon</Date><Author>bob</Author><Comment>c</Comment>" +
                       topicGuid),
       true},
      {"not XML", "<Markup><Topic>", false},
      {"no Markup", "<Topic Guid=\"" + kGuid + "\"><Title>T</Title></Topic>",
       false},
      {"no Topic", "<Markup/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::ReadResult<Topic> read = Read(c.markup);
    // A topic object comes back even from text that is not XML or has no Markup, so failure shows
    // in ok and not in a null object.
    ASSERT_NE(read.object, nullptr);
    EXPECT_EQ(read.ok, c.ok);
  }
}

TEST(Bcf10MarkupTest, ReadingKeepsWhatTheFileHolds) {
  // Serves as the Guid of two comments and as the Topic Guid inside the first of them, where it
  // differs from the Guid of the topic that holds the comment.
  const std::string second = "20ad2ff7-ceac-4d4b-b288-ad92a0f65182";
  // Three comments go in and two come out, because the second repeats the Guid of the first. The
  // isExternal attribute and the Reference element are accepted without clearing ok.
  bcfcommon::ReadResult<Topic> read = Read(MarkupText(
      kGuid,
      "<File IfcProject=\"0uH3Yy8TL8ZO_Ldh9$6k2z\" "
      "IfcSpatialStructureElement=\"not a guid\" isExternal=\"false\">"
      "<Filename>models/site.ifc</Filename><Date>2021-02-17T09:08:17Z</Date>"
      "<Reference>http://example.com/site.ifc</Reference></File><File/>",
      "<ReferenceLink></ReferenceLink><ReferenceLink>second</ReferenceLink>",
      "<Comment Guid=\"" + second +
          "\"><VerbalStatus></VerbalStatus><Status>Warning</Status>"
          "<Date>2021-02-18T10:00:00+02:00</Date><Author></Author>"
          "<Comment>first</Comment><Topic Guid=\"" +
          second + "\"/></Comment>" + CommentText(second, "") +
          CommentText(kCommentGuid, "<Status>Info</Status>")));
  EXPECT_TRUE(read.ok);
  const Topic& topic = *read.object;
  EXPECT_EQ(topic.GetGuid(), ParseGuid(kGuid));
  EXPECT_EQ(topic.GetTitle(), "Wall");
  EXPECT_EQ(topic.GetReferenceLink(), "");  // present and empty, the first
  ASSERT_EQ(topic.GetFiles().size(), 2u);
  const FileReference& file = *topic.GetFiles()[0];
  EXPECT_EQ(file.GetFilename(), "models/site.ifc");
  EXPECT_EQ(file.GetIfcProject(), ParseGuid("0uH3Yy8TL8ZO_Ldh9$6k2z"));
  EXPECT_EQ(file.GetIfcSpatialStructureElement(), Guid());  // kept as nil
  EXPECT_TRUE(
      bcfcommon::SameInstant(file.GetDate(), Date("2021-02-17T09:08:17Z")));
  const FileReference& empty = *topic.GetFiles()[1];
  EXPECT_EQ(empty.GetFilename(), std::nullopt);
  // A missing attribute gives no value, unlike the unreadable one above, which is present and
  // reads as the nil Guid.
  EXPECT_EQ(empty.GetIfcProject(), std::nullopt);
  EXPECT_EQ(empty.GetDate(), std::nullopt);

  ASSERT_EQ(topic.GetComments().size(), 2u);
  const Comment& first = *topic.GetComments().at(ParseGuid(second));
  EXPECT_EQ(first.GetComment(), "first");  // the first of a Guid stays
  EXPECT_EQ(first.GetVerbalStatus(), "");
  EXPECT_EQ(first.GetStatus(), kCommentStatusWarning);
  // 10:00 at offset +02:00 is 08:00 UTC; the instants are compared, not the written texts.
  EXPECT_TRUE(
      bcfcommon::SameInstant(first.GetDate(), Date("2021-02-18T08:00:00Z")));
  EXPECT_EQ(first.GetAuthor(), "");
  // The comment's own topic Guid is kept, whatever topic holds it.
  EXPECT_EQ(first.GetTopic(), ParseGuid(second));
  EXPECT_EQ(topic.GetComments().at(ParseGuid(kCommentGuid))->GetStatus(),
            kCommentStatusInfo);
  EXPECT_EQ(topic.GetViewpoint(), nullptr);
}

// The status table both ways: every value writes a text, and every text
// (or none) reads a status; what has no text of its own is "Unknown".
TEST(Bcf10MarkupTest, CommentStatusesBothWays) {
  // readBack differs from status where a value has no text of its own: 7 is written as "Unknown"
  // and returns as 3.
  struct Write {
    CommentStatus status;
    const char* text;
    CommentStatus readBack;
  } writes[] = {{0, "Error", 0},
                {1, "Warning", 1},
                {2, "Info", 2},
                {3, "Unknown", 3},
                {7, "Unknown", 3}};
  for (const Write& w : writes) {
    SCOPED_TRACE(w.status);
    auto topic = Topic::Create(ParseGuid(kGuid), "Wall");
    std::unique_ptr<Comment> comment =
        Comment::Create(ParseGuid(kCommentGuid), ParseGuid(kGuid),
                        Date("2021-02-18T10:00:00Z"), "bob", "Seen");
    comment->SetStatus(w.status);
    static_cast<void>(topic->AddComment(*comment));
    Written written;
    WriteParsed(*topic, written);
    EXPECT_TRUE(written.ok);
    EXPECT_STREQ(written.document.child("Markup")
                     .child("Comment")
                     .child("Status")
                     .text()
                     .as_string(),
                 w.text);

    // The entry is looked up by kName, so this also checks that the writer derives the entry name
    // from the Guid in the same way as the tests.
    bcfcommon::WriteResult entries = WriteTopic(*topic);
    bcfcommon::ReadResult<Topic> read = ReadTopic(entries.entries, kName);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.object->GetComments().at(ParseGuid(kCommentGuid))
                  ->GetStatus(),
              w.readBack);
  }

  // Matching is exact in case: "error" gives 3, not 0. An empty or missing Status gives 3 as well,
  // so an absent status is not mistaken for Error, which is 0.
  struct ReadCase {
    const char* element;
    CommentStatus status;
  } reads[] = {{"<Status>Error</Status>", 0},
               {"<Status>Warning</Status>", 1},
               {"<Status>Info</Status>", 2},
               {"<Status>Unknown</Status>", 3},
               {"<Status>error</Status>", 3},
               {"<Status>Request</Status>", 3},
               {"<Status></Status>", 3},
               {"", 3}};
  for (const ReadCase& r : reads) {
    SCOPED_TRACE(r.element);
    bcfcommon::ReadResult<Topic> read =
        Read(MarkupText(kGuid, "", "", CommentText(kCommentGuid, r.element)));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.object->GetComments().at(ParseGuid(kCommentGuid))
                  ->GetStatus(),
              r.status);
  }
}

// Writes the fuller topic of MakeRoot and compares child names as ordered lists, so a swapped,
// extra or missing element fails the test.
TEST(Bcf10MarkupTest, WritingFollowsTheSchemaOrder) {
  std::unique_ptr<bcf10::BCFImpl> root = bcf10test::MakeRoot();
  const Topic& topic = *root->GetTopics().at(ParseGuid(kGuid));
  Written written;
  WriteParsed(topic, written);
  EXPECT_TRUE(written.ok);
  pugi::xml_node markup = written.document.child("Markup");
  // pugixml keeps namespace declarations as plain attributes, so they can be asked for by their
  // full name.
  EXPECT_TRUE(markup.attribute("xmlns:xsd"));
  EXPECT_TRUE(markup.attribute("xmlns:xsi"));
  // The topic has a viewpoint, yet no element of the markup stands for it; the list ends with the
  // four comments.
  EXPECT_EQ(ChildNames(markup),
            (std::vector<std::string>{"Header", "Topic", "Comment", "Comment",
                                      "Comment", "Comment"}));
  pugi::xml_node file = markup.child("Header").child("File");
  // The Guid is given here in hyphenated form while the file holds the IFC form, so the expected
  // text goes through FormatIfcGuid.
  EXPECT_EQ(file.attribute("IfcProject").as_string(),
            bcfcommon::FormatIfcGuid(
                ParseGuid("3F2504E0-4F89-11D3-9A0C-0305E82C3301")));
  EXPECT_STREQ(file.attribute("IfcSpatialStructureElement").as_string(),
               "0uH3Yy8TL8ZO_Ldh9$6k2z");
  EXPECT_FALSE(file.attribute("isExternal"));
  EXPECT_EQ(ChildNames(file), (std::vector<std::string>{"Filename", "Date"}));
  EXPECT_STREQ(file.child("Date").text().as_string(), "2021-02-17T09:08:17Z");

  pugi::xml_node node = markup.child("Topic");
  EXPECT_STREQ(node.attribute("Guid").as_string(), kGuid.c_str());
  EXPECT_EQ(ChildNames(node),
            (std::vector<std::string>{"ReferenceLink", "Title"}));
  for (pugi::xml_node comment : markup.children("Comment")) {
    // VerbalStatus is the optional first child; a comment without one starts at Status. MakeRoot
    // gives one comment of the four a verbal status, so both shapes occur.
    std::vector<std::string> expected = {"Status", "Date", "Author", "Comment",
                                         "Topic"};
    if (comment.child("VerbalStatus")) {
      expected.insert(expected.begin(), "VerbalStatus");
    }
    EXPECT_EQ(ChildNames(comment), expected);
    EXPECT_STREQ(comment.child("Topic").attribute("Guid").as_string(),
                 kGuid.c_str());
  }
}

// A topic without files still has its Header; an empty title and an
// empty reference link are written as they are; what the rules refuse is
// left out and reported.
TEST(Bcf10MarkupTest, WritingLeavesOutAndReports) {
  // A topic with a Guid and no title set. The first block below expects it to be written with ok
  // true and with an empty Title element.
  auto bare = [] {
    auto topic = std::make_unique<TopicImpl>(ParseGuid(kGuid));
    return topic;
  };
  {
    std::unique_ptr<TopicImpl> topic = bare();
    // An empty link is a value and gets its element, just as the reader keeps a present but empty
    // link as an empty string.
    topic->SetReferenceLink(std::string());
    Written written;
    WriteParsed(*topic, written);
    EXPECT_TRUE(written.ok);
    pugi::xml_node markup = written.document.child("Markup");
    EXPECT_EQ(ChildNames(markup), (std::vector<std::string>{"Header", "Topic"}));
    EXPECT_TRUE(markup.child("Topic").child("ReferenceLink"));
    EXPECT_TRUE(markup.child("Topic").child("Title"));
  }
  {
    // A File with no part at all, or with a nil Guid, is whole: every part
    // is optional.
    std::unique_ptr<TopicImpl> topic = bare();
    topic->AddFile(FileReferenceImpl());
    pugi::xml_document file;
    // The nil Guid comes from reading an attribute that is present but is no Guid. Writing leaves
    // the attribute out, so this File ends up as bare as the default-built one added before it.
    file.load_string("<File IfcProject=\"bad\"/>");
    std::unique_ptr<FileReference> read =
        FileReferenceImpl::ReadXml(file.child("File")).object;
    EXPECT_EQ(read->GetIfcProject(), Guid());
    topic->AddFile(*read);
    Written written;
    WriteParsed(*topic, written);
    EXPECT_TRUE(written.ok);
    pugi::xml_node header = written.document.child("Markup").child("Header");
    for (pugi::xml_node file : header.children("File")) {
      EXPECT_FALSE(file.first_attribute());
      EXPECT_FALSE(file.first_child());
    }
  }
  struct Case {
    const char* name;
    std::unique_ptr<TopicImpl> topic;
  };
  // Each topic is owned by a unique_ptr, which cannot be copied, so it is moved into the vector.
  std::vector<Case> cases;
  cases.push_back({"a nil topic Guid", std::make_unique<TopicImpl>()});
  {
    std::unique_ptr<TopicImpl> topic = bare();
    CommentImpl comment(ParseGuid(kCommentGuid));  // unset date, nil topic
    static_cast<void>(topic->AddComment(comment));
    cases.push_back({"a comment without date or topic", std::move(topic)});
  }
  {
    std::unique_ptr<TopicImpl> topic = bare();
    CommentImpl comment;  // nil Guid
    // Topic and date are set here, so this comment has what the one before lacks and lacks the
    // Guid that the other has.
    static_cast<void>(comment.SetTopic(ParseGuid(kGuid)));
    static_cast<void>(comment.SetDate(Date("2021-02-18T10:00:00Z")));
    static_cast<void>(topic->AddComment(comment));
    cases.push_back({"a comment without Guid", std::move(topic)});
  }
  // A false ok does not mean an empty result: the markup entry is still there, even for the nil
  // topic Guid.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::WriteResult written = WriteTopic(*c.topic);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.entries.count(MarkupEntryName(c.topic->GetGuid())), 1u);
  }
  // The nil Guid names the folder of 32 zeros.
  EXPECT_EQ(MarkupEntryName(Guid()),
            "00000000-0000-0000-0000-000000000000/markup.bcf");
}

// What is written reads back as it was.
TEST(Bcf10MarkupTest, WrittenTopicsReadBack) {
  // Takes both topics of MakeRoot through writer, zip and reader: the full one and the one that
  // has just a title.
  std::unique_ptr<bcf10::BCFImpl> root = bcf10test::MakeRoot();
  for (const auto& [guid, topic] : root->GetTopics()) {
    bcfcommon::WriteResult written = WriteTopic(*topic);
    EXPECT_TRUE(written.ok);
    // Rezip lower-cases the entry names, and MarkupEntryName gives lower-case text to match them.
    // The whole entry map goes in, not the markup alone, because ExpectSameTopic compares the
    // viewpoint too.
    bcfcommon::ReadResult<Topic> read = ReadTopic(
        bcf10test::Rezip(written.entries), MarkupEntryName(guid));
    EXPECT_TRUE(read.ok);
    bcf10test::ExpectSameTopic(*topic, *read.object);
  }
}

}  // namespace
}  // namespace bcf10
