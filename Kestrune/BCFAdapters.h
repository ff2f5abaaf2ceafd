// The converter's read-only views over BCF 3.0 objects, one adapter per
// view interface. They own nothing and copy nothing but what an operation
// returns by value: the root and topic they read must outlive them. The
// IFC texts of a topic's visibility exceptions may be made ahead
// (PreparedExceptions), in a library task that only reads the topic.
//
// Used on the host's thread while the import that made them runs;
// PreparedExceptions::Of may run on any thread while nothing changes the
// topic.

#ifndef KESTRUNE_BCFADAPTERS_H_
#define KESTRUNE_BCFADAPTERS_H_

#include <optional>
#include <string>
#include <vector>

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

// The IFC texts of every visibility's exceptions in one topic, made before
// the host asks for them. Each visibility's texts are handed over once; a
// second request makes them again.
class PreparedExceptions {
 public:
  // The texts of every viewpoint of topic that has a visibility.
  static PreparedExceptions Of(const bcf30::Topic& topic);

  // The texts made for visibility, moved out; no value when none were
  // made or they were handed over already.
  std::optional<std::vector<std::string>> Take(
      const bcf30::ComponentVisibility* visibility);

 private:
  struct Texts {
    const bcf30::ComponentVisibility* visibility;
    std::optional<std::vector<std::string>> texts;
  };
  std::vector<Texts> texts_;
};

// The IFC texts of the visibility's exceptions, in order.
std::vector<std::string> ExceptionTexts(
    const bcf30::ComponentVisibility& visibility);

class VisualizationDescriptorBCFAdapter : public IVisualizationDescriptor {
 public:
  // prepared may be null, else it must outlive the adapter and the views
  // it hands out.
  VisualizationDescriptorBCFAdapter(const bcf30::Topic* topic,
                                    const bcf30::BCF* root,
                                    PreparedExceptions* prepared = nullptr)
      : topic_(topic), root_(root), prepared_(prepared) {}

  std::vector<std::unique_ptr<IViewpoint>> GetViewpoints() const override;
  std::optional<std::vector<uint8_t>> GetDocument(
      const std::string& fileName) const override;

 private:
  const bcf30::Topic* topic_;
  const bcf30::BCF* root_;
  PreparedExceptions* prepared_;
};

class ViewpointBCFAdapter : public IViewpoint {
 public:
  explicit ViewpointBCFAdapter(const bcf30::Viewpoint* viewpoint,
                               PreparedExceptions* prepared = nullptr)
      : viewpoint_(viewpoint), prepared_(prepared) {}

  OV::Guid GetGuid() const override;
  std::optional<std::vector<uint8_t>> GetSnapshot() const override;
  std::unique_ptr<IVisualizationInfo> GetVisualizationInfo() const override;

 private:
  const bcf30::Viewpoint* viewpoint_;
  PreparedExceptions* prepared_;
};

class VisualizationInfoBCFAdapter : public IVisualizationInfo {
 public:
  explicit VisualizationInfoBCFAdapter(const bcf30::VisualizationInfo* info,
                                       PreparedExceptions* prepared = nullptr)
      : info_(info), prepared_(prepared) {}

  std::unique_ptr<IComponentVisibility> GetComponentVisibility() const override;
  std::unique_ptr<IPerspectiveCamera> GetPerspectiveCamera() const override;
  std::unique_ptr<IOrthogonalCamera> GetOrthogonalCamera() const override;
  std::vector<std::unique_ptr<IClippingPlane>> GetClippingPlanes()
      const override;

 private:
  const bcf30::VisualizationInfo* info_;
  PreparedExceptions* prepared_;
};

class ComponentVisibilityBCFAdapter : public IComponentVisibility {
 public:
  explicit ComponentVisibilityBCFAdapter(
      const bcf30::ComponentVisibility* visibility,
      PreparedExceptions* prepared = nullptr)
      : visibility_(visibility), prepared_(prepared) {}

  bool GetDefaultVisibility() const override;
  // The prepared texts when there are any left, else made now.
  std::vector<std::string> GetExceptions() const override;

 private:
  const bcf30::ComponentVisibility* visibility_;
  PreparedExceptions* prepared_;
};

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
