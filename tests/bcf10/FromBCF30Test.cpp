/*
 * Checks the conversion of a BCF 3.0 root into a 1.0 root: what is carried over, what is dropped,
 * and when the result's ok flag turns false. Tests that need a whole root fill the fixture's 3.0
 * root through AddTopic, pass it to ConvertFromBCF30 and look at the topic that Converted picks
 * out. The component and camera tests skip the root and build a 1.0 VisualizationInfoImpl straight
 * from a 3.0 one, and the last test calls ConvertTopics alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/FromBCF30.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Guid.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/ModelFixtures.h"

namespace bcf10 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcfcommon::PointImpl;
using bcftest::Date;
using bcftest::ExpectSamePoint;
using Bytes = std::vector<uint8_t>;

const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
const Guid kOtherTopic = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");
const Guid kComment = ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
const Guid kViewpoint = ParseGuid("20ad2ff7-ceac-4d4b-b288-ad92a0f65182");
const Guid kProject = ParseGuid("0uH3Yy8TL8ZO_Ldh9$6k2z");
const Guid kStorey = ParseGuid("2nV3uP2XrAsf3ym2T$ye4F");
// The text of kTopic plus a slash, so the two have to change together. The header file test cuts
// this prefix off the stored names.
const std::string kFolder = "d9428888-122b-11e1-b85c-61cd3cbb3210/";

Bytes AsBytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// A 3.0 header file as a file holds it (so that an empty Reference can be
// built too), with no Reference when reference has no value.
std::unique_ptr<bcf30::FileReference> ReadFile30(
    const std::optional<std::string>& reference) {
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("File");
  // A present but empty text still creates the Reference element, which keeps an empty reference
  // apart from a missing one.
  if (reference)
    element.append_child("Reference").text().set(reference->c_str());
  return bcf30::FileReferenceImpl::ReadXml(element).object;
}

bcf30::ComponentImpl Component30(const Guid& guid, const std::string& system) {
  return bcf30::ComponentImpl(guid, system, std::nullopt);
}

class FromBCF30Test : public ::testing::Test {
 protected:
  // Adds a topic and returns it for filling in. emplace leaves an existing entry alone, so a
  // second call with the same Guid hands back the old topic with its old content; loops that reuse
  // a Guid clear the map first. The reference is good until that entry is erased.
  bcf30::Topic& AddTopic(const Guid& guid) {
    auto [entry, added] = root_.MutableTopics().emplace(
        guid, std::make_unique<bcf30::TopicImpl>(
                  &root_, guid, "Wall clash", "Issue", "Open",
                  Date("2021-02-17T09:08:17Z"), "alice@example.com"));
    return *entry->second;
  }

  // The one topic of the converted root.
  const Topic& Converted(bcfcommon::ReadResult<BCF>& result) {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function returns a reference. That reference points into result, so callers keep result
    // alive for as long as they use the topic.
    EXPECT_NE(result.object, nullptr);
    EXPECT_EQ(result.object->GetTopics().count(kTopic), 1u);
    return *result.object->GetTopics().at(kTopic);
  }

  bcf30::BCFImpl root_;
};

TEST_F(FromBCF30Test, ARootWithoutTopicsGivesAnEmptyRoot) {
  root_.SetFile(kTopic, "model.ifc", AsBytes("stored but not referred to"));
  // A null entry in the topic map has to be skipped, not dereferenced; the converted root then has
  // no entry for that Guid, and ok stays true.
  root_.MutableTopics().emplace(kOtherTopic, nullptr);
  bcfcommon::ReadResult<BCF> result = ConvertFromBCF30(root_);
  EXPECT_TRUE(result.ok);
  ASSERT_NE(result.object, nullptr);
  EXPECT_TRUE(result.object->GetTopics().empty());
  EXPECT_TRUE(result.object->GetFiles().empty());
}

TEST_F(FromBCF30Test, TopicKeepsWhat10CanHold) {
  bcf30::Topic& topic = AddTopic(kTopic);
  topic.AddReferenceLink("https://example.com/first");
  topic.AddReferenceLink("https://example.com/second");
  topic.SetDescription(std::string("dropped"));

  auto file = bcf30::FileReference::Create(kProject, kStorey, false);
  // Reference and Filename hold different names, so the check below tells which of them becomes
  // the 1.0 filename: "model.ifc", from the reference. root_ holds no bytes for it, and ok is
  // still expected to be true.
  file->SetReference(std::string("model.ifc"));
  file->SetFilename(std::string("Display name.ifc"));
  file->SetDate(Date("2020-01-01T12:00:00Z"));
  topic.AddFile(*file);

  bcf30::CommentImpl comment(&root_, kComment, Date("2021-03-15T10:47:00Z"),
                             "bob@example.com", std::string("Moved it"));
  // Names a viewpoint that the topic does not hold. The conversion is expected to stay ok and to
  // leave the topic without a viewpoint.
  comment.SetViewpoint(kViewpoint);
  comment.SetModifiedDate(Date("2021-03-16T10:47:00Z"));
  topic.AddComment(comment);
  const Guid textless = ParseGuid("11111111-2222-3333-4444-555555555555");
  topic.AddComment(bcf30::CommentImpl(&root_, textless,
                                      Date("2021-03-15T11:00:00Z"),
                                      "alice@example.com", std::nullopt));

  bcfcommon::ReadResult<BCF> result = ConvertFromBCF30(root_);
  EXPECT_TRUE(result.ok);
  const Topic& converted = Converted(result);
  EXPECT_EQ(converted.GetGuid(), kTopic);
  EXPECT_EQ(converted.GetTitle(), "Wall clash");
  EXPECT_EQ(converted.GetReferenceLink(), "https://example.com/first");
  EXPECT_FALSE(converted.GetViewpoint());

  ASSERT_EQ(converted.GetFiles().size(), 1u);
  const FileReference& header = *converted.GetFiles()[0];
  EXPECT_EQ(header.GetFilename(), "model.ifc");
  EXPECT_EQ(header.GetIfcProject(), kProject);
  EXPECT_EQ(header.GetIfcSpatialStructureElement(), kStorey);
  EXPECT_TRUE(
      bcfcommon::SameInstant(header.GetDate(), Date("2020-01-01T12:00:00Z")));

  ASSERT_EQ(converted.GetComments().size(), 2u);
  const Comment& first = *converted.GetComments().at(kComment);
  EXPECT_EQ(first.GetGuid(), kComment);
  EXPECT_EQ(first.GetTopic(), kTopic);
  EXPECT_EQ(first.GetStatus(), kCommentStatusNone);
  EXPECT_EQ(first.GetVerbalStatus(), std::nullopt);
  EXPECT_TRUE(
      bcfcommon::SameInstant(first.GetDate(), Date("2021-03-15T10:47:00Z")));
  EXPECT_EQ(first.GetAuthor(), "bob@example.com");
  EXPECT_EQ(first.GetComment(), "Moved it");
  EXPECT_EQ(converted.GetComments().at(textless)->GetComment(), "");
}

// A 3.0 topic may hold several viewpoints and a 1.0 topic one, so the conversion has to choose.
// Taking the smallest Guid makes the choice independent of the order of insertion: of b5..., 0a...
// and 9c... the second, index 1, is kept.
TEST_F(FromBCF30Test, TheViewpointOfTheSmallestGuidIsKept) {
  struct Case {
    const char* name;
    // Added to the topic in this order. In the row with equal first halves, 0fff... is below
    // ffff... as an unsigned number, so index 1 is kept; a signed comparison of that half would
    // take ffff... as negative and pick index 0.
    std::vector<const char*> guids;
    int kept;  // index into guids, -1 for none
  } cases[] = {
      {"a digit before a letter",
       {"b5e2a1d0-0000-4000-8000-000000000001",
        "0a1f0000-0000-4000-8000-000000000002",
        "9c3d0000-0000-4000-8000-000000000003"},
       1},
      {"upper-case text orders as its value",
       {"A1000000-0000-4000-8000-000000000000",
        "9F000000-0000-4000-8000-000000000000"},
       1},
      {"equal first halves, the second decides",
       {"12345678-1234-1234-ffff-000000000000",
        "12345678-1234-1234-0fff-ffffffffffff"},
       1},
      {"one viewpoint", {"20ad2ff7-ceac-4d4b-b288-ad92a0f65182"}, 0},
      {"no viewpoint", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AddTopic would otherwise return the topic of the row before, still holding its viewpoints.
    root_.MutableTopics().clear();
    bcf30::Topic& topic = AddTopic(kTopic);
    for (size_t i = 0; i < c.guids.size(); ++i) {
      bcf30::ViewpointImpl viewpoint(ParseGuid(c.guids[i]));
      // The snapshot is a one-byte marker of the index, '0' for the first and '1' for the second,
      // so the check below can tell which viewpoint survived.
      viewpoint.SetSnapshot(Bytes{static_cast<uint8_t>('0' + i)});
      topic.AddViewpoint(viewpoint);
    }
    bcfcommon::ReadResult<BCF> result = ConvertFromBCF30(root_);
    EXPECT_TRUE(result.ok);
    const Topic& converted = Converted(result);
    if (c.kept < 0) {
      EXPECT_FALSE(converted.GetViewpoint());
      continue;
    }
    ASSERT_TRUE(converted.GetViewpoint());
    EXPECT_EQ(converted.GetViewpoint()->GetSnapshot(),
              Bytes{static_cast<uint8_t>('0' + c.kept)});
  }
}

// The converted component list follows the order of the 3.0 selection, and a later component with
// an IfcGuid already seen is dropped: a "first", b, a "second" becomes a "first", b. A nil IfcGuid
// identifies nothing, so such components stay, even the two equal ones named "y".
TEST_F(FromBCF30Test, OnlySelectedComponentsOncePerIfcGuid) {
  const Guid a = ParseGuid("0uH3Yy8TL8ZO_Ldh9$6k2z");
  const Guid b = ParseGuid("2nV3uP2XrAsf3ym2T$ye4F");
  struct Selected {
    Guid guid;
    std::string system;
  };
  struct Case {
    const char* name;
    std::vector<Selected> selection;
    std::vector<Selected> expected;
  } cases[] = {
      {"the first of an IfcGuid wins",
       {{a, "first"}, {b, "b"}, {a, "second"}},
       {{a, "first"}, {b, "b"}}},
      {"components without IfcGuid never merge",
       {{Guid(), "x"}, {a, "a"}, {Guid(), "y"}, {Guid(), "y"}},
       {{Guid(), "x"}, {a, "a"}, {Guid(), "y"}, {Guid(), "y"}}},
      {"empty selection", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcf30::VisualizationInfoImpl info(kViewpoint);
    for (const Selected& s : c.selection) {
      info.AddSelection(Component30(s.guid, s.system));
    }
    // Shown, hidden or coloured components are not the selection.
    bcf30::ComponentVisibilityImpl visibility;
    // This component and the red one below have IfcGuids found in no row, so a leak from
    // visibility or colouring would raise the component count, for the empty selection from 0 to 1
    // or 2.
    visibility.AddException(
        Component30(ParseGuid("1kTvXnbbzCWw8lcMd1dR4o"), "hidden"));
    info.SetVisibility(&visibility);
    bcf30::ComponentColoringImpl coloring("FF0000");
    coloring.AddComponent(
        Component30(ParseGuid("3cUkl32yn9qRSPvBJVyWw5"), "red"));
    info.AddColoring(coloring);

    VisualizationInfoImpl converted(info);
    ASSERT_EQ(converted.GetComponents().size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(converted.GetComponents()[i]->GetIfcGuid(), c.expected[i].guid)
          << i;
      EXPECT_EQ(converted.GetComponents()[i]->GetOriginatingSystem(),
                c.expected[i].system)
          << i;
    }
  }
}

TEST_F(FromBCF30Test, CamerasLinesAndPlanes) {
  // Read from a file, so that the perspective camera holds a field of
  // view that 1.0 cannot hold.
  pugi::xml_document document;
  // The points of the line and of the plane give one coordinate each. The ones left out are
  // expected to read as 0, so a StartPoint with X 1 is (1, 0, 0).
  ASSERT_TRUE(document.load_string(
      "<VisualizationInfo Guid='20ad2ff7-ceac-4d4b-b288-ad92a0f65182'>"
      "<OrthogonalCamera>"
      "<CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z></CameraViewPoint>"
      "<CameraDirection><X>0</X><Y>0</Y><Z>0</Z></CameraDirection>"
      "<CameraUpVector><X>0</X><Y>0</Y><Z>1</Z></CameraUpVector>"
      "<ViewToWorldScale>2.5</ViewToWorldScale>"
      "<AspectRatio>1.5</AspectRatio>"
      "</OrthogonalCamera>"
      "<PerspectiveCamera>"
      "<CameraViewPoint><X>4</X><Y>5</Y><Z>6</Z></CameraViewPoint>"
      "<CameraDirection><X>1</X><Y>0</Y><Z>0</Z></CameraDirection>"
      "<CameraUpVector><X>0</X><Y>0</Y><Z>1</Z></CameraUpVector>"
      "<FieldOfView>200</FieldOfView>"
      "<AspectRatio>1.5</AspectRatio>"
      "</PerspectiveCamera>"
      "<Lines><Line><StartPoint><X>1</X></StartPoint>"
      "<EndPoint><Y>1</Y></EndPoint></Line></Lines>"
      "<ClippingPlanes><ClippingPlane><Location><Z>2</Z></Location>"
      "<Direction><Z>-1</Z></Direction></ClippingPlane></ClippingPlanes>"
      "</VisualizationInfo>"));
  bcfcommon::ReadResult<bcf30::VisualizationInfo> read =
      bcf30::VisualizationInfoImpl::ReadXml(bcfcommon::FileMap(),
                                            bcfcommon::TopicFolders(kTopic),
                                            document.document_element());
  // Guards the premise: the 3.0 reader has to pass 200 through, or the check for 60 further down
  // would say nothing about the conversion.
  ASSERT_EQ(read.object->GetPerspectiveCamera()->GetFieldOfView(), 200.0);

  VisualizationInfoImpl converted(*read.object);
  ASSERT_TRUE(converted.GetOrthogonalCamera());
  const OrthogonalCamera& orthogonal = *converted.GetOrthogonalCamera();
  ExpectSamePoint(orthogonal.GetCameraViewPoint(), PointImpl(1, 2, 3), "view");
  // A zero direction comes through as it is, neither normalised nor replaced.
  ExpectSamePoint(orthogonal.GetCameraDirection(), PointImpl(0, 0, 0), "dir");
  EXPECT_EQ(orthogonal.GetViewToWorldScale(), 2.5);
  ASSERT_TRUE(converted.GetPerspectiveCamera());
  const PerspectiveCamera& perspective = *converted.GetPerspectiveCamera();
  ExpectSamePoint(perspective.GetCameraViewPoint(), PointImpl(4, 5, 6), "view");
  EXPECT_EQ(perspective.GetFieldOfView(), 60.0);
  ASSERT_EQ(converted.GetLines().size(), 1u);
  ExpectSamePoint(converted.GetLines()[0]->GetStartPoint(), PointImpl(1, 0, 0),
                  "start");
  ExpectSamePoint(converted.GetLines()[0]->GetEndPoint(), PointImpl(0, 1, 0),
                  "end");
  ASSERT_EQ(converted.GetClippingPlanes().size(), 1u);
  ExpectSamePoint(converted.GetClippingPlanes()[0]->GetDirection(),
                  PointImpl(0, 0, -1), "plane");
  // Different addresses show that the 1.0 view has a line object of its own and does not share the
  // one of the 3.0 view.
  EXPECT_NE(converted.GetLines()[0].get(), read.object->GetLines()[0].get());
}

TEST_F(FromBCF30Test, SnapshotBytesAreKeptWhateverTheirFormat) {
  const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',
                      'F',  'I',  'F',  0x00, 0xFF, 0xD9};
  bcf30::Topic& topic = AddTopic(kTopic);
  bcf30::ViewpointImpl viewpoint(kViewpoint);
  viewpoint.SetSnapshotFormat(bcf30::kSnapshotFormatJpeg);
  viewpoint.SetSnapshot(jpeg);
  bcf30::VisualizationInfoImpl info(kViewpoint);
  // One selected component makes the visualization info recognisable, so the count of 1 below
  // shows that it came along with the snapshot.
  info.AddSelection(Component30(kProject, "selected"));
  viewpoint.SetVisualizationInfo(&info);
  topic.AddViewpoint(viewpoint);

  bcfcommon::ReadResult<BCF> result = ConvertFromBCF30(root_);
  const Topic& converted = Converted(result);
  ASSERT_TRUE(converted.GetViewpoint());
  EXPECT_EQ(converted.GetViewpoint()->GetSnapshot(), jpeg);
  ASSERT_TRUE(converted.GetViewpoint()->GetVisualizationInfo());
  EXPECT_EQ(
      converted.GetViewpoint()->GetVisualizationInfo()->GetComponents().size(),
      1u);
}

// The text after the last slash or backslash becomes the filename, and the entry name in the
// topic's folder when there are bytes. Names must then differ by more than case, because reading
// an archive lower-cases entry names. A clash is settled by a number before the extension: with
// "m.ifc" and "m (2).ifc" taken, "b/m.ifc" becomes "m (3).ifc".
TEST_F(FromBCF30Test, HeaderFilesAreStoredUnderTheirLastComponent) {
  struct File {
    std::optional<std::string> reference;
    // Without a value root_ gets no bytes for the file; the filename is still converted and ok
    // stays true.
    std::optional<std::string> bytes;  // what the 3.0 root stores for it
  };
  struct Case {
    const char* name;
    std::vector<File> files;
    // Runs parallel to files; no value means that the 1.0 file has no filename. A leading dot does
    // not start an extension, so a second ".hidden" becomes ".hidden (2)". The topic's own entry
    // names, such as markup.bcf, count as taken from the start, in any case, so a header file of
    // that name gets the number 2 at once.
    std::vector<std::optional<std::string>> filenames;
    // Compared as a whole, so an entry too many fails as well as a missing one. The same reference
    // repeated is one file: three mentions of model.ifc share one name and one entry, while
    // "a/model.ifc" and "b/model.ifc" get two.
    std::map<std::string, std::string> stored;  // name in the folder: bytes
    // False in the rows where a reference with stored bytes yields no usable name: it ends in a
    // slash, in "." or "..", or its last component carries a drive, as in "c:model.ifc".
    // "C:\models\model.ifc" converts, since its drive is not in the last component. A lost name
    // does not stop the files after it.
    bool ok;
  } cases[] = {
      {"a parent step",
       {{"../model.ifc", "M"}},
       {"model.ifc"},
       {{"model.ifc", "M"}},
       true},
      {"backslashes",
       {{"models\\site.ifc", "S"}},
       {"site.ifc"},
       {{"site.ifc", "S"}},
       true},
      {"a file kept outside the archive",
       {{"C:\\models\\model.ifc", {}}},
       {"model.ifc"},
       {},
       true},
      {"bytes the root does not hold",
       {{"model.ifc", {}}},
       {"model.ifc"},
       {},
       true},
      {"no reference", {{{}, {}}}, {std::nullopt}, {}, true},
      {"an empty reference", {{"", {}}}, {""}, {}, true},
      {"one name in two folders",
       {{"a/model.ifc", "A"}, {"b/model.ifc", "B"}},
       {"model.ifc", "model (2).ifc"},
       {{"model.ifc", "A"}, {"model (2).ifc", "B"}},
       true},
      {"names that differ in case only",
       {{"a/Model.IFC", "A"}, {"b/model.ifc", "B"}},
       {"Model.IFC", "model (2).ifc"},
       {{"Model.IFC", "A"}, {"model (2).ifc", "B"}},
       true},
      {"a numbered name already taken",
       {{"a/m.ifc", "A"}, {"m (2).ifc", "X"}, {"b/m.ifc", "B"}},
       {"m.ifc", "m (2).ifc", "m (3).ifc"},
       {{"m.ifc", "A"}, {"m (2).ifc", "X"}, {"m (3).ifc", "B"}},
       true},
      {"names without extension or with a leading dot",
       {{"a/README", "1"},
        {"b/README", "2"},
        {"a/.hidden", "3"},
        {"b/.hidden", "4"}},
       {"README", "README (2)", ".hidden", ".hidden (2)"},
       {{"README", "1"},
        {"README (2)", "2"},
        {".hidden", "3"},
        {".hidden (2)", "4"}},
       true},
      {"the topic's own entries",
       {{"markup.bcf", "X"}, {"x/snapshot.png", "P"}, {"Viewpoint.bcfv", "V"}},
       {"markup (2).bcf", "snapshot (2).png", "Viewpoint (2).bcfv"},
       {{"markup (2).bcf", "X"},
        {"snapshot (2).png", "P"},
        {"Viewpoint (2).bcfv", "V"}},
       true},
      {"one stored file named twice",
       {{"model.ifc", "M"}, {"model.ifc", "M"}, {"./model.ifc", {}}},
       {"model.ifc", "model.ifc", "model.ifc"},
       {{"model.ifc", "M"}},
       true},
      {"a folder", {{"models/", "D"}}, {std::nullopt}, {}, false},
      {"a dot", {{"models/.", "D"}}, {std::nullopt}, {}, false},
      {"a parent step at the end", {{"a\\..", "U"}}, {std::nullopt}, {}, false},
      {"a drive", {{"c:model.ifc", "C"}}, {std::nullopt}, {}, false},
      {"a lost name takes no name",
       {{"a/..", "U"}, {"model.ifc", "M"}},
       {std::nullopt, "model.ifc"},
       {{"model.ifc", "M"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both maps are emptied, as header files or bytes left over from an earlier row could change
    // the outcome of this one.
    root_.MutableTopics().clear();
    root_.MutableFiles().clear();
    bcf30::Topic& topic = AddTopic(kTopic);
    for (const File& f : c.files) {
      topic.AddFile(*ReadFile30(f.reference));
      if (f.reference && f.bytes) {
        root_.SetFile(kTopic,
                      std::u8string(f.reference->begin(), f.reference->end()),
                      AsBytes(*f.bytes));
      }
    }
    bcfcommon::ReadResult<BCF> result = ConvertFromBCF30(root_);
    EXPECT_EQ(result.ok, c.ok);
    const Topic& converted = Converted(result);
    ASSERT_EQ(converted.GetFiles().size(), c.filenames.size());
    for (size_t i = 0; i < c.filenames.size(); ++i) {
      EXPECT_EQ(converted.GetFiles()[i]->GetFilename(), c.filenames[i]) << i;
    }
    std::map<std::string, std::string> stored;
    for (const auto& [key, bytes] : result.object->GetFiles()) {
      EXPECT_TRUE(bcfcommon::IsSafeEntryName(key)) << key;
      // Has to hold before the prefix is cut off by its length; a key shorter than the prefix
      // would make substr throw.
      ASSERT_TRUE(key.starts_with(kFolder)) << key;
      stored.emplace(key.substr(kFolder.size()),
                     std::string(bytes.begin(), bytes.end()));
    }
    EXPECT_EQ(stored, c.stored);
  }
}

// A model kept outside the archive that names its file only by Filename
// (as the upgrade of a 1.0 file the archive lacks gives it) keeps that
// name: 1.0 has the place for it, and nothing is stored.
TEST_F(FromBCF30Test, AFileWithoutReferenceKeepsItsFilename) {
  bcf30::Topic& topic = AddTopic(kTopic);
  // No Reference is set, so the name can come from Filename alone. When both are present,
  // TopicKeepsWhat10CanHold expects the Reference to win.
  bcf30::FileReferenceImpl outside;
  ASSERT_TRUE(outside.SetFilename("Architectural.ifc"));
  outside.SetIsExternal(true);
  topic.AddFile(outside);
  bcfcommon::ReadResult<BCF> result = ConvertFromBCF30(root_);
  EXPECT_TRUE(result.ok);
  const Topic& converted = Converted(result);
  ASSERT_EQ(converted.GetFiles().size(), 1u);
  EXPECT_EQ(converted.GetFiles()[0]->GetFilename(), "Architectural.ifc");
  EXPECT_TRUE(result.object->GetFiles().empty());
}

// Names are made unique within a topic, not across the root: both topics refer to
// "models/model.ifc" and both keep "model.ifc" without a number.
TEST_F(FromBCF30Test, EachTopicNamesItsOwnFiles) {
  for (const Guid& guid : {kTopic, kOtherTopic}) {
    bcf30::Topic& topic = AddTopic(guid);
    topic.AddFile(*ReadFile30("models/model.ifc"));
    // The bytes are the topic's own Guid text, so a mix-up between the two topics shows in the
    // comparison below.
    root_.SetFile(guid, "models/model.ifc",
                  AsBytes(bcfcommon::FormatGuid(guid, false)));
  }
  bcfcommon::ReadResult<BCF> result = ConvertFromBCF30(root_);
  EXPECT_TRUE(result.ok);
  for (const Guid& guid : {kTopic, kOtherTopic}) {
    const Topic& converted = *result.object->GetTopics().at(guid);
    ASSERT_EQ(converted.GetFiles().size(), 1u);
    EXPECT_EQ(converted.GetFiles()[0]->GetFilename(), "model.ifc");
    EXPECT_EQ(result.object->GetFile(guid, "model.ifc"),
              AsBytes(bcfcommon::FormatGuid(guid, false)));
  }
  EXPECT_EQ(result.object->GetFiles().size(), 2u);
}

// ConvertTopics gets the topics without the stored files, and the reference comes through whole,
// parent step included. Cutting it down to "model.ifc" and resolving clashes shows up in the
// results of ConvertFromBCF30. The null topic is left out here as well, so two entries give one
// topic.
TEST_F(FromBCF30Test, ConvertTopicsKeepsTheWholeReference) {
  bcf30::Topic& topic = AddTopic(kTopic);
  topic.AddFile(*ReadFile30("../models/model.ifc"));
  root_.MutableTopics().emplace(kOtherTopic, nullptr);
  TopicMap topics = ConvertTopics(root_.GetTopics());
  ASSERT_EQ(topics.size(), 1u);
  ASSERT_EQ(topics.at(kTopic)->GetFiles().size(), 1u);
  EXPECT_EQ(topics.at(kTopic)->GetFiles()[0]->GetFilename(),
            "../models/model.ifc");
}

}  // namespace
}  // namespace bcf10
