#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "bcf/bcf21/OrthogonalCamera.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::SamePoint;
using bcfcommon::PointImpl;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Bcf21OrthogonalCameraTest, DefaultsAndFactory) {
  OrthogonalCameraImpl camera;
  EXPECT_TRUE(SamePoint(camera.GetCameraDirection(), 0, 0, 0));
  EXPECT_EQ(camera.GetViewToWorldScale(), 1.0);
  EXPECT_EQ(OrthogonalCamera::Create(PointImpl(), PointImpl(0, 0, 0),
                                     PointImpl(0, 0, 1), 2.0),
            nullptr);
  EXPECT_EQ(OrthogonalCamera::Create(PointImpl(), PointImpl(1, 0, 0),
                                     PointImpl(0, 0, 0), 2.0),
            nullptr);
  auto created = OrthogonalCamera::Create(PointImpl(1, 2, 3), PointImpl(1, 0, 0),
                                          PointImpl(0, 0, 1), -2.5);
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(SamePoint(created->GetCameraViewPoint(), 1, 2, 3));
  EXPECT_EQ(created->GetViewToWorldScale(), -2.5);
}

// Direction and up vector refuse what has no length; the view point and
// the scale take anything.
TEST(Bcf21OrthogonalCameraTest, DirectionSettersRefuseZeroVectors) {
  struct Case {
    const char* name;
    PointImpl vector;
    bool accepted;
  } cases[] = {
      {"unit", {0, 1, 0}, true},
      {"unnormalised", {0, 0, 7}, true},
      {"zero", {0, 0, 0}, false},
      {"below epsilon", {1e-17, 0, 0}, false},
      {"NaN", {kNaN, 1, 0}, false},
  };
  for (const Case& c : cases) {
    OrthogonalCameraImpl camera;
    ASSERT_TRUE(camera.SetCameraDirection(PointImpl(1, 0, 0)));
    ASSERT_TRUE(camera.SetCameraUpVector(PointImpl(0, 0, 1)));
    EXPECT_EQ(camera.SetCameraDirection(c.vector), c.accepted) << c.name;
    EXPECT_EQ(camera.SetCameraUpVector(c.vector), c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_TRUE(SamePoint(camera.GetCameraDirection(), 1, 0, 0)) << c.name;
      EXPECT_TRUE(SamePoint(camera.GetCameraUpVector(), 0, 0, 1)) << c.name;
    }
  }
  OrthogonalCameraImpl camera;
  camera.SetCameraViewPoint(PointImpl(kNaN, 0, 0));
  camera.SetViewToWorldScale(0.0);
  EXPECT_EQ(camera.GetViewToWorldScale(), 0.0);
}

TEST(Bcf21OrthogonalCameraTest, FromTheOtherVersionKeepsZeroVectorsAndDropsRatio) {
  bcf30::OrthogonalCameraImpl source;  // zero direction and up vector
  source.SetCameraViewPoint(PointImpl(4, 5, 6));
  source.SetViewToWorldScale(3.5);
  ASSERT_TRUE(source.SetAspectRatio(1.5));
  OrthogonalCameraImpl camera(source);
  EXPECT_TRUE(SamePoint(camera.GetCameraViewPoint(), 4, 5, 6));
  EXPECT_TRUE(SamePoint(camera.GetCameraDirection(), 0, 0, 0));
  EXPECT_TRUE(SamePoint(camera.GetCameraUpVector(), 0, 0, 0));
  EXPECT_EQ(camera.GetViewToWorldScale(), 3.5);

  OrthogonalCameraImpl copy(static_cast<const OrthogonalCamera&>(camera));
  EXPECT_TRUE(SamePoint(copy.GetCameraViewPoint(), 4, 5, 6));
  EXPECT_EQ(copy.GetViewToWorldScale(), 3.5);
}

}  // namespace
}  // namespace bcf21
