#include "bcf/bcf10/VisualizationInfo.h"

#include <unordered_set>
#include <utility>

#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Lists.h"

namespace bcf10 {

namespace {

template <class Impl, class Camera>
std::unique_ptr<Camera> CopyCamera(const Camera* camera) {
  if (camera == nullptr) return nullptr;
  return std::make_unique<Impl>(*camera);
}

}  // namespace

VisualizationInfoImpl::VisualizationInfoImpl(const VisualizationInfoImpl& other)
    : VisualizationInfo() {
  Assign(other);
}

VisualizationInfoImpl::VisualizationInfoImpl(const VisualizationInfo& other) {
  Assign(other);
}

VisualizationInfoImpl& VisualizationInfoImpl::operator=(
    const VisualizationInfoImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

VisualizationInfoImpl& VisualizationInfoImpl::operator=(
    const VisualizationInfo& other) {
  if (this != &other) Assign(other);
  return *this;
}

VisualizationInfoImpl::VisualizationInfoImpl(
    const bcf30::VisualizationInfo& other)
    : lines_(bcfcommon::CopyLines(other.GetLines())),
      clipping_planes_(
          bcfcommon::CopyClippingPlanes(other.GetClippingPlanes())) {
  std::unordered_set<bcfcommon::Guid> kept;
  for (const std::unique_ptr<bcf30::Component>& selected :
       other.GetSelection()) {
    if (!selected) continue;
    const bcfcommon::Guid& guid = selected->GetIfcGuid();
    if (!guid.IsNil() && !kept.insert(guid).second) continue;
    components_.push_back(std::make_unique<ComponentImpl>(*selected));
  }
  if (other.GetOrthogonalCamera()) {
    orthogonal_camera_ =
        std::make_unique<OrthogonalCameraImpl>(*other.GetOrthogonalCamera());
  }
  if (other.GetPerspectiveCamera()) {
    perspective_camera_ =
        std::make_unique<PerspectiveCameraImpl>(*other.GetPerspectiveCamera());
  }
}

void VisualizationInfoImpl::Assign(const VisualizationInfo& other) {
  bcfcommon::AssignList<ComponentImpl>(components_, other.GetComponents());
  orthogonal_camera_ =
      CopyCamera<OrthogonalCameraImpl>(other.GetOrthogonalCamera().get());
  perspective_camera_ =
      CopyCamera<PerspectiveCameraImpl>(other.GetPerspectiveCamera().get());
  bcfcommon::AssignLines(lines_, other.GetLines());
  bcfcommon::AssignClippingPlanes(clipping_planes_, other.GetClippingPlanes());
}

uint32_t VisualizationInfoImpl::AddComponent(const Component& component) {
  return bcfcommon::AddCopy<ComponentImpl>(components_, component);
}

bool VisualizationInfoImpl::RemoveComponent(uint32_t index) {
  return bcfcommon::RemoveAt(components_, index);
}

void VisualizationInfoImpl::SetOrthogonalCamera(
    const OrthogonalCamera* camera) {
  orthogonal_camera_ = CopyCamera<OrthogonalCameraImpl>(camera);
}

void VisualizationInfoImpl::SetPerspectiveCamera(
    const PerspectiveCamera* camera) {
  perspective_camera_ = CopyCamera<PerspectiveCameraImpl>(camera);
}

uint32_t VisualizationInfoImpl::AddLine(const bcfcommon::Line& line) {
  return bcfcommon::AddLine(lines_, line);
}

bool VisualizationInfoImpl::RemoveLine(uint32_t index) {
  return bcfcommon::RemoveAt(lines_, index);
}

uint32_t VisualizationInfoImpl::AddClippingPlane(
    const bcfcommon::ClippingPlane& plane) {
  return bcfcommon::AddClippingPlane(clipping_planes_, plane);
}

bool VisualizationInfoImpl::RemoveClippingPlane(uint32_t index) {
  return bcfcommon::RemoveAt(clipping_planes_, index);
}

}  // namespace bcf10
