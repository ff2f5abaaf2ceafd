/*
 * Checks how an orthogonal camera treats good and bad values on each way in and out: factory,
 * setters, XML reader, XML writer and copy. The rules differ by way. The factory and the direction
 * and aspect ratio setters refuse bad values, while the reader keeps a finite number that breaks a
 * rule and reports only what is absent or unreadable. The writer leaves out what breaks a rule and
 * returns false, and a copy falls back to the default aspect ratio. The tests of faulty XML start
 * from kComplete and alter one child per case, so a failure points to that child.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "bcf/bcf30/OrthogonalCamera.h"
#include "tests/bcf30/VisualizationTestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::PointImpl;

// Comparisons with NaN are false, so a check such as value <= 0 would let it through. Infinity
// passes a check for value > 0. Both therefore need cases of their own.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The scale 12.5 and the ratio 1.5 differ from the defaults 1.0 and 2.0, so a test can tell a
// value that was read from one that was not. Both are exact in binary, which allows EXPECT_EQ.
const char* const kComplete =
    "<OrthogonalCamera>"
    "<CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z></CameraViewPoint>"
    "<CameraDirection><X>0</X><Y>0</Y><Z>-1</Z></CameraDirection>"
    "<CameraUpVector><X>0</X><Y>1</Y><Z>0</Z></CameraUpVector>"
    "<ViewToWorldScale>12.5</ViewToWorldScale>"
    "<AspectRatio>1.5</AspectRatio>"
    "</OrthogonalCamera>";

// Only an exactly zero or non-finite vector is refused. The length 1e-10 must pass, so a check
// against a small tolerance would break this test. The direction must also come back as given:
// normalizing would turn (0, 0, 1e-10) into (0, 0, 1).
TEST(OrthogonalCameraTest, FactoryRefusesUnusableVectors) {
  struct Case {
    const char* name;
    PointImpl direction;
    PointImpl up;
    bool created;
  } cases[] = {
      {"zero direction", {0, 0, 0}, {0, 1, 0}, false},
      {"zero up", {0, 0, -1}, {0, 0, 0}, false},
      {"tiny direction", {0, 0, 1e-10}, {0, 1, 0}, true},
      {"NaN direction", {kNaN, 0, -1}, {0, 1, 0}, false},
      {"infinite up", {0, 0, -1}, {0, kInf, 0}, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<OrthogonalCamera> camera =
        OrthogonalCamera::Create(PointImpl(1, 2, 3), c.direction, c.up, 7.0);
    EXPECT_EQ(camera != nullptr, c.created) << c.name;
    // A refused case has no object to look at; the loop goes on so that the remaining cases still
    // run.
    if (!camera) continue;
    EXPECT_EQ(camera->GetViewToWorldScale(), 7.0);
    // Create is given no aspect ratio, so a new camera shows the default.
    EXPECT_EQ(camera->GetAspectRatio(), 2.0);
    bcf30test::ExpectSamePoint(camera->GetCameraDirection(), c.direction,
                               c.name);
  }
}

// The accepted range is finite and greater than zero; DBL_MIN and DBL_MAX probe it close to both
// ends.
TEST(OrthogonalCameraTest, AspectRatioRule) {
  struct Case {
    double value;
    bool accepted;
  } cases[] = {
      {0.0, false},    {-1.0, false}, {DBL_MIN, true}, {1.5, true},
      {DBL_MAX, true}, {kInf, false}, {kNaN, false},
  };
  for (const Case& c : cases) {
    // A fresh camera for each case makes 2.0 the expected value after a refusal. A shared one
    // would still hold the ratio accepted before, for example 1.5 when infinity is tried.
    OrthogonalCameraImpl camera;
    EXPECT_EQ(camera.SetAspectRatio(c.value), c.accepted) << c.value;
    EXPECT_EQ(camera.GetAspectRatio(), c.accepted ? c.value : 2.0) << c.value;
  }
}

TEST(OrthogonalCameraTest, DirectionSettersRefuseUnusableVectors) {
  OrthogonalCameraImpl camera;
  // The lengths 5 and 2 are deliberate for the check at the end: the setters must keep the length,
  // and neither vector can be confused with a unit vector.
  ASSERT_TRUE(camera.SetCameraDirection(PointImpl(0, 0, 5)));
  ASSERT_TRUE(camera.SetCameraUpVector(PointImpl(0, 2, 0)));
  for (const PointImpl& bad :
       {PointImpl(0, 0, 0), PointImpl(kNaN, 0, 0), PointImpl(0, -kInf, 0)}) {
    EXPECT_FALSE(camera.SetCameraDirection(bad));
    EXPECT_FALSE(camera.SetCameraUpVector(bad));
  }
  // Six refused calls later the earlier vectors must be untouched, so a setter has to check before
  // it stores.
  bcf30test::ExpectSamePoint(camera.GetCameraDirection(), PointImpl(0, 0, 5),
                             "direction kept");
  bcf30test::ExpectSamePoint(camera.GetCameraUpVector(), PointImpl(0, 2, 0),
                             "up kept");
}

TEST(OrthogonalCameraTest, WritesFiveChildrenInOrderAndReadsBack) {
  // The scale is negative on purpose: unlike the aspect ratio, it has no rule about its sign.
  std::unique_ptr<OrthogonalCamera> camera = OrthogonalCamera::Create(
      PointImpl(1, 2, 3), PointImpl(0, 0, -1), PointImpl(0, 1, 0), -3.0);
  ASSERT_TRUE(camera);
  ASSERT_TRUE(camera->SetAspectRatio(1.5));
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("OrthogonalCamera");
  // Create returns the interface type, so an Impl is copied from it to call WriteXml. The copy
  // must carry the ratio 1.5 along for the checks below to hold.
  EXPECT_TRUE(OrthogonalCameraImpl(*camera).WriteXml(element));
  EXPECT_EQ(ChildNames(element),
            (std::vector<std::string>{"CameraViewPoint", "CameraDirection",
                                      "CameraUpVector", "ViewToWorldScale",
                                      "AspectRatio"}));
  // The text itself is compared, so six decimals are part of the expected format. Both numbers
  // survive that rounding, which is why the values read back can be compared exactly.
  EXPECT_STREQ(element.child("ViewToWorldScale").text().get(), "-3.000000");
  EXPECT_STREQ(element.child("AspectRatio").text().get(), "1.500000");

  bcfcommon::ReadResult<OrthogonalCamera> read =
      OrthogonalCameraImpl::ReadXml(element);
  EXPECT_TRUE(read.ok);
  bcf30test::ExpectSamePoint(read.object->GetCameraViewPoint(),
                             PointImpl(1, 2, 3), "view point");
  EXPECT_EQ(read.object->GetViewToWorldScale(), -3.0);
  EXPECT_EQ(read.object->GetAspectRatio(), 1.5);
}

// The reader returns an object even when ok is false. Without ViewToWorldScale, for example, the
// scale is the default 1.0 while the aspect ratio is still the 1.5 from the XML.
TEST(OrthogonalCameraTest, ReadingKeepsValuesAndReportsMissingChildren) {
  struct Case {
    const char* name;
    std::string remove;  // the child left out of the complete element
    bool ok;
  } cases[] = {
      {"complete", "", true},
      {"no view point", "CameraViewPoint", false},
      {"no direction", "CameraDirection", false},
      {"no up vector", "CameraUpVector", false},
      {"no scale", "ViewToWorldScale", false},
      {"no aspect ratio", "AspectRatio", false},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node element = ParseXml(doc, kComplete);
    if (!c.remove.empty()) element.remove_child(c.remove.c_str());
    bcfcommon::ReadResult<OrthogonalCamera> read =
        OrthogonalCameraImpl::ReadXml(element);
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_EQ(read.object->GetAspectRatio(),
              c.remove == "AspectRatio" ? 2.0 : 1.5)
        << c.name;
    EXPECT_EQ(read.object->GetViewToWorldScale(),
              c.remove == "ViewToWorldScale" ? 1.0 : 12.5)
        << c.name;
  }
}

TEST(OrthogonalCameraTest, WriterLeavesOutWhatBreaksARule) {
  struct Case {
    const char* name;
    const char* xml;  // replaces one child of the complete element
    const char* child;
    std::string missing;
  } cases[] = {
      {"zero direction",
       "<CameraDirection><X>0</X><Y>0</Y><Z>0</Z></CameraDirection>",
       "CameraDirection", "CameraDirection"},
      {"aspect ratio read as 0", "<AspectRatio>0</AspectRatio>", "AspectRatio",
       "AspectRatio"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node element = ParseXml(doc, kComplete);
    pugi::xml_document replacement;
    ParseXml(replacement, c.xml);
    // The old child marks the position, so it must still be there when the new one is inserted
    // behind it. Afterwards child() finds the first of the two, so remove_child takes the old one
    // and the replacement stays in its place.
    element.insert_copy_after(replacement.document_element(),
                              element.child(c.child));
    element.remove_child(c.child);
    bcfcommon::ReadResult<OrthogonalCamera> read =
        OrthogonalCameraImpl::ReadXml(element);
    EXPECT_TRUE(read.ok) << c.name;  // the reader keeps any value

    pugi::xml_document out;
    pugi::xml_node written = out.append_child("OrthogonalCamera");
    // False does not mean that nothing was written: the writer skips the bad child and goes on, so
    // four of the five children remain.
    EXPECT_FALSE(WriteOrthogonalCamera(written, *read.object)) << c.name;
    EXPECT_FALSE(written.child(c.missing.c_str())) << c.name;
    EXPECT_EQ(ChildNames(written).size(), 4u) << c.name;
  }

  // No file gives an infinite scale any more; the setter stores one.
  pugi::xml_document doc;
  bcfcommon::ReadResult<OrthogonalCamera> read =
      OrthogonalCameraImpl::ReadXml(ParseXml(doc, kComplete));
  read.object->SetViewToWorldScale(std::numeric_limits<double>::infinity());
  pugi::xml_document out;
  pugi::xml_node written = out.append_child("OrthogonalCamera");
  EXPECT_FALSE(WriteOrthogonalCamera(written, *read.object));
  EXPECT_FALSE(written.child("ViewToWorldScale"));
}

// Text that is no finite number counts as a missing child. A plain strtod would accept inf and NaN
// and would take 1.5 from "1.5 wide", so the reader has to check the result and the rest of the
// text.
TEST(OrthogonalCameraTest, NumbersThatDoNotReadAreOmissions) {
  struct Case {
    const char* name;
    const char* xml;  // replaces one child of the complete element
    const char* child;
  } cases[] = {
      {"aspect ratio text", "<AspectRatio>abc</AspectRatio>", "AspectRatio"},
      {"infinite scale", "<ViewToWorldScale>inf</ViewToWorldScale>",
       "ViewToWorldScale"},
      {"scale NaN", "<ViewToWorldScale>NaN</ViewToWorldScale>",
       "ViewToWorldScale"},
      {"number and text", "<AspectRatio>1.5 wide</AspectRatio>", "AspectRatio"},
      {"empty", "<AspectRatio/>", "AspectRatio"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node element = ParseXml(doc, kComplete);
    pugi::xml_document replacement;
    ParseXml(replacement, c.xml);
    element.insert_copy_after(replacement.document_element(),
                              element.child(c.child));
    element.remove_child(c.child);
    EXPECT_FALSE(OrthogonalCameraImpl::ReadXml(element).ok) << c.name;
  }
  pugi::xml_document doc;
  pugi::xml_node element = ParseXml(doc, kComplete);
  // White space around a number is allowed, in contrast to the trailing word above.
  element.child("AspectRatio").text().set(" 1.5\n");
  EXPECT_TRUE(OrthogonalCameraImpl::ReadXml(element).ok);
}

TEST(OrthogonalCameraTest, CopyDropsAnAspectRatioOutOfRange) {
  pugi::xml_document doc;
  pugi::xml_node element = ParseXml(doc, kComplete);
  element.child("AspectRatio").text().set("-2");
  bcfcommon::ReadResult<OrthogonalCamera> read =
      OrthogonalCameraImpl::ReadXml(element);
  // The reader bypasses the rule of the setter, which gives the test an object with a ratio that
  // SetAspectRatio would refuse.
  EXPECT_EQ(read.object->GetAspectRatio(), -2.0);
  OrthogonalCameraImpl copy(*read.object);
  // Only the ratio falls back to its default; the scale is copied unchanged.
  EXPECT_EQ(copy.GetAspectRatio(), 2.0);
  EXPECT_EQ(copy.GetViewToWorldScale(), 12.5);

  OrthogonalCameraImpl target;
  // Starting from 4.0 shows that the assignment really replaces the ratio. With a new camera, 2.0
  // would be there even if nothing had been assigned.
  ASSERT_TRUE(target.SetAspectRatio(4.0));
  target = OrthogonalCameraImpl(copy);
  EXPECT_EQ(target.GetAspectRatio(), 2.0);
}

}  // namespace
}  // namespace bcf30
