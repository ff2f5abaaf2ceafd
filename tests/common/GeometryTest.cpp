/*
 * Checks how points, lines and clipping planes are written to pugixml nodes, read back, and kept
 * in lists of owned pointers. Reading a line or plane hands back an object together with an ok
 * flag, so the tests check both what was kept and whether an omission was reported. The write
 * tests feed the produced nodes back to the readers, which makes the six-decimal text format part
 * of the contract. List tests compare addresses as well as values, to tell a copy from a shared
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bcf/common/Geometry.h"
#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The returned node is a handle into doc, so doc must outlive it. pugixml's default parsing drops
// declarations and comments, which makes the first child the root element. EXPECT is used because
// gtest's ASSERT macros cannot sit in a function that returns a value.
pugi::xml_node Parse(pugi::xml_document& doc, const char* xml) {
  EXPECT_TRUE(doc.load_string(xml));
  return doc.first_child();
}

// Compares with exact equality, so a value that went through text must be one that six decimals
// preserve. A NaN coordinate can never match; tests for NaN use std::isnan instead.
void ExpectPoint(const Point& p, double x, double y, double z) {
  EXPECT_EQ(p.GetX(), x);
  EXPECT_EQ(p.GetY(), y);
  EXPECT_EQ(p.GetZ(), z);
}

// Three components of 1e-16 give a length of about 1.73e-16, which still counts as zero, while a
// single 3e-16 does not. The cutoff therefore lies between those two, where double's machine
// epsilon of about 2.2e-16 also falls.
TEST(GeometryTest, ZeroVectorThreshold) {
  struct Case {
    const char* name;
    PointImpl v;
    bool zero;
  } cases[] = {
      {"origin", {0, 0, 0}, true},
      {"far below epsilon", {1e-17, 0, 0}, true},
      {"below epsilon in length", {1e-16, 1e-16, 1e-16}, true},
      {"above epsilon", {0, 0, 1e-15}, false},
      {"just above epsilon", {0, 0, 3e-16}, false},
      {"negative unit", {0, -1, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsZeroVector(c.v), c.zero) << c.name;
  }
}

// A refused value must leave the member as it was, and an accepted one is stored as given: (0, 0,
// 2) keeps its length of 2. NaN and infinity are refused along with near-zero vectors, even when
// another component is usable, as in (NaN, 0, 1).
TEST(GeometryTest, SetDirectionIfNotZeroRefusesUnusableVectors) {
  struct Case {
    const char* name;
    PointImpl value;
    bool accepted;
  } cases[] = {
      {"zero", {0, 0, 0}, false},
      {"tiny", {1e-17, 0, 0}, false},
      {"NaN", {kNaN, 0, 1}, false},
      {"infinity", {0, kInf, 0}, false},
      {"unnormalised", {0, 0, 2}, true},
      {"small but not zero", {0, 0, 1e-10}, true},
  };
  for (const Case& c : cases) {
    // Starts from a value that none of the cases uses, so a write that should not have happened
    // shows up in the else branch.
    PointImpl member(1, 2, 3);
    EXPECT_EQ(SetDirectionIfNotZero(member, c.value), c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_TRUE(SamePoint(member, c.value)) << c.name;
    } else {
      ExpectPoint(member, 1, 2, 3);
    }
  }
}

TEST(GeometryTest, PointTextsAreFixedWithSixDecimals) {
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("P");
  // 0.0000004 rounds to six zeros, so the small coordinate is lost in the text and reads back as
  // exactly 0.
  EXPECT_TRUE(PointImpl(1, -2.5, 0.0000004).WriteXml(element));
  EXPECT_STREQ(element.child("X").text().get(), "1.000000");
  EXPECT_STREQ(element.child("Y").text().get(), "-2.500000");
  EXPECT_STREQ(element.child("Z").text().get(), "0.000000");
  ExpectPoint(PointImpl(element), 1, -2.5, 0);
}

TEST(GeometryTest, NonFiniteCoordinateIsLeftOutAndReported) {
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("P");
  // A false result does not mean that nothing was written: the finite X stays in the element, and
  // a reader will take the absent Y and Z as 0.
  EXPECT_FALSE(PointImpl(1, kNaN, -kInf).WriteXml(element));
  EXPECT_STREQ(element.child("X").text().get(), "1.000000");
  EXPECT_FALSE(element.child("Y"));
  EXPECT_FALSE(element.child("Z"));

  // The failure of one coordinate has to travel up through the point into the line's own result.
  LineImpl line(PointImpl(0, 0, 0), PointImpl(kInf, 0, 0));
  EXPECT_FALSE(line.WriteXml(doc.append_child("Lines")));
}

TEST(GeometryTest, PointReadsMissingAndUnreadableCoordinatesAsZero) {
  pugi::xml_document doc;
  pugi::xml_node element = Parse(doc, "<P><X>2.5</X><Y>abc</Y></P>");
  // The constructor gives no sign of the gaps, unlike LineImpl::ReadXml below, which reports them
  // through ok.
  ExpectPoint(PointImpl(element), 2.5, 0, 0);
}

// Two kinds of damage are told apart. A bad coordinate inside a present point becomes 0 and its
// neighbours are kept, so NaN, 2, 3 reads as (0, 2, 3). A missing StartPoint or EndPoint leaves
// the whole line at zeros, including the point that was there.
TEST(GeometryTest, LineReading) {
  struct Case {
    const char* name;
    const char* xml;
    bool ok;
    PointImpl start;
    PointImpl end;
  } cases[] = {
      {"complete",
       "<Line><StartPoint><X>1</X><Y>2</Y><Z>3</Z></StartPoint>"
       "<EndPoint><X>4</X><Y>5</Y><Z>6</Z></EndPoint></Line>",
       true,
       {1, 2, 3},
       {4, 5, 6}},
      // A coordinate that is missing or no finite number is an omission;
      // what could be read is kept.
      {"start without Z",
       "<Line><StartPoint><X>1</X><Y>2</Y></StartPoint>"
       "<EndPoint><X>4</X><Y>5</Y><Z>6</Z></EndPoint></Line>",
       false,
       {1, 2, 0},
       {4, 5, 6}},
      {"coordinate NaN",
       "<Line><StartPoint><X>NaN</X><Y>2</Y><Z>3</Z></StartPoint>"
       "<EndPoint><X>4</X><Y>5</Y><Z>6</Z></EndPoint></Line>",
       false,
       {0, 2, 3},
       {4, 5, 6}},
      {"coordinate not a number",
       "<Line><StartPoint><X>1</X><Y>2</Y><Z>3</Z></StartPoint>"
       "<EndPoint><X>4</X><Y>five</Y><Z>6</Z></EndPoint></Line>",
       false,
       {1, 2, 3},
       {4, 0, 6}},
      {"no EndPoint discards the start",
       "<Line><StartPoint><X>1</X><Y>2</Y><Z>3</Z></StartPoint></Line>",
       false,
       {0, 0, 0},
       {0, 0, 0}},
      {"no StartPoint",
       "<Line><EndPoint><X>4</X><Y>5</Y><Z>6</Z></EndPoint></Line>",
       false,
       {0, 0, 0},
       {0, 0, 0}},
      {"children in other order",
       "<Line><EndPoint><Z>6</Z><X>4</X><Y>5</Y></EndPoint>"
       "<StartPoint><Y>2</Y><Z>3</Z><X>1</X></StartPoint></Line>",
       true,
       {1, 2, 3},
       {4, 5, 6}},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ReadResult<LineImpl> read = LineImpl::ReadXml(Parse(doc, c.xml));
    // The object must exist even when ok is false; stopping here keeps the dereferences below from
    // running on null.
    ASSERT_TRUE(read.object) << c.name;
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_TRUE(SamePoint(read.object->GetStartPoint(), c.start)) << c.name;
    EXPECT_TRUE(SamePoint(read.object->GetEndPoint(), c.end)) << c.name;
  }
}

TEST(GeometryTest, ClippingPlaneReadingNeedsBothPoints) {
  pugi::xml_document doc;
  ReadResult<ClippingPlaneImpl> read = ClippingPlaneImpl::ReadXml(Parse(
      doc, "<ClippingPlane><Location><X>7</X></Location></ClippingPlane>"));
  EXPECT_FALSE(read.ok);
  // X was readable as 7, yet the missing Direction discards the location too, just as a missing
  // point does for a line.
  ExpectPoint(read.object->GetLocation(), 0, 0, 0);

  pugi::xml_document doc2;
  read = ClippingPlaneImpl::ReadXml(
      Parse(doc2,
            "<ClippingPlane><Location><X>7</X><Y>0</Y><Z>0</Z></Location>"
            "<Direction><X>0</X><Y>0</Y><Z>-1</Z></Direction>"
            "</ClippingPlane>"));
  EXPECT_TRUE(read.ok);
  ExpectPoint(read.object->GetLocation(), 7, 0, 0);
  ExpectPoint(read.object->GetDirection(), 0, 0, -1);
}

TEST(GeometryTest, LineAndPlaneWriteTheirElementsAndReadBack) {
  pugi::xml_document doc;
  pugi::xml_node parent = doc.append_child("Parent");
  LineImpl line(PointImpl(1, 2, 3), PointImpl(-4, 5.25, 6));
  EXPECT_TRUE(line.WriteXml(parent));
  std::unique_ptr<ClippingPlane> plane =
      ClippingPlane::Create(PointImpl(1, 1, 1), PointImpl(0, 0, 0));
  ASSERT_TRUE(plane);  // a zero direction is accepted by the factory
  EXPECT_TRUE(ClippingPlaneImpl(*plane).WriteXml(parent));

  pugi::xml_node lineNode = parent.child("Line");
  ASSERT_TRUE(lineNode);
  // The writer puts the start first, whereas the reader accepts either order.
  EXPECT_STREQ(lineNode.first_child().name(), "StartPoint");
  EXPECT_STREQ(lineNode.last_child().name(), "EndPoint");
  EXPECT_STREQ(lineNode.child("EndPoint").child("Y").text().get(), "5.250000");
  ReadResult<LineImpl> readLine = LineImpl::ReadXml(lineNode);
  EXPECT_TRUE(readLine.ok);
  EXPECT_TRUE(SamePoint(readLine.object->GetStartPoint(), PointImpl(1, 2, 3)));
  EXPECT_TRUE(
      SamePoint(readLine.object->GetEndPoint(), PointImpl(-4, 5.25, 6)));

  pugi::xml_node planeNode = parent.child("ClippingPlane");
  EXPECT_STREQ(planeNode.first_child().name(), "Location");
  EXPECT_STREQ(planeNode.last_child().name(), "Direction");
}

// Equal lines are not merged: adding the same line twice yields indexes 0 and 1. The index
// returned is the list's size before the append.
TEST(GeometryTest, AddLineAppendsACopyAndReturnsItsIndex) {
  LineList lines;
  LineImpl first(PointImpl(1, 0, 0), PointImpl(2, 0, 0));
  EXPECT_EQ(AddLine(lines, first), 0u);
  EXPECT_EQ(AddLine(lines, first), 1u);
  LineImpl third(PointImpl(3, 0, 0), PointImpl(4, 0, 0));
  EXPECT_EQ(AddLine(lines, third), 2u);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].get(), &third);
  // Changing the source after the append must not reach the list, whose entry still has X = 3.
  third.SetStartPoint(PointImpl(9, 9, 9));
  EXPECT_EQ(lines[2]->GetStartPoint().GetX(), 3);

  ClippingPlaneList planes;
  ClippingPlaneImpl plane(PointImpl(0, 0, 1), PointImpl(0, 0, 1));
  EXPECT_EQ(AddClippingPlane(planes, plane), 0u);
  EXPECT_NE(planes[0].get(), &plane);
}

// A null entry is kept at its position rather than skipped, so an index into the copy means the
// same as in the source. Other entries become new objects with equal values.
TEST(GeometryTest, CopiesAreDeepAndKeepNullEntries) {
  LineList lines;
  AddLine(lines, LineImpl(PointImpl(1, 2, 3), PointImpl(4, 5, 6)));
  lines.push_back(nullptr);
  LineList copy = CopyLines(lines);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[1], nullptr);
  ASSERT_TRUE(copy[0]);
  EXPECT_NE(copy[0].get(), lines[0].get());
  EXPECT_TRUE(SamePoint(copy[0]->GetEndPoint(), PointImpl(4, 5, 6)));

  // The target starts with three entries and the source has two, so assignment has to drop the
  // surplus as well as overwrite. The empty planeTarget further down covers growing.
  LineList target;
  AddLine(target, LineImpl());
  AddLine(target, LineImpl());
  AddLine(target, LineImpl());
  AssignLines(target, lines);
  ASSERT_EQ(target.size(), 2u);
  EXPECT_TRUE(SamePoint(target[0]->GetStartPoint(), PointImpl(1, 2, 3)));
  EXPECT_EQ(target[1], nullptr);

  ClippingPlaneList planes;
  planes.push_back(nullptr);
  AddClippingPlane(planes,
                   ClippingPlaneImpl(PointImpl(1, 0, 0), PointImpl(0, 1, 0)));
  ClippingPlaneList planeCopy = CopyClippingPlanes(planes);
  ASSERT_EQ(planeCopy.size(), 2u);
  EXPECT_EQ(planeCopy[0], nullptr);
  EXPECT_TRUE(SamePoint(planeCopy[1]->GetDirection(), PointImpl(0, 1, 0)));
  ClippingPlaneList planeTarget;
  AssignClippingPlanes(planeTarget, planes);
  EXPECT_EQ(planeTarget.size(), 2u);
}

// Neither the factory nor the setters reject NaN; a non-finite value is reported when it is
// written, not when it is stored.
TEST(GeometryTest, PointFactoryAndSettersStoreUnchecked) {
  std::unique_ptr<Point> p = Point::Create(1, 2, 3);
  ExpectPoint(*p, 1, 2, 3);
  p->SetX(kNaN);
  EXPECT_TRUE(std::isnan(p->GetX()));
  LineImpl line;
  line.SetEndPoint(*p);
  EXPECT_TRUE(std::isnan(line.GetEndPoint().GetX()));
  EXPECT_EQ(line.GetEndPoint().GetZ(), 3);
}

TEST(GeometryTest, ReadsTheSameUnderADecimalCommaLocale) {
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("P");
  {
    // Under such a locale, C library formatting would give -1,250000, and parsing would stop at
    // the point in 0.500000. The inner block limits how long the locale object lives.
    bcftest::DecimalCommaLocale locale;
    if (!locale.ok()) GTEST_SKIP() << "no decimal-comma locale";
    EXPECT_TRUE(PointImpl(0.5, -1.25, 3).WriteXml(element));
    EXPECT_STREQ(element.child("Y").text().get(), "-1.250000");
    ExpectPoint(PointImpl(element), 0.5, -1.25, 3);
  }
}

}  // namespace
}  // namespace bcfcommon
