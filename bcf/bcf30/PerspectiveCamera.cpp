#include "bcf/bcf30/PerspectiveCamera.h"

#include "bcf/common/Xml.h"

namespace bcf30 {

bool IsFieldOfViewInRange(double value) {
  // Written so that NaN, which fails every comparison, is out of range.
  return value > 0.0 && value < 180.0;
}

std::unique_ptr<PerspectiveCamera> PerspectiveCamera::Create(
    const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
    const bcfcommon::Point& upVector, double fieldOfView) {
  if (!bcfcommon::IsUsableDirection(direction) ||
      !bcfcommon::IsUsableDirection(upVector) ||
      !IsFieldOfViewInRange(fieldOfView)) {
    return nullptr;
  }
  auto camera = std::make_unique<PerspectiveCameraImpl>();
  camera->SetCameraViewPoint(viewPoint);
  camera->SetCameraDirection(direction);
  camera->SetCameraUpVector(upVector);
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

void PerspectiveCameraImpl::Assign(const PerspectiveCamera& other) {
  AssignFrame(other);
  // Values out of range (only a file can hold them) are not carried over.
  SetFieldOfView(other.GetFieldOfView());
  SetAspectRatio(other.GetAspectRatio());
}

void PerspectiveCameraImpl::SetFieldOfView(double degrees) {
  if (IsFieldOfViewInRange(degrees)) field_of_view_ = degrees;
}

bool PerspectiveCameraImpl::SetAspectRatio(double ratio) {
  if (!IsAspectRatioInRange(ratio)) return false;
  aspect_ratio_ = ratio;
  return true;
}

bcfcommon::ReadResult<PerspectiveCamera> PerspectiveCameraImpl::ReadXml(
    const pugi::xml_node& element) {
  auto camera = std::make_unique<PerspectiveCameraImpl>();
  bool ok = camera->ReadFrame(element);
  ok = bcfcommon::ReadRequiredDouble(element, "FieldOfView",
                                     camera->field_of_view_) &&
       ok;
  ok = bcfcommon::ReadRequiredDouble(element, "AspectRatio",
                                     camera->aspect_ratio_) &&
       ok;
  return {std::move(camera), ok};
}

bool PerspectiveCameraImpl::WriteXml(pugi::xml_node element) const {
  return WritePerspectiveCamera(element, *this);
}

bool WritePerspectiveCamera(pugi::xml_node element,
                            const PerspectiveCamera& camera) {
  bool ok = bcfcommon::AppendCameraFrame(element, camera);
  if (IsFieldOfViewInRange(camera.GetFieldOfView())) {
    ok = bcfcommon::AppendDouble(element, "FieldOfView",
                                 camera.GetFieldOfView()) &&
         ok;
  } else {
    ok = false;
  }
  if (IsAspectRatioInRange(camera.GetAspectRatio())) {
    ok = bcfcommon::AppendDouble(element, "AspectRatio",
                                 camera.GetAspectRatio()) &&
         ok;
  } else {
    ok = false;
  }
  return ok;
}

}  // namespace bcf30
