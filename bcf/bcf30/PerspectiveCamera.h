// PerspectiveCamera: the perspective camera of a BCF 3.0 view: a view
// point, a view direction, an up vector, the vertical field of view in
// degrees and the aspect ratio.
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF30_PERSPECTIVECAMERA_H_
#define BCF_BCF30_PERSPECTIVECAMERA_H_

#include <memory>
#include <pugixml.hpp>

#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/common/CameraFrame.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"

namespace bcf10 {
class PerspectiveCamera;
}  // namespace bcf10

namespace bcf20 {
class PerspectiveCamera;
}  // namespace bcf20

namespace bcf21 {
class PerspectiveCamera;
}  // namespace bcf21

namespace bcf30 {

// The field of view is in range when 0 < value < 180; any camera without
// one uses 60.0.
inline constexpr double kDefaultFieldOfView = 60.0;
bool IsFieldOfViewInRange(double value);

class PerspectiveCamera {
 public:
  // Empty when the direction or the up vector is a zero vector (or not
  // finite), or the field of view is out of range; otherwise a camera
  // holding copies of the three points, that field of view and the aspect
  // ratio 2.0.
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
  // Stores the value when 0 < value < 180; any other value is ignored.
  virtual void SetFieldOfView(double degrees) = 0;
  virtual double GetAspectRatio() const = 0;
  // Stores the value when 0 < value <= DBL_MAX (true); otherwise false,
  // unchanged.
  virtual bool SetAspectRatio(double ratio) = 0;

 protected:
  PerspectiveCamera() = default;
  PerspectiveCamera(const PerspectiveCamera&) = default;
  PerspectiveCamera& operator=(const PerspectiveCamera&) = default;
};

class PerspectiveCameraImpl
    : public bcfcommon::CameraFrame<PerspectiveCamera> {
 public:
  PerspectiveCameraImpl() = default;
  // Copies start from the defaults; a field of view or aspect ratio out of
  // range is not taken, so the copy then holds 60.0 or 2.0.
  PerspectiveCameraImpl(const PerspectiveCameraImpl& other);
  PerspectiveCameraImpl& operator=(const PerspectiveCameraImpl& other);
  explicit PerspectiveCameraImpl(const PerspectiveCamera& other);
  // The three points of a 2.1 camera (no zero-vector test), its field of
  // view when 0 < value < 180 (60.0 otherwise, as 2.1 allows 0 and 180),
  // and the aspect ratio 2.0 (2.1 has none).
  explicit PerspectiveCameraImpl(const bcf21::PerspectiveCamera& camera);
  // The same for a 2.0 and a 1.0 camera (both allow 0 and 180 too).
  explicit PerspectiveCameraImpl(const bcf20::PerspectiveCamera& camera);
  explicit PerspectiveCameraImpl(const bcf10::PerspectiveCamera& camera);
  ~PerspectiveCameraImpl() override = default;

  double GetFieldOfView() const override { return field_of_view_; }
  void SetFieldOfView(double degrees) override;
  double GetAspectRatio() const override { return aspect_ratio_; }
  bool SetAspectRatio(double ratio) override;

  // Reads a PerspectiveCamera element. All five children are required; a
  // missing one clears ok and keeps its default. Values are kept as read,
  // without the setters' rules.
  static bcfcommon::ReadResult<PerspectiveCamera> ReadXml(
      const pugi::xml_node& element);

  // Writes the five children into element (the PerspectiveCamera
  // element). A zero or non-finite direction or up vector, a field of view
  // or aspect ratio out of range and any non-finite number are left out
  // and make the result false.
  [[nodiscard]] bool WriteXml(pugi::xml_node element) const;

 private:
  void Assign(const PerspectiveCamera& other);

  double field_of_view_ = kDefaultFieldOfView;
  double aspect_ratio_ = kDefaultAspectRatio;
};

// Writes the children of PerspectiveCamera for any camera, read through
// the interface (as PerspectiveCameraImpl::WriteXml).
[[nodiscard]] bool WritePerspectiveCamera(pugi::xml_node element,
                            const PerspectiveCamera& camera);

}  // namespace bcf30

#endif  // BCF_BCF30_PERSPECTIVECAMERA_H_
