/*
 * Checks the 2.0 visualization info from two sides: built from a 3.0 view, and filled through its
 * own setters and add methods. For the conversion, small tables describe a 3.0 view, Build turns
 * each into a real one, and ExpectComponents compares the resulting 2.0 component list entry by
 * entry, order included. The remaining tests change or reuse an object after handing it over, to
 * show that the info holds copies, and check indexes, removal and the independence of the two
 * cameras.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf20/Component.h"
#include "bcf/bcf20/OrthogonalCamera.h"
#include "bcf/bcf20/PerspectiveCamera.h"
#include "bcf/bcf20/VisualizationInfo.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/ViewSetupHints.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "tests/bcf20/CameraTestSupport.h"

namespace bcf20 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcfcommon::PointImpl;

const Guid kInfo = ParseGuid("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
const Guid kA = ParseGuid("00000000-0000-0000-0000-00000000000a");
const Guid kB = ParseGuid("00000000-0000-0000-0000-00000000000b");
const Guid kC = ParseGuid("00000000-0000-0000-0000-00000000000c");

// A 3.0 component, identified by its IFC GUID and a tool id.
bcf30::ComponentImpl Component30(const Guid& guid, const std::string& id = "") {
  return bcf30::ComponentImpl(guid, std::nullopt,
                              id.empty() ? std::nullopt
                                         : std::optional<std::string>(id));
}

// The components part of a 3.0 view.
struct View30 {
  std::optional<bool> defaultVisibility;  // no value: no visibility
  std::vector<bcf30::ComponentImpl> exceptions;
  std::vector<bcf30::ComponentImpl> selection;
  // Pairs of colour and components, kept in order because a component named by two colourings ends
  // up with the later usable colour.
  std::vector<std::pair<std::string, std::vector<bcf30::ComponentImpl>>>
      colorings;
};

// Turns the table form into a 3.0 info. Exceptions count only together with a default visibility:
// without one no visibility is set and they are dropped, so a case that lists exceptions has to
// give a default too.
bcf30::VisualizationInfoImpl Build(const View30& view) {
  bcf30::VisualizationInfoImpl info(kInfo);
  if (view.defaultVisibility) {
    bcf30::ComponentVisibilityImpl visibility;
    visibility.SetDefaultVisibility(*view.defaultVisibility);
    for (const auto& component : view.exceptions) {
      visibility.AddException(component);
    }
    // The local visibility ends with this block, so the info has to hold a copy of it by the time
    // it is returned.
    info.SetVisibility(&visibility);
  }
  for (const auto& component : view.selection) info.AddSelection(component);
  for (const auto& [color, components] : view.colorings) {
    bcf30::ComponentColoringImpl coloring(color);
    for (const auto& component : components) coloring.AddComponent(component);
    info.AddColoring(coloring);
  }
  return info;
}

// What a 2.0 component holds.
struct State {
  Guid guid;
  bool selected;
  bool visible;
  std::string color;
};

// Compares by position, so the order of the list is part of what is expected. A failed ASSERT
// leaves only this function; the caller's loop goes on with its next case, and name tells the
// cases apart in the output.
void ExpectComponents(const VisualizationInfo& info,
                      const std::vector<State>& expected, const char* name) {
  const ComponentList& components = info.GetComponents();
  // Has to stop here on a mismatch, since the loop indexes components up to the expected size.
  ASSERT_EQ(components.size(), expected.size()) << name;
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(components[i]) << name << " #" << i;
    EXPECT_EQ(components[i]->GetIfcGuid(), expected[i].guid) << name << " #" << i;
    EXPECT_EQ(components[i]->GetSelected(), expected[i].selected)
        << name << " #" << i;
    EXPECT_EQ(components[i]->GetVisible(), expected[i].visible)
        << name << " #" << i;
    EXPECT_EQ(components[i]->GetColor(), expected[i].color) << name << " #" << i;
  }
}

// The 3.0 selection, visibility and colourings folded into one 2.0 list,
// one component per IFC GUID in the order first met.
TEST(VisualizationInfoFromBCF30Test, ComponentStates) {
  struct Case {
    const char* name;
    View30 view;
    std::vector<State> expected;
  };
  // In the first case A is an exception to "visible", hence hidden, yet still selected; B is no
  // exception, stays visible and takes 00FF00, the second of its two colours. In the second case
  // the default is turned round, but B is visible all the same: being selected without being an
  // exception does not hide it. A colour that is refused leaves the one already set, or an empty
  // one, and the component is listed anyway.
  const Case cases[] = {
      {"shown by default, A hidden",
       {true,
        {Component30(kA)},
        {Component30(kA), Component30(kB)},
        {{"FF0000", {Component30(kB)}}, {"00FF00", {Component30(kB)}}}},
       {{kA, true, false, ""}, {kB, true, true, "00FF00"}}},
      {"hidden by default, A shown",
       {false,
        {Component30(kA)},
        {Component30(kA), Component30(kB)},
        {{"FF0000", {Component30(kB)}}, {"00FF00", {Component30(kB)}}}},
       {{kA, true, true, ""}, {kB, true, true, "00FF00"}}},
      {"only selected", {std::nullopt, {}, {Component30(kC)}, {}},
       {{kC, true, true, ""}}},
      {"selected, hidden by default", {false, {}, {Component30(kC)}, {}},
       {{kC, true, true, ""}}},
      {"eight digits", {std::nullopt, {}, {}, {{"80FF0000", {Component30(kA)}}}},
       {{kA, false, true, "80FF0000"}}},
      {"refused colours keep an earlier one",
       {std::nullopt,
        {},
        {},
        {{"FF0000", {Component30(kA)}},
         {"#00FF00", {Component30(kA)}},
         {"zz", {Component30(kB)}}}},
       {{kA, false, true, "FF0000"}, {kB, false, true, ""}}},
      {"repeats merge",
       {true, {Component30(kB), Component30(kB)}, {Component30(kB)}, {}},
       {{kB, true, false, ""}}},
      {"visibility without exceptions", {true, {}, {}, {}}, {}},
      {"nothing listed", {std::nullopt, {}, {}, {}}, {}},
  };
  for (const Case& c : cases) {
    VisualizationInfoImpl info(Build(c.view));
    EXPECT_EQ(info.GetGuid(), kInfo) << c.name;
    ExpectComponents(info, c.expected, c.name);
  }
}

TEST(VisualizationInfoFromBCF30Test, TextsComeFromTheFirstComponentMet) {
  View30 view{true, {}, {}, {}};
  view.exceptions.emplace_back(kA, std::string("first system"), std::string("1"));
  view.selection.emplace_back(kA, std::string("second system"), std::string("2"));
  VisualizationInfoImpl info(Build(view));
  // A is met among the exceptions before the selection, so the selection entry adds only its
  // selected state and its texts are ignored.
  ASSERT_EQ(info.GetComponents().size(), 1u);
  EXPECT_EQ(info.GetComponents()[0]->GetOriginatingSystem(), "first system");
  EXPECT_EQ(info.GetComponents()[0]->GetAuthoringToolId(), "1");
}

// Components without IFC GUID are never taken for one another: each entry
// keeps its own identity and state, while those with a Guid still merge.
TEST(VisualizationInfoFromBCF30Test, ComponentsWithoutIfcGuidStayApart) {
  View30 view{true,
              {Component30(Guid(), "hidden")},
              {Component30(Guid(), "picked"), Component30(kA),
               Component30(Guid(), "picked too")},
              {{"FF0000", {Component30(Guid(), "red"), Component30(kA)}}}};
  VisualizationInfoImpl info(Build(view));
  // The order is exceptions, selection, colourings. A enters with the selection as the third
  // entry; the colouring finds it there and only adds FF0000, while "red" has no Guid to match and
  // becomes a fifth entry.
  ExpectComponents(info,
                   {{Guid(), false, false, ""},
                    {Guid(), true, true, ""},
                    {kA, true, true, "FF0000"},
                    {Guid(), true, true, ""},
                    {Guid(), false, true, "FF0000"}},
                   "without IFC GUID");
  // The null at index 2 stands for A, which was built without a tool id.
  const char* ids[] = {"hidden", "picked", nullptr, "picked too", "red"};
  for (size_t i = 0; i < 5; ++i) {
    if (ids[i] == nullptr) continue;
    EXPECT_EQ(info.GetComponents()[i]->GetAuthoringToolId(), ids[i]) << i;
  }
}

TEST(VisualizationInfoFromBCF30Test, CamerasLinesPlanesAndBitmaps) {
  bcf30::VisualizationInfoImpl source(kInfo);
  bcf30::OrthogonalCameraImpl orthogonal;
  orthogonal.SetViewToWorldScale(3);
  source.SetOrthogonalCamera(orthogonal);
  source.AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(1, 1, 1)));
  source.AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(1, 0, 0), PointImpl(0, 0, 1)));
  bcf30::BitmapImpl bitmap;
  bitmap.SetFormat(bcf30::kBitmapFormatJpeg);
  ASSERT_TRUE(bitmap.SetBitmapData({1}));
  source.AddBitmap(bitmap);
  // The same object is added twice with different formats, so the first entry keeps JPEG only if
  // the list holds copies. The number 5 has no counterpart in 2.0: the bitmap is still carried
  // over, with format none.
  bitmap.SetFormat(5);
  source.AddBitmap(bitmap);
  // A visibility that holds hints but no exceptions names no component, so the 2.0 list must come
  // out empty.
  bcf30::ComponentVisibilityImpl visibility;
  bcf30::ViewSetupHintsImpl hints;
  hints.SetSpacesVisible(true);
  visibility.SetViewSetupHints(&hints);
  source.SetVisibility(&visibility);

  VisualizationInfoImpl info(source);
  ASSERT_TRUE(info.GetOrthogonalCamera());
  EXPECT_EQ(info.GetOrthogonalCamera()->GetViewToWorldScale(), 3);
  EXPECT_FALSE(info.GetPerspectiveCamera());
  ASSERT_EQ(info.GetLines().size(), 1u);
  // Different addresses show that the line was copied; the values are compared next.
  EXPECT_NE(info.GetLines()[0].get(), source.GetLines()[0].get());
  EXPECT_TRUE(bcfcommon::SamePoint(info.GetLines()[0]->GetEndPoint(),
                                   PointImpl(1, 1, 1)));
  ASSERT_EQ(info.GetClippingPlanes().size(), 1u);
  EXPECT_TRUE(bcfcommon::SamePoint(info.GetClippingPlanes()[0]->GetDirection(),
                                   PointImpl(0, 0, 1)));
  ASSERT_EQ(info.GetBitmaps().size(), 2u);
  EXPECT_EQ(info.GetBitmaps()[0]->GetFormat(), kBitmapFormatJpeg);
  EXPECT_EQ(info.GetBitmaps()[1]->GetFormat(), kBitmapFormatNone);
  EXPECT_TRUE(info.GetComponents().empty());
}

// A 3.0 view that holds both cameras (as a file may) keeps both.
class BothCameras30 : public bcf30::VisualizationInfoImpl {
 public:
  BothCameras30() : VisualizationInfoImpl(kInfo) {
    orthogonal_ = std::make_unique<bcf30::OrthogonalCameraImpl>();
    perspective_ = std::make_unique<bcf20test::FieldOfViewCamera30>(200.0);
  }
  const std::unique_ptr<bcf30::OrthogonalCamera>& GetOrthogonalCamera()
      const override {
    return orthogonal_;
  }
  const std::unique_ptr<bcf30::PerspectiveCamera>& GetPerspectiveCamera()
      const override {
    return perspective_;
  }

 private:
  std::unique_ptr<bcf30::OrthogonalCamera> orthogonal_;
  std::unique_ptr<bcf30::PerspectiveCamera> perspective_;
};

TEST(VisualizationInfoFromBCF30Test, BothCamerasAreKept) {
  BothCameras30 source;
  VisualizationInfoImpl info(source);
  ASSERT_TRUE(info.GetOrthogonalCamera());
  ASSERT_TRUE(info.GetPerspectiveCamera());
  // The source camera was made with 200.0; the converted one reports 60.0 in its place.
  EXPECT_EQ(info.GetPerspectiveCamera()->GetFieldOfView(), 60.0);
}

// A component holding a colour that only a file can give.
class ReadColorComponent : public ComponentImpl {
 public:
  explicit ReadColorComponent(std::string color) : color_(std::move(color)) {}
  const std::string& GetColor() const override { return color_; }

 private:
  std::string color_;
};

TEST(VisualizationInfoTest, AddsCopyEverythingAndCountTheirOwnList) {
  VisualizationInfoImpl info;
  ComponentImpl first;
  ASSERT_TRUE(first.SetColor("00"));
  // The add methods return the index of the new entry, counted from 0.
  EXPECT_EQ(info.AddComponent(first), 0u);
  ReadColorComponent odd("zz");
  odd.SetSelected(true);
  odd.SetVisible(false);
  EXPECT_EQ(info.AddComponent(odd), 1u);
  // Changed after the add, to show that the stored component no longer follows it.
  odd.SetSelected(false);
  EXPECT_TRUE(info.GetComponents()[1]->GetSelected());
  EXPECT_FALSE(info.GetComponents()[1]->GetVisible());
  // Adding copies the colour as it stands, unlike the conversion, where "zz" ends as an empty
  // colour.
  EXPECT_EQ(info.GetComponents()[1]->GetColor(), "zz");

  EXPECT_EQ(info.AddLine(bcfcommon::LineImpl()), 0u);
  EXPECT_EQ(info.AddLine(bcfcommon::LineImpl()), 1u);
  EXPECT_EQ(info.AddClippingPlane(bcfcommon::ClippingPlaneImpl()), 0u);
  // Index 2 although a clipping plane was added in between: each list counts for itself.
  EXPECT_EQ(info.AddLine(bcfcommon::LineImpl()), 2u);

  BitmapImpl bitmap;  // format none, blank reference, zero vectors, no bytes
  EXPECT_EQ(info.AddBitmap(bitmap), 0u);
  EXPECT_EQ(info.AddBitmap(bitmap), 1u);
  EXPECT_EQ(info.AddBitmap(bitmap), 2u);
  // Only the entry added after this change may carry the reference; the three before it stay
  // blank.
  ASSERT_TRUE(bitmap.SetReference("later.png"));
  EXPECT_EQ(info.AddBitmap(bitmap), 3u);
  EXPECT_EQ(info.GetBitmaps()[0]->GetReference(), "");
  EXPECT_EQ(info.GetBitmaps()[0]->GetFormat(), kBitmapFormatNone);

  // The four remove methods share one signature, which lets them stand in one list of member
  // pointers. Index 4 is out of range for each list: they hold 2 components, 3 lines, 1 plane and
  // 4 bitmaps, so for the bitmaps it is the first index past the end.
  for (auto remove : {&VisualizationInfoImpl::RemoveComponent,
                      &VisualizationInfoImpl::RemoveLine,
                      &VisualizationInfoImpl::RemoveClippingPlane,
                      &VisualizationInfoImpl::RemoveBitmap}) {
    EXPECT_FALSE((info.*remove)(4));
  }
  // With two components, 2 is just past the end and is refused without removing anything.
  EXPECT_FALSE(info.RemoveComponent(2));
  EXPECT_TRUE(info.RemoveComponent(0));
  // Removal closes the gap: the selected component moved from index 1 to 0.
  EXPECT_TRUE(info.GetComponents()[0]->GetSelected());
  EXPECT_TRUE(info.RemoveBitmap(3));
  EXPECT_EQ(info.GetBitmaps().size(), 3u);
}

TEST(VisualizationInfoTest, CameraSettersLeaveTheOtherCamera) {
  VisualizationInfoImpl info;
  OrthogonalCameraImpl orthogonal;
  orthogonal.SetViewToWorldScale(2);
  info.SetOrthogonalCamera(&orthogonal);
  // As in the conversion, a camera made with 200.0 is stored with 60.0.
  bcf20test::FieldOfViewCamera20 perspective(200.0);
  info.SetPerspectiveCamera(&perspective);
  ASSERT_TRUE(info.GetOrthogonalCamera());
  ASSERT_TRUE(info.GetPerspectiveCamera());
  EXPECT_EQ(info.GetPerspectiveCamera()->GetFieldOfView(), 60.0);
  // The setter takes a pointer but keeps a copy, so the caller's camera stays the caller's.
  EXPECT_NE(info.GetOrthogonalCamera().get(), &orthogonal);
  // Null clears this camera only; the perspective one has to survive it.
  info.SetOrthogonalCamera(nullptr);
  EXPECT_FALSE(info.GetOrthogonalCamera());
  EXPECT_TRUE(info.GetPerspectiveCamera());
  info.SetPerspectiveCamera(nullptr);
  EXPECT_FALSE(info.GetPerspectiveCamera());
}

TEST(VisualizationInfoTest, CopiesAreDeep) {
  VisualizationInfoImpl source(kInfo);
  ComponentImpl component;
  ASSERT_TRUE(component.SetIfcGuid(kA));
  source.AddComponent(component);
  OrthogonalCameraImpl orthogonal;
  source.SetOrthogonalCamera(&orthogonal);
  PerspectiveCameraImpl perspective;
  // Zero is a value of its own and has to come through the copies unchanged, not be replaced by
  // another angle.
  perspective.SetFieldOfView(0.0);
  source.SetPerspectiveCamera(&perspective);
  source.AddLine(bcfcommon::LineImpl());
  source.AddClippingPlane(bcfcommon::ClippingPlaneImpl());
  BitmapImpl bitmap;
  ASSERT_TRUE(bitmap.SetBitmapData({4}));
  source.AddBitmap(bitmap);

  VisualizationInfoImpl copy(source);
  // One element of each kind is changed through the source after copying, except the perspective
  // camera; anything still shared would show the new value in the copy.
  source.GetComponents()[0]->SetSelected(true);
  source.GetOrthogonalCamera()->SetViewToWorldScale(9);
  source.GetLines()[0]->SetEndPoint(PointImpl(5, 5, 5));
  source.GetClippingPlanes()[0]->SetLocation(PointImpl(5, 5, 5));
  ASSERT_TRUE(source.GetBitmaps()[0]->SetBitmapData({5}));

  EXPECT_EQ(copy.GetGuid(), kInfo);
  EXPECT_FALSE(copy.GetComponents()[0]->GetSelected());
  EXPECT_EQ(copy.GetComponents()[0]->GetIfcGuid(), kA);
  // The scale of a camera on which none was set; 9 here would mean a shared camera.
  EXPECT_EQ(copy.GetOrthogonalCamera()->GetViewToWorldScale(), 1.0);
  EXPECT_EQ(copy.GetPerspectiveCamera()->GetFieldOfView(), 0.0);
  EXPECT_TRUE(bcfcommon::IsZeroVector(copy.GetLines()[0]->GetEndPoint()));
  EXPECT_TRUE(bcfcommon::IsZeroVector(copy.GetClippingPlanes()[0]->GetLocation()));
  EXPECT_EQ(copy.GetBitmaps()[0]->GetBitmapData(), std::vector<uint8_t>{4});

  // Assigned from the copy and not the changed source, onto an info that had neither Guid nor
  // components from it.
  VisualizationInfoImpl assigned;
  assigned = copy;
  EXPECT_EQ(assigned.GetGuid(), kInfo);
  EXPECT_EQ(assigned.GetComponents().size(), 1u);

  // Create refuses a null Guid by returning nothing, whereas the default constructor used above
  // needs no Guid.
  EXPECT_FALSE(VisualizationInfo::Create(Guid()));
  EXPECT_EQ(VisualizationInfo::Create(kInfo)->GetGuid(), kInfo);
}

}  // namespace
}  // namespace bcf20
