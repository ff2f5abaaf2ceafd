// OrthogonalCamera: the parallel-projection camera of a BCF 3.0 view: a
// view point, a view direction, an up vector, the view-to-world scale and
// the aspect ratio.
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF30_ORTHOGONALCAMERA_H_
#define BCF_BCF30_ORTHOGONALCAMERA_H_

#include <memory>
#include <pugixml.hpp>

#include "bcf/common/CameraFrame.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"

namespace bcf10 {
class OrthogonalCamera;
}  // namespace bcf10

namespace bcf20 {
class OrthogonalCamera;
}  // namespace bcf20

namespace bcf21 {
class OrthogonalCamera;
}  // namespace bcf21

namespace bcf30 {

// The aspect ratio (width by height) is in range when
// 0 < value <= DBL_MAX; any camera without one uses 2.0.
inline constexpr double kDefaultAspectRatio = 2.0;
bool IsAspectRatioInRange(double value);

class OrthogonalCamera {
 public:
  // Empty when the direction or the up vector is a zero vector (or not
  // finite); otherwise a camera holding copies of the three points, the
  // scale as given and the aspect ratio 2.0.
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
  virtual double GetAspectRatio() const = 0;
  // Stores the value when 0 < value <= DBL_MAX (true); otherwise false,
  // unchanged.
  virtual bool SetAspectRatio(double ratio) = 0;

 protected:
  OrthogonalCamera() = default;
  OrthogonalCamera(const OrthogonalCamera&) = default;
  OrthogonalCamera& operator=(const OrthogonalCamera&) = default;
};

class OrthogonalCameraImpl
    : public bcfcommon::CameraFrame<OrthogonalCamera> {
 public:
  OrthogonalCameraImpl() = default;
  // Copies start from the defaults; an aspect ratio out of range is not
  // taken, so the copy then holds 2.0.
  OrthogonalCameraImpl(const OrthogonalCameraImpl& other);
  OrthogonalCameraImpl& operator=(const OrthogonalCameraImpl& other);
  explicit OrthogonalCameraImpl(const OrthogonalCamera& other);
  // The three points (no zero-vector test) and the scale of a 2.1 camera;
  // the aspect ratio 2.0 (2.1 has none).
  explicit OrthogonalCameraImpl(const bcf21::OrthogonalCamera& camera);
  // The same for a 2.0 and a 1.0 camera.
  explicit OrthogonalCameraImpl(const bcf20::OrthogonalCamera& camera);
  explicit OrthogonalCameraImpl(const bcf10::OrthogonalCamera& camera);
  ~OrthogonalCameraImpl() override = default;

  double GetViewToWorldScale() const override { return view_to_world_scale_; }
  void SetViewToWorldScale(double scale) override {
    view_to_world_scale_ = scale;
  }
  double GetAspectRatio() const override { return aspect_ratio_; }
  bool SetAspectRatio(double ratio) override;

  // Reads an OrthogonalCamera element. All five children are required; a
  // missing one clears ok and keeps its default. Values are kept as read,
  // without the setters' rules.
  static bcfcommon::ReadResult<OrthogonalCamera> ReadXml(
      const pugi::xml_node& element);

  // Writes the five children into element (the OrthogonalCamera element).
  // A zero or non-finite direction or up vector, an aspect ratio out of
  // range and any non-finite number are left out and make the result
  // false.
  [[nodiscard]] bool WriteXml(pugi::xml_node element) const;

 private:
  void Assign(const OrthogonalCamera& other);

  double view_to_world_scale_ = 1.0;
  double aspect_ratio_ = kDefaultAspectRatio;
};

// Writes the children of OrthogonalCamera for any camera, read through the
// interface (as OrthogonalCameraImpl::WriteXml).
[[nodiscard]] bool WriteOrthogonalCamera(pugi::xml_node element,
                           const OrthogonalCamera& camera);

}  // namespace bcf30

#endif  // BCF_BCF30_ORTHOGONALCAMERA_H_
