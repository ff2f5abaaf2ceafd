// PerspectiveCamera: the perspective camera of a BCF 1.0 view: a view
// point, a view direction, an up vector and the vertical field of view in
// degrees.
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF10_PERSPECTIVECAMERA_H_
#define BCF_BCF10_PERSPECTIVECAMERA_H_

#include <memory>

#include <pugixml.hpp>

#include "bcf/common/CameraFrame.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class PerspectiveCamera;
}  // namespace bcf30

namespace bcf10 {

// The field of view is in range when 0 <= value <= 180 (both bounds
// included, unlike 3.0); a camera without one uses 60.0.
inline constexpr double kMinFieldOfView = 0.0;
inline constexpr double kMaxFieldOfView = 180.0;
inline constexpr double kDefaultFieldOfView = 60.0;
bool IsFieldOfViewInRange(double value);

class PerspectiveCamera {
 public:
  // Null when the direction or the up vector is a zero vector (or not
  // finite), or the field of view is out of range; otherwise a camera
  // holding copies of the three points and that field of view.
  static std::unique_ptr<PerspectiveCamera> Create(
      const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
      const bcfcommon::Point& upVector, double fieldOfView);

  virtual ~PerspectiveCamera() = default;

  virtual const bcfcommon::Point& GetCameraViewPoint() const = 0;
  // Copies the coordinates; no check.
  virtual void SetCameraViewPoint(const bcfcommon::Point& point) = 0;
  virtual const bcfcommon::Point& GetCameraDirection() const = 0;
  // Refuses a zero vector or one that is not finite (false, unchanged);
  // the vector is not normalised.
  virtual bool SetCameraDirection(const bcfcommon::Point& direction) = 0;
  virtual const bcfcommon::Point& GetCameraUpVector() const = 0;
  // As SetCameraDirection.
  virtual bool SetCameraUpVector(const bcfcommon::Point& upVector) = 0;
  virtual double GetFieldOfView() const = 0;
  // Stores the value when it is in range; any other value is ignored.
  virtual void SetFieldOfView(double degrees) = 0;

 protected:
  PerspectiveCamera() = default;
  PerspectiveCamera(const PerspectiveCamera&) = default;
  PerspectiveCamera& operator=(const PerspectiveCamera&) = default;
};

class PerspectiveCameraImpl : public bcfcommon::CameraFrame<PerspectiveCamera> {
 public:
  // Zero points, field of view 60.0.
  PerspectiveCameraImpl() = default;
  // Copies keep the three points as they are and take the field of view
  // through SetFieldOfView: one out of range (only a file can hold it)
  // leaves a new copy at 60.0 and an assigned camera at its own value.
  PerspectiveCameraImpl(const PerspectiveCameraImpl& other);
  explicit PerspectiveCameraImpl(const PerspectiveCamera& other);
  PerspectiveCameraImpl& operator=(const PerspectiveCameraImpl& other);
  PerspectiveCameraImpl& operator=(const PerspectiveCamera& other);
  // The three points of a 3.0 camera as they are, and its field of view
  // when in range here (else 60.0); the aspect ratio is dropped.
  explicit PerspectiveCameraImpl(const bcf30::PerspectiveCamera& other);
  ~PerspectiveCameraImpl() override = default;

  double GetFieldOfView() const override { return field_of_view_; }
  void SetFieldOfView(double degrees) override;

  // Reads a PerspectiveCamera element as the file holds it: the three
  // points (zero vectors too) and "FieldOfView", each required (a missing
  // one, or a field of view that is no finite number, keeps its default
  // and clears ok). The field of view is kept as read, also out of range;
  // a copy of the camera then holds 60.0.
  static bcfcommon::ReadResult<PerspectiveCamera> ReadXml(
      const pugi::xml_node& element);

 private:
  void Assign(const PerspectiveCamera& other);

  double field_of_view_ = kDefaultFieldOfView;
};

// Fills element (a PerspectiveCamera element the caller appended) for any
// camera, as 2.0 and 2.1 write it: the three points and "FieldOfView". A
// zero or non-finite direction or up vector, or a field of view out of
// range, is left out and makes the result false.
[[nodiscard]] bool WritePerspectiveCamera(pugi::xml_node element,
                                          const PerspectiveCamera& camera);

}  // namespace bcf10

#endif  // BCF_BCF10_PERSPECTIVECAMERA_H_
