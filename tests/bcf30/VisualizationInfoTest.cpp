/*
 * Sends viewpoint data through the writer and the reader of VisualizationInfo and checks both
 * directions. A typical test builds an info, passes it to Write, which collects the produced
 * entries in an in-memory file map, then gives that map with lower-cased names to
 * ReadVisualizationInfo and compares the outcome with the start. The flag tests use incomplete or
 * invalid data instead and rely on one contract: the reader still returns an object and the writer
 * still produces the viewpoint file, while ok turns false. Expected entry names are spelled out
 * from the shared Guids, so those constants have to change together.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "tests/bcf30/VisualizationTestSupport.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::Bytes;
using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcfcommon::PointImpl;

// This Guid goes inside the file, while kViewpoint goes into the file name. They differ so that a
// test can tell which of the two the writer used.
const Guid kInfo = ParseGuid("0f8fad5b-d9cb-469f-a165-70867728950e");
const Guid kViewpoint = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");
const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
// Spells out kTopic in lower case and ends in a slash, so that adding a file name gives a complete
// entry name.
const std::string kFolder = "d9428888-122b-11e1-b85c-61cd3cbb3210/";
// Contains kViewpoint. The capital V matters: after Unzipped the map key starts with "viewpoint_",
// yet the tests still ask the reader for this spelling, so the lookup has to cope with the
// difference.
const std::string kFileName =
    "Viewpoint_7c9e6679-7a25-40de-944b-e07fc1f90ae7.bcfv";

// The outcome of one write: the joined entries, whether all of it succeeded, and the file name
// that was put into the markup's Viewpoint element.
struct Written {
  bcfcommon::FileMap files;
  bool ok = false;
  std::string viewpointText;
};

// Writes info as the topic writer does and joins the entries.
Written Write(const VisualizationInfo& info, const Guid& viewpoint) {
  // The document owns the node behind element, which is only a handle, so the text is copied into
  // a string before the document goes out of scope.
  pugi::xml_document markup;
  pugi::xml_node element = markup.append_child("Viewpoint");
  Written result;
  bcfcommon::WrittenEntries written =
      WriteVisualizationInfo(info, kTopic, viewpoint, element);
  // The entries are moved away here and must not be used afterwards. The file map is filled even
  // when this returns false, which WriterFlags depends on.
  result.ok = bcfcommon::JoinWrittenEntries(std::move(written), result.files);
  result.viewpointText = element.text().get();
  return result;
}

// The names lower-cased, as unzipping an archive gives them.
bcfcommon::FileMap Unzipped(const bcfcommon::FileMap& files) {
  bcfcommon::FileMap out;
  // Names that differ only in case fall onto one key here, and the one that comes later in map
  // order replaces the other.
  for (const auto& [name, bytes] : files) out[bcfcommon::ToLower(name)] = bytes;
  return out;
}

// Fills the selection, visibility, coloring, one camera, lines, a clipping plane and a bitmap, so
// that a round trip touches each of them. Setters that can refuse a value are wrapped in
// EXPECT_TRUE, so a refusal is reported here and not as a puzzling difference later.
std::unique_ptr<VisualizationInfo> FullInfo(bool withBitmapBytes = true) {
  std::unique_ptr<VisualizationInfo> info = VisualizationInfo::Create(kInfo);
  // ParseGuid takes the 22-character IFC form here as well as the dashed form used for the
  // constants above.
  Guid a = ParseGuid("1bbI761TbBCOoIa5Kt6PXt");
  Guid b = ParseGuid("1m5wAJelDFdhn6qBdOGjos");
  Guid c = ParseGuid("3D9pjHJ0HCnggyepvsht8s");
  // The first component carries both optional texts and the second only its Guid, so present and
  // absent values are both written. The exception and coloring components below cover one text
  // without the other.
  info->AddSelection(ComponentImpl(a, "Modeller", "tool-1"));
  info->AddSelection(bcf30test::WithGuid(b));

  ComponentVisibilityImpl visibility;
  visibility.SetDefaultVisibility(true);
  // The middle flag differs from its neighbours, so mixing it up with either of them changes the
  // result.
  ViewSetupHintsImpl hints(true, false, true);
  // The hints and the visibility are locals passed by address, and info outlives them, so this
  // function relies on both setters taking copies.
  visibility.SetViewSetupHints(&hints);
  visibility.AddException(ComponentImpl(c, std::nullopt, "wall-7"));
  info->SetVisibility(&visibility);

  ComponentColoringImpl red;
  // SetColor has to accept six hex digits as well as the eight used for green, in upper and lower
  // case.
  EXPECT_TRUE(red.SetColor("FF0000"));
  red.AddComponent(bcf30test::WithGuid(a));
  red.AddComponent(bcf30test::WithGuid(c));
  info->AddColoring(red);
  ComponentColoringImpl green;
  EXPECT_TRUE(green.SetColor("8000ff00"));
  green.AddComponent(ComponentImpl(b, "Other", std::nullopt));
  info->AddColoring(green);

  // 10.5 and -2.25 have exact binary values, so writing them as text and reading them back cannot
  // hide behind rounding.
  std::unique_ptr<PerspectiveCamera> camera = PerspectiveCamera::Create(
      PointImpl(10.5, -2.25, 3), PointImpl(0, 1, 0), PointImpl(0, 0, 1), 45);
  EXPECT_TRUE(camera->SetAspectRatio(1.5));
  info->SetPerspectiveCamera(*camera);

  info->AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(1, 1, 1)));
  info->AddLine(bcfcommon::LineImpl(PointImpl(-1, 0, 2), PointImpl(4, 5, 6)));
  info->AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(0, 0, 1.5), PointImpl(0, 0, -1)));

  BitmapImpl bitmap;
  bitmap.SetFormat(kBitmapFormatPng);
  // The backslash is deliberate: the entry written for this bitmap is expected under
  // "images/logo.png" in the topic folder.
  EXPECT_TRUE(bitmap.SetReference("images\\logo.png"));
  bitmap.SetLocation(PointImpl(1, 2, 3));
  EXPECT_TRUE(bitmap.SetNormal(PointImpl(0, 0, 1)));
  EXPECT_TRUE(bitmap.SetUp(PointImpl(0, 1, 0)));
  bitmap.SetHeight(2.5);
  if (withBitmapBytes) {
    // The bytes need not be a real image, because the tests only compare them with what was
    // written.
    EXPECT_TRUE(bitmap.SetBitmapData(Bytes("PNGDATA")));
  }
  info->AddBitmap(bitmap);
  return info;
}

// The factory answers a nil Guid with null instead of an object. A default-constructed
// VisualizationInfoImpl can still have a nil Guid, which WriterFlags uses to provoke a failed
// write.
TEST(VisualizationInfoTest, FactoryRefusesNil) {
  EXPECT_EQ(VisualizationInfo::Create(Guid()), nullptr);
  std::unique_ptr<VisualizationInfo> info = VisualizationInfo::Create(kInfo);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetGuid(), kInfo);
  EXPECT_TRUE(info->GetSelection().empty());
  EXPECT_FALSE(info->GetVisibility());
  EXPECT_FALSE(info->GetOrthogonalCamera());
  EXPECT_FALSE(info->GetPerspectiveCamera());
}

// Setting either camera removes the other, checked in both directions. The final check compares
// addresses: the info must hold its own camera, not the caller's. This rule belongs to the setters
// alone, since a file with two cameras keeps both.
TEST(VisualizationInfoTest, CameraSettersKeepOneCamera) {
  std::unique_ptr<OrthogonalCamera> orthogonal = OrthogonalCamera::Create(
      PointImpl(), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 5);
  std::unique_ptr<PerspectiveCamera> perspective = PerspectiveCamera::Create(
      PointImpl(), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 60);
  VisualizationInfoImpl info(kInfo);
  info.SetOrthogonalCamera(*orthogonal);
  info.SetPerspectiveCamera(*perspective);
  EXPECT_FALSE(info.GetOrthogonalCamera());
  EXPECT_TRUE(info.GetPerspectiveCamera());
  info.SetOrthogonalCamera(*orthogonal);
  EXPECT_TRUE(info.GetOrthogonalCamera());
  EXPECT_FALSE(info.GetPerspectiveCamera());
  EXPECT_NE(info.GetOrthogonalCamera().get(), orthogonal.get());
}

// Adding returns the index of the new item, and removing reports false for an index outside the
// list. With two lines stored the valid indexes are 0 and 1, so RemoveLine(2) tests the first one
// past the end.
TEST(VisualizationInfoTest, ListOperations) {
  VisualizationInfoImpl info(kInfo);
  EXPECT_FALSE(info.RemoveBitmap(0));
  EXPECT_FALSE(info.RemoveSelection(0));
  EXPECT_FALSE(info.RemoveColoring(0));
  EXPECT_FALSE(info.RemoveClippingPlane(0));
  EXPECT_EQ(info.AddLine(bcfcommon::LineImpl()), 0u);
  EXPECT_EQ(info.AddLine(bcfcommon::LineImpl()), 1u);
  EXPECT_FALSE(info.RemoveLine(2));
  EXPECT_TRUE(info.RemoveLine(0));
  EXPECT_EQ(info.GetLines().size(), 1u);
  // The constructor takes "red" although it is no colour value. The failure appears only on
  // writing, as the matching case in WriterFlags shows.
  EXPECT_EQ(info.AddColoring(ComponentColoringImpl("red")), 0u);
  EXPECT_EQ(info.GetColoring()[0]->GetColor(), "red");  // copied unchecked
}

// Pins the exact text written for an info with nothing set. Selection, Coloring, Lines,
// ClippingPlanes and Bitmaps appear as empty elements, while visibility and cameras are left out
// entirely. A change in indentation or attribute order also fails this test.
TEST(VisualizationInfoTest, EmptyInfoFile) {
  std::unique_ptr<VisualizationInfo> info = VisualizationInfo::Create(kInfo);
  Written written = Write(*info, kViewpoint);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.viewpointText, kFileName);
  ASSERT_EQ(written.files.size(), 1u);
  ASSERT_EQ(written.files.count(kFolder + kFileName), 1u);
  EXPECT_EQ(bcftest::AsText(written.files.at(kFolder + kFileName)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<VisualizationInfo xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "Guid=\"0f8fad5b-d9cb-469f-a165-70867728950e\">\n"
            "\t<Components>\n"
            "\t\t<Selection />\n"
            "\t\t<Coloring />\n"
            "\t</Components>\n"
            "\t<Lines />\n"
            "\t<ClippingPlanes />\n"
            "\t<Bitmaps />\n"
            "</VisualizationInfo>\n");

  bcfcommon::ReadResult<VisualizationInfo> read = ReadVisualizationInfo(
      Unzipped(written.files), kTopic, kFolder + kFileName);
  EXPECT_TRUE(read.ok);
  bcf30test::ExpectSameVisualizationInfo(*read.object, *info);

  // With a nil viewpoint Guid the file name falls back to the Guid of the info itself, in the
  // markup text and in the entry name alike.
  Written nilViewpoint = Write(*info, Guid());
  EXPECT_EQ(nilViewpoint.viewpointText,
            "Viewpoint_0f8fad5b-d9cb-469f-a165-70867728950e.bcfv");
  EXPECT_EQ(
      nilViewpoint.files.count(
          kFolder + "Viewpoint_0f8fad5b-d9cb-469f-a165-70867728950e.bcfv"),
      1u);
}

TEST(VisualizationInfoTest, FullInfoValidatesAndReadsBackEqual) {
  std::unique_ptr<VisualizationInfo> info = FullInfo();
  Written written = Write(*info, kViewpoint);
  EXPECT_TRUE(written.ok);
  // One entry is the viewpoint file and the other is the image of the bitmap.
  ASSERT_EQ(written.files.size(), 2u);
  EXPECT_EQ(written.files.at(kFolder + "images/logo.png"), Bytes("PNGDATA"));
  // Refers into written.files, so written has to stay alive and unchanged while file is in use.
  const std::vector<uint8_t>& file = written.files.at(kFolder + kFileName);

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_buffer(file.data(), file.size()));
  EXPECT_EQ(ChildNames(doc.document_element()),
            (std::vector<std::string>{"Components", "PerspectiveCamera",
                                      "Lines", "ClippingPlanes", "Bitmaps"}));

  // The schema check needs the conformance directory, the schema and xmllint. If one is absent
  // only this block is passed over, and the round trip below still runs. The validator is expected
  // to return an empty string, so its messages show up in a failure.
  std::optional<std::filesystem::path> conformance = bcftest::ConformanceDir();
  std::filesystem::path xsd;
  if (conformance) xsd = *conformance / "schemas/3.0/visinfo.xsd";
  if (conformance && std::filesystem::exists(xsd) && bcftest::HaveXmllint()) {
    EXPECT_EQ(bcftest::ValidateWithSchema(file, xsd), "");
    // The orthogonal camera in place of the perspective one is valid too.
    std::unique_ptr<OrthogonalCamera> orthogonal = OrthogonalCamera::Create(
        PointImpl(1, 2, 3), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 12.5);
    std::unique_ptr<VisualizationInfo> other = FullInfo();
    // This drops the perspective camera that FullInfo set, so the second file again has a single
    // camera.
    other->SetOrthogonalCamera(*orthogonal);
    Written second = Write(*other, kViewpoint);
    EXPECT_EQ(
        bcftest::ValidateWithSchema(second.files.at(kFolder + kFileName), xsd),
        "");
  }

  bcfcommon::ReadResult<VisualizationInfo> read = ReadVisualizationInfo(
      Unzipped(written.files), kTopic, kFolder + kFileName);
  EXPECT_TRUE(read.ok);
  bcf30test::ExpectSameVisualizationInfo(*read.object, *info);

  // The copy must be deep: equal content, but a different object behind the first selected
  // component.
  VisualizationInfoImpl copy(*read.object);
  bcf30test::ExpectSameVisualizationInfo(copy, *info);
  EXPECT_NE(copy.GetSelection()[0].get(), read.object->GetSelection()[0].get());
}

// The reader does not apply the one-camera rule of the setters. Both cameras must survive reading,
// copying and writing again.
TEST(VisualizationInfoTest, BothCamerasFromAFileAreKept) {
  const std::string xml =
      "<VisualizationInfo Guid=\"0f8fad5b-d9cb-469f-a165-70867728950e\">"
      "<PerspectiveCamera><CameraViewPoint><X>0</X><Y>0</Y><Z>0</Z>"
      "</CameraViewPoint><CameraDirection><X>1</X><Y>0</Y><Z>0</Z>"
      "</CameraDirection><CameraUpVector><X>0</X><Y>0</Y><Z>1</Z>"
      "</CameraUpVector>"
      "<FieldOfView>50</FieldOfView><AspectRatio>1</AspectRatio>"
      "</PerspectiveCamera>"
      "<OrthogonalCamera><CameraViewPoint><X>0</X><Y>0</Y><Z>0</Z>"
      "</CameraViewPoint><CameraDirection><X>1</X><Y>0</Y><Z>0</Z>"
      "</CameraDirection><CameraUpVector><X>0</X><Y>0</Y><Z>1</Z>"
      "</CameraUpVector>"
      "<ViewToWorldScale>3</ViewToWorldScale><AspectRatio>1</AspectRatio>"
      "</OrthogonalCamera></VisualizationInfo>";
  bcfcommon::FileMap files;
  // The name is already all lower case, so the map can go to the reader without passing through
  // Unzipped.
  files[kFolder + "both.bcfv"] = Bytes(xml);
  bcfcommon::ReadResult<VisualizationInfo> read =
      ReadVisualizationInfo(files, kTopic, kFolder + "both.bcfv");
  EXPECT_TRUE(read.ok);
  ASSERT_TRUE(read.object->GetOrthogonalCamera());
  ASSERT_TRUE(read.object->GetPerspectiveCamera());

  VisualizationInfoImpl copy(*read.object);
  EXPECT_TRUE(copy.GetOrthogonalCamera());
  EXPECT_TRUE(copy.GetPerspectiveCamera());

  Written written = Write(*read.object, kViewpoint);
  pugi::xml_document doc;
  const std::vector<uint8_t>& file = written.files.at(kFolder + kFileName);
  ASSERT_TRUE(doc.load_buffer(file.data(), file.size()));
  // The writer puts the orthogonal camera first, although the input above has the perspective one
  // first: the order is fixed by the writer, not remembered from the file.
  EXPECT_EQ(ChildNames(doc.document_element()),
            (std::vector<std::string>{"Components", "OrthogonalCamera",
                                      "PerspectiveCamera", "Lines",
                                      "ClippingPlanes", "Bitmaps"}));
}

TEST(VisualizationInfoTest, ReaderFlags) {
  const std::string frame =
      "<VisualizationInfo Guid=\"0f8fad5b-d9cb-469f-a165-70867728950e\">";
  // Each case gives a whole file and what must come back. A missing Guid attribute clears ok,
  // whereas one that is present but not parsable leaves a nil Guid with ok still true. Incomplete
  // parts clear ok but do not cost the file its Guid.
  struct Case {
    const char* name;
    std::string xml;
    bool ok;
    Guid guid;
    size_t lines;
  } cases[] = {
      {"nothing but the Guid", frame + "</VisualizationInfo>", true, kInfo, 0},
      {"Guid missing", "<VisualizationInfo/>", false, Guid(), 0},
      {"Guid not parsable", "<VisualizationInfo Guid=\"x\"/>", true, Guid(), 0},
      {"second line lacks EndPoint",
       frame + "<Lines><Line><StartPoint/><EndPoint><X>1</X></EndPoint></Line>"
               "<Line><StartPoint><X>5</X></StartPoint></Line></Lines>"
               "</VisualizationInfo>",
       false, kInfo, 2},
      {"incomplete camera", frame + "<OrthogonalCamera/></VisualizationInfo>",
       false, kInfo, 0},
      {"bitmap without image",
       frame +
           "<Bitmaps><Bitmap><Format>png</Format><Reference>x.png</Reference>"
           "<Location/><Normal/><Up/><Height>1</Height></Bitmap></Bitmaps>"
           "</VisualizationInfo>",
       false, kInfo, 0},
      {"not a viewpoint file", "<Markup/>", false, Guid(), 0},
      {"not XML", "<VisualizationInfo", false, Guid(), 0},
  };
  for (const Case& c : cases) {
    bcfcommon::FileMap files;
    files[kFolder + "v.bcfv"] = Bytes(c.xml);
    bcfcommon::ReadResult<VisualizationInfo> read =
        ReadVisualizationInfo(files, kTopic, kFolder + "v.bcfv");
    // An object is required even for text that is not XML, and the checks below dereference it.
    ASSERT_TRUE(read.object) << c.name;
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_EQ(read.object->GetGuid(), c.guid) << c.name;
    ASSERT_EQ(read.object->GetLines().size(), c.lines) << c.name;
    // The incomplete line keeps its place in the list but loses its content: its StartPoint had X
    // = 5, yet the line comes back with the default point.
    if (c.lines == 2) {
      bcf30test::ExpectSamePoint(read.object->GetLines()[1]->GetStartPoint(),
                                 PointImpl(), "incomplete line");
    }
  }
  // An entry that does not exist behaves like an unreadable one: an object with a nil Guid, and ok
  // false.
  bcfcommon::ReadResult<VisualizationInfo> missing =
      ReadVisualizationInfo({}, kTopic, kFolder + "none.bcfv");
  ASSERT_TRUE(missing.object);
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.object->GetGuid().IsNil());
}

// Each case spoils an otherwise empty info in one way. The writer must report it and still write
// the viewpoint file, so a single bad part does not lose the rest.
TEST(VisualizationInfoTest, WriterFlags) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(VisualizationInfoImpl&);
  } cases[] = {
      {"nil Guid",
       [](VisualizationInfoImpl& info) { info = VisualizationInfoImpl(); }},
      {"component without IFC GUID",
       [](VisualizationInfoImpl& info) { info.AddSelection(ComponentImpl()); }},
      {"colour that is no colour",
       [](VisualizationInfoImpl& info) {
         info.AddColoring(ComponentColoringImpl("red"));
       }},
      {"camera with NaN view point",
       [](VisualizationInfoImpl& info) {
         OrthogonalCameraImpl camera;
         // Direction and up vector get finite, perpendicular values so that the NaN view point is
         // what makes the write fail.
         camera.SetCameraDirection(PointImpl(0, 0, 1));
         camera.SetCameraUpVector(PointImpl(0, 1, 0));
         camera.SetCameraViewPoint(
             PointImpl(std::numeric_limits<double>::quiet_NaN(), 0, 0));
         info.SetOrthogonalCamera(camera);
       }},
      {"plane with infinite location",
       [](VisualizationInfoImpl& info) {
         info.AddClippingPlane(bcfcommon::ClippingPlaneImpl(
             PointImpl(std::numeric_limits<double>::infinity(), 0, 0),
             PointImpl(0, 0, 1)));
       }},
      {"bitmap without bytes",
       [](VisualizationInfoImpl& info) { info.AddBitmap(BitmapImpl()); }},
  };
  for (const Case& c : cases) {
    VisualizationInfoImpl info(kInfo);
    c.change(info);
    Written written = Write(info, kViewpoint);
    EXPECT_FALSE(written.ok) << c.name;
    EXPECT_EQ(written.files.count(kFolder + kFileName), 1u) << c.name;
  }
}

// A bitmap must not take the entry name of the viewpoint file. The three references reach that
// name directly, through "sub/.." and by differing only in case, which counts because names are
// lower-cased on unzipping.
TEST(VisualizationInfoTest, BitmapNamedLikeTheViewpointFileIsLeftOut) {
  for (const std::string& reference :
       {kFileName, std::string("sub/../") + kFileName,
        std::string("VIEWPOINT_7C9E6679-7A25-40DE-944B-E07FC1F90AE7.BCFV")}) {
    std::unique_ptr<VisualizationInfo> info = FullInfo();
    // Starts from the complete bitmap of FullInfo, so only the reference can be the reason for
    // leaving it out.
    BitmapImpl bitmap(*info->GetBitmaps()[0]);
    ASSERT_TRUE(bitmap.SetReference(reference));
    ASSERT_TRUE(bitmap.SetBitmapData(Bytes("not a viewpoint file")));
    info->RemoveBitmap(0);
    info->AddBitmap(bitmap);
    Written written = Write(*info, kViewpoint);
    EXPECT_FALSE(written.ok) << reference;
    EXPECT_EQ(written.files.size(), 1u) << reference;
    bcfcommon::ReadResult<VisualizationInfo> read = ReadVisualizationInfo(
        Unzipped(written.files), kTopic, kFolder + kFileName);
    // Had the bitmap replaced the file, its bytes would not parse and the Guid would be nil.
    EXPECT_EQ(read.object->GetGuid(), kInfo) << reference;
  }
}

}  // namespace
}  // namespace bcf30
