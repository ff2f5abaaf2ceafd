/*
 * Builds, copies, converts, reads and writes the perspective camera of a view. The points sit in
 * the shared CameraFrame base; the field of view is held here and guarded by one range test, which
 * Create, the setter and the writer share. Reading goes past that test, so a camera from a file
 * can hold a value that a copy of it will not take over.
 */
#include "bcf/bcf10/PerspectiveCamera.h"

#include <utility>

#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/common/CameraXml.h"

namespace bcf10 {

bool IsFieldOfViewInRange(double value) {
  // Written so that NaN, which fails every comparison, is out of range.
  return value >= kMinFieldOfView && value <= kMaxFieldOfView;
}

std::unique_ptr<PerspectiveCamera> PerspectiveCamera::Create(
    const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
    const bcfcommon::Point& upVector, double fieldOfView) {
  // Tested here because SetFieldOfView ignores a bad value silently: 200 would otherwise give a
  // camera at 60 instead of null.
  if (!IsFieldOfViewInRange(fieldOfView)) return nullptr;
  auto camera = std::make_unique<PerspectiveCameraImpl>();
  if (!camera->SetCameraDirection(direction) ||
      !camera->SetCameraUpVector(upVector)) {
    return nullptr;
  }
  camera->SetCameraViewPoint(viewPoint);
  camera->SetFieldOfView(fieldOfView);
  return camera;
}

PerspectiveCameraImpl::PerspectiveCameraImpl(const PerspectiveCameraImpl& other)
    : CameraFrame() {
  Assign(other);
}

PerspectiveCameraImpl::PerspectiveCameraImpl(const PerspectiveCamera& other) {
  Assign(other);
}

PerspectiveCameraImpl& PerspectiveCameraImpl::operator=(
    const PerspectiveCameraImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

PerspectiveCameraImpl& PerspectiveCameraImpl::operator=(
    const PerspectiveCamera& other) {
  if (this != &other) Assign(other);
  return *this;
}

PerspectiveCameraImpl::PerspectiveCameraImpl(
    const bcf30::PerspectiveCamera& other) {
  AssignFrame(other);
  SetFieldOfView(other.GetFieldOfView());
}

void PerspectiveCameraImpl::Assign(const PerspectiveCamera& other) {
  AssignFrame(other);
  // With 200 in other, a camera standing at 45 takes the new points but stays at 45.
  SetFieldOfView(other.GetFieldOfView());
}

void PerspectiveCameraImpl::SetFieldOfView(double degrees) {
  if (IsFieldOfViewInRange(degrees)) field_of_view_ = degrees;
}

bcfcommon::ReadResult<PerspectiveCamera> PerspectiveCameraImpl::ReadXml(
    const pugi::xml_node& element) {
  auto camera = std::make_unique<PerspectiveCameraImpl>();
  // Fills the member directly, not through SetFieldOfView, so that 200 in a file stays visible to
  // the caller.
  const bool ok =
      camera->ReadFrameAndNumber(element, "FieldOfView", camera->field_of_view_);
  return {std::move(camera), ok};
}

bool WritePerspectiveCamera(pugi::xml_node element,
                            const PerspectiveCamera& camera) {
  // The range test is passed along so that the shared writer applies the bounds of 1.0, where 0
  // and 180 are both valid.
  return bcfcommon::WritePerspectiveCameraElement(element, camera,
                                                  IsFieldOfViewInRange);
}

}  // namespace bcf10
