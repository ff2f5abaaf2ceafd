// CameraFrame: the part that every camera of every BCF version shares, a
// view point, a view direction and an up vector, with the rule of their
// setters (a direction or up vector that is a zero vector, or not finite,
// is refused) and their XML children "CameraViewPoint", "CameraDirection"
// and "CameraUpVector".
//
// A camera implementation derives from CameraFrame<Interface>, which
// implements the six frame accessors that the camera interface declares.
// Used by one task at a time, as its camera.

#ifndef BCF_COMMON_CAMERAFRAME_H_
#define BCF_COMMON_CAMERAFRAME_H_

#include <pugixml.hpp>

#include "bcf/common/Geometry.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

template <class Interface>
class CameraFrame : public Interface {
 public:
  const Point& GetCameraViewPoint() const override { return view_point_; }
  // Copies the coordinates; no check.
  void SetCameraViewPoint(const Point& point) override {
    view_point_.Assign(point);
  }
  const Point& GetCameraDirection() const override { return direction_; }
  // Refuses a zero or non-finite vector (false, unchanged); the vector is
  // not normalised.
  bool SetCameraDirection(const Point& direction) override {
    return SetDirectionIfNotZero(direction_, direction);
  }
  const Point& GetCameraUpVector() const override { return up_vector_; }
  // As SetCameraDirection.
  bool SetCameraUpVector(const Point& upVector) override {
    return SetDirectionIfNotZero(up_vector_, upVector);
  }

 protected:
  CameraFrame() = default;
  CameraFrame(const CameraFrame&) = default;
  CameraFrame& operator=(const CameraFrame&) = default;

  // Copies the three points of any camera as they are (a copy keeps what
  // a file held, as readers do).
  template <class Camera>
  void AssignFrame(const Camera& other) {
    view_point_.Assign(other.GetCameraViewPoint());
    direction_.Assign(other.GetCameraDirection());
    up_vector_.Assign(other.GetCameraUpVector());
  }

  // Reads the three children of element; false when one is missing (the
  // others are still read). Values are kept as read.
  [[nodiscard]] bool ReadFrame(const pugi::xml_node& element) {
    return ReadCameraFrame(element, view_point_, direction_, up_vector_);
  }

  // Reads the frame and the camera's number child name (its scale or
  // field of view) into value, as the file holds them; false when one of
  // the four is missing, or the number is no finite number (value then
  // keeps what it held).
  [[nodiscard]] bool ReadFrameAndNumber(const pugi::xml_node& element,
                                        const char* name, double& value) {
    const bool ok = ReadFrame(element);
    return ReadRequiredDouble(element, name, value) && ok;
  }

 private:
  PointImpl view_point_;
  PointImpl direction_;
  PointImpl up_vector_;
};

// Appends the three children of any camera's frame to element; false when
// one was left out (a zero or non-finite vector, a non-finite coordinate).
template <class Camera>
[[nodiscard]] bool AppendCameraFrame(pugi::xml_node element, const Camera& camera) {
  return AppendCameraFrame(element, camera.GetCameraViewPoint(),
                           camera.GetCameraDirection(),
                           camera.GetCameraUpVector());
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_CAMERAFRAME_H_
