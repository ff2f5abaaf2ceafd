// The 2.1 viewpoint entry of a markup and the viewpoint file with its
// elements: what is read, what is reported, what the writer leaves out.

#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "bcf/bcf21/Bitmap.h"
#include "bcf/bcf21/Component.h"
#include "bcf/bcf21/ComponentColoring.h"
#include "bcf/bcf21/PerspectiveCamera.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf21/VisualizationInfo.h"
#include "tests/bcf21/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcftest::AsBytes;
using bcftest::AsText;

// Archive entries are keyed by this folder plus the file name, while the XML holds the bare name.
// The trailing slash belongs to the key, so names can simply be appended.
const std::string kFolder = bcfcommon::FormatGuid(kGuidA, false) + "/";
// Goes in through ParseGuid and is compared with names the writer formats, so it has to stay in
// the exact spelling the writer gives: lower case, with hyphens and without braces.
const std::string kView = "4ab7514b-b216-4d56-98d2-45cf8500ff5a";

// Prints without indentation or line breaks, so a whole element can be compared with one literal.
// An empty element comes out as "<a/>" here, without the space that the indented form puts before
// the slash.
std::string Raw(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

// Wraps the body in a root element that carries kView as its Guid and reads it back as the entry
// v.bcfv of the topic folder. Further entries, such as the images that bitmaps refer to, come in
// through the second argument.
bcfcommon::ReadResult<VisualizationInfo> ReadInfo(const std::string& body,
                                                  const FileMap& more = {}) {
  FileMap entries = more;
  // Assigned after the copy, so this text replaces a v.bcfv that the caller may have passed.
  entries[kFolder + "v.bcfv"] = AsBytes(
      "<VisualizationInfo Guid=\"" + kView + "\">" + body + "</VisualizationInfo>");
  return ReadVisualizationInfo(entries, bcfcommon::TopicFolders(kGuidA),
                               kFolder + "v.bcfv");
}

// The file text stays empty when the writer generated no entry under the expected name.
struct WrittenInfo {
  std::string file;  // the viewpoint file's text
  bcfcommon::WrittenEntries entries;
};

// Writes the info as a viewpoint with the Guid kView would write it and checks the file name left
// in the element. The name follows the viewpoint's Guid and not the info's own, which goes into
// the file's Guid attribute.
WrittenInfo WriteInfo(const VisualizationInfo& info) {
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("Viewpoint");
  WrittenInfo written{"", WriteVisualizationInfo(info, kGuidA,
                                                 bcfcommon::ParseGuid(kView),
                                                 element)};
  EXPECT_EQ(std::string(element.text().as_string()),
            "Viewpoint_" + kView + ".bcfv");
  auto file = written.entries.generated.find(kFolder + "Viewpoint_" + kView +
                                             ".bcfv");
  // Looked up with find, so a missing entry gives an empty text for the caller's checks instead of
  // an exception from at().
  if (file != written.entries.generated.end()) written.file = AsText(file->second);
  return written;
}

// Writes three viewpoints into one document: a complete one, one with a nil Guid and one with
// nothing but a Guid. Each gets its own element, since the writer adds attributes and children to
// the element it is given.
TEST(Bcf21ViewpointFileTest, ViewpointEntries) {
  ViewpointImpl viewpoint(bcfcommon::ParseGuid(kView));
  VisualizationInfoImpl info(kGuidB);
  viewpoint.SetVisualizationInfo(&info);
  viewpoint.SetIndex(2);
  static_cast<void>(viewpoint.SetSnapshot(std::vector<uint8_t>{1, 2}));
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("Viewpoints");
  bcfcommon::WrittenEntries written = WriteViewpoint(kGuidA, element, viewpoint);
  EXPECT_TRUE(written.ok);
  // Fixes the order of the children as well as their text: Viewpoint, Snapshot, Index. Both names
  // come from the viewpoint's Guid, although the info has kGuidB.
  EXPECT_EQ(Raw(element), "<Viewpoints Guid=\"" + kView +
                              "\"><Viewpoint>Viewpoint_" + kView +
                              ".bcfv</Viewpoint><Snapshot>Snapshot_" + kView +
                              ".png</Snapshot><Index>2</Index></Viewpoints>");
  // The viewpoint file and the snapshot; the index lives in the element alone.
  EXPECT_EQ(written.generated.size(), 2u);
  EXPECT_EQ(written.generated.at(kFolder + "Snapshot_" + kView + ".png"),
            (std::vector<uint8_t>{1, 2}));

  // A nil Guid: no attribute, files named after the visualization info
  // and the nil Guid, reported.
  ViewpointImpl nil;
  nil.SetVisualizationInfo(&info);
  static_cast<void>(nil.SetSnapshot(std::vector<uint8_t>{1}));
  pugi::xml_node other = document.append_child("Viewpoints");
  // The result is replaced and not added to, so the counts below concern this viewpoint alone.
  written = WriteViewpoint(kGuidA, other, nil);
  // A report does not stop the writing: ok is false, yet both files are generated. Only the
  // viewpoint file can fall back on the info's Guid; the snapshot is named with zeros.
  EXPECT_FALSE(written.ok);
  EXPECT_FALSE(other.attribute("Guid"));
  EXPECT_EQ(written.generated.count(
                kFolder + "Viewpoint_" + bcfcommon::FormatGuid(kGuidB, false) +
                ".bcfv"),
            1u);
  EXPECT_EQ(written.generated.count(
                kFolder + "Snapshot_00000000-0000-0000-0000-000000000000.png"),
            1u);

  // Nothing to write is no omission.
  ViewpointImpl bare(kGuidB);
  pugi::xml_node third = document.append_child("Viewpoints");
  written = WriteViewpoint(kGuidA, third, bare);
  EXPECT_TRUE(written.ok);
  EXPECT_TRUE(written.generated.empty());
}

TEST(Bcf21ViewpointFileTest, ReadingViewpointEntries) {
  // The last two flags tell whether the object holds a visualization info and a snapshot. They are
  // separate from ok, because a failed read can still fill the object.
  struct Case {
    const char* name;
    std::string element;
    bool ok;
    bool info;
    bool snapshot;
  };
  // Leaves the element open; each case that uses it brings its own closing tag.
  const std::string open = "<Viewpoints Guid=\"" + kView + "\">";
  // In the first case "V.BCFV" has to find the entry v.bcfv, so case does not matter in the
  // lookup. The flag ok proves the match, since a file that is not found gives an info too. An
  // empty name counts as no reference and is not reported, unlike a name without an entry.
  const Case cases[] = {
      {"both found",
       open + "<Viewpoint>V.BCFV</Viewpoint><Snapshot>s.png</Snapshot>"
              "</Viewpoints>",
       true, true, true},
      {"empty names", open + "<Viewpoint/><Snapshot></Snapshot></Viewpoints>",
       true, false, false},
      // A file that is not there still gives a visualization info.
      {"file missing", open + "<Viewpoint>w.bcfv</Viewpoint></Viewpoints>",
       false, true, false},
      {"snapshot missing", open + "<Snapshot>t.png</Snapshot></Viewpoints>",
       false, false, false},
      {"no Guid", "<Viewpoints/>", false, false, false},
  };
  FileMap entries;
  entries[kFolder + "v.bcfv"] =
      AsBytes("<VisualizationInfo Guid=\"" + kView + "\"/>");
  // An entry without bytes still counts as found. The viewpoint's setter refuses empty bytes, but
  // a read keeps them as a snapshot that is present and empty.
  entries[kFolder + "s.png"] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.element.c_str()));
    // The object is there even when ok is false, so the checks below can follow the pointer in
    // every case.
    bcfcommon::ReadResult<Viewpoint> read = ViewpointImpl::ReadXml(
        entries, bcfcommon::TopicFolders(kGuidA), document.first_child());
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetVisualizationInfo() != nullptr, c.info);
    // An empty snapshot entry gives empty bytes.
    EXPECT_EQ(read.object->GetSnapshot().has_value(), c.snapshot);
  }
}

// Without Components, or without Visibility, a view says nothing of
// visibility: it shows every element.
TEST(Bcf21ViewpointFileTest, VisibilityDefaults) {
  struct Case {
    const char* name;
    const char* body;
    bool defaultVisibility;
    bool ok;
  };
  // What is missing decides the default. Without the Visibility element the view shows everything,
  // so the value is true; with the element but without its attribute the value is false. Neither
  // is reported.
  const Case cases[] = {
      {"no Components", "", true, true},
      {"no Visibility", "<Components><Selection/></Components>", true, true},
      // The published schema makes the attribute optional.
      {"no DefaultVisibility", "<Components><Visibility/></Components>", false,
       true},
      {"false", "<Components><Visibility DefaultVisibility=\"false\"/>"
                "</Components>",
       false, true},
      {"true with exceptions",
       "<Components><Visibility DefaultVisibility=\"true\"><Exceptions>"
       "<Component IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\"/></Exceptions>"
       "</Visibility></Components>",
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::ReadResult<VisualizationInfo> read = ReadInfo(c.body);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetVisibility().GetDefaultVisibility(),
              c.defaultVisibility);
  }
  // A file that is missing gives every default.
  FileMap none;
  // The map is empty, so the lookup fails and ok is cleared, but the object still comes back with
  // its defaults.
  bcfcommon::ReadResult<VisualizationInfo> missing = ReadVisualizationInfo(
      none, bcfcommon::TopicFolders(kGuidA), kFolder + "x.bcfv");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.object->GetVisibility().GetDefaultVisibility());
}

TEST(Bcf21ViewpointFileTest, ComponentsReadInDocumentOrder) {
  bcfcommon::ReadResult<VisualizationInfo> read = ReadInfo(
      "<Components><Selection><Component IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\"/>"
      "</Selection><ViewSetupHints OpeningsVisible=\"true\"/><Selection>"
      "<Component IfcGuid=\"1OpjQ1Nlv4sQuTxfUC_8zS\"/><Component IfcGuid="
      "\"1OpjQ1Nlv4sQuTxfUC_8zS\"/></Selection><Selection/><Coloring>"
      "<Color Color=\"ff00aa\"><Component IfcGuid=\"bad\"><OriginatingSystem/>"
      "</Component></Color></Coloring><Coloring/></Components>");
  // An IfcGuid that is no Guid is nil without a report; missing hint
  // attributes are false, as the schema allows.
  EXPECT_TRUE(read.ok);
  const VisualizationInfo& info = *read.object;
  // The three Selection elements hold one, two and no components, and the result is two: neither
  // the sum of three nor the nothing of the last one. In the same way the empty second Coloring
  // does not clear the first.
  EXPECT_EQ(info.GetSelection().size(), 2u);
  ASSERT_NE(info.GetViewSetupHints(), nullptr);
  EXPECT_TRUE(info.GetViewSetupHints()->GetOpeningsVisible());
  EXPECT_FALSE(info.GetViewSetupHints()->GetSpacesVisible());
  ASSERT_EQ(info.GetColoring().size(), 1u);
  EXPECT_EQ(info.GetColoring()[0]->GetColor(), "ff00aa");
  const Component& component = *info.GetColoring()[0]->GetComponents()[0];
  EXPECT_TRUE(component.GetIfcGuid().IsNil());
  // The element is present but empty, and it reads as an empty text.
  EXPECT_EQ(component.GetOriginatingSystem(), "");

  // A component without the IfcGuid attribute is reported, whereas the malformed value "bad" above
  // was not.
  EXPECT_FALSE(ReadInfo("<Components><Selection><Component/></Selection>"
                        "</Components>")
                   .ok);
  EXPECT_FALSE(ReadInfo("<Components><Coloring><Color/></Coloring>"
                        "</Components>")
                   .ok);
  EXPECT_FALSE(ReadInfo("").object->GetGuid().IsNil());
}

TEST(Bcf21ViewpointFileTest, EmptyContainersAreLeftOut) {
  VisualizationInfoImpl info(kGuidB);
  WrittenInfo written = WriteInfo(info);
  EXPECT_TRUE(written.entries.ok);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(written.file.c_str()));
  // The file is parsed again and printed raw, so the comparison does not depend on its
  // indentation. Visibility and ClippingPlanes are written even for a bare info, while Selection,
  // Coloring and ViewSetupHints are left out.
  EXPECT_EQ(Raw(document.child("VisualizationInfo")),
            "<VisualizationInfo xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" Guid=\"" +
                bcfcommon::FormatGuid(kGuidB, false) +
                "\"><Components><Visibility DefaultVisibility=\"true\"/>"
                "</Components><ClippingPlanes/></VisualizationInfo>");

  ViewSetupHintsImpl hints;
  info.SetViewSetupHints(&hints);
  written = WriteInfo(info);
  // Hints that are set are written even if all are false; only a null pointer leaves them out.
  // This searches the file's own text, hence the space before the slash.
  EXPECT_NE(written.file.find("<ViewSetupHints SpacesVisible=\"false\" "
                              "SpaceBoundariesVisible=\"false\" "
                              "OpeningsVisible=\"false\" />"),
            std::string::npos);
}

// The rules of the element writers, each breaking one.
TEST(Bcf21ViewpointFileTest, WritersLeaveOutWhatTheRulesRefuse) {
  // Each change fills a fresh info through the model, which accepts the bad values; the refusal
  // comes from the writer. A null absent text means that only ok is checked.
  struct Case {
    const char* name;
    std::function<void(VisualizationInfoImpl&)> change;
    const char* absent;  // a text the file must not hold
    bool ok;
  };
  const Case cases[] = {
      {"colour that is no colour",
       [](VisualizationInfoImpl& info) {
         ComponentColoringImpl red("red");
         info.AddColoring(red);
       },
       "Color=", false},
      {"lower-case colour is kept",
       [](VisualizationInfoImpl& info) {
         ComponentColoringImpl red("ff0000");
         // Gives the coloring a component, so that it is not empty and the letter case of the
         // colour is what the case tests.
         red.AddComponent(ComponentImpl(kGuidA, std::nullopt, std::nullopt));
         info.AddColoring(red);
       },
       nullptr, true},
      {"nil component",
       [](VisualizationInfoImpl& info) {
         info.AddSelection(ComponentImpl());
       },
       "IfcGuid", false},
      {"bitmap format none",
       [](VisualizationInfoImpl& info) {
         // The format is left at its default, none, and the rest is filled in, so the format is
         // the one rule broken.
         BitmapImpl bitmap;
         static_cast<void>(bitmap.SetReference("b.png"));
         static_cast<void>(bitmap.SetNormal(bcfcommon::PointImpl(0, 0, 1)));
         static_cast<void>(bitmap.SetUp(bcfcommon::PointImpl(0, 1, 0)));
         static_cast<void>(bitmap.SetBitmapData({1}));
         info.AddBitmap(bitmap);
       },
       "<Bitmap>P", false},
      {"bitmap without bytes",
       [](VisualizationInfoImpl& info) {
         // Everything but the bytes is set; the missing image alone has to clear ok.
         BitmapImpl bitmap;
         bitmap.SetFormat(kBitmapFormatPng);
         static_cast<void>(bitmap.SetReference("b.png"));
         static_cast<void>(bitmap.SetNormal(bcfcommon::PointImpl(0, 0, 1)));
         static_cast<void>(bitmap.SetUp(bcfcommon::PointImpl(0, 1, 0)));
         info.AddBitmap(bitmap);
       },
       nullptr, false},
      {"zero camera direction",
       [](VisualizationInfoImpl& info) {
         OrthogonalCameraImpl camera;  // every vector zero
         info.SetOrthogonalCamera(&camera);
       },
       "CameraDirection", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VisualizationInfoImpl info(kGuidB);
    c.change(info);
    WrittenInfo written = WriteInfo(info);
    EXPECT_EQ(written.entries.ok, c.ok);
    if (c.absent != nullptr) {
      // Prints the whole file when the refused text turns up.
      EXPECT_EQ(written.file.find(c.absent), std::string::npos) << written.file;
    }
  }
}

// The reader takes the number as it stands and the writer judges it: 200 is read without a report
// and then left out, while 90 passes.
TEST(Bcf21ViewpointFileTest, FieldOfViewOutOfBoundsIsNotWritten) {
  pugi::xml_document document;
  document.load_string(
      "<PerspectiveCamera><CameraViewPoint><X>0</X><Y>0</Y><Z>0</Z>"
      "</CameraViewPoint><CameraDirection><X>1</X><Y>0</Y><Z>0</Z>"
      "</CameraDirection><CameraUpVector><X>0</X><Y>0</Y><Z>1</Z>"
      "</CameraUpVector><FieldOfView>200</FieldOfView></PerspectiveCamera>");
  bcfcommon::ReadResult<PerspectiveCamera> camera =
      PerspectiveCameraImpl::ReadXml(document.first_child());
  EXPECT_TRUE(camera.ok);
  EXPECT_EQ(camera.object->GetFieldOfView(), 200.0);
  pugi::xml_node element = document.append_child("PerspectiveCamera");
  // Leaving out one child does not stop the others: the result is false, but the up vector is
  // still written.
  EXPECT_FALSE(WritePerspectiveCamera(element, *camera.object));
  EXPECT_FALSE(element.child("FieldOfView"));
  EXPECT_TRUE(element.child("CameraUpVector"));

  // Within the bounds but outside 45 to 60, which the published schema
  // asks for, the value is written as it stands.
  std::unique_ptr<PerspectiveCamera> wide = PerspectiveCamera::Create(
      bcfcommon::PointImpl(), bcfcommon::PointImpl(1, 0, 0),
      bcfcommon::PointImpl(0, 0, 1), 90);
  pugi::xml_node other = document.append_child("PerspectiveCamera");
  EXPECT_TRUE(WritePerspectiveCamera(other, *wide));
  // Numbers are written with six decimals.
  EXPECT_STREQ(other.child("FieldOfView").text().as_string(), "90.000000");

  // A missing child clears the flag and keeps its default.
  pugi::xml_document partial;
  partial.load_string("<PerspectiveCamera><CameraViewPoint/></PerspectiveCamera>");
  camera = PerspectiveCameraImpl::ReadXml(partial.first_child());
  EXPECT_FALSE(camera.ok);
  EXPECT_EQ(camera.object->GetFieldOfView(), 60.0);
}

TEST(Bcf21ViewpointFileTest, Bitmaps) {
  // Starts after the inner Bitmap, which holds the format, and closes the outer one. Callers
  // therefore put "<Bitmap><Bitmap>JPG</Bitmap>" in front of it.
  const std::string bitmap =
      "<Reference>b.png</Reference><Location><X>1</X><Y>2</Y><Z>3</Z>"
      "</Location><Normal><X>0</X><Y>0</Y><Z>1</Z></Normal><Up><X>0</X>"
      "<Y>1</Y><Z>0</Z></Up><Height>5</Height></Bitmap>";
  FileMap images;
  // The key is the folder plus the Reference text, so both bitmaps read below find these bytes.
  images[kFolder + "b.png"] = {8, 9};
  // Only "PNG" and "JPG" name a format; another text is no omission.
  bcfcommon::ReadResult<VisualizationInfo> read = ReadInfo(
      "<Bitmap><Bitmap>png</Bitmap>" + bitmap + "<Bitmap><Bitmap>JPG</Bitmap>" +
          bitmap,
      images);
  EXPECT_TRUE(read.ok);
  ASSERT_EQ(read.object->GetBitmaps().size(), 2u);
  EXPECT_EQ(read.object->GetBitmaps()[0]->GetFormat(), kBitmapFormatNone);
  EXPECT_EQ(read.object->GetBitmaps()[1]->GetFormat(), kBitmapFormatJpeg);
  EXPECT_EQ(read.object->GetBitmaps()[1]->GetBitmapData(),
            (std::vector<uint8_t>{8, 9}));
  EXPECT_EQ(read.object->GetBitmaps()[1]->GetHeight(), 5.0);
  // No image entries are passed this time, so b.png is not found and ok is cleared although the
  // format is valid.
  EXPECT_FALSE(ReadInfo("<Bitmap><Bitmap>PNG</Bitmap>" + bitmap).ok);

  // Two bitmaps of one image write it once; two different images under
  // one name keep the first and report it.
  VisualizationInfoImpl info(kGuidB);
  // Copies the second bitmap because the first one has no format, which the writer would report.
  BitmapImpl same(*read.object->GetBitmaps()[1]);
  info.AddBitmap(same);
  info.AddBitmap(same);
  WrittenInfo written = WriteInfo(info);
  EXPECT_TRUE(written.entries.ok);
  // Images are collected in referenced, apart from the generated viewpoint file, and are keyed by
  // name; equal bytes under one key are no conflict.
  EXPECT_EQ(written.entries.referenced.size(), 1u);
  // The info holds copies, so the two bitmaps already added keep {8, 9}. With the third it holds
  // {8, 9}, {8, 9} and {7} under one name.
  static_cast<void>(same.SetBitmapData({7}));
  info.AddBitmap(same);
  written = WriteInfo(info);
  EXPECT_FALSE(written.entries.ok);
  EXPECT_EQ(written.entries.referenced.at(kFolder + "b.png"),
            (std::vector<uint8_t>{8, 9}));
}

}  // namespace
}  // namespace bcf21
