// Read-only views of BCF viewpoints, without any BCF type, for the host.
// On export the host's camera operation returns cameras and clipping
// planes through them; on import the converter hands the host a
// visualization descriptor of one topic, and the host rebuilds the
// entry's views from it.
//
// Objects the converter returns are owned by the receiver. The views the
// converter makes read the archive's model in place: they are valid only
// during the call that hands them over. Used on the host's thread only.

#ifndef KESTRUNE_VIEWINTERFACES_H_
#define KESTRUNE_VIEWINTERFACES_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kestrune/KestruneExport.h"
#include "host/OV/Guid.h"

namespace BCFConverter {

// A point or a direction.
struct Point3D {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

class KESTRUNE_EXPORT IOrthogonalCamera {
 public:
  IOrthogonalCamera();
  IOrthogonalCamera(const IOrthogonalCamera&);
  // Copies nothing.
  IOrthogonalCamera& operator=(const IOrthogonalCamera&);
  virtual ~IOrthogonalCamera();

  virtual Point3D GetCameraUpVector() const = 0;
  virtual Point3D GetCameraDirection() const = 0;
  virtual Point3D GetCameraViewPoint() const = 0;
  // The view-to-world scale.
  virtual double GetViewToWorldScale() const = 0;
};

class KESTRUNE_EXPORT IPerspectiveCamera {
 public:
  IPerspectiveCamera();
  IPerspectiveCamera(const IPerspectiveCamera&);
  // Copies nothing.
  IPerspectiveCamera& operator=(const IPerspectiveCamera&);
  virtual ~IPerspectiveCamera();

  virtual Point3D GetCameraUpVector() const = 0;
  virtual Point3D GetCameraDirection() const = 0;
  virtual Point3D GetCameraViewPoint() const = 0;
  // The vertical field of view in degrees.
  virtual double GetFieldOfView() const = 0;
};

class KESTRUNE_EXPORT IClippingPlane {
 public:
  IClippingPlane();
  IClippingPlane(const IClippingPlane&);
  // Copies nothing.
  IClippingPlane& operator=(const IClippingPlane&);
  virtual ~IClippingPlane();

  virtual Point3D GetLocation() const = 0;
  // The plane's normal, as stored (not normalised).
  virtual Point3D GetDirection() const = 0;
};

class KESTRUNE_EXPORT IComponentVisibility {
 public:
  IComponentVisibility();
  IComponentVisibility(const IComponentVisibility&);
  // Copies nothing.
  IComponentVisibility& operator=(const IComponentVisibility&);
  virtual ~IComponentVisibility();

  // Whether components are shown unless listed as exceptions.
  virtual bool GetDefaultVisibility() const = 0;
  // The exceptions' IFC GUIDs, 22 characters each, in their order.
  virtual std::vector<std::string> GetExceptions() const = 0;
};

class KESTRUNE_EXPORT IVisualizationInfo {
 public:
  IVisualizationInfo();
  IVisualizationInfo(const IVisualizationInfo&);
  // Copies nothing.
  IVisualizationInfo& operator=(const IVisualizationInfo&);
  virtual ~IVisualizationInfo();

  // Each null when the viewpoint has none.
  virtual std::unique_ptr<IComponentVisibility> GetComponentVisibility()
      const = 0;
  virtual std::unique_ptr<IPerspectiveCamera> GetPerspectiveCamera() const = 0;
  virtual std::unique_ptr<IOrthogonalCamera> GetOrthogonalCamera() const = 0;
  // The clipping planes in their order.
  virtual std::vector<std::unique_ptr<IClippingPlane>> GetClippingPlanes()
      const = 0;
};

class KESTRUNE_EXPORT IViewpoint {
 public:
  IViewpoint();
  IViewpoint(const IViewpoint&);
  // Copies nothing.
  IViewpoint& operator=(const IViewpoint&);
  virtual ~IViewpoint();

  // The viewpoint's Guid, read from its upper-case text.
  virtual OV::Guid GetGuid() const = 0;
  // A copy of the snapshot's bytes; no value when there is none.
  virtual std::optional<std::vector<uint8_t>> GetSnapshot() const = 0;
  // Null when the viewpoint has no visualization info.
  virtual std::unique_ptr<IVisualizationInfo> GetVisualizationInfo() const = 0;
};

class KESTRUNE_EXPORT IVisualizationDescriptor {
 public:
  IVisualizationDescriptor();
  IVisualizationDescriptor(const IVisualizationDescriptor&);
  // Copies nothing.
  IVisualizationDescriptor& operator=(const IVisualizationDescriptor&);
  virtual ~IVisualizationDescriptor();

  // One view per viewpoint of the topic, a before b when the Guid of a
  // compares above the Guid of b.
  virtual std::vector<std::unique_ptr<IViewpoint>> GetViewpoints() const = 0;
  // The stored bytes of the first document reference whose file name is
  // fileName (byte for byte); no value when that reference holds a URL,
  // its document is not stored, or no reference has the name.
  virtual std::optional<std::vector<uint8_t>> GetDocument(
      const std::string& fileName) const = 0;
};

}  // namespace BCFConverter

#endif  // KESTRUNE_VIEWINTERFACES_H_
