// The names under which every writer stores a model's documents and
// header files, through the engine's writer: each stored file gets an
// entry that its reference finds and that no other bytes take, or is left
// out with an incomplete write; a name that would leave the archive never
// reaches the zip layer, so the export completes.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Entries.h"
#include "tests/support/ModelFixtures.h"

namespace bcf30 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using Bytes = std::vector<uint8_t>;

const Guid kTopicA = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
const Guid kTopicB = ParseGuid("5019d939-62a4-45d9-b205-fab602c98fe8");

enum class Outcome {
  kKept,     // read back from the written archive with its bytes
  kLeftOut,  // its bytes are in no entry, and so not read back
  kEither,   // one of two files of one name: kept or left out
};

// A stored document (by its Guid, with a file name when given) or a
// header file (by its reference), of one topic, with one byte as content.
struct Stored {
  const Guid* topic;
  bool document;
  std::optional<std::string> name;  // file name or reference
  uint8_t byte;
  Outcome outcome;
};

// A model of two topics, each with what 3.0 requires, holding stored.
std::unique_ptr<BCFImpl> ModelWith(const std::vector<Stored>& stored) {
  auto root = std::make_unique<BCFImpl>();
  bcftest::SetValues(*root, ExtensionKind::TopicType, {"Issue"});
  bcftest::SetValues(*root, ExtensionKind::TopicStatus, {"Open"});
  bcftest::SetValues(*root, ExtensionKind::User, {"alice@example.com"});
  root->SetProject(Project::Create("p-1"));
  for (const Guid* guid : {&kTopicA, &kTopicB}) {
    root->MutableTopics().emplace(
        *guid, std::make_unique<TopicImpl>(
                   root.get(), *guid, "T", "Issue", "Open",
                   bcftest::Date("2024-01-02T03:04:05Z"), "alice@example.com"));
  }
  uint8_t documents = 0;
  for (const Stored& s : stored) {
    Topic& topic = *root->MutableTopics().at(*s.topic);
    if (s.document) {
      const Guid document = ParseGuid("aaaaaaaa-0000-4000-8000-00000000000" +
                                      std::to_string(++documents));
      DocumentReferenceImpl reference;
      EXPECT_TRUE(reference.SetDocumentGuidOrUrl(document));
      EXPECT_TRUE(reference.SetFilename(s.name));
      topic.AddDocumentReference(reference);
      EXPECT_TRUE(root->SetDocument(document, Bytes{s.byte}));
    } else {
      std::unique_ptr<FileReference> file =
          FileReference::Create(std::nullopt, std::nullopt, false);
      EXPECT_TRUE(file->SetReference(s.name));
      topic.AddFile(*file);
      EXPECT_TRUE(root->SetFile(*s.topic, *s.name, Bytes{s.byte}));
    }
  }
  return root;
}

// The bytes that the read-back topic's index-th document reference or
// header file (counted among those of its kind) names.
std::optional<Bytes> ReadBackBytes(const BCF& bcf, const Guid& topicGuid,
                                   bool document, size_t index) {
  const Topic& topic = *bcf.GetTopics().at(topicGuid);
  if (document) {
    if (index >= topic.GetDocumentReferences().size()) return std::nullopt;
    std::optional<DocumentLocation> location =
        topic.GetDocumentReferences()[index]->GetDocumentGuidOrUrl();
    if (!location || !std::holds_alternative<Guid>(*location)) {
      return std::nullopt;
    }
    return bcf.GetDocument(std::get<Guid>(*location));
  }
  if (index >= topic.GetFiles().size()) return std::nullopt;
  std::optional<std::string> reference = topic.GetFiles()[index]->GetReference();
  if (!reference) return std::nullopt;
  return bcf.GetFile(topicGuid, *reference);
}

const char* VersionName(Version version) {
  switch (version) {
    case Version::BCF10:
      return "1.0";
    case Version::BCF20:
      return "2.0";
    case Version::BCF21:
      return "2.1";
    case Version::BCF30:
      return "3.0";
  }
  return "?";
}

TEST(StoredNamesTest, EveryWriterNamesStoredFilesInsideTheArchive) {
  constexpr WriteStatus kWhole = WriteStatus::Success;
  constexpr WriteStatus kPartial = WriteStatus::PartiallyWritten;
  using Kept = Outcome;
  struct Case {
    const char* name;
    std::vector<Stored> stored;
    // The versions the case is written in, with the status each gives.
    // 1.0 keeps no documents; 3.0 names documents by Guid alone, so a
    // document's file name is no 3.0 case.
    std::map<Version, WriteStatus> status;
    // Versions whose outcome differs from the stored files' own.
    std::map<Version, Outcome> outcome = {};
  };
  const Case cases[] = {
      {"two topics' documents of one file name and other bytes",
       {{&kTopicA, true, "plan.pdf", 1, Kept::kKept},
        {&kTopicB, true, "plan.pdf", 2, Kept::kKept}},
       {{Version::BCF21, kWhole}, {Version::BCF20, kWhole}}},
      {"documents named like the archive's own files",
       {{&kTopicA, true, "bcf.version", 1, Kept::kKept},
        {&kTopicA, true, "project.bcfp", 2, Kept::kKept},
        {&kTopicB, true, "extensions.xsd", 3, Kept::kKept},
        {&kTopicB, true, "documents.xml", 4, Kept::kKept}},
       {{Version::BCF21, kWhole}, {Version::BCF20, kWhole}}},
      {"a document whose file name leaves the archive",
       {{&kTopicA, true, "../../plan.pdf", 1, Kept::kKept}},
       {{Version::BCF21, kWhole}, {Version::BCF20, kWhole}}},
      // 2.1 gives it an entry of its own; 2.0 has no name for it.
      {"a document without file name",
       {{&kTopicA, true, std::nullopt, 1, Kept::kKept}},
       {{Version::BCF21, kWhole}, {Version::BCF20, kPartial}},
       {{Version::BCF20, Kept::kLeftOut}}},
      {"a header file and a document of one name",
       {{&kTopicA, true, "model.ifc", 1, Kept::kKept},
        {&kTopicB, false, "../model.ifc", 2, Kept::kKept}},
       {{Version::BCF21, kWhole}, {Version::BCF20, kWhole}}},
      // 1.0 keeps header files in their topic's folder under their last
      // component, so none of these names is a problem there.
      {"a header file leaving the archive",
       {{&kTopicA, false, "../../outside.ifc", 5, Kept::kLeftOut}},
       {{Version::BCF30, kPartial},
        {Version::BCF21, kPartial},
        {Version::BCF20, kPartial},
        {Version::BCF10, kWhole}},
       {{Version::BCF10, Kept::kKept}}},
      {"an absolute header file",
       {{&kTopicA, false, "/models/model.ifc", 5, Kept::kLeftOut}},
       {{Version::BCF30, kPartial},
        {Version::BCF21, kPartial},
        {Version::BCF20, kPartial},
        {Version::BCF10, kWhole}},
       {{Version::BCF10, Kept::kKept}}},
      {"a header file named like the version file",
       {{&kTopicA, false, "../bcf.version", 5, Kept::kLeftOut}},
       {{Version::BCF30, kPartial},
        {Version::BCF21, kPartial},
        {Version::BCF20, kPartial},
        {Version::BCF10, kWhole}},
       {{Version::BCF10, Kept::kKept}}},
      // Only 3.0 writes "extensions.xml"; the older versions keep the file.
      {"a header file named like the extensions file",
       {{&kTopicA, false, "../Extensions.xml", 5, Kept::kLeftOut}},
       {{Version::BCF30, kPartial},
        {Version::BCF21, kWhole},
        {Version::BCF20, kWhole},
        {Version::BCF10, kWhole}},
       {{Version::BCF21, Kept::kKept},
        {Version::BCF20, Kept::kKept},
        {Version::BCF10, Kept::kKept}}},
      {"a header file named like the project file",
       {{&kTopicA, false, "../project.bcfp", 5, Kept::kLeftOut}},
       {{Version::BCF30, kPartial},
        {Version::BCF21, kPartial},
        {Version::BCF20, kPartial},
        {Version::BCF10, kWhole}},
       {{Version::BCF10, Kept::kKept}}},
      {"a header file named like the document list, beside a document",
       {{&kTopicB, true, "plan.pdf", 1, Kept::kKept},
        {&kTopicA, false, "../documents.xml", 5, Kept::kLeftOut}},
       {{Version::BCF30, kPartial}}},
      // Without documents no list is written, and the file would be read
      // as one.
      {"a header file named like the document list, without documents",
       {{&kTopicA, false, "../documents.xml", 5, Kept::kLeftOut}},
       {{Version::BCF30, kPartial}}},
      {"two topics' header files of one name and other bytes",
       {{&kTopicA, false, "../model.ifc", 5, Kept::kEither},
        {&kTopicB, false, "../model.ifc", 6, Kept::kEither}},
       {{Version::BCF30, kPartial},
        {Version::BCF21, kPartial},
        {Version::BCF20, kPartial},
        {Version::BCF10, kWhole}},
       {{Version::BCF10, Kept::kKept}}},
      {"two topics' header files of one name and the same bytes",
       {{&kTopicA, false, "../model.ifc", 5, Kept::kKept},
        {&kTopicB, false, "../model.ifc", 5, Kept::kKept}},
       {{Version::BCF30, kWhole},
        {Version::BCF21, kWhole},
        {Version::BCF20, kWhole},
        {Version::BCF10, kWhole}}},
  };
  std::unique_ptr<Writer> writer = Writer::Create();
  std::unique_ptr<Reader> reader = Reader::Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<BCFImpl> model = ModelWith(c.stored);
    for (const auto& [version, status] : c.status) {
      SCOPED_TRACE(VersionName(version));
      SerializeResult written = writer->Serialize(*model, version);
      ASSERT_EQ(written.status, status);
      bcfcommon::ZipReadResult entries = bcfcommon::ReadZip(written.archive);
      ASSERT_TRUE(entries.ok);
      ReadResult read = reader->Read(written.archive);
      ASSERT_NE(read.bcf, nullptr);
      if (status == kWhole) {
        EXPECT_EQ(read.status, ReadStatus::Success);
      }

      std::map<const Guid*, size_t> documents, files;
      size_t either = 0;
      for (const Stored& s : c.stored) {
        SCOPED_TRACE(s.name.value_or("(no name)"));
        const size_t index = s.document ? documents[s.topic]++ : files[s.topic]++;
        auto own = c.outcome.find(version);
        const Outcome outcome = own != c.outcome.end() ? own->second : s.outcome;
        const std::optional<Bytes> back =
            ReadBackBytes(*read.bcf, *s.topic, s.document, index);
        bool stored = false;
        for (const auto& [name, bytes] : entries.entries) {
          if (bytes == Bytes{s.byte}) stored = true;
        }
        switch (outcome) {
          case Outcome::kKept:
            EXPECT_EQ(back, Bytes{s.byte});
            break;
          case Outcome::kLeftOut:
            // (The reference may still name another entry, such as the
            // version file.)
            EXPECT_FALSE(stored);
            EXPECT_NE(back, Bytes{s.byte});
            break;
          case Outcome::kEither:
            if (stored) ++either;
            break;
        }
      }
      if (c.outcome.count(version) == 0 &&
          c.stored.front().outcome == Outcome::kEither) {
        EXPECT_EQ(either, 1u);
      }
    }
  }
}

}  // namespace
}  // namespace bcf30
