// OrthogonalCamera: the parallel-projection camera of a BCF 1.0 view: a
// view point, a view direction, an up vector and the view-to-world scale.
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF10_ORTHOGONALCAMERA_H_
#define BCF_BCF10_ORTHOGONALCAMERA_H_

#include <memory>

#include <pugixml.hpp>

#include "bcf/common/CameraFrame.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class OrthogonalCamera;
}  // namespace bcf30

namespace bcf10 {

class OrthogonalCamera {
 public:
  // Null when the direction or the up vector is a zero vector (or not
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

class OrthogonalCameraImpl : public bcfcommon::CameraFrame<OrthogonalCamera> {
 public:
  // Zero points, scale 1.0.
  OrthogonalCameraImpl() = default;
  // Copies keep the three points as they are (also zero vectors a file
  // held) and the scale.
  OrthogonalCameraImpl(const OrthogonalCameraImpl& other);
  explicit OrthogonalCameraImpl(const OrthogonalCamera& other);
  OrthogonalCameraImpl& operator=(const OrthogonalCameraImpl& other);
  OrthogonalCameraImpl& operator=(const OrthogonalCamera& other);
  // The three points and the scale of a 3.0 camera, as they are; the
  // aspect ratio is dropped.
  explicit OrthogonalCameraImpl(const bcf30::OrthogonalCamera& other);
  ~OrthogonalCameraImpl() override = default;

  double GetViewToWorldScale() const override { return view_to_world_scale_; }
  void SetViewToWorldScale(double scale) override {
    view_to_world_scale_ = scale;
  }

  // Reads an OrthogonalCamera element as the file holds it: the three
  // points (zero vectors too) and "ViewToWorldScale", each required (a
  // missing one, or a scale that is no finite number, keeps its default
  // and clears ok).
  static bcfcommon::ReadResult<OrthogonalCamera> ReadXml(
      const pugi::xml_node& element);

 private:
  void Assign(const OrthogonalCamera& other);

  double view_to_world_scale_ = 1.0;
};

// Fills element (an OrthogonalCamera element the caller appended) for any
// camera, as 2.0 and 2.1 write it: the three points and
// "ViewToWorldScale". A zero or non-finite direction or up vector, or a
// scale that is not finite, is left out and makes the result false.
[[nodiscard]] bool WriteOrthogonalCamera(pugi::xml_node element,
                                         const OrthogonalCamera& camera);

}  // namespace bcf10

#endif  // BCF_BCF10_ORTHOGONALCAMERA_H_
