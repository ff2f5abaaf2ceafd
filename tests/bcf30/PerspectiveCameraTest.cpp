/*
 * Checks the limits a perspective camera puts on its values and how they hold across the factory,
 * the setters, the XML reader and the writer. The factory, the setters and the writer refuse a
 * field of view outside the open range 0 to 180, while the reader keeps what the file says. The
 * XML tests start from one complete element, then alter or remove a child and look at both the
 * success flag and the object that was read.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "bcf/bcf30/PerspectiveCamera.h"
#include "tests/bcf30/VisualizationTestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::PointImpl;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The field of view 45 and the ratio 1.25 differ from the defaults 60 and 2, so a reader that fell
// back to a default would be noticed.
const char* const kComplete =
    "<PerspectiveCamera>"
    "<CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z></CameraViewPoint>"
    "<CameraDirection><X>1</X><Y>0</Y><Z>0</Z></CameraDirection>"
    "<CameraUpVector><X>0</X><Y>0</Y><Z>1</Z></CameraUpVector>"
    "<FieldOfView>45</FieldOfView>"
    "<AspectRatio>1.25</AspectRatio>"
    "</PerspectiveCamera>";

// Both ends of the range are refused: 0 and 180 give null, 179.9 gives a camera. Create takes no
// aspect ratio, so a new camera is expected to have 2.0.
TEST(PerspectiveCameraTest, Factory) {
  struct Case {
    const char* name;
    PointImpl direction;
    double fieldOfView;
    bool created;
  } cases[] = {
      {"zero field of view", {1, 0, 0}, 0.0, false},
      {"straight angle", {1, 0, 0}, 180.0, false},
      {"negative", {1, 0, 0}, -5.0, false},
      {"NaN field of view", {1, 0, 0}, kNaN, false},
      {"just below 180", {1, 0, 0}, 179.9, true},
      {"zero direction", {0, 0, 0}, 60.0, false},
      {"infinite direction", {kInf, 0, 0}, 60.0, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<PerspectiveCamera> camera = PerspectiveCamera::Create(
        PointImpl(), c.direction, PointImpl(0, 0, 1), c.fieldOfView);
    EXPECT_EQ(camera != nullptr, c.created) << c.name;
    // A refused case has no object to look at.
    if (!camera) continue;
    EXPECT_EQ(camera->GetFieldOfView(), c.fieldOfView);
    EXPECT_EQ(camera->GetAspectRatio(), 2.0);
  }
}

TEST(PerspectiveCameraTest, FieldOfViewSetterIgnoresValuesOutOfRange) {
  struct Case {
    double value;
    double after;
  } cases[] = {
      {180.0, 60.0}, {0.0, 60.0},  {-5.0, 60.0},   {kNaN, 60.0},
      {kInf, 60.0},  {90.0, 90.0}, {0.001, 0.001},
  };
  // Each value gets a new camera, so a refused one such as 180 must leave the default 60 and not a
  // value from the case before.
  for (const Case& c : cases) {
    PerspectiveCameraImpl camera;
    camera.SetFieldOfView(c.value);
    EXPECT_EQ(camera.GetFieldOfView(), c.after) << c.value;
  }
  PerspectiveCameraImpl camera;
  EXPECT_FALSE(camera.SetAspectRatio(0.0));
  EXPECT_FALSE(camera.SetAspectRatio(kNaN));
  // The aspect ratio must be positive but has no upper limit short of infinity being tested: the
  // largest finite double is accepted.
  EXPECT_TRUE(camera.SetAspectRatio(DBL_MAX));
  EXPECT_FALSE(camera.SetCameraUpVector(PointImpl(0, 0, 0)));
}

TEST(PerspectiveCameraTest, WritesFiveChildrenInOrderAndReadsBack) {
  pugi::xml_document doc;
  pugi::xml_node element = ParseXml(doc, kComplete);
  bcfcommon::ReadResult<PerspectiveCamera> read =
      PerspectiveCameraImpl::ReadXml(element);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetFieldOfView(), 45.0);
  EXPECT_EQ(read.object->GetAspectRatio(), 1.25);

  pugi::xml_document out;
  pugi::xml_node written = out.append_child("PerspectiveCamera");
  EXPECT_TRUE(WritePerspectiveCamera(written, *read.object));
  EXPECT_EQ(ChildNames(written),
            (std::vector<std::string>{"CameraViewPoint", "CameraDirection",
                                      "CameraUpVector", "FieldOfView",
                                      "AspectRatio"}));
  // The writer gives six decimals, so the text is compared and not just the number.
  EXPECT_STREQ(written.child("FieldOfView").text().get(), "45.000000");
  bcfcommon::ReadResult<PerspectiveCamera> again =
      PerspectiveCameraImpl::ReadXml(written);
  EXPECT_TRUE(again.ok);
  bcf30test::ExpectSamePoint(again.object->GetCameraDirection(),
                             PointImpl(1, 0, 0), "direction");
}

TEST(PerspectiveCameraTest, FieldOfViewOutOfRangeFromAFile) {
  pugi::xml_document doc;
  pugi::xml_node element = ParseXml(doc, kComplete);
  element.child("FieldOfView").text().set("200");
  bcfcommon::ReadResult<PerspectiveCamera> read =
      PerspectiveCameraImpl::ReadXml(element);
  EXPECT_TRUE(read.ok);
  // The reader neither clears the flag nor corrects the value, so 200 reaches the object.
  EXPECT_EQ(read.object->GetFieldOfView(), 200.0);

  pugi::xml_document out;
  pugi::xml_node written = out.append_child("PerspectiveCamera");
  // The writer reports the bad value and leaves out that one child, but goes on to write the rest.
  EXPECT_FALSE(WritePerspectiveCamera(written, *read.object));
  EXPECT_FALSE(written.child("FieldOfView"));
  EXPECT_TRUE(written.child("AspectRatio"));

  PerspectiveCameraImpl copy(*read.object);
  // Copying does not carry 200 over: the copy has the default 60, while the valid ratio 1.25 is
  // kept.
  EXPECT_EQ(copy.GetFieldOfView(), 60.0);
  EXPECT_EQ(copy.GetAspectRatio(), 1.25);
}

TEST(PerspectiveCameraTest, MissingChildrenClearTheFlag) {
  for (const char* child : {"CameraViewPoint", "CameraDirection",
                            "CameraUpVector", "FieldOfView", "AspectRatio"}) {
    pugi::xml_document doc;
    pugi::xml_node element = ParseXml(doc, kComplete);
    element.remove_child(child);
    bcfcommon::ReadResult<PerspectiveCamera> read =
        PerspectiveCameraImpl::ReadXml(element);
    // An incomplete element still gives an object; only the flag tells that a child was missing.
    EXPECT_FALSE(read.ok) << child;
    if (std::string(child) == "FieldOfView") {
      EXPECT_EQ(read.object->GetFieldOfView(), 60.0);
    }
  }
}

}  // namespace
}  // namespace bcf30
