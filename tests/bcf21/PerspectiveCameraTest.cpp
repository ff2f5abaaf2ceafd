#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "bcf/bcf21/PerspectiveCamera.h"
#include "bcf/bcf21/VisualizationInfo.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::SamePoint;
using bcfcommon::PointImpl;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A camera of either version that answers a field of view no setter would
// store, as a file can give one.
template <typename Interface>
class FixedFieldOfViewCamera : public Interface {
 public:
  explicit FixedFieldOfViewCamera(double fieldOfView)
      : field_of_view_(fieldOfView) {}
  const bcfcommon::Point& GetCameraViewPoint() const override { return p_; }
  void SetCameraViewPoint(const bcfcommon::Point&) override {}
  const bcfcommon::Point& GetCameraDirection() const override { return d_; }
  bool SetCameraDirection(const bcfcommon::Point&) override { return false; }
  const bcfcommon::Point& GetCameraUpVector() const override { return u_; }
  bool SetCameraUpVector(const bcfcommon::Point&) override { return false; }
  double GetFieldOfView() const override { return field_of_view_; }
  void SetFieldOfView(double) override {}

 protected:
  PointImpl p_{1, 2, 3};
  PointImpl d_{1, 0, 0};
  PointImpl u_{0, 0, 1};
  double field_of_view_;
};

class FixedCamera30 : public FixedFieldOfViewCamera<bcf30::PerspectiveCamera> {
 public:
  using FixedFieldOfViewCamera::FixedFieldOfViewCamera;
  double GetAspectRatio() const override { return 1.25; }
  bool SetAspectRatio(double) override { return false; }
};

using FixedCamera21 = FixedFieldOfViewCamera<PerspectiveCamera>;

TEST(Bcf21PerspectiveCameraTest, FieldOfViewSetterKeepsBothEnds) {
  struct Case {
    double value;
    double after;
  } cases[] = {
      {0.0, 0.0},   {180.0, 180.0}, {45.0, 45.0},  {-0.001, 60.0},
      {180.001, 60.0}, {200.0, 60.0}, {kNaN, 60.0},
  };
  for (const Case& c : cases) {
    PerspectiveCameraImpl camera;
    camera.SetFieldOfView(c.value);
    EXPECT_EQ(camera.GetFieldOfView(), c.after) << c.value;
  }
  PerspectiveCameraImpl camera;
  camera.SetFieldOfView(30.0);
  camera.SetFieldOfView(-1.0);
  EXPECT_EQ(camera.GetFieldOfView(), 30.0);
}

TEST(Bcf21PerspectiveCameraTest, Factory) {
  EXPECT_EQ(PerspectiveCamera::Create(PointImpl(), PointImpl(1, 0, 0),
                                      PointImpl(0, 0, 1), 180.5),
            nullptr);
  EXPECT_EQ(PerspectiveCamera::Create(PointImpl(), PointImpl(0, 0, 0),
                                      PointImpl(0, 0, 1), 60.0),
            nullptr);
  auto camera = PerspectiveCamera::Create(PointImpl(1, 2, 3), PointImpl(1, 0, 0),
                                          PointImpl(0, 0, 1), 180.0);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetFieldOfView(), 180.0);
  EXPECT_FALSE(camera->SetCameraUpVector(PointImpl()));
}

// Copies, and conversions from 3.0, take a field of view only within 0 to
// 180 inclusive; anything else becomes 60.
TEST(Bcf21PerspectiveCameraTest, CopiesAndConversionsTakeTheFieldOfViewInBounds) {
  struct Case {
    double source;
    double copied;
  } cases[] = {{0.0, 0.0}, {180.0, 180.0}, {179.0, 179.0},
               {200.0, 60.0}, {-5.0, 60.0}, {kNaN, 60.0}};
  for (const Case& c : cases) {
    FixedCamera21 held(c.source);
    PerspectiveCameraImpl copy(static_cast<const PerspectiveCamera&>(held));
    EXPECT_EQ(copy.GetFieldOfView(), c.copied) << c.source;
    EXPECT_TRUE(SamePoint(copy.GetCameraViewPoint(), 1, 2, 3));
    VisualizationInfoImpl info;
    info.SetPerspectiveCamera(&held);
    EXPECT_EQ(info.GetPerspectiveCamera()->GetFieldOfView(), c.copied)
        << c.source;

    PerspectiveCameraImpl converted(FixedCamera30{c.source});
    EXPECT_EQ(converted.GetFieldOfView(), c.copied) << c.source;
    EXPECT_TRUE(SamePoint(converted.GetCameraDirection(), 1, 0, 0));
    EXPECT_TRUE(SamePoint(converted.GetCameraUpVector(), 0, 0, 1));
  }
  EXPECT_EQ(FixedCamera21(200.0).GetFieldOfView(), 200.0);
}

TEST(Bcf21PerspectiveCameraTest, CopyAssignmentStartsFromTheDefault) {
  PerspectiveCameraImpl source;
  source.SetFieldOfView(20.0);
  PerspectiveCameraImpl target;
  target.SetFieldOfView(90.0);
  target = source;
  EXPECT_EQ(target.GetFieldOfView(), 20.0);
  EXPECT_EQ(PerspectiveCameraImpl(source).GetFieldOfView(), 20.0);
}

}  // namespace
}  // namespace bcf21
