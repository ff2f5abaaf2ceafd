// A 1.0 visualization info and its cameras in the 3.0 model: its
// components, which 1.0 keeps in one list without any state, are the
// view's selection.

#include <vector>

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf10/VisualizationInfo.h"

namespace bcf30 {

OrthogonalCameraImpl::OrthogonalCameraImpl(
    const bcf10::OrthogonalCamera& camera)
    : view_to_world_scale_(camera.GetViewToWorldScale()) {
  AssignFrame(camera);
}

// The angle passes through UpgradedFieldOfView because 3.0 cannot hold one outside 0 to 180: 60 is
// kept, 200 is replaced. The orthogonal scale above needs no such step.
PerspectiveCameraImpl::PerspectiveCameraImpl(
    const bcf10::PerspectiveCamera& camera)
    : field_of_view_(UpgradedFieldOfView(camera.GetFieldOfView())) {
  AssignFrame(camera);
}

// The guid comes from the caller, which passes the topic's. Visibility, colourings and bitmaps are
// not initialized from info, as 1.0 components carry no state to derive them from.
VisualizationInfoImpl::VisualizationInfoImpl(
    const bcf10::VisualizationInfo& info, const bcfcommon::Guid& guid)
    : guid_(guid), selection_(CloneComponents(info.GetComponents())) {
  // Null entries are dropped and the order is kept: {a, null, b} becomes {a, b}.
  std::erase(selection_, nullptr);
  AssignViewGeometry(info, lines_, clipping_planes_, orthogonal_camera_,
                     perspective_camera_);
}

// Only the component list is taken out of info; the geometry is still read from it in the body, so
// info must stay intact until then.
VisualizationInfoImpl::VisualizationInfoImpl(bcf10::VisualizationInfoImpl&& info,
                                             const bcfcommon::Guid& guid)
    : guid_(guid), selection_(TakeComponents(info.MutableComponents())) {
  std::erase(selection_, nullptr);
  AssignViewGeometry(info, lines_, clipping_planes_, orthogonal_camera_,
                     perspective_camera_);
}

std::unique_ptr<VisualizationInfo> TakeVisualizationInfo(
    std::unique_ptr<bcf10::VisualizationInfo> info,
    const bcfcommon::Guid& key) {
  // The cast fails for a null info as well as for another implementation of the interface; both go
  // on to the copying conversion below.
  if (auto* own = dynamic_cast<bcf10::VisualizationInfoImpl*>(info.get())) {
    return std::make_unique<VisualizationInfoImpl>(std::move(*own), key);
  }
  return ConvertVisualizationInfo(info.get(), key);
}

}  // namespace bcf30
