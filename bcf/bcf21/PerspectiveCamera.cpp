/*
 * Stores a perspective camera's three points and field of view, and applies the 0 to 180 degree
 * bounds differently by route. Create refuses a value outside them, the setter ignores it, and a
 * copy replaces it with the default. The XML reader keeps it, so a camera can hold such a value
 * after reading, and the writer then leaves it out and reports false.
 */
#include "bcf/bcf21/PerspectiveCamera.h"

#include "bcf/common/CameraXml.h"

namespace bcf21 {

bool IsFieldOfViewWithinBounds(double value) {
  // Written so that NaN, which fails every comparison, is out of bounds.
  return value >= kFieldOfViewLowerBound && value <= kFieldOfViewUpperBound;
}

std::unique_ptr<PerspectiveCamera> PerspectiveCamera::Create(
    const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
    const bcfcommon::Point& upVector, double fieldOfView) {
  // Tested here because SetFieldOfView ignores a bad value without a sign: 200 would otherwise
  // give a camera with 60.0 instead of null.
  if (!IsFieldOfViewWithinBounds(fieldOfView)) return nullptr;
  auto camera = std::make_unique<PerspectiveCameraImpl>();
  if (!camera->SetCameraDirection(direction) ||
      !camera->SetCameraUpVector(upVector)) {
    return nullptr;
  }
  camera->SetCameraViewPoint(viewPoint);
  camera->SetFieldOfView(fieldOfView);
  return camera;
}

double PerspectiveCameraImpl::CopiedFieldOfView(double value) {
  // 180 stays 180, while 180.5, -1 and NaN become 60.0.
  return IsFieldOfViewWithinBounds(value) ? value : kDefaultFieldOfView;
}

// Written out because a defaulted copy would carry an out-of-bounds field of view along. The
// points are copied without a check.
PerspectiveCameraImpl::PerspectiveCameraImpl(const PerspectiveCameraImpl& other)
    : PerspectiveCamera(),
      camera_view_point_(other.camera_view_point_),
      camera_direction_(other.camera_direction_),
      camera_up_vector_(other.camera_up_vector_),
      field_of_view_(CopiedFieldOfView(other.field_of_view_)) {}

// Follows the copy constructor's rule, so the target may differ from its source: assigning from a
// camera that holds 200 gives 60.0, whatever the target held before.
PerspectiveCameraImpl& PerspectiveCameraImpl::operator=(
    const PerspectiveCameraImpl& other) {
  camera_view_point_ = other.camera_view_point_;
  camera_direction_ = other.camera_direction_;
  camera_up_vector_ = other.camera_up_vector_;
  field_of_view_ = CopiedFieldOfView(other.field_of_view_);
  return *this;
}

PerspectiveCameraImpl::PerspectiveCameraImpl(const PerspectiveCamera& other)
    : camera_view_point_(other.GetCameraViewPoint()),
      camera_direction_(other.GetCameraDirection()),
      camera_up_vector_(other.GetCameraUpVector()),
      field_of_view_(CopiedFieldOfView(other.GetFieldOfView())) {}

// The 3.0 value is judged by the 2.1 bounds of this namespace.
PerspectiveCameraImpl::PerspectiveCameraImpl(
    const bcf30::PerspectiveCamera& source)
    : camera_view_point_(source.GetCameraViewPoint()),
      camera_direction_(source.GetCameraDirection()),
      camera_up_vector_(source.GetCameraUpVector()),
      field_of_view_(CopiedFieldOfView(source.GetFieldOfView())) {}

void PerspectiveCameraImpl::SetCameraViewPoint(const bcfcommon::Point& point) {
  camera_view_point_.Assign(point);
}

bool PerspectiveCameraImpl::SetCameraDirection(
    const bcfcommon::Point& direction) {
  return bcfcommon::SetDirectionIfNotZero(camera_direction_, direction);
}

bool PerspectiveCameraImpl::SetCameraUpVector(
    const bcfcommon::Point& upVector) {
  return bcfcommon::SetDirectionIfNotZero(camera_up_vector_, upVector);
}

void PerspectiveCameraImpl::SetFieldOfView(double degrees) {
  // A refused value leaves the previous one, not the default: after 45, a call with 200 still
  // leaves 45.
  if (IsFieldOfViewWithinBounds(degrees)) field_of_view_ = degrees;
}

bcfcommon::ReadResult<PerspectiveCamera> PerspectiveCameraImpl::ReadXml(
    const pugi::xml_node& element) {
  auto camera = std::make_unique<PerspectiveCameraImpl>();
  // The members are filled directly, past SetFieldOfView, so that 200 in a file is still 200 in
  // the camera.
  bool ok = bcfcommon::ReadPerspectiveCameraElement(
      element, camera->camera_view_point_, camera->camera_direction_,
      camera->camera_up_vector_, camera->field_of_view_);
  return {std::move(camera), ok};
}

bool WritePerspectiveCamera(pugi::xml_node element,
                            const PerspectiveCamera& camera) {
  // The bounds test is handed over so that the shared writer applies the 2.1 limits. A camera read
  // with 200 makes the result false, whereas a copy of it has 60.0 to write.
  return bcfcommon::WritePerspectiveCameraElement(element, camera,
                                                  IsFieldOfViewWithinBounds);
}

}  // namespace bcf21
