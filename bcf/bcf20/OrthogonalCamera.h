// OrthogonalCamera: the parallel-projection camera of a BCF 2.0 view: a
// view point, a view direction, an up vector and the view-to-world scale
// (2.0 has no aspect ratio).
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF20_ORTHOGONALCAMERA_H_
#define BCF_BCF20_ORTHOGONALCAMERA_H_

#include <memory>
#include <pugixml.hpp>

#include "bcf/common/CameraFrame.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class OrthogonalCamera;
}  // namespace bcf30

namespace bcf20 {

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

class OrthogonalCameraImpl
    : public bcfcommon::CameraFrame<OrthogonalCamera> {
 public:
  // Points at (0, 0, 0), scale 1.0.
  OrthogonalCameraImpl() = default;
  // Copies take the three points and the scale as they are.
  OrthogonalCameraImpl(const OrthogonalCameraImpl& other);
  OrthogonalCameraImpl& operator=(const OrthogonalCameraImpl& other);
  explicit OrthogonalCameraImpl(const OrthogonalCamera& other);
  // The 3.0 camera's points (no zero-vector check) and scale; its aspect
  // ratio has no place in 2.0.
  explicit OrthogonalCameraImpl(const bcf30::OrthogonalCamera& other);
  ~OrthogonalCameraImpl() override = default;

  double GetViewToWorldScale() const override { return view_to_world_scale_; }
  void SetViewToWorldScale(double scale) override {
    view_to_world_scale_ = scale;
  }

  // Reads an OrthogonalCamera element as the file holds it: the three
  // points and "ViewToWorldScale"; a missing part keeps its default and
  // clears ok.
  static bcfcommon::ReadResult<OrthogonalCamera> ReadXml(
      const pugi::xml_node& element);

 private:
  template <class Camera>
  void Assign(const Camera& other);

  double view_to_world_scale_ = 1.0;
};

// Fills element (an OrthogonalCamera element the caller appended) for any
// camera; false when a zero or non-finite vector or a non-finite number
// was left out.
[[nodiscard]] bool WriteOrthogonalCamera(pugi::xml_node element,
                                         const OrthogonalCamera& camera);

}  // namespace bcf20

#endif  // BCF_BCF20_ORTHOGONALCAMERA_H_
