// A 2.1 visualization info and its parts in the 3.0 model: components,
// visibility with the view setup hints, colourings, cameras and bitmaps.
// Values are taken as the 2.1 objects hold them; only what 3.0 cannot hold
// is replaced (a field of view outside 0 to 180, a bitmap format other
// than PNG and JPEG).

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf21/ComponentColoring.h"
#include "bcf/bcf21/ComponentVisibility.h"
#include "bcf/bcf21/VisualizationInfo.h"

namespace bcf30 {

ViewSetupHintsImpl::ViewSetupHintsImpl(const bcf21::ViewSetupHints& hints)
    : spaces_visible_(hints.GetSpacesVisible()),
      space_boundaries_visible_(hints.GetSpaceBoundariesVisible()),
      openings_visible_(hints.GetOpeningsVisible()) {}

ComponentVisibilityImpl::ComponentVisibilityImpl(
    const bcf21::ComponentVisibility& visibility)
    : exceptions_(CloneComponents(visibility.GetExceptions())),
      default_visibility_(visibility.GetDefaultVisibility()) {}

ComponentColoringImpl::ComponentColoringImpl(
    const bcf21::ComponentColoring& coloring)
    : components_(CloneComponents(coloring.GetComponents())),
      color_(coloring.GetColor()) {}

OrthogonalCameraImpl::OrthogonalCameraImpl(
    const bcf21::OrthogonalCamera& camera)
    : view_to_world_scale_(camera.GetViewToWorldScale()) {
  AssignFrame(camera);
}

PerspectiveCameraImpl::PerspectiveCameraImpl(
    const bcf21::PerspectiveCamera& camera)
    : field_of_view_(UpgradedFieldOfView(camera.GetFieldOfView())) {
  AssignFrame(camera);
}

BitmapImpl::BitmapImpl(const bcf21::Bitmap& bitmap) {
  AssignBitmapValues(bitmap, format_, reference_, location_, normal_, up_,
                     height_, data_);
}

namespace {

// The visibility of a view taken over: its exceptions taken entry by entry
// and its DefaultVisibility, as ComponentVisibilityImpl converts it.
std::unique_ptr<ComponentVisibilityImpl> TakeVisibility(
    bcf21::ComponentVisibilityImpl& visibility) {
  auto taken = std::make_unique<ComponentVisibilityImpl>();
  taken->SetDefaultVisibility(visibility.GetDefaultVisibility());
  taken->SetExceptionList(TakeComponents(visibility.MutableExceptions()));
  return taken;
}

// The colourings of a view taken over, in order (null stays null): each
// one's colour as it is, its components taken entry by entry when it is of
// the library's own, copied otherwise.
ComponentColoringList TakeColoring(bcf21::ComponentColoringList& coloring) {
  ComponentColoringList taken;
  taken.reserve(coloring.size());
  for (const std::unique_ptr<bcf21::ComponentColoring>& entry : coloring) {
    auto* own = dynamic_cast<bcf21::ComponentColoringImpl*>(entry.get());
    if (own == nullptr) {
      taken.push_back(
          entry ? std::make_unique<ComponentColoringImpl>(*entry) : nullptr);
      continue;
    }
    auto group = std::make_unique<ComponentColoringImpl>(own->GetColor());
    group->SetComponentList(TakeComponents(own->MutableComponents()));
    taken.push_back(std::move(group));
  }
  return taken;
}

}  // namespace

void VisualizationInfoImpl::ConvertHintsAndGeometry(
    const bcf21::VisualizationInfo& info) {
  if (const bcf21::ViewSetupHints* hints = info.GetViewSetupHints().get()) {
    const ViewSetupHintsImpl converted(*hints);
    visibility_->SetViewSetupHints(&converted);
  }
  AssignViewGeometry(info, lines_, clipping_planes_, orthogonal_camera_,
                     perspective_camera_);
}

VisualizationInfoImpl::VisualizationInfoImpl(
    const bcf21::VisualizationInfo& info)
    : guid_(info.GetGuid()),
      selection_(CloneComponents(info.GetSelection())),
      // A 2.1 view always has a visibility (a view that says nothing of it
      // shows everything), so the 3.0 view has one too.
      visibility_(
          std::make_unique<ComponentVisibilityImpl>(info.GetVisibility())),
      coloring_(
          bcfcommon::ConvertList<ComponentColoringImpl, ComponentColoring>(
              info.GetColoring())),
      bitmaps_(ConvertBitmaps(info.GetBitmaps())) {
  ConvertHintsAndGeometry(info);
}

VisualizationInfoImpl::VisualizationInfoImpl(bcf21::VisualizationInfoImpl&& info)
    : guid_(info.GetGuid()),
      selection_(TakeComponents(info.MutableSelection())),
      visibility_(TakeVisibility(info.MutableVisibility())),
      coloring_(TakeColoring(info.MutableColoring())),
      bitmaps_(ConvertBitmaps(info.GetBitmaps())) {
  ConvertHintsAndGeometry(info);
}

std::unique_ptr<VisualizationInfo> TakeVisualizationInfo(
    std::unique_ptr<bcf21::VisualizationInfo> info, const bcfcommon::Guid&) {
  if (auto* own = dynamic_cast<bcf21::VisualizationInfoImpl*>(info.get())) {
    return std::make_unique<VisualizationInfoImpl>(std::move(*own));
  }
  return ConvertVisualizationInfo(info.get());
}

}  // namespace bcf30
