/*
 * Builds BCF archives in memory as maps from entry name to bytes and checks the model that
 * ReadArchive makes of them and the entries that WriteArchive makes of the model. A typical test
 * starts from MinimalArchive, adds a topic's markup and the files it names, reads, looks at the
 * root, then writes and compares entries. The ok flag is checked apart from the object, because an
 * omission lowers the flag while the rest of the model or archive is still delivered. The tests on
 * large archives also change the worker limit, which belongs to no object and so must be set back
 * to 0.
 */
#include "bcf/bcf30/Archive.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

using bcfcommon::FileMap;
using bcftest::AsBytes;
using bcftest::AsText;

// Each constant serves as Guid text inside the XML and as part of an entry name. They are in lower
// case with hyphens because the writer's folder and document names are expected in exactly that
// form.
const char* const kTopicA = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
const char* const kTopicB = "5b1c9a40-1111-4222-8333-944455556666";
const char* const kDocument = "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee";

// The version entry is enough for ReadArchive to return a root; the other standard entries only
// decide whether ok stays true.
std::vector<uint8_t> Version30() {
  return AsBytes("<?xml version=\"1.0\"?><Version VersionId=\"3.0\"/>");
}

// A markup file of one topic; extra goes inside "Topic" after the title.
std::string Markup(const std::string& guid, const std::string& title,
                   const std::string& header = "",
                   const std::string& extra = "") {
  // Nothing is escaped here, so the arguments must already be valid XML text. Type, status and
  // author are values that MinimalArchive lists. Viewpoints have no parameter: tests that need
  // them insert them before "</Topic>", behind the author.
  return "<?xml version=\"1.0\"?><Markup>" + header + "<Topic Guid=\"" + guid +
         "\" TopicType=\"Issue\" TopicStatus=\"Open\"><Title>" + title +
         "</Title>" + extra +
         "<CreationDate>2024-01-02T03:04:05Z</CreationDate>"
         "<CreationAuthor>ann@example.com</CreationAuthor></Topic></Markup>";
}

// WriteArchive's entries moved into out; its flag.
bool WriteInto(const BCF& root, FileMap& out) {
  // The entries are moved out before the flag is returned, so out is replaced even if the write
  // reports an omission. Tests of refused files need both: the flag, and proof that the other
  // entries were still written.
  bcfcommon::WriteResult written = WriteArchive(root);
  out = std::move(written.entries);
  return written.ok;
}

// A base on which a test can add sound topics and still expect ok to be true, so that a false flag
// points to what the test itself added.
FileMap MinimalArchive() {
  FileMap entries;
  entries["bcf.version"] = Version30();
  entries["project.bcfp"] = AsBytes(
      "<ProjectInfo><Project ProjectId=\"p-1\"><Name>Tower</Name></Project>"
      "</ProjectInfo>");
  // One type, one status and one user, the same that Markup uses. Tests that count collected
  // values must add these: seven generated types give eight in the list.
  entries["extensions.xml"] = AsBytes(
      "<Extensions><TopicTypes><TopicType>Issue</TopicType></TopicTypes>"
      "<TopicStatuses><TopicStatus>Open</TopicStatus></TopicStatuses>"
      "<Users><User>ann@example.com</User></Users></Extensions>");
  return entries;
}

TEST(ReadArchiveTest, OnlyTheVersionFile) {
  FileMap entries;
  entries["bcf.version"] = Version30();
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
  // A fatal check, since the lines below dereference the object. The flag and the pointer are
  // independent: here the read is incomplete and still yields a usable root.
  ASSERT_NE(read.object, nullptr);
  EXPECT_FALSE(read.ok);  // project.bcfp and extensions.xml are missing
  EXPECT_EQ(read.object->GetProject(), nullptr);
  EXPECT_TRUE(read.object->GetTopics().empty());
  // Types, statuses and users come back as lists without values, while priorities and labels stay
  // null. Code that uses the lists has to tell an empty list from an absent one.
  ASSERT_NE(read.object->GetTopicTypes(), nullptr);
  EXPECT_TRUE(read.object->GetTopicTypes()->GetValues().empty());
  ASSERT_NE(read.object->GetTopicStatuses(), nullptr);
  ASSERT_NE(read.object->GetUsers(), nullptr);
  EXPECT_EQ(read.object->GetPriorities(), nullptr);
  EXPECT_EQ(read.object->GetTopicLabels(), nullptr);
}

TEST(ReadArchiveTest, TopicsAndCollectedValues) {
  FileMap entries = MinimalArchive();
  // None of these four values stands in extensions.xml, so a list that held one could only have
  // got it from the topic.
  entries[std::string(kTopicA) + "/markup.bcf"] = AsBytes(Markup(
      kTopicA, "First", "",
      "<Priority>High</Priority><Labels>Unlisted</Labels>"
      "<AssignedTo>bob@example.com</AssignedTo><Stage>Design</Stage>"));
  // A second folder with the same topic Guid: the topic of the folder its
  // Guid names is kept, and the other one is an omission.
  entries["copy/markup.bcf"] = AsBytes(Markup(kTopicA, "Second"));
  // The first "Issue" in the text is the TopicType attribute, so its five letters become "Clash",
  // a type that extensions.xml does not list. Markup is called twice because find needs the same
  // text that replace works on.
  entries[std::string(kTopicB) + "/markup.bcf"] = AsBytes(
      Markup(kTopicB, "Other").replace(
          Markup(kTopicB, "Other").find("Issue"), 5, "Clash"));
  // It repeats topic B's Guid under another title. The checks for two topics and for the title
  // "Other" show that markup outside a folder neither adds a topic nor replaces one.
  entries["markup.bcf"] = AsBytes(Markup(kTopicB, "Top level is no topic"));

  bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
  EXPECT_FALSE(read.ok);
  ASSERT_EQ(read.object->GetTopics().size(), 2u);
  const Topic& a = *read.object->GetTopics().at(bcfcommon::ParseGuid(kTopicA));
  EXPECT_EQ(a.GetTitle(), "First");
  const Topic& b = *read.object->GetTopics().at(bcfcommon::ParseGuid(kTopicB));
  EXPECT_EQ(b.GetTitle(), "Other");

  // "Issue" is listed in extensions.xml, but "Clash" is used by topic B alone, so its presence
  // shows that types in use are added to the listed ones.
  const auto& types = read.object->GetTopicTypes()->GetValues();
  EXPECT_EQ(types.count("Issue"), 1u);
  EXPECT_EQ(types.count("Clash"), 1u);
  EXPECT_EQ(read.object->GetUsers()->GetValues().count("ann@example.com"), 1u);
  // Priority, assignee and stage of a kept topic are collected only if it
  // is the topic of the first folder; labels are never collected.
  EXPECT_EQ(read.object->GetTopicLabels(), nullptr);
  ASSERT_NE(read.object->GetProject(), nullptr);
  EXPECT_EQ(read.object->GetProject()->GetProjectId(), "p-1");
}

TEST(ReadArchiveTest, ReferencedDocumentsAndFiles) {
  FileMap entries = MinimalArchive();
  const std::string folder = kTopicA;
  // The third File has no IsExternal attribute and names a web address that no entry holds. The
  // second read still reports ok, so an external file without an entry is no omission.
  const std::string header =
      "<Header><Files><File IsExternal=\"false\"><Filename>Model.ifc</Filename>"
      "<Reference>./Model.ifc</Reference></File>"
      "<File IsExternal=\"false\"><Reference>sub\\Plan.pdf</Reference></File>"
      "<File><Reference>https://example.com/external.ifc</Reference></File>"
      "</Files></Header>";
  // One reference points to a document by Guid, which needs both a listing in documents.xml and an
  // entry with the bytes. The other has a Url and needs neither.
  const std::string references =
      "<DocumentReferences>"
      "<DocumentReference Guid=\"11111111-1111-1111-1111-111111111111\">"
      "<DocumentGuid>" + std::string(kDocument) + "</DocumentGuid>"
      "</DocumentReference>"
      "<DocumentReference Guid=\"22222222-2222-2222-2222-222222222222\">"
      "<Url>https://example.com/manual.pdf</Url></DocumentReference>"
      "</DocumentReferences>";
  entries[folder + "/markup.bcf"] =
      AsBytes(Markup(kTopicA, "With files", header, references));
  // The entry names differ from the references in case, in the leading "./" and in the backslash.
  // "./Model.ifc" has to reach "model.ifc" and "sub\Plan.pdf" has to reach "sub/plan.pdf", both
  // inside the topic's folder.
  entries[folder + "/model.ifc"] = AsBytes("ISO-10303-21;");
  entries[folder + "/sub/plan.pdf"] = AsBytes("%PDF");
  // This gives the document its file name only; the bytes belong in an entry named after the Guid,
  // which is added after the first read.
  entries["documents.xml"] = AsBytes(
      "<DocumentInfo><Documents><Document Guid=\"" + std::string(kDocument) +
      "\"><Filename>manual.pdf</Filename></Document></Documents></DocumentInfo>");

  {
    // The document's entry is missing: a failure, no bytes.
    bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.object->GetDocument(bcfcommon::ParseGuid(kDocument)));
  }
  // Adding this one entry turns ok from false to true, so the failure above came from the document
  // and not from one of the header files.
  entries["documents/" + std::string(kDocument)] = AsBytes("document bytes");
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetDocument(bcfcommon::ParseGuid(kDocument)),
            AsBytes("document bytes"));
  const bcfcommon::Guid topic = bcfcommon::ParseGuid(kTopicA);
  // Found through the normal, case-blind name; stored as the reference
  // writes it, so that the reference finds it again.
  EXPECT_EQ(read.object->GetFile(topic, "./Model.ifc"), AsBytes("ISO-10303-21;"));
  // The reference was written with a backslash, yet it is found with a slash, because the stored
  // key uses slashes.
  EXPECT_EQ(read.object->GetFile(topic, "sub/Plan.pdf"), AsBytes("%PDF"));
  // GetFile does not drop a leading "./" as the search in the archive does. The bytes are stored
  // under "./Model.ifc", and the bare name is a different key.
  EXPECT_FALSE(read.object->GetFile(topic, "Model.ifc"));
}

// Hands the root over as the concrete class, for tests that go on with it as a BCFImpl. The
// downcast holds as long as ReadArchive creates its roots as BCFImpl; release passes ownership on,
// so the object is freed once. The ok flag is dropped, and a test that needs it must call
// ReadArchive itself.
std::unique_ptr<BCFImpl> ReadBack(const FileMap& entries) {
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
  std::unique_ptr<BCFImpl> root(static_cast<BCFImpl*>(read.object.release()));
  return root;
}

TEST(WriteArchiveTest, EmptyRootWritesVersionAndExtensions) {
  std::unique_ptr<BCF> root = BCF::Create(nullptr);
  FileMap out;
  EXPECT_TRUE(WriteInto(*root, out));
  // Without a project there is no "project.bcfp", but "extensions.xml" is written even though no
  // list was set. Other tests build on this number two when they count entries.
  ASSERT_EQ(out.size(), 2u);
  // The whole text is compared, so the order of the attributes, the space before "/>" and the
  // final line break are all fixed by this test.
  EXPECT_EQ(AsText(out.at("bcf.version")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<Version xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "VersionId=\"3.0\" />\n");
  EXPECT_EQ(AsText(out.at("extensions.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<Extensions xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" />\n");
}

TEST(WriteArchiveTest, StoredFilesNeverLeaveTheArchive) {
  const bcfcommon::Guid topic = bcfcommon::ParseGuid(kTopicA);
  // Names are resolved from the topic's folder, which lies one level below the root.
  // "../other.png" therefore ends at the root and is kept, while "../../etc/passwd" climbs one
  // level too far and is refused. A colon is refused where it follows a drive letter, as in
  // "c:/x.png", but not further inside a name. The zero-byte case passes its length, 7, because
  // the string would otherwise end after "a".
  struct Case {
    const char* name;
    std::string stored;               // name inside the topic folder
    std::optional<std::string> entry;  // written entry, no value: refused
  } cases[] = {
      {"plain", "pic.png", std::string(kTopicA) + "/pic.png"},
      {"dot dot inside", "sub/../pic.png", std::string(kTopicA) + "/pic.png"},
      {"backslash", "sub\\pic.png", std::string(kTopicA) + "/sub/pic.png"},
      {"leaves the folder", "../other.png", "other.png"},
      {"leaves the archive", "../../etc/passwd", std::nullopt},
      {"drive", "c:/x.png", std::nullopt},
      {"colon inside", "shot 12:30.png", std::string(kTopicA) + "/shot 12:30.png"},
      {"zero byte", std::string("a\0b.png", 7), std::nullopt},
      {"too long", std::string(70000, 'x'), std::nullopt},
  };
  for (const Case& c : cases) {
    std::unique_ptr<BCF> root = BCF::Create(nullptr);
    // SetFile accepts every one of these names, even those that cannot be written. The name is
    // judged by WriteArchive, so a bad one shows up only in the flag of the write.
    ASSERT_TRUE(root->SetFile(topic, c.stored, AsBytes("bytes")));
    FileMap out;
    bool ok = WriteInto(*root, out);
    EXPECT_EQ(ok, c.entry.has_value()) << c.name;
    // The version and extensions entries are there in every case, and an accepted file is the
    // third. A refused file drops out alone: it lowers the flag but does not stop the others from
    // being written.
    EXPECT_EQ(out.size(), c.entry ? 3u : 2u) << c.name;
    if (c.entry) {
      EXPECT_EQ(out.count(*c.entry), 1u) << c.name;
    }
  }
}

TEST(WriteArchiveTest, DocumentsAndRoundTrip) {
  FileMap entries = MinimalArchive();
  const std::string references =
      "<DocumentReferences>"
      "<DocumentReference Guid=\"11111111-1111-1111-1111-111111111111\">"
      "<DocumentGuid>" + std::string(kDocument) + "</DocumentGuid>"
      "<Description>The manual</Description></DocumentReference>"
      "</DocumentReferences>";
  entries[std::string(kTopicA) + "/markup.bcf"] =
      AsBytes(Markup(kTopicA, "Docs", "", references));
  entries["documents.xml"] = AsBytes(
      "<DocumentInfo><Documents><Document Guid=\"" + std::string(kDocument) +
      "\"><Filename>manual.pdf</Filename><Description>Manual</Description>"
      "</Document></Documents></DocumentInfo>");
  entries["documents/" + std::string(kDocument)] = AsBytes("pdf bytes");
  std::unique_ptr<BCFImpl> root = ReadBack(entries);
  // A document no topic refers to is written but not listed.
  const bcfcommon::Guid lonely = bcfcommon::ParseGuid(kTopicB);
  root->SetDocument(lonely, AsBytes("lonely"));

  FileMap out;
  EXPECT_TRUE(WriteInto(*root, out));
  // The unreferenced document borrows topic B's Guid text. Its bytes are written and the flag
  // stays true, although the listing checked below does not mention it.
  EXPECT_EQ(out.count("documents/" + std::string(kTopicB)), 1u);
  EXPECT_EQ(out.at("documents/" + std::string(kDocument)), AsBytes("pdf bytes"));
  std::string listing = AsText(out.at("documents.xml"));
  EXPECT_NE(listing.find(kDocument), std::string::npos);
  EXPECT_NE(listing.find("<Filename>manual.pdf</Filename>"), std::string::npos);
  // This is the text from documents.xml, not "The manual" from the topic's DocumentReference. The
  // two differ so that mixing them up would make the test fail.
  EXPECT_NE(listing.find("<Description>Manual</Description>"), std::string::npos);
  EXPECT_EQ(listing.find(kTopicB), std::string::npos);

  // The schema check runs only where the conformance files and xmllint are both present. Elsewhere
  // it is passed over without a message and the test can still succeed, so a pass alone does not
  // show that the listing was validated.
  if (std::optional<std::filesystem::path> dir = bcftest::ConformanceDir()) {
    if (bcftest::HaveXmllint()) {
      EXPECT_EQ(bcftest::ValidateWithSchema(out.at("documents.xml"),
                                            *dir / "schemas/3.0/documents.xsd"),
                "");
    }
  }
  // Reading takes in document bytes through the topics' references. A document without one
  // survives the write but is gone after the next read, so the round trip does not keep
  // everything.
  std::unique_ptr<BCFImpl> again = ReadBack(out);
  EXPECT_EQ(again->GetDocument(bcfcommon::ParseGuid(kDocument)),
            AsBytes("pdf bytes"));
  EXPECT_EQ(again->GetDocument(lonely), std::nullopt);  // nobody refers to it
}

TEST(WriteArchiveTest, DocumentWithoutFileNameIsAnOmission) {
  FileMap entries = MinimalArchive();
  entries[std::string(kTopicA) + "/markup.bcf"] = AsBytes(Markup(
      kTopicA, "Docs", "",
      "<DocumentReferences>"
      "<DocumentReference Guid=\"11111111-1111-1111-1111-111111111111\">"
      "<DocumentGuid>" + std::string(kDocument) + "</DocumentGuid>"
      "</DocumentReference></DocumentReferences>"));
  // No "documents.xml": the reference knows no file name.
  entries["documents/" + std::string(kDocument)] = AsBytes("bytes");
  // The file name of a document travels on the topic's reference from reading to writing. Here the
  // reference has the Guid and the bytes but no name, which the listing needs.
  std::unique_ptr<BCFImpl> root = ReadBack(entries);
  FileMap out;
  EXPECT_FALSE(WriteInto(*root, out));
  // The only document cannot be listed, so the listing is not written at all. The bytes and the
  // markup still are: the omission costs the listing and the flag, nothing else.
  EXPECT_EQ(out.count("documents.xml"), 0u);
  EXPECT_EQ(out.count("documents/" + std::string(kDocument)), 1u);
  EXPECT_EQ(out.count(std::string(kTopicA) + "/markup.bcf"), 1u);
}

TEST(ArchiveLocaleTest, NumbersAndDatesIgnoreTheProcessLocale) {
  FileMap entries = MinimalArchive();
  const std::string folder = kTopicA;
  const std::string viewpoint = "c0ffee00-0000-4000-8000-000000000001";
  const std::string markup = Markup(kTopicA, "Camera", "", "");
  std::string with_view = markup;
  // The markup names the file "Viewpoint_..." while the entry below starts with a small
  // "viewpoint_", so this viewpoint is also found only if case is ignored.
  with_view.insert(with_view.find("</Topic>"),
                   "<Viewpoints><ViewPoint Guid=\"" + viewpoint +
                       "\"><Viewpoint>Viewpoint_" + viewpoint +
                       ".bcfv</Viewpoint></ViewPoint></Viewpoints>");
  entries[folder + "/markup.bcf"] = AsBytes(with_view);
  // The numbers cover a fraction, a negative value and an exponent. Under a decimal-comma locale,
  // a conversion that obeys the locale would stop at the point and read 1.5 as 1.
  entries[folder + "/viewpoint_" + viewpoint + ".bcfv"] = AsBytes(
      "<VisualizationInfo Guid=\"" + viewpoint + "\"><PerspectiveCamera>"
      "<CameraViewPoint><X>1.5</X><Y>-2.25</Y><Z>1e3</Z></CameraViewPoint>"
      "<CameraDirection><X>0</X><Y>0.5</Y><Z>-1</Z></CameraDirection>"
      "<CameraUpVector><X>0</X><Y>0</Y><Z>1</Z></CameraUpVector>"
      "<FieldOfView>60.25</FieldOfView><AspectRatio>1.5</AspectRatio>"
      "</PerspectiveCamera></VisualizationInfo>");

  // Created after the input is built and alive until the test ends, so both the read and the write
  // below run under it. Where no such locale is installed, GTEST_SKIP leaves the test at once.
  bcftest::DecimalCommaLocale locale;
  if (!locale.ok()) GTEST_SKIP() << "no decimal-comma locale on this machine";
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
  ASSERT_EQ(read.object->GetTopics().size(), 1u);
  const Topic& topic = *read.object->GetTopics().begin()->second;
  ASSERT_EQ(topic.GetViewpoints().size(), 1u);
  const auto& info = topic.GetViewpoints().begin()->second->GetVisualizationInfo();
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->GetPerspectiveCamera(), nullptr);
  const auto& camera = *info->GetPerspectiveCamera();
  EXPECT_DOUBLE_EQ(camera.GetCameraViewPoint().GetX(), 1.5);
  EXPECT_DOUBLE_EQ(camera.GetCameraViewPoint().GetY(), -2.25);
  EXPECT_DOUBLE_EQ(camera.GetCameraViewPoint().GetZ(), 1000.0);
  EXPECT_DOUBLE_EQ(camera.GetFieldOfView(), 60.25);
  EXPECT_EQ(bcfcommon::FormatDateTime(topic.GetCreationDate()),
            "2024-01-02T03:04:05Z");

  FileMap out;
  EXPECT_TRUE(WriteInto(*read.object, out));
  // The archive has one viewpoint and so one ".bcfv" entry, found by its last five characters. The
  // size test comes first because size() is unsigned: for a shorter name, size() - 5 would wrap
  // round to a huge position.
  std::string written;
  for (const auto& [name, bytes] : out) {
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".bcfv") == 0) {
      written = AsText(bytes);
    }
  }
  // Numbers are written with six decimals and a point, whatever form they were read in: 1.5
  // becomes "1.500000".
  EXPECT_NE(written.find("<X>1.500000</X>"), std::string::npos) << written;
  EXPECT_NE(written.find("<Y>-2.250000</Y>"), std::string::npos);
  EXPECT_NE(written.find("<FieldOfView>60.250000</FieldOfView>"),
            std::string::npos);
  // No comma may stand anywhere in the file, which also covers the directions and the aspect ratio
  // that are not searched for one by one.
  EXPECT_EQ(written.find(','), std::string::npos);
}

// Some writers put a topic's files in a folder that its Guid does not
// name: they are found beside the markup, and written back under the Guid.
TEST(ReadArchiveTest, FilesAreFoundBesideTheMarkup) {
  FileMap entries = MinimalArchive();
  const std::string viewpoint = "c0ffee00-0000-4000-8000-000000000002";
  std::string markup = Markup(kTopicA, "Elsewhere", "", "");
  // The file names are plain ones without the viewpoint's Guid, so the reader has to follow the
  // names in the markup and cannot build them from the Guid.
  markup.insert(markup.find("</Topic>"),
                "<Viewpoints><ViewPoint Guid=\"" + viewpoint +
                    "\"><Viewpoint>view.bcfv</Viewpoint>"
                    "<Snapshot>shot.png</Snapshot></ViewPoint></Viewpoints>");
  entries["some-folder/markup.bcf"] = AsBytes(markup);
  entries["some-folder/view.bcfv"] = AsBytes(
      "<VisualizationInfo Guid=\"" + viewpoint + "\"><Components>"
      "<Visibility DefaultVisibility=\"false\"/></Components>"
      "<OrthogonalCamera>"
      "<CameraViewPoint><X>1</X><Y>2</Y><Z>3</Z></CameraViewPoint>"
      "<CameraDirection><X>0</X><Y>0</Y><Z>-1</Z></CameraDirection>"
      "<CameraUpVector><X>0</X><Y>1</Y><Z>0</Z></CameraUpVector>"
      "<ViewToWorldScale>2</ViewToWorldScale><AspectRatio>1</AspectRatio>"
      "</OrthogonalCamera><Bitmaps><Bitmap><Format>png</Format>"
      "<Reference>logo.png</Reference>"
      "<Location><X>0</X><Y>0</Y><Z>0</Z></Location>"
      "<Normal><X>0</X><Y>0</Y><Z>1</Z></Normal>"
      "<Up><X>0</X><Y>1</Y><Z>0</Z></Up><Height>1</Height></Bitmap>"
      "</Bitmaps></VisualizationInfo>");
  entries["some-folder/shot.png"] = AsBytes("snapshot bytes");
  entries["some-folder/logo.png"] = AsBytes("bitmap bytes");
  // The Guid's folder holds another image of the same name: the markup's
  // own folder comes first.
  entries[std::string(kTopicA) + "/logo.png"] = AsBytes("other bytes");

  bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
  // A folder with a foreign name is no omission: the flag stays true as long as the files are
  // found.
  EXPECT_TRUE(read.ok);
  ASSERT_EQ(read.object->GetTopics().size(), 1u);
  const Topic& topic = *read.object->GetTopics().begin()->second;
  ASSERT_EQ(topic.GetViewpoints().size(), 1u);
  const Viewpoint& view = *topic.GetViewpoints().begin()->second;
  EXPECT_EQ(view.GetSnapshot(), AsBytes("snapshot bytes"));
  ASSERT_NE(view.GetVisualizationInfo(), nullptr);
  const VisualizationInfo& info = *view.GetVisualizationInfo();
  EXPECT_EQ(info.GetGuid(), bcfcommon::ParseGuid(viewpoint));
  ASSERT_NE(info.GetOrthogonalCamera(), nullptr);
  ASSERT_NE(info.GetVisibility(), nullptr);
  EXPECT_FALSE(info.GetVisibility()->GetDefaultVisibility());
  ASSERT_EQ(info.GetBitmaps().size(), 1u);
  EXPECT_EQ(info.GetBitmaps()[0]->GetBitmapData(), AsBytes("bitmap bytes"));

  FileMap out;
  EXPECT_TRUE(WriteInto(*read.object, out));
  const std::string folder = std::string(kTopicA) + "/";
  EXPECT_EQ(out.count(folder + "markup.bcf"), 1u);
  // Viewpoint and snapshot files get new names made from the viewpoint's Guid: "view.bcfv" becomes
  // "Viewpoint_" plus the Guid, and "shot.png" becomes "Snapshot_" plus the Guid with its ending
  // kept. The bitmap keeps the name its Reference gives.
  EXPECT_EQ(out.count(folder + "Viewpoint_" + viewpoint + ".bcfv"), 1u);
  EXPECT_EQ(out.at(folder + "Snapshot_" + viewpoint + ".png"),
            AsBytes("snapshot bytes"));
  // The name existed in both folders on reading. The bytes from beside the markup win here too,
  // and "other bytes" does not come back under the Guid's folder.
  EXPECT_EQ(out.at(folder + "logo.png"), AsBytes("bitmap bytes"));
  // rfind with position 0 tests for a prefix: it returns 0 only if the name starts with the old
  // folder.
  for (const auto& [name, bytes] : out) {
    EXPECT_NE(name.rfind("some-folder/", 0), 0u) << name;
  }
}

// Header files may leave their topic's folder (older versions keep shared
// model files at the archive's root) but never the archive, on reading and
// on writing alike.
TEST(ArchiveTest, HeaderFileNamesReadAndWrittenBack) {
  const bcfcommon::Guid guid = bcfcommon::ParseGuid(kTopicA);
  const std::string folder = std::string(kTopicA) + "/";
  // In each refused case an entry does hold the bytes under a name that a careless reading of the
  // reference would reach: "x" for "../../x", "abs" for "/abs". The failure thus comes from the
  // reference and not from missing bytes. "../model.ifc" climbs from the topic's folder to the
  // root and is still inside the archive.
  struct Case {
    const char* reference;
    std::string stored;                // archive entry holding the bytes
    std::optional<std::string> entry;  // where it is read from and written
  } cases[] = {
      {"../model.ifc", "model.ifc", "model.ifc"},
      {"../../x", "x", std::nullopt},
      {"/abs", "abs", std::nullopt},
      {"C:x", folder + "c:x", std::nullopt},
      {"sub\\pic.png", folder + "sub/pic.png", folder + "sub/pic.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    FileMap entries = MinimalArchive();
    entries[folder + "markup.bcf"] = AsBytes(Markup(
        kTopicA, "Files",
        "<Header><Files><File IsExternal=\"false\"><Reference>" +
            std::string(c.reference) +
            "</Reference></File></Files></Header>"));
    entries[c.stored] = AsBytes("model bytes");
    bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
    // A refused reference lowers the flag of the read and leaves GetFile without a value, just as
    // it lowers the flag of the write further down.
    EXPECT_EQ(read.ok, c.entry.has_value());
    EXPECT_EQ(read.object->GetFile(guid, c.reference).has_value(),
              c.entry.has_value());

    // Written back from a root that holds the bytes under the reference.
    ASSERT_TRUE(read.object->SetFile(guid, c.reference, AsBytes("model bytes")));
    FileMap out;
    EXPECT_EQ(WriteInto(*read.object, out), c.entry.has_value());
    if (c.entry) {
      EXPECT_EQ(out.at(*c.entry), AsBytes("model bytes"));
    }
    // The bytes are counted under whatever name they have, so a refused file cannot slip out under
    // a changed one, and an accepted file has to be written exactly once.
    size_t stored = 0;
    for (const auto& [name, bytes] : out) {
      if (bytes == AsBytes("model bytes")) ++stored;
    }
    EXPECT_EQ(stored, c.entry ? 1u : 0u);
  }
}

// One topic whose two viewpoints name one snapshot file, whose viewpoint
// file's bitmap, snippet and header file name it too, and whose third
// viewpoint repeats the first one's Guid (it is dropped).
FileMap SharedImageArchive() {
  FileMap entries = MinimalArchive();
  const std::string folder = kTopicA;
  const std::string header =
      "<Header><Files><File IsExternal=\"false\">"
      "<Reference>shot.png</Reference></File></Files></Header>";
  std::string markup = Markup(
      kTopicA, "Shared", header,
      "<BimSnippet SnippetType=\"Part\"><Reference>shot.png</Reference>"
      "<ReferenceSchema>s.xsd</ReferenceSchema></BimSnippet>");
  // The snapshots say "Shot.png" while the entry and the other references say "shot.png". The
  // names must be matched without regard to case before they can be seen to share one entry.
  auto view = [](const std::string& guid, const std::string& file) {
    return "<ViewPoint Guid=\"" + guid + "\">" + file +
           "<Snapshot>Shot.png</Snapshot></ViewPoint>";
  };
  markup.insert(markup.find("</Topic>"),
                "<Viewpoints>" +
                    view("c0ffee00-0000-4000-8000-000000000001",
                         "<Viewpoint>view.bcfv</Viewpoint>") +
                    view("c0ffee00-0000-4000-8000-000000000002", "") +
                    view("c0ffee00-0000-4000-8000-000000000001", "") +
                    "</Viewpoints>");
  entries[folder + "/markup.bcf"] = AsBytes(markup);
  // The bitmap inside this file is one more user of the shared entry, and one that shows up only
  // after the viewpoint file itself has been parsed.
  entries[folder + "/view.bcfv"] = AsBytes(
      "<VisualizationInfo Guid=\"c0ffee00-0000-4000-8000-000000000001\">"
      "<Bitmaps><Bitmap><Format>png</Format><Reference>shot.png</Reference>"
      "<Location><X>0</X><Y>0</Y><Z>0</Z></Location>"
      "<Normal><X>0</X><Y>0</Y><Z>1</Z></Normal>"
      "<Up><X>0</X><Y>1</Y><Z>0</Z></Up><Height>1</Height></Bitmap>"
      "</Bitmaps></VisualizationInfo>");
  entries[folder + "/shot.png"] = AsBytes("shared image");
  return entries;
}

// Every element that names the shared file holds its bytes.
void ExpectSharedBytes(const BCF& root) {
  // The fatal checks return from this helper only, not from the test that called it, so the
  // caller's next lines still run after a failure here.
  const std::vector<uint8_t> image = AsBytes("shared image");
  const bcfcommon::Guid topicGuid = bcfcommon::ParseGuid(kTopicA);
  const std::unique_ptr<Topic>& topic = root.GetTopics().at(topicGuid);
  ASSERT_TRUE(topic);
  // The markup has three ViewPoint elements, but the third repeats the first one's Guid, which
  // leaves two.
  ASSERT_EQ(topic->GetViewpoints().size(), 2u);
  for (const auto& [guid, viewpoint] : topic->GetViewpoints()) {
    SCOPED_TRACE(bcfcommon::FormatGuid(guid, false));
    EXPECT_EQ(viewpoint->GetSnapshot(), image);
  }
  // Only the first viewpoint names a viewpoint file, so the bitmap can be checked on this one
  // alone.
  const std::unique_ptr<Viewpoint>& first = topic->GetViewpoints().at(
      bcfcommon::ParseGuid("c0ffee00-0000-4000-8000-000000000001"));
  ASSERT_TRUE(first->GetVisualizationInfo());
  ASSERT_EQ(first->GetVisualizationInfo()->GetBitmaps().size(), 1u);
  EXPECT_EQ(first->GetVisualizationInfo()->GetBitmaps()[0]->GetBitmapData(),
            image);
  ASSERT_TRUE(topic->GetBimSnippet());
  EXPECT_EQ(topic->GetBimSnippet()->GetSnippetData(), image);
  EXPECT_FALSE(topic->GetBimSnippet()->IsExternal());
  EXPECT_EQ(root.GetFile(topicGuid, "shot.png"), image);
}

TEST(ReadArchiveTest, AnEntryNamedByManyElementsReachesEachOfThem) {
  // The map is const, so this call cannot take bytes out of it. The second read gets a copy of its
  // own, which must not be used once it has been moved from.
  const FileMap entries = SharedImageArchive();
  // Borrowed entries are copied; handed-over ones move into the last
  // element that names them and are copied for the others.
  bcfcommon::ReadResult<BCF> borrowed = ReadArchive(entries);
  ASSERT_TRUE(borrowed.object);
  ExpectSharedBytes(*borrowed.object);
  FileMap handed = entries;
  bcfcommon::ReadResult<BCF> owned = ReadArchive(std::move(handed));
  ASSERT_TRUE(owned.object);
  // Only the agreement of the two flags is tested; whether they are true is left open.
  EXPECT_EQ(owned.ok, borrowed.ok);
  ExpectSharedBytes(*owned.object);
}

TEST(ReadArchiveTest, HandedOverEntriesGiveTheSameModel) {
  // Every image in an entry of its own, an empty snapshot file kept as
  // present and empty.
  FileMap entries = MinimalArchive();
  const std::string folder = kTopicA;
  std::string markup = Markup(
      kTopicA, "Own files", "",
      "<BimSnippet SnippetType=\"Part\"><Reference>part.ifc</Reference>"
      "<ReferenceSchema>s.xsd</ReferenceSchema></BimSnippet>");
  markup.insert(markup.find("</Topic>"),
                "<Viewpoints><ViewPoint Guid=\"c0ffee00-0000-4000-8000-"
                "000000000001\"><Snapshot>a.png</Snapshot></ViewPoint>"
                "<ViewPoint Guid=\"c0ffee00-0000-4000-8000-000000000002\">"
                "<Snapshot>empty.jpg</Snapshot></ViewPoint></Viewpoints>");
  entries[folder + "/markup.bcf"] = AsBytes(markup);
  entries[folder + "/a.png"] = AsBytes("first image");
  entries[folder + "/empty.jpg"] = {};
  entries[folder + "/part.ifc"] = AsBytes("snippet");
  bcfcommon::ReadResult<BCF> borrowed = ReadArchive(entries);
  // The temporary copy is handed over, while the call above borrows the original, so both reads
  // start from equal content.
  bcfcommon::ReadResult<BCF> owned = ReadArchive(FileMap(entries));
  ASSERT_TRUE(borrowed.object && owned.object);
  EXPECT_EQ(owned.ok, borrowed.ok);
  const std::unique_ptr<Topic>& topic =
      owned.object->GetTopics().at(bcfcommon::ParseGuid(kTopicA));
  EXPECT_EQ(topic->GetViewpoints()
                .at(bcfcommon::ParseGuid("c0ffee00-0000-4000-8000-000000000001"))
                ->GetSnapshot(),
            AsBytes("first image"));
  EXPECT_EQ(topic->GetViewpoints()
                .at(bcfcommon::ParseGuid("c0ffee00-0000-4000-8000-000000000002"))
                ->GetSnapshot(),
            std::vector<uint8_t>{});
  EXPECT_EQ(topic->GetBimSnippet()->GetSnippetData(), AsBytes("snippet"));
  FileMap fromBorrowed;
  FileMap fromOwned;
  // The flags of both writes are ignored. What counts is that the two maps agree in every entry
  // name and every byte.
  WriteInto(*borrowed.object, fromBorrowed);
  WriteInto(*owned.object, fromOwned);
  EXPECT_EQ(fromOwned, fromBorrowed);
}


// An archive of many topics, so that the values in use and the entries'
// bytes are shared out among tasks: each topic has an author, type and
// comment author of its own, and a snapshot; every fifth topic's two
// viewpoints name one snapshot file.
FileMap ManyTopicsArchive(int count) {
  FileMap entries = MinimalArchive();
  for (int i = 0; i < count; ++i) {
    // The prefix has 24 characters and the zero-padded index 12, which makes 36 and one more for
    // the terminator. Index 5 gives a Guid that ends in "000000000005", so a test can get the
    // index back from the text after position 24.
    char guid[37];
    std::snprintf(guid, sizeof guid, "00000000-0000-4000-8000-%012d", i);
    const std::string n = std::to_string(i);
    const std::string view2 =
        i % 5 == 0 ? "<ViewPoint Guid=\"c0ffee00-0000-4000-8000-000000000002\">"
                     "<Snapshot>shot.png</Snapshot></ViewPoint>"
                   : "";
    // The index decides what a topic holds: the type is one of "type-0" to "type-6", and every
    // third topic has a priority of its own. Viewpoint and comment Guids are the same in all
    // topics, so they are unique only within their topic.
    entries[std::string(guid) + "/markup.bcf"] = AsBytes(
        "<?xml version=\"1.0\"?><Markup><Topic Guid=\"" + std::string(guid) +
        "\" TopicType=\"type-" + std::to_string(i % 7) +
        "\" TopicStatus=\"Open\"><Title>T</Title>" +
        (i % 3 == 0 ? "<Priority>p-" + n + "</Priority>" : "") +
        "<CreationDate>2024-01-02T03:04:05Z</CreationDate>"
        "<CreationAuthor>user-" + n + "</CreationAuthor>"
        "<Comments><Comment Guid=\"c0ffee00-0000-4000-8000-000000000003\">"
        "<Date>2024-01-02T03:04:05Z</Date><Author>commenter-" + n +
        "</Author><Comment>c</Comment></Comment></Comments>"
        "<Viewpoints><ViewPoint Guid=\"c0ffee00-0000-4000-8000-000000000001\">"
        "<Snapshot>shot.png</Snapshot></ViewPoint>" + view2 +
        "</Viewpoints></Topic></Markup>");
    // The bytes carry the index, so a snapshot that ends up at the wrong topic is noticed.
    entries[std::string(guid) + "/shot.png"] = AsBytes("image " + n);
  }
  return entries;
}

TEST(ReadArchiveTest, ManyTopicsReadAsWithOneWorker) {
  const int kCount = 3000;
  const FileMap entries = ManyTopicsArchive(kCount);
  // The read with one worker is the yardstick for the two below. The limit stays in force until it
  // is set again, so it goes back to 0 before they start.
  bcfcommon::SetWorkerLimit(1);
  bcfcommon::ReadResult<BCF> alone = ReadArchive(FileMap(entries));
  bcfcommon::SetWorkerLimit(0);
  bcfcommon::ReadResult<BCF> borrowed = ReadArchive(entries);
  bcfcommon::ReadResult<BCF> owned = ReadArchive(FileMap(entries));
  ASSERT_TRUE(alone.object && borrowed.object && owned.object);
  EXPECT_TRUE(alone.ok);
  EXPECT_TRUE(owned.ok);
  EXPECT_TRUE(borrowed.ok);

  const BCF& root = *owned.object;
  // 3000 authors, 3000 comment authors and the one user from extensions.xml make 6001, so none may
  // be lost or counted twice when the tasks' results are joined.
  EXPECT_EQ(root.GetUsers()->GetValues().size(), 2u * kCount + 1);
  EXPECT_EQ(root.GetUsers()->GetValues().count("commenter-2999"), 1u);
  // Seven types come from the topics, and "Issue" comes from extensions.xml although no topic uses
  // it.
  EXPECT_EQ(root.GetTopicTypes()->GetValues().size(), 8u);
  ASSERT_TRUE(root.GetPriorities());
  // The indexes 0, 3, 6 up to 2997 have a priority, which makes 1000 different values.
  EXPECT_EQ(root.GetPriorities()->GetValues().size(), 1000u);
  // The last 12 characters of the Guid are the index, and stoi drops the leading zeros:
  // "000000000005" becomes 5, and the expected bytes are "image 5".
  for (const auto& [guid, topic] : root.GetTopics()) {
    const std::vector<uint8_t> image = AsBytes(
        "image " + std::to_string(std::stoi(
                       bcfcommon::FormatGuid(guid, false).substr(24))));
    for (const auto& [key, viewpoint] : topic->GetViewpoints()) {
      ASSERT_EQ(viewpoint->GetSnapshot(), image);
    }
  }
  FileMap fromAlone;
  FileMap fromBorrowed;
  FileMap fromOwned;
  WriteInto(*alone.object, fromAlone);
  WriteInto(*borrowed.object, fromBorrowed);
  WriteInto(root, fromOwned);
  // The lists are sets, whose order in the file may differ.
  for (FileMap* written : {&fromAlone, &fromBorrowed, &fromOwned}) {
    written->erase("extensions.xml");
  }
  // The comparison stands inside EXPECT_TRUE, so a mismatch reports one line and does not print
  // two maps with thousands of entries.
  EXPECT_TRUE(fromOwned == fromAlone);
  EXPECT_TRUE(fromBorrowed == fromAlone);
  // The extensions entry was taken out of the comparison above, so the collected lists are
  // compared here as values, where order does not matter.
  for (auto kind : {ExtensionKind::TopicType, ExtensionKind::TopicStatus,
                    ExtensionKind::Priority, ExtensionKind::User}) {
    EXPECT_EQ(root.GetList(kind)->GetValues(),
              alone.object->GetList(kind)->GetValues());
  }
}

// Topics of one Guid in several folders, each with a snapshot of its own,
// among many others: the topic in the Guid's own folder takes the place of
// the one read before it, and only the kept topic's elements take bytes,
// its own. The others keep theirs.
TEST(ReadArchiveTest, ATopicThatTakesAnothersPlaceTakesItsOwnBytes) {
  const int kCount = 3000;
  FileMap entries = ManyTopicsArchive(kCount);
  // Index 5 is a multiple of five, so this topic has two viewpoints that share one snapshot, and
  // both have to get the right bytes.
  const std::string own = "00000000-0000-4000-8000-000000000005";
  // In byte order "0-copy" stands before the topic's own folder, because a hyphen sorts before a
  // zero, and "zz-copy" stands behind it. One copy can thus be met first and replaced, while the
  // other comes too late.
  for (const char* folder : {"0-copy", "zz-copy"}) {
    entries[std::string(folder) + "/markup.bcf"] = entries.at(own + "/markup.bcf");
    entries[std::string(folder) + "/shot.png"] =
        AsBytes(std::string("image of ") + folder);
  }
  // The same archive is read with one worker and then with the limit at 0, since the choice among
  // the copies must not depend on how the work is divided.
  for (unsigned workers : {1u, 0u}) {
    SCOPED_TRACE(workers);
    bcfcommon::SetWorkerLimit(workers);
    bcfcommon::ReadResult<BCF> read = ReadArchive(FileMap(entries));
    ASSERT_TRUE(read.object);
    EXPECT_FALSE(read.ok);
    // The two copies add no topic: all three folders carry one Guid, and the lowered flag is the
    // only trace of them.
    ASSERT_EQ(read.object->GetTopics().size(), size_t{kCount});
    for (const auto& [guid, topic] : read.object->GetTopics()) {
      const std::vector<uint8_t> image = AsBytes(
          "image " + std::to_string(std::stoi(
                         bcfcommon::FormatGuid(guid, false).substr(24))));
      // For topic 5 the expected bytes are "image 5"; "image of 0-copy" would mean that a replaced
      // topic's file had reached the kept one.
      for (const auto& [key, viewpoint] : topic->GetViewpoints()) {
        ASSERT_EQ(viewpoint->GetSnapshot(), image);
      }
    }
  }
  bcfcommon::SetWorkerLimit(0);
}

}  // namespace
}  // namespace bcf30
