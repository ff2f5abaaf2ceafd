#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FromBCF30.h"
#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Geometry.h"
#include "tests/archive/upgrade/Upgrade21TestSupport.h"
#include "tests/archive/upgrade/UpgradeOlderTestSupport.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/ModelFixtures.h"

namespace bcf30 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::kGuidC;
using bcfcommon::Guid;
using bcfcommon::PointImpl;
using bcftest::Date;
using upgrade21test::Bytes;
using upgradeoldertest::Root10;
using Values = std::unordered_set<std::string>;

// 1.0 has no lists; what the reader adds after the upgrade gives every
// topic's "Unknown" type, status and author and every comment author a
// list to be in, and an archive without topics the three empty lists 3.0
// topics draw from. Nothing else is listed, and there is no project.
TEST(Upgrade10RootTest, ListsAfterTheReadersCollection) {
  Root10 older;
  bcf10::TopicImpl& first = older.AddTopic(kGuidA);
  bcf10::TopicImpl& second = older.AddTopic(kGuidB);
  for (const char* author : {"alice", "bob"}) {
    bcf10::CommentImpl comment(author[0] == 'a' ? kGuidB : kGuidC);
    ASSERT_TRUE(comment.SetAuthor(author));
    first.AddComment(comment);
  }
  bcf10::CommentImpl blank(kGuidA);
  ASSERT_TRUE(blank.SetAuthor(""));
  second.AddComment(blank);

  std::unique_ptr<BCF> upgraded =
      upgradeoldertest::UpgradeAsTheReaderDoes(older);
  EXPECT_EQ(upgraded->GetProject(), nullptr);
  struct Expected {
    ExtensionKind kind;
    std::optional<Values> values;
  };
  const Expected expected[] = {
      {ExtensionKind::TopicType, Values{"Unknown"}},
      {ExtensionKind::TopicStatus, Values{"Unknown"}},
      {ExtensionKind::Priority, std::nullopt},
      {ExtensionKind::TopicLabel, std::nullopt},
      {ExtensionKind::User, Values{"Unknown", "alice", "bob", ""}},
      {ExtensionKind::SnippetType, std::nullopt},
      {ExtensionKind::Stage, std::nullopt},
  };
  for (const Expected& e : expected) {
    upgradeoldertest::ExpectList(*upgraded, e.kind, e.values, e.kind);
  }

  std::unique_ptr<BCF> empty =
      upgradeoldertest::UpgradeAsTheReaderDoes(Root10());
  for (ExtensionKind kind : {ExtensionKind::TopicType,
                             ExtensionKind::TopicStatus, ExtensionKind::User}) {
    ASSERT_NE(empty->GetList(kind), nullptr);
    EXPECT_EQ(empty->GetList(kind)->GetKind(), kind);
    EXPECT_TRUE(empty->GetList(kind)->GetValues().empty());
  }
  EXPECT_EQ(empty->GetPriorities(), nullptr);
}

// The lists a root holds stay as they are.
TEST(Upgrade10RootTest, RequiredListsAreAddedOnlyWhereMissing) {
  BCFImpl root;
  bcftest::SetValues(root, ExtensionKind::User, {"carol"});
  AddRequiredExtensions(root);
  ASSERT_NE(root.GetUsers(), nullptr);
  EXPECT_EQ(root.GetUsers()->GetValues(), Values{"carol"});
  ASSERT_NE(root.GetTopicTypes(), nullptr);
  ASSERT_NE(root.GetTopicStatuses(), nullptr);
  EXPECT_EQ(root.GetTopicTypes()->GetKind(), ExtensionKind::TopicType);
  EXPECT_EQ(root.GetTopicStatuses()->GetKind(), ExtensionKind::TopicStatus);
}

// ---- A 3.0 model through 1.0 and back ----

const Guid kSmallerView =
    bcfcommon::ParseGuid("0aaaaaaa-0000-4000-8000-000000000000");
const Guid kLargerView =
    bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000000");

// A 3.0 model with much that 1.0 cannot hold.
void BuildModel(BCFImpl& root) {
  root.SetProject(std::make_unique<ProjectImpl>("P-7"));
  using bcftest::SetValues;
  SetValues(root, ExtensionKind::TopicType, {"Clash"});
  SetValues(root, ExtensionKind::TopicStatus, {"Open"});
  SetValues(root, ExtensionKind::Priority, {"High"});
  SetValues(root, ExtensionKind::User, {"alice", "bob"});

  TopicImpl topic(&root, kGuidA, "Wall clash", "Clash", "Open",
                  Date("2024-01-02T03:04:05Z"), "alice");
  ASSERT_TRUE(topic.SetPriority("High"));
  ASSERT_TRUE(topic.SetDescription("Two walls meet."));
  topic.AddReferenceLink("https://example.com/issue/1");
  topic.AddReferenceLink("https://example.com/issue/2");
  topic.AddRelatedTopic(kGuidC);
  for (const char* reference : {"../model.ifc", "outside.ifc"}) {
    FileReferenceImpl file;
    ASSERT_TRUE(file.SetFilename("Model"));
    ASSERT_TRUE(file.SetReference(std::string(reference)));
    file.SetIsExternal(reference[0] != '.');
    ASSERT_TRUE(file.SetIfcProject(kGuidB));
    topic.AddFile(file);
  }
  ASSERT_TRUE(root.SetFile(kGuidA, "../model.ifc", Bytes("model")));
  CommentImpl comment(&root, kGuidB, Date("2024-01-03T00:00:00Z"), "bob",
                      "Moved the wall.");
  ASSERT_TRUE(comment.SetViewpoint(kSmallerView));
  comment.SetModifiedDate(Date("2024-01-04T00:00:00Z"));
  topic.AddComment(comment);
  topic.AddComment(CommentImpl(&root, kGuidC, Date("2024-01-05T00:00:00Z"),
                               "alice", std::nullopt));

  for (const Guid& guid : {kLargerView, kSmallerView}) {
    VisualizationInfoImpl view(guid);
    view.AddSelection(ComponentImpl(kGuidA, "System", std::nullopt));
    view.AddSelection(ComponentImpl(kGuidB, std::nullopt, "tool"));
    ComponentVisibilityImpl visibility;
    visibility.SetDefaultVisibility(false);
    visibility.AddException(ComponentImpl(kGuidC, std::nullopt, std::nullopt));
    view.SetVisibility(&visibility);
    upgradeoldertest::AddRoundTripGeometry(view);
    topic.AddViewpoint(upgradeoldertest::RoundTripViewpoint(guid, view));
  }
  root.AddTopic(topic);
  root.AddTopic(TopicImpl(&root, kGuidB, "Bare", "Clash", "Open",
                          Date("2024-02-02T00:00:00Z"), "bob"));
}

// What 1.0 holds of a 3.0 model: no project, lists or documents; of a
// topic its Guid, title and these, one line each (all else, type, status
// and creation date and author included, it cannot hold).
std::unique_ptr<BCFImpl> WhatOneZeroHolds(const BCF& model) {
  auto root = std::make_unique<BCFImpl>();
  for (const auto& [guid, topic] : model.GetTopics()) {
    TopicImpl held(root.get(), guid, topic->GetTitle(), "Unknown", "Unknown",
                   bcfcommon::DefaultDateTime(), "Unknown");
    // The first reference link.
    if (!topic->GetReferenceLinks().empty()) {
      held.AddReferenceLink(topic->GetReferenceLinks().front());
    }
    // Each header file under its stored name, the last component of its
    // Reference: internal with its bytes when the archive held them.
    for (const auto& file : topic->GetFiles()) {
      const std::string reference = file->GetReference().value_or("");
      const std::string name =
          reference.substr(reference.find_last_of("/\\") + 1);
      const std::optional<std::vector<uint8_t>> bytes =
          model.GetFile(guid, reference);
      FileReferenceImpl stored(*file);
      EXPECT_TRUE(stored.SetFilename(name));
      EXPECT_TRUE(stored.SetReference(
          bytes ? std::optional<std::string>(name) : std::nullopt));
      stored.SetIsExternal(!bytes);
      held.AddFile(stored);
      if (bytes) {
        EXPECT_TRUE(root->SetFile(guid, name, bytes));
      }
    }
    // Each comment's Guid, date, author and text (present, also empty).
    for (const auto& [key, comment] : topic->GetComments()) {
      held.AddComment(CommentImpl(root.get(), comment->GetGuid(),
                                  comment->GetDate(), comment->GetAuthor(),
                                  comment->GetComment().value_or("")));
    }
    // The viewpoint of the smallest Guid, under the topic's, its snapshot
    // as PNG, its view's selection, camera (aspect ratio 2.0), lines and
    // clipping planes.
    if (!topic->GetViewpoints().empty()) {
      const Viewpoint* first = nullptr;
      for (const auto& [key, viewpoint] : topic->GetViewpoints()) {
        if (first == nullptr || key < first->GetGuid()) first = viewpoint.get();
      }
      const VisualizationInfo& view = *first->GetVisualizationInfo();
      VisualizationInfoImpl info(guid);
      for (const auto& component : view.GetSelection()) {
        info.AddSelection(*component);
      }
      PerspectiveCameraImpl camera(*view.GetPerspectiveCamera());
      EXPECT_TRUE(camera.SetAspectRatio(kDefaultAspectRatio));
      info.SetPerspectiveCamera(camera);
      for (const auto& line : view.GetLines()) info.AddLine(*line);
      for (const auto& plane : view.GetClippingPlanes()) {
        info.AddClippingPlane(*plane);
      }
      ViewpointImpl viewpoint(guid);
      viewpoint.SetVisualizationInfo(&info);
      viewpoint.SetSnapshotFormat(kSnapshotFormatPng);
      EXPECT_TRUE(viewpoint.SetSnapshot(first->GetSnapshot()));
      held.AddViewpoint(viewpoint);
    }
    root->AddTopic(held);
  }
  return root;
}

// A 3.0 model taken into the 1.0 model and upgraded again, the reader's
// lists added to both, is what 1.0 holds of it: its model files among it.
TEST(Upgrade10RootTest, ThreeZeroModelThroughOneZeroAndBack) {
  BCFImpl original;
  BuildModel(original);
  bcfcommon::ReadResult<bcf10::BCF> older = bcf10::ConvertFromBCF30(original);
  ASSERT_TRUE(older.ok);
  std::unique_ptr<BCF> upgraded = ConvertFromBCF10(older.object);
  auto& root = dynamic_cast<BCFImpl&>(*upgraded);
  AddRequiredExtensions(root);
  CollectExtensionValues(root);

  std::unique_ptr<BCFImpl> expected = WhatOneZeroHolds(original);
  AddRequiredExtensions(*expected);
  CollectExtensionValues(*expected);
  bcftest::ExpectSameModel(*expected, *upgraded);
  EXPECT_EQ(upgraded->GetFile(kGuidA, "model.ifc"), Bytes("model"));
}

// The same through the files: the engine writes the 3.0 model as 1.0 and
// reads it back down the 1.0 road.
TEST(Upgrade10RootTest, ThreeZeroModelThroughOneZeroFilesAndBack) {
  BCFImpl original;
  BuildModel(original);
  SerializeResult written =
      Writer::Create()->Serialize(original, Version::BCF10);
  ASSERT_EQ(written.status, WriteStatus::Success);
  ReadResult read = Reader::Create()->Read(written.archive);
  ASSERT_EQ(read.status, ReadStatus::Success);

  std::unique_ptr<BCFImpl> expected = WhatOneZeroHolds(original);
  AddRequiredExtensions(*expected);
  CollectExtensionValues(*expected);
  bcftest::ExpectSameModel(*expected, *read.bcf);
  EXPECT_EQ(read.bcf->GetFile(kGuidA, "model.ifc"), Bytes("model"));
}

}  // namespace
}  // namespace bcf30
