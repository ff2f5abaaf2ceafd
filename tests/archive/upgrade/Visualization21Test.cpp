/*
 * These tests pin down how a 2.1 view, and the viewpoint around it, turns into its 3.0 form. The
 * first three build a 2.1 view in memory, pass it to the 3.0 view's converting constructor and
 * check the result, against a hand-built 3.0 view or field by field. The last one goes through the
 * upgrade of a whole root, since it looks at viewpoints inside a topic. No test depends on
 * another; they share just the Guids and the two bitmap builders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf21/VisualizationInfo.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "tests/archive/upgrade/Upgrade21TestSupport.h"
#include "tests/support/ModelCompare.h"

namespace bcf30 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::kGuidC;
using bcfcommon::Guid;
using bcfcommon::PointImpl;
using upgrade21test::Root21;

const Guid kIfcA = bcfcommon::ParseGuid("0M6o7Znnv7hxsbWgeu7oQq");
const Guid kIfcB = bcfcommon::ParseGuid("1hOSvn6df7F8_7GcBWlR72");

// Builds the 2.1 side of a bitmap pair; ExpectedBitmap sets the same location, normal, up vector
// and height on the 3.0 side, so the numbers in both must change together. The checks are EXPECT
// and not ASSERT because a fatal assertion cannot be used in a function that returns a value.
std::unique_ptr<bcf21::Bitmap> OlderBitmap(BitmapFormat format,
                                           const char* reference,
                                           std::vector<uint8_t> bytes) {
  std::unique_ptr<bcf21::Bitmap> bitmap = bcf21::Bitmap::Create();
  bitmap->SetFormat(format);
  bitmap->SetReference(reference);
  bitmap->SetLocation(PointImpl(1, 2, 3));
  EXPECT_TRUE(bitmap->SetNormal(PointImpl(0, 0, 1)));
  EXPECT_TRUE(bitmap->SetUp(PointImpl(0, 1, 0)));
  bitmap->SetHeight(4.5);
  EXPECT_TRUE(bitmap->SetBitmapData(bytes));
  return bitmap;
}

BitmapImpl ExpectedBitmap(BitmapFormat format, const char* reference,
                          std::vector<uint8_t> bytes) {
  BitmapImpl bitmap;
  bitmap.SetFormat(format);
  EXPECT_TRUE(bitmap.SetReference(reference));
  bitmap.SetLocation(PointImpl(1, 2, 3));
  EXPECT_TRUE(bitmap.SetNormal(PointImpl(0, 0, 1)));
  EXPECT_TRUE(bitmap.SetUp(PointImpl(0, 1, 0)));
  bitmap.SetHeight(4.5);
  EXPECT_TRUE(bitmap.SetBitmapData(bytes));
  return bitmap;
}

// Every part of a 2.1 view in 3.0: the hints move onto the visibility,
// colours are not tested, a bitmap format 3.0 cannot hold becomes none.
TEST(Upgrade21VisualizationTest, EveryPartOfAView) {
  bcf21::VisualizationInfoImpl older(kGuidC);
  const bcf21::ComponentImpl a(kIfcA, "Authoring", "tool-1");
  const bcf21::ComponentImpl b(kIfcB, std::nullopt, std::nullopt);
  // The middle flag differs from the outer two, so a conversion that mixes it up with a neighbour
  // fails.
  const bcf21::ViewSetupHintsImpl hints(true, false, true);
  older.SetViewSetupHints(&hints);
  older.AddSelection(a);
  older.AddSelection(b);
  older.GetVisibility().SetDefaultVisibility(false);
  older.GetVisibility().AddException(b);
  bcf21::ComponentColoringImpl red("red");  // held as a file may hold it
  red.AddComponent(a);
  older.AddColoring(red);
  bcf21::ComponentColoringImpl argb("80FF0000");
  // Here b comes before a, the reverse of the selection above, and the expected colouring repeats
  // that order.
  argb.AddComponent(b);
  argb.AddComponent(a);
  older.AddColoring(argb);
  std::unique_ptr<bcf21::OrthogonalCamera> camera =
      bcf21::OrthogonalCamera::Create(PointImpl(1, 2, 3), PointImpl(0, 0, -1),
                                      PointImpl(0, 1, 0), 2.5);
  older.SetOrthogonalCamera(camera.get());
  older.AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(1, 1, 1)));
  older.AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(5, 5, 5), PointImpl(1, 0, 0)));
  // Format 3 is the one expected as none below, with bytes 1, 2, 3 kept; the JPEG bitmap beside it
  // keeps its format.
  older.AddBitmap(*OlderBitmap(3, "a.png", {1, 2, 3}));
  older.AddBitmap(*OlderBitmap(kBitmapFormatJpeg, "b.jpg", {0xFF, 0xD8}));

  // The expected view is put together with 3.0 setters alone, so no conversion code has a part in
  // what the result is measured against.
  VisualizationInfoImpl expected(kGuidC);
  const ComponentImpl a30(kIfcA, "Authoring", "tool-1");
  const ComponentImpl b30(kIfcB, std::nullopt, std::nullopt);
  expected.AddSelection(a30);
  expected.AddSelection(b30);
  ComponentVisibilityImpl visibility;
  visibility.SetDefaultVisibility(false);
  visibility.AddException(b30);
  const ViewSetupHintsImpl hints30(true, false, true);
  visibility.SetViewSetupHints(&hints30);
  expected.SetVisibility(&visibility);
  ComponentColoringImpl red30("red");
  red30.AddComponent(a30);
  expected.AddColoring(red30);
  ComponentColoringImpl argb30("80FF0000");
  argb30.AddComponent(b30);
  argb30.AddComponent(a30);
  expected.AddColoring(argb30);
  // No aspect ratio is given here: the converted camera has to match what Create yields from these
  // four arguments.
  std::unique_ptr<OrthogonalCamera> camera30 = OrthogonalCamera::Create(
      PointImpl(1, 2, 3), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 2.5);
  expected.SetOrthogonalCamera(*camera30);
  expected.AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(1, 1, 1)));
  expected.AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(5, 5, 5), PointImpl(1, 0, 0)));
  expected.AddBitmap(ExpectedBitmap(kBitmapFormatNone, "a.png", {1, 2, 3}));
  expected.AddBitmap(ExpectedBitmap(kBitmapFormatJpeg, "b.jpg", {0xFF, 0xD8}));

  bcftest::ExpectSameVisualization(expected, VisualizationInfoImpl(older));
}

// A 2.1 view that says nothing of visibility shows everything; 3.0 gets
// that visibility as such, not "hide everything".
TEST(Upgrade21VisualizationTest, VisibilityOfAViewThatSaysNothing) {
  struct Case {
    const char* name;
    bool defaultVisibility;
    bool withHints;
  };
  const Case cases[] = {
      {"untouched view", true, false},
      {"hidden by default, with hints", false, true},
      {"hidden by default, no hints", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcf21::VisualizationInfoImpl older(kGuidC);
    // GetVisibility gives a reference on the 2.1 view, so there is a visibility to change even
    // when nothing was set. The first row leaves it alone and so tests the default.
    if (!c.defaultVisibility) older.GetVisibility().SetDefaultVisibility(false);
    // Declared outside the condition so that the object still exists when the view is converted
    // below.
    const bcf21::ViewSetupHintsImpl hints(false, true, false);
    if (c.withHints) older.SetViewSetupHints(&hints);

    const VisualizationInfoImpl converted(older);
    // In 3.0 the visibility is a pointer that may be null, yet even the untouched view must get
    // one. The check is fatal because the next line dereferences it.
    ASSERT_NE(converted.GetVisibility(), nullptr);
    const ComponentVisibility& visibility = *converted.GetVisibility();
    EXPECT_EQ(visibility.GetDefaultVisibility(), c.defaultVisibility);
    EXPECT_TRUE(visibility.GetExceptions().empty());
    ASSERT_EQ(visibility.GetViewSetupHints() != nullptr, c.withHints);
    if (c.withHints) {
      EXPECT_FALSE(visibility.GetViewSetupHints()->GetSpacesVisible());
      EXPECT_TRUE(visibility.GetViewSetupHints()->GetSpaceBoundariesVisible());
      EXPECT_FALSE(visibility.GetViewSetupHints()->GetOpeningsVisible());
    }
  }
  // The "untouched view" row rests on this: a new 2.1 view starts out visible by default.
  EXPECT_TRUE(bcf21::VisualizationInfoImpl().GetVisibility()
                  .GetDefaultVisibility());
}

// 2.1 may hold both cameras, and bounds that 3.0 does not have: 0 and 180
// degrees give the 3.0 default, every camera the aspect ratio 2.0. Zero
// vectors go over unchecked, for the writer to refuse.
TEST(Upgrade21VisualizationTest, Cameras) {
  struct Case {
    double fieldOfView;
    double expected;
  };
  // Only the two ends are replaced: 180 and 0 become 60, while 179 and 0.5, just inside them, stay
  // as they are. The values are carried over or set outright, not computed, so exact comparison
  // works.
  const Case cases[] = {{180.0, 60.0}, {179.0, 179.0}, {0.0, 60.0},
                        {0.5, 0.5},    {45.0, 45.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldOfView);
    bcf21::VisualizationInfoImpl older(kGuidC);
    std::unique_ptr<bcf21::PerspectiveCamera> perspective =
        bcf21::PerspectiveCamera::Create(PointImpl(1, 2, 3), PointImpl(1, 0, 0),
                                         PointImpl(0, 0, 1), c.fieldOfView);
    // Create must accept 0 and 180 too, or those rows would stop here before any conversion.
    ASSERT_NE(perspective, nullptr);
    older.SetPerspectiveCamera(perspective.get());
    const bcf21::OrthogonalCameraImpl zeroVectors;  // as a file may hold it
    older.SetOrthogonalCamera(&zeroVectors);

    const VisualizationInfoImpl converted(older);
    ASSERT_NE(converted.GetPerspectiveCamera(), nullptr);
    ASSERT_NE(converted.GetOrthogonalCamera(), nullptr);
    const PerspectiveCamera& p = *converted.GetPerspectiveCamera();
    EXPECT_EQ(p.GetFieldOfView(), c.expected);
    EXPECT_EQ(p.GetAspectRatio(), kDefaultAspectRatio);
    bcftest::ExpectSamePoint(p.GetCameraViewPoint(), PointImpl(1, 2, 3), "p");
    bcftest::ExpectSamePoint(p.GetCameraDirection(), PointImpl(1, 0, 0), "d");
    bcftest::ExpectSamePoint(p.GetCameraUpVector(), PointImpl(0, 0, 1), "u");
    const OrthogonalCamera& o = *converted.GetOrthogonalCamera();
    EXPECT_TRUE(bcfcommon::IsZeroVector(o.GetCameraDirection()));
    // The test sets no scale, so 1.0 is what a default 2.1 camera must end up with.
    EXPECT_EQ(o.GetViewToWorldScale(), 1.0);
    EXPECT_EQ(o.GetAspectRatio(), kDefaultAspectRatio);
  }
}

// The viewpoint around the view: its own Guid, its index, its snapshot
// bytes as they are (2.1 names every snapshot as PNG, so a JPEG image
// keeps its bytes under the PNG format), and the view's own Guid.
TEST(Upgrade21VisualizationTest, Viewpoints) {
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A};
  struct Case {
    const char* name;
    Guid guid;
    std::optional<int32_t> index;
    std::optional<std::vector<uint8_t>> snapshot;
    bool withView;
  };
  // The rows cover an index that is positive, absent and negative, and a view without a snapshot
  // as well as a snapshot without a view. Their Guids must differ, as viewpoints are looked up by
  // Guid below.
  const Case cases[] = {
      {"JPEG snapshot", kGuidA, 3, jpeg, true},
      {"PNG snapshot, no index", kGuidB, std::nullopt, png, false},
      {"no snapshot", kGuidC, -1, std::nullopt, true},
  };
  const Guid kViewGuid = bcfcommon::ParseGuid(
      "11111111-2222-3333-4444-555555555555");

  Root21 root;
  bcf21::TopicImpl& topic = upgrade21test::AddTopic(root.impl, kGuidA);
  for (const Case& c : cases) {
    bcf21::ViewpointImpl viewpoint(c.guid);
    viewpoint.SetIndex(c.index);
    ASSERT_TRUE(viewpoint.SetSnapshot(c.snapshot));
    // The view and its viewpoint end with each pass, while the upgrade runs after the loop, so the
    // test counts on the topic not holding on to these locals.
    const bcf21::VisualizationInfoImpl view(kViewGuid);
    if (c.withView) viewpoint.SetVisualizationInfo(&view);
    topic.AddViewpoint(viewpoint);
  }

  std::unique_ptr<BCF> upgraded = root.Upgrade();
  // A reference into the upgraded root, which therefore has to live until the last check.
  const ViewpointMap& viewpoints =
      upgrade21test::TopicOf(*upgraded, kGuidA).GetViewpoints();
  // Together with the lookup of each Guid below, the equal size shows that no viewpoint was lost
  // or added.
  ASSERT_EQ(viewpoints.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto it = viewpoints.find(c.guid);
    ASSERT_NE(it, viewpoints.end());
    const Viewpoint& viewpoint = *it->second;
    EXPECT_EQ(viewpoint.GetGuid(), c.guid);
    EXPECT_EQ(viewpoint.GetIndex(), c.index);
    // Both sides are optional, so in the row without a snapshot an empty byte vector would fail:
    // the value must be absent.
    EXPECT_EQ(viewpoint.GetSnapshot(), c.snapshot);
    // Holds in the row without a snapshot too, where PNG is still the format reported.
    EXPECT_EQ(viewpoint.GetSnapshotFormat(), kSnapshotFormatPng);
    ASSERT_EQ(viewpoint.GetVisualizationInfo() != nullptr, c.withView);
    if (c.withView) {
      EXPECT_EQ(viewpoint.GetVisualizationInfo()->GetGuid(), kViewGuid);
    }
  }
}

}  // namespace
}  // namespace bcf30
