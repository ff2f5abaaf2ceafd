/*
 * Stores a parallel camera's three points and scale, with two ways in. Create and the setters
 * refuse an unusable direction or up vector. The copies and the XML reader take what they are
 * given, so a zero vector from a file stays in the camera until WriteOrthogonalCamera leaves it
 * out and returns false.
 */
#include "bcf/bcf21/OrthogonalCamera.h"

#include "bcf/common/CameraXml.h"

namespace bcf21 {

std::unique_ptr<OrthogonalCamera> OrthogonalCamera::Create(
    const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
    const bcfcommon::Point& upVector, double viewToWorldScale) {
  auto camera = std::make_unique<OrthogonalCameraImpl>();
  // Each vector is tested by itself: an up vector of (0, 0, 0) ends here with null, and the
  // unique_ptr frees the half-filled camera.
  if (!camera->SetCameraDirection(direction) ||
      !camera->SetCameraUpVector(upVector)) {
    return nullptr;
  }
  camera->SetCameraViewPoint(viewPoint);
  camera->SetViewToWorldScale(viewToWorldScale);
  return camera;
}

// The members are initialised directly because the setters would refuse a non-finite vector and
// leave (0, 0, 0) in the copy.
OrthogonalCameraImpl::OrthogonalCameraImpl(const OrthogonalCamera& other)
    : camera_view_point_(other.GetCameraViewPoint()),
      camera_direction_(other.GetCameraDirection()),
      camera_up_vector_(other.GetCameraUpVector()),
      view_to_world_scale_(other.GetViewToWorldScale()) {}

OrthogonalCameraImpl::OrthogonalCameraImpl(
    const bcf30::OrthogonalCamera& source)
    : camera_view_point_(source.GetCameraViewPoint()),
      camera_direction_(source.GetCameraDirection()),
      camera_up_vector_(source.GetCameraUpVector()),
      view_to_world_scale_(source.GetViewToWorldScale()) {}

void OrthogonalCameraImpl::SetCameraViewPoint(const bcfcommon::Point& point) {
  camera_view_point_.Assign(point);
}

bool OrthogonalCameraImpl::SetCameraDirection(
    const bcfcommon::Point& direction) {
  return bcfcommon::SetDirectionIfNotZero(camera_direction_, direction);
}

bool OrthogonalCameraImpl::SetCameraUpVector(
    const bcfcommon::Point& upVector) {
  return bcfcommon::SetDirectionIfNotZero(camera_up_vector_, upVector);
}

bcfcommon::ReadResult<OrthogonalCamera> OrthogonalCameraImpl::ReadXml(
    const pugi::xml_node& element) {
  // Starting from the defaults means that an element without ViewToWorldScale yields the scale 1.0
  // with ok false.
  auto camera = std::make_unique<OrthogonalCameraImpl>();
  bool ok = bcfcommon::ReadOrthogonalCameraElement(
      element, camera->camera_view_point_, camera->camera_direction_,
      camera->camera_up_vector_, camera->view_to_world_scale_);
  return {std::move(camera), ok};
}

bool WriteOrthogonalCamera(pugi::xml_node element,
                           const OrthogonalCamera& camera) {
  return bcfcommon::WriteOrthogonalCameraElement(element, camera);
}

}  // namespace bcf21
