// The published 2.0 samples and schemas: every sample reads, survives a
// 2.0 write and read with its values, and what the writer produces for it
// and for a rich model validates against the published 2.0 schemas (but
// for the field of view outside 45 to 60 that 2.0 keeps).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "tests/bcf20/FilesTestSupport.h"
#include "tests/bcf20/ModelCompare20.h"
#include "tests/support/TestSupport.h"

namespace bcf20 {
namespace {

namespace fs = std::filesystem;
using bcfcommon::FileMap;
using bcfcommon::ParseGuid;

// One archive of the samples folder, already unzipped: its file name without extension, its
// entries, and the detailed version from its version file, which ReadArchive takes along with the
// entries.
struct Sample {
  std::string name;
  FileMap entries;
  std::string detailedVersion;
};

std::vector<Sample> Samples20(const fs::path& conformance) {
  std::vector<Sample> samples;
  for (const fs::path& file : bcftest::FilesBelow(
           conformance / "samples" / "2.0", {".bcf", ".bcfzip"})) {
    bcfcommon::ZipReadResult zip = bcfcommon::ReadZip(bcftest::ReadBytes(file));
    bcfcommon::VersionInfo version = bcfcommon::ReadVersionFile(zip.entries);
    // A sample of another version is reported as a failure but still joins the list, so the
    // remaining files are looked at too.
    EXPECT_EQ(version.id, bcfcommon::VersionId::BCF20) << file;
    // The entries are moved out of zip here, so the version has to be read from them beforehand.
    samples.push_back({file.stem().string(), std::move(zip.entries),
                       version.detailedVersion});
  }
  return samples;
}

// The result refers into samples, which must outlive it and must not be empty. An unknown name is
// recorded with ADD_FAILURE, since a function that returns a value cannot use a fatal assertion,
// and the first sample is returned so that the caller has something to go on with.
const Sample& Find(const std::vector<Sample>& samples,
                   const std::string& name) {
  for (const Sample& sample : samples) {
    if (sample.name == name) return sample;
  }
  ADD_FAILURE() << "no sample " << name;
  return samples.front();
}

// Each sample reads (whole unless it names a file it lacks), is written as
// 2.0 with what it holds, validates, and reads back with the same values.
TEST(Bcf20SamplesTest, ReadWriteReadAndValidate) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  ASSERT_TRUE(bcftest::HaveXmllint());
  std::vector<Sample> samples = Samples20(*dir);
  // Ties the table below to the folder: a ninth sample fails here until the count is raised, which
  // is the moment to give it a row in cases.
  ASSERT_EQ(samples.size(), 8u);
  const fs::path schemas = *dir / "schemas" / "2.0";
  struct Case {
    const char* sample;
    bool readWhole;     // every part the sample's files need is there
    bool writtenWhole;  // and every value it holds is written
  };
  // MultipleTopics names an extension schema it does not hold. The camera
  // samples have no project file and components without colour, which 2.0
  // makes optional.
  const Case cases[] = {
      {"CommentsWithoutViewpoints", true, true},
      {"ComponentColoring", true, true},
      {"ExtensionSchema", true, true},
      {"MaximumInformation", true, true},
      {"MinimumInformation", true, true},
      {"MultipleTopics", false, true},
      {"OrthogonalCamera", true, true},
      {"PerspectiveCamera", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    const Sample& sample = Find(samples, c.sample);
    bcfcommon::ReadResult<BCF> read =
        ReadArchive(sample.entries, sample.detailedVersion);
    // A read that is not whole still gives a model: for MultipleTopics ok is false and the object
    // is there, so the rest of the round trip is checked for it as well.
    ASSERT_NE(read.object, nullptr);
    EXPECT_EQ(read.ok, c.readWhole);

    bcfcommon::WriteResult written = WriteArchive(*read.object);
    EXPECT_EQ(written.ok, c.writtenWhole);
    // Refusals of a field of view that 2.0 keeps on purpose are taken out first; whatever remains
    // fails the test and is printed.
    std::vector<bcf20test::Refusal> refusals = bcf20test::WithoutKeptDeviations(
        bcf20test::Validate(written.entries, schemas));
    EXPECT_TRUE(refusals.empty()) << bcf20test::Describe(refusals);

    bcfcommon::ReadResult<BCF> again =
        ReadArchive(bcf20test::Rezip(written.entries), "2.0");
    // This holds for MultipleTopics too, whose first read was not whole: what the writer produces
    // has to be complete in itself.
    EXPECT_TRUE(again.ok);
    bcf20test::ExpectSameModel(*read.object, *again.object);
  }
}

// Entries handed over to the reader give the model that borrowed ones
// give, their bytes moved instead of copied.
TEST(Bcf20SamplesTest, HandedOverEntriesGiveTheSameModel) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  for (const Sample& sample : Samples20(*dir)) {
    SCOPED_TRACE(sample.name);
    bcfcommon::ReadResult<BCF> borrowed =
        ReadArchive(sample.entries, sample.detailedVersion);
    // The FileMap made here is a temporary copy that the reader may take over. The sample's own
    // entries are const in this loop and could not be moved from.
    bcfcommon::ReadResult<BCF> owned =
        ReadArchive(FileMap(sample.entries), sample.detailedVersion);
    EXPECT_EQ(owned.ok, borrowed.ok);
    bcf20test::ExpectSameModel(*borrowed.object, *owned.object);
  }
}

// The yardstick here is a model built in memory. In the sample test a value that the reader
// ignores is missing on both sides and goes unnoticed; here the root still holds it, so the
// comparison fails for the values it covers.
TEST(Bcf20SamplesTest, RichModelValidatesAndRoundTrips) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  ASSERT_TRUE(bcftest::HaveXmllint());
  std::unique_ptr<BCFImpl> root = bcf20test::MakeRichRoot();
  bcfcommon::WriteResult written = WriteArchive(*root);
  EXPECT_TRUE(written.ok);
  std::vector<bcf20test::Refusal> refusals = bcf20test::WithoutKeptDeviations(
      bcf20test::Validate(written.entries, *dir / "schemas" / "2.0"));
  EXPECT_TRUE(refusals.empty()) << bcf20test::Describe(refusals);
  // No detailed version is passed, unlike in the sample test, so the read must be whole without
  // one.
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(bcf20test::Rezip(written.entries), std::nullopt);
  EXPECT_TRUE(read.ok);
  bcf20test::ExpectSameModel(*root, *read.object);
}

// A field of view outside 45 to 60 is written as the model holds it: the
// 2.0 schema refuses it, and that is the only refusal.
TEST(Bcf20SamplesTest, FieldOfViewOutsideTheSchemaIsKept) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  ASSERT_TRUE(bcftest::HaveXmllint());
  std::unique_ptr<BCFImpl> root = bcf20test::MakeRichRoot();
  // A reference into the root, so the viewpoint added below becomes part of the model that is
  // written.
  Topic& topic = *root->MutableTopics().at(bcf20test::kTopic);
  ViewpointImpl viewpoint(ParseGuid("9a4a1878-ecbd-4916-83a8-dad82e560231"));
  // The visualization gets the Guid of its viewpoint, the same pairing that the MaximumInformation
  // sample shows.
  VisualizationInfoImpl info(viewpoint.GetGuid());
  // 90 lies within the 0 to 180 that Create takes but outside the schema's 45 to 60, so it gets
  // into the model and only the schema objects.
  std::unique_ptr<PerspectiveCamera> wide = PerspectiveCamera::Create(
      bcfcommon::PointImpl(0, 0, 0), bcfcommon::PointImpl(1, 0, 0),
      bcfcommon::PointImpl(0, 0, 1), 90.0);
  // The parts are put together from the inside out, camera, visualization, viewpoint, topic, so
  // that each one is complete when it is handed on.
  info.SetPerspectiveCamera(wide.get());
  viewpoint.SetVisualizationInfo(&info);
  topic.AddViewpoint(viewpoint);
  bcfcommon::WriteResult written = WriteArchive(*root);
  EXPECT_TRUE(written.ok);
  std::vector<bcf20test::Refusal> refusals =
      bcf20test::Validate(written.entries, *dir / "schemas" / "2.0");
  std::vector<bcf20test::Refusal> views;
  // Narrows the refusals down to the .bcfv entries, where exactly one is expected. The last check
  // goes back to the full list, so a refusal in another entry, such as a markup, still fails the
  // test.
  for (const bcf20test::Refusal& refusal : refusals) {
    if (refusal.entry.ends_with(".bcfv")) views.push_back(refusal);
  }
  // Must be fatal, as views[0] is read next.
  ASSERT_EQ(views.size(), 1u) << bcf20test::Describe(refusals);
  EXPECT_NE(views[0].message.find("'FieldOfView'"), std::string::npos);
  EXPECT_TRUE(bcf20test::WithoutKeptDeviations(refusals).empty());
}

// The extension schema we write is a schema over the published markup
// schema: a markup with listed values passes it, one with an unlisted
// topic type is refused, though the markup schema alone takes it.
TEST(Bcf20SamplesTest, WrittenExtensionSchemaRestrictsTheMarkup) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  ASSERT_TRUE(bcftest::HaveXmllint());
  const fs::path schemas = *dir / "schemas" / "2.0";
  std::unique_ptr<BCFImpl> root = bcf20test::MakeRichRoot();
  FileMap entries = WriteArchive(*root).entries;
  bcftest::TempDir folder;
  // The written schema and a copy of the published markup schema are put side by side in one
  // folder, where the first can find the one it builds on.
  bcftest::WriteBytes(folder.path() / "extensions.xsd",
                      entries.at("extensions.xsd"));
  fs::copy_file(schemas / "markup.xsd", folder.path() / "markup.xsd");
  std::string markup = bcftest::AsText(
      entries.at(std::string(bcf20test::kTopicText) + "/markup.bcf"));
  // An empty result means that the schema took the markup; otherwise the result is not empty.
  EXPECT_EQ(bcftest::ValidateWithSchema(bcftest::AsBytes(markup),
                                        folder.path() / "extensions.xsd"),
            "");
  const std::string type = "TopicType=\"Clash\"";
  // Replacing at npos would throw. The check also makes sure that the markup accepted above really
  // carried a listed topic type.
  ASSERT_NE(markup.find(type), std::string::npos);
  markup.replace(markup.find(type), type.size(), "TopicType=\"Unlisted\"");
  // The changed markup must still pass the markup schema alone. Only then does the refusal that
  // follows show that it comes from the lists in the written schema and not from a markup broken
  // by the edit.
  EXPECT_EQ(bcftest::ValidateWithSchema(bcftest::AsBytes(markup),
                                        schemas / "markup.xsd"),
            "");
  EXPECT_NE(bcftest::ValidateWithSchema(bcftest::AsBytes(markup),
                                        folder.path() / "extensions.xsd"),
            "");
}

// The published template, prefixed, reads as its six lists.
TEST(Bcf20SamplesTest, PublishedTemplateGivesSixLists) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  FileMap entries;
  // The archive consists of this project file, which names the schema, and the schema itself.
  // There is no topic and the project element is empty, yet the read has to be whole.
  entries["project.bcfp"] = bcftest::AsBytes(
      "<ProjectExtension><Project/><ExtensionSchema>extensions.xsd"
      "</ExtensionSchema></ProjectExtension>");
  entries["extensions.xsd"] =
      bcftest::ReadBytes(*dir / "schemas" / "2.0" / "extensions.xsd");
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
  EXPECT_TRUE(read.ok);
  using Values = std::unordered_set<std::string>;
  // The values must match the template letter for letter, "Spesifications" included. They are
  // compared as sets, so their order does not matter.
  const std::pair<ExtensionKind, Values> lists[] = {
      {ExtensionKind::TopicType, {"Comment", "Issue", "Request", "Solution"}},
      {ExtensionKind::TopicStatus,
       {"Open", "In Progress", "Closed", "ReOpened"}},
      {ExtensionKind::Priority, {"1", "2", "3", "4"}},
      {ExtensionKind::TopicLabel,
       {"Architecture", "Structure", "Mechanical", "Electrical",
        "Spesifications", "Technology"}},
      {ExtensionKind::User,
       {"karl@mustermann.de", "hans@mustermann.de", "fritz@domain1.com"}},
      {ExtensionKind::SnippetType, {".ifc", ".ifcXML", ".xlsx"}},
  };
  for (const auto& [kind, values] : lists) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::unique_ptr<Extension>& list = read.object->GetList(kind);
    // Fatal because the list is dereferenced next; the trace above tells which kind was missing.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetValues(), values);
  }
}

TEST(Bcf20SamplesTest, MaximumInformationSpotValues) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  std::vector<Sample> samples = Samples20(*dir);
  const Sample& sample = Find(samples, "MaximumInformation");
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(sample.entries, sample.detailedVersion);
  EXPECT_TRUE(read.ok);
  const BCF& root = *read.object;
  EXPECT_EQ(root.GetDetailedVersion(), "2.0");
  ASSERT_NE(root.GetProject(), nullptr);
  EXPECT_EQ(root.GetProject()->GetName(), "BCF API Implementation");
  // The schema's snippet types and the one the topic uses.
  EXPECT_EQ(root.GetSnippetTypes()->GetValues().count("JSON"), 1u);

  const bcfcommon::Guid guid =
      ParseGuid("63e78882-7c6a-4bf7-8982-fc478afb9c97");
  // The Guid is the key of the topic, and its text, in lower case, is the name of the topic's
  // folder in the archive, which the entry lookups below rely on.
  const Topic& topic = *root.GetTopics().at(guid);
  const std::string folder = "63e78882-7c6a-4bf7-8982-fc478afb9c97/";
  EXPECT_EQ(topic.GetReferenceLink(), "https://bim--it.net");
  EXPECT_EQ(topic.GetLabels(),
            (std::vector<std::string>{"Structural", "IT Development"}));
  EXPECT_EQ(topic.GetTopicType(), "Structural");
  ASSERT_NE(topic.GetBimSnippet(), nullptr);
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetType(), "JSON");
  // The model holds the bytes of the snippet's file, not just its name.
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(),
            sample.entries.at(folder + "jsonelement.json"));
  ASSERT_EQ(topic.GetDocumentReferences().size(), 2u);
  EXPECT_TRUE(topic.GetDocumentReferences()[0]->GetIsExternal());
  EXPECT_EQ(topic.GetDocumentReferences()[1]->GetReferencedDocument(),
            "../markup.xsd");
  // References count from the topic's folder: "../markup.xsd" seen from
  // "63e78882-7c6a-4bf7-8982-fc478afb9c97/" is markup.xsd at the root. The document is asked for
  // with the reference as the topic holds it, not with the entry's name.
  EXPECT_EQ(root.GetDocument(guid, "../markup.xsd"),
            sample.entries.at("markup.xsd"));
  // The reference is in mixed case while the entry is found under a lower case name, so the reader
  // has to match the two regardless of case.
  EXPECT_EQ(root.GetFile(guid, "../IfcPile_01.ifc"),
            sample.entries.at("ifcpile_01.ifc"));
  EXPECT_EQ(topic.GetRelatedTopics(),
            std::vector<bcfcommon::Guid>{
                ParseGuid("5019d939-62a4-45d9-b205-fab602c98fe8")});
  ASSERT_EQ(topic.GetComments().size(), 4u);
  const Comment& reply = *topic.GetComments().at(
      ParseGuid("897e4909-bdf3-4cc7-a283-6506caff93dd"));
  EXPECT_EQ(reply.GetVerbalStatus(), "Open");
  EXPECT_EQ(reply.GetStatus(), "Open");
  EXPECT_EQ(reply.GetTopic(), guid);
  EXPECT_EQ(reply.GetReplyToComment(),
            ParseGuid("780fae52-c432-42be-adea-ff3e7a8cd8e1"));
  ASSERT_EQ(topic.GetViewpoints().size(), 3u);
  // One Guid ties three things together: the key of the viewpoint, the name of its snapshot entry
  // and the Guid of its visualization.
  const bcfcommon::Guid view =
      ParseGuid("8dc86298-9737-40b4-a448-98a9e953293a");
  const Viewpoint& viewpoint = *topic.GetViewpoints().at(view);
  EXPECT_EQ(viewpoint.GetSnapshot(),
            sample.entries.at(
                folder + "snapshot_8dc86298-9737-40b4-a448-98a9e953293a.png"));
  const VisualizationInfo& info = *viewpoint.GetVisualizationInfo();
  EXPECT_EQ(info.GetGuid(), view);
  EXPECT_EQ(info.GetComponents().size(), 7u);
  EXPECT_EQ(info.GetLines().size(), 3u);
  EXPECT_EQ(info.GetClippingPlanes().size(), 2u);

  // Written, the document and the model file are back at the root.
  FileMap written = WriteArchive(root).entries;
  EXPECT_EQ(written.at("markup.xsd"), sample.entries.at("markup.xsd"));
  // The written entry takes its spelling from the reference, IfcPile_01.ifc, and not from the
  // lower case name in the sample's entries.
  EXPECT_EQ(written.at("IfcPile_01.ifc"), sample.entries.at("ifcpile_01.ifc"));
}

TEST(Bcf20SamplesTest, ExtensionSchemaAndColoringSpotValues) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  std::vector<Sample> samples = Samples20(*dir);
  const Sample& schema = Find(samples, "ExtensionSchema");
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(schema.entries, schema.detailedVersion);
  // Its project has no id, which 2.0 makes optional.
  EXPECT_TRUE(read.ok);
  ASSERT_NE(read.object->GetProject(), nullptr);
  EXPECT_EQ(read.object->GetProject()->GetProjectId(), "");
  // Each of the six kinds must have a list, whatever its values; the contents are checked for the
  // topic types only.
  for (int kind = 1; kind <= 6; ++kind) {
    EXPECT_NE(read.object->GetList(static_cast<ExtensionKind>(kind)), nullptr)
        << kind;
  }
  EXPECT_EQ(read.object->GetTopicTypes()->GetValues(),
            (std::unordered_set<std::string>{"Information", "Warning", "Error",
                                             "Request"}));

  const Sample& coloring = Find(samples, "ComponentColoring");
  // Assigning to read replaces the first model, so nothing obtained from that model may be used
  // from here on.
  read = ReadArchive(coloring.entries, coloring.detailedVersion);
  EXPECT_TRUE(read.ok);
  // The sample's topic and viewpoint are reached through begin() instead of by Guid, which relies
  // on there being at least one of each.
  const Topic& topic = *read.object->GetTopics().begin()->second;
  const VisualizationInfo& info =
      *topic.GetViewpoints().begin()->second->GetVisualizationInfo();
  ASSERT_EQ(info.GetComponents().size(), 1u);
  const Component& component = *info.GetComponents()[0];
  EXPECT_EQ(component.GetColor(), "FF00FF00");
  EXPECT_TRUE(component.GetVisible());
  EXPECT_FALSE(component.GetSelected());
  EXPECT_EQ(component.GetOriginatingSystem(), "Allplan");
}

// The camera samples name their model at the archive's root; writing
// keeps it there, with the reference as it stands.
TEST(Bcf20SamplesTest, RootFilesStayAtTheRoot) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  std::vector<Sample> samples = Samples20(*dir);
  for (const char* name : {"OrthogonalCamera", "PerspectiveCamera"}) {
    SCOPED_TRACE(name);
    const Sample& sample = Find(samples, name);
    bcfcommon::ReadResult<BCF> read =
        ReadArchive(sample.entries, sample.detailedVersion);
    EXPECT_TRUE(read.ok);
    const Topic& topic = *read.object->GetTopics().begin()->second;
    ASSERT_EQ(topic.GetFiles().size(), 1u);
    // The leading "../" stays in the reference although the entry itself is at the root, because
    // the reference counts from the topic's folder.
    EXPECT_EQ(topic.GetFiles()[0]->GetReference(), "../Estructura.ifc");
    FileMap written = WriteArchive(*read.object).entries;
    // As with the model file in MaximumInformation, the sample's entry is looked up in lower case
    // and the written one in the reference's spelling.
    EXPECT_EQ(written.at("Estructura.ifc"),
              sample.entries.at("estructura.ifc"));
  }
}

}  // namespace
}  // namespace bcf20
