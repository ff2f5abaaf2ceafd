// The upgrades that take the older root over move its snapshots', bitmaps'
// and snippets' bytes into the new model and take its components over:
// the model is the one the copying conversion builds, for every older
// version.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf10/Archive.h"
#include "bcf/bcf10/FromBCF30.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/bcf10/VisualizationInfo.h"
#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf21/VisualizationInfo.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/ModelFixtures.h"

namespace bcf30 {
namespace {

// Both Guids serve as keys in each converted model, so the lookups below work only while the
// conversions keep the topic's Guid.
const bcfcommon::Guid kTopic =
    bcfcommon::ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
const bcfcommon::Guid kView =
    bcfcommon::ParseGuid("c0ffee00-0000-4000-8000-000000000001");

// The length stops at the first zero byte and leaves the terminator out, so the text must not hold
// a zero byte itself.
std::vector<uint8_t> Bytes(const char* text) {
  return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}

// A tag passed as nullopt stays absent, which lets the components below differ in which optional
// fields they carry.
ComponentImpl MakeComponent(const char* ifcGuid,
                            std::optional<std::string> system,
                            std::optional<std::string> tool) {
  return ComponentImpl(bcfcommon::ParseGuid(ifcGuid), system, tool);
}

// A selection, a visibility and a colouring sharing components, with texts
// short and long (beyond a string's own buffer).
void AddComponents(VisualizationInfoImpl& view) {
  // The tool id has 30 characters, so its text lies on the heap in the common string
  // implementations. The wall is used again in the colouring, while the door stands in the
  // selection only.
  const ComponentImpl wall = MakeComponent("0Nhq2L$yxzvJGpnPxg7yQN", "Modeler",
                                           "a tool id longer than a buffer");
  const ComponentImpl door =
      MakeComponent("10cFBTIPB2tvHXk5YdCFKb", std::nullopt, "door-1");
  const ComponentImpl slab =
      MakeComponent("3xC_10J5t$LGsF02rPk9gf", "Modeler", std::nullopt);
  view.AddSelection(wall);
  view.AddSelection(door);
  ComponentVisibilityImpl visibility;
  // With visibility on by default, the slab as an exception is the hidden component. It appears
  // again in the colouring, so one component is reached by two ways.
  visibility.SetDefaultVisibility(true);
  visibility.AddException(slab);
  view.SetVisibility(&visibility);
  ComponentColoringImpl red("FF0000");
  red.AddComponent(wall);
  red.AddComponent(slab);
  view.AddColoring(red);
}

// One topic with a snippet file, a stored header file, and a viewpoint
// with components, a snapshot and a bitmap (the bitmap is lost on the way
// through 1.0).
void BuildModel(BCFImpl& root) {
  // The lists are filled first because the topic and the snippet below name values from them and
  // are built with this root.
  bcftest::SetValues(root, ExtensionKind::TopicType, {"Clash"});
  bcftest::SetValues(root, ExtensionKind::TopicStatus, {"Open"});
  bcftest::SetValues(root, ExtensionKind::User, {"alice"});
  bcftest::SetValues(root, ExtensionKind::SnippetType, {"IFC4"});
  TopicImpl topic(&root, kTopic, "Wall clash", "Clash", "Open",
                  bcftest::Date("2024-01-02T03:04:05Z"), "alice");
  SnippetImpl snippet(&root);
  // A fatal assertion requires a function returning void and leaves only that function. The caller
  // goes on after a failure here.
  ASSERT_TRUE(snippet.SetReference("snippet.ifc"));
  ASSERT_TRUE(snippet.SetReferenceSchema("https://example.com/ifc.xsd"));
  ASSERT_TRUE(snippet.SetSnippetType("IFC4"));
  snippet.SetSnippetData(Bytes("ISO-10303-21;"));
  topic.SetBimSnippet(&snippet);
  VisualizationInfoImpl view(kView);
  BitmapImpl bitmap;
  bitmap.SetFormat(kBitmapFormatPng);
  ASSERT_TRUE(bitmap.SetReference("logo.png"));
  ASSERT_TRUE(bitmap.SetNormal(bcfcommon::PointImpl(0, 0, 1)));
  ASSERT_TRUE(bitmap.SetUp(bcfcommon::PointImpl(0, 1, 0)));
  bitmap.SetHeight(2);
  ASSERT_TRUE(bitmap.SetBitmapData(Bytes("bitmap bytes")));
  view.AddBitmap(bitmap);
  AddComponents(view);
  // The viewpoint and its visualization info share one Guid, and the 2.1 case looks the viewpoint
  // up by it.
  ViewpointImpl viewpoint(kView);
  viewpoint.SetVisualizationInfo(&view);
  viewpoint.SetSnapshotFormat(kSnapshotFormatPng);
  ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("snapshot bytes")));
  topic.AddViewpoint(viewpoint);
  FileReferenceImpl file;
  file.SetIsExternal(false);
  ASSERT_TRUE(file.SetReference("model.ifc"));
  ASSERT_TRUE(file.SetFilename("model.ifc"));
  topic.AddFile(file);
  root.AddTopic(topic);
  // The bytes go under the same topic Guid and name that the internal file reference gives. The
  // address check later looks for them under this pair.
  ASSERT_TRUE(root.SetFile(kTopic, "model.ifc", Bytes("ISO-10303-21; model")));
}

// The converted model holds the snapshot (and, unless through 1.0, the
// bitmap's and the snippet's bytes).
void ExpectBytes(const BCF& root, bool all) {
  const std::unique_ptr<Topic>& topic = root.GetTopics().at(kTopic);
  ASSERT_TRUE(topic);
  // The count is checked before begin() is dereferenced, since reading the first element of an
  // empty map is undefined.
  ASSERT_EQ(topic->GetViewpoints().size(), 1u);
  const std::unique_ptr<Viewpoint>& viewpoint =
      topic->GetViewpoints().begin()->second;
  EXPECT_EQ(viewpoint->GetSnapshot(), Bytes("snapshot bytes"));
  // Through 1.0 only the snapshot is expected to arrive, so the bitmap and snippet checks end here
  // for that version.
  if (!all) return;
  ASSERT_TRUE(viewpoint->GetVisualizationInfo());
  ASSERT_EQ(viewpoint->GetVisualizationInfo()->GetBitmaps().size(), 1u);
  EXPECT_EQ(viewpoint->GetVisualizationInfo()->GetBitmaps()[0]->GetBitmapData(),
            Bytes("bitmap bytes"));
  ASSERT_TRUE(topic->GetBimSnippet());
  EXPECT_EQ(topic->GetBimSnippet()->GetSnippetData(), Bytes("ISO-10303-21;"));
  EXPECT_FALSE(topic->GetBimSnippet()->IsExternal());
}

// Where the snapshot's and the snippet's bytes of the converted topic lie:
// the upgrades that take over hand the older buffers on as they are.
struct BytesPlace {
  // The pointers are only compared, not read through, so they may outlive the root they were taken
  // from. Null means that no buffer was found.
  const uint8_t* snapshot = nullptr;
  const uint8_t* snippet = nullptr;
  const uint8_t* file = nullptr;
};

// The parameter names hide the 3.0 classes of this namespace, so any version's types fit that
// offer GetSnapshotData and GetSnippetBytes. Either pointer may be null, which leaves its field
// null.
template <class Viewpoint, class Snippet>
BytesPlace PlaceOf(const Viewpoint* viewpoint, const Snippet* snippet) {
  BytesPlace place;
  if (viewpoint != nullptr && viewpoint->GetSnapshotData() != nullptr) {
    place.snapshot = viewpoint->GetSnapshotData()->data();
  }
  if (snippet != nullptr && snippet->GetSnippetBytes() != nullptr) {
    place.snippet = snippet->GetSnippetBytes()->data();
  }
  return place;
}

// Serves the 2.0, 2.1 and 3.0 topics alike. The topic must have at least one viewpoint, as the
// first is dereferenced unchecked.
template <class Topic>
BytesPlace PlaceOf2x(const Topic& topic) {
  return PlaceOf(topic.GetViewpoints().begin()->second.get(),
                 topic.GetBimSnippet().get());
}

// The same with the header file of the 2.x root's topic.
template <class Root>
BytesPlace PlaceOfRoot2x(const Root& root) {
  BytesPlace place = PlaceOf2x(*root.GetTopics().at(kTopic));
  // The address is taken from the root's stored buffer. A copy of the bytes would have an address
  // of its own and make the later comparison meaningless.
  if (const std::vector<uint8_t>* file = root.GetFileData(kTopic, "model.ifc")) {
    place.file = file->data();
  }
  return place;
}

// Equal addresses show that a buffer was moved and not copied, which comparing contents can't
// tell. A moved vector hands its heap block on, so data() stays the same.
void ExpectSamePlace(const BytesPlace& older, const BCF& taken, bool all) {
  BytesPlace place = PlaceOf2x(*taken.GetTopics().at(kTopic));
  // Without this check two null pointers would compare equal and the test would pass with no
  // buffer at all. The snippet and the file are guarded likewise.
  ASSERT_NE(older.snapshot, nullptr);
  EXPECT_EQ(place.snapshot, older.snapshot);
  if (!all) return;
  ASSERT_NE(older.snippet, nullptr);
  EXPECT_EQ(place.snippet, older.snippet);
  ASSERT_NE(older.file, nullptr);
  // The 3.0 root keys its files by the entry path made of topic and name, not by the pair that the
  // older roots are asked with.
  auto file = taken.GetFiles().find(
      bcfcommon::MakeEntryPath(kTopic, std::filesystem::path("model.ifc")));
  ASSERT_NE(file, taken.GetFiles().end());
  EXPECT_EQ(file->second.data(), older.file);
}

// Each version runs the same steps: convert the 3.0 model down, convert it up by copying, note the
// buffer addresses, then upgrade by moving. The copied model is the yardstick for the moved one.
TEST(TakeOverUpgradeTest, MovedBytesGiveTheCopiedModel) {
  BCFImpl original;
  BuildModel(original);
  {
    SCOPED_TRACE("2.1");
    std::unique_ptr<bcf21::BCF> older = bcf21::ConvertFromBCF30(original);
    // Null entries stay null in their places.
    auto& view = dynamic_cast<bcf21::VisualizationInfoImpl&>(
        *older->GetTopics().at(kTopic)->GetViewpoints().at(kView)
             ->GetVisualizationInfo());
    // Inserting at the front shifts the wall and the door by one place, so a conversion that
    // dropped or reordered nulls would show. The exceptions get their null at the end instead.
    view.MutableSelection().insert(view.MutableSelection().begin(), nullptr);
    view.MutableVisibility().MutableExceptions().push_back(nullptr);
    // The copy must come before the upgrade, which takes the contents of the older root.
    std::unique_ptr<BCF> copied = ConvertFromBCF21(older);
    // The addresses are noted while the older root is still whole, because it must not be used
    // after the move below.
    const BytesPlace place = PlaceOfRoot2x(*older);
    std::unique_ptr<BCF> taken = UpgradeBCF21(std::move(older));
    bcftest::ExpectSameModel(*copied, *taken);
    ExpectBytes(*taken, true);
    ExpectSamePlace(place, *taken, true);
  }
  {
    SCOPED_TRACE("2.0");
    std::unique_ptr<bcf20::BCF> older = bcf20::ConvertFromBCF30(original);
    std::unique_ptr<BCF> copied = ConvertFromBCF20(older);
    const BytesPlace place = PlaceOfRoot2x(*older);
    std::unique_ptr<BCF> taken = UpgradeBCF20(std::move(older));
    bcftest::ExpectSameModel(*copied, *taken);
    ExpectBytes(*taken, true);
    ExpectSamePlace(place, *taken, true);
  }
  {
    SCOPED_TRACE("1.0");
    std::unique_ptr<bcf10::BCF> older =
        std::move(bcf10::ConvertFromBCF30(original).object);
    // A null component is left out.
    dynamic_cast<bcf10::VisualizationInfoImpl&>(
        *older->GetTopics().at(kTopic)->GetViewpoint()->GetVisualizationInfo())
        .MutableComponents()
        .push_back(nullptr);
    std::unique_ptr<BCF> copied = ConvertFromBCF10(older);
    // A 1.0 topic has one viewpoint instead of a map, so PlaceOf is called directly. The cast
    // gives the null pointer a type, since the template can't deduce Snippet from a bare nullptr.
    const BytesPlace place = PlaceOf(
        older->GetTopics().at(kTopic)->GetViewpoint().get(),
        static_cast<const bcf30::Snippet*>(nullptr));
    std::unique_ptr<BCF> taken = UpgradeBCF10(std::move(older));
    bcftest::ExpectSameModel(*copied, *taken);
    // False limits both this check and the address check to the snapshot.
    ExpectBytes(*taken, false);
    ExpectSamePlace(place, *taken, false);
  }
}

}  // namespace
}  // namespace bcf30
