/*
 * Checks the lists and the two cameras of a visualization info, and that its copies share nothing
 * with their source. The tests start from one filled fixture with two components, both cameras,
 * one line and one clipping plane, and the expected indexes and sizes follow from those counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bcf/bcf10/VisualizationInfo.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "tests/support/ModelCompare.h"

namespace bcf10 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcfcommon::PointImpl;
using bcftest::ExpectSamePoint;

const Guid kWall = ParseGuid("0uH3Yy8TL8ZO_Ldh9$6k2z");
const Guid kSlab = ParseGuid("2nV3uP2XrAsf3ym2T$ye4F");

// Both cameras are passed as raw pointers to objects that die when this function returns, so the
// tests that read them later rely on the setters having copied them.
VisualizationInfoImpl MakeInfo() {
  VisualizationInfoImpl info;
  ComponentImpl wall;
  wall.SetIfcGuid(kWall);
  wall.SetOriginatingSystem(std::string("System"));
  info.AddComponent(wall);
  ComponentImpl slab;
  slab.SetIfcGuid(kSlab);
  info.AddComponent(slab);
  auto orthogonal = OrthogonalCamera::Create(
      PointImpl(1, 2, 3), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 4.0);
  info.SetOrthogonalCamera(orthogonal.get());
  auto perspective = PerspectiveCamera::Create(
      PointImpl(4, 5, 6), PointImpl(1, 0, 0), PointImpl(0, 0, 1), 50.0);
  info.SetPerspectiveCamera(perspective.get());
  info.AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(1, 1, 1)));
  info.AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(0, 0, 2), PointImpl(0, 0, 1)));
  return info;
}

TEST(VisualizationInfoTest, ListsAddAtTheEndAndRemoveInRange) {
  VisualizationInfoImpl info = MakeInfo();
  ComponentImpl third;
  // Adding returns the index of the new element: two components are present, so the third gets 2,
  // while the single line and plane make the next index 1.
  EXPECT_EQ(info.AddComponent(third), 2u);
  EXPECT_EQ(info.AddLine(bcfcommon::LineImpl()), 1u);
  EXPECT_EQ(info.AddClippingPlane(bcfcommon::ClippingPlaneImpl()), 1u);

  // Three components take indexes 0 to 2, so 3 is the first one out of range. Removing 0 then
  // moves the slab to the front.
  EXPECT_FALSE(info.RemoveComponent(3));
  EXPECT_TRUE(info.RemoveComponent(0));
  ASSERT_EQ(info.GetComponents().size(), 2u);
  EXPECT_EQ(info.GetComponents()[0]->GetIfcGuid(), kSlab);
  EXPECT_FALSE(info.RemoveLine(2));
  EXPECT_TRUE(info.RemoveLine(1));
  EXPECT_FALSE(info.RemoveClippingPlane(2));
  EXPECT_TRUE(info.RemoveClippingPlane(0));
  EXPECT_EQ(info.GetLines().size(), 1u);
  EXPECT_EQ(info.GetClippingPlanes().size(), 1u);
}

TEST(VisualizationInfoTest, BothCamerasAreKeptAndClearedApart) {
  VisualizationInfoImpl info = MakeInfo();
  ASSERT_TRUE(info.GetOrthogonalCamera());
  ASSERT_TRUE(info.GetPerspectiveCamera());
  // Null clears only the camera it is passed for; the other must survive.
  info.SetOrthogonalCamera(nullptr);
  EXPECT_FALSE(info.GetOrthogonalCamera());
  EXPECT_TRUE(info.GetPerspectiveCamera());
  info.SetPerspectiveCamera(nullptr);
  EXPECT_FALSE(info.GetPerspectiveCamera());
}

TEST(VisualizationInfoTest, CopiesAreDeep) {
  VisualizationInfoImpl source = MakeInfo();
  VisualizationInfoImpl copy(source);
  VisualizationInfoImpl through(static_cast<const VisualizationInfo&>(source));
  VisualizationInfoImpl assigned;
  // One component beforehand shows that assignment replaces the list: the loop below expects 2,
  // where appending would give 3.
  assigned.AddComponent(ComponentImpl());
  assigned = source;
  VisualizationInfoImpl self = MakeInfo();
  // Self-assignment through the base type: clearing the lists before reading the argument would
  // lose the contents, since both are the same object.
  self = static_cast<const VisualizationInfo&>(self);

  // Changing the source afterwards leaves every copy as it was.
  source.GetComponents()[0]->SetOriginatingSystem(std::string("Changed"));
  // These calls edit the nested objects in place, which a copy of the pointers alone would pass on
  // to the copies.
  source.GetOrthogonalCamera()->SetViewToWorldScale(9.0);
  source.GetLines()[0]->SetStartPoint(PointImpl(9, 9, 9));
  source.SetPerspectiveCamera(nullptr);

  for (const VisualizationInfoImpl* c : {&copy, &through, &assigned, &self}) {
    ASSERT_EQ(c->GetComponents().size(), 2u);
    EXPECT_EQ(c->GetComponents()[0]->GetIfcGuid(), kWall);
    EXPECT_EQ(c->GetComponents()[0]->GetOriginatingSystem(), "System");
    EXPECT_EQ(c->GetComponents()[1]->GetIfcGuid(), kSlab);
    ASSERT_TRUE(c->GetOrthogonalCamera());
    EXPECT_EQ(c->GetOrthogonalCamera()->GetViewToWorldScale(), 4.0);
    ExpectSamePoint(c->GetOrthogonalCamera()->GetCameraViewPoint(),
                    PointImpl(1, 2, 3), "orthogonal view point");
    ASSERT_TRUE(c->GetPerspectiveCamera());
    EXPECT_EQ(c->GetPerspectiveCamera()->GetFieldOfView(), 50.0);
    ASSERT_EQ(c->GetLines().size(), 1u);
    ExpectSamePoint(c->GetLines()[0]->GetStartPoint(), PointImpl(0, 0, 0),
                    "line start");
    ASSERT_EQ(c->GetClippingPlanes().size(), 1u);
    ExpectSamePoint(c->GetClippingPlanes()[0]->GetLocation(),
                    PointImpl(0, 0, 2), "plane location");
  }
  // Equal values are not enough; the component objects themselves must be distinct.
  EXPECT_NE(copy.GetComponents()[0].get(), source.GetComponents()[0].get());
}

}  // namespace
}  // namespace bcf10
