/*
 * Checks what the 2.0 perspective camera does with a field of view outside 0 to 180. The setter
 * keeps the current value, the factory returns null, and a copy from a 2.0 or 3.0 source falls
 * back to the default of 60. Both tests run over one table, whose flag tells which outcome to
 * expect.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "bcf/bcf20/PerspectiveCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/common/Geometry.h"
#include "tests/bcf20/CameraTestSupport.h"

namespace bcf20 {
namespace {

using bcfcommon::PointImpl;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// Both ends of 0 to 180 are in range (the 3.0 camera excludes them).
struct FieldOfViewCase {
  double degrees;
  bool inRange;
};
// NaN has its own case because comparisons with it are false: a check that refuses only values
// below 0 or above 180 would let it in.
const FieldOfViewCase kFieldOfViewCases[] = {
    {0.0, true},      {180.0, true},   {45.0, true},    {-0.0001, false},
    {180.0001, false}, {200.0, false}, {kNaN, false},   {kInfinity, false},
};

TEST(PerspectiveCameraTest, FieldOfViewSetterAndFactory) {
  for (const FieldOfViewCase& c : kFieldOfViewCases) {
    PerspectiveCameraImpl camera;
    EXPECT_EQ(camera.GetFieldOfView(), 60.0);
    camera.SetFieldOfView(c.degrees);
    if (c.inRange) {
      EXPECT_EQ(camera.GetFieldOfView(), c.degrees) << c.degrees;
    } else {
      EXPECT_EQ(camera.GetFieldOfView(), 60.0) << c.degrees;
    }
    auto created = PerspectiveCamera::Create(PointImpl(), PointImpl(1, 0, 0),
                                             PointImpl(0, 0, 1), c.degrees);
    EXPECT_EQ(created != nullptr, c.inRange) << c.degrees;
  }
  // The default point is refused as a direction although 45 is in range.
  EXPECT_FALSE(PerspectiveCamera::Create(PointImpl(), PointImpl(), PointImpl(0, 0, 1), 45));
  PerspectiveCameraImpl camera;
  EXPECT_FALSE(camera.SetCameraUpVector(PointImpl(0, 0, kNaN)));
}

// A field of view out of range that a source holds (from a file, or a 3.0
// value) becomes 60.0 in every 2.0 copy; the points come along as they
// are.
TEST(PerspectiveCameraTest, CopiesTakeOnlyAFieldOfViewInRange) {
  for (const FieldOfViewCase& c : kFieldOfViewCases) {
    const double expected = c.inRange ? c.degrees : 60.0;
    bcf20test::FieldOfViewCamera30 source30(c.degrees);
    PerspectiveCameraImpl fromBCF30(source30);
    EXPECT_EQ(fromBCF30.GetFieldOfView(), expected) << c.degrees;
    EXPECT_TRUE(bcfcommon::SamePoint(fromBCF30.GetCameraViewPoint(),
                                     PointImpl(1, 2, 3)));
    EXPECT_TRUE(bcfcommon::SamePoint(fromBCF30.GetCameraDirection(),
                                     PointImpl(0, 1, 0)));

    // The camera's own setter would drop a value such as 200, so a source that holds one has to
    // come from the test support.
    bcf20test::FieldOfViewCamera20 source20(c.degrees);
    PerspectiveCameraImpl copy(source20);
    EXPECT_EQ(copy.GetFieldOfView(), expected) << c.degrees;
    PerspectiveCameraImpl assigned;
    // Starting from 10 shows that the assignment took place: left at the default of 60, the out of
    // range cases would pass even if nothing were assigned.
    assigned.SetFieldOfView(10);
    assigned = copy;
    EXPECT_EQ(assigned.GetFieldOfView(), expected) << c.degrees;
  }
}

}  // namespace
}  // namespace bcf20
