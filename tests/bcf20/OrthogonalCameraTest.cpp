/*
 * Pins down what the 2.0 orthogonal camera accepts. Its setters and factory turn down direction
 * and up vectors that are zero, almost zero or not finite, whereas the view point and the scale
 * are set without a check. Conversion from a 3.0 camera takes over even a zero direction.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "bcf/bcf20/OrthogonalCamera.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/common/Geometry.h"

namespace bcf20 {
namespace {

using bcfcommon::PointImpl;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(OrthogonalCameraTest, DirectionsRefuseZeroAndNonFiniteVectors) {
  // The second vector is 1e-17 long: a plain comparison with 0 would let it through, yet it has to
  // be refused like a zero vector.
  const PointImpl refused[] = {PointImpl(0, 0, 0), PointImpl(1e-17, 0, 0),
                               PointImpl(kNaN, 1, 0),
                               PointImpl(std::numeric_limits<double>::infinity(), 0, 0)};
  OrthogonalCameraImpl camera;
  EXPECT_EQ(camera.GetViewToWorldScale(), 1.0);
  ASSERT_TRUE(camera.SetCameraDirection(PointImpl(0, 0, -1)));
  ASSERT_TRUE(camera.SetCameraUpVector(PointImpl(0, 1, 0)));
  // Each vector is tried as direction and as up vector while the other one is valid, so a refusal
  // can only be due to v.
  for (const PointImpl& v : refused) {
    EXPECT_FALSE(camera.SetCameraDirection(v));
    EXPECT_FALSE(camera.SetCameraUpVector(v));
    EXPECT_FALSE(OrthogonalCamera::Create(PointImpl(), v, PointImpl(0, 1, 0), 1));
    EXPECT_FALSE(OrthogonalCamera::Create(PointImpl(), PointImpl(0, 1, 0), v, 1));
  }
  // The refused calls left the values set before the loop in place.
  EXPECT_EQ(camera.GetCameraDirection().GetZ(), -1.0);
  EXPECT_EQ(camera.GetCameraUpVector().GetY(), 1.0);
  camera.SetCameraViewPoint(PointImpl(kNaN, 0, 0));  // no check
  camera.SetViewToWorldScale(-3);
  EXPECT_EQ(camera.GetViewToWorldScale(), -3);

  auto created = OrthogonalCamera::Create(PointImpl(1, 2, 3), PointImpl(0, 0, -1),
                                          PointImpl(0, 1, 0), 0.5);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->GetCameraViewPoint().GetY(), 2.0);
  EXPECT_EQ(created->GetViewToWorldScale(), 0.5);
}

TEST(OrthogonalCameraTest, FromBCF30TakesThePointsUnchecked) {
  bcf30::OrthogonalCameraImpl source;  // zero direction and up vector
  source.SetCameraViewPoint(PointImpl(4, 5, 6));
  source.SetViewToWorldScale(2.5);
  OrthogonalCameraImpl camera(source);
  EXPECT_TRUE(bcfcommon::SamePoint(camera.GetCameraViewPoint(), PointImpl(4, 5, 6)));
  // SetCameraDirection would refuse this zero vector; the conversion keeps it.
  EXPECT_TRUE(bcfcommon::IsZeroVector(camera.GetCameraDirection()));
  EXPECT_EQ(camera.GetViewToWorldScale(), 2.5);
  OrthogonalCameraImpl copy(camera);
  EXPECT_TRUE(bcfcommon::SamePoint(copy.GetCameraViewPoint(), PointImpl(4, 5, 6)));
  EXPECT_EQ(copy.GetViewToWorldScale(), 2.5);
}

}  // namespace
}  // namespace bcf20
