// The 2.1 markup file: what the reader keeps and reports, what the writer
// writes and in which order, and where a topic's files are found.

#include "bcf/bcf21/Markup.h"

#include <string>

#include <gtest/gtest.h>

#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "tests/bcf21/FilesTestSupport.h"
#include "tests/bcf21/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::MarkupText;
using bcfcommon::FileMap;
using bcftest::AsBytes;
using bcftest::AsText;

// The text is in lower case, as are the folder names the writer makes. kName is built from kGuid,
// so it has to stay below it: objects in one file are initialized in order.
const std::string kGuid = bcf21test::kTopicText;
const std::string kName = kGuid + "/markup.bcf";

// The markup is the only entry in the map, so a file it refers to inside the archive cannot be
// found. Without an owner there are no lists either.
bcfcommon::ReadResult<Topic> Read(const std::string& markup,
                                  BCF* owner = nullptr) {
  FileMap entries;
  entries[kName] = AsBytes(markup);
  return ReadTopic(entries, kName, owner);
}

// The parts a reader needs, missing one at a time: the required ones
// clear the flag, the optional ones do not.
TEST(Bcf21MarkupTest, ReadingReportsWhatIsMissing) {
  struct Case {
    const char* name;
    std::string markup;
    bool ok;
  };
  // Leaves Topic open, so each case adds its children and closes the tags itself.
  const std::string topicOpen = "<Markup><Topic Guid=\"" + kGuid + "\">";
  // Date and author without the title, so the cases can drop the title alone.
  const std::string required =
      "<CreationDate>2024-01-02T03:04:05Z</CreationDate>"
      "<CreationAuthor>a</CreationAuthor>";
  // Each failing case lacks one part or is broken as a whole. The two snippet cases differ in the
  // external flag: a snippet outside the archive needs no file, while one without the attribute
  // counts as internal, and its x.json is not in the map.
  const Case cases[] = {
      {"complete", MarkupText(kGuid), true},
      {"no type, status or header",
       topicOpen + "<Title>T</Title>" + required + "</Topic></Markup>", true},
      {"no title", topicOpen + required + "</Topic></Markup>", false},
      {"no creation date",
       topicOpen + "<Title>T</Title><CreationAuthor>a</CreationAuthor>"
                   "</Topic></Markup>",
       false},
      {"no creation author",
       topicOpen + "<Title>T</Title><CreationDate>2024-01-02T03:04:05Z"
                   "</CreationDate></Topic></Markup>",
       false},
      {"no Guid", "<Markup><Topic><Title>T</Title>" + required +
                      "</Topic></Markup>",
       false},
      {"related topic without Guid",
       MarkupText(kGuid, "<RelatedTopic/>"), false},
      {"comment without author",
       MarkupText(kGuid, "",
                  "<Comment Guid=\"" + kGuid +
                      "\"><Date>2024-01-02T03:04:05Z</Date>"
                      "<Comment>c</Comment></Comment>"),
       false},
      {"comment viewpoint without Guid",
       MarkupText(kGuid, "",
                  "<Comment Guid=\"" + kGuid +
                      "\"><Date>2024-01-02T03:04:05Z</Date><Author>a</Author>"
                      "<Comment>c</Comment><Viewpoint/></Comment>"),
       false},
      {"external snippet",
       MarkupText(kGuid, "<BimSnippet SnippetType=\"J\" isExternal=\"true\">"
                         "<Reference>http://x</Reference>"
                         "<ReferenceSchema>s</ReferenceSchema></BimSnippet>"),
       true},
      {"internal snippet without its file",
       MarkupText(kGuid, "<BimSnippet SnippetType=\"J\"><Reference>x.json"
                         "</Reference><ReferenceSchema>s</ReferenceSchema>"
                         "</BimSnippet>"),
       false},
      {"not XML", "<Markup><Topic>", false},
      {"no Topic", "<Markup/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::ReadResult<Topic> read = Read(c.markup);
    // Even text that is no XML gives an object, so callers have to look at ok and cannot use the
    // pointer as the sign of success.
    ASSERT_NE(read.object, nullptr);
    EXPECT_EQ(read.ok, c.ok);
  }
}

TEST(Bcf21MarkupTest, ReadingKeepsWhatTheFileHolds) {
  BCFImpl owner;  // no lists: nothing is tested against them
  // One markup holds many odd but tolerated values: an index that is no number, an unreadable
  // date, an empty label and description, a related topic whose Guid does not parse, and a
  // repeated comment Guid.
  bcfcommon::ReadResult<Topic> read = Read(
      MarkupText(kGuid,
                 "<ReferenceLink>l1</ReferenceLink><ReferenceLink>l2"
                 "</ReferenceLink><Priority>P</Priority><Index>x</Index>"
                 "<Labels>B</Labels><Labels></Labels><ModifiedDate>bad"
                 "</ModifiedDate><Description></Description>"
                 "<RelatedTopic Guid=\"not a guid\"/>"
                 "<Comment Guid=\"" + kGuid + "\"/>",
                 "<Comment Guid=\"" + bcfcommon::FormatGuid(kGuidB, false) +
                     "\"><Date>2024-01-02T03:04:05Z</Date><Author>first"
                     "</Author><Comment></Comment></Comment>"
                     "<Comment Guid=\"" + bcfcommon::FormatGuid(kGuidB, false) +
                     "\"><Date>2024-01-02T03:04:05Z</Date><Author>second"
                     "</Author><Comment>c</Comment></Comment>",
                 "<Header><File/></Header>") +
      "",
      &owner);
  // Malformed values do not clear the flag; in the cases of the previous test it is missing parts
  // that do.
  EXPECT_TRUE(read.ok);
  const Topic& topic = *read.object;
  // The owner is visible on the implementation class only. A cast to the wrong class would throw
  // and fail the test.
  EXPECT_EQ(dynamic_cast<const TopicImpl&>(topic).GetOwner(), &owner);
  EXPECT_EQ(topic.GetTopicType(), "Issue");
  EXPECT_EQ(topic.GetReferenceLinks(), (std::vector<std::string>{"l1", "l2"}));
  EXPECT_EQ(topic.GetPriority(), "P");
  // "x" is read as 0 and not as a missing index.
  EXPECT_EQ(topic.GetIndex(), 0);
  EXPECT_EQ(topic.GetLabels(), (std::vector<std::string>{"B", ""}));
  // The date is present but unset, which keeps an unreadable date apart from an absent element.
  // The assertion guards the dereference in the next line.
  ASSERT_TRUE(topic.GetModifiedDate());
  EXPECT_TRUE(bcfcommon::IsUnsetDate(*topic.GetModifiedDate()));
  EXPECT_EQ(topic.GetDescription(), "");
  // The list holds one nil Guid: a Guid that does not parse keeps its place, whereas a
  // RelatedTopic without the attribute clears the flag.
  EXPECT_EQ(topic.GetRelatedTopics(), std::vector<bcfcommon::Guid>{{}});
  ASSERT_EQ(topic.GetFiles().size(), 1u);
  // An empty File element still makes a file reference, with the external flag at its default.
  EXPECT_TRUE(topic.GetFiles()[0]->GetIsExternal());
  // A Comment inside Topic is no comment; of two with one Guid the first
  // stays.
  ASSERT_EQ(topic.GetComments().size(), 1u);
  const Comment& comment = *topic.GetComments().at(kGuidB);
  EXPECT_EQ(comment.GetAuthor(), "first");
  EXPECT_EQ(comment.GetComment(), "");
  EXPECT_EQ(dynamic_cast<const CommentImpl&>(comment).GetOwner(), &owner);
}

TEST(Bcf21MarkupTest, OnlyTheFirstTopicIsRead) {
  // The second topic has neither creation date nor author. The flag stays set, so that topic is
  // not even tested for its required parts.
  bcfcommon::ReadResult<Topic> read =
      Read("<Markup><Topic Guid=\"" + kGuid +
           "\"><Title>first</Title><CreationDate>2024-01-02T03:04:05Z"
           "</CreationDate><CreationAuthor>a</CreationAuthor></Topic>"
           "<Topic Guid=\"" + bcfcommon::FormatGuid(kGuidB, false) +
           "\"><Title>second</Title></Topic></Markup>");
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetTitle(), "first");
}

// Some tools name a topic's folder otherwise than by its Guid: its files
// are found beside its markup, and else in its Guid's folder.
TEST(Bcf21MarkupTest, FilesAreFoundBesideTheMarkup) {
  const std::string view = "4ab7514b-b216-4d56-98d2-45cf8500ff5a";
  const std::string markup = MarkupText(
      kGuid,
      "<BimSnippet SnippetType=\"J\"><Reference>s.json</Reference>"
      "<ReferenceSchema>x</ReferenceSchema></BimSnippet>",
      "<Viewpoints Guid=\"" + view + "\"><Viewpoint>v.bcfv</Viewpoint>"
      "<Snapshot>s.png</Snapshot></Viewpoints>");
  // The bitmap's reference is found from inside the viewpoint file, so the lookup beside the
  // markup has to reach one level further than the markup's own references.
  const std::string visualization =
      "<VisualizationInfo Guid=\"" + view + "\"><Bitmap><Bitmap>PNG</Bitmap>"
      "<Reference>b.png</Reference><Location><X>0</X><Y>0</Y><Z>0</Z>"
      "</Location><Normal><X>0</X><Y>0</Y><Z>1</Z></Normal><Up><X>0</X>"
      "<Y>1</Y><Z>0</Z></Up><Height>1</Height></Bitmap></VisualizationInfo>";
  // The first folder name has nothing to do with the Guid, the second is the Guid's text. Both
  // must give the same result.
  for (const char* folder : {"other folder", "d9428888-122b-11e1-b85c-61cd3cbb3210"}) {
    SCOPED_TRACE(folder);
    FileMap entries;
    const std::string name = std::string(folder) + "/markup.bcf";
    entries[name] = AsBytes(markup);
    entries[std::string(folder) + "/v.bcfv"] = AsBytes(visualization);
    // Each file holds one byte of its own, 1, 2 or 3, so a file attached in the wrong place shows
    // in the comparisons below.
    entries[std::string(folder) + "/s.png"] = {1};
    entries[std::string(folder) + "/b.png"] = {2};
    entries[std::string(folder) + "/s.json"] = {3};
    bcfcommon::ReadResult<Topic> read = ReadTopic(entries, name, nullptr);
    EXPECT_TRUE(read.ok);
    const Topic& topic = *read.object;
    EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(), std::vector<uint8_t>{3});
    const Viewpoint& viewpoint = *topic.GetViewpoints().begin()->second;
    EXPECT_EQ(viewpoint.GetSnapshot(), std::vector<uint8_t>{1});
    ASSERT_EQ(viewpoint.GetVisualizationInfo()->GetBitmaps().size(), 1u);
    EXPECT_EQ(viewpoint.GetVisualizationInfo()->GetBitmaps()[0]->GetBitmapData(),
              std::vector<uint8_t>{2});
  }
  // A file that is only in the Guid's folder is found from another folder
  // too.
  FileMap entries;
  // Nothing lies beside this markup. A missing file of an internal snippet would clear ok, so ok
  // shows that s.json was found in the Guid's folder.
  entries["elsewhere/markup.bcf"] = AsBytes(markup);
  entries[kGuid + "/v.bcfv"] = AsBytes(visualization);
  entries[kGuid + "/s.png"] = {1};
  entries[kGuid + "/b.png"] = {2};
  entries[kGuid + "/s.json"] = {3};
  EXPECT_TRUE(ReadTopic(entries, "elsewhere/markup.bcf", nullptr).ok);
}

std::string WrittenMarkup(const Topic& topic, const BCF* owner,
                          bool* ok = nullptr) {
  // Writes one topic and returns its markup as text, passing the success flag on when the caller
  // asks for it. The entry is looked up by the name that MarkupEntryName gives; if it were
  // missing, the subscript would add an empty one and the text would be empty.
  bcfcommon::WriteResult written = WriteTopic(topic, owner);
  if (ok != nullptr) *ok = written.ok;
  return AsText(written.entries[MarkupEntryName(topic.GetGuid())]);
}

// What the list rules leave out: the creation author is required and
// clears the flag; type, status, priority, people and stage go silently;
// labels are written unchecked.
TEST(Bcf21MarkupTest, WritingTestsValuesAgainstTheLists) {
  std::unique_ptr<BCFImpl> root = bcf21test::MakeListedRoot();
  TopicImpl topic(root.get(), kGuidA);
  static_cast<void>(topic.SetCreationDate(bcftest::Date("2024-01-02T03:04:05Z")));
  static_cast<void>(topic.SetCreationAuthor("alice@example.com"));
  static_cast<void>(topic.SetTopicType(std::string("Issue")));
  static_cast<void>(topic.AddLabel("A"));
  BCFImpl other;  // lists of no kind
  bool ok = false;
  std::string listed = WrittenMarkup(topic, root.get(), &ok);
  EXPECT_TRUE(ok);
  EXPECT_NE(listed.find("TopicType=\"Issue\""), std::string::npos);
  EXPECT_NE(listed.find("<CreationAuthor>alice@example.com</CreationAuthor>"),
            std::string::npos);
  // The topic is the same and still has root as its owner. The result changes with the owner
  // passed to WriteTopic, so that argument decides which lists apply.
  std::string unlisted = WrittenMarkup(topic, &other, &ok);
  // The missing creation author alone causes this. The dropped type is silent, and the label "A"
  // is written although this owner has no list for it.
  EXPECT_FALSE(ok);
  EXPECT_EQ(unlisted.find("TopicType"), std::string::npos);
  EXPECT_EQ(unlisted.find("CreationAuthor"), std::string::npos);
  EXPECT_NE(unlisted.find("<Labels>A</Labels>"), std::string::npos);

  // A topic as constructed has no creation date: left out, reported.
  TopicImpl fresh(root.get(), kGuidB);
  std::string written = WrittenMarkup(fresh, root.get(), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(written.find("CreationDate"), std::string::npos);
}

// The published schema's order: Header (only with files), Topic with the
// links before the title, then comments, then viewpoints holding
// Viewpoint, Snapshot and Index.
TEST(Bcf21MarkupTest, WritingFollowsTheSchemasOrder) {
  std::unique_ptr<BCFImpl> root = bcf21test::MakeRichRoot();
  const Topic& rich = *root->GetTopics().at(kGuidA);
  std::string markup = WrittenMarkup(rich, root.get());
  // The trailing spaces in the searched tags matter: "<Comment " matches the element with its
  // attributes and not the "<Comment>" text element inside it, and "<Viewpoints " cannot match
  // "<Viewpoint>".
  auto at = [&](const std::string& text) { return markup.find(text); };
  EXPECT_LT(at("<Header>"), at("<Topic "));
  EXPECT_LT(at("<ReferenceLink>"), at("<Title>"));
  EXPECT_LT(at("</Topic>"), at("<Comment "));
  EXPECT_LT(at("<Comment "), at("<Viewpoints "));
  // The three searches below start at the last Viewpoints element. They need the viewpoint with a
  // snapshot and an index there, and MakeRichRoot sets those on one of its two viewpoints.
  const size_t viewpoints = markup.rfind("<Viewpoints ");
  EXPECT_LT(markup.find("<Viewpoint>", viewpoints),
            markup.find("<Snapshot>", viewpoints));
  EXPECT_LT(markup.find("<Snapshot>", viewpoints),
            markup.find("<Index>", viewpoints));

  // The second topic of the rich root has no files, so not even an empty Header may appear.
  const Topic& plain = *root->GetTopics().at(kGuidB);
  EXPECT_EQ(WrittenMarkup(plain, root.get()).find("Header"), std::string::npos);
}

// Entries the writer names itself keep their bytes; names from references
// that would leave the topic's folder make no entry. Either is reported.
TEST(Bcf21MarkupTest, NamesFromReferences) {
  std::unique_ptr<BCFImpl> root = bcf21test::MakeListedRoot();
  struct Case {
    const char* name;
    const char* reference;
    std::vector<std::string> entries;  // besides the markup
    bool ok;
  };
  const std::string folder = bcfcommon::FormatGuid(kGuidA, false) + "/";
  // The backslash in the first reference becomes a slash, giving "sub/s.json" under the topic's
  // folder. The other three references yield no entry and clear the flag: one would collide with
  // the markup, one climbs out of the folder and one is an absolute path.
  const Case cases[] = {
      {"inside", "sub\\s.json", {folder + "sub/s.json"}, true},
      {"takes the markup's name", "markup.bcf", {}, false},
      {"leaves the folder", "../s.json", {}, false},
      {"absolute", "/etc/s.json", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TopicImpl topic(root.get(), kGuidA);
    static_cast<void>(topic.SetCreationDate(bcftest::Date("2024-01-02T03:04:05Z")));
    static_cast<void>(topic.SetCreationAuthor("alice@example.com"));
    SnippetImpl snippet(root.get());
    // Date, author and snippet type are valid in every case, so the outcome depends on the
    // reference alone.
    static_cast<void>(snippet.SetSnippetType("IFC2X3"));
    static_cast<void>(snippet.SetReference(c.reference));
    static_cast<void>(snippet.SetSnippetData(std::vector<uint8_t>{7}));
    topic.SetBimSnippet(&snippet);
    bcfcommon::WriteResult written = WriteTopic(topic, root.get());
    EXPECT_EQ(written.ok, c.ok);
    // The markup is written in every case, so the refused references leave 1 entry and the
    // accepted one gives 2.
    ASSERT_EQ(written.entries.size(), 1 + c.entries.size());
    // Had the snippet taken the markup's name, its single byte 7 would stand here instead of XML.
    EXPECT_NE(AsText(written.entries.at(folder + "markup.bcf")).find("<Markup"),
              std::string::npos);
    for (const std::string& entry : c.entries) {
      EXPECT_EQ(written.entries.count(entry), 1u);
    }
  }
}

TEST(Bcf21MarkupTest, WritingKeepsTextsAsStored) {
  std::unique_ptr<BCFImpl> root = bcf21test::MakeListedRoot();
  TopicImpl topic(root.get(), kGuidA);
  static_cast<void>(topic.SetCreationDate(bcftest::Date("2024-01-02T03:04:05Z")));
  static_cast<void>(topic.SetCreationAuthor("alice@example.com"));
  static_cast<void>(topic.SetDescription(std::string("")));
  // A nil Guid is accepted as a related topic and written as all zeros, so the entry is not lost
  // on writing.
  topic.AddRelatedTopic(bcfcommon::Guid());
  CommentImpl comment(root.get(), kGuidB);
  static_cast<void>(comment.SetDate(bcftest::Date("2024-01-02T03:04:05Z")));
  static_cast<void>(comment.SetAuthor("bob@example.com"));
  // The comment's text was never set, nor was the topic's title. Both still appear as empty
  // elements, and neither counts as a failure.
  topic.AddComment(comment);
  bool ok = false;
  std::string markup = WrittenMarkup(topic, root.get(), &ok);
  EXPECT_TRUE(ok);
  // The searches depend on the exact form: empty texts are written with an opening and a closing
  // tag, while RelatedTopic, which has just an attribute, closes itself with a space before the
  // slash.
  EXPECT_NE(markup.find("<Title></Title>"), std::string::npos);
  EXPECT_NE(markup.find("<Description></Description>"), std::string::npos);
  EXPECT_NE(markup.find("<Comment></Comment>"), std::string::npos);
  EXPECT_NE(markup.find("<RelatedTopic Guid=\"00000000-0000-0000-0000-"
                        "000000000000\" />"),
            std::string::npos);
}

}  // namespace
}  // namespace bcf21
