/*
 * Checks what becomes of the single viewpoint of a 1.0 topic in 3.0, where a topic keeps its
 * viewpoints in a map by Guid. The first test upgrades a filled viewpoint once for each field of
 * view case and compares snapshot, components and geometry; AddTestGeometry and ExpectTestGeometry
 * are a pair and must agree on their numbers. The second test covers a viewpoint with nothing in
 * it and a topic that has none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "bcf/bcf10/Component.h"
#include "bcf/bcf10/OrthogonalCamera.h"
#include "bcf/bcf10/PerspectiveCamera.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/bcf10/VisualizationInfo.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "tests/archive/upgrade/Upgrade21TestSupport.h"
#include "tests/archive/upgrade/UpgradeOlderTestSupport.h"
#include "tests/support/ModelCompare.h"

namespace bcf30 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::kGuidC;
using bcfcommon::Guid;
using bcfcommon::PointImpl;
using upgradeoldertest::Root10;

// Written in the 22-character form that IFC uses for its GUIDs.
const Guid kIfcA = bcfcommon::ParseGuid("0M6o7Znnv7hxsbWgeu7oQq");
const Guid kIfcB = bcfcommon::ParseGuid("1hOSvn6df7F8_7GcBWlR72");

bcf10::ComponentImpl OlderComponent(const Guid& guid,
                                    const std::optional<std::string>& system) {
  bcf10::ComponentImpl component;
  // For a nil Guid the setter is not called, which leaves the component without an IFC GUID.
  if (!guid.IsNil()) {
    EXPECT_TRUE(component.SetIfcGuid(guid));
  }
  component.SetOriginatingSystem(system);
  return component;
}

// The one viewpoint of a 1.0 topic has no Guid of its own: it and its view
// take the topic's. Its snapshot keeps its bytes under the format PNG (the
// file is "snapshot.png"), and the components of the view, which 1.0
// keeps without any state, are the selection.
TEST(Upgrade10VisualizationTest, TheViewpointOfATopic) {
  // The limits 180 and 0 must come out as 60, while 179 and 0.5 go over unchanged. Each case
  // builds its own root.
  for (const upgradeoldertest::FieldOfViewCase& c :
       upgradeoldertest::kFieldsOfView) {
    SCOPED_TRACE(c.older);
    bcf10::VisualizationInfoImpl view;
    view.AddComponent(OlderComponent(kIfcA, "Authoring"));
    view.AddComponent(OlderComponent(kIfcB, std::nullopt));
    view.AddComponent(OlderComponent(Guid(), "no IFC GUID"));  // kept
    upgradeoldertest::AddTestGeometry<bcf10::OrthogonalCamera,
                                      bcf10::PerspectiveCamera>(view, c.older);
    // The bytes start like a JPEG file on purpose: the converted format must still be PNG, so it
    // cannot come from looking at the content.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
    bcf10::ViewpointImpl viewpoint;
    viewpoint.SetVisualizationInfo(&view);
    ASSERT_TRUE(viewpoint.SetSnapshot(jpeg));
    Root10 older;
    older.AddTopic(kGuidA).SetViewpoint(&viewpoint);

    std::unique_ptr<BCF> upgraded = older.Upgrade();
    const ViewpointMap& viewpoints =
        upgrade21test::TopicOf(*upgraded, kGuidA).GetViewpoints();
    ASSERT_EQ(viewpoints.size(), 1u);
    // Together with the size check, this shows that the topic's Guid is the only key.
    ASSERT_EQ(viewpoints.count(kGuidA), 1u);
    const Viewpoint& converted = *viewpoints.at(kGuidA);
    EXPECT_EQ(converted.GetGuid(), kGuidA);
    EXPECT_EQ(converted.GetIndex(), std::nullopt);
    EXPECT_EQ(converted.GetSnapshotFormat(), kSnapshotFormatPng);
    EXPECT_EQ(converted.GetSnapshot(), jpeg);
    ASSERT_NE(converted.GetVisualizationInfo(), nullptr);
    const VisualizationInfo& info = *converted.GetVisualizationInfo();
    EXPECT_EQ(info.GetGuid(), kGuidA);

    // Built in the order in which the components were added, with the nil one last. The third
    // argument is absent in all three, as the 1.0 components here set just a GUID and an
    // originating system.
    ComponentList selection;
    selection.push_back(
        std::make_unique<ComponentImpl>(kIfcA, "Authoring", std::nullopt));
    selection.push_back(
        std::make_unique<ComponentImpl>(kIfcB, std::nullopt, std::nullopt));
    selection.push_back(
        std::make_unique<ComponentImpl>(Guid(), "no IFC GUID", std::nullopt));
    bcftest::ExpectSameComponents(selection, info.GetSelection());
    EXPECT_EQ(info.GetVisibility(), nullptr);
    EXPECT_TRUE(info.GetColoring().empty());
    EXPECT_TRUE(info.GetBitmaps().empty());

    // Takes the expected angle, not the older one: for 180.0 the camera must hold 60.0.
    upgradeoldertest::ExpectTestGeometry(info, c.expected);
  }
}

// A viewpoint without view or snapshot still is the topic's viewpoint; a
// topic without viewpoint has none.
TEST(Upgrade10VisualizationTest, ViewpointsWithoutViewOrSnapshot) {
  Root10 older;
  // Nothing is set on it, so whatever the converted viewpoint holds comes from the upgrade itself.
  const bcf10::ViewpointImpl empty;
  older.AddTopic(kGuidB).SetViewpoint(&empty);
  older.AddTopic(kGuidC);

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const ViewpointMap& bare =
      upgrade21test::TopicOf(*upgraded, kGuidB).GetViewpoints();
  ASSERT_EQ(bare.size(), 1u);
  const Viewpoint& viewpoint = *bare.at(kGuidB);
  EXPECT_EQ(viewpoint.GetGuid(), kGuidB);
  EXPECT_EQ(viewpoint.GetVisualizationInfo(), nullptr);
  EXPECT_EQ(viewpoint.GetSnapshot(), std::nullopt);
  // The format is PNG even when there are no snapshot bytes.
  EXPECT_EQ(viewpoint.GetSnapshotFormat(), kSnapshotFormatPng);
  EXPECT_TRUE(
      upgrade21test::TopicOf(*upgraded, kGuidC).GetViewpoints().empty());
}

}  // namespace
}  // namespace bcf30
