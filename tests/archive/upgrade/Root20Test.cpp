#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "bcf/archive/Md5.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Project.h"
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
using upgradeoldertest::Root20;
using Values = std::unordered_set<std::string>;

// A null 2.0 or 1.0 root gives an empty 3.0 root.
TEST(Upgrade20RootTest, NullRootsGiveEmptyRoots) {
  const std::unique_ptr<BCF> upgraded[] = {
      ConvertFromBCF20(std::unique_ptr<bcf20::BCF>()),
      ConvertFromBCF10(std::unique_ptr<bcf10::BCF>()),
  };
  for (const std::unique_ptr<BCF>& root : upgraded) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetProject(), nullptr);
    EXPECT_TRUE(root->GetTopics().empty());
    EXPECT_TRUE(root->GetFiles().empty());
    EXPECT_TRUE(root->GetDocuments().empty());
    for (int kind = 1; kind <= 7; ++kind) {
      EXPECT_EQ(root->GetList(static_cast<ExtensionKind>(kind)), nullptr);
    }
  }
}

// A project needs its id, as in 2.1; the lists are the 2.0 lists in the
// slots they come from, a kind 3.0 does not know becoming none; absent
// lists stay absent, and there are never Stages.
TEST(Upgrade20RootTest, ProjectAndLists) {
  struct Case {
    const char* name;
    std::optional<std::string> id;
    bool expected;
  };
  const Case cases[] = {
      {"none", std::nullopt, false},
      {"id", "P-2", true},
      {"empty id", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Root20 older(std::make_unique<bcf20::BCFImpl>());
    if (c.id) {
      bcf20::ProjectImpl project(*c.id);
      project.SetName("Tower");
      older.impl.SetProject(&project);
    }
    std::unique_ptr<BCF> upgraded = older.Upgrade();
    ASSERT_EQ(upgraded->GetProject() != nullptr, c.expected);
    if (!c.expected) continue;
    EXPECT_EQ(upgraded->GetProject()->GetProjectId(), *c.id);
    EXPECT_EQ(upgraded->GetProject()->GetName(), "Tower");
  }

  Root20 older(std::make_unique<bcf20::BCFImpl>());
  bcf20test::SetValues(older.impl, bcf20::ExtensionKind::TopicType,
                       {"Issue", ""});
  bcf20test::SetValues(older.impl, bcf20::ExtensionKind::User, {"alice"});
  bcf20test::SetValues(older.impl, bcf20::ExtensionKind::SnippetType, {});
  // A list of a kind of its own in the labels' slot, as only code can put
  // it there (7 is the 3.0 Stage, which 2.0 does not have).
  auto odd = std::make_unique<bcf20::ExtensionImpl>(
      static_cast<bcf20::ExtensionKind>(7));
  odd->AddValue("L");
  ASSERT_TRUE(
      older.impl.SetList(bcf20::ExtensionKind::TopicLabel, std::move(odd)));
  std::unique_ptr<BCF> upgraded = older.Upgrade();
  struct Expected {
    ExtensionKind slot;
    std::optional<Values> values;
    ExtensionKind kind;
  };
  const Expected expected[] = {
      {ExtensionKind::TopicType, Values{"Issue", ""}, ExtensionKind::TopicType},
      {ExtensionKind::TopicStatus, std::nullopt, {}},
      {ExtensionKind::Priority, std::nullopt, {}},
      {ExtensionKind::TopicLabel, Values{"L"}, ExtensionKind::None},
      {ExtensionKind::User, Values{"alice"}, ExtensionKind::User},
      {ExtensionKind::SnippetType, Values{}, ExtensionKind::SnippetType},
      {ExtensionKind::Stage, std::nullopt, {}},
  };
  for (const Expected& e : expected) {
    upgradeoldertest::ExpectList(*upgraded, e.slot, e.values, e.kind);
  }
}

// After a 2.0 upgrade nothing is collected into the lists: a topic
// without type, status or author gets "Unknown" for each, unlisted, and a
// list the archive lacked stays absent, so writing the root as 3.0 leaves
// those values out and reports it.
TEST(Upgrade20RootTest, NothingIsCollectedIntoTheLists) {
  Root20 older(std::make_unique<bcf20::BCFImpl>());
  bcf20test::SetValues(older.impl, bcf20::ExtensionKind::TopicType,
                       {"Issue"});
  bcf20::TopicImpl& topic = older.AddTopic(kGuidA);
  ASSERT_TRUE(topic.SetTopicType(std::nullopt));
  ASSERT_TRUE(topic.SetTopicStatus(std::nullopt));

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
  EXPECT_EQ(converted.GetTopicType(), "Unknown");
  EXPECT_EQ(converted.GetTopicStatus(), "Unknown");
  EXPECT_EQ(converted.GetCreationAuthor(), "Unknown");
  ASSERT_NE(upgraded->GetTopicTypes(), nullptr);
  EXPECT_EQ(upgraded->GetTopicTypes()->GetValues(), Values{"Issue"});
  EXPECT_EQ(upgraded->GetTopicStatuses(), nullptr);
  EXPECT_EQ(upgraded->GetUsers(), nullptr);
  EXPECT_FALSE(WriteArchive(*upgraded).ok);
}

// Header files keep their key, the topic's Guid text, '/', and the
// reference as it stands, as in the 2.1 upgrade; the 3.0 writer puts a
// file the 2.0 archive kept at its root ("../model.ifc") there again.
TEST(Upgrade20RootTest, HeaderFilesKeepTheirKey) {
  Root20 older;
  bcf20::TopicImpl& topic = older.AddTopic(kGuidA);
  for (const char* reference : {"../model.ifc", "missing.ifc"}) {
    bcf20::FileReferenceImpl file;
    file.SetReference(std::string(reference));
    file.SetIsExternal(false);
    topic.AddFile(file);
  }
  ASSERT_TRUE(older.impl.SetFile(kGuidA, "../model.ifc", Bytes("model")));

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const std::string folder = bcfcommon::FormatGuid(kGuidA, false);
  const bcfcommon::FileMap expected = {
      {folder + "/../model.ifc", Bytes("model")}};
  EXPECT_EQ(upgraded->GetFiles(), expected);
  bcfcommon::WriteResult written = WriteArchive(*upgraded);
  ASSERT_EQ(written.entries.count("model.ifc"), 1u);
  EXPECT_EQ(written.entries.at("model.ifc"), Bytes("model"));
}

// ---- A 3.0 model through 2.0 and back ----

const std::vector<uint8_t> kPlan = Bytes("bytes of the plan");

// A 3.0 model with what 2.0 can hold and some of what it cannot.
void BuildModel(BCFImpl& root) {
  root.SetProject(std::make_unique<ProjectImpl>("P-7"));
  ASSERT_TRUE(root.GetProject()->SetName("Tower"));
  using bcftest::SetValues;
  SetValues(root, ExtensionKind::TopicType, {"Clash"});
  SetValues(root, ExtensionKind::TopicStatus, {"Open"});
  SetValues(root, ExtensionKind::Priority, {"High"});
  SetValues(root, ExtensionKind::TopicLabel, {"Walls"});
  SetValues(root, ExtensionKind::User, {"alice"});
  SetValues(root, ExtensionKind::SnippetType, {"IFC4"});
  SetValues(root, ExtensionKind::Stage, {"Design"});
  const Guid plan = upgrade21test::DigestGuid(bcfcommon::ComputeMD5(kPlan));
  ASSERT_TRUE(root.SetDocument(plan, kPlan));

  for (const Guid& guid : {kGuidA, kGuidB}) {
    TopicImpl topic(&root, guid, "Wall clash", "Clash", "Open",
                    Date("2024-01-02T03:04:05Z"), "alice");
    ASSERT_TRUE(topic.SetPriority("High"));
    ASSERT_TRUE(topic.AddLabel("Walls"));
    ASSERT_TRUE(topic.SetStage("Design"));
    ASSERT_TRUE(topic.SetAssignedTo("alice"));
    ASSERT_TRUE(topic.SetServerAssignedId("ISSUE-1"));
    topic.SetDueDate(Date("2024-06-01T00:00:00Z"));
    topic.SetModifiedDate(Date("2024-01-05T00:00:00Z"));
    ASSERT_TRUE(topic.SetModifiedAuthor("alice"));
    ASSERT_TRUE(topic.SetDescription("Two walls meet."));
    topic.SetIndex(4);
    topic.AddReferenceLink("https://example.com/issue/1");
    topic.AddReferenceLink("https://example.com/issue/2");
    topic.AddRelatedTopic(kGuidC);
    SnippetImpl snippet(&root);
    ASSERT_TRUE(snippet.SetReference("snippet.ifc"));
    ASSERT_TRUE(snippet.SetReferenceSchema("https://example.com/ifc.xsd"));
    ASSERT_TRUE(snippet.SetSnippetType("IFC4"));
    snippet.SetSnippetData(Bytes("ISO-10303-21;"));
    topic.SetBimSnippet(&snippet);
    FileReferenceImpl file;
    ASSERT_TRUE(file.SetFilename("model.ifc"));
    ASSERT_TRUE(file.SetReference("../model.ifc"));
    file.SetIsExternal(false);
    topic.AddFile(file);
    ASSERT_TRUE(root.SetFile(guid, "../model.ifc", Bytes("model")));
    DocumentReferenceImpl stored;
    ASSERT_TRUE(stored.SetDocumentGuidOrUrl(plan));
    ASSERT_TRUE(stored.SetFilename("plan.pdf"));
    ASSERT_TRUE(stored.SetDescription("Plan"));
    ASSERT_TRUE(stored.SetDocumentDescription("The floor plan"));
    topic.AddDocumentReference(stored);
    DocumentReferenceImpl outside;
    ASSERT_TRUE(outside.SetDocumentGuidOrUrl(
        std::string("https://example.com/spec.pdf")));
    topic.AddDocumentReference(outside);
    CommentImpl comment(&root, kGuidC, Date("2024-01-03T00:00:00Z"), "alice",
                        "Moved the wall.");
    ASSERT_TRUE(comment.SetViewpoint(kGuidC));
    comment.SetModifiedDate(Date("2024-01-04T00:00:00Z"));
    topic.AddComment(comment);

    // Topic A's view shows everything but B, topic B's only A and B.
    const bool allButB = guid == kGuidA;
    VisualizationInfoImpl view(kGuidC);
    const ComponentImpl a(kGuidA, "System", std::nullopt);
    const ComponentImpl b(kGuidB, std::nullopt, "tool");
    ComponentVisibilityImpl visibility;
    visibility.SetDefaultVisibility(allButB);
    visibility.AddException(b);
    if (!allButB) visibility.AddException(a);
    const ViewSetupHintsImpl hints(true, true, false);
    visibility.SetViewSetupHints(&hints);
    view.SetVisibility(&visibility);
    if (allButB) {
      view.AddSelection(a);
      ComponentColoringImpl red("FF0000");
      red.AddComponent(ComponentImpl(kGuidC, std::nullopt, std::nullopt));
      view.AddColoring(red);
    }
    upgradeoldertest::AddRoundTripGeometry(view);
    topic.AddViewpoint(upgradeoldertest::RoundTripViewpoint(kGuidC, view));
    root.AddTopic(topic);
  }
}

// What 2.0 cannot hold, taken out of a model: one line per member.
void TakeOutWhatTwoZeroCannotHold(BCFImpl& root) {
  root.SetStages(nullptr);
  for (auto& [guid, topic] : root.MutableTopics()) {
    while (topic->RemoveReferenceLink(1)) {}  // one reference link
    topic->SetDueDate(std::nullopt);
    ASSERT_TRUE(topic->SetStage(std::nullopt));
    ASSERT_TRUE(topic->SetServerAssignedId(std::nullopt));
    for (const auto& reference : topic->GetDocumentReferences()) {
      ASSERT_TRUE(reference->SetDocumentDescription(std::nullopt));
    }
    for (const auto& [key, viewpoint] : topic->GetViewpoints()) {
      viewpoint->SetIndex(std::nullopt);
      viewpoint->SetSnapshotFormat(kSnapshotFormatPng);  // 2.0 names no format
      const auto& info = viewpoint->GetVisualizationInfo();
      info->GetVisibility()->SetViewSetupHints(nullptr);
      ASSERT_TRUE(info->GetPerspectiveCamera()->SetAspectRatio(
          kDefaultAspectRatio));
    }
  }
}

// The 2.0 root that writing source as 2.0 builds: the project, the six
// lists, the topics built from the 3.0 ones, each internal document named
// from the topic folder by two dots and its file name and stored under
// that path, and the header files under their references.
std::unique_ptr<bcf20::BCFImpl> TwoZeroOf(const BCF& source) {
  auto root = std::make_unique<bcf20::BCFImpl>();
  if (source.GetProject()) {
    root->TakeProject(
        std::make_unique<bcf20::ProjectImpl>(*source.GetProject()));
  }
  for (int kind = 1; kind <= 6; ++kind) {
    if (const auto& list = source.GetList(static_cast<ExtensionKind>(kind))) {
      EXPECT_TRUE(root->SetList(static_cast<bcf20::ExtensionKind>(kind),
                                std::make_unique<bcf20::ExtensionImpl>(*list)));
    }
  }
  for (const auto& [guid, topic] : source.GetTopics()) {
    auto older = std::make_unique<bcf20::TopicImpl>(*topic, root.get());
    const auto& references = topic->GetDocumentReferences();
    for (size_t i = 0; i < references.size(); ++i) {
      bcf20::DocumentReference& reference = *older->GetDocumentReferences()[i];
      if (reference.GetIsExternal()) continue;
      const Guid document = bcfcommon::ParseGuid(
          reference.GetReferencedDocument().value_or(std::string()));
      const std::string path = "../" + *references[i]->GetFilename();
      reference.SetReferencedDocument(path);
      EXPECT_TRUE(root->SetDocument(guid, path, source.GetDocument(document)));
    }
    for (const auto& file : topic->GetFiles()) {
      if (file->GetIsExternal() || !file->GetReference()) continue;
      EXPECT_TRUE(root->SetFile(guid, *file->GetReference(),
                                source.GetFile(guid, *file->GetReference())));
    }
    root->MutableTopics().emplace(guid, std::move(older));
  }
  return root;
}

// A 3.0 model taken into the 2.0 model and upgraded again is the model it
// was, less what 2.0 cannot hold: a view that shows only some components
// still shows only those, and each stored document comes back under the
// Guid of its bytes.
TEST(Upgrade20RootTest, ThreeZeroModelThroughTwoZeroAndBack) {
  BCFImpl original;
  BuildModel(original);
  std::unique_ptr<bcf20::BCF> older = TwoZeroOf(original);
  std::unique_ptr<BCF> upgraded = ConvertFromBCF20(older);

  BCFImpl expected;
  BuildModel(expected);
  TakeOutWhatTwoZeroCannotHold(expected);
  bcftest::ExpectSameModel(expected, *upgraded);
  EXPECT_EQ(upgraded->GetDocuments().size(), 1u);
}

}  // namespace
}  // namespace bcf30
