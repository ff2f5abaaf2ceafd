#include "bcf/bcf21/VisualizationInfo.h"

#include "bcf/common/Lists.h"

namespace bcf21 {

namespace {

// A copy into this version's implementation; null for null.
template <typename Impl, typename T>
std::unique_ptr<Impl> CopyOf(const T* object) {
  return object != nullptr ? std::make_unique<Impl>(*object) : nullptr;
}

// Shown unless listed: what a view holds when it says nothing of
// visibility.
constexpr bool kShowEverything = true;

}  // namespace

std::unique_ptr<VisualizationInfo> VisualizationInfo::Create(
    const bcfcommon::Guid& guid) {
  if (guid.IsNil()) return nullptr;
  return std::make_unique<VisualizationInfoImpl>(guid);
}

VisualizationInfoImpl::VisualizationInfoImpl()
    : visibility_(kShowEverything) {}

VisualizationInfoImpl::VisualizationInfoImpl(const bcfcommon::Guid& guid)
    : guid_(guid), visibility_(kShowEverything) {}

VisualizationInfoImpl::VisualizationInfoImpl(const VisualizationInfoImpl& other)
    : VisualizationInfo() {
  Assign(other);
}

VisualizationInfoImpl& VisualizationInfoImpl::operator=(
    const VisualizationInfoImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

VisualizationInfoImpl::VisualizationInfoImpl(const VisualizationInfo& other) {
  Assign(other);
}

VisualizationInfoImpl::VisualizationInfoImpl(
    const bcf30::VisualizationInfo& source)
    : guid_(source.GetGuid()),
      selection_(ConvertComponents(source.GetSelection())),
      visibility_(kShowEverything),
      coloring_(bcfcommon::ConvertList<ComponentColoringImpl, ComponentColoring>(
          source.GetColoring())),
      orthogonal_camera_(
          CopyOf<OrthogonalCameraImpl>(source.GetOrthogonalCamera().get())),
      perspective_camera_(
          CopyOf<PerspectiveCameraImpl>(source.GetPerspectiveCamera().get())),
      lines_(bcfcommon::CopyLines(source.GetLines())),
      clipping_planes_(bcfcommon::CopyClippingPlanes(source.GetClippingPlanes())),
      bitmaps_(bcfcommon::ConvertList<BitmapImpl, Bitmap>(source.GetBitmaps())) {
  if (const bcf30::ComponentVisibility* visibility =
          source.GetVisibility().get()) {
    view_setup_hints_ =
        CopyOf<ViewSetupHintsImpl>(visibility->GetViewSetupHints().get());
    visibility_ = ComponentVisibilityImpl(*visibility);
  }
}

void VisualizationInfoImpl::Assign(const VisualizationInfo& other) {
  guid_ = other.GetGuid();
  view_setup_hints_ =
      CopyOf<ViewSetupHintsImpl>(other.GetViewSetupHints().get());
  bcfcommon::AssignList<ComponentImpl>(selection_, other.GetSelection());
  visibility_ = ComponentVisibilityImpl(other.GetVisibility());
  bcfcommon::AssignList<ComponentColoringImpl>(coloring_, other.GetColoring());
  orthogonal_camera_ =
      CopyOf<OrthogonalCameraImpl>(other.GetOrthogonalCamera().get());
  perspective_camera_ =
      CopyOf<PerspectiveCameraImpl>(other.GetPerspectiveCamera().get());
  bcfcommon::AssignLines(lines_, other.GetLines());
  bcfcommon::AssignClippingPlanes(clipping_planes_, other.GetClippingPlanes());
  bcfcommon::AssignList<BitmapImpl>(bitmaps_, other.GetBitmaps());
}

void VisualizationInfoImpl::SetViewSetupHints(const ViewSetupHints* hints) {
  view_setup_hints_ = CopyOf<ViewSetupHintsImpl>(hints);
}

uint32_t VisualizationInfoImpl::AddSelection(const Component& component) {
  return bcfcommon::AddCopy<ComponentImpl>(selection_, component);
}

bool VisualizationInfoImpl::RemoveSelection(uint32_t index) {
  return bcfcommon::RemoveAt(selection_, index);
}

uint32_t VisualizationInfoImpl::AddColoring(const ComponentColoring& coloring) {
  return bcfcommon::AddCopy<ComponentColoringImpl>(coloring_, coloring);
}

bool VisualizationInfoImpl::RemoveColoring(uint32_t index) {
  return bcfcommon::RemoveAt(coloring_, index);
}

void VisualizationInfoImpl::SetOrthogonalCamera(
    const OrthogonalCamera* camera) {
  orthogonal_camera_ = CopyOf<OrthogonalCameraImpl>(camera);
}

void VisualizationInfoImpl::SetPerspectiveCamera(
    const PerspectiveCamera* camera) {
  perspective_camera_ = CopyOf<PerspectiveCameraImpl>(camera);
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

uint32_t VisualizationInfoImpl::AddBitmap(const Bitmap& bitmap) {
  return bcfcommon::AddCopy<BitmapImpl>(bitmaps_, bitmap);
}

bool VisualizationInfoImpl::RemoveBitmap(uint32_t index) {
  return bcfcommon::RemoveAt(bitmaps_, index);
}

}  // namespace bcf21
