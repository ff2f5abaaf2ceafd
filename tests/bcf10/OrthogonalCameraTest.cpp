/*
 * Checks which vectors the 1.0 orthogonal camera refuses and which values its copies carry over
 * unchecked. One table of vectors runs through both vector setters and through Create, which must
 * agree on each case. The second test starts from a 3.0 camera whose direction was never set,
 * converts it, and then compares three ways of copying the result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "bcf/bcf10/OrthogonalCamera.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/common/Geometry.h"
#include "tests/support/ModelCompare.h"

namespace bcf10 {
namespace {

using bcfcommon::PointImpl;
using bcftest::ExpectSamePoint;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(OrthogonalCameraTest, DirectionSettersRefuseZeroVectors) {
  struct Case {
    const char* name;
    PointImpl vector;
    bool accepted;
  } cases[] = {
      {"unit", {0, 0, 1}, true},
      {"long", {0, 1e300, 0}, true},
      {"tiny but not zero", {0, 0, 1e-15}, true},
      {"below epsilon", {0, 0, 1e-17}, false},
      {"zero", {0, 0, 0}, false},
      {"infinite", {kInf, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrthogonalCameraImpl camera;
    // Known vectors go in first, so a refusal shows as an unchanged value: after {0, 0, 1e-17} the
    // direction must still read (1, 0, 0).
    ASSERT_TRUE(camera.SetCameraDirection(PointImpl(1, 0, 0)));
    ASSERT_TRUE(camera.SetCameraUpVector(PointImpl(0, 1, 0)));
    EXPECT_EQ(camera.SetCameraDirection(c.vector), c.accepted);
    EXPECT_EQ(camera.SetCameraUpVector(c.vector), c.accepted);
    ExpectSamePoint(camera.GetCameraDirection(),
                    c.accepted ? c.vector : PointImpl(1, 0, 0), "direction");
    ExpectSamePoint(camera.GetCameraUpVector(),
                    c.accepted ? c.vector : PointImpl(0, 1, 0), "up vector");
    // The up vector and the scale are valid here, so the direction alone decides between a camera
    // and null.
    EXPECT_EQ(OrthogonalCamera::Create(PointImpl(), c.vector,
                                       PointImpl(0, 0, 1), 2.0) != nullptr,
              c.accepted);
  }
  // The view point and the scale are stored unchecked.
  OrthogonalCameraImpl camera;
  camera.SetCameraViewPoint(PointImpl(0, 0, 0));
  ExpectSamePoint(camera.GetCameraViewPoint(), PointImpl(0, 0, 0),
                  "view point");
  camera.SetViewToWorldScale(-3.0);
  EXPECT_EQ(camera.GetViewToWorldScale(), -3.0);
  EXPECT_EQ(OrthogonalCameraImpl().GetViewToWorldScale(), 1.0);
}

TEST(OrthogonalCameraTest, CopiesKeepThePointsAsTheyAre) {
  // A camera read from a file may hold a zero direction; a copy keeps it.
  bcf30::OrthogonalCameraImpl read;
  read.SetCameraViewPoint(PointImpl(1, 2, 3));
  read.SetViewToWorldScale(7.5);
  read.SetAspectRatio(1.5);
  OrthogonalCameraImpl converted(read);
  ExpectSamePoint(converted.GetCameraViewPoint(), PointImpl(1, 2, 3), "view");
  ExpectSamePoint(converted.GetCameraDirection(), PointImpl(0, 0, 0), "dir");
  EXPECT_EQ(converted.GetViewToWorldScale(), 7.5);

  OrthogonalCameraImpl copy(converted);
  // The cast rules out the copy constructor and picks the one that takes the interface, which is
  // separate code and has to keep the zero direction too.
  OrthogonalCameraImpl through(static_cast<const OrthogonalCamera&>(converted));
  OrthogonalCameraImpl assigned;
  // A direction that is already set must give way to the zero one, although SetCameraDirection
  // would refuse that value.
  assigned.SetCameraDirection(PointImpl(1, 0, 0));
  assigned = converted;
  for (const OrthogonalCameraImpl* c : {&copy, &through, &assigned}) {
    ExpectSamePoint(c->GetCameraViewPoint(), PointImpl(1, 2, 3), "view");
    ExpectSamePoint(c->GetCameraDirection(), PointImpl(0, 0, 0), "dir");
    EXPECT_EQ(c->GetViewToWorldScale(), 7.5);
  }
}

}  // namespace
}  // namespace bcf10
