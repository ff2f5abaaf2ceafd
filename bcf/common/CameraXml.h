// The camera elements of BCF 1.0, 2.0 and 2.1, which all three write
// alike: "OrthogonalCamera" with the camera frame and "ViewToWorldScale",
// "PerspectiveCamera" with the camera frame and "FieldOfView". Readers
// keep what the file holds; writers leave out what the rules refuse.
//
// The writers are templates over the camera interfaces of those versions
// (GetCameraViewPoint, GetCameraDirection, GetCameraUpVector and
// GetViewToWorldScale or GetFieldOfView). Nothing here keeps state.

#ifndef BCF_COMMON_CAMERAXML_H_
#define BCF_COMMON_CAMERAXML_H_

#include <pugixml.hpp>

#include "bcf/common/CameraFrame.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

// Reads the children of an OrthogonalCamera element: the frame and
// "ViewToWorldScale" (0.0 when its text is no number). False when one of
// the four is missing; the others are still read, and a missing one keeps
// its value.
[[nodiscard]] bool ReadOrthogonalCameraElement(const pugi::xml_node& element,
                                               PointImpl& viewPoint,
                                               PointImpl& direction,
                                               PointImpl& upVector,
                                               double& viewToWorldScale);

// The same for a PerspectiveCamera element with "FieldOfView", stored as
// the file gives it (no bounds test).
[[nodiscard]] bool ReadPerspectiveCameraElement(const pugi::xml_node& element,
                                                PointImpl& viewPoint,
                                                PointImpl& direction,
                                                PointImpl& upVector,
                                                double& fieldOfView);

// Reads the first "OrthogonalCamera" and "PerspectiveCamera" children of
// element (a VisualizationInfo element of 1.0, 2.0 or 2.1) with the
// readers of that version's camera classes (static ReadXml of a node,
// giving a ReadResult), into the owners given; a camera not read whole is
// kept and clears ok. An absent camera leaves its owner as it is.
template <class OrthogonalImpl, class PerspectiveImpl, class Orthogonal,
          class Perspective>
void ReadCameras(const pugi::xml_node& element, Orthogonal& orthogonal,
                 Perspective& perspective, bool& ok) {
  if (pugi::xml_node camera = element.child("OrthogonalCamera")) {
    orthogonal = Fold(OrthogonalImpl::ReadXml(camera), ok);
  }
  if (pugi::xml_node camera = element.child("PerspectiveCamera")) {
    perspective = Fold(PerspectiveImpl::ReadXml(camera), ok);
  }
}

// Fills element (an OrthogonalCamera element the caller appended) with the
// frame and "ViewToWorldScale" ("%f"). False when a zero or non-finite
// vector or a non-finite number was left out.
template <class Camera>
[[nodiscard]] bool WriteOrthogonalCameraElement(pugi::xml_node element,
                                                const Camera& camera) {
  bool ok = AppendCameraFrame(element, camera);
  return AppendDouble(element, "ViewToWorldScale",
                      camera.GetViewToWorldScale()) &&
         ok;
}

// Fills a PerspectiveCamera element with the frame and "FieldOfView",
// which is written only when inBounds(value) holds; false when a part was
// left out.
template <class Camera, class InBounds>
[[nodiscard]] bool WritePerspectiveCameraElement(pugi::xml_node element,
                                                 const Camera& camera,
                                                 InBounds&& inBounds) {
  bool ok = AppendCameraFrame(element, camera);
  const double fieldOfView = camera.GetFieldOfView();
  if (!inBounds(fieldOfView)) return false;
  return AppendDouble(element, "FieldOfView", fieldOfView) && ok;
}

// Appends "OrthogonalCamera" and then "PerspectiveCamera" to root for the
// cameras that info (a visualization info of 1.0, 2.0 or 2.1, read through
// GetOrthogonalCamera and GetPerspectiveCamera) has, each filled as above
// with the field of view's bounds inBounds; false when a part was left
// out.
template <class Info, class InBounds>
[[nodiscard]] bool AppendCameras(pugi::xml_node root, const Info& info,
                                 InBounds&& inBounds) {
  bool ok = true;
  if (const auto& camera = info.GetOrthogonalCamera()) {
    ok = WriteOrthogonalCameraElement(root.append_child("OrthogonalCamera"),
                                      *camera) &&
         ok;
  }
  if (const auto& camera = info.GetPerspectiveCamera()) {
    ok = WritePerspectiveCameraElement(root.append_child("PerspectiveCamera"),
                                       *camera, inBounds) &&
         ok;
  }
  return ok;
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_CAMERAXML_H_
