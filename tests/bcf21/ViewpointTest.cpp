/*
 * Exercises the 2.1 viewpoint in memory, without reading or writing files: factory and setters,
 * copying, and conversion from a 3.0 viewpoint. Values go in through setters and come back through
 * getters, and pointer comparisons show that nested objects are copied, not shared. Each test
 * builds its own objects, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf30/Viewpoint.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::Bytes;
using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcfcommon::Guid;

TEST(Bcf21ViewpointTest, DefaultsFactoryAndSetters) {
  EXPECT_EQ(Viewpoint::Create(Guid()), nullptr);
  std::unique_ptr<Viewpoint> viewpoint = Viewpoint::Create(kGuidA);
  ASSERT_NE(viewpoint, nullptr);
  EXPECT_EQ(viewpoint->GetGuid(), kGuidA);
  EXPECT_EQ(viewpoint->GetVisualizationInfo(), nullptr);
  EXPECT_FALSE(viewpoint->GetIndex());
  EXPECT_FALSE(viewpoint->GetSnapshot());

  viewpoint->SetIndex(-1);
  EXPECT_EQ(viewpoint->GetIndex(), -1);
  viewpoint->SetIndex(std::nullopt);
  EXPECT_FALSE(viewpoint->GetIndex());

  EXPECT_TRUE(viewpoint->SetSnapshot(Bytes({1, 2})));
  // Empty bytes are refused and the earlier snapshot stays; passing nullopt is the way to clear
  // it.
  EXPECT_FALSE(viewpoint->SetSnapshot(std::vector<uint8_t>()));
  EXPECT_EQ(viewpoint->GetSnapshot(), Bytes({1, 2}));
  EXPECT_TRUE(viewpoint->SetSnapshot(std::nullopt));
  EXPECT_FALSE(viewpoint->GetSnapshot());

  VisualizationInfoImpl info(kGuidB);
  viewpoint->SetVisualizationInfo(&info);
  ASSERT_NE(viewpoint->GetVisualizationInfo(), nullptr);
  EXPECT_NE(viewpoint->GetVisualizationInfo().get(), &info);
  EXPECT_EQ(viewpoint->GetVisualizationInfo()->GetGuid(), kGuidB);
  // Hands the viewpoint its own stored info. The setter must copy it before releasing the old one,
  // or it would read a destroyed object.
  viewpoint->SetVisualizationInfo(viewpoint->GetVisualizationInfo().get());
  EXPECT_EQ(viewpoint->GetVisualizationInfo()->GetGuid(), kGuidB);
  viewpoint->SetVisualizationInfo(nullptr);
  EXPECT_EQ(viewpoint->GetVisualizationInfo(), nullptr);
}

TEST(Bcf21ViewpointTest, CopiesAreDeep) {
  ViewpointImpl source(kGuidA);
  source.SetIndex(2);
  source.SetSnapshot(Bytes({7}));
  VisualizationInfoImpl info(kGuidB);
  PerspectiveCameraImpl camera;
  camera.SetFieldOfView(50.0);
  info.SetPerspectiveCamera(&camera);
  source.SetVisualizationInfo(&info);

  ViewpointImpl copy(source);
  // The cast selects the constructor that takes the interface, which can use nothing but the
  // getters, instead of the copy constructor.
  ViewpointImpl viaInterface(static_cast<const Viewpoint&>(source));
  ViewpointImpl assigned(kGuidB);
  assigned = source;
  for (const ViewpointImpl* v : {&copy, &viaInterface, &assigned}) {
    EXPECT_EQ(v->GetGuid(), kGuidA);
    EXPECT_EQ(v->GetIndex(), 2);
    EXPECT_EQ(v->GetSnapshot(), Bytes({7}));
    ASSERT_NE(v->GetVisualizationInfo(), nullptr);
    EXPECT_NE(v->GetVisualizationInfo().get(),
              source.GetVisualizationInfo().get());
    EXPECT_EQ(v->GetVisualizationInfo()->GetPerspectiveCamera()
                  ->GetFieldOfView(),
              50.0);
  }
  ViewpointImpl empty;
  // Assigning an empty viewpoint has to clear what the target held, not merely overwrite the
  // values that are set.
  assigned = empty;
  EXPECT_EQ(assigned.GetVisualizationInfo(), nullptr);
  EXPECT_FALSE(assigned.GetSnapshot());
}

TEST(Bcf21ViewpointTest, FromTheOtherVersion) {
  bcf30::ViewpointImpl source(kGuidA);
  source.SetIndex(4);
  // The 3.0 viewpoint keeps a format beside the bytes; the conversion is checked to carry the
  // bytes over unchanged.
  source.SetSnapshotFormat(bcf30::kSnapshotFormatJpeg);
  ASSERT_TRUE(source.SetSnapshot(Bytes({0xFF, 0xD8})));
  bcf30::VisualizationInfoImpl info(kGuidB);
  source.SetVisualizationInfo(&info);
  ViewpointImpl viewpoint(source);
  EXPECT_EQ(viewpoint.GetGuid(), kGuidA);
  EXPECT_EQ(viewpoint.GetIndex(), 4);
  EXPECT_EQ(viewpoint.GetSnapshot(), Bytes({0xFF, 0xD8}));
  ASSERT_NE(viewpoint.GetVisualizationInfo(), nullptr);
  EXPECT_EQ(viewpoint.GetVisualizationInfo()->GetGuid(), kGuidB);

  bcf30::ViewpointImpl bare(kGuidA);
  ViewpointImpl converted(bare);
  // Absent values stay absent and do not turn into empty objects or zeros.
  EXPECT_EQ(converted.GetVisualizationInfo(), nullptr);
  EXPECT_FALSE(converted.GetSnapshot());
  EXPECT_FALSE(converted.GetIndex());
}

}  // namespace
}  // namespace bcf21
