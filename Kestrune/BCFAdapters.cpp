/*
 * Presents one BCF topic to the host as a tree of view interfaces, built step by step as the host
 * asks. The descriptor hands out viewpoints, a viewpoint its visualization info, and that info the
 * visibility, cameras and clipping planes, each request making a new adapter around the stored
 * object. An absent part comes back as null and null list items are left out. Nothing is cached,
 * so the getters can be called repeatedly and in any order.
 */
#include "Kestrune/BCFAdapters.h"

#include <algorithm>
#include <variant>

#include "Kestrune/HostValues.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/DocumentReference.h"

namespace BCFConverter {

namespace {

Point3D ToPoint3D(const bcfcommon::Point& point) {
  return Point3D{point.GetX(), point.GetY(), point.GetZ()};
}

}  // namespace

std::vector<std::unique_ptr<IViewpoint>>
VisualizationDescriptorBCFAdapter::GetViewpoints() const {
  // Keeps the converted GUID beside its viewpoint, so that the sort does not convert it again in
  // every comparison.
  struct Keyed {
    OV::Guid guid;
    const bcf30::Viewpoint* viewpoint;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(topic_->GetViewpoints().size());
  for (const auto& [guid, viewpoint] : topic_->GetViewpoints()) {
    if (viewpoint != nullptr) {
      // The key is the viewpoint's own GUID, the one ViewpointBCFAdapter::GetGuid reports, so the
      // order agrees with what the caller sees.
      keyed.push_back(Keyed{ToHostGuid(viewpoint->GetGuid()), viewpoint.get()});
    }
  }
  // a before b when Compare of a against b is positive.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) {
                     // Must stay strict: with >= two equal GUIDs would each come before the other,
                     // which std::stable_sort does not allow.
                     return a.guid.Compare(b.guid) > 0;
                   });
  std::vector<std::unique_ptr<IViewpoint>> views;
  views.reserve(keyed.size());
  for (const Keyed& k : keyed) {
    views.push_back(std::make_unique<ViewpointBCFAdapter>(k.viewpoint));
  }
  return views;
}

std::optional<std::vector<uint8_t>>
VisualizationDescriptorBCFAdapter::GetDocument(
    const std::string& fileName) const {
  for (const auto& reference : topic_->GetDocumentReferences()) {
    if (reference == nullptr) continue;
    const std::optional<std::string> name = reference->GetFilename();
    // The match is exact, case included; a reference without a file name matches nothing, not even
    // an empty fileName.
    if (!name || *name != fileName) continue;
    // The first reference of that name decides, whatever it holds.
    const std::optional<bcf30::DocumentLocation> where =
        reference->GetDocumentGuidOrUrl();
    // Ends the search: if two references are named plan.pdf and the first has no location, the
    // second is not tried.
    if (!where) return std::nullopt;
    // Only a GUID leads to a document held by the root; any other location gives no value.
    if (const bcfcommon::Guid* guid = std::get_if<bcfcommon::Guid>(&*where)) {
      return root_->GetDocument(*guid);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

OV::Guid ViewpointBCFAdapter::GetGuid() const {
  return ToHostGuid(viewpoint_->GetGuid());
}

std::optional<std::vector<uint8_t>> ViewpointBCFAdapter::GetSnapshot() const {
  return viewpoint_->GetSnapshot();
}

std::unique_ptr<IVisualizationInfo> ViewpointBCFAdapter::GetVisualizationInfo()
    const {
  const auto& info = viewpoint_->GetVisualizationInfo();
  if (info == nullptr) return nullptr;
  return std::make_unique<VisualizationInfoBCFAdapter>(info.get());
}

std::unique_ptr<IComponentVisibility>
VisualizationInfoBCFAdapter::GetComponentVisibility() const {
  const auto& visibility = info_->GetVisibility();
  if (visibility == nullptr) return nullptr;
  return std::make_unique<ComponentVisibilityBCFAdapter>(visibility.get());
}

std::unique_ptr<IPerspectiveCamera>
VisualizationInfoBCFAdapter::GetPerspectiveCamera() const {
  // Looked up independently of the orthogonal camera, so a caller has to test both results for
  // null.
  const auto& camera = info_->GetPerspectiveCamera();
  if (camera == nullptr) return nullptr;
  return std::make_unique<PerspectiveCameraBCFAdapter>(camera.get());
}

std::unique_ptr<IOrthogonalCamera>
VisualizationInfoBCFAdapter::GetOrthogonalCamera() const {
  const auto& camera = info_->GetOrthogonalCamera();
  if (camera == nullptr) return nullptr;
  return std::make_unique<OrthogonalCameraBCFAdapter>(camera.get());
}

std::vector<std::unique_ptr<IClippingPlane>>
VisualizationInfoBCFAdapter::GetClippingPlanes() const {
  std::vector<std::unique_ptr<IClippingPlane>> planes;
  // An upper bound, since null entries count here but are skipped below: three entries with one
  // null give two planes, and later planes move up an index.
  planes.reserve(info_->GetClippingPlanes().size());
  for (const auto& plane : info_->GetClippingPlanes()) {
    if (plane != nullptr) {
      planes.push_back(std::make_unique<ClippingPlaneBCFAdapter>(plane.get()));
    }
  }
  return planes;
}

bool ComponentVisibilityBCFAdapter::GetDefaultVisibility() const {
  return visibility_->GetDefaultVisibility();
}

std::vector<std::string> ComponentVisibilityBCFAdapter::GetExceptions() const {
  std::vector<std::string> texts;
  texts.reserve(visibility_->GetExceptions().size());
  for (const auto& component : visibility_->GetExceptions()) {
    if (component != nullptr) {
      // Only the IFC GUID goes out, as text, in stored order and with duplicates kept.
      texts.push_back(bcfcommon::FormatIfcGuid(component->GetIfcGuid()));
    }
  }
  return texts;
}

Point3D OrthogonalCameraBCFAdapter::GetCameraUpVector() const {
  return ToPoint3D(camera_->GetCameraUpVector());
}
Point3D OrthogonalCameraBCFAdapter::GetCameraDirection() const {
  return ToPoint3D(camera_->GetCameraDirection());
}
Point3D OrthogonalCameraBCFAdapter::GetCameraViewPoint() const {
  return ToPoint3D(camera_->GetCameraViewPoint());
}
double OrthogonalCameraBCFAdapter::GetViewToWorldScale() const {
  return camera_->GetViewToWorldScale();
}

Point3D PerspectiveCameraBCFAdapter::GetCameraUpVector() const {
  return ToPoint3D(camera_->GetCameraUpVector());
}
Point3D PerspectiveCameraBCFAdapter::GetCameraDirection() const {
  return ToPoint3D(camera_->GetCameraDirection());
}
Point3D PerspectiveCameraBCFAdapter::GetCameraViewPoint() const {
  return ToPoint3D(camera_->GetCameraViewPoint());
}
double PerspectiveCameraBCFAdapter::GetFieldOfView() const {
  return camera_->GetFieldOfView();
}

Point3D ClippingPlaneBCFAdapter::GetLocation() const {
  return ToPoint3D(plane_->GetLocation());
}
Point3D ClippingPlaneBCFAdapter::GetDirection() const {
  return ToPoint3D(plane_->GetDirection());
}

}  // namespace BCFConverter
