/*
 * Tests the path of a topic from memory to archive entries and back. MakeRoot supplies the lists
 * of permitted values, MakeMinimalTopic and MakeFullTopic build topics on that root, WriteTopic
 * turns a topic into a map of entry names to bytes, and ReadTopic rebuilds it from such a map. The
 * root has to outlive its topics, because the writer consults its lists at the time of writing.
 * Reading is lenient and stores what the file holds, while writing applies the rules, and several
 * tests rely on that difference. The last part reads published sample archives and skips itself
 * when they are not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/ViewSetupHints.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

using bcfcommon::FileMap;
using bcftest::ExpectSameComment;
using bcftest::ExpectSameTopic;
using bcftest::ExpectSameViewpoint;
using bcftest::ExpectSameVisualization;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using Bytes = std::vector<uint8_t>;

const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
// The same guid as kTopic in text form. Entry names are built from it, so the two constants have
// to change together.
const std::string kTopicText = "d9428888-122b-11e1-b85c-61cd3cbb3210";
const Guid kViewpoint1 = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");
const Guid kViewpoint2 = ParseGuid("20ad2ff7-ceac-4d4b-b288-ad92a0f65182");
const Guid kComment1 = ParseGuid("be7e5ead-6d29-48b1-a634-2a7bdcf11df1");
const Guid kComment2 = ParseGuid("c045ef04-324d-4c36-9ac8-831f2a15c6d6");
const Guid kDocument = ParseGuid("b1d1b7f0-60b9-457d-ad12-16e0fb997bc5");
const Guid kDocumentReference1 =
    ParseGuid("048e898f-555f-47c3-a273-6c664fb2ef69");
const Guid kDocumentReference2 =
    ParseGuid("1b66b5cb-18b4-4edd-a700-d02c3a673710");
const Guid kRelated1 = ParseGuid("c69c8879-bd4a-4182-a759-f3c8c5b47c94");
const Guid kRelated2 = ParseGuid("a6f801b9-6bf6-4cb9-8b89-1ae24b76074a");
// Element guids are given in the 22-character IFC form, which ParseGuid accepts as well as the
// hyphenated form used above.
const Guid kElement1 = ParseGuid("2SugUv4EX5LAhcVpDp2dUH");
const Guid kElement2 = ParseGuid("2TaLqCNHvEn9_7cUVrypdX");
const Guid kElement3 = ParseGuid("0fdpeZZEX3FwJ7x0ox5kzF");

using bcftest::Date;
using bcftest::SetValues;

// Holds the list values that the fixtures below use. WriteTopic leaves out a type, status,
// priority, person or stage that is not listed here, so a new value in a fixture needs an entry
// here too, or the round trip loses it.
std::unique_ptr<BCFImpl> MakeRoot() {
  auto root = std::make_unique<BCFImpl>();
  SetValues(*root, ExtensionKind::TopicType, {"Issue"});
  SetValues(*root, ExtensionKind::TopicStatus, {"Open"});
  SetValues(*root, ExtensionKind::Priority, {"High"});
  SetValues(*root, ExtensionKind::TopicLabel, {"Architecture", "Structure"});
  SetValues(*root, ExtensionKind::User,
            {"alice@example.com", "bob@example.com"});
  SetValues(*root, ExtensionKind::SnippetType, {"IFC2X3"});
  SetValues(*root, ExtensionKind::Stage, {"Design"});
  return root;
}

// The topic keeps a link to root, and changes made to the root's lists after this call still
// affect writing. Callers therefore keep the root alive for as long as they use the topic.
std::unique_ptr<Topic> MakeMinimalTopic(BCF* root) {
  return Topic::Create(root, kTopic, "Minimal", "Issue", "Open",
                       Date("2021-02-17T09:08:17Z"), "alice@example.com");
}

bcfcommon::PointImpl P(double x, double y, double z) {
  return bcfcommon::PointImpl(x, y, z);
}

std::unique_ptr<Component> MakeComponent(const Guid& ifcGuid,
                                         const char* system, const char* tool) {
  auto component = Component::Create(ifcGuid);
  component->SetOriginatingSystem(std::string(system));
  component->SetAuthoringToolId(std::string(tool));
  return component;
}

std::unique_ptr<Bitmap> MakeBitmap(BitmapFormat format,
                                   const std::string& reference,
                                   const Bytes& bytes, double offset) {
  auto bitmap = std::make_unique<BitmapImpl>();
  bitmap->SetFormat(format);
  EXPECT_TRUE(bitmap->SetReference(reference));
  // Only the location and the height depend on offset: 0 gives x 1.5 and height 0.75, 1 gives x
  // 2.5 and height 1.75. These numbers are exact in binary, so rounding cannot blur a comparison
  // after the round trip.
  bitmap->SetLocation(P(1.5 + offset, -2.25, 3));
  EXPECT_TRUE(bitmap->SetNormal(P(0, 0, 1)));
  EXPECT_TRUE(bitmap->SetUp(P(0, 1, 0)));
  bitmap->SetHeight(0.75 + offset);
  EXPECT_TRUE(bitmap->SetBitmapData(bytes));
  return bitmap;
}

// The parts of a viewpoint's visualization that both viewpoints share,
// varied by offset so that the two differ.
void FillVisualization(VisualizationInfo& info, double offset) {
  // The component lives only until the end of this statement, so the fixture relies on
  // AddSelection not holding on to the object passed in.
  info.AddSelection(*MakeComponent(kElement1, "Modeller", "tool-1"));
  info.AddSelection(*MakeComponent(kElement2, "Modeller", "tool-2"));

  auto visibility = ComponentVisibility::Create();
  // Offset 0 gives true here and offset 1 gives false. With both values in one topic, a reader
  // that merely returned a default would fail for one of the two viewpoints.
  visibility->SetDefaultVisibility(offset == 0);
  visibility->AddException(*MakeComponent(kElement3, "Other", "tool-3"));
  // Only the middle hint varies with offset, so mixing it up with either neighbour shows in the
  // second viewpoint, which has true, false, true.
  ViewSetupHintsImpl hints(true, offset == 0, true);
  visibility->SetViewSetupHints(&hints);
  info.SetVisibility(visibility.get());

  ComponentColoringImpl coloring;
  // The first viewpoint uses a six-digit colour and the second an eight-digit one, so both lengths
  // pass through the writer and the reader.
  EXPECT_TRUE(coloring.SetColor(offset == 0 ? "FF00FF" : "11223344"));
  coloring.AddComponent(*MakeComponent(kElement1, "Modeller", "tool-1"));
  info.AddColoring(coloring);

  bcfcommon::LineImpl line(P(0, 0, 0), P(1 + offset, 2, 3.5));
  info.AddLine(line);
  bcfcommon::ClippingPlaneImpl plane(P(4, 5, 6 + offset), P(0, -1, 0));
  info.AddClippingPlane(plane);
}

// A topic with every member set: header files, links, labels, a snippet
// with bytes, document references, related topics, comments and two
// viewpoints, one per camera kind, with everything a viewpoint file holds.
std::unique_ptr<Topic> MakeFullTopic(BCF* root) {
  // The title holds angle brackets and an ampersand on purpose: written without escaping,
  // "<topic>" would be parsed as an element and the title would come back cut short.
  auto topic =
      Topic::Create(root, kTopic, "Full <topic> & more", "Issue", "Open",
                    Date("2021-02-17T09:08:17Z"), "alice@example.com");
  // Adding returns the position of the new entry, so the first link gives 0 and the second 1.
  // Labels below behave in the same way.
  EXPECT_EQ(topic->AddReferenceLink("https://example.com/a?x=1&y=2"), 0u);
  EXPECT_EQ(topic->AddReferenceLink("https://example.com/b"), 1u);
  EXPECT_TRUE(topic->SetServerAssignedId(std::string("ISSUE-42")));
  EXPECT_TRUE(topic->SetPriority(std::string("High")));
  // A negative index shows that the sign survives writing and reading.
  topic->SetIndex(-3);
  EXPECT_EQ(topic->AddLabel("Architecture"), 0u);
  EXPECT_EQ(topic->AddLabel("Structure"), 1u);
  topic->SetModifiedDate(Date("2021-03-01T10:00:00Z"));
  EXPECT_TRUE(topic->SetModifiedAuthor(std::string("bob@example.com")));
  topic->SetDueDate(Date("2021-04-01T12:30:00Z"));
  EXPECT_TRUE(topic->SetAssignedTo(std::string("bob@example.com")));
  EXPECT_TRUE(topic->SetStage(std::string("Design")));
  EXPECT_TRUE(topic->SetDescription(std::string("Line one\nline \"two\"")));

  SnippetImpl snippet(root);
  EXPECT_TRUE(snippet.SetSnippetType("IFC2X3"));
  EXPECT_TRUE(snippet.SetReference("snippets/part.ifc"));
  EXPECT_TRUE(snippet.SetReferenceSchema("http://example.com/IFC2X3.xsd"));
  // The zero byte and 255 make the content binary: code that treated it as a C string would stop
  // after "ISO" and lose two of the five bytes.
  snippet.SetSnippetData(Bytes{'I', 'S', 'O', 0, 255});
  topic->SetBimSnippet(&snippet);

  // Two header files cover both shapes: one internal with guids, name, date and reference, the
  // other external with a reference alone. Their order matters, since files are compared and
  // written as a sequence.
  auto modelFile = FileReference::Create(kElement1, kElement2, false);
  EXPECT_TRUE(modelFile->SetFilename(std::string("Architecture.ifc")));
  modelFile->SetDate(Date("2015-06-09T06:39:06Z"));
  EXPECT_TRUE(modelFile->SetReference(std::string("models/Architecture.ifc")));
  topic->AddFile(*modelFile);
  auto externalFile = FileReference::Create(std::nullopt, std::nullopt, true);
  EXPECT_TRUE(externalFile->SetReference(std::string("https://example.com/m")));
  topic->AddFile(*externalFile);

  // Document references come from files (there is no factory).
  const std::string references =
      "<DocumentReferences>"
      "<DocumentReference Guid=\"048e898f-555f-47c3-a273-6c664fb2ef69\">"
      "<DocumentGuid>b1d1b7f0-60b9-457d-ad12-16e0fb997bc5</DocumentGuid>"
      "<Description>Stored document</Description></DocumentReference>"
      "<DocumentReference Guid=\"1b66b5cb-18b4-4edd-a700-d02c3a673710\">"
      "<Url>https://example.com/doc.pdf</Url>"
      "<Description>Outside document</Description></DocumentReference>"
      "</DocumentReferences>";
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(references.c_str()));
  // A reference to a stored document is resolved through documents.xml, from which its file name
  // and description come. The round-trip test adds an entry with the same content; if the two
  // differ, the topic read back no longer equals this one.
  FileMap documentsXml = {
      {"documents.xml",
       bcftest::AsBytes("<DocumentInfo><Documents>"
                        "<Document Guid=\"b1d1b7f0-60b9-457d-ad12-"
                        "16e0fb997bc5\"><Filename>manual.pdf</Filename>"
                        "<Description>The manual</Description>"
                        "</Document></Documents></DocumentInfo>")}};
  for (pugi::xml_node element :
       doc.child("DocumentReferences").children("DocumentReference")) {
    auto read = DocumentReferenceImpl::ReadXml(documentsXml, element);
    EXPECT_TRUE(read.ok);
    // The objects read here are temporary, so the topic has to hold its own copy once the loop
    // moves on to the next element.
    topic->AddDocumentReference(*read.object);
  }

  topic->AddRelatedTopic(kRelated1);
  topic->AddRelatedTopic(kRelated2);

  auto comment1 =
      Comment::Create(root, kComment1, Date("2021-02-18T08:00:00Z"),
                      "bob@example.com", std::string("Please move the <wall>"));
  // The comment stores just the guid of the viewpoint, so it can be set before that viewpoint is
  // added to the topic further down.
  EXPECT_TRUE(comment1->SetViewpoint(kViewpoint1));
  comment1->SetModifiedDate(Date("2021-02-19T08:00:00Z"));
  EXPECT_TRUE(comment1->SetModifiedAuthor(std::string("alice@example.com")));
  topic->AddComment(*comment1);
  // A comment without text covers the absent case, which has to stay distinct from an empty text.
  auto comment2 = Comment::Create(root, kComment2, Date("2021-02-20T08:00:00Z"),
                                  "alice@example.com", std::nullopt);
  topic->AddComment(*comment2);

  // The visualization and the viewpoint that holds it are created with the same guid, and that
  // guid also appears in the names of the written .bcfv and snapshot files.
  auto info1 = VisualizationInfo::Create(kViewpoint1);
  FillVisualization(*info1, 0);
  auto orthogonal =
      OrthogonalCamera::Create(P(10, 20, 30), P(0, 0, -1), P(0, 1, 0), 12.5);
  EXPECT_TRUE(orthogonal->SetAspectRatio(1.5));
  info1->SetOrthogonalCamera(*orthogonal);
  // This bitmap lies in a subfolder and the one of the second viewpoint directly in the topic
  // folder, so both kinds of relative reference are turned into entry names.
  info1->AddBitmap(*MakeBitmap(kBitmapFormatPng, "bitmaps/plan.png",
                               Bytes{0x89, 'P', 'N', 'G'}, 0));
  auto viewpoint1 = Viewpoint::Create(kViewpoint1);
  viewpoint1->SetVisualizationInfo(info1.get());
  viewpoint1->SetIndex(0);
  // The format decides the extension of the snapshot entry: this one is written as .png, and the
  // JPEG snapshot of the second viewpoint as .jpg.
  viewpoint1->SetSnapshotFormat(kSnapshotFormatPng);
  EXPECT_TRUE(viewpoint1->SetSnapshot(Bytes{1, 2, 3, 4}));
  topic->AddViewpoint(*viewpoint1);

  auto info2 = VisualizationInfo::Create(kViewpoint2);
  FillVisualization(*info2, 1);
  auto perspective =
      PerspectiveCamera::Create(P(-1, -2, -3), P(1, 0, 0), P(0, 0, 1), 45.0);
  EXPECT_TRUE(perspective->SetAspectRatio(1.25));
  info2->SetPerspectiveCamera(*perspective);
  info2->AddBitmap(
      *MakeBitmap(kBitmapFormatJpeg, "detail.jpg", Bytes{0xff, 0xd8, 0xff}, 1));
  auto viewpoint2 = Viewpoint::Create(kViewpoint2);
  viewpoint2->SetVisualizationInfo(info2.get());
  viewpoint2->SetIndex(1);
  viewpoint2->SetSnapshotFormat(kSnapshotFormatJpeg);
  EXPECT_TRUE(viewpoint2->SetSnapshot(Bytes{5, 6, 7}));
  topic->AddViewpoint(*viewpoint2);
  return topic;
}

// ---- Helpers on written files ----

std::string MarkupName() { return kTopicText + "/markup.bcf"; }

// The names of the element children of node, in document order.
std::vector<std::string> ChildNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (pugi::xml_node child : node.children()) names.push_back(child.name());
  return names;
}

// Keeps the order of the file, so tests can pin it. pugixml gives namespace declarations no
// special treatment, so xmlns names appear in the result like other attributes.
std::vector<std::string> AttributeNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (pugi::xml_attribute a : node.attributes()) names.push_back(a.name());
  return names;
}

// The topic node is only a handle into the document and is valid while the document lives, which
// is why the two are kept together.
struct LoadedMarkup {
  pugi::xml_document document;
  pugi::xml_node topic;
};

// Returns void because the ASSERT macros leave the function with a plain return. That return does
// not stop the calling test, so callers wrap the call in ASSERT_NO_FATAL_FAILURE and do not go on
// with an empty node.
void LoadMarkup(const FileMap& entries, LoadedMarkup& loaded) {
  auto it = entries.find(MarkupName());
  ASSERT_NE(it, entries.end());
  ASSERT_TRUE(
      loaded.document.load_buffer(it->second.data(), it->second.size()));
  loaded.topic = loaded.document.child("Markup").child("Topic");
  ASSERT_TRUE(loaded.topic);
}

// The entries as an archive reader sees them after zipping and unzipping.
FileMap ThroughZip(const FileMap& entries) {
  Bytes archive;
  bcfcommon::WriteZip(archive, entries);
  return bcfcommon::ReadZip(archive).entries;
}

// Gives nullopt both when the conformance directory is unknown and when the schema file is absent.
// The tests then leave out just the validation and still make their other checks.
std::optional<std::filesystem::path> Schema(const char* name) {
  auto dir = bcftest::ConformanceDir();
  if (!dir) return std::nullopt;
  std::filesystem::path path = *dir / "schemas" / "3.0" / name;
  if (!std::filesystem::exists(path)) return std::nullopt;
  return path;
}

// ---- Round trip of a full topic ----

TEST(MarkupRoundTripTest, FullTopicWritesValidFilesAndReadsBackEqual) {
  auto root = MakeRoot();
  auto topic = MakeFullTopic(root.get());
  bcfcommon::WriteResult written = WriteTopic(*topic);
  EXPECT_TRUE(written.ok);

  std::set<std::string> names;
  for (const auto& [name, bytes] : written.entries) names.insert(name);
  const std::string folder = kTopicText + "/";
  // The set is compared as a whole, so a missing entry and a surplus one both fail. The header
  // files and the documents add nothing here: the topic holds only references to them, while the
  // snippet, bitmaps, snapshots and viewpoints bring their own content.
  const std::set<std::string> expected = {
      folder + "markup.bcf",
      folder + "snippets/part.ifc",
      folder + "Viewpoint_7c9e6679-7a25-40de-944b-e07fc1f90ae7.bcfv",
      folder + "Snapshot_7c9e6679-7a25-40de-944b-e07fc1f90ae7.png",
      folder + "bitmaps/plan.png",
      folder + "Viewpoint_20ad2ff7-ceac-4d4b-b288-ad92a0f65182.bcfv",
      folder + "Snapshot_20ad2ff7-ceac-4d4b-b288-ad92a0f65182.jpg",
      folder + "detail.jpg",
  };
  EXPECT_EQ(names, expected);

  auto markupSchema = Schema("markup.xsd");
  auto visinfoSchema = Schema("visinfo.xsd");
  if (markupSchema && visinfoSchema && bcftest::HaveXmllint()) {
    EXPECT_EQ(bcftest::ValidateWithSchema(written.entries.at(MarkupName()),
                                          *markupSchema),
              "");
    int viewpointFiles = 0;
    for (const auto& [name, bytes] : written.entries) {
      // The length is tested first because size() is unsigned: for a name shorter than the five
      // characters of ".bcfv", the subtraction would wrap around and substr would throw.
      if (name.size() < 5 || name.substr(name.size() - 5) != ".bcfv") continue;
      ++viewpointFiles;
      EXPECT_EQ(bcftest::ValidateWithSchema(bytes, *visinfoSchema), "") << name;
    }
    // Without this count the loop would pass even if no viewpoint file had been written.
    EXPECT_EQ(viewpointFiles, 2);
  }

  // The stored document's name and description come from documents.xml,
  // which the archive writer adds beside the topics. The entries go
  // through the zip layer as in an archive, which lower-cases the names
  // the readers look up.
  FileMap entries = written.entries;
  // Repeats the document data that MakeFullTopic gave to the reader, because the comparison below
  // covers the name and description taken from it.
  entries["documents.xml"] = bcftest::AsBytes(
      "<DocumentInfo><Documents><Document "
      "Guid=\"b1d1b7f0-60b9-457d-ad12-16e0fb997bc5\">"
      "<Filename>manual.pdf</Filename><Description>The manual"
      "</Description></Document></Documents></DocumentInfo>");
  auto read = ReadTopic(ThroughZip(entries), MarkupName(), root.get());
  EXPECT_TRUE(read.ok);
  ASSERT_NE(read.object, nullptr);
  ExpectSameTopic(*topic, *read.object);
  // ReadTopic ties the new topic to the root passed in, and the second write depends on that,
  // since it checks the values against the owner's lists.
  EXPECT_EQ(dynamic_cast<const TopicImpl&>(*read.object).GetOwner(),
            root.get());

  // Writing what was read gives the same markup again.
  bcfcommon::WriteResult again = WriteTopic(*read.object);
  EXPECT_TRUE(again.ok);
  // The comparison covers the flag and the number of entries, which is eight for both writes.
  EXPECT_EQ(again.entries.size(), written.entries.size());
}

// The published schema's order of Topic's and Markup's children, with the
// attributes in the order of the markup file's rules.
TEST(MarkupWriteTest, ElementsFollowThePublishedOrder) {
  auto root = MakeRoot();
  auto topic = MakeFullTopic(root.get());
  bcfcommon::WriteResult written = WriteTopic(*topic);
  LoadedMarkup markup;
  // Stops the test if loading failed, as the checks that follow need a valid topic node.
  ASSERT_NO_FATAL_FAILURE(LoadMarkup(written.entries, markup));
  pugi::xml_node element = markup.document.child("Markup");
  EXPECT_EQ(AttributeNames(element),
            (std::vector<std::string>{"xmlns:xsd", "xmlns:xsi"}));
  EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"Header", "Topic"}));
  EXPECT_EQ(ChildNames(element.child("Header")),
            (std::vector<std::string>{"Files"}));
  EXPECT_EQ(ChildNames(element.child("Header").child("Files")),
            (std::vector<std::string>{"File", "File"}));
  // MakeFullTopic sets the optional ServerAssignedId, so it appears between the required
  // attributes. The vectors are compared element by element, which makes a change of order fail as
  // well as a missing name.
  EXPECT_EQ(AttributeNames(markup.topic),
            (std::vector<std::string>{"Guid", "ServerAssignedId", "TopicType",
                                      "TopicStatus"}));
  // The full list can be expected because the fixture sets each optional member. An element added
  // to the writer has to be added here at its place.
  EXPECT_EQ(
      ChildNames(markup.topic),
      (std::vector<std::string>{
          "ReferenceLinks", "Title", "Priority", "Index", "Labels",
          "CreationDate", "CreationAuthor", "ModifiedDate", "ModifiedAuthor",
          "DueDate", "AssignedTo", "Stage", "Description", "BimSnippet",
          "DocumentReferences", "RelatedTopics", "Comments", "Viewpoints"}));
  EXPECT_STREQ(markup.topic.attribute("Guid").value(), kTopicText.c_str());
  EXPECT_STREQ(markup.topic.child_value("Index"), "-3");
  EXPECT_STREQ(markup.topic.child_value("CreationDate"),
               "2021-02-17T09:08:17Z");
  // child_value returns the decoded text, so equality with the original title shows that the
  // special characters were escaped on writing.
  EXPECT_STREQ(markup.topic.child_value("Title"), "Full <topic> & more");
  std::vector<std::string> related;
  for (pugi::xml_node r : markup.topic.child("RelatedTopics").children()) {
    related.push_back(r.attribute("Guid").value());
  }
  // The expected order is the order of insertion. Sorting the guids would put a6f801b9 before
  // c69c8879 and fail here.
  EXPECT_EQ(related,
            (std::vector<std::string>{"c69c8879-bd4a-4182-a759-f3c8c5b47c94",
                                      "a6f801b9-6bf6-4cb9-8b89-1ae24b76074a"}));
}

TEST(MarkupWriteTest, EmptyTopicStillWritesItsContainers) {
  auto root = MakeRoot();
  auto topic = MakeMinimalTopic(root.get());
  bcfcommon::WriteResult written = WriteTopic(*topic);
  EXPECT_TRUE(written.ok);
  // With no snippet, viewpoint or bitmap there is nothing to store but the markup itself.
  ASSERT_EQ(written.entries.size(), 1u);
  LoadedMarkup markup;
  ASSERT_NO_FATAL_FAILURE(LoadMarkup(written.entries, markup));
  EXPECT_TRUE(markup.document.child("Markup").child("Header").child("Files"));
  // Optional single values such as Priority or Index disappear when unset, but the six list
  // containers are written even when empty, and so is Files inside Header.
  EXPECT_EQ(
      ChildNames(markup.topic),
      (std::vector<std::string>{
          "ReferenceLinks", "Title", "Labels", "CreationDate", "CreationAuthor",
          "DocumentReferences", "RelatedTopics", "Comments", "Viewpoints"}));
  for (const char* container :
       {"ReferenceLinks", "Labels", "DocumentReferences", "RelatedTopics",
        "Comments", "Viewpoints"}) {
    EXPECT_FALSE(markup.topic.child(container).first_child()) << container;
  }
  auto schema = Schema("markup.xsd");
  if (schema && bcftest::HaveXmllint()) {
    EXPECT_EQ(
        bcftest::ValidateWithSchema(written.entries.at(MarkupName()), *schema),
        "");
  }
  // The serialised file starts with the declaration line.
  const std::string text = bcftest::AsText(written.entries.at(MarkupName()));
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix; a declaration further down would give npos.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" "
                       "standalone=\"no\"?>",
                       0),
            0u);
}

// What the owner's lists refuse on writing: the type, the status and the
// creation author are left out and reported; the priority, the optional
// people and the stage are left out silently; labels are never tested.
TEST(MarkupWriteTest, ListRulesOfTheWriter) {
  struct Case {
    const char* name;
    ExtensionKind kind;           // the list that loses its values
    const char* absentAttribute;  // left out of Topic, or null
    const char* absentChild;      // left out of Topic, or null
    bool ok;
  };
  // A row empties one list, so the effect can be traced to it. Emptying the users hits the
  // creation author alone here, because this topic has no modifying author and nobody assigned.
  const Case cases[] = {
      {"type", ExtensionKind::TopicType, "TopicType", nullptr, false},
      {"status", ExtensionKind::TopicStatus, "TopicStatus", nullptr, false},
      {"users", ExtensionKind::User, nullptr, "CreationAuthor", false},
      {"priority", ExtensionKind::Priority, nullptr, "Priority", true},
      {"stage", ExtensionKind::Stage, nullptr, "Stage", true},
      {"labels", ExtensionKind::TopicLabel, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = MakeRoot();
    auto topic = MakeMinimalTopic(root.get());
    // These values are set while the lists still contain them. The setters therefore succeed, and
    // whatever is absent later was left out by the writer.
    ASSERT_TRUE(topic->SetPriority(std::string("High")));
    ASSERT_TRUE(topic->SetStage(std::string("Design")));
    // The first label gets index 0, so this asserts that a result is present and does not test its
    // value.
    ASSERT_TRUE(topic->AddLabel("Architecture"));
    // The list of the case stays, but loses its values.
    root->SetList(c.kind, std::make_unique<ExtensionImpl>(c.kind));
    bcfcommon::WriteResult written = WriteTopic(*topic);
    EXPECT_EQ(written.ok, c.ok);
    LoadedMarkup markup;
    ASSERT_NO_FATAL_FAILURE(LoadMarkup(written.entries, markup));
    for (const char* attribute : {"TopicType", "TopicStatus"}) {
      // Both attributes are checked in every row, so a row also shows that the other one stayed.
      // In the "type" row absent is true for TopicType and false for TopicStatus. Wrapping the
      // name in std::string compares the text and not the pointers.
      const bool absent = c.absentAttribute != nullptr &&
                          std::string(c.absentAttribute) == attribute;
      EXPECT_EQ(!markup.topic.attribute(attribute), absent) << attribute;
    }
    for (const char* child : {"CreationAuthor", "Priority", "Stage"}) {
      const bool absent =
          c.absentChild != nullptr && std::string(c.absentChild) == child;
      EXPECT_EQ(!markup.topic.child(child), absent) << child;
    }
    // This holds in the "labels" row too, where the list of labels is empty: the label is still
    // written.
    EXPECT_STREQ(markup.topic.child("Labels").child_value("Label"),
                 "Architecture");
  }
}

TEST(MarkupWriteTest, UnlistedOptionalPeopleAreLeftOutSilently) {
  auto root = MakeRoot();
  auto topic = MakeMinimalTopic(root.get());
  ASSERT_TRUE(topic->SetModifiedAuthor(std::string("bob@example.com")));
  ASSERT_TRUE(topic->SetAssignedTo(std::string("bob@example.com")));
  // Removed only after both setters have accepted the name. The creation author is another listed
  // person, so that element stays and the write still succeeds.
  root->GetUsers()->RemoveValue("bob@example.com");
  bcfcommon::WriteResult written = WriteTopic(*topic);
  EXPECT_TRUE(written.ok);
  LoadedMarkup markup;
  ASSERT_NO_FATAL_FAILURE(LoadMarkup(written.entries, markup));
  EXPECT_FALSE(markup.topic.child("ModifiedAuthor"));
  EXPECT_FALSE(markup.topic.child("AssignedTo"));
  EXPECT_TRUE(markup.topic.child("CreationAuthor"));
}

// Values that only a file can bring in: the reader stores them unchecked
// and the writer leaves out what its rules refuse.
TEST(MarkupWriteTest, RequiredValuesReadFromAFileAreCheckedOnWriting) {
  struct Case {
    const char* name;
    std::string topicXml;
    const char* absent;  // child or attribute of Topic left out
  };
  // A valid date and author shared by the first two rows, so that a single value is wrong in each.
  const std::string tail =
      "<CreationDate>2021-01-01T00:00:00Z</CreationDate>"
      "<CreationAuthor>alice@example.com</CreationAuthor>";
  const Case cases[] = {
      {"nil guid",
       "<Topic TopicType=\"Issue\" TopicStatus=\"Open\"><Title>t</Title>" +
           tail + "</Topic>",
       "Guid"},
      {"blank title",
       "<Topic Guid=\"" + kTopicText +
           "\" TopicType=\"Issue\" TopicStatus=\"Open\"><Title> </Title>" +
           tail + "</Topic>",
       "Title"},
      {"unparsable creation date",
       "<Topic Guid=\"" + kTopicText +
           "\" TopicType=\"Issue\" TopicStatus=\"Open\"><Title>t</Title>"
           "<CreationDate>24.05.2019</CreationDate>"
           "<CreationAuthor>alice@example.com</CreationAuthor></Topic>",
       "CreationDate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = MakeRoot();
    FileMap entries = {
        {"t/markup.bcf",
         bcftest::AsBytes("<Markup>" + c.topicXml + "</Markup>")}};
    // The reader's own flag is not compared, because it differs between the rows: a missing Guid
    // attribute already counts as a failure on reading, whereas an unparsable date that is present
    // does not.
    auto read = ReadTopic(entries, "t/markup.bcf", root.get());
    bcfcommon::WriteResult written = WriteTopic(*read.object);
    EXPECT_FALSE(written.ok);
    pugi::xml_document document;
    // The entry is looked up under the guid that was read, since the row without a Guid yields a
    // nil one and MarkupName() would not match it.
    const Bytes& bytes =
        written.entries.at(MarkupEntryName(read.object->GetGuid()));
    ASSERT_TRUE(document.load_buffer(bytes.data(), bytes.size()));
    pugi::xml_node topic = document.child("Markup").child("Topic");
    // The name may stand for an attribute or for a child element, so both are tried. A pugixml
    // handle that found nothing converts to false.
    EXPECT_FALSE(topic.attribute(c.absent) || topic.child(c.absent));
  }
}

// ---- Entries that collide or leave the folder ----

// A reference that names one of the topic's own files never replaces it,
// whatever the case of its letters; the write reports the loss.
TEST(MarkupEntryTest, GeneratedEntriesWinOverReferencedOnes) {
  // These names have to match what the writer derives from kViewpoint1 and the PNG format set
  // below; otherwise nothing would collide.
  const std::string snapshotName =
      "Snapshot_7c9e6679-7a25-40de-944b-e07fc1f90ae7.png";
  const std::string viewpointName =
      "Viewpoint_7c9e6679-7a25-40de-944b-e07fc1f90ae7.bcfv";
  struct Case {
    const char* name;
    std::string snippetReference;
    std::string bitmapReference;
  };
  // One reference in each row collides and the other is harmless. The rows with changed capitals
  // and with a leading "./" show that names are compared in a normalised form: "./Snapshot_..."
  // and "Snapshot_..." mean the same entry.
  const Case cases[] = {
      {"snippet named like the markup", "markup.bcf", "plan.png"},
      {"snippet named like the markup in capitals", "MARKUP.BCF", "plan.png"},
      {"snippet named like the viewpoint file", viewpointName, "plan.png"},
      {"snippet named like the snapshot, with a dot", "./" + snapshotName,
       "plan.png"},
      {"bitmap named like the snapshot", "part.ifc", snapshotName},
      {"bitmap named like the markup", "part.ifc", "Markup.bcf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = MakeRoot();
    auto topic = MakeMinimalTopic(root.get());
    SnippetImpl snippet(root.get());
    ASSERT_TRUE(snippet.SetSnippetType("IFC2X3"));
    ASSERT_TRUE(snippet.SetReference(c.snippetReference));
    ASSERT_TRUE(snippet.SetReferenceSchema("schema"));
    // Snippet, bitmap and snapshot carry different bytes, so the content of a disputed entry tells
    // which of them was stored.
    snippet.SetSnippetData(Bytes{'s', 'n', 'i', 'p'});
    topic->SetBimSnippet(&snippet);
    auto info = VisualizationInfo::Create(kViewpoint1);
    info->SetPerspectiveCamera(
        *PerspectiveCamera::Create(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), 60));
    info->AddBitmap(*MakeBitmap(kBitmapFormatPng, c.bitmapReference,
                                Bytes{'b', 'm', 'p'}, 0));
    auto viewpoint = Viewpoint::Create(kViewpoint1);
    viewpoint->SetVisualizationInfo(info.get());
    viewpoint->SetSnapshotFormat(kSnapshotFormatPng);
    viewpoint->SetSnapshot(Bytes{'s', 'h', 'o', 't'});
    topic->AddViewpoint(*viewpoint);

    bcfcommon::WriteResult written = WriteTopic(*topic);
    // The write reports failure in every row because the bytes behind the colliding reference
    // could not be stored, even though the topic's own files are complete.
    EXPECT_FALSE(written.ok);
    const std::string folder = kTopicText + "/";
    // The topic's own files are there with their own bytes.
    const Bytes& markup = written.entries.at(folder + "markup.bcf");
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(markup.data(), markup.size()));
    EXPECT_TRUE(document.child("Markup").child("Topic"));
    EXPECT_EQ(written.entries.at(folder + snapshotName),
              (Bytes{'s', 'h', 'o', 't'}));
    const Bytes& viewpointFile = written.entries.at(folder + viewpointName);
    EXPECT_TRUE(
        document.load_buffer(viewpointFile.data(), viewpointFile.size()));
    EXPECT_TRUE(document.child("VisualizationInfo"));
    // No two names that the archive reader would take for one.
    std::set<std::string> lowered;
    for (const auto& [name, bytes] : written.entries) {
      // insert reports false in second when the lower-cased name is already in the set.
      // "Markup.bcf" beside "markup.bcf" would fail here, although the two are different keys in
      // the map.
      EXPECT_TRUE(lowered.insert(bcfcommon::ToLower(name)).second) << name;
    }
  }
}

TEST(MarkupEntryTest, NamesFromReferencesStayInsideTheTopicFolder) {
  // The list covers a leading parent step, an absolute path, drive letters with and without a
  // slash, and backslashes. "a/../../part.ifc" leaves the folder only on its second step up, so
  // looking at the start of the name would not be enough.
  const char* unsafe[] = {"../other/part.ifc", "/part.ifc",    "C:/part.ifc",
                          "a/../../part.ifc",  "..\\part.ifc", "c:part.ifc"};
  for (const char* reference : unsafe) {
    SCOPED_TRACE(reference);
    auto root = MakeRoot();
    auto topic = MakeMinimalTopic(root.get());
    SnippetImpl snippet(root.get());
    ASSERT_TRUE(snippet.SetSnippetType("IFC2X3"));
    // The setter accepts such a reference; it is the write that refuses to turn it into an entry
    // name and reports that.
    ASSERT_TRUE(snippet.SetReference(reference));
    ASSERT_TRUE(snippet.SetReferenceSchema("schema"));
    snippet.SetSnippetData(Bytes{1});
    topic->SetBimSnippet(&snippet);
    bcfcommon::WriteResult written = WriteTopic(*topic);
    EXPECT_FALSE(written.ok);
    for (const auto& [name, bytes] : written.entries) {
      // The prefix test allows only names below the topic's folder. The two checks after it
      // exclude parent steps and drive letters further along in the name.
      EXPECT_EQ(name.rfind(kTopicText + "/", 0), 0u) << name;
      EXPECT_EQ(name.find(".."), std::string::npos) << name;
      EXPECT_EQ(name.find(':'), std::string::npos) << name;
    }
    EXPECT_EQ(written.entries.size(), 1u);  // the markup alone
  }
}

// A reference written with backslashes is stored with '/' and found again
// by the reader.
TEST(MarkupEntryTest, BackslashReferencesReadBack) {
  auto root = MakeRoot();
  auto topic = MakeMinimalTopic(root.get());
  SnippetImpl snippet(root.get());
  ASSERT_TRUE(snippet.SetSnippetType("IFC2X3"));
  ASSERT_TRUE(snippet.SetReference("sub\\part.ifc"));
  ASSERT_TRUE(snippet.SetReferenceSchema("schema"));
  snippet.SetSnippetData(Bytes{4, 2});
  topic->SetBimSnippet(&snippet);
  bcfcommon::WriteResult written = WriteTopic(*topic);
  EXPECT_TRUE(written.ok);
  // In memory the reference is sub\part.ifc, while the entry uses a forward slash as zip archives
  // do.
  EXPECT_EQ(written.entries.count(kTopicText + "/sub/part.ifc"), 1u);
  auto read = ReadTopic(ThroughZip(written.entries), MarkupName(), root.get());
  EXPECT_TRUE(read.ok);
  ASSERT_NE(read.object->GetBimSnippet(), nullptr);
  // Getting the bytes back shows that the reader maps the reference to an entry name in the same
  // way as the writer does.
  EXPECT_EQ(read.object->GetBimSnippet()->GetSnippetData(), (Bytes{4, 2}));
}

// ---- Reading ----

FileMap MarkupEntries(const std::string& topicContent,
                      const std::string& topicAttributes =
                          " Guid=\"d9428888-122b-11e1-b85c-61cd3cbb3210\""
                          " TopicType=\"Issue\" TopicStatus=\"Open\"") {
  // The attributes are pasted straight after "<Topic", so a caller that passes its own has to
  // begin with a blank. Passing an empty string gives a Topic without attributes.
  return {
      {MarkupName(), bcftest::AsBytes("<?xml version=\"1.0\"?><Markup><Topic" +
                                      topicAttributes + ">" + topicContent +
                                      "</Topic></Markup>")}};
}

// Together with the default attributes of MarkupEntries this is the least that the reader accepts
// with ok set. Leaving out any one of these three elements clears the flag, as the table below
// shows.
const char kRequired[] =
    "<Title>T</Title><CreationDate>2021-01-01T00:00:00Z</CreationDate>"
    "<CreationAuthor>alice@example.com</CreationAuthor>";

TEST(MarkupReadTest, FlagsOfTheReader) {
  struct Case {
    const char* name;
    FileMap entries;
    bool ok;
  };
  const std::string required = kRequired;
  // The flag reports what is missing, not what is unlisted: the author "a" is in no list, yet only
  // the absent elements matter. Repeating a comment guid is no failure either, while a comment
  // without an author, or a viewpoint, snippet or document that cannot be found, makes the whole
  // read report false.
  const Case cases[] = {
      {"required only", MarkupEntries(required), true},
      {"missing entry", FileMap{}, false},
      {"not xml", {{MarkupName(), bcftest::AsBytes("<Markup><Topic>")}}, false},
      {"no markup", {{MarkupName(), bcftest::AsBytes("<Other/>")}}, false},
      {"no topic",
       {{MarkupName(), bcftest::AsBytes("<Markup><Header/></Markup>")}},
       false},
      {"no guid",
       MarkupEntries(required, " TopicType=\"Issue\" TopicStatus=\"Open\""),
       false},
      {"no type",
       MarkupEntries(required,
                     " Guid=\"" + kTopicText + "\" TopicStatus=\"Open\""),
       false},
      {"no status",
       MarkupEntries(required,
                     " Guid=\"" + kTopicText + "\" TopicType=\"Issue\""),
       false},
      {"no title",
       MarkupEntries("<CreationDate>2021-01-01T00:00:00Z</CreationDate>"
                     "<CreationAuthor>a</CreationAuthor>"),
       false},
      {"no creation date",
       MarkupEntries("<Title>T</Title><CreationAuthor>a</CreationAuthor>"),
       false},
      {"no creation author",
       MarkupEntries(
           "<Title>T</Title><CreationDate>2021-01-01T00:00:00Z</CreationDate>"),
       false},
      {"related topic without guid",
       MarkupEntries(required +
                     "<RelatedTopics><RelatedTopic/></RelatedTopics>"),
       false},
      {"duplicate comment",
       MarkupEntries(required + "<Comments><Comment Guid=\"" + kTopicText +
                     "\"><Date>2021-01-01T00:00:00Z</Date><Author>a</Author>"
                     "</Comment><Comment Guid=\"" +
                     kTopicText +
                     "\"><Date>2021-01-01T00:00:00Z</Date><Author>b</Author>"
                     "</Comment></Comments>"),
       true},
      {"comment without author",
       MarkupEntries(required + "<Comments><Comment Guid=\"" + kTopicText +
                     "\"><Date>2021-01-01T00:00:00Z</Date></Comment>"
                     "</Comments>"),
       false},
      {"viewpoint file missing",
       MarkupEntries(required + "<Viewpoints><ViewPoint Guid=\"" + kTopicText +
                     "\"><Viewpoint>missing.bcfv</Viewpoint></ViewPoint>"
                     "</Viewpoints>"),
       false},
      {"internal snippet missing",
       MarkupEntries(required +
                     "<BimSnippet SnippetType=\"IFC2X3\"><Reference>x.ifc"
                     "</Reference><ReferenceSchema>s</ReferenceSchema>"
                     "</BimSnippet>"),
       false},
      {"stored document without documents.xml",
       MarkupEntries(required +
                     "<DocumentReferences><DocumentReference Guid=\"" +
                     kTopicText + "\"><DocumentGuid>" + kTopicText +
                     "</DocumentGuid></DocumentReference>"
                     "</DocumentReferences>"),
       false},
  };
  for (const Case& c : cases) {
    // No owner is passed, so the result cannot depend on any list of permitted values.
    auto read = ReadTopic(c.entries, MarkupName(), nullptr);
    // Even a missing entry or broken XML yields a topic object, so callers have to look at ok and
    // cannot take a non-null object for success.
    ASSERT_NE(read.object, nullptr) << c.name;
    EXPECT_EQ(read.ok, c.ok) << c.name;
  }
}

TEST(MarkupReadTest, DefaultsWhereTheFileHasNothing) {
  // Just a title is given, which leaves the defaults visible. Required texts become "Unknown", the
  // required date becomes the unset date and the guid nil, while optional members stay without a
  // value.
  auto read =
      ReadTopic(MarkupEntries("<Title>T</Title>", ""), MarkupName(), nullptr);
  EXPECT_FALSE(read.ok);
  const Topic& topic = *read.object;
  EXPECT_TRUE(topic.GetGuid().IsNil());
  EXPECT_EQ(topic.GetTitle(), "T");
  EXPECT_EQ(topic.GetTopicType(), "Unknown");
  EXPECT_EQ(topic.GetTopicStatus(), "Unknown");
  EXPECT_EQ(topic.GetCreationAuthor(), "Unknown");
  EXPECT_TRUE(bcfcommon::IsUnsetDate(topic.GetCreationDate()));
  EXPECT_FALSE(topic.GetServerAssignedId());
  EXPECT_FALSE(topic.GetPriority());
  EXPECT_FALSE(topic.GetIndex());
  EXPECT_FALSE(topic.GetModifiedDate());
  EXPECT_FALSE(topic.GetDescription());

  // Without any markup the same defaults apply, so a topic from a failed read can still be
  // queried.
  auto missing = ReadTopic(FileMap{}, MarkupName(), nullptr);
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.object->GetGuid().IsNil());
  EXPECT_EQ(missing.object->GetTopicType(), "Unknown");
}

// The reader stores what the file holds, unchecked, and takes children in
// any order (the order of older writers included).
TEST(MarkupReadTest, ValuesAreStoredAsTheFileHoldsThem) {
  const std::string content =
      "<Title>Title first</Title>"
      "<ReferenceLinks><ReferenceLink>a</ReferenceLink><ReferenceLink/>"
      "</ReferenceLinks>"
      "<Priority>Unlisted</Priority><Index>abc</Index>"
      "<Labels><Label>Plumbing</Label><Label></Label></Labels>"
      "<CreationDate>2019-05-24T09:25:45+02:00</CreationDate>"
      "<CreationAuthor>nobody</CreationAuthor>"
      "<ModifiedDate>not a date</ModifiedDate>"
      "<ModifiedAuthor></ModifiedAuthor>"
      "<DueDate>2019-05-24T07:25:45.999Z</DueDate>"
      "<AssignedTo> x </AssignedTo><Stage>S</Stage>"
      "<Description></Description>"
      "<RelatedTopics><RelatedTopic Guid=\"nonsense\"/>"
      "<RelatedTopic Guid=\"C69C8879-BD4A-4182-A759-F3C8C5B47C94\"/>"
      "</RelatedTopics>"
      "<Comments><Comment Guid=\"" +
      bcfcommon::FormatGuid(kComment1, false) +
      "\"><Date>2021-01-01T00:00:00Z</Date><Author>first</Author></Comment>"
      "<Comment Guid=\"" +
      bcfcommon::FormatGuid(kComment1, false) +
      "\"><Date>2021-01-01T00:00:00Z</Date><Author>second</Author></Comment>"
      "</Comments>";
  // The attributes are in a different order from the one the writer uses, and two of them are
  // empty.
  auto read = ReadTopic(
      MarkupEntries(content, " TopicStatus=\"  \" TopicType=\"\" Guid=\"" +
                                 kTopicText + "\" ServerAssignedId=\"\""),
      MarkupName(), nullptr);
  // Elements and attributes that are present satisfy the reader even if their content is blank or
  // malformed, so ok stays true for all the odd values in this text.
  EXPECT_TRUE(read.ok);
  const Topic& topic = *read.object;
  EXPECT_EQ(topic.GetGuid(), kTopic);
  EXPECT_EQ(topic.GetTitle(), "Title first");
  // The empty link keeps its place as an empty string, so positions in the list match the file.
  // The empty label below is kept in the same way.
  EXPECT_EQ(topic.GetReferenceLinks(), (std::vector<std::string>{"a", ""}));
  // An attribute that is present but empty stays empty; "Unknown" is used only when it is absent.
  EXPECT_EQ(topic.GetTopicType(), "");
  EXPECT_EQ(topic.GetTopicStatus(), "  ");
  EXPECT_EQ(topic.GetServerAssignedId(), "");
  EXPECT_EQ(topic.GetPriority(), "Unlisted");
  // Text that is not a number reads as 0, which differs from an absent Index, where there is no
  // value at all.
  EXPECT_EQ(topic.GetIndex(), 0);
  EXPECT_EQ(topic.GetLabels(), (std::vector<std::string>{"Plumbing", ""}));
  // The offset is applied: 09:25:45 at +02:00 is 07:25:45 in UTC.
  EXPECT_TRUE(bcfcommon::SameInstant(topic.GetCreationDate(),
                                     Date("2019-05-24T07:25:45Z")));
  EXPECT_EQ(topic.GetCreationAuthor(), "nobody");
  ASSERT_TRUE(topic.GetModifiedDate());
  // An optional date that is present but unparsable is stored as the unset date, so a caller has
  // to test for that as well as for a missing value.
  EXPECT_TRUE(bcfcommon::IsUnsetDate(*topic.GetModifiedDate()));
  EXPECT_EQ(topic.GetModifiedAuthor(), "");
  ASSERT_TRUE(topic.GetDueDate());
  // The fraction .999 is not rounded up: the result equals 07:25:45 and not 07:25:46.
  EXPECT_TRUE(bcfcommon::SameInstant(*topic.GetDueDate(),
                                     Date("2019-05-24T07:25:45Z")));
  EXPECT_EQ(topic.GetAssignedTo(), " x ");
  EXPECT_EQ(topic.GetStage(), "S");
  EXPECT_EQ(topic.GetDescription(), "");
  // The unreadable guid stays in the list as nil and does not clear ok, unlike a RelatedTopic that
  // lacks the attribute. The second guid is in capitals in the file and still equals kRelated1.
  EXPECT_EQ(topic.GetRelatedTopics(), (std::vector<Guid>{Guid(), kRelated1}));
  ASSERT_EQ(topic.GetComments().size(), 1u);
  // Both comments have the same guid, and the first one in the file wins.
  EXPECT_EQ(topic.GetComments().at(kComment1)->GetAuthor(), "first");
}

TEST(MarkupReadTest, NegativeIndexReadsBackAndHeaderFilesKeepTheirOrder) {
  // The first file states that it is internal and the second says nothing, so it counts as
  // external. The different names show that the order of the file is kept.
  const std::string header =
      "<Header><Files><File IsExternal=\"false\"><Filename>a.ifc</Filename>"
      "</File><File><Filename>b.ifc</Filename></File></Files></Header>";
  FileMap entries = {
      {MarkupName(),
       bcftest::AsBytes("<Markup>" + header + "<Topic Guid=\"" + kTopicText +
                        "\" TopicType=\"Issue\" TopicStatus=\"Open\">" +
                        kRequired + "<Index>-1</Index></Topic></Markup>")}};
  auto read = ReadTopic(entries, MarkupName(), nullptr);
  EXPECT_TRUE(read.ok);
  // The value -1 cannot be confused with the 0 that unreadable text would give.
  EXPECT_EQ(read.object->GetIndex(), -1);
  ASSERT_EQ(read.object->GetFiles().size(), 2u);
  EXPECT_EQ(read.object->GetFiles()[0]->GetFilename(), "a.ifc");
  EXPECT_FALSE(read.object->GetFiles()[0]->GetIsExternal());
  EXPECT_EQ(read.object->GetFiles()[1]->GetFilename(), "b.ifc");
  EXPECT_TRUE(read.object->GetFiles()[1]->GetIsExternal());
}

TEST(MarkupReadTest, EntryNameIsLookedUpIgnoringCase) {
  FileMap entries = MarkupEntries(kRequired);
  // The map holds the name in lower case while the request uses capitals, so an exact lookup in
  // the map would miss it and the read would fail.
  auto read = ReadTopic(
      entries, "D9428888-122B-11E1-B85C-61CD3CBB3210/Markup.BCF", nullptr);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetGuid(), kTopic);
}

// ---- The published samples ----

std::vector<std::string> Texts(const pugi::xml_node& parent, const char* list,
                               const char* item) {
  // Collects the expected values independently of the reader. An empty element counts as an empty
  // string, and an absent list gives an empty vector because pugixml allows calls on a null node.
  std::vector<std::string> texts;
  for (pugi::xml_node child : parent.child(list).children(item)) {
    texts.emplace_back(child.text().as_string());
  }
  return texts;
}

// Every markup file of the 3.0 samples reads with the values its XML holds.
TEST(MarkupSampleTest, SamplesReadWithTheirValues) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  if (!std::filesystem::exists(*dir / "samples" / "3.0")) {
    GTEST_SKIP() << "no 3.0 samples";
  }
  // Counted so that the test cannot pass by finding nothing; the check at the end asks for at
  // least ten markup files.
  int markups = 0;
  for (const auto& archive :
       bcftest::FilesBelow(*dir / "samples" / "3.0", {".bcf", ".bcfzip"})) {
    SCOPED_TRACE(archive.string());
    auto unzipped = bcfcommon::ReadZip(bcftest::ReadBytes(archive));
    ASSERT_TRUE(unzipped.ok);
    // No lists are set on this root, and the samples still have to read with ok, since the reader
    // does not check values against the owner.
    BCFImpl root;
    for (const std::string& name :
         bcfcommon::FindEntriesBySuffix(unzipped.entries, "/markup.bcf")) {
      SCOPED_TRACE(name);
      ++markups;
      auto read = ReadTopic(unzipped.entries, name, &root);
      EXPECT_TRUE(read.ok);
      const Topic& topic = *read.object;
      const Bytes& bytes = unzipped.entries.at(name);
      pugi::xml_document document;
      // The same bytes are parsed a second time with plain pugixml, which gives the expected
      // values without going through the code under test.
      ASSERT_TRUE(document.load_buffer(bytes.data(), bytes.size()));
      pugi::xml_node xml = document.child("Markup").child("Topic");
      EXPECT_EQ(topic.GetGuid(), ParseGuid(xml.attribute("Guid").value()));
      EXPECT_EQ(topic.GetTitle(), xml.child_value("Title"));
      EXPECT_EQ(topic.GetTopicType(), xml.attribute("TopicType").value());
      EXPECT_EQ(topic.GetTopicStatus(), xml.attribute("TopicStatus").value());
      EXPECT_EQ(topic.GetCreationAuthor(), xml.child_value("CreationAuthor"));
      EXPECT_TRUE(bcfcommon::SameInstant(
          topic.GetCreationDate(),
          *bcfcommon::ParseDateTime(xml.child_value("CreationDate"))));
      // Needed beside the comparison above, which would also succeed if both sides had ended up as
      // the unset date.
      EXPECT_FALSE(bcfcommon::IsUnsetDate(topic.GetCreationDate()));
      EXPECT_EQ(topic.GetLabels(), Texts(xml, "Labels", "Label"));
      EXPECT_EQ(topic.GetReferenceLinks(),
                Texts(xml, "ReferenceLinks", "ReferenceLink"));
      size_t comments = 0;
      for (pugi::xml_node c : xml.child("Comments").children("Comment")) {
        ++comments;
        Guid guid = ParseGuid(c.attribute("Guid").value());
        // Looking up each guid finds comments that were lost, and comparing the totals after the
        // loop finds surplus ones. Viewpoints are checked in the same way.
        ASSERT_EQ(topic.GetComments().count(guid), 1u);
        const Comment& comment = *topic.GetComments().at(guid);
        // The text element inside a comment is itself named Comment. If it is absent, no value is
        // expected; if it is present but empty, an empty string is.
        std::optional<std::string> text;
        if (c.child("Comment")) text = c.child_value("Comment");
        EXPECT_EQ(comment.GetComment(), text);
        EXPECT_EQ(comment.GetAuthor(), c.child_value("Author"));
      }
      EXPECT_EQ(topic.GetComments().size(), comments);
      size_t viewpoints = 0;
      for (pugi::xml_node v : xml.child("Viewpoints").children("ViewPoint")) {
        ++viewpoints;
        Guid guid = ParseGuid(v.attribute("Guid").value());
        ASSERT_EQ(topic.GetViewpoints().count(guid), 1u);
        const Viewpoint& viewpoint = *topic.GetViewpoints().at(guid);
        EXPECT_NE(viewpoint.GetVisualizationInfo(), nullptr);
        // Snapshot bytes are expected exactly when the ViewPoint element names a snapshot file.
        EXPECT_EQ(viewpoint.GetSnapshot().has_value(),
                  std::string(v.child_value("Snapshot")) != "");
      }
      EXPECT_EQ(topic.GetViewpoints().size(), viewpoints);
      size_t files = 0;
      for (pugi::xml_node f :
           xml.parent().child("Header").child("Files").children("File")) {
        ++files;
        // The counter has already been raised for this element, so the first file is compared with
        // index 0.
        EXPECT_EQ(topic.GetFiles()[files - 1]->GetFilename(),
                  f.child_value("Filename"));
      }
      EXPECT_EQ(topic.GetFiles().size(), files);
    }
  }
  EXPECT_GE(markups, 10);
}

// Values seen with unzip -p in particular samples.
TEST(MarkupSampleTest, SpotChecks) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  if (!std::filesystem::exists(*dir / "samples" / "3.0")) {
    GTEST_SKIP() << "no 3.0 samples";
  }
  // The unzipped entries are destroyed when this lambda returns, so the topic handed back has to
  // own whatever it took from them.
  auto readSample = [&](const std::string& file, const std::string& topic,
                        BCFImpl& root) -> std::unique_ptr<Topic> {
    auto unzipped =
        bcfcommon::ReadZip(bcftest::ReadBytes(*dir / "samples" / "3.0" / file));
    auto read = ReadTopic(unzipped.entries, topic + "/markup.bcf", &root);
    EXPECT_TRUE(read.ok) << file;
    return std::move(read.object);
  };
  // Declared before the topics that refer to it, and so destroyed after them.
  BCFImpl root;

  auto labels = readSample("Markup/Labels/Labels.bcf",
                           "bee19eb8-3ec0-4e0d-90df-52afc806beaf", root);
  EXPECT_EQ(labels->GetTitle(), "Labels");
  EXPECT_EQ(labels->GetServerAssignedId(), "4");
  EXPECT_EQ(labels->GetTopicType(), "Error");
  EXPECT_EQ(labels->GetTopicStatus(), "Open");
  EXPECT_EQ(labels->GetLabels(), (std::vector<std::string>{"Architects"}));
  EXPECT_TRUE(bcfcommon::SameInstant(labels->GetCreationDate(),
                                     Date("2021-02-17T09:08:17Z")));
  const Guid labelsView = ParseGuid("064ad3a0-f778-4b7a-b928-614ab5e27d90");
  const Comment& labelsComment = *labels->GetComments().at(
      ParseGuid("be7e5ead-6d29-48b1-a634-2a7bdcf11df1"));
  EXPECT_EQ(labelsComment.GetComment(), "Here is a viewpoint also");
  // The comment's viewpoint guid is also the key used in the next check; at() would throw if the
  // reader had not stored that viewpoint.
  EXPECT_EQ(labelsComment.GetViewpoint(), labelsView);
  EXPECT_EQ(labels->GetViewpoints().at(labelsView)->GetSnapshotFormat(),
            kSnapshotFormatPng);
  ASSERT_EQ(labels->GetFiles().size(), 2u);
  EXPECT_EQ(labels->GetFiles()[1]->GetFilename(), "BCF-MEP");
  EXPECT_TRUE(bcfcommon::SameInstant(labels->GetFiles()[1]->GetDate(),
                                     Date("2017-08-07T09:51:34Z")));

  auto orthogonal =
      readSample("Visualization/Orthogonal camera/orthogonal camera.bcf",
                 "793a5f9f-788e-46e4-b484-9c44d3061577", root);
  EXPECT_EQ(orthogonal->GetTitle(), "Orthogonal Camera");
  // An index of 0 is a real value here, distinct from a topic that has no Index, for which this
  // comparison would fail.
  EXPECT_EQ(orthogonal->GetIndex(), 0);
  EXPECT_TRUE(bcfcommon::SameInstant(orthogonal->GetCreationDate(),
                                     Date("2021-02-17T09:35:54Z")));
  EXPECT_EQ(orthogonal->GetModifiedAuthor(), "Architect@example.com");
  EXPECT_EQ(orthogonal->GetFiles()[0]->GetIfcProject(),
            ParseGuid("2SugUv4EX5LAhcVpDp2dUH"));
  const Viewpoint& orthogonalView = *orthogonal->GetViewpoints().at(
      ParseGuid("a1bdeab5-bfa6-48b5-b0b3-de08f3fe7128"));
  EXPECT_EQ(orthogonalView.GetIndex(), 0);
  ASSERT_NE(orthogonalView.GetVisualizationInfo(), nullptr);
  EXPECT_NE(orthogonalView.GetVisualizationInfo()->GetOrthogonalCamera(),
            nullptr);

  auto internal = readSample(
      "Markup/Document reference internal/Document reference internal.bcf",
      "8ac9822a-761a-4deb-9f39-f61286acbf6a", root);
  EXPECT_EQ(internal->GetAssignedTo(), "OtherUser@doe.com");
  ASSERT_EQ(internal->GetDocumentReferences().size(), 1u);
  const DocumentReference& reference = *internal->GetDocumentReferences()[0];
  EXPECT_EQ(reference.GetGuid(),
            ParseGuid("048e898f-555f-47c3-a273-6c664fb2ef69"));
  EXPECT_EQ(reference.GetDescription(), "ThisIsADocument.txt");
  // The location holds either a guid or an address. Wrapping the expected guid in the same type
  // checks the kind as well as the value, so a guid stored as text would not match.
  EXPECT_EQ(reference.GetDocumentGuidOrUrl(),
            (std::optional<DocumentLocation>(
                ParseGuid("b1d1b7f0-60b9-457d-ad12-16e0fb997bc5"))));

  auto due = readSample("Markup/Due Date/DueDate.bcf",
                        "fffc1b9d-1f64-46ee-ad84-4fd4a0640e5f", root);
  ASSERT_TRUE(due->GetDueDate());
  EXPECT_TRUE(
      bcfcommon::SameInstant(*due->GetDueDate(), Date("2021-03-15T11:00:00Z")));
  EXPECT_EQ(due->GetServerAssignedId(), "8");

  auto related = readSample(
      "Markup/Related topics with both topics in the same file/Related topics "
      "with both topics in the same file.bcf",
      "a6f801b9-6bf6-4cb9-8b89-1ae24b76074a", root);
  EXPECT_EQ(related->GetTitle(), "Related topic B");
  // The related guid appears again in the comment text below, where it stays plain text. The blank
  // at the end of that text shows that the reader does not trim it.
  EXPECT_EQ(related->GetRelatedTopics(), (std::vector<Guid>{kRelated1}));
  EXPECT_EQ(related->GetComments()
                .at(ParseGuid("da5306a4-b02c-43f9-aeba-602bc4db925a"))
                ->GetComment(),
            "#[c69c8879-bd4a-4182-a759-f3c8c5b47c94] ");

  auto minimum =
      readSample("Markup/Minimum information/Minimum information.bcf",
                 "b0ddb128-a997-44c1-8ad8-59492daa5f6b", root);
  EXPECT_EQ(minimum->GetTitle(), "Minimum information");
  // Optional parts left out of the file come back as an empty list or a missing value, and the
  // read still succeeds.
  EXPECT_TRUE(minimum->GetLabels().empty());
  EXPECT_FALSE(minimum->GetModifiedDate());
}

}  // namespace
}  // namespace bcf30
