/*
 * Tests creating, copying, writing and reading a viewpoint. Writing has two results, a ViewPoint
 * element in the markup and named byte entries for the archive, and the file names in the
 * element's children tie the two together. Write collects both for the round trip, while the
 * reading tests supply their own XML and file map. The reader returns an object even when it
 * reports a failure, so these tests check the ok flag and the object's content separately.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Xml.h"
#include "tests/bcf30/VisualizationTestSupport.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::Bytes;
using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// kViewpoint also appears in the expected file names below, while the guid of the visualization
// info, kInfo, plays no part in them.
const Guid kViewpoint = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");
const Guid kInfo = ParseGuid("0f8fad5b-d9cb-469f-a165-70867728950e");
const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
// Entries lie in a folder named after the topic guid. The text must match kTopic.
const std::string kFolder = "d9428888-122b-11e1-b85c-61cd3cbb3210/";
const std::string kFileName =
    "Viewpoint_7c9e6679-7a25-40de-944b-e07fc1f90ae7.bcfv";
const std::string kSnapshotName =
    "Snapshot_7c9e6679-7a25-40de-944b-e07fc1f90ae7.png";

// Client data with no content, used to see whether copying and assigning keep, drop or carry it
// over.
class Tag : public ClientData {};

struct Written {
  bcfcommon::FileMap files;  // names lower-cased, as after a zip round trip
  // Names exactly as the writer produced them, for checks where upper and lower case matter.
  bcfcommon::FileMap asWritten;
  bool ok = false;
};

// Writes viewpoint into element as the topic writer does.
Written Write(const ViewpointImpl& viewpoint, pugi::xml_node element) {
  Written result;
  // The entries are collected even when the result is false: the unknown format row of
  // SnapshotWriting expects both a failure and a written entry.
  result.ok = bcfcommon::JoinWrittenEntries(viewpoint.WriteXml(kTopic, element),
                                            result.asWritten);
  for (const auto& [name, bytes] : result.asWritten) {
    // The element still says "Snapshot_..." while the entry is now "snapshot_...", so reading back
    // works only if the lookup ignores case.
    result.files[bcfcommon::ToLower(name)] = bytes;
  }
  return result;
}

// Sets every part a viewpoint can hold apart from client data, so that a part lost in writing or
// copying shows up. The local info ends with this function, which works because the viewpoint
// stores its own copy.
std::unique_ptr<ViewpointImpl> Example() {
  auto viewpoint = std::make_unique<ViewpointImpl>(kViewpoint);
  std::unique_ptr<VisualizationInfo> info = VisualizationInfo::Create(kInfo);
  viewpoint->SetVisualizationInfo(info.get());
  viewpoint->SetIndex(2);
  viewpoint->SetSnapshotFormat(kSnapshotFormatPng);
  EXPECT_TRUE(viewpoint->SetSnapshot(Bytes("snapshot bytes")));
  return viewpoint;
}

// Compares content only and leaves client data out, since a copy is expected to lack it.
void ExpectSameViewpoint(const Viewpoint& a, const Viewpoint& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_EQ(a.GetIndex(), b.GetIndex());
  EXPECT_EQ(a.GetSnapshotFormat(), b.GetSnapshotFormat());
  EXPECT_EQ(a.GetSnapshot(), b.GetSnapshot());
  // Both must have an info or both must lack one, or the dereference of b below would fail. The
  // assertion leaves only this helper, not the test that called it.
  ASSERT_EQ(a.GetVisualizationInfo() == nullptr,
            b.GetVisualizationInfo() == nullptr);
  if (a.GetVisualizationInfo()) {
    bcf30test::ExpectSameVisualizationInfo(*a.GetVisualizationInfo(),
                                           *b.GetVisualizationInfo());
  }
}

TEST(ViewpointTest, FactoryAndSnapshotSetter) {
  // A nil guid gives no object at all.
  EXPECT_EQ(Viewpoint::Create(Guid()), nullptr);
  std::unique_ptr<Viewpoint> viewpoint = Viewpoint::Create(kViewpoint);
  ASSERT_TRUE(viewpoint);
  EXPECT_EQ(viewpoint->GetGuid(), kViewpoint);
  EXPECT_FALSE(viewpoint->GetVisualizationInfo());
  EXPECT_EQ(viewpoint->GetIndex(), std::nullopt);
  EXPECT_EQ(viewpoint->GetSnapshotFormat(), kSnapshotFormatNone);
  EXPECT_EQ(viewpoint->GetSnapshot(), std::nullopt);

  EXPECT_TRUE(viewpoint->SetSnapshot(Bytes("abc")));
  // An empty vector is refused and the earlier bytes stay. Only std::nullopt removes a snapshot.
  EXPECT_FALSE(viewpoint->SetSnapshot(std::vector<uint8_t>()));
  EXPECT_EQ(viewpoint->GetSnapshot(), Bytes("abc"));
  EXPECT_TRUE(viewpoint->SetSnapshot(std::nullopt));
  EXPECT_EQ(viewpoint->GetSnapshot(), std::nullopt);

  std::unique_ptr<VisualizationInfo> info = VisualizationInfo::Create(kInfo);
  viewpoint->SetVisualizationInfo(info.get());
  ASSERT_TRUE(viewpoint->GetVisualizationInfo());
  // The addresses differ because the viewpoint keeps a copy, so the caller still owns info.
  EXPECT_NE(viewpoint->GetVisualizationInfo().get(), info.get());
  viewpoint->SetVisualizationInfo(nullptr);
  EXPECT_FALSE(viewpoint->GetVisualizationInfo());
}

TEST(ViewpointTest, WritesElementInSchemaOrderWithItsEntriesAndReadsBack) {
  std::unique_ptr<ViewpointImpl> viewpoint = Example();
  pugi::xml_document markup;
  pugi::xml_node element = markup.append_child("ViewPoint");
  Written written = Write(*viewpoint, element);
  EXPECT_TRUE(written.ok);
  EXPECT_STREQ(element.attribute("Guid").value(),
               "7c9e6679-7a25-40de-944b-e07fc1f90ae7");
  // Example sets the index before the snapshot, yet Index comes last, so the order comes from the
  // writer and not from the calls.
  EXPECT_EQ(ChildNames(element),
            (std::vector<std::string>{"Viewpoint", "Snapshot", "Index"}));
  EXPECT_EQ(element.child("Viewpoint").text().get(), kFileName);
  EXPECT_EQ(element.child("Snapshot").text().get(), kSnapshotName);
  EXPECT_STREQ(element.child("Index").text().get(), "2");
  // One entry for the visualization info and one for the snapshot, and nothing else.
  ASSERT_EQ(written.asWritten.size(), 2u);
  EXPECT_EQ(written.asWritten.count(kFolder + kFileName), 1u);
  EXPECT_EQ(written.asWritten.at(kFolder + kSnapshotName),
            Bytes("snapshot bytes"));

  // Reads from the map with lower-cased names, so this also covers the lookup without regard to
  // case.
  bcfcommon::ReadResult<Viewpoint> read =
      ViewpointImpl::ReadXml(written.files, kTopic, element);
  EXPECT_TRUE(read.ok);
  ExpectSameViewpoint(*read.object, *viewpoint);
}

TEST(ViewpointTest, ElementValidatesAgainstTheMarkupSchema) {
  // The test is skipped, not failed, when the conformance directory, xmllint or the schema file is
  // not available.
  BCF_CONFORMANCE_DIR_OR_SKIP(conformance);
  if (!bcftest::HaveXmllint()) GTEST_SKIP();
  std::filesystem::path xsd = *conformance / "schemas/3.0/markup.xsd";
  if (!std::filesystem::exists(xsd)) GTEST_SKIP();
  pugi::xml_document markup;
  bcfcommon::AddXmlDeclaration(markup);
  pugi::xml_node root = markup.append_child("Markup");
  pugi::xml_node topic = root.append_child("Topic");
  // The attributes and children around the viewpoint are filled in by hand to give the schema a
  // full topic, so that a message points to the ViewPoint element.
  topic.append_attribute("Guid") = "d9428888-122b-11e1-b85c-61cd3cbb3210";
  topic.append_attribute("TopicType") = "Issue";
  topic.append_attribute("TopicStatus") = "Open";
  bcfcommon::AppendText(topic, "Title", "t");
  bcfcommon::AppendText(topic, "CreationDate", "2019-05-24T07:25:45Z");
  bcfcommon::AppendText(topic, "CreationAuthor", "a@b.c");
  pugi::xml_node element =
      topic.append_child("Viewpoints").append_child("ViewPoint");
  // Only the element matters here; the entries are dropped.
  Write(*Example(), element);
  // The result is the validator's message text, so empty means that the document is valid.
  EXPECT_EQ(bcftest::ValidateWithSchema(
                bcfcommon::WriterData::SerializeXml(markup), xsd),
            "");
}

// A format of none with bytes present is not an error: nothing is written and the result is still
// true. An unknown format is an error, yet the bytes are written under a name without an
// extension.
TEST(ViewpointTest, SnapshotWriting) {
  struct Case {
    const char* name;
    SnapshotFormat format;
    std::optional<std::string> snapshotText;  // no value: no Snapshot
    bool ok;
  } cases[] = {
      {"png", kSnapshotFormatPng, kSnapshotName, true},
      {"jpeg", kSnapshotFormatJpeg,
       "Snapshot_7c9e6679-7a25-40de-944b-e07fc1f90ae7.jpg", true},
      {"format none", kSnapshotFormatNone, std::nullopt, true},
      {"unknown format", 9, "Snapshot_7c9e6679-7a25-40de-944b-e07fc1f90ae7",
       false},
  };
  for (const Case& c : cases) {
    // No visualization info is set, so a snapshot is the only entry that can appear.
    ViewpointImpl viewpoint(kViewpoint);
    viewpoint.SetSnapshotFormat(c.format);
    ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("img")));
    pugi::xml_document markup;
    pugi::xml_node element = markup.append_child("ViewPoint");
    Written written = Write(viewpoint, element);
    EXPECT_EQ(written.ok, c.ok) << c.name;
    if (c.snapshotText) {
      EXPECT_EQ(element.child("Snapshot").text().get(), *c.snapshotText)
          << c.name;
      EXPECT_EQ(written.asWritten.count(kFolder + *c.snapshotText), 1u)
          << c.name;
    } else {
      EXPECT_FALSE(element.child("Snapshot")) << c.name;
      EXPECT_TRUE(written.asWritten.empty()) << c.name;
    }
  }
}

TEST(ViewpointTest, SnapshotReading) {
  // The ok flag and the bytes are independent. "shot.jpeg" is found and loaded, but its extension
  // is not recognised, so the read fails with format none. The extension counts only after the
  // last dot of the last path part: "shot.v1.png" is a png, while ".png" and "dir.png/shot" have
  // none.
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    SnapshotFormat format;
    bool bytes;
  } cases[] = {
      {"png", "shot.png", true, kSnapshotFormatPng, true},
      {"upper-case png", "SHOT.PNG", true, kSnapshotFormatPng, true},
      {"jpg", "shot.jpg", true, kSnapshotFormatJpeg, true},
      {"jpeg", "shot.jpeg", false, kSnapshotFormatNone, true},
      {"several dots", "shot.v1.png", true, kSnapshotFormatPng, true},
      {"only a leading dot", ".png", false, kSnapshotFormatNone, true},
      {"dot in a folder name", "dir.png/shot", false, kSnapshotFormatNone,
       true},
      {"backslash folder", "dir\\shot.png", true, kSnapshotFormatPng, true},
      {"missing entry", "none.png", false, kSnapshotFormatNone, false},
      {"leaving the folder", "../shot.png", false, kSnapshotFormatNone, false},
  };
  bcfcommon::FileMap files;
  for (const char* name : {"shot.png", "shot.jpg", "shot.jpeg", "shot.v1.png",
                           ".png", "dir.png/shot", "dir/shot.png"}) {
    // The stored names are lower-case with forward slashes, so "SHOT.PNG" and "dir\shot.png" are
    // found only if the reader adapts case and separators.
    files[kFolder + name] = Bytes("img");
  }
  // The entry that "../shot.png" would reach from the topic folder. Its bytes differ from the
  // others, so a read that leaves the folder is noticed.
  files["shot.png"] = Bytes("outside");
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node element =
        ParseXml(doc,
                 "<ViewPoint Guid=\"7c9e6679-7a25-40de-944b-e07fc1f90ae7\">"
                 "<Snapshot>" +
                     c.text + "</Snapshot></ViewPoint>");
    bcfcommon::ReadResult<Viewpoint> read =
        ViewpointImpl::ReadXml(files, kTopic, element);
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_EQ(read.object->GetSnapshotFormat(), c.format) << c.name;
    EXPECT_EQ(read.object->GetSnapshot().has_value(), c.bytes) << c.name;
    if (c.bytes) {
      EXPECT_EQ(read.object->GetSnapshot(), Bytes("img")) << c.name;
    }
  }
}

TEST(ViewpointTest, ReaderFlags) {
  // Stays empty, so any file named in the XML is missing.
  bcfcommon::FileMap files;
  // Empty name elements count as absent and give no failure, while a name that cannot be resolved
  // fails. In that case the viewpoint still gets an info object, with a nil guid, which is why the
  // info flag is true in the rows with ok false and a file name.
  struct Case {
    const char* name;
    std::string xml;
    bool ok;
    bool info;
    std::optional<int32_t> index;
  } cases[] = {
      {"Guid only",
       "<ViewPoint Guid=\"7c9e6679-7a25-40de-944b-e07fc1f90ae7\"/>", true,
       false, std::nullopt},
      {"Guid missing", "<ViewPoint/>", false, false, std::nullopt},
      {"negative index",
       "<ViewPoint Guid=\"7c9e6679-7a25-40de-944b-e07fc1f90ae7\">"
       "<Index>-1</Index></ViewPoint>",
       true, false, -1},
      {"empty names",
       "<ViewPoint Guid=\"7c9e6679-7a25-40de-944b-e07fc1f90ae7\">"
       "<Viewpoint/><Snapshot></Snapshot></ViewPoint>",
       true, false, std::nullopt},
      {"missing viewpoint file",
       "<ViewPoint Guid=\"7c9e6679-7a25-40de-944b-e07fc1f90ae7\">"
       "<Viewpoint>none.bcfv</Viewpoint></ViewPoint>",
       false, true, std::nullopt},
      {"viewpoint file outside the folder",
       "<ViewPoint Guid=\"7c9e6679-7a25-40de-944b-e07fc1f90ae7\">"
       "<Viewpoint>../x/v.bcfv</Viewpoint></ViewPoint>",
       false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    // Declared inside the loop and before the read, because the parsed element belongs to this
    // document.
    pugi::xml_document doc;
    bcfcommon::ReadResult<Viewpoint> read =
        ViewpointImpl::ReadXml(files, kTopic, ParseXml(doc, c.xml));
    // An object is expected even for the row without a Guid, and the checks below dereference it.
    ASSERT_TRUE(read.object) << c.name;
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_EQ(read.object->GetVisualizationInfo() != nullptr, c.info) << c.name;
    if (c.info) {
      EXPECT_TRUE(read.object->GetVisualizationInfo()->GetGuid().IsNil());
    }
    EXPECT_EQ(read.object->GetIndex(), c.index) << c.name;
  }
}

// Having a value decides whether Index is written, not its sign, so -1 appears in the markup.
TEST(ViewpointTest, IndexIsWrittenOnlyWhenPresent) {
  ViewpointImpl viewpoint(kViewpoint);
  viewpoint.SetIndex(-1);
  pugi::xml_document markup;
  pugi::xml_node element = markup.append_child("ViewPoint");
  EXPECT_TRUE(Write(viewpoint, element).ok);
  EXPECT_STREQ(element.child("Index").text().get(), "-1");

  viewpoint.SetIndex(std::nullopt);
  // A new element is used because the first one already has an Index child.
  pugi::xml_node second = markup.append_child("ViewPoint");
  EXPECT_TRUE(Write(viewpoint, second).ok);
  EXPECT_TRUE(ChildNames(second).empty());

  // A viewpoint made without a guid has a nil one. Writing it fails, and the Guid attribute is
  // left out instead of being written as zeros.
  ViewpointImpl nil;
  pugi::xml_node third = markup.append_child("ViewPoint");
  EXPECT_FALSE(Write(nil, third).ok);
  EXPECT_FALSE(third.attribute("Guid"));
}

TEST(ViewpointTest, CopyAssignmentKeepsTheTargetsClientData) {
  std::unique_ptr<ViewpointImpl> target = Example();
  target->GetClientData() = std::make_unique<Tag>();
  ClientData* tag = target->GetClientData().get();
  // The source has nothing but a guid, so the assignment must also clear the info, snapshot and
  // index that the target had.
  ViewpointImpl source(ParseGuid("11111111-2222-3333-4444-555555555555"));
  *target = source;
  EXPECT_EQ(target->GetGuid(), source.GetGuid());
  EXPECT_FALSE(target->GetVisualizationInfo());
  EXPECT_EQ(target->GetSnapshot(), std::nullopt);
  EXPECT_EQ(target->GetIndex(), std::nullopt);
  // The same object as before: assignment replaces the content but not what the client attached to
  // the target.
  EXPECT_EQ(target->GetClientData().get(), tag);

  std::unique_ptr<ViewpointImpl> example = Example();
  example->GetClientData() = std::make_unique<Tag>();
  ViewpointImpl copy(*example);
  ExpectSameViewpoint(copy, *example);
  // Copy construction makes a new object, which starts without client data even though the source
  // has some.
  EXPECT_FALSE(copy.GetClientData());
  EXPECT_NE(copy.GetVisualizationInfo().get(),
            example->GetVisualizationInfo().get());
}

TEST(ViewpointTest, SnapshotWinsOverABitmapOfTheSameName) {
  std::unique_ptr<ViewpointImpl> viewpoint = Example();
  VisualizationInfoImpl info(kInfo);
  BitmapImpl bitmap;
  bitmap.SetFormat(kBitmapFormatPng);
  // Gives the bitmap the file name the snapshot will get, so both ask for the same entry in the
  // topic folder.
  ASSERT_TRUE(bitmap.SetReference(kSnapshotName));
  ASSERT_TRUE(bitmap.SetNormal(bcfcommon::PointImpl(0, 0, 1)));
  ASSERT_TRUE(bitmap.SetUp(bcfcommon::PointImpl(0, 1, 0)));
  ASSERT_TRUE(bitmap.SetBitmapData(Bytes("bitmap bytes")));
  info.AddBitmap(bitmap);
  // Replaces the info set by Example. The bitmap must be added before this call, because the
  // viewpoint copies info here.
  viewpoint->SetVisualizationInfo(&info);

  pugi::xml_document markup;
  Written written = Write(*viewpoint, markup.append_child("ViewPoint"));
  // The clash is reported as a failure, but the entry is still there and holds the snapshot's
  // bytes, not the bitmap's.
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.asWritten.at(kFolder + kSnapshotName),
            Bytes("snapshot bytes"));
}

}  // namespace
}  // namespace bcf30
