// PerspectiveCamera: the perspective camera of a BCF 2.1 view: a view
// point, a view direction, an up vector and the vertical field of view in
// degrees (2.1 has no aspect ratio).
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF21_PERSPECTIVECAMERA_H_
#define BCF_BCF21_PERSPECTIVECAMERA_H_

#include <memory>

#include <pugixml.hpp>

#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {

// The field of view is within bounds when 0 <= value <= 180 (both ends
// included; NaN is not); any camera without one uses 60.0.
inline constexpr double kFieldOfViewLowerBound = 0.0;
inline constexpr double kFieldOfViewUpperBound = 180.0;
inline constexpr double kDefaultFieldOfView = 60.0;
bool IsFieldOfViewWithinBounds(double value);

class PerspectiveCamera {
 public:
  // Empty when the direction or the up vector is a zero vector (or not
  // finite), or the field of view is not within bounds; otherwise a camera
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
  // As held: a file may give a value outside the bounds.
  virtual double GetFieldOfView() const = 0;
  // Stores the value when it is within bounds; any other is ignored.
  virtual void SetFieldOfView(double degrees) = 0;

 protected:
  PerspectiveCamera() = default;
  PerspectiveCamera(const PerspectiveCamera&) = default;
  PerspectiveCamera& operator=(const PerspectiveCamera&) = default;
};

class PerspectiveCameraImpl : public PerspectiveCamera {
 public:
  // Three points (0, 0, 0) and the field of view 60.0.
  PerspectiveCameraImpl() = default;
  // Copies take the three points, and the field of view only when it is
  // within bounds (60.0 otherwise).
  PerspectiveCameraImpl(const PerspectiveCameraImpl& other);
  PerspectiveCameraImpl& operator=(const PerspectiveCameraImpl& other);
  explicit PerspectiveCameraImpl(const PerspectiveCamera& other);
  // A 3.0 camera as a copy does, points unchecked; its aspect ratio is
  // dropped.
  explicit PerspectiveCameraImpl(const bcf30::PerspectiveCamera& source);
  ~PerspectiveCameraImpl() override = default;

  const bcfcommon::Point& GetCameraViewPoint() const override {
    return camera_view_point_;
  }
  void SetCameraViewPoint(const bcfcommon::Point& point) override;
  const bcfcommon::Point& GetCameraDirection() const override {
    return camera_direction_;
  }
  bool SetCameraDirection(const bcfcommon::Point& direction) override;
  const bcfcommon::Point& GetCameraUpVector() const override {
    return camera_up_vector_;
  }
  bool SetCameraUpVector(const bcfcommon::Point& upVector) override;
  double GetFieldOfView() const override { return field_of_view_; }
  void SetFieldOfView(double degrees) override;

  // Reads a PerspectiveCamera element as the file holds it: the three
  // points and "FieldOfView", each required (a missing one keeps its
  // default and clears ok); the field of view is kept as read, also
  // outside the bounds.
  static bcfcommon::ReadResult<PerspectiveCamera> ReadXml(
      const pugi::xml_node& element);

 private:
  // The copies' rule: a value outside the bounds gives the default.
  static double CopiedFieldOfView(double value);

  bcfcommon::PointImpl camera_view_point_;
  bcfcommon::PointImpl camera_direction_;
  bcfcommon::PointImpl camera_up_vector_;
  double field_of_view_ = kDefaultFieldOfView;
};

// Fills element (a PerspectiveCamera element the caller appended) for any
// camera: the three points and "FieldOfView". A zero or non-finite
// direction or up vector, or a field of view outside the bounds, is left
// out and makes the result false.
[[nodiscard]] bool WritePerspectiveCamera(pugi::xml_node element,
                                          const PerspectiveCamera& camera);

}  // namespace bcf21

#endif  // BCF_BCF21_PERSPECTIVECAMERA_H_
