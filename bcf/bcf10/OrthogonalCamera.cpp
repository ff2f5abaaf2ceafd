/*
 * Builds, copies, converts, reads and writes the parallel camera of a view. The three points sit
 * in the shared CameraFrame base and only the scale is held here. Create passes the vectors
 * through the setters that can refuse them, while copies, the 3.0 conversion and ReadXml take what
 * the source holds.
 */
#include "bcf/bcf10/OrthogonalCamera.h"

#include <utility>

#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/common/CameraXml.h"

namespace bcf10 {

std::unique_ptr<OrthogonalCamera> OrthogonalCamera::Create(
    const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
    const bcfcommon::Point& upVector, double viewToWorldScale) {
  auto camera = std::make_unique<OrthogonalCameraImpl>();
  // A refused direction ends the test before the up vector is tried; either refusal discards the
  // half-built camera, so the caller gets null.
  if (!camera->SetCameraDirection(direction) ||
      !camera->SetCameraUpVector(upVector)) {
    return nullptr;
  }
  camera->SetCameraViewPoint(viewPoint);
  camera->SetViewToWorldScale(viewToWorldScale);
  return camera;
}

// The base starts from its defaults; Assign then fills both frame and scale.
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

OrthogonalCameraImpl& OrthogonalCameraImpl::operator=(
    const OrthogonalCamera& other) {
  // Compares interface pointers, so a camera assigned to itself through its interface is caught
  // too.
  if (this != &other) Assign(other);
  return *this;
}

OrthogonalCameraImpl::OrthogonalCameraImpl(const bcf30::OrthogonalCamera& other)
    : view_to_world_scale_(other.GetViewToWorldScale()) {
  AssignFrame(other);
}

void OrthogonalCameraImpl::Assign(const OrthogonalCamera& other) {
  AssignFrame(other);
  view_to_world_scale_ = other.GetViewToWorldScale();
}

bcfcommon::ReadResult<OrthogonalCamera> OrthogonalCameraImpl::ReadXml(
    const pugi::xml_node& element) {
  auto camera = std::make_unique<OrthogonalCameraImpl>();
  // The scale is read straight into the member. The camera is returned even when ok is false.
  const bool ok =
      camera->ReadFrameAndNumber(element, "ViewToWorldScale", camera->view_to_world_scale_);
  return {std::move(camera), ok};
}

bool WriteOrthogonalCamera(pugi::xml_node element,
                           const OrthogonalCamera& camera) {
  return bcfcommon::WriteOrthogonalCameraElement(element, camera);
}

}  // namespace bcf10
