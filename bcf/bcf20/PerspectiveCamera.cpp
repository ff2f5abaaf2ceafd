/*
 * Builds, copies, reads and writes the perspective camera of a 2.0 view, with one range test for
 * the field of view shared by Create, the setter and the writer. Reading skips that test, so an
 * out-of-range value can live in a camera until it is copied.
 */
#include "bcf/bcf20/PerspectiveCamera.h"

#include <utility>

#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/common/CameraXml.h"
#include "bcf/common/Xml.h"

namespace bcf20 {

bool IsFieldOfViewInRange(double degrees) {
  // Written so that NaN, which fails every comparison, is out of range.
  return degrees >= 0.0 && degrees <= 180.0;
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

template <class Camera>
void PerspectiveCameraImpl::Assign(const Camera& other) {
  AssignFrame(other);
  // The reset matters when assigning over a used camera: with 90 here and 200 in other, the setter
  // ignores 200, and the result must be 60, not the old 90.
  field_of_view_ = kDefaultFieldOfView;
  SetFieldOfView(other.GetFieldOfView());
}

PerspectiveCameraImpl::PerspectiveCameraImpl(const PerspectiveCameraImpl& other)
    : CameraFrame() {
  Assign(other);
}

PerspectiveCameraImpl& PerspectiveCameraImpl::operator=(
    const PerspectiveCameraImpl& other) {
  // Without this test, assigning a camera to itself would reset the field of view to 60 before
  // reading it back.
  if (this != &other) Assign(other);
  return *this;
}

PerspectiveCameraImpl::PerspectiveCameraImpl(const PerspectiveCamera& other) {
  Assign(other);
}

PerspectiveCameraImpl::PerspectiveCameraImpl(
    const bcf30::PerspectiveCamera& other) {
  Assign(other);
}

void PerspectiveCameraImpl::SetFieldOfView(double degrees) {
  if (IsFieldOfViewInRange(degrees)) field_of_view_ = degrees;
}

bcfcommon::ReadResult<PerspectiveCamera> PerspectiveCameraImpl::ReadXml(
    const pugi::xml_node& element) {
  auto camera = std::make_unique<PerspectiveCameraImpl>();
  bool ok = camera->ReadFrame(element);
  // Fills the field directly, past SetFieldOfView, so a file's 200 is kept as 200.
  bcfcommon::Fold(bcfcommon::ReadRequiredDouble(element, "FieldOfView",
                                                camera->field_of_view_),
                  ok);
  return {std::move(camera), ok};
}

bool WritePerspectiveCamera(pugi::xml_node element,
                            const PerspectiveCamera& camera) {
  // Handing over the range test makes a stored 200 count as a part left out, so the result is
  // false.
  return bcfcommon::WritePerspectiveCameraElement(element, camera,
                                                  IsFieldOfViewInRange);
}

}  // namespace bcf20
