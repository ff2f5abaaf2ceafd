/*
 * Moves points, lines and clipping planes between memory and XML and keeps the lists that own
 * them. Reading goes from an element through ReadPointElement to ReadCoordinates, and writing goes
 * through AppendPoint to PointImpl::WriteXml, so lines, planes and cameras share one coordinate
 * format. Arguments that come in through the interfaces are copied into the Impl classes by their
 * getters. Failures travel as a bool beside whatever could still be read or written.
 */
#include "bcf/common/Geometry.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "bcf/common/Lists.h"
#include "bcf/common/NumberText.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

namespace {

// Reads X, Y and Z of element in one pass over its children: each one
// present with a finite number is stored, the others stay as they are.
// True when all three are.
bool ReadCoordinates(const pugi::xml_node& element, double& x, double& y,
                     double& z) {
  static constexpr const char* kNames[] = {"X", "Y", "Z"};
  const std::array<pugi::xml_node, 3> axes = FindChildren(element, kNames);
  bool ok = ReadNumberText(axes[0], x);
  // The call stands left of && so that it runs even after a failure; with ok first, an unreadable
  // X would leave Y and Z unread.
  ok = ReadNumberText(axes[1], y) && ok;
  ok = ReadNumberText(axes[2], z) && ok;
  return ok;
}

// The point of element and whether all its coordinates were read.
bool ReadPointElement(const pugi::xml_node& element, PointImpl& out) {
  // Starting from zeros rather than from out's values means a bad coordinate never keeps an old
  // one: X "1", Y "abc", Z "3" gives (1, 0, 3) and false.
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  const bool ok = ReadCoordinates(element, x, y, z);
  out = PointImpl(x, y, z);
  return ok;
}

// Reads the two point children of a Line or ClippingPlane. Both must be
// there: a pair with one point missing is read as two zero points, so a
// half-read element never keeps a coordinate without its partner.
template <typename Impl>
ReadResult<Impl> ReadPointPair(const pugi::xml_node& element, const char* first,
                               const char* second) {
  const char* const names[] = {first, second};
  const std::array<pugi::xml_node, 2> points = FindChildren(element, names);
  // Only a missing child zeroes the pair. When both are there but one coordinate is unreadable,
  // the pair is kept with 0.0 in that place, and ok is false.
  if (!points[0] || !points[1]) return {std::make_unique<Impl>(), false};
  PointImpl firstPoint;
  PointImpl secondPoint;
  bool ok = ReadPointElement(points[0], firstPoint);
  ok = ReadPointElement(points[1], secondPoint) && ok;
  return {std::make_unique<Impl>(firstPoint, secondPoint), ok};
}

}  // namespace

std::unique_ptr<Point> Point::Create(double x, double y, double z) {
  return std::make_unique<PointImpl>(x, y, z);
}

PointImpl::PointImpl(const Point& other)
    : x_(other.GetX()), y_(other.GetY()), z_(other.GetZ()) {}

// The member initialisers have set all three coordinates to 0.0 before the body runs, which is
// what an unread one keeps.
PointImpl::PointImpl(const pugi::xml_node& element) {
  // A coordinate that is no finite number stays 0.0 (ReadPoint reports it).
  static_cast<void>(ReadCoordinates(element, x_, y_, z_));
}

void PointImpl::Assign(const Point& other) {
  x_ = other.GetX();
  y_ = other.GetY();
  z_ = other.GetZ();
}

bool PointImpl::WriteXml(pugi::xml_node element) const {
  bool ok = AppendDouble(element, "X", x_);
  ok = AppendDouble(element, "Y", y_) && ok;
  ok = AppendDouble(element, "Z", z_) && ok;
  return ok;
}

// Compares exactly, without a tolerance: 0.0 equals -0.0, and a point holding a NaN differs even
// from itself.
bool SamePoint(const Point& a, const Point& b) {
  return a.GetX() == b.GetX() && a.GetY() == b.GetY() && a.GetZ() == b.GetZ();
}

bool IsFinitePoint(const Point& p) {
  return IsFinite(p.GetX()) && IsFinite(p.GetY()) && IsFinite(p.GetZ());
}

bool IsZeroVector(const Point& v) {
  double x = v.GetX();
  double y = v.GetY();
  double z = v.GetZ();
  // Length 1e-16 counts as zero, 3e-16 does not. A NaN or infinite coordinate makes the comparison
  // false, so such a vector is not reported as zero.
  return std::sqrt(x * x + y * y + z * z) < DBL_EPSILON;
}

// Both tests are needed, because IsZeroVector alone would let NaN and infinite vectors through.
bool IsUsableDirection(const Point& v) {
  return IsFinitePoint(v) && !IsZeroVector(v);
}

bool SetDirectionIfNotZero(PointImpl& member, const Point& value) {
  if (!IsUsableDirection(value)) return false;
  member.Assign(value);
  return true;
}

// The child is appended before its coordinates are written, so it stays in the document even when
// the result is false.
bool AppendPoint(pugi::xml_node parent, const char* name, const Point& p) {
  return PointImpl(p).WriteXml(parent.append_child(name));
}

bool AppendDirection(pugi::xml_node parent, const char* name, const Point& v) {
  // Tested before anything is appended, so a zero vector leaves no empty element behind. A
  // non-finite vector passes this test and is reported by AppendPoint, with its element in place.
  if (IsZeroVector(v)) return false;
  return AppendPoint(parent, name, v);
}

// A child that is present replaces out completely, even when the result is false because a
// coordinate was unreadable.
bool ReadPoint(const pugi::xml_node& parent, const char* name, PointImpl& out) {
  pugi::xml_node child = parent.child(name);
  if (!child) return false;
  return ReadPointElement(child, out);
}

bool ReadCameraFrame(const pugi::xml_node& element, PointImpl& viewPoint,
                     PointImpl& direction, PointImpl& upVector) {
  static constexpr const char* kNames[] = {"CameraViewPoint",
                                           "CameraDirection", "CameraUpVector"};
  const std::array<pugi::xml_node, 3> points = FindChildren(element, kNames);
  // The && skips the read for a missing child, so that point keeps the caller's value. Directions
  // are stored as read; a zero vector is not refused here.
  bool ok = points[0] && ReadPointElement(points[0], viewPoint);
  ok = points[1] && ReadPointElement(points[1], direction) && ok;
  ok = points[2] && ReadPointElement(points[2], upVector) && ok;
  return ok;
}

bool AppendCameraFrame(pugi::xml_node element, const Point& viewPoint,
                       const Point& direction, const Point& upVector) {
  bool ok = AppendPoint(element, "CameraViewPoint", viewPoint);
  // A zero direction does not stop the up vector from being written; the result only remembers
  // that something was left out.
  ok = AppendDirection(element, "CameraDirection", direction) && ok;
  ok = AppendDirection(element, "CameraUpVector", upVector) && ok;
  return ok;
}

LineImpl::LineImpl(const Line& other)
    : start_point_(other.GetStartPoint()), end_point_(other.GetEndPoint()) {}

// Accepts non-finite coordinates too; they show up only later, when writing the line returns
// false.
void LineImpl::SetStartPoint(const Point& point) { start_point_.Assign(point); }

void LineImpl::SetEndPoint(const Point& point) { end_point_.Assign(point); }

ReadResult<LineImpl> LineImpl::ReadXml(const pugi::xml_node& element) {
  return ReadPointPair<LineImpl>(element, "StartPoint", "EndPoint");
}

bool LineImpl::WriteXml(pugi::xml_node parent) const {
  return AppendLine(parent, *this);
}

std::unique_ptr<ClippingPlane> ClippingPlane::Create(const Point& location,
                                                     const Point& direction) {
  // The explicit conversions read both points through the interface, so any Point implementation
  // can be passed in.
  return std::make_unique<ClippingPlaneImpl>(PointImpl(location),
                                             PointImpl(direction));
}

ClippingPlaneImpl::ClippingPlaneImpl(const ClippingPlane& other)
    : location_(other.GetLocation()), direction_(other.GetDirection()) {}

void ClippingPlaneImpl::SetLocation(const Point& point) {
  location_.Assign(point);
}

// Unlike SetDirectionIfNotZero, this stores a zero or non-finite vector as well.
void ClippingPlaneImpl::SetDirection(const Point& point) {
  direction_.Assign(point);
}

ReadResult<ClippingPlaneImpl> ClippingPlaneImpl::ReadXml(
    const pugi::xml_node& element) {
  return ReadPointPair<ClippingPlaneImpl>(element, "Location", "Direction");
}

bool ClippingPlaneImpl::WriteXml(pugi::xml_node parent) const {
  return AppendClippingPlane(parent, *this);
}

LineList CopyLines(const LineList& source) {
  // The template argument names the concrete class of the new entries, since the list itself holds
  // only interface pointers.
  return CopyList<LineImpl>(source);
}

ClippingPlaneList CopyClippingPlanes(const ClippingPlaneList& source) {
  return CopyList<ClippingPlaneImpl>(source);
}

void AssignLines(LineList& target, const LineList& source) {
  AssignList<LineImpl>(target, source);
}

void AssignClippingPlanes(ClippingPlaneList& target,
                          const ClippingPlaneList& source) {
  AssignList<ClippingPlaneImpl>(target, source);
}

// The returned length is the new entry's index: 0 for the first line added, 2 when the list
// already held two.
uint32_t AddLine(LineList& list, const Line& line) {
  return AddCopy<LineImpl>(list, line);
}

uint32_t AddClippingPlane(ClippingPlaneList& list, const ClippingPlane& plane) {
  return AddCopy<ClippingPlaneImpl>(list, plane);
}

bool AppendLine(pugi::xml_node parent, const Line& line) {
  pugi::xml_node element = parent.append_child("Line");
  bool ok = AppendPoint(element, "StartPoint", line.GetStartPoint());
  // The end point is written even if the start point was incomplete, so the element has both
  // children in either case.
  ok = AppendPoint(element, "EndPoint", line.GetEndPoint()) && ok;
  return ok;
}

bool AppendClippingPlane(pugi::xml_node parent, const ClippingPlane& plane) {
  pugi::xml_node element = parent.append_child("ClippingPlane");
  bool ok = AppendPoint(element, "Location", plane.GetLocation());
  // Uses AppendPoint rather than AppendDirection because planes may hold a zero direction, which
  // is written as it is and does not count as a failure.
  ok = AppendPoint(element, "Direction", plane.GetDirection()) && ok;
  return ok;
}

bool AppendLines(pugi::xml_node container, const LineList& lines) {
  return WriteEach(lines, [&](const Line& line) {
    return AppendLine(container, line);
  });
}

bool AppendClippingPlanes(pugi::xml_node container,
                          const ClippingPlaneList& planes) {
  return WriteEach(planes, [&](const ClippingPlane& plane) {
    return AppendClippingPlane(container, plane);
  });
}

// Entries are added behind those already in out. ok is not set to true here, so the caller must
// initialise it; a container without Line children leaves both unchanged.
void ReadLines(const pugi::xml_node& container, LineList& out, bool& ok) {
  for (pugi::xml_node line : container.children("Line")) {
    out.push_back(Fold(LineImpl::ReadXml(line), ok));
  }
}

void ReadClippingPlanes(const pugi::xml_node& container,
                        ClippingPlaneList& out, bool& ok) {
  for (pugi::xml_node plane : container.children("ClippingPlane")) {
    // The list takes ownership of each plane through its interface pointer, which the virtual
    // destructor of ClippingPlane allows.
    out.push_back(Fold(ClippingPlaneImpl::ReadXml(plane), ok));
  }
}

}  // namespace bcfcommon
