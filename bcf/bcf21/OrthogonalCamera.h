// OrthogonalCamera: the parallel-projection camera of a BCF 2.1 view: a
// view point, a view direction, an up vector and the view-to-world scale
// (2.1 has no aspect ratio).
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF21_ORTHOGONALCAMERA_H_
#define BCF_BCF21_ORTHOGONALCAMERA_H_

#include <memory>

#include <pugixml.hpp>

#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {

class OrthogonalCamera {
 public:
  // Empty when the direction or the up vector is a zero vector (or not
  // finite); otherwise a camera holding copies of the three points and the
  // scale as given.
  static std::unique_ptr<OrthogonalCamera> Create(
      const bcfcommon::Point& viewPoint, const bcfcommon::Point& direction,
      const bcfcommon::Point& upVector, double viewToWorldScale);

  virtual ~OrthogonalCamera() = default;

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
  virtual double GetViewToWorldScale() const = 0;
  // Stores any value.
  virtual void SetViewToWorldScale(double scale) = 0;

 protected:
  OrthogonalCamera() = default;
  OrthogonalCamera(const OrthogonalCamera&) = default;
  OrthogonalCamera& operator=(const OrthogonalCamera&) = default;
};

class OrthogonalCameraImpl : public OrthogonalCamera {
 public:
  // Three points (0, 0, 0) and the scale 1.0.
  OrthogonalCameraImpl() = default;
  OrthogonalCameraImpl(const OrthogonalCameraImpl&) = default;
  OrthogonalCameraImpl& operator=(const OrthogonalCameraImpl&) = default;
  // Copies the points and the scale through the interface, unchecked.
  explicit OrthogonalCameraImpl(const OrthogonalCamera& other);
  // The points and the scale of a 3.0 camera, unchecked; its aspect ratio
  // is dropped.
  explicit OrthogonalCameraImpl(const bcf30::OrthogonalCamera& source);
  ~OrthogonalCameraImpl() override = default;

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
  double GetViewToWorldScale() const override { return view_to_world_scale_; }
  void SetViewToWorldScale(double scale) override {
    view_to_world_scale_ = scale;
  }

  // Reads an OrthogonalCamera element as the file holds it (a zero vector
  // too): each of the three points and "ViewToWorldScale" is required, a
  // missing one keeping its default and clearing ok.
  static bcfcommon::ReadResult<OrthogonalCamera> ReadXml(
      const pugi::xml_node& element);

 private:
  bcfcommon::PointImpl camera_view_point_;
  bcfcommon::PointImpl camera_direction_;
  bcfcommon::PointImpl camera_up_vector_;
  double view_to_world_scale_ = 1.0;
};

// Fills element (an OrthogonalCamera element the caller appended) for any
// camera: the three points and "ViewToWorldScale". A zero or non-finite
// direction or up vector is left out and makes the result false.
[[nodiscard]] bool WriteOrthogonalCamera(pugi::xml_node element,
                                         const OrthogonalCamera& camera);

}  // namespace bcf21

#endif  // BCF_BCF21_ORTHOGONALCAMERA_H_
