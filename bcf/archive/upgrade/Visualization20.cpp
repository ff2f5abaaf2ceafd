// A 2.0 visualization info and its parts in the 3.0 model. 2.0 keeps one
// list of components, each with its own selected, visible and colour
// state; 3.0 keeps a selection, a visibility and colourings, so the list
// is regrouped. Values are taken as the 2.0 objects hold them; only what
// 3.0 cannot hold is replaced (a field of view outside 0 to 180, a bitmap
// format other than PNG and JPEG).

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf20/VisualizationInfo.h"
#include "bcf/common/Text.h"

namespace bcf30 {

namespace {

std::unique_ptr<Component> ConvertComponent(const bcf20::Component& component) {
  return std::make_unique<ComponentImpl>(component.GetIfcGuid(),
                                         component.GetOriginatingSystem(),
                                         component.GetAuthoringToolId());
}

// A colour 3.0 can hold: a component with any other colour text counts as
// uncoloured.
bool IsColored(const bcf20::Component& component) {
  return bcfcommon::IsColorText(component.GetColor());
}

// The visibility of a 2.0 view, or null when it says nothing of it. A
// hidden component means the view shows everything but the hidden ones.
// Without one, a component listed only as visible (neither selected nor
// coloured) has no reason to be listed but its visibility: the view then
// shows only the listed components, as 2.0 peers write such views.
std::unique_ptr<ComponentVisibilityImpl> VisibilityOf(
    const bcf20::ComponentList& components) {
  bool anyHidden = false;
  bool anyOnlyVisible = false;
  for (const std::unique_ptr<bcf20::Component>& component : components) {
    if (!component) continue;
    if (!component->GetVisible()) {
      anyHidden = true;
    } else if (!component->GetSelected() && !IsColored(*component)) {
      anyOnlyVisible = true;
    }
  }
  if (!anyHidden && !anyOnlyVisible) return nullptr;
  ComponentList exceptions;
  for (const std::unique_ptr<bcf20::Component>& component : components) {
    if (!component) continue;
    if (!anyHidden || !component->GetVisible()) {
      exceptions.push_back(ConvertComponent(*component));
    }
  }
  auto visibility = std::make_unique<ComponentVisibilityImpl>();
  visibility->SetDefaultVisibility(anyHidden);
  visibility->SetExceptionList(std::move(exceptions));
  return visibility;
}

// One colouring per exact colour text that 3.0 can hold (texts that differ
// only in case are different colours), in the order the colours first
// appear, each with its components in list order.
ComponentColoringList ColoringOf(const bcf20::ComponentList& components) {
  std::vector<std::pair<std::string, ComponentList>> groups;
  std::unordered_map<std::string, size_t> groupOf;
  for (const std::unique_ptr<bcf20::Component>& component : components) {
    if (!component || !IsColored(*component)) continue;
    const std::string& color = component->GetColor();
    auto [entry, added] = groupOf.try_emplace(color, groups.size());
    if (added) groups.emplace_back(color, ComponentList());
    groups[entry->second].second.push_back(ConvertComponent(*component));
  }
  ComponentColoringList coloring;
  coloring.reserve(groups.size());
  for (auto& [color, members] : groups) {
    auto group = std::make_unique<ComponentColoringImpl>(color);
    group->SetComponentList(std::move(members));
    coloring.push_back(std::move(group));
  }
  return coloring;
}

ComponentList SelectionOf(const bcf20::ComponentList& components) {
  ComponentList selection;
  for (const std::unique_ptr<bcf20::Component>& component : components) {
    if (component && component->GetSelected()) {
      selection.push_back(ConvertComponent(*component));
    }
  }
  return selection;
}

}  // namespace

OrthogonalCameraImpl::OrthogonalCameraImpl(
    const bcf20::OrthogonalCamera& camera)
    : view_to_world_scale_(camera.GetViewToWorldScale()) {
  AssignFrame(camera);
}

PerspectiveCameraImpl::PerspectiveCameraImpl(
    const bcf20::PerspectiveCamera& camera)
    : field_of_view_(UpgradedFieldOfView(camera.GetFieldOfView())) {
  AssignFrame(camera);
}

BitmapImpl::BitmapImpl(const bcf20::Bitmap& bitmap) {
  AssignBitmapValues(bitmap, format_, reference_, location_, normal_, up_,
                     height_, data_);
}

VisualizationInfoImpl::VisualizationInfoImpl(
    const bcf20::VisualizationInfo& info)
    : guid_(info.GetGuid()),
      selection_(SelectionOf(info.GetComponents())),
      visibility_(VisibilityOf(info.GetComponents())),
      coloring_(ColoringOf(info.GetComponents())),
      lines_(bcfcommon::CopyLines(info.GetLines())),
      clipping_planes_(bcfcommon::CopyClippingPlanes(info.GetClippingPlanes())),
      bitmaps_(ConvertBitmaps(info.GetBitmaps())) {
  ConvertCameras(info, orthogonal_camera_, perspective_camera_);
}

// The 2.0 components are copied, not taken entry by entry: their memory
// is of a size the new components do not reuse, and freeing them all at
// once, when the older info is destroyed, costs less.
std::unique_ptr<VisualizationInfo> TakeVisualizationInfo(
    std::unique_ptr<bcf20::VisualizationInfo> info, const bcfcommon::Guid&) {
  return ConvertVisualizationInfo(info.get());
}

}  // namespace bcf30
