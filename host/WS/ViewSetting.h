// WS and WSX: the host's views. A view group (WSViewGroup) tells what kind
// of view a capture was taken in; a view setting (WSX::ViewSetting) holds
// the camera and the clipping planes of a view.
//
// Driven by the host's thread.

#ifndef HOST_WS_VIEWSETTING_H_
#define HOST_WS_VIEWSETTING_H_

#include "host/OV/Array.h"
#include "host/OV/Optional.h"
#include "host/OV/UniString.h"
#include "host/STW/Object.h"

class WSViewGroup : public STW::Object {
 public:
  enum class Kind { Model3D, Plan, Section, Elevation };

  WSViewGroup(const OV::UniString& name, Kind kind) : name_(name), kind_(kind) {}

  const OV::UniString& GetName() const { return name_; }
  Kind GetKind() const { return kind_; }

 private:
  OV::UniString name_;
  Kind kind_;
};

namespace WSX {

struct Vector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  friend bool operator==(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
};

// A camera: where it stands, where it looks, which way is up, and either
// its field of view in degrees (perspective) or its view-to-world scale
// (orthogonal).
struct Camera {
  Vector3 viewPoint;
  Vector3 direction;
  Vector3 upVector;
  double fieldOfView = 0.0;
  double viewToWorldScale = 0.0;

  friend bool operator==(const Camera& a, const Camera& b) {
    return a.viewPoint == b.viewPoint && a.direction == b.direction &&
           a.upVector == b.upVector && a.fieldOfView == b.fieldOfView &&
           a.viewToWorldScale == b.viewToWorldScale;
  }
};

struct ClipPlane {
  Vector3 location;
  Vector3 normal;

  friend bool operator==(const ClipPlane& a, const ClipPlane& b) {
    return a.location == b.location && a.normal == b.normal;
  }
};

class ViewSetting : public STW::Object {
 public:
  const OV::Optional<Camera>& GetPerspectiveCamera() const {
    return perspective_;
  }
  void SetPerspectiveCamera(const OV::Optional<Camera>& camera) {
    perspective_ = camera;
  }
  const OV::Optional<Camera>& GetOrthogonalCamera() const {
    return orthogonal_;
  }
  void SetOrthogonalCamera(const OV::Optional<Camera>& camera) {
    orthogonal_ = camera;
  }
  const OV::Array<ClipPlane>& GetClipPlanes() const { return planes_; }
  void SetClipPlanes(const OV::Array<ClipPlane>& planes) { planes_ = planes; }

 private:
  OV::Optional<Camera> perspective_;
  OV::Optional<Camera> orthogonal_;
  OV::Array<ClipPlane> planes_;
};

}  // namespace WSX

#endif  // HOST_WS_VIEWSETTING_H_
