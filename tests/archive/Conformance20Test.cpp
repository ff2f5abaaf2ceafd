// Every published 2.0 sample archive reads through the reader (and so
// through the upgrade into the 3.0 model), and survives being written as
// 2.0 and as 3.0: what is written validates against that version's
// published schemas but for what 2.0 keeps as it is, and reads back into
// the model first read.

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Md5.h"
#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Text.h"
#include "tests/bcf20/FilesTestSupport.h"
#include "tests/archive/ConformanceSamples.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

namespace fs = std::filesystem;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// What 3.0 requires of a topic and 2.0 does not: the attributes TopicType
// and TopicStatus, the element CreationAuthor.
const char* const kTopicType = "TopicType";
const char* const kTopicStatus = "TopicStatus";
const char* const kCreationAuthor = "CreationAuthor";

// The required part that each error of xmllint's messages says is
// missing; "other: <message>" for any other error.
std::multiset<std::string> MissingParts(const std::string& messages) {
  std::multiset<std::string> parts;
  std::istringstream lines(messages);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("validity error") == std::string::npos) continue;
    if (line.find("The attribute 'TopicType' is required") !=
        std::string::npos) {
      parts.insert(kTopicType);
    } else if (line.find("The attribute 'TopicStatus' is required") !=
               std::string::npos) {
      parts.insert(kTopicStatus);
    } else if (line.find("Expected is ( CreationAuthor )") !=
               std::string::npos) {
      parts.insert(kCreationAuthor);
    } else {
      parts.insert("other: " + line);
    }
  }
  return parts;
}

// The parts that each topic of a 2.0 sample lacks and 3.0 requires, by
// the name of the markup entry the 3.0 writer gives the topic.
std::map<std::string, std::multiset<std::string>> MissingTopicParts(
    const FileMap& entries) {
  bcfcommon::ReadResult<bcf20::BCF> read =
      bcf20::ReadArchive(entries, std::nullopt);
  std::map<std::string, std::multiset<std::string>> missing;
  for (const auto& [guid, topic] : read.object->GetTopics()) {
    std::multiset<std::string>& parts =
        missing[bcfcommon::FormatGuid(guid, false) + "/markup.bcf"];
    if (!topic->GetTopicType()) parts.insert(kTopicType);
    if (!topic->GetTopicStatus()) parts.insert(kTopicStatus);
    if (!topic->GetCreationAuthor()) parts.insert(kCreationAuthor);
  }
  return missing;
}

// The model as the 3.0 writer and reader give it back: a blank
// description or comment text is not written, and a topic's "Unknown"
// type, status or author, which no list holds and so is not written
// either, comes back as "Unknown" again, listed this time.
void As30ReadsItBack(BCF& bcf) {
  bcftest::ClearBlankTexts(bcf);
  CollectExtensionValues(static_cast<BCFImpl&>(bcf));
}

class ConformanceTest20 : public bcftest::ConformanceSamplesTest {
 protected:
  const char* Folder() const override { return "2.0"; }

  // The model written in version, unzipped; fails the test unless the
  // write completes or completes with omissions.
  FileMap Written(const BCF& bcf, Version version, WriteStatus& status,
                  std::vector<uint8_t>& archive) const {
    SerializeResult written = writer_->Serialize(bcf, version);
    EXPECT_TRUE(written.status == WriteStatus::Success ||
                written.status == WriteStatus::PartiallyWritten)
        << static_cast<int>(written.status);
    status = written.status;
    archive = std::move(written.archive);
    bcfcommon::ZipReadResult entries = bcfcommon::ReadZip(archive);
    EXPECT_TRUE(entries.ok);
    return std::move(entries.entries);
  }

};

// Each sample reads with the status it should; written as 2.0 it
// validates against the published 2.0 schemas (but for a markup without
// Header, which a topic without files cannot give, and a field of view
// outside 45 to 60) and reads back into the model first read; written as
// 3.0 it validates but for the required parts that its 2.0 topics lack,
// which the write reports, and reads back with those parts "Unknown" and
// blank texts absent. A 3.0 model without project writes no "project.bcfp",
// which the 3.0 reader reports.
TEST_F(ConformanceTest20, EverySampleThroughBothVersions) {
  ASSERT_TRUE(bcftest::HaveXmllint());
  struct Case {
    const char* sample;
    ReadStatus status;
  };
  // MultipleTopics names an extension schema ("extension.xsd") that it
  // does not hold.
  const Case cases[] = {
      {"CommentsWithoutViewpoints", ReadStatus::Success},
      {"ComponentColoring", ReadStatus::Success},
      {"ExtensionSchema", ReadStatus::Success},
      {"MaximumInformation", ReadStatus::Success},
      {"MinimumInformation", ReadStatus::Success},
      {"MultipleTopics", ReadStatus::PartiallyRead},
      {"OrthogonalCamera", ReadStatus::Success},
      {"PerspectiveCamera", ReadStatus::Success},
  };
  ASSERT_EQ(samples_.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    const bcftest::ConformanceSample& sample = SampleNamed(c.sample);
    ReadStatus status = ReadStatus::Success;
    std::unique_ptr<BCF> bcf = Read(sample.bytes, &status);
    ASSERT_NE(bcf, nullptr);
    EXPECT_EQ(status, c.status);

    {
      SCOPED_TRACE("as 2.0");
      WriteStatus written = WriteStatus::Success;
      std::vector<uint8_t> archive;
      FileMap entries = Written(*bcf, Version::BCF20, written, archive);
      EXPECT_EQ(written, WriteStatus::Success);
      std::vector<bcf20test::Refusal> refusals =
          bcf20test::WithoutKeptDeviations(
              bcf20test::Validate(entries, dir_ / "schemas/2.0"));
      EXPECT_TRUE(refusals.empty()) << bcf20test::Describe(refusals);
      ReadStatus againStatus = ReadStatus::PartiallyRead;
      std::unique_ptr<BCF> again = Read(archive, &againStatus);
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(againStatus, ReadStatus::Success);
      bcftest::ExpectSameModel(*bcf, *again);
    }

    {
      SCOPED_TRACE("as 3.0");
      const std::map<std::string, std::multiset<std::string>> missing =
          MissingTopicParts(sample.entries);
      bool anyMissing = false;
      for (const auto& [markup, parts] : missing) {
        anyMissing = anyMissing || !parts.empty();
      }
      WriteStatus written = WriteStatus::Success;
      std::vector<uint8_t> archive;
      FileMap entries = Written(*bcf, Version::BCF30, written, archive);
      EXPECT_EQ(written, anyMissing ? WriteStatus::PartiallyWritten
                                    : WriteStatus::Success);
      size_t markups = 0;
      for (const auto& [name, bytes] : entries) {
        const std::string schema = bcftest::Schema30For(name);
        if (schema.empty()) continue;
        SCOPED_TRACE(name);
        std::multiset<std::string> expected;
        if (name.ends_with("/markup.bcf")) {
          ++markups;
          auto found = missing.find(name);
          ASSERT_NE(found, missing.end());
          expected = found->second;
        }
        EXPECT_EQ(MissingParts(bcftest::ValidateWithSchema(
                      bytes, dir_ / "schemas/3.0" / schema)),
                  expected);
      }
      EXPECT_EQ(markups, missing.size());

      ReadStatus againStatus = ReadStatus::Success;
      std::unique_ptr<BCF> again = Read(archive, &againStatus);
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(againStatus, anyMissing || !bcf->GetProject()
                                 ? ReadStatus::PartiallyRead
                                 : ReadStatus::Success);
      std::unique_ptr<BCF> expected = Read(sample.bytes);
      ASSERT_NE(expected, nullptr);
      As30ReadsItBack(*expected);
      bcftest::ExpectSameModel(*expected, *again);
    }
  }
}

// The sample that holds most: the link, the labels, the snippet with its
// bytes, the header file at the archive's root, and the document
// "../markup.xsd", which becomes a 3.0 document named by the digest of its
// bytes and goes back to the archive's root when written as 2.0.
TEST_F(ConformanceTest20, MaximumInformationSpotValues) {
  const bcftest::ConformanceSample& sample = SampleNamed("MaximumInformation");
  std::unique_ptr<BCF> bcf = Read(sample.bytes);
  ASSERT_NE(bcf, nullptr);
  const Guid guid = ParseGuid("63e78882-7c6a-4bf7-8982-fc478afb9c97");
  const std::string folder = bcfcommon::FormatGuid(guid, false) + "/";
  ASSERT_EQ(bcf->GetTopics().count(guid), 1u);
  const Topic& topic = *bcf->GetTopics().at(guid);
  EXPECT_EQ(topic.GetTopicType(), "Structural");
  EXPECT_EQ(topic.GetReferenceLinks(),
            std::vector<std::string>{"https://bim--it.net"});
  EXPECT_EQ(topic.GetLabels(),
            (std::vector<std::string>{"Structural", "IT Development"}));
  EXPECT_EQ(topic.GetComments().size(), 4u);
  EXPECT_EQ(topic.GetViewpoints().size(), 3u);

  ASSERT_NE(topic.GetBimSnippet(), nullptr);
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetType(), "JSON");
  EXPECT_EQ(topic.GetBimSnippet()->GetReference(), "JsonElement.json");
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(),
            sample.entries.at(folder + "jsonelement.json"));

  ASSERT_EQ(topic.GetFiles().size(), 1u);
  EXPECT_EQ(topic.GetFiles()[0]->GetReference(), "../IfcPile_01.ifc");
  EXPECT_EQ(bcf->GetFile(guid, "../IfcPile_01.ifc"),
            sample.entries.at("ifcpile_01.ifc"));

  const std::vector<uint8_t>& schema = sample.entries.at("markup.xsd");
  std::string digest = bcfcommon::ComputeMD5(schema);
  const Guid document = bcfcommon::GuidFromDigest(digest);
  ASSERT_EQ(topic.GetDocumentReferences().size(), 2u);
  const DocumentReference& external = *topic.GetDocumentReferences()[0];
  EXPECT_EQ(external.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(
                std::string("https://github.com/BuildingSMART/BCF-XML")));
  const DocumentReference& internal = *topic.GetDocumentReferences()[1];
  EXPECT_EQ(internal.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(document));
  EXPECT_EQ(internal.GetFilename(), "markup.xsd");
  EXPECT_EQ(internal.GetDescription(), "Markup.xsd Schema");
  EXPECT_EQ(bcf->GetDocument(document), schema);
  EXPECT_EQ(bcf->GetDocuments().size(), 1u);

  WriteStatus status = WriteStatus::Success;
  std::vector<uint8_t> archive;
  FileMap entries = Written(*bcf, Version::BCF20, status, archive);
  ASSERT_NE(bcftest::FindEntryIgnoringCase(entries, "markup.xsd"), nullptr);
  EXPECT_EQ(*bcftest::FindEntryIgnoringCase(entries, "markup.xsd"), schema);
  const std::string markup = bcftest::AsText(entries.at(folder + "markup.bcf"));
  EXPECT_NE(markup.find("<ReferencedDocument>../markup.xsd</ReferencedDocument>"),
            std::string::npos)
      << markup;
  EXPECT_LT(markup.find("<ReferenceLink>"), markup.find("<Title>")) << markup;
}

// The extension schema of the sample comes through as six lists, and so
// do both written forms.
TEST_F(ConformanceTest20, ExtensionSchemaSixLists) {
  const bcftest::ConformanceSample& sample = SampleNamed("ExtensionSchema");
  std::unique_ptr<BCF> bcf = Read(sample.bytes);
  ASSERT_NE(bcf, nullptr);
  using Values = std::unordered_set<std::string>;
  const std::pair<ExtensionKind, Values> lists[] = {
      {ExtensionKind::TopicType, {"Information", "Warning", "Error", "Request"}},
      {ExtensionKind::TopicStatus, {"Open", "Closed", "Reopened"}},
      {ExtensionKind::TopicLabel, {"Development", "Architecture", "MEP"}},
      {ExtensionKind::SnippetType, {"IFC2X3", "IFC4", "JSON"}},
      {ExtensionKind::Priority, {"Low", "Medium", "High"}},
      {ExtensionKind::User,
       {"Architect@example.com", "MEPEngineer@example.com",
        "Developer@example.com"}},
  };
  for (Version version : {Version::BCF20, Version::BCF30}) {
    SCOPED_TRACE(version == Version::BCF20 ? "as 2.0" : "as 3.0");
    WriteStatus status = WriteStatus::Success;
    std::vector<uint8_t> archive;
    static_cast<void>(Written(*bcf, version, status, archive));
    std::unique_ptr<BCF> again = Read(archive);
    ASSERT_NE(again, nullptr);
    for (const BCF* model : {bcf.get(), again.get()}) {
      for (const auto& [kind, values] : lists) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_NE(model->GetList(kind), nullptr);
        EXPECT_EQ(model->GetList(kind)->GetValues(), values);
      }
      EXPECT_EQ(model->GetList(ExtensionKind::Stage), nullptr);
    }
  }
}

// The coloured component: a 3.0 colouring of that component alone,
// neither selected nor made a visibility exception, and written as 2.0
// again with its colour.
TEST_F(ConformanceTest20, ComponentColoring) {
  const bcftest::ConformanceSample& sample = SampleNamed("ComponentColoring");
  std::unique_ptr<BCF> bcf = Read(sample.bytes);
  ASSERT_NE(bcf, nullptr);
  ASSERT_EQ(bcf->GetTopics().size(), 1u);
  const Topic& topic = *bcf->GetTopics().begin()->second;
  ASSERT_EQ(topic.GetViewpoints().size(), 1u);
  const VisualizationInfo* info =
      topic.GetViewpoints().begin()->second->GetVisualizationInfo().get();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->GetSelection().empty());
  if (info->GetVisibility()) {
    EXPECT_TRUE(info->GetVisibility()->GetDefaultVisibility());
    EXPECT_TRUE(info->GetVisibility()->GetExceptions().empty());
  }
  ASSERT_EQ(info->GetColoring().size(), 1u);
  const ComponentColoring& coloring = *info->GetColoring()[0];
  EXPECT_EQ(coloring.GetColor(), "FF00FF00");
  ASSERT_EQ(coloring.GetComponents().size(), 1u);
  EXPECT_EQ(bcfcommon::FormatIfcGuid(coloring.GetComponents()[0]->GetIfcGuid()),
            "1mrgg_O_bBBv_tvdtVwK59");
  EXPECT_EQ(coloring.GetComponents()[0]->GetOriginatingSystem(), "Allplan");

  WriteStatus status = WriteStatus::Success;
  std::vector<uint8_t> archive;
  FileMap entries = Written(*bcf, Version::BCF20, status, archive);
  std::vector<std::string> views =
      bcfcommon::FindEntriesBySuffix(entries, ".bcfv");
  ASSERT_EQ(views.size(), 1u);
  const std::string view = bcftest::AsText(entries.at(views[0]));
  EXPECT_NE(view.find("IfcGuid=\"1mrgg_O_bBBv_tvdtVwK59\""), std::string::npos)
      << view;
  EXPECT_NE(view.find("Color=\"FF00FF00\""), std::string::npos) << view;
}

// The camera samples keep their model at the archive's root
// ("../Estructura.ifc"): it is there, with its bytes, in both written
// forms, and read back from there.
TEST_F(ConformanceTest20, CameraSamplesKeepTheRootModel) {
  for (const char* name : {"OrthogonalCamera", "PerspectiveCamera"}) {
    SCOPED_TRACE(name);
    const bcftest::ConformanceSample& sample = SampleNamed(name);
    std::unique_ptr<BCF> bcf = Read(sample.bytes);
    ASSERT_NE(bcf, nullptr);
    const std::vector<uint8_t>& bytes = sample.entries.at("estructura.ifc");
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bcf->GetTopics().size(), 1u);
    const auto& [guid, topic] = *bcf->GetTopics().begin();
    ASSERT_EQ(topic->GetFiles().size(), 1u);
    EXPECT_EQ(topic->GetFiles()[0]->GetReference(), "../Estructura.ifc");
    EXPECT_EQ(bcf->GetFile(guid, "../Estructura.ifc"), bytes);
    for (Version version : {Version::BCF20, Version::BCF30}) {
      SCOPED_TRACE(version == Version::BCF20 ? "as 2.0" : "as 3.0");
      WriteStatus status = WriteStatus::Success;
      std::vector<uint8_t> archive;
      FileMap entries = Written(*bcf, version, status, archive);
      const std::vector<uint8_t>* stored = bcftest::FindEntryIgnoringCase(entries, "estructura.ifc");
      ASSERT_NE(stored, nullptr);
      EXPECT_EQ(*stored, bytes);
      const std::string markup = bcftest::AsText(
          entries.at(bcfcommon::FormatGuid(guid, false) + "/markup.bcf"));
      EXPECT_NE(markup.find("<Reference>../Estructura.ifc</Reference>"),
                std::string::npos)
          << markup;
      std::unique_ptr<BCF> again = Read(archive);
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->GetFile(guid, "../Estructura.ifc"), bytes);
    }
  }
}

}  // namespace
}  // namespace bcf30
