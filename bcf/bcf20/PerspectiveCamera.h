// PerspectiveCamera: the perspective camera of a BCF 2.0 view: a view
// point, a view direction, an up vector and the vertical field of view in
// degrees (2.0 has no aspect ratio).
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF20_PERSPECTIVECAMERA_H_
#define BCF_BCF20_PERSPECTIVECAMERA_H_

#include <memory>
#include <pugixml.hpp>

#include "bcf/common/CameraFrame.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class PerspectiveCamera;
}  // namespace bcf30

namespace bcf20 {

// The field of view is in range when 0 <= value <= 180, both ends
// included; a camera without one in range uses 60.0.
inline constexpr double kDefaultFieldOfView = 60.0;
bool IsFieldOfViewInRange(double degrees);

class PerspectiveCamera {
 public:
  // Empty when the direction or the up vector is a zero vector (or not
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
  // Stores the value when IsFieldOfViewInRange holds; any other value
  // (NaN included) is ignored.
  virtual void SetFieldOfView(double degrees) = 0;

 protected:
  PerspectiveCamera() = default;
  PerspectiveCamera(const PerspectiveCamera&) = default;
  PerspectiveCamera& operator=(const PerspectiveCamera&) = default;
};

class PerspectiveCameraImpl
    : public bcfcommon::CameraFrame<PerspectiveCamera> {
 public:
  // Points at (0, 0, 0), field of view 60.0.
  PerspectiveCameraImpl() = default;
  // Copies start from the defaults and take the three points as they are
  // and the field of view only when it is in range (only a file can give
  // one that is not), so the copy then holds 60.0.
  PerspectiveCameraImpl(const PerspectiveCameraImpl& other);
  PerspectiveCameraImpl& operator=(const PerspectiveCameraImpl& other);
  explicit PerspectiveCameraImpl(const PerspectiveCamera& other);
  // The same from a 3.0 camera; its aspect ratio has no place in 2.0.
  explicit PerspectiveCameraImpl(const bcf30::PerspectiveCamera& other);
  ~PerspectiveCameraImpl() override = default;

  double GetFieldOfView() const override { return field_of_view_; }
  void SetFieldOfView(double degrees) override;

  // Reads a PerspectiveCamera element as the file holds it: the three
  // points and "FieldOfView", stored without the range test; a missing
  // part keeps its default and clears ok.
  static bcfcommon::ReadResult<PerspectiveCamera> ReadXml(
      const pugi::xml_node& element);

 private:
  template <class Camera>
  void Assign(const Camera& other);

  double field_of_view_ = kDefaultFieldOfView;
};

// Fills element (a PerspectiveCamera element the caller appended) for any
// camera; "FieldOfView" only when IsFieldOfViewInRange holds. False when
// a part was left out.
[[nodiscard]] bool WritePerspectiveCamera(pugi::xml_node element,
                                          const PerspectiveCamera& camera);

}  // namespace bcf20

#endif  // BCF_BCF20_PERSPECTIVECAMERA_H_
