// The 2.0 viewpoint files: the markup's viewpoint entry, the viewpoint
// file with its one list of components, and the component flags that
// carry a 3.0 view's selection, visibility and colours.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bcf/bcf20/Component.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf20/VisualizationInfo.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "tests/bcf20/FilesTestSupport.h"
#include "tests/bcf20/ModelCompare20.h"
#include "tests/support/TestSupport.h"

namespace bcf20 {
namespace {

using bcf20test::kTopic;
using bcf20test::kTopicText;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::AsBytes;
using bcftest::AsText;

// The compressed form of a Guid. The tables below spell the same text out in their expected
// attributes, so both have to change together.
const char* const kIfc = "0fdpeZZEX3FwJ7x0ox5kzF";
// Has to match a viewpoint in the rich root as well, since the bitmap test looks it up there with
// at(), which throws on a missing key.
const Guid kView = ParseGuid("4ab7514b-b216-4d56-98d2-45cf8500ff5a");

// Returns a handle into the caller's document, so that document must outlive the use of the node.
// Bad XML is reported with its text, but the function still returns, since it cannot use ASSERT.
pugi::xml_node Parse(pugi::xml_document& document, const std::string& text) {
  EXPECT_TRUE(document.load_string(text.c_str())) << text;
  return document.document_element();
}

// A Component element read: absent attributes take the schema's defaults,
// and only a missing IfcGuid is an omission.
TEST(Bcf20ComponentXmlTest, Reading) {
  // The attributes are pasted into a Component element as they stand; the other members are the
  // values expected after reading.
  struct Case {
    const char* name;
    const char* attributes;
    bool selected;
    bool visible;
    const char* color;
    bool ok;
  };
  // The last row writes Selected as "1", which reads as true like the word does. It also shows
  // that a failed read still delivers the values it found. The colour "zz" passes here, because
  // reading does not judge colours; writing does.
  const Case cases[] = {
      {"IfcGuid only", "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\"", false, true, "",
       true},
      {"all three",
       "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Selected=\"true\" "
       "Visible=\"false\" Color=\"FF0000\"",
       true, false, "FF0000", true},
      {"visible listed", "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Visible=\"true\"",
       false, true, "", true},
      {"colour kept as written",
       "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Color=\"zz\"", false, true, "zz",
       true},
      {"no IfcGuid", "Selected=\"1\"", true, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    // The object is used even where ok is false: a missing IfcGuid is reported through the flag,
    // not by a null object.
    bcfcommon::ReadResult<Component> read = ComponentImpl::ReadXml(Parse(
        document, std::string("<Component ") + c.attributes +
                      "><AuthoringToolId>w</AuthoringToolId></Component>"));
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetSelected(), c.selected);
    EXPECT_EQ(read.object->GetVisible(), c.visible);
    EXPECT_EQ(read.object->GetColor(), c.color);
    EXPECT_EQ(read.object->GetAuthoringToolId(), "w");
  }
}

// A shown component that is neither selected nor coloured says so, so that
// a view listing only shown components reaches peers; a colour that is no
// 2.0 colour is left out and reported, no colour at all is whole.
TEST(Bcf20ComponentXmlTest, Writing) {
  // The nilGuid flag leaves IfcGuid out of the source element. The attributes member is the exact
  // expected output, including the order of the attributes.
  struct Case {
    const char* name;
    bool nilGuid;
    bool selected;
    bool visible;
    const char* color;
    const char* attributes;
    bool ok;
  };
  // Selected is written in every row. Visible appears when the component is hidden, or when it is
  // shown but neither selected nor coloured. So "selected" and "coloured" carry no Visible, while
  // "shown" needs Visible="true" to say anything. With "zz" the colour is dropped and ok turns
  // false, but the rest of the element is still written.
  const Case cases[] = {
      {"shown", false, false, true, "",
       "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Selected=\"false\" Visible=\"true\"",
       true},
      {"hidden", false, false, false, "",
       "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Selected=\"false\" "
       "Visible=\"false\"",
       true},
      {"selected", false, true, true, "",
       "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Selected=\"true\"", true},
      {"coloured", false, false, true, "FF0000",
       "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Selected=\"false\" Color=\"FF0000\"",
       true},
      {"hidden and coloured", false, true, false, "abc",
       "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Selected=\"true\" Visible=\"false\" "
       "Color=\"abc\"",
       true},
      {"no 2.0 colour", false, true, true, "zz",
       "IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Selected=\"true\"", false},
      {"nil Guid", true, true, true, "", "Selected=\"true\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document source;
    // The component under test is made by reading XML instead of calling setters. For the nil Guid
    // row this read reports an omission, which is not checked here because the object is what
    // counts.
    const std::string guid =
        c.nilGuid ? "" : std::string(" IfcGuid=\"") + kIfc + "\"";
    // Color is always in the source, and an empty one stands for no colour; the expected output
    // then has no Color attribute and, with a Guid present, ok stays true.
    const std::string flags = std::string(" Selected=\"") +
                              (c.selected ? "true" : "false") +
                              "\" Visible=\"" + (c.visible ? "true" : "false") +
                              "\" Color=\"" + c.color + "\"";
    bcfcommon::ReadResult<Component> component = ComponentImpl::ReadXml(
        Parse(source, "<Component" + guid + flags + "/>"));
    pugi::xml_document document;
    pugi::xml_node parent = document.append_child("Components");
    EXPECT_EQ(WriteComponent(parent, *component.object), c.ok);
    std::ostringstream written;
    // Raw format adds no indentation or line breaks, which lets the result be compared as one
    // string.
    parent.first_child().print(written, "", pugi::format_raw);
    EXPECT_EQ(written.str(), std::string("<Component ") + c.attributes + "/>");
  }
}

// The components a 3.0 view lists, written as 2.0: hidden ones with
// Visible "false", and in a view that hides by default the shown ones
// with Visible "true".
TEST(Bcf20ComponentXmlTest, Bcf30VisibilityAsWritten) {
  const Guid a = ParseGuid("0fdpeZZEX3FwJ7x0ox5kzF");
  const Guid b = ParseGuid("1OpjQ1Nlv4sQuTxfUC_8zS");
  // An exception is the opposite of the default. With true as default the two exceptions are
  // hidden components, with false they are shown ones, so both directions of the flag are covered.
  for (bool shownByDefault : {true, false}) {
    SCOPED_TRACE(shownByDefault ? "shown by default" : "hidden by default");
    bcf30::VisualizationInfoImpl view(kView);
    bcf30::ComponentVisibilityImpl visibility;
    visibility.SetDefaultVisibility(shownByDefault);
    visibility.AddException(
        bcf30::ComponentImpl(a, std::nullopt, std::nullopt));
    visibility.AddException(
        bcf30::ComponentImpl(b, std::nullopt, std::nullopt));
    view.SetVisibility(&visibility);
    // The conversion to 2.0 comes first and the writer sees just its result, so the test covers
    // both steps together.
    VisualizationInfoImpl converted(view);
    pugi::xml_document document;
    bcfcommon::WrittenEntries written = WriteVisualizationInfo(
        converted, kTopic, kView, document.append_child("Viewpoint"));
    EXPECT_TRUE(written.ok);
    // Takes the first generated entry instead of naming it; with this view, that entry is the
    // viewpoint file.
    const std::string file = AsText(written.generated.begin()->second);
    const std::string flag =
        shownByDefault ? "Visible=\"false\"" : "Visible=\"true\"";
    size_t count = 0;
    // Counts the occurrences by searching again from one character past the last hit. Two
    // exceptions must give a count of 2; a writer that left shown components out would give 0 in
    // the second round.
    for (size_t at = file.find(flag); at != std::string::npos;
         at = file.find(flag, at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, 2u) << file;
  }
}

// The viewpoint entry holds Guid, Viewpoint and Snapshot (2.0 has no
// index); the file has no Guid of its own (not in the 2.0 schema) and
// reads back with the viewpoint's. Empty Components and Lines are left
// out, the schema wanting a child in each.
TEST(Bcf20ViewpointXmlTest, EntryAndFile) {
  ViewpointImpl viewpoint(kView);
  // The view gets a Guid other than the viewpoint's. That makes the check after reading back
  // meaningful: kView can only have come from the viewpoint entry.
  VisualizationInfoImpl info(ParseGuid("8dc86298-9737-40b4-a448-98a9e953293a"));
  viewpoint.SetVisualizationInfo(&info);
  // Two arbitrary bytes are enough, as the snapshot is carried through as it is and not examined
  // as an image.
  static_cast<void>(viewpoint.SetSnapshot(std::vector<uint8_t>{1, 2}));
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("Viewpoints");
  bcfcommon::WrittenEntries written =
      WriteViewpoint(kTopic, element, viewpoint);
  EXPECT_TRUE(written.ok);
  std::ostringstream text;
  element.print(text, "", pugi::format_raw);
  const std::string view = "4ab7514b-b216-4d56-98d2-45cf8500ff5a";
  EXPECT_EQ(text.str(), "<Viewpoints Guid=\"" + view +
                            "\"><Viewpoint>Viewpoint_" + view +
                            ".bcfv</Viewpoint><Snapshot>Snapshot_" + view +
                            ".png</Snapshot></Viewpoints>");
  const std::string folder = std::string(kTopicText) + "/";
  const std::string file =
      AsText(written.generated.at(folder + "Viewpoint_" + view + ".bcfv"));
  // Searches the whole file for the word, so it would also catch a Guid on a nested element. It
  // works because this view lists no components, whose IfcGuid attribute would match too.
  EXPECT_EQ(file.find("Guid"), std::string::npos) << file;
  EXPECT_EQ(file.find("<Components"), std::string::npos) << file;
  EXPECT_EQ(file.find("<Lines"), std::string::npos) << file;

  FileMap entries;
  // The reader looks entries up by lower-case name, while the writer produces names such as
  // "Viewpoint_" with a capital. Without this step the files would not be found and the read would
  // fail.
  for (auto& [name, bytes] : written.generated)
    entries[bcfcommon::ToLower(name)] = bytes;
  bcfcommon::ReadResult<Viewpoint> read =
      ViewpointImpl::ReadXml(entries, bcfcommon::TopicFolders(kTopic), element);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetVisualizationInfo()->GetGuid(), kView);
  EXPECT_EQ(read.object->GetSnapshot(), (std::vector<uint8_t>{1, 2}));
}

TEST(Bcf20ViewpointXmlTest, ReadingCases) {
  const std::string folder = std::string(kTopicText) + "/";
  // The ok flag and the presence of a view are separate expectations, as the rows combine them in
  // all four ways.
  struct Case {
    const char* name;
    const char* element;
    const char* file;  // null: no file
    bool ok;
    bool info;
  };
  // A file named but missing is an omission, yet a view is still made. An empty Viewpoint element
  // names no file, so nothing is missing and no view exists. An Index element, unknown to 2.0,
  // does not spoil the read, and a Guid inside the file gives way to the viewpoint's.
  const Case cases[] = {
      {"file with another Guid",
       "<Viewpoints Guid=\"4ab7514b-b216-4d56-98d2-45cf8500ff5a\"><Viewpoint>"
       "v.bcfv</Viewpoint><Index>3</Index></Viewpoints>",
       "<VisualizationInfo Guid=\"8dc86298-9737-40b4-a448-98a9e953293a\"/>",
       true, true},
      {"missing file",
       "<Viewpoints Guid=\"4ab7514b-b216-4d56-98d2-45cf8500ff5a\"><Viewpoint>"
       "v.bcfv</Viewpoint></Viewpoints>",
       nullptr, false, true},
      {"no file named",
       "<Viewpoints Guid=\"4ab7514b-b216-4d56-98d2-45cf8500ff5a\"><Viewpoint/>"
       "</Viewpoints>",
       nullptr, true, false},
      {"no Guid", "<Viewpoints/>", nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileMap entries;
    // The key is already in lower case, as the reader expects. Rows with a null file leave the map
    // empty.
    if (c.file != nullptr) entries[folder + "v.bcfv"] = AsBytes(c.file);
    pugi::xml_document document;
    bcfcommon::ReadResult<Viewpoint> read = ViewpointImpl::ReadXml(
        entries, bcfcommon::TopicFolders(kTopic), Parse(document, c.element));
    EXPECT_EQ(read.ok, c.ok);
    // Stops the test on a mismatch, because the next check dereferences the view.
    ASSERT_EQ(read.object->GetVisualizationInfo() != nullptr, c.info);
    if (c.info) {
      // The view's Guid is the viewpoint's, also for a missing file.
      EXPECT_EQ(read.object->GetVisualizationInfo()->GetGuid(), kView);
    }
  }
}

// Two bitmaps are two "Bitmaps" elements, each with its own format element.
TEST(Bcf20ViewpointXmlTest, BitmapsElements) {
  std::unique_ptr<BCFImpl> root = bcf20test::MakeRichRoot();
  const Viewpoint& viewpoint =
      *root->GetTopics().at(kTopic)->GetViewpoints().at(kView);
  pugi::xml_document document;
  bcfcommon::WrittenEntries written =
      WriteVisualizationInfo(*viewpoint.GetVisualizationInfo(), kTopic, kView,
                             document.append_child("Viewpoint"));
  EXPECT_TRUE(written.ok);
  pugi::xml_document file;
  // Refers to bytes held by the result above, which therefore has to stay alive until the file is
  // parsed.
  const std::vector<uint8_t>& bytes = written.generated.begin()->second;
  ASSERT_TRUE(file.load_buffer(bytes.data(), bytes.size()));
  pugi::xml_node info = file.child("VisualizationInfo");
  size_t bitmaps = 0;
  // Visits the elements of this name in turn, so two bitmaps gathered under one element would
  // count as 1 and fail below.
  for (pugi::xml_node bitmap : info.children("Bitmaps")) {
    ++bitmaps;
    EXPECT_TRUE(bitmap.child("Bitmap"));
  }
  EXPECT_EQ(bitmaps, 2u);
  // The format element belongs inside a "Bitmaps" element; one directly under the root would mean
  // that the nesting was lost.
  EXPECT_FALSE(info.child("Bitmap"));
  // The writer also reports which archive entries the view refers to, by full name with the
  // topic's folder in front, and not just the name relative to the topic.
  EXPECT_EQ(
      written.referenced.count(std::string(kTopicText) + "/bitmaps/logo.png"),
      1u);
}

}  // namespace
}  // namespace bcf20
