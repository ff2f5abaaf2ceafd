// Perspective cameras of either version that answer any field of view, as
// only a file could give one.

#ifndef BCF_TESTS_BCF20_CAMERATESTSUPPORT_H_
#define BCF_TESTS_BCF20_CAMERATESTSUPPORT_H_

#include "bcf/bcf20/PerspectiveCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/common/CameraFrame.h"
#include "bcf/common/Geometry.h"

namespace bcf20test {

// A 3.0 camera that returns the given angle unchanged, with no range check. The view point and
// both directions are filled in so that a test can tell whether they are carried over.
class FieldOfViewCamera30
    : public bcfcommon::CameraFrame<bcf30::PerspectiveCamera> {
 public:
  explicit FieldOfViewCamera30(double degrees) : degrees_(degrees) {
    SetCameraViewPoint(bcfcommon::PointImpl(1, 2, 3));
    // The result is dropped explicitly; a unit vector is valid input here.
    static_cast<void>(SetCameraDirection(bcfcommon::PointImpl(0, 1, 0)));
    static_cast<void>(SetCameraUpVector(bcfcommon::PointImpl(0, 0, 1)));
  }
  double GetFieldOfView() const override { return degrees_; }
  void SetFieldOfView(double degrees) override { degrees_ = degrees; }
  // Fixed at 1.5; the setter below refuses every value and changes nothing.
  double GetAspectRatio() const override { return 1.5; }
  bool SetAspectRatio(double) override { return false; }

 private:
  double degrees_;
};

// The 2.0 counterpart, also without a range check. It sets no view point or directions, so those
// stay as CameraFrame initialises them.
class FieldOfViewCamera20
    : public bcfcommon::CameraFrame<bcf20::PerspectiveCamera> {
 public:
  explicit FieldOfViewCamera20(double degrees) : degrees_(degrees) {}
  double GetFieldOfView() const override { return degrees_; }
  void SetFieldOfView(double degrees) override { degrees_ = degrees; }

 private:
  double degrees_;
};

}  // namespace bcf20test

#endif  // BCF_TESTS_BCF20_CAMERATESTSUPPORT_H_
