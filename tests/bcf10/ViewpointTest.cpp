/*
 * Checks that a viewpoint keeps its own data: the snapshot is either absent or non-empty, and
 * visualization info is copied when set and again when the viewpoint is copied. The copy test
 * changes the source only after all copies exist, so shared storage would show as a changed count
 * or changed bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "bcf/bcf10/Viewpoint.h"
#include "bcf/common/Guid.h"

namespace bcf10 {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ViewpointTest, SnapshotRefusesEmptyBytesAndClearsOnNoValue) {
  ViewpointImpl viewpoint;
  EXPECT_EQ(viewpoint.GetSnapshot(), std::nullopt);
  EXPECT_TRUE(viewpoint.SetSnapshot(Bytes{0x89, 'P', 'N', 'G'}));
  // A refused call must leave the stored value alone, so the four bytes set before are still
  // expected.
  EXPECT_FALSE(viewpoint.SetSnapshot(Bytes{}));
  EXPECT_EQ(viewpoint.GetSnapshot(), (Bytes{0x89, 'P', 'N', 'G'}));
  EXPECT_TRUE(viewpoint.SetSnapshot(std::nullopt));
  EXPECT_EQ(viewpoint.GetSnapshot(), std::nullopt);
}

TEST(ViewpointTest, CopiesAreDeep) {
  ViewpointImpl source;
  VisualizationInfoImpl info;
  info.AddComponent(ComponentImpl());
  source.SetVisualizationInfo(&info);
  info.AddComponent(ComponentImpl());  // the viewpoint holds its own copy
  source.SetSnapshot(Bytes{1, 2, 3});

  ViewpointImpl copy(source);
  // The cast picks the overload that takes the base type instead of the copy constructor.
  ViewpointImpl through(static_cast<const Viewpoint&>(source));
  ViewpointImpl assigned;
  assigned = source;
  source.GetVisualizationInfo()->AddComponent(ComponentImpl());
  source.SetSnapshot(Bytes{9});
  for (const ViewpointImpl* c : {&copy, &through, &assigned}) {
    ASSERT_TRUE(c->GetVisualizationInfo());
    EXPECT_EQ(c->GetVisualizationInfo()->GetComponents().size(), 1u);
    EXPECT_EQ(c->GetSnapshot(), (Bytes{1, 2, 3}));
  }

  // A copy of a viewpoint without visualization info has none either.
  source.SetVisualizationInfo(nullptr);
  // The target still holds info with one component from the first assignment, so this one has to
  // clear it.
  assigned = source;
  EXPECT_FALSE(assigned.GetVisualizationInfo());
  EXPECT_EQ(assigned.GetSnapshot(), (Bytes{9}));
}

}  // namespace
}  // namespace bcf10
