// The geometry values of every BCF version: Point (three coordinates, also
// used for direction vectors), Line (a start and an end point) and
// ClippingPlane (a location and a normal), with their XML and the list
// functions of the visualization infos. All versions hold these same
// classes, so lines and planes never need converting.
//
// Plain values; each object is used by one task at a time and the free
// functions keep no state.

#ifndef BCF_COMMON_GEOMETRY_H_
#define BCF_COMMON_GEOMETRY_H_

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "bcf/common/ReadResult.h"

namespace bcfcommon {

class Point {
 public:
  // A new point with these coordinates.
  static std::unique_ptr<Point> Create(double x, double y, double z);

  virtual ~Point() = default;

  virtual double GetX() const = 0;
  virtual double GetY() const = 0;
  virtual double GetZ() const = 0;
  // Store the coordinate as given.
  virtual void SetX(double x) = 0;
  virtual void SetY(double y) = 0;
  virtual void SetZ(double z) = 0;

 protected:
  Point() = default;
  Point(const Point&) = default;
  Point& operator=(const Point&) = default;
};

// The only point implementation; owners hold it by value.
class PointImpl : public Point {
 public:
  PointImpl() = default;
  PointImpl(double x, double y, double z) : x_(x), y_(y), z_(z) {}
  PointImpl(const PointImpl&) = default;
  PointImpl& operator=(const PointImpl&) = default;
  // Copies the coordinates through the interface.
  explicit PointImpl(const Point& other);
  // Reads the children X, Y and Z of element; a missing coordinate, or one
  // that is no finite number, gives 0.0 without a report.
  explicit PointImpl(const pugi::xml_node& element);
  ~PointImpl() override = default;

  double GetX() const override { return x_; }
  double GetY() const override { return y_; }
  double GetZ() const override { return z_; }
  void SetX(double x) override { x_ = x; }
  void SetY(double y) override { y_ = y; }
  void SetZ(double z) override { z_ = z; }

  // Copies the coordinates of other.
  void Assign(const Point& other);

  // Appends X, Y and Z with their "%f" texts to element. A coordinate that
  // is not finite is left out and makes the result false.
  [[nodiscard]] bool WriteXml(pugi::xml_node element) const;

 private:
  double x_ = 0.0;
  double y_ = 0.0;
  double z_ = 0.0;
};

// True when both points hold the same three coordinates.
bool SamePoint(const Point& a, const Point& b);

// True when all three coordinates are finite.
bool IsFinitePoint(const Point& p);

// True when the vector's length is below the double epsilon
// (2.220446049250313e-16).
bool IsZeroVector(const Point& v);

// True when v is finite and not a zero vector: what direction setters and
// camera factories accept.
bool IsUsableDirection(const Point& v);

// The rule of direction setters: a vector that is not usable (above) is
// refused (false, member unchanged); otherwise the coordinates are copied
// as they are, not normalised (true).
bool SetDirectionIfNotZero(PointImpl& member, const Point& value);

// Appends child name holding X, Y and Z of p; false when a coordinate was
// left out for not being finite.
[[nodiscard]] bool AppendPoint(pugi::xml_node parent, const char* name, const Point& p);

// As AppendPoint for a direction vector: a zero vector is left out and
// gives false, since a direction without length means nothing.
[[nodiscard]] bool AppendDirection(pugi::xml_node parent, const char* name, const Point& v);

// Reads child name of parent into out; false (out unchanged) when the
// child is missing.
[[nodiscard]] bool ReadPoint(const pugi::xml_node& parent, const char* name, PointImpl& out);

// The three points that every camera of every version carries: the
// children "CameraViewPoint", "CameraDirection" and "CameraUpVector".
// Reading gives false when one of them is missing (the others are still
// read); writing gives false when one was left out (a zero or non-finite
// vector, a non-finite coordinate).
[[nodiscard]] bool ReadCameraFrame(const pugi::xml_node& element, PointImpl& viewPoint,
                     PointImpl& direction, PointImpl& upVector);
[[nodiscard]] bool AppendCameraFrame(pugi::xml_node element, const Point& viewPoint,
                       const Point& direction, const Point& upVector);

class Line {
 public:
  virtual ~Line() = default;

  virtual const Point& GetStartPoint() const = 0;
  // Copies the coordinates; no check.
  virtual void SetStartPoint(const Point& point) = 0;
  virtual const Point& GetEndPoint() const = 0;
  virtual void SetEndPoint(const Point& point) = 0;

 protected:
  Line() = default;
  Line(const Line&) = default;
  Line& operator=(const Line&) = default;
};

class LineImpl;

class LineImpl : public Line {
 public:
  LineImpl() = default;
  LineImpl(const PointImpl& start, const PointImpl& end)
      : start_point_(start), end_point_(end) {}
  LineImpl(const LineImpl&) = default;
  LineImpl& operator=(const LineImpl&) = default;
  explicit LineImpl(const Line& other);
  ~LineImpl() override = default;

  const Point& GetStartPoint() const override { return start_point_; }
  void SetStartPoint(const Point& point) override;
  const Point& GetEndPoint() const override { return end_point_; }
  void SetEndPoint(const Point& point) override;

  // Reads a Line element. A missing StartPoint or EndPoint gives a line
  // from (0, 0, 0) to (0, 0, 0) and ok false: a half-read line is never
  // kept, so that no line points at a coordinate the file did not pair.
  static ReadResult<LineImpl> ReadXml(const pugi::xml_node& element);

  // Appends Line with StartPoint and EndPoint to parent; false when a
  // coordinate was left out for not being finite.
  [[nodiscard]] bool WriteXml(pugi::xml_node parent) const;

 private:
  PointImpl start_point_;
  PointImpl end_point_;
};

class ClippingPlane {
 public:
  // A new plane holding copies of both points; a zero direction is
  // accepted.
  static std::unique_ptr<ClippingPlane> Create(const Point& location,
                                               const Point& direction);

  virtual ~ClippingPlane() = default;

  virtual const Point& GetLocation() const = 0;
  // Copies the coordinates; no check.
  virtual void SetLocation(const Point& point) = 0;
  // The plane's normal, not normalised.
  virtual const Point& GetDirection() const = 0;
  virtual void SetDirection(const Point& point) = 0;

 protected:
  ClippingPlane() = default;
  ClippingPlane(const ClippingPlane&) = default;
  ClippingPlane& operator=(const ClippingPlane&) = default;
};

class ClippingPlaneImpl;

class ClippingPlaneImpl : public ClippingPlane {
 public:
  ClippingPlaneImpl() = default;
  ClippingPlaneImpl(const PointImpl& location, const PointImpl& direction)
      : location_(location), direction_(direction) {}
  ClippingPlaneImpl(const ClippingPlaneImpl&) = default;
  ClippingPlaneImpl& operator=(const ClippingPlaneImpl&) = default;
  explicit ClippingPlaneImpl(const ClippingPlane& other);
  ~ClippingPlaneImpl() override = default;

  const Point& GetLocation() const override { return location_; }
  void SetLocation(const Point& point) override;
  const Point& GetDirection() const override { return direction_; }
  void SetDirection(const Point& point) override;

  // Reads a ClippingPlane element; as LineImpl::ReadXml with Location and
  // Direction.
  static ReadResult<ClippingPlaneImpl> ReadXml(const pugi::xml_node& element);

  // Appends ClippingPlane with Location and Direction to parent; false
  // when a coordinate was left out for not being finite.
  [[nodiscard]] bool WriteXml(pugi::xml_node parent) const;

 private:
  PointImpl location_;
  PointImpl direction_;
};

using LineList = std::vector<std::unique_ptr<Line>>;
using ClippingPlaneList = std::vector<std::unique_ptr<ClippingPlane>>;

// Deep copies, entry by entry; null stays null.
LineList CopyLines(const LineList& source);
ClippingPlaneList CopyClippingPlanes(const ClippingPlaneList& source);

// Replace target's entries by copies of source's.
void AssignLines(LineList& target, const LineList& source);
void AssignClippingPlanes(ClippingPlaneList& target,
                          const ClippingPlaneList& source);

// Append a copy and return the list's length before the append.
uint32_t AddLine(LineList& list, const Line& line);
uint32_t AddClippingPlane(ClippingPlaneList& list, const ClippingPlane& plane);

// Appends Line (StartPoint, EndPoint) or ClippingPlane (Location,
// Direction) for any line or plane, read through its interface; false
// when a coordinate was left out for not being finite.
[[nodiscard]] bool AppendLine(pugi::xml_node parent, const Line& line);
[[nodiscard]] bool AppendClippingPlane(pugi::xml_node parent,
                                       const ClippingPlane& plane);

// Appends one Line or ClippingPlane per entry to container, in order. A
// null entry writes nothing; it, or an entry not written whole, makes the
// result false.
[[nodiscard]] bool AppendLines(pugi::xml_node container, const LineList& lines);
[[nodiscard]] bool AppendClippingPlanes(pugi::xml_node container,
                                        const ClippingPlaneList& planes);

// Reads every Line or ClippingPlane child of container in document order
// and appends it to out; an incomplete one is kept (as zero points, so
// that the list keeps the file's count and order) and clears ok.
void ReadLines(const pugi::xml_node& container, LineList& out, bool& ok);
void ReadClippingPlanes(const pugi::xml_node& container,
                        ClippingPlaneList& out, bool& ok);

}  // namespace bcfcommon

#endif  // BCF_COMMON_GEOMETRY_H_
