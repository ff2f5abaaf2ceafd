#include "bcf/bcf30/OrthogonalCamera.h"

#include <cfloat>

#include "bcf/common/Xml.h"

namespace bcf30 {

bool IsAspectRatioInRange(double value) {
  // Written so that NaN, which fails every comparison, is out of range.
  return value > 0.0 && value <= DBL_MAX;
}

std::unique_ptr<OrthogonalCamera> OrthogonalCamera::Create(
    const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
    const bcfcommon::Point& upVector, double viewToWorldScale) {
  if (!bcfcommon::IsUsableDirection(direction) ||
      !bcfcommon::IsUsableDirection(upVector)) {
    return nullptr;
  }
  auto camera = std::make_unique<OrthogonalCameraImpl>();
  camera->SetCameraViewPoint(viewPoint);
  camera->SetCameraDirection(direction);
  camera->SetCameraUpVector(upVector);
  camera->SetViewToWorldScale(viewToWorldScale);
  return camera;
}

OrthogonalCameraImpl::OrthogonalCameraImpl(const OrthogonalCameraImpl& other)
    : CameraFrame() {
  Assign(other);
}

OrthogonalCameraImpl::OrthogonalCameraImpl(const OrthogonalCamera& other) {
  Assign(other);
}

OrthogonalCameraImpl& OrthogonalCameraImpl::operator=(
    const OrthogonalCameraImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

void OrthogonalCameraImpl::Assign(const OrthogonalCamera& other) {
  AssignFrame(other);
  view_to_world_scale_ = other.GetViewToWorldScale();
  // A value out of range (only a file can hold one) is not carried over.
  SetAspectRatio(other.GetAspectRatio());
}

bool OrthogonalCameraImpl::SetAspectRatio(double ratio) {
  if (!IsAspectRatioInRange(ratio)) return false;
  aspect_ratio_ = ratio;
  return true;
}

bcfcommon::ReadResult<OrthogonalCamera> OrthogonalCameraImpl::ReadXml(
    const pugi::xml_node& element) {
  auto camera = std::make_unique<OrthogonalCameraImpl>();
  bool ok = camera->ReadFrame(element);
  ok = bcfcommon::ReadRequiredDouble(element, "ViewToWorldScale",
                                     camera->view_to_world_scale_) &&
       ok;
  ok = bcfcommon::ReadRequiredDouble(element, "AspectRatio",
                                     camera->aspect_ratio_) &&
       ok;
  return {std::move(camera), ok};
}

bool OrthogonalCameraImpl::WriteXml(pugi::xml_node element) const {
  return WriteOrthogonalCamera(element, *this);
}

bool WriteOrthogonalCamera(pugi::xml_node element,
                           const OrthogonalCamera& camera) {
  bool ok = bcfcommon::AppendCameraFrame(element, camera);
  ok = bcfcommon::AppendDouble(element, "ViewToWorldScale",
                               camera.GetViewToWorldScale()) &&
       ok;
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
