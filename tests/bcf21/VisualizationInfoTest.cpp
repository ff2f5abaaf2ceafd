/*
 * Checks the 2.1 visualization info as a model in memory: its defaults, its setters and lists,
 * deep copies and the conversion from the 3.0 model. Optional parts such as cameras and hints are
 * set by pointer, with null to clear them, while the visibility is part of the info and is changed
 * in place. Lists take copies and return the index of the new entry. The model stores values
 * without judging them, so the tests use nil Guids and texts that are no colours on purpose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bcf/bcf21/VisualizationInfo.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::Bytes;
using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::SamePoint;
using bcfcommon::Guid;
using bcfcommon::PointImpl;

TEST(Bcf21VisualizationInfoTest, DefaultsShowEveryElement) {
  VisualizationInfoImpl info;
  EXPECT_TRUE(info.GetGuid().IsNil());
  EXPECT_EQ(info.GetViewSetupHints(), nullptr);
  // The visibility comes back by reference and is there from the start, unlike the hints and
  // cameras, which may be null. Its default is true, so an untouched info hides nothing.
  EXPECT_TRUE(info.GetVisibility().GetDefaultVisibility());
  EXPECT_TRUE(info.GetVisibility().GetExceptions().empty());
  EXPECT_EQ(info.GetOrthogonalCamera(), nullptr);
  EXPECT_EQ(info.GetPerspectiveCamera(), nullptr);
  EXPECT_TRUE(info.GetSelection().empty());

  // The factory refuses a nil Guid by returning null, whereas the default constructor above
  // accepts one.
  EXPECT_EQ(VisualizationInfo::Create(Guid()), nullptr);
  std::unique_ptr<VisualizationInfo> created = VisualizationInfo::Create(kGuidA);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetGuid(), kGuidA);
  EXPECT_TRUE(created->GetVisibility().GetDefaultVisibility());
}

// Both cameras can be held at once; setting or clearing one must not touch the other, whichever is
// set first.
TEST(Bcf21VisualizationInfoTest, CameraSettersLeaveTheOtherCamera) {
  VisualizationInfoImpl info;
  OrthogonalCameraImpl orthogonal;
  orthogonal.SetViewToWorldScale(5.0);
  PerspectiveCameraImpl perspective;
  perspective.SetFieldOfView(45.0);
  info.SetOrthogonalCamera(&orthogonal);
  info.SetPerspectiveCamera(&perspective);
  ASSERT_NE(info.GetOrthogonalCamera(), nullptr);
  ASSERT_NE(info.GetPerspectiveCamera(), nullptr);
  EXPECT_EQ(info.GetOrthogonalCamera()->GetViewToWorldScale(), 5.0);
  // Changes the caller's camera after it was set; the stored value stays 5.0 because the setter
  // took a copy.
  orthogonal.SetViewToWorldScale(6.0);
  EXPECT_EQ(info.GetOrthogonalCamera()->GetViewToWorldScale(), 5.0);
  info.SetOrthogonalCamera(nullptr);
  EXPECT_EQ(info.GetOrthogonalCamera(), nullptr);
  EXPECT_EQ(info.GetPerspectiveCamera()->GetFieldOfView(), 45.0);
  info.SetOrthogonalCamera(&orthogonal);
  info.SetPerspectiveCamera(nullptr);
  EXPECT_NE(info.GetOrthogonalCamera(), nullptr);

  // The arguments are spaces, space boundaries and openings, in that order.
  ViewSetupHintsImpl hints(true, false, true);
  info.SetViewSetupHints(&hints);
  ASSERT_NE(info.GetViewSetupHints(), nullptr);
  EXPECT_TRUE(info.GetViewSetupHints()->GetOpeningsVisible());
  info.SetViewSetupHints(nullptr);
  EXPECT_EQ(info.GetViewSetupHints(), nullptr);
}

TEST(Bcf21VisualizationInfoTest, AddCopiesEveryValueUncheckedAndCountsItsOwnList) {
  VisualizationInfoImpl info;
  // Fills indices 0 to 2, so the bitmap added next must report index 3.
  for (int i = 0; i < 3; ++i) info.AddBitmap(BitmapImpl());
  BitmapImpl bitmap;  // format none, blank reference, zero normal, no bytes
  bitmap.SetHeight(2.0);
  EXPECT_EQ(info.AddBitmap(bitmap), 3u);
  // These changes come after the add and must not reach the stored copy, which keeps height 2.0
  // and no bytes.
  bitmap.SetHeight(9.0);
  bitmap.SetBitmapData(Bytes({1}));
  const Bitmap& stored = *info.GetBitmaps()[3];
  EXPECT_EQ(stored.GetFormat(), kBitmapFormatNone);
  EXPECT_EQ(stored.GetReference(), "");
  EXPECT_TRUE(SamePoint(stored.GetNormal(), 0, 0, 0));
  EXPECT_EQ(stored.GetHeight(), 2.0);
  EXPECT_TRUE(stored.GetBitmapData().empty());

  // This text is no colour, but adding does not check it; the refusal comes when the file is
  // written.
  ComponentColoringImpl coloring("red");
  coloring.AddComponent(ComponentImpl());
  EXPECT_EQ(info.AddColoring(coloring), 0u);
  EXPECT_EQ(info.GetColoring()[0]->GetColor(), "red");
  EXPECT_EQ(info.GetColoring()[0]->GetComponents().size(), 1u);
  // The copy goes down to the nested components; sharing them would let a later change to the
  // caller's coloring alter the info.
  EXPECT_NE(info.GetColoring()[0]->GetComponents()[0].get(),
            coloring.GetComponents()[0].get());

  EXPECT_EQ(info.AddSelection(ComponentImpl()), 0u);
  EXPECT_TRUE(info.GetSelection()[0]->GetIfcGuid().IsNil());
  // Index 1 is one past the single entry: removing it returns false and leaves the list as it was.
  EXPECT_FALSE(info.RemoveSelection(1));
  EXPECT_EQ(info.GetSelection().size(), 1u);

  bcfcommon::LineImpl line(PointImpl(0, 0, 0), PointImpl(1, 1, 1));
  EXPECT_EQ(info.AddLine(line), 0u);
  EXPECT_EQ(info.AddLine(line), 1u);
  bcfcommon::ClippingPlaneImpl plane(PointImpl(1, 0, 0), PointImpl(0, 0, 1));
  EXPECT_EQ(info.AddClippingPlane(plane), 0u);
  // Each list counts for itself. The clipping plane added in between got index 0 and does not move
  // the lines on, so the third line is 2.
  EXPECT_EQ(info.AddLine(line), 2u);
  EXPECT_TRUE(info.RemoveLine(0));
  EXPECT_FALSE(info.RemoveClippingPlane(1));
  // Index 3 is the last of the four bitmaps, so this removal succeeds, while the single coloring
  // has no index 1.
  EXPECT_TRUE(info.RemoveBitmap(3));
  EXPECT_FALSE(info.RemoveColoring(1));

  // The setter works on the info's own visibility, so there is nothing to set back afterwards.
  info.GetVisibility().SetDefaultVisibility(false);
  info.GetVisibility().AddException(ComponentImpl());
  EXPECT_FALSE(info.GetVisibility().GetDefaultVisibility());
  EXPECT_EQ(info.GetVisibility().GetExceptions().size(), 1u);
}

TEST(Bcf21VisualizationInfoTest, CopiesAreDeepAndKeepBothCameras) {
  // Fills the hints, both cameras, the visibility and the lists, so that a member forgotten in one
  // of the three ways of copying shows up below. A new member should be added here and in the
  // loop.
  VisualizationInfoImpl source(kGuidA);
  ViewSetupHintsImpl hints(true, true, false);
  source.SetViewSetupHints(&hints);
  source.AddSelection(ComponentImpl(kGuidB, std::nullopt, std::nullopt));
  source.GetVisibility().SetDefaultVisibility(false);
  source.GetVisibility().AddException(ComponentImpl());
  source.AddColoring(ComponentColoringImpl("FF0000"));
  OrthogonalCameraImpl orthogonal;
  PerspectiveCameraImpl perspective;
  source.SetOrthogonalCamera(&orthogonal);
  source.SetPerspectiveCamera(&perspective);
  source.AddLine(bcfcommon::LineImpl());
  source.AddClippingPlane(bcfcommon::ClippingPlaneImpl());
  source.AddBitmap(BitmapImpl());

  VisualizationInfoImpl copy(source);
  // The cast selects the constructor that takes the interface rather than the copy constructor.
  VisualizationInfoImpl viaInterface(
      static_cast<const VisualizationInfo&>(source));
  VisualizationInfoImpl assigned;
  assigned = source;
  for (const VisualizationInfoImpl* c : {&copy, &viaInterface, &assigned}) {
    EXPECT_EQ(c->GetGuid(), kGuidA);
    ASSERT_NE(c->GetViewSetupHints(), nullptr);
    EXPECT_NE(c->GetViewSetupHints().get(), source.GetViewSetupHints().get());
    EXPECT_TRUE(c->GetViewSetupHints()->GetSpaceBoundariesVisible());
    ASSERT_EQ(c->GetSelection().size(), 1u);
    EXPECT_NE(c->GetSelection()[0].get(), source.GetSelection()[0].get());
    EXPECT_FALSE(c->GetVisibility().GetDefaultVisibility());
    EXPECT_EQ(c->GetVisibility().GetExceptions().size(), 1u);
    EXPECT_EQ(c->GetColoring().size(), 1u);
    EXPECT_NE(c->GetOrthogonalCamera(), nullptr);
    EXPECT_NE(c->GetPerspectiveCamera(), nullptr);
    EXPECT_EQ(c->GetLines().size(), 1u);
    EXPECT_EQ(c->GetClippingPlanes().size(), 1u);
    EXPECT_EQ(c->GetBitmaps().size(), 1u);
  }
  // Changes the copy and then looks at the source: one exception is still there and the spaces are
  // still visible. Equal values alone would not show that the objects are separate.
  copy.GetVisibility().AddException(ComponentImpl());
  copy.GetViewSetupHints()->SetSpacesVisible(false);
  EXPECT_EQ(source.GetVisibility().GetExceptions().size(), 1u);
  EXPECT_TRUE(source.GetViewSetupHints()->GetSpacesVisible());

  VisualizationInfoImpl& alias = assigned;
  // Assigns the object to itself through the alias. An assignment that cleared its lists before
  // copying would end up with no selection.
  assigned = alias;
  EXPECT_EQ(assigned.GetSelection().size(), 1u);
}

TEST(Bcf21VisualizationInfoTest, FromTheOtherVersion) {
  bcf30::VisualizationInfoImpl source(kGuidA);
  source.AddSelection(bcf30::ComponentImpl(kGuidB, std::nullopt, std::nullopt));
  source.AddColoring(bcf30::ComponentColoringImpl("not a colour"));
  bcf30::BitmapImpl bitmap;
  // This format comes out as kBitmapFormatNone below, while the bytes are kept: a format without a
  // counterpart does not drop the bitmap.
  bitmap.SetFormat(3);
  bitmap.SetBitmapData(Bytes({4}));
  source.AddBitmap(bitmap);
  source.AddLine(bcfcommon::LineImpl(PointImpl(1, 2, 3), PointImpl(4, 5, 6)));
  source.AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(7, 8, 9), PointImpl(0, 0, 1)));
  // The setters keep one camera; a converted model may hold both.
  bcf30::OrthogonalCameraImpl orthogonal;
  // The 3.0 setter takes the camera by reference, where the 2.1 one takes a pointer.
  source.SetOrthogonalCamera(orthogonal);
  // A conversion captures the source as it is now. That is why the source is converted anew after
  // each change further down.
  VisualizationInfoImpl one(source);
  EXPECT_NE(one.GetOrthogonalCamera(), nullptr);
  EXPECT_EQ(one.GetPerspectiveCamera(), nullptr);

  // Without a visibility the view hides nothing.
  EXPECT_EQ(one.GetGuid(), kGuidA);
  EXPECT_EQ(one.GetViewSetupHints(), nullptr);
  EXPECT_TRUE(one.GetVisibility().GetDefaultVisibility());
  EXPECT_TRUE(one.GetVisibility().GetExceptions().empty());
  ASSERT_EQ(one.GetSelection().size(), 1u);
  EXPECT_EQ(one.GetSelection()[0]->GetIfcGuid(), kGuidB);
  ASSERT_EQ(one.GetColoring().size(), 1u);
  EXPECT_EQ(one.GetColoring()[0]->GetColor(), "not a colour");
  ASSERT_EQ(one.GetBitmaps().size(), 1u);
  EXPECT_EQ(one.GetBitmaps()[0]->GetFormat(), kBitmapFormatNone);
  EXPECT_EQ(one.GetBitmaps()[0]->GetBitmapData(), Bytes({4}));
  ASSERT_EQ(one.GetLines().size(), 1u);
  EXPECT_TRUE(SamePoint(one.GetLines()[0]->GetEndPoint(), 4, 5, 6));
  ASSERT_EQ(one.GetClippingPlanes().size(), 1u);
  EXPECT_TRUE(SamePoint(one.GetClippingPlanes()[0]->GetLocation(), 7, 8, 9));

  // A visibility without hints gives no hints; with hints, they move to
  // the visualization info.
  bcf30::ComponentVisibilityImpl hidden;
  hidden.SetDefaultVisibility(false);
  hidden.AddException(bcf30::ComponentImpl(kGuidB, std::nullopt, std::nullopt));
  // In the 3.0 model the visibility is optional and carries the hints, so it is set as a whole.
  source.SetVisibility(&hidden);
  VisualizationInfoImpl noHints(source);
  // The hints stay null instead of becoming an object with every flag false, which the writer
  // would write out.
  EXPECT_EQ(noHints.GetViewSetupHints(), nullptr);
  EXPECT_FALSE(noHints.GetVisibility().GetDefaultVisibility());
  ASSERT_EQ(noHints.GetVisibility().GetExceptions().size(), 1u);
  EXPECT_EQ(noHints.GetVisibility().GetExceptions()[0]->GetIfcGuid(), kGuidB);

  bcf30::ViewSetupHintsImpl hints(false, true, false);
  hidden.SetViewSetupHints(&hints);
  // Set again because the hints were added to the local visibility after the first call.
  source.SetVisibility(&hidden);
  VisualizationInfoImpl withHints(source);
  ASSERT_NE(withHints.GetViewSetupHints(), nullptr);
  // The second flag alone is true in the source, so a mix-up of the three flags during the move
  // would show here.
  EXPECT_TRUE(withHints.GetViewSetupHints()->GetSpaceBoundariesVisible());
  EXPECT_FALSE(withHints.GetViewSetupHints()->GetSpacesVisible());
  EXPECT_FALSE(withHints.GetVisibility().GetDefaultVisibility());
}

}  // namespace
}  // namespace bcf21
