// The converter's read-only views over BCF 3.0 objects, one adapter per
// view interface. They own nothing and copy nothing but what an operation
// returns by value: the root and topic they read must outlive them.
//
// Used on the host's thread while the import that made them runs.

#ifndef KESTRUNE_BCFADAPTERS_H_
#define KESTRUNE_BCFADAPTERS_H_

#include "Kestrune/ViewInterfaces.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Geometry.h"

namespace BCFConverter {

// The root of the adapter tree. Viewpoint adapters it hands out point straight at the BCF objects
// and not back at it, so they stay usable after it is gone.
class VisualizationDescriptorBCFAdapter : public IVisualizationDescriptor {
 public:
  // Both pointers must be non-null, because the getters dereference them without a test.
  VisualizationDescriptorBCFAdapter(const bcf30::Topic* topic,
                                    const bcf30::BCF* root)
      : topic_(topic), root_(root) {}

  // Converts and sorts anew on each call, so keep the result instead of calling this in a loop.
  std::vector<std::unique_ptr<IViewpoint>> GetViewpoints() const override;
  // No value can mean an unknown name or a reference that leads to no stored document; the caller
  // cannot tell which.
  std::optional<std::vector<uint8_t>> GetDocument(
      const std::string& fileName) const override;

 private:
  const bcf30::Topic* topic_;
  // Read by GetDocument alone: the topic holds just the reference, and the root turns its GUID
  // into the bytes.
  const bcf30::BCF* root_;
};

class ViewpointBCFAdapter : public IViewpoint {
 public:
  explicit ViewpointBCFAdapter(const bcf30::Viewpoint* viewpoint)
      : viewpoint_(viewpoint) {}

  OV::Guid GetGuid() const override;
  // The caller gets its own copy of the bytes on each call.
  std::optional<std::vector<uint8_t>> GetSnapshot() const override;
  std::unique_ptr<IVisualizationInfo> GetVisualizationInfo() const override;

 private:
  const bcf30::Viewpoint* viewpoint_;
};

// Every part is optional: the visibility and the cameras come back as null when absent, the
// clipping planes as an empty list.
class VisualizationInfoBCFAdapter : public IVisualizationInfo {
 public:
  explicit VisualizationInfoBCFAdapter(const bcf30::VisualizationInfo* info)
      : info_(info) {}

  std::unique_ptr<IComponentVisibility> GetComponentVisibility() const override;
  std::unique_ptr<IPerspectiveCamera> GetPerspectiveCamera() const override;
  std::unique_ptr<IOrthogonalCamera> GetOrthogonalCamera() const override;
  std::vector<std::unique_ptr<IClippingPlane>> GetClippingPlanes()
      const override;

 private:
  const bcf30::VisualizationInfo* info_;
};

// The two getters belong together: with a default of true and two exceptions, everything is
// visible but those two components; with false, only those two are.
class ComponentVisibilityBCFAdapter : public IComponentVisibility {
 public:
  explicit ComponentVisibilityBCFAdapter(
      const bcf30::ComponentVisibility* visibility)
      : visibility_(visibility) {}

  bool GetDefaultVisibility() const override;
  std::vector<std::string> GetExceptions() const override;

 private:
  const bcf30::ComponentVisibility* visibility_;
};

// Differs from the perspective adapter in its last getter, which passes on the stored
// view-to-world scale unchanged.
class OrthogonalCameraBCFAdapter : public IOrthogonalCamera {
 public:
  explicit OrthogonalCameraBCFAdapter(const bcf30::OrthogonalCamera* camera)
      : camera_(camera) {}

  Point3D GetCameraUpVector() const override;
  Point3D GetCameraDirection() const override;
  Point3D GetCameraViewPoint() const override;
  double GetViewToWorldScale() const override;

 private:
  const bcf30::OrthogonalCamera* camera_;
};

// The field of view is passed on as stored, with no change of unit.
class PerspectiveCameraBCFAdapter : public IPerspectiveCamera {
 public:
  explicit PerspectiveCameraBCFAdapter(const bcf30::PerspectiveCamera* camera)
      : camera_(camera) {}

  Point3D GetCameraUpVector() const override;
  Point3D GetCameraDirection() const override;
  Point3D GetCameraViewPoint() const override;
  double GetFieldOfView() const override;

 private:
  const bcf30::PerspectiveCamera* camera_;
};

// Describes a plane by a point on it and a direction, both copied coordinate by coordinate without
// normalising.
class ClippingPlaneBCFAdapter : public IClippingPlane {
 public:
  explicit ClippingPlaneBCFAdapter(const bcfcommon::ClippingPlane* plane)
      : plane_(plane) {}

  Point3D GetLocation() const override;
  Point3D GetDirection() const override;

 private:
  const bcfcommon::ClippingPlane* plane_;
};

}  // namespace BCFConverter

#endif  // KESTRUNE_BCFADAPTERS_H_
