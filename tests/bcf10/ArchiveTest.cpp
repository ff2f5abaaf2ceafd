// Reading and writing whole 1.0 archives: the topics, their views and the
// header files they store.

#include "bcf/bcf10/Archive.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Zip.h"
#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Markup.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/common/Entries.h"
#include "tests/bcf10/FilesTestSupport.h"
#include "tests/support/TestSupport.h"

namespace bcf10 {
namespace {

using bcf10test::CommentText;
using bcf10test::MarkupText;
using bcf10test::Rezip;
using bcf10test::ViewpointText;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::AsBytes;
using bcftest::AsText;
using Bytes = std::vector<uint8_t>;

const std::string kA = bcf10test::kTopicText;
const std::string kB = bcf10test::kOtherTopicText;
const std::string kC = "0a1f0000-0000-4000-8000-000000000002";
const std::string kD = "b5e2a1d0-0000-4000-8000-000000000001";

const std::string kComponents =
    "<Components><Component IfcGuid=\"0uH3Yy8TL8ZO_Ldh9$6k2z\">"
    "<OriginatingSystem>Modeller</OriginatingSystem></Component>"
    "<Component IfcGuid=\"2nV3uP2XrAsf3ym2T$ye4F\"/></Components>"
    "<PerspectiveCamera><CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z>"
    "</CameraViewPoint><CameraDirection><X>0</X><Y>0</Y><Z>-1</Z>"
    "</CameraDirection><CameraUpVector><X>0</X><Y>1</Y><Z>0</Z>"
    "</CameraUpVector><FieldOfView>50</FieldOfView></PerspectiveCamera>";

std::string CommentGuid(int i) {
  return "9a1b2c3d-0000-4000-8000-00000000000" + std::to_string(i);
}

// A 1.0 archive as another tool writes it: a topic with its view, a
// stored model file and comments of several statuses; a topic with
// neither viewpoint file nor snapshot, whose header names a model kept
// outside the archive and one without Filename; a topic whose markup lies
// two folders deep with its view beside it; and a topic whose viewpoint
// file is not XML.
FileMap HandMadeArchive() {
  std::string comments;
  const char* statuses[] = {"<Status>Error</Status>",
                            "<Status>Warning</Status>",
                            "<Status>Info</Status>",
                            "<Status>Unknown</Status>", "",
                            "<Status>error</Status>"};
  for (int i = 0; i < 6; ++i) comments += CommentText(CommentGuid(i), statuses[i]);
  FileMap entries = {
      {kA + "/markup.bcf",
       AsBytes(MarkupText(
           kA,
           "<File IfcProject=\"0uH3Yy8TL8ZO_Ldh9$6k2z\" "
           "IfcSpatialStructureElement=\"2nV3uP2XrAsf3ym2T$ye4F\">"
           "<Filename>Model.IFC</Filename>"
           "<Date>2021-02-17T09:08:17Z</Date></File>",
           "<ReferenceLink>https://example.com/1</ReferenceLink>", comments))},
      {kA + "/viewpoint.bcfv", AsBytes(ViewpointText(kComponents))},
      {kA + "/snapshot.png", {0x89, 'P', 'N', 'G'}},
      {kA + "/Model.ifc", AsBytes("ISO-10303-21;")},
      {kB + "/markup.bcf",
       AsBytes(MarkupText(kB,
                          "<File><Filename>C:\\models\\site.ifc</Filename>"
                          "</File><File IfcProject=\"0uH3Yy8TL8ZO_Ldh9$6k2z\"/>"
                          "<File><Filename></Filename></File>"))},
      {"exports/issues/markup.bcf", AsBytes(MarkupText(kC, std::nullopt))},
      {"exports/issues/viewpoint.bcfv", AsBytes(ViewpointText(kComponents))},
      {"exports/issues/snapshot.png", {1, 2, 3}},
      {kD + "/markup.bcf", AsBytes(MarkupText(kD))},
      {kD + "/viewpoint.bcfv", AsBytes("<VisualizationInfo><Components>")},
  };
  return Rezip(entries);
}

const Topic& TopicOf(const BCF& root, const std::string& guid) {
  return *root.GetTopics().at(ParseGuid(guid));
}

TEST(Bcf10ReadArchiveTest, AHandMadeArchive) {
  FileMap entries = HandMadeArchive();
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
  // The viewpoint file of D cannot be read: everything else is.
  EXPECT_FALSE(read.ok);
  const BCF& root = *read.object;
  ASSERT_EQ(root.GetTopics().size(), 4u);

  const Topic& a = TopicOf(root, kA);
  EXPECT_EQ(a.GetReferenceLink(), "https://example.com/1");
  ASSERT_EQ(a.GetFiles().size(), 1u);
  EXPECT_EQ(a.GetFiles()[0]->GetFilename(), "Model.IFC");
  // Found without regard to case, kept under the name the markup gives.
  EXPECT_EQ(root.GetFile(ParseGuid(kA), "Model.IFC"), AsBytes("ISO-10303-21;"));
  const CommentStatus expected[] = {0, 1, 2, 3, 3, 3};
  ASSERT_EQ(a.GetComments().size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(a.GetComments().at(ParseGuid(CommentGuid(i)))->GetStatus(),
              expected[i])
        << i;
  }
  ASSERT_NE(a.GetViewpoint(), nullptr);
  EXPECT_EQ(a.GetViewpoint()->GetSnapshot(), (Bytes{0x89, 'P', 'N', 'G'}));
  ASSERT_NE(a.GetViewpoint()->GetVisualizationInfo(), nullptr);
  EXPECT_EQ(a.GetViewpoint()->GetVisualizationInfo()->GetComponents().size(),
            2u);

  const Topic& b = TopicOf(root, kB);
  EXPECT_EQ(b.GetFiles().size(), 3u);
  EXPECT_EQ(b.GetViewpoint(), nullptr);

  const Topic& c = TopicOf(root, kC);
  ASSERT_NE(c.GetViewpoint(), nullptr);
  EXPECT_EQ(c.GetViewpoint()->GetSnapshot(), (Bytes{1, 2, 3}));
  EXPECT_NE(c.GetViewpoint()->GetVisualizationInfo(), nullptr);

  EXPECT_EQ(TopicOf(root, kD).GetViewpoint(), nullptr);
  // Only A's model is in the archive; the others are kept elsewhere.
  EXPECT_EQ(root.GetFiles().size(), 1u);

  entries.erase(kD + "/viewpoint.bcfv");
  EXPECT_TRUE(ReadArchive(entries).ok);
}

TEST(Bcf10ReadArchiveTest, WhichMarkupFilesMakeTopics) {
  EXPECT_TRUE(ReadArchive({}).ok);
  bcfcommon::ReadResult<BCF> read =
      ReadArchive({{"markup.bcf", AsBytes(MarkupText(kA))},
                   {"readme.txt", AsBytes("not a topic")}});
  EXPECT_TRUE(read.ok);
  EXPECT_TRUE(read.object->GetTopics().empty());

  // A markup that is not XML gives the topic of the nil Guid.
  read = ReadArchive({{kA + "/markup.bcf", AsBytes("<Markup>")}});
  EXPECT_FALSE(read.ok);
  ASSERT_EQ(read.object->GetTopics().size(), 1u);
  EXPECT_EQ(read.object->GetTopics().count(Guid()), 1u);

  // Of two markups of one Guid, the one in the folder its Guid names
  // stays, and the other is an omission.
  FileMap entries = {
      {kA + "/markup.bcf", AsBytes(MarkupText(kA, "", "", ""))},
      {"copy/markup.bcf",
       AsBytes(MarkupText(kA, "", "", CommentText(CommentGuid(1), "")))}};
  read = ReadArchive(entries);
  EXPECT_FALSE(read.ok);
  ASSERT_EQ(read.object->GetTopics().size(), 1u);
  EXPECT_EQ(TopicOf(*read.object, kA).GetComments().size(), 0u);
}

// Where a header file is looked up, the name it is stored under, and that
// a model the archive does not hold is no omission.
TEST(Bcf10ReadArchiveTest, HeaderFiles) {
  const Bytes model = AsBytes("model");
  struct Case {
    const char* name;
    std::string markupEntry;
    std::string filename;
    FileMap files;
    std::optional<std::string> storedAs;  // the GetFile name
  } cases[] = {
      {"in the topic's folder", kA + "/markup.bcf", "model.ifc",
       {{kA + "/model.ifc", model}}, "model.ifc"},
      {"through a parent step", kA + "/markup.bcf", "sub/../model.ifc",
       {{kA + "/model.ifc", model}}, "sub/../model.ifc"},
      {"with backslashes", kA + "/markup.bcf", "models\\model.ifc",
       {{kA + "/models/model.ifc", model}}, "models/model.ifc"},
      {"at the archive's root", kA + "/markup.bcf", "../model.ifc",
       {{"model.ifc", model}}, "../model.ifc"},
      {"beside a markup two folders deep", "x/y/markup.bcf", "model.ifc",
       {{"x/y/model.ifc", model}}, "model.ifc"},
      {"in the Guid's folder of a deep markup", "x/y/markup.bcf", "model.ifc",
       {{kA + "/model.ifc", model}}, "model.ifc"},
      {"kept outside the archive", kA + "/markup.bcf", "C:\\model.ifc",
       {{"model.ifc", model}}, std::nullopt},
      {"above the archive's root", kA + "/markup.bcf", "../../model.ifc",
       {{"model.ifc", model}}, std::nullopt},
      {"not in the archive", kA + "/markup.bcf", "model.ifc", {},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileMap entries = c.files;
    entries[c.markupEntry] = AsBytes(MarkupText(
        kA, "<File><Filename>" + c.filename + "</Filename></File>"));
    bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
    EXPECT_TRUE(read.ok);
    ASSERT_EQ(TopicOf(*read.object, kA).GetFiles().size(), 1u);
    EXPECT_EQ(read.object->GetFiles().size(), c.storedAs ? 1u : 0u);
    if (c.storedAs) {
      EXPECT_EQ(read.object->GetFile(
                    ParseGuid(kA), std::u8string(c.storedAs->begin(),
                                                 c.storedAs->end())),
                model);
    }
  }
}

// What is written reads back as it was, without a version file.
TEST(Bcf10WriteArchiveTest, WrittenArchivesReadBack) {
  std::unique_ptr<BCFImpl> root = bcf10test::MakeRoot();
  bcfcommon::WriteResult written = WriteArchive(*root);
  EXPECT_TRUE(written.ok);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : written.entries) names.push_back(name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{
                       kB + "/markup.bcf", kA + "/markup.bcf",
                       kA + "/model.ifc", kA + "/snapshot.png",
                       kA + "/viewpoint.bcfv"}));
  bcfcommon::ReadResult<BCF> read = ReadArchive(Rezip(written.entries));
  EXPECT_TRUE(read.ok);
  bcf10test::ExpectSameRoot(*root, *read.object);

  // The hand-made archive too, but for the view that could not be read.
  bcfcommon::ReadResult<BCF> hand = ReadArchive(HandMadeArchive());
  written = WriteArchive(*hand.object);
  EXPECT_TRUE(written.ok);
  read = ReadArchive(Rezip(written.entries));
  EXPECT_TRUE(read.ok);
  bcf10test::ExpectSameRoot(*hand.object, *read.object);
  // The deep topic is written in its Guid's folder.
  EXPECT_EQ(written.entries.count(kC + "/viewpoint.bcfv"), 1u);
}

TEST(Bcf10WriteArchiveTest, AnEmptyRootWritesNothing) {
  BCFImpl root;
  bcfcommon::WriteResult written = WriteArchive(root);
  EXPECT_TRUE(written.ok);
  EXPECT_TRUE(written.entries.empty());
}

// Stored files go under their normal names after the topics' entries:
// they never replace one, never leave the archive, and every name written
// is one the zip layer takes.
TEST(Bcf10WriteArchiveTest, StoredFileNames) {
  const Guid a = ParseGuid(kA);
  const Bytes bytes = AsBytes("stored");
  struct Case {
    const char* name;
    std::u8string key;  // under topic A's folder
    std::optional<std::string> entry;
    bool ok;
  } cases[] = {
      {"a plain name", u8"model.ifc", kA + "/model.ifc", true},
      {"a parent step inside the folder", u8"sub/../model.ifc",
       kA + "/model.ifc", true},
      {"backslashes", u8"sub\\model.ifc", kA + "/sub/model.ifc", true},
      {"the archive's root", u8"../model.ifc", "model.ifc", true},
      {"above the archive's root", u8"../../model.ifc", std::nullopt, false},
      {"the folder itself", u8".", std::nullopt, false},
      {"an absolute name", u8"/etc/model.ifc", std::nullopt, false},
      {"a drive", u8"../c:/model.ifc", std::nullopt, false},
      {"the topic's markup", u8"markup.bcf", std::nullopt, false},
      {"the topic's markup in capitals", u8"MARKUP.BCF", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BCFImpl root;
    auto topic = Topic::Create(a, "Wall");
    static_cast<void>(root.AddTopic(*topic));
    ASSERT_TRUE(root.SetFile(a, c.key, bytes));
    bcfcommon::WriteResult written = WriteArchive(root);
    EXPECT_EQ(written.ok, c.ok);
    EXPECT_EQ(AsText(written.entries.at(kA + "/markup.bcf")).find("stored"),
              std::string::npos);
    EXPECT_EQ(written.entries.size(), c.entry ? 2u : 1u);
    if (c.entry) {
      EXPECT_EQ(written.entries.at(*c.entry), bytes);
    }
    for (const auto& [name, data] : written.entries) {
      EXPECT_TRUE(bcfcommon::IsSafeEntryName(name)) << name;
    }
    std::vector<uint8_t> zip;
    EXPECT_NO_THROW(static_cast<void>(bcfcommon::WriteZip(zip, written.entries)));
  }

  // Two keys of one name: the same bytes are no loss, other bytes are.
  BCFImpl root;
  ASSERT_TRUE(root.SetFile(a, u8"model.ifc", bytes));
  ASSERT_TRUE(root.SetFile(a, u8"./model.ifc", bytes));
  EXPECT_TRUE(WriteArchive(root).ok);
  ASSERT_TRUE(root.SetFile(a, u8"x/../model.ifc", AsBytes("other")));
  bcfcommon::WriteResult written = WriteArchive(root);
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.entries.size(), 1u);
}

}  // namespace
}  // namespace bcf10
