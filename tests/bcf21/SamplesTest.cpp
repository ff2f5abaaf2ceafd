// The published 2.1 samples and schemas: every sample reads (completely or
// with omissions, never a crash), survives a 2.1 write and read, and what
// the writer produces for it and for a rich model validates against the
// published schemas.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/Bitmap.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "tests/bcf21/FilesTestSupport.h"
#include "tests/bcf21/ModelCompare21.h"
#include "tests/bcf21/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

namespace bcf21 {
namespace {

namespace fs = std::filesystem;
using bcfcommon::FileMap;
using bcfcommon::ParseGuid;

// One sample with its unzipped entries and the version text that goes with them. The entries are
// held by value, so a test can read the archive and still compare the model's bytes with them
// afterwards.
struct Sample {
  fs::path file;
  FileMap entries;
  std::string detailedVersion;
};

// Reads the files from disk again on each call. The result is empty when there is no conformance
// folder or when it holds no matching file; callers turn that into a skip, not a failure.
std::vector<Sample> Samples21() {
  std::vector<Sample> samples;
  std::optional<fs::path> dir = bcftest::ConformanceDir();
  if (!dir) return samples;
  for (const fs::path& file :
       bcftest::FilesBelow(*dir / "samples" / "2.1", {".bcf", ".bcfzip"})) {
    bcfcommon::ZipReadResult zip = bcfcommon::ReadZip(bcftest::ReadBytes(file));
    // The version has to be read before the entries are moved out of the zip result below.
    bcfcommon::VersionInfo version = bcfcommon::ReadVersionFile(zip.entries);
    samples.push_back({file, std::move(zip.entries), version.detailedVersion});
  }
  return samples;
}

// Compares the file name without its extension, and case counts. The result points into the given
// vector, so that vector must outlive it and stay unchanged. It is null when no sample has the
// stem, which covers an empty vector too.
const Sample* FindSample(const std::vector<Sample>& samples,
                         const std::string& stem) {
  for (const Sample& sample : samples) {
    if (sample.file.stem() == stem) return &sample;
  }
  return nullptr;
}

// Entries handed over to the reader give the model that borrowed ones
// give, their bytes moved instead of copied.
TEST(Bcf21SamplesTest, HandedOverEntriesGiveTheSameModel) {
  std::vector<Sample> samples = Samples21();
  if (samples.empty()) GTEST_SKIP() << "no conformance material";
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.file.string());
    bcfcommon::ReadResult<BCF> borrowed =
        ReadArchive(sample.entries, sample.detailedVersion);
    // The temporary copy is what gets handed over, so the sample itself stays intact.
    bcfcommon::ReadResult<BCF> owned =
        ReadArchive(FileMap(sample.entries), sample.detailedVersion);
    EXPECT_EQ(owned.ok, borrowed.ok);
    bcf21test::ExpectSameModel(*borrowed.object, *owned.object);
  }
}

// The published samples that read without omissions. Most have no
// "project.bcfp", which 2.1 makes optional.
const std::set<std::string> kWholeSamples = {
    "Component Selection", "ExternalBIMSnippet", "InternalBIMSnippet",
    "MaximumInformation", "MinimumInformation", "OrthogonalCamera", "PDFFile",
    "PerspectiveCamera", "case"};

// Every sample reads completely, or with omissions, and what it holds
// survives being written as 2.1 and read again; what is written validates.
TEST(Bcf21SamplesTest, ReadWriteReadAndValidate) {
  std::vector<Sample> samples = Samples21();
  if (samples.empty()) GTEST_SKIP() << "no conformance material";
  // Once the samples are there, the validator has to be there as well: its absence fails the test
  // instead of skipping it.
  ASSERT_TRUE(bcftest::HaveXmllint());
  const fs::path schemas = *bcf21test::SchemaDir("2.1");
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.file.string());
    bcfcommon::ReadResult<BCF> read =
        ReadArchive(sample.entries, sample.detailedVersion);
    // A read with omissions must still yield an object; the omissions show only in the ok flag.
    ASSERT_NE(read.object, nullptr);
    // These samples hold everything their markup names and every value
    // their schema needs; a sample added later may read with omissions.
    const bool whole = kWholeSamples.count(sample.file.stem().string()) != 0;
    // For a sample outside the set neither flag is fixed in advance, but the validation and the
    // comparison below still apply to it.
    if (whole) {
      EXPECT_TRUE(read.ok);
    }

    bcfcommon::WriteResult written = WriteArchive(*read.object);
    if (whole) {
      EXPECT_TRUE(written.ok);
    }
    // The result is a text of complaints, so the empty text means that the entries are valid.
    EXPECT_EQ(bcf21test::ValidateArchive(written.entries, schemas), "");

    bcfcommon::ReadResult<BCF> again =
        ReadArchive(bcf21test::Rezip(written.entries), "2.1");
    // What the writer had to leave out is missing for the second read as well, so the two flags go
    // together: a write with ok false must be followed by a read with ok false.
    EXPECT_EQ(again.ok, written.ok);
    // The reference is the model of the first read, not the sample's bytes, so whatever that read
    // dropped is not noticed here. The tests with fixed values below cover part of that.
    bcf21test::ExpectSameModel(*read.object, *again.object);
  }
}

// Starts from a model built in code instead of a file, so there is no excuse for omissions: both
// the write and the read must be complete.
TEST(Bcf21SamplesTest, RichModelValidatesAndRoundTrips) {
  std::optional<fs::path> schemas = bcf21test::SchemaDir("2.1");
  if (!schemas) GTEST_SKIP() << "no conformance material";
  ASSERT_TRUE(bcftest::HaveXmllint());
  std::unique_ptr<BCFImpl> root = bcf21test::MakeRichRoot();
  bcfcommon::WriteResult written = WriteArchive(*root);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(bcf21test::ValidateArchive(written.entries, *schemas), "");
  // No detailed version is passed, unlike in the sample tests; the read has to be complete without
  // one.
  bcfcommon::ReadResult<BCF> read = ReadArchive(bcf21test::Rezip(written.entries), std::nullopt);
  EXPECT_TRUE(read.ok);
  bcf21test::ExpectSameModel(*root, *read.object);
}

// The extension schema we write is a schema: a markup with listed values
// passes it, one with an unlisted type is refused, though the markup
// schema alone takes it.
TEST(Bcf21SamplesTest, WrittenExtensionSchemaRestrictsTheMarkup) {
  std::optional<fs::path> schemas = bcf21test::SchemaDir("2.1");
  if (!schemas) GTEST_SKIP() << "no conformance material";
  ASSERT_TRUE(bcftest::HaveXmllint());
  std::unique_ptr<BCFImpl> root = bcf21test::MakeRichRoot();
  FileMap entries = WriteArchive(*root).entries;
  bcftest::TempDir dir;
  bcftest::WriteBytes(dir.path() / "extensions.xsd", entries["extensions.xsd"]);
  // The written schema is the entry point for validating a whole markup and builds on the markup
  // schema, so both have to lie in the same folder.
  fs::copy_file(*schemas / "markup.xsd", dir.path() / "markup.xsd");

  std::string markup = bcftest::AsText(
      entries[bcfcommon::FormatGuid(bcf21test::kGuidB, false) + "/markup.bcf"]);
  // The unchanged markup must pass first; otherwise the refusal at the end could have some other
  // cause than the replaced value.
  EXPECT_EQ(bcftest::ValidateWithSchema(bcftest::AsBytes(markup),
                                        dir.path() / "extensions.xsd"),
            "");
  // The value that gets swapped is the creation author, which the user list restricts.
  const std::string author = "<CreationAuthor>bob@example.com</CreationAuthor>";
  // Guards the replace below: if the writer spelled the element differently, find would give npos
  // and replace would throw std::out_of_range.
  ASSERT_NE(markup.find(author), std::string::npos);
  std::string unlisted = markup;
  unlisted.replace(unlisted.find(author), author.size(),
                   "<CreationAuthor>eve@example.com</CreationAuthor>");
  // Passing here shows that the changed text is still a proper markup, so the refusal that follows
  // is due to the list alone.
  EXPECT_EQ(bcftest::ValidateWithSchema(bcftest::AsBytes(unlisted),
                                        *schemas / "markup.xsd"),
            "");
  EXPECT_NE(bcftest::ValidateWithSchema(bcftest::AsBytes(unlisted),
                                        dir.path() / "extensions.xsd"),
            "");
}

// The published template is not written in our own form, but it is read:
// its seven lists come in with their values.
TEST(Bcf21SamplesTest, PublishedTemplateGivesItsLists) {
  std::optional<fs::path> schemas = bcf21test::SchemaDir("2.1");
  if (!schemas) GTEST_SKIP() << "no conformance material";
  // An archive with one small topic is enough to carry the template, which is put in as its
  // extension schema below.
  FileMap entries = bcf21test::ArchiveWith(
      std::string(bcf21test::kTopicText) + "/markup.bcf",
      bcf21test::MarkupText(bcf21test::kTopicText));
  entries["extensions.xsd"] = bcftest::ReadBytes(*schemas / "extensions.xsd");
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
  EXPECT_TRUE(read.ok);
  const BCF& root = *read.object;
  // Four lists are probed: the topic types in full, stages and snippet types by one member each,
  // and the users by their count. The null checks come first because a list can be absent
  // altogether.
  ASSERT_NE(root.GetTopicTypes(), nullptr);
  EXPECT_EQ(root.GetTopicTypes()->GetValues(),
            (std::unordered_set<std::string>{"Comment", "Issue", "Request",
                                             "Solution"}));
  ASSERT_NE(root.GetStages(), nullptr);
  EXPECT_EQ(root.GetStages()->GetValues().count("Construction Start"), 1u);
  ASSERT_NE(root.GetSnippetTypes(), nullptr);
  EXPECT_EQ(root.GetSnippetTypes()->GetValues().count(".ifcXML"), 1u);
  ASSERT_NE(root.GetUsers(), nullptr);
  // The published values, and the topic's author that reading adds.
  EXPECT_EQ(root.GetUsers()->GetValues().size(), 4u);
}

// Compares the model with values fixed here. A reader that lost the same value on both reads would
// pass the round trip above, but not this test.
TEST(Bcf21SamplesTest, MaximumInformationSpotValues) {
  std::vector<Sample> samples = Samples21();
  const Sample* sample = FindSample(samples, "MaximumInformation");
  // Null stands both for absent material and for an absent sample, so either one skips.
  if (sample == nullptr) GTEST_SKIP() << "no conformance material";
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(sample->entries, sample->detailedVersion);
  EXPECT_TRUE(read.ok);
  // A dynamic_cast to a reference throws std::bad_cast if the object is of another class, so no
  // null check is needed after it.
  const auto& root = dynamic_cast<const BCFImpl&>(*read.object);
  EXPECT_EQ(root.GetDetailedVersion(), "2.1");
  ASSERT_NE(root.GetProject(), nullptr);
  EXPECT_EQ(root.GetProject()->GetProjectId(),
            "F338B6F0-A93E-40FF-A4D6-6117CD21EC2A");
  EXPECT_EQ(root.GetProject()->GetName(), "BCF API Implementation");
  // The schema's lists, and what the topics use: "JSON" is not listed.
  ASSERT_NE(root.GetSnippetTypes(), nullptr);
  EXPECT_EQ(root.GetSnippetTypes()->GetValues(),
            (std::unordered_set<std::string>{"IFC2X3", "PDF", "XLSX", "JSON"}));
  ASSERT_NE(root.GetStages(), nullptr);
  EXPECT_EQ(root.GetStages()->GetValues(),
            (std::unordered_set<std::string>{"Construction Start"}));

  const bcfcommon::Guid guid = ParseGuid("7ddc3ef0-0ab7-43f1-918a-45e38b42369c");
  // Presence is asserted before at() is used, as at() would throw for a missing guid.
  ASSERT_EQ(root.GetTopics().count(guid), 1u);
  const Topic& topic = *root.GetTopics().at(guid);
  EXPECT_EQ(topic.GetTitle(), "Maximum Content");
  EXPECT_EQ(topic.GetReferenceLinks(),
            std::vector<std::string>{"https://bim--it.net"});
  EXPECT_EQ(topic.GetLabels(),
            (std::vector<std::string>{"Structural", "IT Development"}));
  EXPECT_EQ(topic.GetComments().size(), 4u);
  EXPECT_EQ(topic.GetRelatedTopics(),
            std::vector<bcfcommon::Guid>{
                ParseGuid("d1068c81-af04-4546-b63c-348810f6c716")});

  // What is expected of one viewpoint. A null visualization means that the exact guid of the
  // visualization is not fixed here.
  struct View {
    const char* guid;
    const char* visualization;
    int index;
  };
  // The order of the rows matters: the first one, with index 2, is the viewpoint whose bitmaps,
  // coloring, lines and clipping planes are checked after the loop.
  const View views[] = {
      {"4ab7514b-b216-4d56-98d2-45cf8500ff5a",
       "8dc86298-9737-40b4-a448-98a9e953293a", 2},
      {"fc4019d7-365e-47f3-b6d0-b39fc48f15fc", nullptr, 0},
      {"9a4a1878-ecbd-4916-83a8-dad82e560231", nullptr, 1},
  };
  ASSERT_EQ(topic.GetViewpoints().size(), 3u);
  const std::string folder = "7ddc3ef0-0ab7-43f1-918a-45e38b42369c/";
  for (const View& view : views) {
    SCOPED_TRACE(view.guid);
    const bcfcommon::Guid viewGuid = ParseGuid(view.guid);
    ASSERT_EQ(topic.GetViewpoints().count(viewGuid), 1u);
    const Viewpoint& viewpoint = *topic.GetViewpoints().at(viewGuid);
    EXPECT_EQ(viewpoint.GetIndex(), view.index);
    ASSERT_NE(viewpoint.GetVisualizationInfo(), nullptr);
    ASSERT_NE(viewpoint.GetVisualizationInfo()->GetViewSetupHints(), nullptr);
    // A viewpoint and its visualization carry separate guids. This is checked for each row, the
    // exact value only where the row gives one.
    EXPECT_NE(viewpoint.GetVisualizationInfo()->GetGuid(), viewGuid);
    if (view.visualization != nullptr) {
      EXPECT_EQ(viewpoint.GetVisualizationInfo()->GetGuid(),
                ParseGuid(view.visualization));
    }
    // The expected bytes are found by name: the topic's folder, then "snapshot_", the viewpoint's
    // guid and ".png". A snapshot attached to the wrong viewpoint would therefore be noticed.
    EXPECT_EQ(viewpoint.GetSnapshot(),
              sample->entries.at(folder + "snapshot_" + view.guid + ".png"));
  }
  // A failed assertion in the loop has already left the test, so this viewpoint and its
  // visualization are known to exist and can be dereferenced.
  const VisualizationInfo& first =
      *topic.GetViewpoints().at(ParseGuid(views[0].guid))->GetVisualizationInfo();
  // The count is asserted, not just expected, because the next checks index the list.
  ASSERT_EQ(first.GetBitmaps().size(), 2u);
  EXPECT_EQ(first.GetBitmaps()[0]->GetFormat(), kBitmapFormatPng);
  EXPECT_EQ(first.GetBitmaps()[0]->GetBitmapData(),
            sample->entries.at(folder + "bitmap.png"));
  EXPECT_EQ(first.GetBitmaps()[1]->GetBitmapData(),
            sample->entries.at(folder + "tux.png"));
  EXPECT_EQ(first.GetColoring().size(), 1u);
  EXPECT_EQ(first.GetLines().size(), 3u);
  EXPECT_EQ(first.GetClippingPlanes().size(), 2u);

  ASSERT_NE(topic.GetBimSnippet(), nullptr);
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(),
            sample->entries.at(folder + "jsonelement.json"));
  ASSERT_EQ(topic.GetDocumentReferences().size(), 2u);
  EXPECT_TRUE(topic.GetDocumentReferences()[0]->GetIsExternal());
  // The reference is relative to the topic's folder, so "../" leads to an entry at the archive's
  // root.
  EXPECT_EQ(root.GetDocument(guid, "../markup.xsd"),
            sample->entries.at("markup.xsd"));
  // The lookup must not depend on case: the reference is written "IfcPile_01.ifc", while the entry
  // is held under "ifcpile_01.ifc".
  EXPECT_EQ(root.GetFile(guid, "../IfcPile_01.ifc"),
            sample->entries.at("ifcpile_01.ifc"));
}

// The samples whose markup names files at the archive's root
// ("../Estructura.ifc", "../Requirements.pdf") keep those bytes and write
// them back there.
TEST(Bcf21SamplesTest, RootFilesStayAtTheRoot) {
  std::vector<Sample> samples = Samples21();
  if (samples.empty()) GTEST_SKIP() << "no conformance material";
  struct Case {
    const char* sample;
    const char* entry;
  };
  const Case cases[] = {{"Component Selection", "estructura.ifc"},
                        {"OrthogonalCamera", "estructura.ifc"},
                        {"PerspectiveCamera", "estructura.ifc"},
                        {"PDFFile", "requirements.pdf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    const Sample* sample = FindSample(samples, c.sample);
    // If there are samples at all, these four must be among them; a missing one is a failure, not
    // a skip.
    ASSERT_NE(sample, nullptr);
    bcfcommon::ReadResult<BCF> read =
        ReadArchive(sample->entries, sample->detailedVersion);
    FileMap written = WriteArchive(*read.object).entries;
    bool found = false;
    for (const auto& [name, bytes] : written) {
      // The writer may keep the capitals of the reference, so the name is lowered before it is
      // compared. The expected name has no folder in it, so a file written to
      // "<topic>/Estructura.ifc" does not match and the test fails.
      if (bcfcommon::ToLower(name) == c.entry) {
        found = true;
        EXPECT_EQ(bytes, sample->entries.at(c.entry));
      }
    }
    EXPECT_TRUE(found);
  }
}

// A viewpoint file without Components says nothing of visibility: the view
// shows every element.
TEST(Bcf21SamplesTest, ViewsWithoutVisibilityShowEverything) {
  std::vector<Sample> samples = Samples21();
  const Sample* sample = FindSample(samples, "OrthogonalCamera");
  if (sample == nullptr) GTEST_SKIP() << "no conformance material";
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(sample->entries, sample->detailedVersion);
  // With exactly one topic, and below exactly one viewpoint, begin() gives the element wanted
  // without its guid being known.
  ASSERT_EQ(read.object->GetTopics().size(), 1u);
  const Topic& topic = *read.object->GetTopics().begin()->second;
  ASSERT_EQ(topic.GetViewpoints().size(), 1u);
  const VisualizationInfo& info =
      *topic.GetViewpoints().begin()->second->GetVisualizationInfo();
  // Both checks are needed: with a default of true, any exception would be an element that the
  // view hides.
  EXPECT_TRUE(info.GetVisibility().GetDefaultVisibility());
  EXPECT_TRUE(info.GetVisibility().GetExceptions().empty());
  // The camera that the view does not use has to be null, not an object with default values.
  ASSERT_NE(info.GetOrthogonalCamera(), nullptr);
  EXPECT_EQ(info.GetPerspectiveCamera(), nullptr);
}

}  // namespace
}  // namespace bcf21
