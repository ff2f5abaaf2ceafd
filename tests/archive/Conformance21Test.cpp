// Every published 2.1 sample archive reads through the reader (and so
// through the upgrade into the 3.0 model), and survives being written as
// 2.1 and as 3.0: what is written validates against that version's
// published schemas and reads back with what the sample held.

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "bcf/archive/Md5.h"
#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/ViewSetupHints.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Text.h"
#include "tests/bcf21/FilesTestSupport.h"
#include "tests/archive/ConformanceSamples.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

namespace fs = std::filesystem;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// The errors in xmllint's messages, each without its file and line: the
// text after "validity error : ", or the whole line when it is none of
// xmllint's verdicts.
std::multiset<std::string> ValidationErrors(const std::string& messages) {
  std::multiset<std::string> errors;
  std::istringstream lines(messages);
  std::string line;
  const std::string marker = "validity error : ";
  while (std::getline(lines, line)) {
    if (line.empty() || line.ends_with(" fails to validate") ||
        line.ends_with(" validates")) {
      continue;
    }
    const size_t at = line.find(marker);
    errors.insert(at == std::string::npos ? line
                                          : line.substr(at + marker.size()));
  }
  return errors;
}

std::string MissingAttributeError(const std::string& attribute) {
  return "Element 'Topic': The attribute '" + attribute +
         "' is required but missing.";
}

// The required 3.0 topic attributes that each topic of a 2.1 sample lacks,
// by the name of the markup entry the 3.0 writer gives the topic.
std::map<std::string, std::multiset<std::string>> MissingTopicAttributes(
    const FileMap& entries) {
  bcfcommon::ReadResult<bcf21::BCF> read =
      bcf21::ReadArchive(entries, std::nullopt);
  std::map<std::string, std::multiset<std::string>> missing;
  for (const auto& [guid, topic] : read.object->GetTopics()) {
    std::multiset<std::string>& errors =
        missing[bcfcommon::FormatGuid(guid, false) + "/markup.bcf"];
    if (!topic->GetTopicType()) errors.insert(MissingAttributeError("TopicType"));
    if (!topic->GetTopicStatus()) {
      errors.insert(MissingAttributeError("TopicStatus"));
    }
  }
  return missing;
}

class ConformanceTest21 : public bcftest::ConformanceSamplesTest {
 protected:
  const char* Folder() const override { return "2.1"; }

};

// Every topic of every sample comes through the upgrade, under its Guid,
// with its comments and viewpoints.
TEST_F(ConformanceTest21, EverySampleReadsEveryTopic) {
  for (const bcftest::ConformanceSample& sample : samples_) {
    SCOPED_TRACE(sample.file.string());
    std::unique_ptr<BCF> bcf = Read(sample.bytes);
    ASSERT_NE(bcf, nullptr);
    bcfcommon::ReadResult<bcf21::BCF> older =
        bcf21::ReadArchive(sample.entries, std::nullopt);
    ASSERT_FALSE(older.object->GetTopics().empty());
    ASSERT_EQ(bcf->GetTopics().size(), older.object->GetTopics().size());
    for (const auto& [guid, topic] : older.object->GetTopics()) {
      auto converted = bcf->GetTopics().find(guid);
      ASSERT_NE(converted, bcf->GetTopics().end());
      EXPECT_EQ(converted->second->GetTitle(), topic->GetTitle());
      EXPECT_EQ(converted->second->GetComments().size(),
                topic->GetComments().size());
      EXPECT_EQ(converted->second->GetViewpoints().size(),
                topic->GetViewpoints().size());
    }
  }
}

// Written as 2.1, every XML entry validates against the published 2.1
// schemas (the extension schema a schema of its own over the markup
// schema) and the archive reads back into the same model.
TEST_F(ConformanceTest21, WrittenAs21ValidatesAndReadsBackTheSame) {
  ASSERT_TRUE(bcftest::HaveXmllint());
  for (const bcftest::ConformanceSample& sample : samples_) {
    SCOPED_TRACE(sample.file.string());
    ReadStatus status = ReadStatus::Success;
    std::unique_ptr<BCF> bcf = Read(sample.bytes, &status);
    ASSERT_NE(bcf, nullptr);

    SerializeResult written = writer_->Serialize(*bcf, Version::BCF21);
    ASSERT_TRUE(written.status == WriteStatus::Success ||
                written.status == WriteStatus::PartiallyWritten);
    // What was read whole is written whole.
    if (status == ReadStatus::Success) {
      EXPECT_EQ(written.status, WriteStatus::Success);
    }
    bcfcommon::ZipReadResult entries = bcfcommon::ReadZip(written.archive);
    ASSERT_TRUE(entries.ok);
    EXPECT_EQ(bcf21test::ValidateArchive(entries.entries, dir_ / "schemas/2.1"),
              "");

    ReadStatus againStatus = ReadStatus::Success;
    std::unique_ptr<BCF> again = Read(written.archive, &againStatus);
    ASSERT_NE(again, nullptr);
    if (written.status == WriteStatus::Success) {
      EXPECT_EQ(againStatus, ReadStatus::Success);
    }
    bcftest::ExpectSameModel(*bcf, *again);
  }
}

// Written as 3.0, every XML entry validates against the published 3.0
// schemas but for the TopicType and TopicStatus of topics that had none in
// 2.1 (the upgrade's "Unknown" is no listed value, so the writer leaves it
// out and reports it), and the archive reads back with the same topics,
// comments, viewpoints, documents and stored files; a blank text comes
// back absent.
TEST_F(ConformanceTest21, WrittenAs30ValidatesButForMissingTypesAndReadsBack) {
  ASSERT_TRUE(bcftest::HaveXmllint());
  for (const bcftest::ConformanceSample& sample : samples_) {
    SCOPED_TRACE(sample.file.string());
    ReadStatus status = ReadStatus::Success;
    std::unique_ptr<BCF> bcf = Read(sample.bytes, &status);
    ASSERT_NE(bcf, nullptr);
    const std::map<std::string, std::multiset<std::string>> missing =
        MissingTopicAttributes(sample.entries);
    bool anyMissing = false;
    for (const auto& [markup, errors] : missing) {
      anyMissing = anyMissing || !errors.empty();
    }

    SerializeResult written = writer_->Serialize(*bcf, Version::BCF30);
    if (status == ReadStatus::Success) {
      EXPECT_EQ(written.status, anyMissing ? WriteStatus::PartiallyWritten
                                           : WriteStatus::Success);
    }
    bcfcommon::ZipReadResult entries = bcfcommon::ReadZip(written.archive);
    ASSERT_TRUE(entries.ok);
    size_t markups = 0;
    for (const auto& [name, bytes] : entries.entries) {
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
      EXPECT_EQ(ValidationErrors(bcftest::ValidateWithSchema(
                    bytes, dir_ / "schemas/3.0" / schema)),
                expected);
    }
    EXPECT_EQ(markups, missing.size());

    ReadStatus againStatus = ReadStatus::Success;
    std::unique_ptr<BCF> again = Read(written.archive, &againStatus);
    ASSERT_NE(again, nullptr);
    if (status == ReadStatus::Success) {
      // The reader reports the attributes the writer left out, no more.
      EXPECT_EQ(againStatus,
                anyMissing ? ReadStatus::PartiallyRead : ReadStatus::Success);
    }
    bcftest::ClearBlankTexts(*bcf);
    ASSERT_EQ(again->GetTopics().size(), bcf->GetTopics().size());
    for (const auto& [guid, topic] : bcf->GetTopics()) {
      SCOPED_TRACE("topic " + bcfcommon::FormatGuid(guid, false));
      auto other = again->GetTopics().find(guid);
      ASSERT_NE(other, again->GetTopics().end());
      bcftest::ExpectSameTopic(*topic, *other->second);
      for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
        if (!file->GetReference() || file->GetIsExternal()) continue;
        EXPECT_NE(bcf->GetFile(guid, *file->GetReference()), std::nullopt);
        EXPECT_EQ(bcf->GetFile(guid, *file->GetReference()),
                  again->GetFile(guid, *file->GetReference()));
      }
    }
    EXPECT_EQ(bcf->GetDocuments(), again->GetDocuments());
    ASSERT_EQ(bcf->GetProject() != nullptr, again->GetProject() != nullptr);
    if (bcf->GetProject()) {
      EXPECT_EQ(bcf->GetProject()->GetProjectId(),
                again->GetProject()->GetProjectId());
    }
  }
}

// The sample that holds every kind of value, through the reader: the
// viewpoints with their own visualization Guids, hints, bitmaps and
// snapshots, the snippet, the header file and the stored document at the
// archive's root, and the Guids that the document references are given.
TEST_F(ConformanceTest21, MaximumInformationSpotValues) {
  const bcftest::ConformanceSample& sample = SampleNamed("MaximumInformation");
  ReadStatus status = ReadStatus::PartiallyRead;
  std::unique_ptr<BCF> bcf = Read(sample.bytes, &status);
  ASSERT_NE(bcf, nullptr);
  EXPECT_EQ(status, ReadStatus::Success);
  const std::string folder = "7ddc3ef0-0ab7-43f1-918a-45e38b42369c/";
  const Guid guid = ParseGuid("7ddc3ef0-0ab7-43f1-918a-45e38b42369c");
  ASSERT_EQ(bcf->GetTopics().count(guid), 1u);
  const Topic& topic = *bcf->GetTopics().at(guid);
  EXPECT_EQ(topic.GetTopicType(), "Structural");
  EXPECT_EQ(topic.GetStage(), "Construction Start");
  EXPECT_EQ(topic.GetComments().size(), 4u);

  struct View {
    const char* guid;
    const char* visualization;
    int index;
    bool spaces, boundaries, openings;
  };
  const View views[] = {
      {"4ab7514b-b216-4d56-98d2-45cf8500ff5a",
       "8dc86298-9737-40b4-a448-98a9e953293a", 2, true, true, true},
      {"fc4019d7-365e-47f3-b6d0-b39fc48f15fc",
       "21dd4807-e9af-439e-a980-04d913a6b1ce", 0, false, false, false},
      {"9a4a1878-ecbd-4916-83a8-dad82e560231",
       "81daa431-bf01-4a49-80a2-1ab07c177717", 1, false, false, true},
  };
  ASSERT_EQ(topic.GetViewpoints().size(), 3u);
  for (const View& view : views) {
    SCOPED_TRACE(view.guid);
    auto found = topic.GetViewpoints().find(ParseGuid(view.guid));
    ASSERT_NE(found, topic.GetViewpoints().end());
    const Viewpoint& viewpoint = *found->second;
    EXPECT_EQ(viewpoint.GetIndex(), view.index);
    EXPECT_EQ(viewpoint.GetSnapshotFormat(), kSnapshotFormatPng);
    EXPECT_EQ(viewpoint.GetSnapshot(),
              sample.entries.at(folder + "snapshot_" + view.guid + ".png"));
    ASSERT_NE(viewpoint.GetVisualizationInfo(), nullptr);
    const VisualizationInfo& info = *viewpoint.GetVisualizationInfo();
    // The viewpoint file's own Guid, not the viewpoint's.
    EXPECT_EQ(info.GetGuid(), ParseGuid(view.visualization));
    EXPECT_NE(info.GetGuid(), viewpoint.GetGuid());
    ASSERT_NE(info.GetVisibility(), nullptr);
    const std::unique_ptr<ViewSetupHints>& hints =
        info.GetVisibility()->GetViewSetupHints();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->GetSpacesVisible(), view.spaces);
    EXPECT_EQ(hints->GetSpaceBoundariesVisible(), view.boundaries);
    EXPECT_EQ(hints->GetOpeningsVisible(), view.openings);
  }

  const VisualizationInfo& first =
      *topic.GetViewpoints().at(ParseGuid(views[0].guid))->GetVisualizationInfo();
  ASSERT_EQ(first.GetBitmaps().size(), 2u);
  EXPECT_EQ(first.GetBitmaps()[0]->GetFormat(), kBitmapFormatPng);
  EXPECT_EQ(first.GetBitmaps()[0]->GetReference(), "bitmap.png");
  EXPECT_EQ(first.GetBitmaps()[0]->GetBitmapData(),
            sample.entries.at(folder + "bitmap.png"));
  EXPECT_EQ(first.GetBitmaps()[1]->GetReference(), "tux.png");
  EXPECT_EQ(first.GetBitmaps()[1]->GetBitmapData(),
            sample.entries.at(folder + "tux.png"));

  ASSERT_NE(topic.GetBimSnippet(), nullptr);
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetType(), "JSON");
  EXPECT_EQ(topic.GetBimSnippet()->GetReference(), "JsonElement.json");
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(),
            sample.entries.at(folder + "jsonelement.json"));

  ASSERT_EQ(topic.GetFiles().size(), 1u);
  EXPECT_EQ(topic.GetFiles()[0]->GetReference(), "../IfcPile_01.ifc");
  EXPECT_EQ(bcf->GetFile(guid, "../IfcPile_01.ifc"),
            sample.entries.at("ifcpile_01.ifc"));

  // A reference without Guid is named by the digest of its text
  // (ReferencedDocument, '#', Description); a stored document by the
  // digest of its bytes. The digests are those of md5sum.
  ASSERT_EQ(topic.GetDocumentReferences().size(), 2u);
  const DocumentReference& external = *topic.GetDocumentReferences()[0];
  EXPECT_EQ(external.GetGuid(),
            ParseGuid("281877df-7884-ffc0-2f96-008623cacf36"));
  EXPECT_EQ(external.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(
                std::string("https://github.com/BuildingSMART/BCF-XML")));
  EXPECT_EQ(external.GetFilename(), std::nullopt);
  // Its description as the sample's markup holds it.
  pugi::xml_document markup;
  const std::vector<uint8_t>& markupBytes =
      sample.entries.at(folder + "markup.bcf");
  ASSERT_TRUE(markup.load_buffer(markupBytes.data(), markupBytes.size()));
  const pugi::xml_node described =
      markup.select_node("//DocumentReference[1]/Description").node();
  ASSERT_TRUE(described);
  EXPECT_EQ(external.GetDescription(), std::string(described.text().get()));

  const DocumentReference& internal = *topic.GetDocumentReferences()[1];
  EXPECT_EQ(internal.GetGuid(),
            ParseGuid("4e2ae170-c9ad-fd5b-7477-0ee8483d8110"));
  const Guid document = ParseGuid("22f1f8c0-cc63-4569-1d4e-3c95c4e76566");
  EXPECT_EQ(internal.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(document));
  EXPECT_EQ(internal.GetFilename(), "markup.xsd");
  EXPECT_EQ(internal.GetDescription(), "Markup.xsd Schema");
  EXPECT_EQ(bcf->GetDocument(document), sample.entries.at("markup.xsd"));
  EXPECT_EQ(bcf->GetDocuments().size(), 1u);
}

// The header files that 2.1 keeps at the archive's root ("../") stay
// there, with their bytes, when the model is written as 3.0 and as 2.1,
// and read back from there.
TEST_F(ConformanceTest21, RootHeaderFilesSurviveBothVersions) {
  struct Case {
    const char* sample;
    const char* reference;
    const char* entry;  // lower-cased, as unzipping names it
  };
  const Case cases[] = {
      {"Component Selection", "../Estructura.ifc", "estructura.ifc"},
      {"OrthogonalCamera", "../Estructura.ifc", "estructura.ifc"},
      {"PerspectiveCamera", "../Estructura.ifc", "estructura.ifc"},
      {"MaximumInformation", "../IfcPile_01.ifc", "ifcpile_01.ifc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    const bcftest::ConformanceSample& sample = SampleNamed(c.sample);
    std::unique_ptr<BCF> bcf = Read(sample.bytes);
    ASSERT_NE(bcf, nullptr);
    const std::vector<uint8_t>& bytes = sample.entries.at(c.entry);
    ASSERT_FALSE(bytes.empty());
    std::optional<Guid> holder;
    for (const auto& [guid, topic] : bcf->GetTopics()) {
      for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
        if (file->GetReference() == c.reference) holder = guid;
      }
    }
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(bcf->GetFile(*holder, c.reference), bytes);

    for (Version version : {Version::BCF30, Version::BCF21}) {
      SCOPED_TRACE(version == Version::BCF30 ? "as 3.0" : "as 2.1");
      SerializeResult written = writer_->Serialize(*bcf, version);
      ASSERT_FALSE(written.archive.empty());
      bcfcommon::ZipReadResult entries = bcfcommon::ReadZip(written.archive);
      const std::vector<uint8_t>* stored = bcftest::FindEntryIgnoringCase(entries.entries, c.entry);
      ASSERT_NE(stored, nullptr);
      EXPECT_EQ(*stored, bytes);
      std::unique_ptr<BCF> again = Read(written.archive);
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->GetFile(*holder, c.reference), bytes);
    }
  }
}

}  // namespace
}  // namespace bcf30
