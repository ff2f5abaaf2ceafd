// The reader's upgrade of a 2.1 model: it takes the model over and
// converts the topics in parallel tasks, destroying each 2.1 topic once
// converted; what it gives is what the upgrade that only reads the model
// gives.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Zip.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/common/Tasks.h"
#include "tests/bcf21/FilesTestSupport.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

using bcfcommon::Guid;

constexpr int kExtraTopics = 120;

std::vector<uint8_t> Pattern(int seed, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<uint8_t>(seed * 31 + i * 7);
  }
  return bytes;
}

// The rich 2.1 root with many more topics, each with a viewpoint and its
// snapshot and a stored document: every third topic names one document
// at the archive's root, so several references name one document Guid.
std::unique_ptr<bcf21::BCFImpl> MakeLargeRoot() {
  std::unique_ptr<bcf21::BCFImpl> root = bcf21test::MakeRichRoot();
  for (int t = 0; t < kExtraTopics; ++t) {
    const Guid guid(0x1000 + t, 0x2000 + t);
    auto topic = std::make_unique<bcf21::TopicImpl>(root.get(), guid);
    static_cast<void>(topic->SetTitle("Topic " + std::to_string(t)));
    static_cast<void>(topic->SetTopicType(std::string("Clash")));
    static_cast<void>(
        topic->SetCreationDate(bcftest::Date("2017-05-22T07:51:00Z")));
    static_cast<void>(topic->SetCreationAuthor("bob@example.com"));
    bcf21::ViewpointImpl viewpoint(Guid(0x3000 + t, 0x4000 + t));
    static_cast<void>(viewpoint.SetSnapshot(Pattern(t, 4000 + t)));
    viewpoint.SetIndex(t);
    topic->AddViewpoint(viewpoint);
    // Every third topic names the shared plan at the archive's root.
    const bool shared = t % 3 == 0;
    const std::string path =
        shared ? "../plan.pdf" : "doc-" + std::to_string(t) + ".pdf";
    bcf21::DocumentReferenceImpl reference(std::nullopt);
    static_cast<void>(reference.SetReferencedDocument(path));
    topic->AddDocumentReference(reference);
    root->GetTopics().emplace(guid, std::move(topic));
    static_cast<void>(
        root->SetDocument(guid, path, Pattern(shared ? 1000 : t, 300)));
  }
  return root;
}

TEST(ReadUpgradeTest, TakingTheRootOverGivesWhatReadingItGives) {
  const std::unique_ptr<BCF> expected =
      ConvertFromBCF21(std::unique_ptr<bcf21::BCF>(MakeLargeRoot()));
  ASSERT_EQ(expected->GetTopics().size(), 2u + kExtraTopics);
  // One shared document, one per other topic, the rich root's own.
  EXPECT_EQ(expected->GetDocuments().size(),
            1u + (kExtraTopics - kExtraTopics / 3) + 1u);
  // With every task on the calling thread, and on the pool.
  for (unsigned workers : {1u, 0u}) {
    SCOPED_TRACE(workers);
    bcfcommon::SetWorkerLimit(workers);
    const std::unique_ptr<BCF> taken = UpgradeBCF21(MakeLargeRoot());
    bcftest::ExpectSameModel(*expected, *taken);
  }
  bcfcommon::SetWorkerLimit(0);
}

TEST(ReadUpgradeTest, NoRootGivesAnEmptyRoot) {
  const std::unique_ptr<BCF> upgraded = UpgradeBCF21(nullptr);
  ASSERT_NE(upgraded, nullptr);
  EXPECT_TRUE(upgraded->GetTopics().empty());
  EXPECT_EQ(upgraded->GetProject(), nullptr);
  EXPECT_TRUE(upgraded->GetDocuments().empty());
}

// A 2.1 archive through the reader gives the upgrade of the 2.1 model that
// the archive reads into.
TEST(ReadUpgradeTest, ReaderGivesTheUpgradeOfTheArchivesModel) {
  bcfcommon::WriteResult written = bcf21::WriteArchive(*MakeLargeRoot());
  ASSERT_TRUE(written.ok);
  std::vector<uint8_t> archive;
  ASSERT_TRUE(bcfcommon::WriteZip(archive, written.entries));

  bcfcommon::ReadResult<bcf21::BCF> older =
      bcf21::ReadArchive(bcfcommon::ReadZip(archive).entries, "2.1");
  ASSERT_TRUE(older.ok);
  const std::unique_ptr<BCF> expected = ConvertFromBCF21(older.object);
  // The reader notes where each topic was read and converts it there: with
  // every task on the calling thread, and spread over the pool.
  for (unsigned workers : {1u, 0u}) {
    SCOPED_TRACE(workers);
    bcfcommon::SetWorkerLimit(workers);
    ReadResult read = Reader::Create()->Read(archive);
    ASSERT_EQ(read.status, ReadStatus::Success);
    ASSERT_NE(read.bcf, nullptr);
    EXPECT_EQ(read.bcf->GetTopics().size(), 2u + kExtraTopics);
    bcftest::ExpectSameModel(*expected, *read.bcf);
  }
  bcfcommon::SetWorkerLimit(0);
}

}  // namespace
}  // namespace bcf30
