// The 1.0 viewpoint file and snapshot: where they are found, what the
// reader keeps and reports, and what the writer writes.

#include "bcf/bcf10/Viewpoint.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "bcf/bcf10/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "tests/bcf10/FilesTestSupport.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TestSupport.h"

namespace bcf10 {
namespace {

using bcf10test::ViewpointText;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcfcommon::PointImpl;
using bcftest::AsBytes;
using bcftest::AsText;
using Bytes = std::vector<uint8_t>;

const std::string kGuid = bcf10test::kTopicText;
const Guid kTopic = ParseGuid(kGuid);
// Entry names start with the topic's Guid as folder. The writer tests look for these exact names.
const std::string kViewpoint = kGuid + "/viewpoint.bcfv";
const std::string kSnapshot = kGuid + "/snapshot.png";

const std::string kPerspective =
    "<PerspectiveCamera><CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z>"
    "</CameraViewPoint><CameraDirection><X>0</X><Y>0</Y><Z>-1</Z>"
    "</CameraDirection><CameraUpVector><X>0</X><Y>1</Y><Z>0</Z>"
    "</CameraUpVector><FieldOfView>45.5</FieldOfView></PerspectiveCamera>";

// Searches only the folder named by the Guid. The test that also has a folder beside the markup
// calls ReadXml directly.
bcfcommon::ReadResult<Viewpoint> ReadFrom(const FileMap& entries) {
  return ViewpointImpl::ReadXml(entries, bcfcommon::TopicFolders(kTopic));
}

// Which entries make a view, and which reads are whole: an absent file
// or snapshot is no omission, a file that is there but cannot be read is.
TEST(Bcf10ViewpointFileTest, WhatTheFolderHolds) {
  // Four bytes are no complete image. The reader hands snapshots over as bytes, so this is enough
  // for the comparison.
  const Bytes png = {0x89, 'P', 'N', 'G'};
  // The flags are the expected results: whether a viewpoint is returned at all, whether it has a
  // visualization info, whether it has a snapshot, and whether the read counts as whole. They vary
  // independently: a broken viewpoint file beside a snapshot gives a viewpoint without info and ok
  // false, while a wrong root element still gives an info, also with ok false.
  struct Case {
    const char* name;
    FileMap entries;
    bool viewpoint;
    bool info;
    bool snapshot;
    bool ok;
  } cases[] = {
      {"neither file", {}, false, false, false, true},
      {"only a snapshot", {{kSnapshot, png}}, true, false, true, true},
      {"only an empty snapshot", {{kSnapshot, {}}}, false, false, false, true},
      {"only a viewpoint file",
       {{kViewpoint, AsBytes(ViewpointText(""))}}, true, true, false, true},
      {"both", {{kViewpoint, AsBytes(ViewpointText(""))}, {kSnapshot, png}},
       true, true, true, true},
      {"a viewpoint file that is not XML",
       {{kViewpoint, AsBytes("<VisualizationInfo>")}, {kSnapshot, png}},
       true, false, true, false},
      {"a viewpoint file that is not XML, alone",
       {{kViewpoint, AsBytes("not xml <")}}, false, false, false, false},
      {"a viewpoint file without VisualizationInfo",
       {{kViewpoint, AsBytes("<Other/>")}}, true, true, false, false},
      {"files of another topic",
       {{std::string(bcf10test::kOtherTopicText) + "/snapshot.png", png}},
       false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::ReadResult<Viewpoint> read = ReadFrom(c.entries);
    EXPECT_EQ(read.ok, c.ok);
    ASSERT_EQ(read.object != nullptr, c.viewpoint);
    // Null is the expected result where the folder yields nothing usable, such as an empty
    // snapshot alone, so there is nothing more to compare.
    if (!read.object) continue;
    EXPECT_EQ(read.object->GetVisualizationInfo() != nullptr, c.info);
    EXPECT_EQ(read.object->GetSnapshot().has_value(), c.snapshot);
    if (c.snapshot) {
      EXPECT_EQ(read.object->GetSnapshot(), png);
    }
  }
}

// The files are found without regard to case, beside the markup first,
// then in the Guid's folder.
TEST(Bcf10ViewpointFileTest, FilesAreFoundBesideTheMarkupThenByGuid) {
  // Both folders hold a snapshot with different bytes, {1} and {2}, so the bytes tell which one
  // was taken. Only the Guid's folder has a viewpoint file.
  FileMap entries = bcf10test::Rezip(
      {{kGuid + "/Snapshot.PNG", {1}},
       {kGuid + "/VIEWPOINT.bcfv", AsBytes(ViewpointText(kPerspective))},
       {"deep/folder/markup.bcf", {}},
       {"deep/folder/snapshot.png", {2}}});
  bcfcommon::ReadResult<Viewpoint> read = ViewpointImpl::ReadXml(
      entries, bcfcommon::TopicFolders("deep/folder/markup.bcf", kTopic));
  EXPECT_TRUE(read.ok);
  ASSERT_NE(read.object, nullptr);
  // Each file is searched for on its own: the snapshot comes from beside the markup, while the
  // viewpoint file, absent there, comes from the Guid's folder. Stopping at the first folder with
  // any match would lose the camera.
  EXPECT_EQ(read.object->GetSnapshot(), Bytes{2});
  ASSERT_NE(read.object->GetVisualizationInfo(), nullptr);
  EXPECT_NE(read.object->GetVisualizationInfo()->GetPerspectiveCamera(),
            nullptr);

  // Without the markup's path only the Guid's folder is left, and "Snapshot.PNG" must be found in
  // spite of its capitals.
  read = ReadFrom(entries);
  ASSERT_NE(read.object, nullptr);
  EXPECT_EQ(read.object->GetSnapshot(), Bytes{1});
}

TEST(Bcf10ViewpointFileTest, ReadingKeepsWhatTheFileHolds) {
  FileMap entries = {
      {kViewpoint,
       AsBytes(ViewpointText(
           "<Components><Component IfcGuid=\"0uH3Yy8TL8ZO_Ldh9$6k2z\" "
           "Selected=\"true\"><OriginatingSystem></OriginatingSystem>"
           "<AuthoringToolId>7</AuthoringToolId></Component>"
           "<Component IfcGuid=\"not a guid\"/></Components>"
           "<OrthogonalCamera><CameraViewPoint><X>0</X><Y>0</Y><Z>0</Z>"
           "</CameraViewPoint><CameraDirection><X>0</X><Y>0</Y><Z>0</Z>"
           "</CameraDirection><CameraUpVector><X>0</X><Y>0</Y><Z>1</Z>"
           "</CameraUpVector><ViewToWorldScale>-2.5</ViewToWorldScale>"
           "</OrthogonalCamera>"
           "<PerspectiveCamera><CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z>"
           "</CameraViewPoint><CameraDirection><X>1</X><Y>0</Y><Z>0</Z>"
           "</CameraDirection><CameraUpVector><X>0</X><Y>0</Y><Z>1</Z>"
           "</CameraUpVector><FieldOfView>200</FieldOfView>"
           "</PerspectiveCamera>"
           "<Lines><Line><StartPoint><X>1</X><Y>1</Y><Z>1</Z></StartPoint>"
           "<EndPoint><X>2</X><Y>2</Y><Z>2</Z></EndPoint></Line></Lines>"
           "<ClippingPlanes><ClippingPlane><Location><X>0</X><Y>0</Y>"
           "<Z>5</Z></Location><Direction><X>0</X><Y>0</Y><Z>-1</Z>"
           "</Direction></ClippingPlane></ClippingPlanes>"))}};
  bcfcommon::ReadResult<Viewpoint> read = ReadFrom(entries);
  // Values that are present but odd do not make a read incomplete: an IfcGuid that cannot be
  // parsed, a zero direction, a scale of -2.5 and a field of view of 200 all leave ok true. An
  // attribute or element that is missing does count, as the next test shows.
  EXPECT_TRUE(read.ok);
  ASSERT_NE(read.object, nullptr);
  const VisualizationInfo& info = *read.object->GetVisualizationInfo();
  ASSERT_EQ(info.GetComponents().size(), 2u);
  EXPECT_EQ(info.GetComponents()[0]->GetIfcGuid(),
            ParseGuid("0uH3Yy8TL8ZO_Ldh9$6k2z"));
  // An empty element reads as an empty text, not as an absent value.
  EXPECT_EQ(info.GetComponents()[0]->GetOriginatingSystem(), "");
  EXPECT_EQ(info.GetComponents()[0]->GetAuthoringToolId(), "7");
  // The component with the unreadable IfcGuid is kept with a nil one rather than dropped, which is
  // why two components are counted above.
  EXPECT_EQ(info.GetComponents()[1]->GetIfcGuid(), Guid());
  // A zero direction and a field of view out of range are kept as read.
  const OrthogonalCamera& orthogonal = *info.GetOrthogonalCamera();
  bcftest::ExpectSamePoint(orthogonal.GetCameraDirection(),
                           PointImpl(0, 0, 0), "direction");
  EXPECT_EQ(orthogonal.GetViewToWorldScale(), -2.5);
  // The camera returned by the reader does not put the value through the setter's rule. Copying it
  // into a PerspectiveCameraImpl would turn 200 into 60.
  EXPECT_EQ(info.GetPerspectiveCamera()->GetFieldOfView(), 200.0);
  ASSERT_EQ(info.GetLines().size(), 1u);
  bcftest::ExpectSamePoint(info.GetLines()[0]->GetEndPoint(),
                           PointImpl(2, 2, 2), "line end");
  ASSERT_EQ(info.GetClippingPlanes().size(), 1u);
  bcftest::ExpectSamePoint(info.GetClippingPlanes()[0]->GetLocation(),
                           PointImpl(0, 0, 5), "plane location");
}

TEST(Bcf10ViewpointFileTest, ReadingReportsWhatIsMissing) {
  // Three complete camera points. In the cases that use them the scale is the only thing wrong, so
  // a false ok can come from nothing else.
  const std::string frame =
      "<CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z></CameraViewPoint>"
      "<CameraDirection><X>0</X><Y>0</Y><Z>-1</Z></CameraDirection>"
      "<CameraUpVector><X>0</X><Y>1</Y><Z>0</Z></CameraUpVector>";
  // Containers may be absent or empty without harm to ok; what counts is an element that is there
  // but lacks a required part. A scale of "big" is treated like a missing one.
  struct Case {
    const char* name;
    std::string content;
    bool ok;
  } cases[] = {
      {"empty", "", true},
      {"empty containers",
       "<Components/><Lines/><ClippingPlanes/>", true},
      {"a component without IfcGuid",
       "<Components><Component/></Components>", false},
      {"an orthogonal camera without scale",
       "<OrthogonalCamera>" + frame + "</OrthogonalCamera>", false},
      {"a scale that is no number",
       "<OrthogonalCamera>" + frame +
           "<ViewToWorldScale>big</ViewToWorldScale></OrthogonalCamera>",
       false},
      {"a perspective camera without up vector",
       "<PerspectiveCamera><CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z>"
       "</CameraViewPoint><CameraDirection><X>0</X><Y>0</Y><Z>-1</Z>"
       "</CameraDirection><FieldOfView>60</FieldOfView></PerspectiveCamera>",
       false},
      {"a line without end",
       "<Lines><Line><StartPoint><X>1</X><Y>1</Y><Z>1</Z></StartPoint>"
       "</Line></Lines>",
       false},
      {"a plane without direction",
       "<ClippingPlanes><ClippingPlane><Location><X>0</X><Y>0</Y><Z>0</Z>"
       "</Location></ClippingPlane></ClippingPlanes>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::ReadResult<Viewpoint> read =
        ReadFrom({{kViewpoint, AsBytes(ViewpointText(c.content))}});
    EXPECT_EQ(read.ok, c.ok);
    // An omission changes only ok. The viewpoint and its info are still returned, so a caller gets
    // whatever could be read.
    ASSERT_NE(read.object, nullptr);
    EXPECT_NE(read.object->GetVisualizationInfo(), nullptr);
  }
}

// An empty view writes its three containers; numbers are written with
// six decimals; what the rules refuse is left out and reported.
TEST(Bcf10ViewpointFileTest, Writing) {
  VisualizationInfoImpl empty;
  bcfcommon::WriteResult written = WriteVisualizationInfo(empty, kTopic);
  EXPECT_TRUE(written.ok);
  ASSERT_EQ(written.entries.size(), 1u);
  pugi::xml_document document;
  // This refers into written, which is assigned anew further down, so bytes must not be used after
  // that. The parsed document stays usable, because load_buffer works on its own copy.
  const Bytes& bytes = written.entries.at(kViewpoint);
  ASSERT_TRUE(document.load_buffer(bytes.data(), bytes.size()));
  pugi::xml_node root = document.child("VisualizationInfo");
  EXPECT_FALSE(root.attribute("Guid"));
  EXPECT_TRUE(root.attribute("xmlns:xsd"));
  std::vector<std::string> names;
  for (pugi::xml_node child : root.children()) names.emplace_back(child.name());
  // Comparing the whole list fixes the order of the containers and also shows that no camera
  // element is written when none is set.
  EXPECT_EQ(names, (std::vector<std::string>{"Components", "Lines",
                                             "ClippingPlanes"}));

  VisualizationInfoImpl info;
  ComponentImpl nil;  // nil IFC GUID
  // A single space has to survive as it is. The check below looks for it between the tags, so
  // trimming it or leaving out the element would fail.
  nil.SetOriginatingSystem(std::string(" "));
  info.AddComponent(nil);
  // The vectors are left at their zero default because the setters would refuse to store such a
  // value.
  OrthogonalCameraImpl flat;  // zero direction and up vector
  flat.SetViewToWorldScale(2.0);
  info.SetOrthogonalCamera(&flat);
  auto perspective = PerspectiveCamera::Create(
      PointImpl(0.5, 0, 0), PointImpl(1, 0, 0), PointImpl(0, 0, 1), 45.0);
  // The pointer is only lent: perspective keeps ownership, and info takes a copy.
  info.SetPerspectiveCamera(perspective.get());
  written = WriteVisualizationInfo(info, kTopic);
  // The refused camera makes ok false, yet the entry is still written with everything that could
  // be kept, and the checks below read it.
  EXPECT_FALSE(written.ok);
  const std::string text = AsText(written.entries.at(kViewpoint));
  EXPECT_NE(text.find("<Component>"), std::string::npos) << text;
  EXPECT_NE(text.find("<OriginatingSystem> </OriginatingSystem>"),
            std::string::npos);
  // The component itself is written, as the search above shows, but a nil Guid gives no attribute,
  // so the name must not occur anywhere in the text.
  EXPECT_EQ(text.find("IfcGuid"), std::string::npos);
  EXPECT_NE(text.find("<ViewToWorldScale>2.000000</ViewToWorldScale>"),
            std::string::npos);
  EXPECT_NE(text.find("<FieldOfView>45.000000</FieldOfView>"),
            std::string::npos);
  EXPECT_NE(text.find("<X>0.500000</X>"), std::string::npos);

  // Only the orthogonal camera was refused: it has no direction or up
  // vector.
  pugi::xml_document again;
  // A text search cannot settle this, since the perspective camera writes a direction and an up
  // vector too. Parsing again allows a look inside the orthogonal camera alone.
  ASSERT_TRUE(again.load_string(text.c_str()));
  pugi::xml_node camera =
      again.child("VisualizationInfo").child("OrthogonalCamera");
  // A view point of (0, 0, 0) is an ordinary position and is written; only the two vectors need a
  // length.
  EXPECT_TRUE(camera.child("CameraViewPoint"));
  EXPECT_FALSE(camera.child("CameraDirection"));
  EXPECT_FALSE(camera.child("CameraUpVector"));
}

// The viewpoint's entries: the file when it has a visualization info, the
// snapshot when it has bytes; and what is written reads back.
TEST(Bcf10ViewpointFileTest, ViewpointEntries) {
  ViewpointImpl none;
  bcfcommon::WriteResult written = WriteViewpoint(none, kTopic);
  EXPECT_TRUE(written.ok);
  EXPECT_TRUE(written.entries.empty());

  ViewpointImpl snapshotOnly;
  ASSERT_TRUE(snapshotOnly.SetSnapshot(Bytes{0xff, 0xd8, 0xff}));
  written = WriteViewpoint(snapshotOnly, kTopic);
  // Comparing the whole map also proves that no viewpoint file is written for a viewpoint without
  // a visualization info.
  EXPECT_EQ(written.entries, (FileMap{{kSnapshot, {0xff, 0xd8, 0xff}}}));

  std::unique_ptr<BCFImpl> root = bcf10test::MakeRoot();
  // A reference into the topic owned by root, so root has to outlive each use of full.
  const Viewpoint& full = *root->GetTopics().at(kTopic)->GetViewpoint();
  written = WriteViewpoint(full, kTopic);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.entries.size(), 2u);
  bcfcommon::ReadResult<Viewpoint> read = ReadFrom(written.entries);
  EXPECT_TRUE(read.ok);
  ASSERT_NE(read.object, nullptr);
  // The comparison works on topics, so each viewpoint is put into a bare one of the same Guid.
  // With all else equal, a difference can only come from the viewpoints.
  TopicImpl a(kTopic);
  a.SetViewpoint(&full);
  TopicImpl b(kTopic);
  b.SetViewpoint(read.object.get());
  bcf10test::ExpectSameTopic(a, b);
}

}  // namespace
}  // namespace bcf10
