// The reader's upgrade of a 2.x model: it converts each topic's views in
// the task that read the topic, takes the model over and converts the
// topics in parallel tasks, destroying each older topic once converted;
// what it gives is what the upgrade that only reads the model gives.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Zip.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Component.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf20/VisualizationInfo.h"
#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/Component.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf21/VisualizationInfo.h"
#include "bcf/common/Tasks.h"
#include "tests/bcf20/FilesTestSupport.h"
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

// A view of an extra topic: a few components, selected, coloured and
// hidden as each version holds them, so that many topics' views are
// upgraded in the reading tasks.
std::unique_ptr<bcf21::VisualizationInfo> ExtraView(const Guid& guid, int t,
                                                    const bcf21::BCFImpl&) {
  auto info = std::make_unique<bcf21::VisualizationInfoImpl>(guid);
  for (int c = 0; c < 4; ++c) {
    bcf21::ComponentImpl component(Guid(0x5000 + c, 0x6000 + t), std::nullopt,
                                   "element-" + std::to_string(c));
    info->AddSelection(component);
    if (c == 3) info->GetVisibility().AddException(component);
  }
  return info;
}

std::unique_ptr<bcf20::VisualizationInfo> ExtraView(const Guid& guid, int t,
                                                    const bcf20::BCFImpl&) {
  auto info = std::make_unique<bcf20::VisualizationInfoImpl>(guid);
  for (int c = 0; c < 4; ++c) {
    bcf20::ComponentImpl component;
    static_cast<void>(component.SetIfcGuid(Guid(0x5000 + c, 0x6000 + t)));
    component.SetSelected(c % 2 == 0);
    component.SetVisible(c != 3);
    if (c == 1) static_cast<void>(component.SetColor("FF0000"));
    info->AddComponent(component);
  }
  return info;
}

// The version's root with many more topics, each with a viewpoint
// holding a view and a snapshot; topic(root, guid, t) makes each topic.
template <class Root, class ViewpointImpl, class MakeTopic>
std::unique_ptr<Root> WithViewedTopics(std::unique_ptr<Root> root,
                                       MakeTopic&& topicFor) {
  for (int t = 0; t < kExtraTopics; ++t) {
    const Guid guid(0x7000 + t, 0x8000 + t);
    auto topic = topicFor(root.get(), guid, t);
    ViewpointImpl viewpoint(Guid(0x9000 + t, 0xa000 + t));
    viewpoint.SetVisualizationInfo(
        ExtraView(viewpoint.GetGuid(), t, *root).get());
    static_cast<void>(viewpoint.SetSnapshot(Pattern(t, 500 + t)));
    topic->AddViewpoint(viewpoint);
    root->GetTopics().emplace(guid, std::move(topic));
  }
  return root;
}

// An archive of root's version through the reader gives the upgrade of
// the model that the archive reads into, which convert makes.
template <class Root, class WriteOlder, class ReadOlder, class Convert>
void ExpectReaderGivesUpgrade(const Root& root, const char* version,
                              WriteOlder&& writeOlder, ReadOlder&& readOlder,
                              Convert&& convert, size_t topics) {
  bcfcommon::WriteResult written = writeOlder(root);
  ASSERT_TRUE(written.ok);
  std::vector<uint8_t> archive;
  ASSERT_TRUE(bcfcommon::WriteZip(archive, written.entries));

  auto older = readOlder(bcfcommon::ReadZip(archive).entries, version);
  ASSERT_TRUE(older.ok);
  const std::unique_ptr<BCF> expected = convert(older.object);
  // The reader notes where each topic was read and converts it there: with
  // every task on the calling thread, and spread over the pool.
  for (unsigned workers : {1u, 0u}) {
    SCOPED_TRACE(workers);
    bcfcommon::SetWorkerLimit(workers);
    ReadResult read = Reader::Create()->Read(archive);
    ASSERT_EQ(read.status, ReadStatus::Success);
    ASSERT_NE(read.bcf, nullptr);
    EXPECT_EQ(read.bcf->GetTopics().size(), topics);
    bcftest::ExpectSameModel(*expected, *read.bcf);
  }
  bcfcommon::SetWorkerLimit(0);
}

// Each version's rich root has one view with bitmaps, upgraded with its
// topic, and one without, upgraded as the topic is read; so have the
// extra topics.
TEST(ReadUpgradeTest, ReaderGivesTheUpgradeOfTheArchivesModel) {
  {
    SCOPED_TRACE("2.1");
    std::unique_ptr<bcf21::BCFImpl> root =
        WithViewedTopics<bcf21::BCFImpl, bcf21::ViewpointImpl>(
            MakeLargeRoot(), [](bcf21::BCF* owner, const Guid& guid, int t) {
              auto topic = std::make_unique<bcf21::TopicImpl>(owner, guid);
              static_cast<void>(topic->SetTitle("Viewed " + std::to_string(t)));
              static_cast<void>(topic->SetTopicType(std::string("Clash")));
              static_cast<void>(topic->SetCreationDate(
                  bcftest::Date("2017-05-22T07:51:00Z")));
              static_cast<void>(topic->SetCreationAuthor("bob@example.com"));
              return topic;
            });
    ExpectReaderGivesUpgrade(
        *root, "2.1",
        &bcf21::WriteArchive,
        [](bcfcommon::FileMap entries, const char* version) {
          return bcf21::ReadArchive(entries, version);
        },
        &ConvertFromBCF21,
        2u + 2 * kExtraTopics);
  }
  {
    SCOPED_TRACE("2.0");
    std::unique_ptr<bcf20::BCFImpl> root =
        WithViewedTopics<bcf20::BCFImpl, bcf20::ViewpointImpl>(
            bcf20test::MakeRichRoot(),
            [](bcf20::BCF* owner, const Guid& guid, int t) {
              return std::make_unique<bcf20::TopicImpl>(
                  owner, guid, "Viewed " + std::to_string(t), "Clash", "Open");
            });
    ExpectReaderGivesUpgrade(
        *root, "2.0",
        &bcf20::WriteArchive,
        [](bcfcommon::FileMap entries, const char* version) {
          return bcf20::ReadArchive(entries, version);
        },
        &ConvertFromBCF20,
        2u + kExtraTopics);
  }
}

// A topic's views upgraded as it is read: of each rich root's topic, the
// view without bitmaps is held converted and the one with bitmaps waits
// for the upgrade. A copy of a viewpoint holds a copy, setting a view
// drops it, and both conversions give the model of the root as it was.
template <class Root, class RootImpl, class ViewpointImpl, class MakeRoot,
          class Convert, class Upgrade>
void ExpectViewsUpgradedEarlyGiveTheModel(MakeRoot&& make, Convert&& convert,
                                          Upgrade&& upgrade) {
  const std::unique_ptr<BCF> expected = convert(std::unique_ptr<Root>(make()));
  std::unique_ptr<Root> older(make());
  size_t held = 0;
  size_t waiting = 0;
  for (auto& [guid, topic] : static_cast<RootImpl&>(*older).GetTopics()) {
    UpgradeTopicViews(*topic);
    for (const auto& [key, viewpoint] : topic->GetViewpoints()) {
      auto& impl = dynamic_cast<ViewpointImpl&>(*viewpoint);
      if (impl.GetUpgradedInfo()) {
        ++held;
        EXPECT_EQ(impl.GetVisualizationInfo(), nullptr);
        ViewpointImpl copy(impl);
        ASSERT_NE(copy.GetUpgradedInfo(), nullptr);
        EXPECT_NE(copy.GetUpgradedInfo(), impl.GetUpgradedInfo());
        copy.SetVisualizationInfo(nullptr);
        EXPECT_EQ(copy.GetUpgradedInfo(), nullptr);
      } else if (const auto& info = impl.GetVisualizationInfo()) {
        ++waiting;
        EXPECT_FALSE(info->GetBitmaps().empty());
      }
    }
  }
  EXPECT_EQ(held, 1u);
  EXPECT_EQ(waiting, 1u);
  const std::unique_ptr<BCF> read = convert(older);
  bcftest::ExpectSameModel(*expected, *read);
  bcftest::ExpectSameModel(*expected, *upgrade(std::move(older)));
}

TEST(ReadUpgradeTest, ViewsUpgradedAsTopicsAreReadGiveTheSameModel) {
  {
    SCOPED_TRACE("2.1");
    ExpectViewsUpgradedEarlyGiveTheModel<bcf21::BCF, bcf21::BCFImpl,
                                         bcf21::ViewpointImpl>(
        [] { return bcf21test::MakeRichRoot(); },
        &ConvertFromBCF21, &UpgradeBCF21);
  }
  {
    SCOPED_TRACE("2.0");
    ExpectViewsUpgradedEarlyGiveTheModel<bcf20::BCF, bcf20::BCFImpl,
                                         bcf20::ViewpointImpl>(
        [] { return bcf20test::MakeRichRoot(); },
        &ConvertFromBCF20, &UpgradeBCF20);
  }
}

}  // namespace
}  // namespace bcf30
