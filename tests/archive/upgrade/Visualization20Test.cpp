#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf20/Component.h"
#include "bcf/bcf20/OrthogonalCamera.h"
#include "bcf/bcf20/PerspectiveCamera.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf20/VisualizationInfo.h"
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

// The IFC GUID of the component a letter names in the tables below.
Guid IfcGuidOf(char letter) {
  const std::string hex(12, letter == 'A'   ? 'a'
                            : letter == 'B' ? 'b'
                            : letter == 'C' ? 'c'
                            : letter == 'D' ? 'd'
                                            : 'e');
  return bcfcommon::ParseGuid("00000000-0000-0000-0000-" + hex);
}

// The letters of a 3.0 component list: for each entry the letter whose
// IFC GUID and texts (those OlderComponent gives it) it holds, "?" for an
// entry no letter names that way.
std::string LettersOf(const ComponentList& components) {
  std::string letters;
  for (const std::unique_ptr<Component>& component : components) {
    char letter = '?';
    for (char candidate : std::string("ABCDE")) {
      if (component && component->GetIfcGuid() == IfcGuidOf(candidate) &&
          component->GetOriginatingSystem() ==
              "System " + std::string(1, candidate)) {
        letter = candidate;
      }
    }
    letters += letter;
  }
  return letters;
}

// One 2.0 component as its flags describe it.
struct Flags {
  char letter;
  bool selected;
  bool visible;
  const char* color;  // as the 2.0 file holds it ("" for none)
};

bcf20::ComponentImpl OlderComponent(const Flags& flags) {
  bcf20::ComponentImpl component;
  EXPECT_TRUE(component.SetIfcGuid(IfcGuidOf(flags.letter)));
  component.SetOriginatingSystem("System " + std::string(1, flags.letter));
  component.SetSelected(flags.selected);
  component.SetVisible(flags.visible);
  if (*flags.color != '\0') {
    EXPECT_TRUE(component.SetColor(flags.color));
  }
  return component;
}

// From the state of each 2.0 component to the 3.0 selection, visibility
// and colourings. A view that hides nothing but lists a component only as
// visible shows only the listed components, as 2.0 peers write such views;
// any other view keeps what its flags say.
TEST(Upgrade20VisualizationTest, ComponentFlagsRegroup) {
  struct Visibility {
    bool defaultVisibility;
    const char* exceptions;
  };
  struct Coloring {
    const char* color;
    const char* components;
  };
  struct Case {
    const char* name;
    std::vector<Flags> components;
    const char* selection;
    std::optional<Visibility> visibility;
    std::vector<Coloring> coloring;
  };
  const Case cases[] = {
      {"selected, hidden, coloured and a plain visible one",
       {{'A', true, true, "FF0000"},
        {'B', false, false, "FF0000"},
        {'C', false, true, "00FF00"},
        {'D', false, true, ""}},
       "A",
       Visibility{true, "B"},
       {{"FF0000", "AB"}, {"00FF00", "C"}}},
      {"one component listed only as visible",
       {{'A', false, true, ""}},
       "",
       Visibility{false, "A"},
       {}},
      {"a visible one among selected and coloured ones",
       {{'A', true, true, ""},
        {'B', false, true, "FF0000"},
        {'C', false, true, ""}},
       "A",
       Visibility{false, "ABC"},
       {{"FF0000", "B"}}},
      {"only selected ones",
       {{'A', true, true, ""}, {'B', true, true, ""}},
       "AB",
       std::nullopt,
       {}},
      {"hidden and selected",
       {{'A', true, false, ""}, {'B', true, true, ""}},
       "AB",
       Visibility{true, "A"},
       {}},
      {"colours differing in case are two colours",
       {{'A', false, true, "ff0000"}, {'B', false, true, "FF0000"}},
       "",
       std::nullopt,
       {{"ff0000", "A"}, {"FF0000", "B"}}},
      {"an eight-digit colour",
       {{'A', false, true, "80FF0000"}},
       "",
       std::nullopt,
       {{"80FF0000", "A"}}},
      {"a colour 3.0 cannot hold counts as none",
       {{'A', false, true, "0123456789"}, {'B', false, true, "ABC"}},
       "",
       Visibility{false, "AB"},
       {}},
      {"a visible one beside a hidden one is shown by default",
       {{'A', false, false, ""}, {'B', false, true, ""}},
       "",
       Visibility{true, "A"},
       {}},
      {"no components", {}, "", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcf20::VisualizationInfoImpl older(kGuidC);
    for (const Flags& flags : c.components) {
      older.AddComponent(OlderComponent(flags));
    }

    const VisualizationInfoImpl converted(older);
    EXPECT_EQ(converted.GetGuid(), kGuidC);
    EXPECT_EQ(LettersOf(converted.GetSelection()), c.selection);
    ASSERT_EQ(converted.GetVisibility() != nullptr, c.visibility.has_value());
    if (c.visibility) {
      const ComponentVisibility& visibility = *converted.GetVisibility();
      EXPECT_EQ(visibility.GetDefaultVisibility(),
                c.visibility->defaultVisibility);
      EXPECT_EQ(LettersOf(visibility.GetExceptions()),
                c.visibility->exceptions);
      EXPECT_EQ(visibility.GetViewSetupHints(), nullptr);
    }
    ASSERT_EQ(converted.GetColoring().size(), c.coloring.size());
    for (size_t i = 0; i < c.coloring.size(); ++i) {
      EXPECT_EQ(converted.GetColoring()[i]->GetColor(), c.coloring[i].color);
      EXPECT_EQ(LettersOf(converted.GetColoring()[i]->GetComponents()),
                c.coloring[i].components);
    }
  }
}

// A 3.0 view taken to 2.0 and back keeps what it shows, whether it shows
// everything but some components or only some.
TEST(Upgrade20VisualizationTest, DefaultVisibilityThroughTwoZeroAndBack) {
  struct Case {
    const char* name;
    bool defaultVisibility;
    const char* exceptions;
    const char* selection;
  };
  const Case cases[] = {
      {"everything but A", true, "A", "B"},
      {"only A and B", false, "AB", ""},
      {"only A and B, A selected", false, "AB", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VisualizationInfoImpl original(kGuidA);
    ComponentVisibilityImpl visibility;
    visibility.SetDefaultVisibility(c.defaultVisibility);
    for (const char* letter = c.exceptions; *letter != '\0'; ++letter) {
      visibility.AddException(
          ComponentImpl(IfcGuidOf(*letter), std::nullopt, std::nullopt));
    }
    original.SetVisibility(&visibility);
    for (const char* letter = c.selection; *letter != '\0'; ++letter) {
      original.AddSelection(
          ComponentImpl(IfcGuidOf(*letter), std::nullopt, std::nullopt));
    }

    const bcf20::VisualizationInfoImpl older(original);
    bcftest::ExpectSameVisualization(original, VisualizationInfoImpl(older));
  }
}

// The other parts of a 2.0 view: both cameras when both are set, 180
// degrees (which 2.0 allows) giving the 3.0 default, the aspect ratio 2.0,
// lines and planes copied, a bitmap format 3.0 cannot hold becoming none
// with its bytes kept.
TEST(Upgrade20VisualizationTest, CamerasLinesPlanesAndBitmaps) {
  for (const upgradeoldertest::FieldOfViewCase& c :
       upgradeoldertest::kFieldsOfView) {
    SCOPED_TRACE(c.older);
    bcf20::VisualizationInfoImpl older(kGuidB);
    upgradeoldertest::AddTestGeometry<bcf20::OrthogonalCamera,
                                      bcf20::PerspectiveCamera>(older, c.older);
    bcf20::BitmapImpl bitmap;
    ASSERT_TRUE(bitmap.SetReference("a.png"));
    bitmap.SetLocation(PointImpl(1, 2, 3));
    ASSERT_TRUE(bitmap.SetNormal(PointImpl(0, 0, 1)));
    ASSERT_TRUE(bitmap.SetUp(PointImpl(0, 1, 0)));
    bitmap.SetHeight(4.5);
    ASSERT_TRUE(bitmap.SetBitmapData({1, 2, 3}));
    for (BitmapFormat format : {BitmapFormat{3}, kBitmapFormatJpeg}) {
      bitmap.SetFormat(format);
      older.AddBitmap(bitmap);
    }

    const VisualizationInfoImpl converted(older);
    EXPECT_EQ(converted.GetGuid(), kGuidB);
    upgradeoldertest::ExpectTestGeometry(converted, c.expected);

    BitmapImpl expected;
    ASSERT_TRUE(expected.SetReference("a.png"));
    expected.SetLocation(PointImpl(1, 2, 3));
    ASSERT_TRUE(expected.SetNormal(PointImpl(0, 0, 1)));
    ASSERT_TRUE(expected.SetUp(PointImpl(0, 1, 0)));
    expected.SetHeight(4.5);
    ASSERT_TRUE(expected.SetBitmapData({1, 2, 3}));
    ASSERT_EQ(converted.GetBitmaps().size(), 2u);
    expected.SetFormat(kBitmapFormatNone);
    bcftest::ExpectSameBitmap(expected, *converted.GetBitmaps()[0]);
    expected.SetFormat(kBitmapFormatJpeg);
    bcftest::ExpectSameBitmap(expected, *converted.GetBitmaps()[1]);
  }
}

// The viewpoint around the view: its own Guid, no index (2.0 has none),
// its snapshot bytes as they are under the format PNG.
TEST(Upgrade20VisualizationTest, Viewpoints) {
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
  upgradeoldertest::Root20 root;
  bcf20::TopicImpl& topic = root.AddTopic(kGuidA);
  bcf20::ViewpointImpl withView(kGuidB);
  ASSERT_TRUE(withView.SetSnapshot(jpeg));
  const bcf20::VisualizationInfoImpl view(kGuidB);
  withView.SetVisualizationInfo(&view);
  topic.AddViewpoint(withView);
  topic.AddViewpoint(bcf20::ViewpointImpl(kGuidC));

  std::unique_ptr<BCF> upgraded = root.Upgrade();
  const ViewpointMap& viewpoints =
      upgrade21test::TopicOf(*upgraded, kGuidA).GetViewpoints();
  ASSERT_EQ(viewpoints.size(), 2u);
  const Viewpoint& b = *viewpoints.at(kGuidB);
  EXPECT_EQ(b.GetGuid(), kGuidB);
  EXPECT_EQ(b.GetIndex(), std::nullopt);
  EXPECT_EQ(b.GetSnapshot(), jpeg);
  EXPECT_EQ(b.GetSnapshotFormat(), kSnapshotFormatPng);
  ASSERT_NE(b.GetVisualizationInfo(), nullptr);
  EXPECT_EQ(b.GetVisualizationInfo()->GetGuid(), kGuidB);
  const Viewpoint& c = *viewpoints.at(kGuidC);
  EXPECT_EQ(c.GetSnapshot(), std::nullopt);
  EXPECT_EQ(c.GetVisualizationInfo(), nullptr);
}

}  // namespace
}  // namespace bcf30
