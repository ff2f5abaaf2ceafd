/*
 * Reads the two camera elements, each as the shared frame followed by its one number, and reports
 * whether all four parts were there.
 */
#include "bcf/common/CameraXml.h"

namespace bcfcommon {

bool ReadOrthogonalCameraElement(const pugi::xml_node& element,
                                 PointImpl& viewPoint, PointImpl& direction,
                                 PointImpl& upVector,
                                 double& viewToWorldScale) {
  bool ok = ReadCameraFrame(element, viewPoint, direction, upVector);
  // The number is read on the left of && so that it is still read when the frame was incomplete.
  return ReadRequiredDouble(element, "ViewToWorldScale", viewToWorldScale) &&
         ok;
}

bool ReadPerspectiveCameraElement(const pugi::xml_node& element,
                                  PointImpl& viewPoint, PointImpl& direction,
                                  PointImpl& upVector, double& fieldOfView) {
  bool ok = ReadCameraFrame(element, viewPoint, direction, upVector);
  return ReadRequiredDouble(element, "FieldOfView", fieldOfView) && ok;
}

}  // namespace bcfcommon
