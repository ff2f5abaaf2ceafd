/*
 * Builds, copies, reads and writes the parallel-projection camera of a 2.0 view. The points and
 * vectors live in the CameraFrame base and only the scale is held here, so copying and reading
 * handle the frame first and the scale second. Create tests its vectors, whereas copies and reads
 * keep what the source holds.
 */
#include "bcf/bcf20/OrthogonalCamera.h"

#include <utility>

#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/common/CameraXml.h"
#include "bcf/common/Xml.h"

namespace bcf20 {

std::unique_ptr<OrthogonalCamera> OrthogonalCamera::Create(
    const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
    const bcfcommon::Point& upVector, double viewToWorldScale) {
  // Tested up front because the results of the direction setters below are not looked at. A
  // direction of (0, 0, 0) gives null; the scale is not tested.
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

template <class Camera>
void OrthogonalCameraImpl::Assign(const Camera& other) {
  AssignFrame(other);
  view_to_world_scale_ = other.GetViewToWorldScale();
}

OrthogonalCameraImpl::OrthogonalCameraImpl(const OrthogonalCameraImpl& other)
    : CameraFrame() {
  Assign(other);
}

OrthogonalCameraImpl& OrthogonalCameraImpl::operator=(
    const OrthogonalCameraImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

OrthogonalCameraImpl::OrthogonalCameraImpl(const OrthogonalCamera& other) {
  Assign(other);
}

OrthogonalCameraImpl::OrthogonalCameraImpl(
    const bcf30::OrthogonalCamera& other) {
  Assign(other);
}

bcfcommon::ReadResult<OrthogonalCamera> OrthogonalCameraImpl::ReadXml(
    const pugi::xml_node& element) {
  auto camera = std::make_unique<OrthogonalCameraImpl>();
  bool ok = camera->ReadFrame(element);
  // Runs even when the frame was incomplete, so one missing point does not lose the scale. Fold
  // gathers both outcomes in ok.
  bcfcommon::Fold(bcfcommon::ReadRequiredDouble(element, "ViewToWorldScale",
                                                camera->view_to_world_scale_),
                  ok);
  return {std::move(camera), ok};
}

bool WriteOrthogonalCamera(pugi::xml_node element,
                           const OrthogonalCamera& camera) {
  return bcfcommon::WriteOrthogonalCameraElement(element, camera);
}

}  // namespace bcf20
