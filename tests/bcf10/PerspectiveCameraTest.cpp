/*
 * Checks that the 1.0 perspective camera holds only fields of view from 0 to 180, both ends
 * included, and what becomes of other values that reach it by copying. The setter, the range
 * function and Create are held to one table. Copies are then made from a source that can report
 * any number, and from 3.0 cameras parsed from XML. A value out of range leaves what the target
 * already has: 60 in a new camera, its own value in one that is assigned to.
 */
#include <gtest/gtest.h>

#include <limits>
#include <pugixml.hpp>
#include <string>

#include "bcf/bcf10/PerspectiveCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/common/Geometry.h"
#include "tests/support/ModelCompare.h"

namespace bcf10 {
namespace {

using bcfcommon::PointImpl;
using bcftest::ExpectSamePoint;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A camera as a file may hand it over: the field of view as read, out of
// range or not.
class ReadCamera : public bcfcommon::CameraFrame<PerspectiveCamera> {
 public:
  // The value is stored without a range check and the setter below does nothing, so 200 or NaN
  // reaches the copying code as it is.
  explicit ReadCamera(double fieldOfView) : field_of_view_(fieldOfView) {
    SetCameraViewPoint(PointImpl(1, 2, 3));
  }
  double GetFieldOfView() const override { return field_of_view_; }
  void SetFieldOfView(double) override {}

 private:
  double field_of_view_;
};

TEST(PerspectiveCameraTest, FieldOfViewTakesZeroTo180) {
  struct Case {
    double value;
    bool stored;
  } cases[] = {
      {0.0, true},   {180.0, true},  {90.0, true},
      {0.001, true}, {180.5, false}, {-1.0, false},
      {kNaN, false}, {kInf, false},  {-kInf, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    PerspectiveCameraImpl camera;
    // 45 is neither the default nor a value in the refused cases, so reading 45 after -1 or NaN
    // shows that the setter left the field alone.
    camera.SetFieldOfView(45.0);
    camera.SetFieldOfView(c.value);
    if (c.stored) {
      EXPECT_EQ(camera.GetFieldOfView(), c.value);
    } else {
      EXPECT_EQ(camera.GetFieldOfView(), 45.0);
    }
    EXPECT_EQ(IsFieldOfViewInRange(c.value), c.stored);
    EXPECT_EQ(PerspectiveCamera::Create(PointImpl(), PointImpl(1, 0, 0),
                                        PointImpl(0, 0, 1), c.value) != nullptr,
              c.stored);
  }
  EXPECT_EQ(PerspectiveCameraImpl().GetFieldOfView(), 60.0);
  // The up vector and the field of view are valid, so the null result comes from the direction,
  // which is too short to count.
  EXPECT_EQ(PerspectiveCamera::Create(PointImpl(), PointImpl(0, 0, 1e-17),
                                      PointImpl(0, 0, 1), 60.0),
            nullptr);
}

TEST(PerspectiveCameraTest, CopiesTakeTheFieldOfViewThroughItsRule) {
  struct Case {
    double read;
    double copied;
  } cases[] = {{200.0, 60.0},  {-1.0, 60.0}, {kNaN, 60.0},
               {180.0, 180.0}, {0.0, 0.0},   {45.0, 45.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read);
    ReadCamera source(c.read);
    PerspectiveCameraImpl copy(source);
    EXPECT_EQ(copy.GetFieldOfView(), c.copied);
    ExpectSamePoint(copy.GetCameraViewPoint(), PointImpl(1, 2, 3), "view");

    // Assigned onto a camera of its own, a value out of range leaves that
    // camera's value.
    PerspectiveCameraImpl assigned;
    // 30 differs from the default of 60. Assigning a source of 200 must leave 30, while the copy
    // constructed above from the same source has 60.
    assigned.SetFieldOfView(30.0);
    assigned = source;
    EXPECT_EQ(assigned.GetFieldOfView(),
              IsFieldOfViewInRange(c.read) ? c.read : 30.0);

    // The first copy already holds a value in range, so a second copy changes nothing: 200 became
    // 60 and stays 60.
    PerspectiveCameraImpl again(copy);
    EXPECT_EQ(again.GetFieldOfView(), c.copied);
  }
}

TEST(PerspectiveCameraTest, FromA30CameraReadFromAFile) {
  // 3.0 keeps 0 < value < 180 and 1.0 takes 0 to 180, so 180 carries over
  // only from a file; a value 1.0 cannot hold becomes the default.
  struct Case {
    const char* text;
    double converted;
  } cases[] = {{"200", 60.0}, {"180", 180.0}, {"-1", 60.0}, {"45.5", 45.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("PerspectiveCamera");
    element.append_child("FieldOfView").text().set(c.text);
    // Only the up vector is given. The direction is absent from the element, reads as (0, 0, 0),
    // and the conversion has to keep it so.
    pugi::xml_node up = element.append_child("CameraUpVector");
    up.append_child("Z").text().set("1");
    bcfcommon::ReadResult<bcf30::PerspectiveCamera> read =
        bcf30::PerspectiveCameraImpl::ReadXml(element);
    PerspectiveCameraImpl converted(*read.object);
    EXPECT_EQ(converted.GetFieldOfView(), c.converted);
    ExpectSamePoint(converted.GetCameraUpVector(), PointImpl(0, 0, 1), "up");
    ExpectSamePoint(converted.GetCameraDirection(), PointImpl(0, 0, 0), "dir");
  }
}

}  // namespace
}  // namespace bcf10
