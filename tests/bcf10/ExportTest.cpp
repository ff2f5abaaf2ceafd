// A 3.0 root written as a 1.0 archive: the 1.0 root built from it
// (ConvertFromBCF30) and written (WriteArchive), as the engine does, and
// what is written checked against the schemas that kept the 1.0 files.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "bcf/bcf10/Archive.h"
#include "bcf/bcf10/VisualizationInfo.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Guid.h"
#include "tests/bcf10/FilesTestSupport.h"
#include "tests/support/TestSupport.h"

namespace bcf10 {
namespace {

using bcfcommon::FileMap;
using bcfcommon::ParseGuid;
using bcftest::AsBytes;
using bcftest::AsText;
using Bytes = std::vector<uint8_t>;

const std::string kTopic = bcf10test::kTopicText;
const std::string kSmallest = "0a1f0000-0000-4000-8000-000000000002";
const std::string kLetter = "b5e2a1d0-0000-4000-8000-000000000001";
const std::string kDigit = "9c3d0000-0000-4000-8000-000000000003";
const std::string kSelectedA = "0uH3Yy8TL8ZO_Ldh9$6k2z";
const std::string kSelectedB = "2nV3uP2XrAsf3ym2T$ye4F";
const std::string kHidden = "1kTvXnbbzCWw8lcMd1dR4o";
const std::string kColoured = "3cUkl32yn9qRSPvBJVyWw5";
const Bytes kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',
                     'F',  'I',  'F',  0x00, 0xFF, 0xD9};
const Bytes kModel = AsBytes("ISO-10303-21;");

std::string Viewpoint30(const std::string& guid, const std::string& content) {
  return "<VisualizationInfo Guid=\"" + guid + "\">" + content +
         "</VisualizationInfo>";
}

// A 3.0 topic as a 3.0 archive holds it: three viewpoints (the smallest
// Guid has a JPEG snapshot, a selection that names one element twice,
// hidden and coloured elements, a perspective camera with a field of view
// of 200, a line and a plane), two reference links, a header file of the
// archive's root and a comment.
FileMap Entries30() {
  const std::string folder = kTopic + "/";
  const std::string markup =
      "<Markup><Header><Files><File IsExternal=\"false\" "
      "IfcProject=\"0uH3Yy8TL8ZO_Ldh9$6k2z\">"
      "<Filename>Model.ifc</Filename><Date>2021-02-17T09:08:17Z</Date>"
      "<Reference>../model.ifc</Reference></File></Files></Header>"
      "<Topic Guid=\"" + kTopic + "\" TopicType=\"Issue\" TopicStatus=\"Open\">"
      "<ReferenceLinks><ReferenceLink>https://example.com/1</ReferenceLink>"
      "<ReferenceLink>https://example.com/2</ReferenceLink></ReferenceLinks>"
      "<Title>Wall clash</Title><Priority>High</Priority>"
      "<CreationDate>2021-02-17T09:08:17Z</CreationDate>"
      "<CreationAuthor>alice@example.com</CreationAuthor>"
      "<Comments><Comment Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\">"
      "<Date>2021-02-18T10:00:00Z</Date><Author>bob@example.com</Author>"
      "<Comment>Moved it</Comment><Viewpoint Guid=\"" + kLetter + "\"/>"
      "</Comment></Comments><Viewpoints>"
      "<ViewPoint Guid=\"" + kLetter + "\"><Viewpoint>letter.bcfv</Viewpoint>"
      "</ViewPoint>"
      "<ViewPoint Guid=\"" + kSmallest + "\"><Viewpoint>smallest.bcfv"
      "</Viewpoint><Snapshot>smallest.jpg</Snapshot></ViewPoint>"
      "<ViewPoint Guid=\"" + kDigit + "\"><Viewpoint>digit.bcfv</Viewpoint>"
      "</ViewPoint></Viewpoints></Topic></Markup>";
  const std::string smallest = Viewpoint30(
      kSmallest,
      "<Components><Selection>"
      "<Component IfcGuid=\"" + kSelectedA + "\"><OriginatingSystem>first"
      "</OriginatingSystem></Component>"
      "<Component IfcGuid=\"" + kSelectedB + "\"/>"
      "<Component IfcGuid=\"" + kSelectedA + "\"><OriginatingSystem>second"
      "</OriginatingSystem></Component></Selection>"
      "<Visibility DefaultVisibility=\"true\"><Exceptions><Component IfcGuid=\"" +
          kHidden + "\"/></Exceptions></Visibility>"
      "<Coloring><Color Color=\"FF0000\"><Components><Component IfcGuid=\"" +
          kColoured + "\"/></Components></Color></Coloring></Components>"
      "<PerspectiveCamera><CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z>"
      "</CameraViewPoint><CameraDirection><X>0</X><Y>0</Y><Z>-1</Z>"
      "</CameraDirection><CameraUpVector><X>0</X><Y>1</Y><Z>0</Z>"
      "</CameraUpVector><FieldOfView>200</FieldOfView>"
      "<AspectRatio>1.5</AspectRatio></PerspectiveCamera>"
      "<Lines><Line><StartPoint><X>0</X><Y>0</Y><Z>0</Z></StartPoint>"
      "<EndPoint><X>1</X><Y>1</Y><Z>1</Z></EndPoint></Line></Lines>"
      "<ClippingPlanes><ClippingPlane><Location><X>0</X><Y>0</Y><Z>2</Z>"
      "</Location><Direction><X>0</X><Y>0</Y><Z>1</Z></Direction>"
      "</ClippingPlane></ClippingPlanes>");
  return {{folder + "markup.bcf", AsBytes(markup)},
          {folder + "smallest.bcfv", AsBytes(smallest)},
          {folder + "smallest.jpg", kJpeg},
          {folder + "letter.bcfv", AsBytes(Viewpoint30(kLetter, ""))},
          {folder + "digit.bcfv", AsBytes(Viewpoint30(kDigit, ""))}};
}

// The 3.0 root of Entries30, its header file stored under its Reference.
std::unique_ptr<bcf30::BCFImpl> Root30() {
  auto root = std::make_unique<bcf30::BCFImpl>();
  bcfcommon::ReadResult<bcf30::Topic> topic =
      bcf30::ReadTopic(Entries30(), kTopic + "/markup.bcf", root.get());
  EXPECT_TRUE(topic.ok);
  EXPECT_EQ(topic.object->GetViewpoints().size(), 3u);
  const bcfcommon::Guid guid = topic.object->GetGuid();
  root->MutableTopics().emplace(guid, std::move(topic.object));
  EXPECT_TRUE(root->SetFile(guid, u8"../model.ifc", kModel));
  return root;
}

bcfcommon::WriteResult Export(const bcf30::BCF& root) {
  bcfcommon::ReadResult<BCF> model = ConvertFromBCF30(root);
  EXPECT_TRUE(model.ok);
  return WriteArchive(*model.object);
}

pugi::xml_document Parse(const Bytes& bytes) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_buffer(bytes.data(), bytes.size()));
  return document;
}

TEST(Bcf10ExportTest, WhatA30TopicBecomes) {
  std::unique_ptr<bcf30::BCFImpl> root = Root30();
  // Read from a file, the 3.0 camera holds what 1.0 cannot write.
  ASSERT_EQ(root->GetTopics()
                .at(ParseGuid(kTopic))
                ->GetViewpoints()
                .at(ParseGuid(kSmallest))
                ->GetVisualizationInfo()
                ->GetPerspectiveCamera()
                ->GetFieldOfView(),
            200.0);
  bcfcommon::WriteResult written = Export(*root);
  EXPECT_TRUE(written.ok);
  const std::string folder = kTopic + "/";
  std::vector<std::string> names;
  for (const auto& [name, bytes] : written.entries) names.push_back(name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{
                       folder + "markup.bcf", folder + "model.ifc",
                       folder + "snapshot.png", folder + "viewpoint.bcfv"}));

  // The snapshot of the smallest Guid, byte for byte, JPEG as it is.
  EXPECT_EQ(written.entries.at(folder + "snapshot.png"), kJpeg);
  // "../model.ifc" is stored in the topic's folder under its last
  // component, which the markup names.
  EXPECT_EQ(written.entries.at(folder + "model.ifc"), kModel);
  pugi::xml_document markup = Parse(written.entries.at(folder + "markup.bcf"));
  pugi::xml_node file = markup.child("Markup").child("Header").child("File");
  EXPECT_STREQ(file.child("Filename").text().as_string(), "model.ifc");
  EXPECT_STREQ(file.attribute("IfcProject").as_string(), kSelectedA.c_str());
  pugi::xml_node topic = markup.child("Markup").child("Topic");
  EXPECT_STREQ(topic.child("ReferenceLink").text().as_string(),
               "https://example.com/1");
  EXPECT_FALSE(topic.child("ReferenceLink").next_sibling("ReferenceLink"));
  EXPECT_FALSE(topic.attribute("TopicType"));
  EXPECT_FALSE(topic.child("Priority"));
  pugi::xml_node comment = markup.child("Markup").child("Comment");
  EXPECT_STREQ(comment.child("Status").text().as_string(), "Unknown");
  EXPECT_FALSE(comment.child("Viewpoint"));

  pugi::xml_document view = Parse(written.entries.at(folder + "viewpoint.bcfv"));
  pugi::xml_node info = view.child("VisualizationInfo");
  EXPECT_FALSE(info.attribute("Guid"));
  // Only the selection, once per IfcGuid, with the first one's texts.
  std::vector<std::string> components;
  for (pugi::xml_node c : info.child("Components").children("Component")) {
    components.push_back(std::string(c.attribute("IfcGuid").as_string()) +
                         "|" + c.child("OriginatingSystem").text().as_string());
  }
  EXPECT_EQ(components, (std::vector<std::string>{kSelectedA + "|first",
                                                  kSelectedB + "|"}));
  EXPECT_STREQ(
      info.child("PerspectiveCamera").child("FieldOfView").text().as_string(),
      "60.000000");
  EXPECT_FALSE(info.child("PerspectiveCamera").child("AspectRatio"));
  EXPECT_TRUE(info.child("Lines").child("Line"));
  EXPECT_TRUE(info.child("ClippingPlanes").child("ClippingPlane"));
}

TEST(Bcf10ExportTest, ARootWithoutTopicsWritesNothing) {
  bcf30::BCFImpl root;
  ASSERT_TRUE(root.SetFile(ParseGuid(kTopic), u8"model.ifc", kModel));
  bcfcommon::WriteResult written = Export(root);
  EXPECT_TRUE(written.ok);
  EXPECT_TRUE(written.entries.empty());
}

// What the export writes reads back as the 1.0 model it was written from.
TEST(Bcf10ExportTest, WrittenExportsReadBack) {
  bcfcommon::ReadResult<BCF> model = ConvertFromBCF30(*Root30());
  bcfcommon::WriteResult written = WriteArchive(*model.object);
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(bcf10test::Rezip(written.entries));
  EXPECT_TRUE(read.ok);
  bcf10test::ExpectSameRoot(*model.object, *read.object);
}

// The schemas that kept the 1.0 files accept what a topic with a header
// file, components and a line writes. What the 1.0 layout always writes
// falls outside them where they want at least one entry: an empty Header,
// Components or Lines. So does a field of view outside 45 to 60, which
// they bound more tightly than 1.0 does.
TEST(Bcf10ExportTest, WrittenFilesAgainstThe20Schemas) {
  std::optional<std::filesystem::path> schemas = bcf10test::Schemas20();
  if (!schemas) GTEST_SKIP() << bcftest::MissingConformanceMessage();
  ASSERT_TRUE(bcftest::HaveXmllint());
  bcfcommon::WriteResult written = Export(*Root30());
  EXPECT_EQ(bcf10test::ValidateArchive(written.entries, *schemas), "");

  std::unique_ptr<BCFImpl> root = bcf10test::MakeRoot();
  const bcfcommon::Guid first = ParseGuid(bcf10test::kTopicText);
  written = WriteArchive(*root);
  FileMap topic;
  for (const std::string name : {"markup.bcf", "viewpoint.bcfv"}) {
    topic.emplace(kTopic + "/" + name, written.entries.at(kTopic + "/" + name));
  }
  EXPECT_EQ(bcf10test::ValidateArchive(topic, *schemas), "");

  // The second topic has no files: its Header is empty.
  const std::string bare =
      std::string(bcf10test::kOtherTopicText) + "/markup.bcf";
  const std::string messages = bcftest::ValidateWithSchema(
      written.entries.at(bare), *schemas / "markup.xsd");
  EXPECT_NE(messages.find("Header"), std::string::npos) << messages;

  VisualizationInfoImpl empty;
  const std::string viewMessages = bcftest::ValidateWithSchema(
      WriteVisualizationInfo(empty, first).entries.begin()->second,
      *schemas / "visinfo.xsd");
  EXPECT_NE(viewMessages.find("Components"), std::string::npos)
      << viewMessages;
}

}  // namespace
}  // namespace bcf10
