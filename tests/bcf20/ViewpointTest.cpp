/*
 * Pins down how a 2.0 viewpoint guards its snapshot, how it is copied, and what it takes over from
 * a 3.0 viewpoint. The tests build a viewpoint, hand it a visualization info or bytes, then change
 * or clear the source and look at what the viewpoint still holds. Expected results rest on the
 * viewpoint keeping its own copy of what it is given.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "bcf/bcf20/Component.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf20/VisualizationInfo.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Guid.h"

namespace bcf20 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;

const Guid kViewpoint = ParseGuid("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
// The 22-character IFC form of a GUID; ParseGuid takes it as well as the hyphenated form above.
const Guid kWall = ParseGuid("1bbI761TbBCOoIa5Kt6PXt");

TEST(ViewpointTest, SnapshotRule) {
  EXPECT_FALSE(Viewpoint::Create(Guid()));
  auto viewpoint = Viewpoint::Create(kViewpoint);
  ASSERT_TRUE(viewpoint);
  EXPECT_EQ(viewpoint->GetGuid(), kViewpoint);
  EXPECT_FALSE(viewpoint->GetVisualizationInfo());
  EXPECT_FALSE(viewpoint->GetSnapshot());
  EXPECT_TRUE(viewpoint->SetSnapshot(std::vector<uint8_t>{1, 2}));
  // An empty vector is refused and leaves the stored bytes alone; clearing takes std::nullopt.
  EXPECT_FALSE(viewpoint->SetSnapshot(std::vector<uint8_t>{}));
  EXPECT_EQ(viewpoint->GetSnapshot(), (std::vector<uint8_t>{1, 2}));
  EXPECT_TRUE(viewpoint->SetSnapshot(std::nullopt));
  EXPECT_FALSE(viewpoint->GetSnapshot());
}

TEST(ViewpointTest, CopiesAreDeep) {
  ViewpointImpl source(kViewpoint);
  VisualizationInfoImpl info(kViewpoint);
  ComponentImpl component;
  ASSERT_TRUE(component.SetIfcGuid(kWall));
  info.AddComponent(component);
  source.SetVisualizationInfo(&info);
  info.AddComponent(component);  // the stored one is a copy
  ASSERT_EQ(source.GetVisualizationInfo()->GetComponents().size(), 1u);
  ASSERT_TRUE(source.SetSnapshot(std::vector<uint8_t>{3}));

  ViewpointImpl copy(source);
  // Changed only after the copy was made, so a component shared by the two would show up as
  // selected in the copy.
  source.GetVisualizationInfo()->GetComponents()[0]->SetSelected(true);
  ASSERT_TRUE(copy.GetVisualizationInfo());
  EXPECT_NE(copy.GetVisualizationInfo().get(),
            source.GetVisualizationInfo().get());
  EXPECT_FALSE(copy.GetVisualizationInfo()->GetComponents()[0]->GetSelected());
  EXPECT_EQ(copy.GetSnapshot(), std::vector<uint8_t>{3});

  // Starts with a different Guid, so that the assignment below visibly replaces it.
  ViewpointImpl assigned(ParseGuid("00000000-0000-0000-0000-000000000001"));
  assigned.SetVisualizationInfo(&info);
  ViewpointImpl bare(kViewpoint);
  assigned = bare;  // no visualization info: the target's goes too
  EXPECT_EQ(assigned.GetGuid(), kViewpoint);
  EXPECT_FALSE(assigned.GetVisualizationInfo());
  source.SetVisualizationInfo(nullptr);
  EXPECT_FALSE(source.GetVisualizationInfo());
}

// The index and the snapshot format have no place in 2.0; the bytes come
// over as they are, a JPEG too.
TEST(ViewpointTest, FromBCF30) {
  bcf30::ViewpointImpl source(kViewpoint);
  source.SetIndex(4);
  source.SetSnapshotFormat(bcf30::kSnapshotFormatJpeg);
  const std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF};
  ASSERT_TRUE(source.SetSnapshot(jpeg));
  bcf30::VisualizationInfoImpl info(kViewpoint);
  info.AddSelection(bcf30::ComponentImpl(kWall, std::nullopt, std::nullopt));
  source.SetVisualizationInfo(&info);

  ViewpointImpl viewpoint(source);
  EXPECT_EQ(viewpoint.GetGuid(), kViewpoint);
  EXPECT_EQ(viewpoint.GetSnapshot(), jpeg);
  ASSERT_TRUE(viewpoint.GetVisualizationInfo());
  EXPECT_EQ(viewpoint.GetVisualizationInfo()->GetGuid(), kViewpoint);
  ASSERT_EQ(viewpoint.GetVisualizationInfo()->GetComponents().size(), 1u);
  // 3.0 keeps selected components in a list of their own; in 2.0 the same fact becomes a flag on
  // the component.
  EXPECT_TRUE(viewpoint.GetVisualizationInfo()->GetComponents()[0]->GetSelected());

  // Absent parts stay absent: the conversion makes neither an empty info nor an empty snapshot.
  bcf30::ViewpointImpl bare(kViewpoint);
  ViewpointImpl empty(bare);
  EXPECT_FALSE(empty.GetVisualizationInfo());
  EXPECT_FALSE(empty.GetSnapshot());
}

}  // namespace
}  // namespace bcf20
