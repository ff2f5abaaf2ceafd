/*
 * Checks the step from a 2.1 root to a 3.0 root: a null root, the project, the extension lists,
 * topic keys, header files, and a 3.0 model taken down to 2.1 and up again. The tests build the
 * 2.1 root in memory, through the `impl` of a Root21 or by filling the slots its getters expose,
 * and then call Upgrade(). One test goes on to WriteArchive, since the stored key of a header file
 * and the place it gets in the archive differ. No list values are collected after the upgrade, so
 * what the tests compare is the conversion's own result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Viewpoint.h"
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
using bcftest::Date;
using upgrade21test::Bytes;
using upgrade21test::Root21;
using Values = std::unordered_set<std::string>;

// A null root still yields a usable root, one without project, topics or lists, so a caller need
// not test the result for null.
TEST(Upgrade21RootTest, NullRootGivesAnEmptyRoot) {
  std::unique_ptr<BCF> upgraded =
      ConvertFromBCF21(std::unique_ptr<bcf21::BCF>());
  ASSERT_NE(upgraded, nullptr);
  EXPECT_EQ(upgraded->GetProject(), nullptr);
  EXPECT_TRUE(upgraded->GetTopics().empty());
  // 1 to 7 are the numbers of the seven list kinds, Stage being the last. The lists must be absent
  // here, which is not the same as present and empty.
  for (int kind = 1; kind <= 7; ++kind) {
    EXPECT_EQ(upgraded->GetList(static_cast<ExtensionKind>(kind)), nullptr);
  }
}

// A project needs its id: a 2.1 "project.bcfp" without "Project" reads as
// a project with an empty id, which names no project.
TEST(Upgrade21RootTest, Project) {
  // An absent id and an empty one are different inputs with the same outcome: "none" leaves the
  // 2.1 slot null, while "empty id" fills it with a project that the upgrade must drop, its name
  // "Tower" included.
  struct Case {
    const char* name;
    std::optional<std::string> id;  // no value: the 2.1 root has none
    std::optional<std::string> projectName;
    bool expected;
  };
  const Case cases[] = {
      {"none", std::nullopt, std::nullopt, false},
      {"id and name", "P-1", "Tower", true},
      {"id only", "P-2", std::nullopt, true},
      {"blank id kept as it stands", " ", std::nullopt, true},
      {"empty id", "", "Tower", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Root21 older;
    if (c.id) {
      older.impl.GetProject() = bcf21::Project::Create(*c.id);
      older.impl.GetProject()->SetName(c.projectName);
    }
    std::unique_ptr<BCF> upgraded = older.Upgrade();
    // Fatal because the lines below dereference the project. Only the empty string counts as no
    // id: the id " " is one character long, so that row expects a project whose id is still " ".
    ASSERT_EQ(upgraded->GetProject() != nullptr, c.expected);
    if (!c.expected) continue;
    EXPECT_EQ(upgraded->GetProject()->GetProjectId(), *c.id);
    // Both sides are optionals, so the "id only" row demands that a missing name stays missing and
    // does not turn into "".
    EXPECT_EQ(upgraded->GetProject()->GetName(), c.projectName);
  }
}

// The 3.0 lists are the 2.1 lists: each in the slot it came from, absent
// ones stay absent, Stages included; a list kind 3.0 does not know becomes
// none.
TEST(Upgrade21RootTest, ExtensionLists) {
  using bcf21::ExtensionKind;
  // In this test the bare ExtensionKind is the 2.1 enum, because the using declaration above hides
  // the 3.0 one; 3.0 kinds therefore carry their namespace.
  Root21 older;
  bcf21test::SetValues(older.impl, ExtensionKind::TopicType, {"Issue", ""});
  bcf21test::SetValues(older.impl, ExtensionKind::User, {"alice"});
  bcf21test::SetValues(older.impl, ExtensionKind::Stage, {"Design"});
  // Present but without values: it must arrive as an empty list (Values{} below), whereas the
  // untouched TopicStatus and Priority must arrive as no list at all (nullopt).
  bcf21test::SetValues(older.impl, ExtensionKind::SnippetType, {});
  // A list of a kind of its own in the labels' slot, as only code can put
  // it there.
  auto odd = std::make_unique<bcf21::ExtensionImpl>(
      static_cast<ExtensionKind>(9));
  odd->AddValue("L");
  // Slot and kind now disagree: the labels' slot holds a list that calls itself kind 9, outside 1
  // to 7. The upgrade must go by the slot for the place and by the list for the kind, which gives
  // None.
  older.impl.GetTopicLabels() = std::move(odd);

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  struct Expected {
    bcf30::ExtensionKind slot;
    std::optional<Values> values;
    bcf30::ExtensionKind kind;
  };
  const Expected expected[] = {
      {bcf30::ExtensionKind::TopicType, Values{"Issue", ""},
       bcf30::ExtensionKind::TopicType},
      {bcf30::ExtensionKind::TopicStatus, std::nullopt, {}},
      {bcf30::ExtensionKind::Priority, std::nullopt, {}},
      {bcf30::ExtensionKind::TopicLabel, Values{"L"},
       bcf30::ExtensionKind::None},
      {bcf30::ExtensionKind::User, Values{"alice"},
       bcf30::ExtensionKind::User},
      {bcf30::ExtensionKind::SnippetType, Values{},
       bcf30::ExtensionKind::SnippetType},
      {bcf30::ExtensionKind::Stage, Values{"Design"},
       bcf30::ExtensionKind::Stage},
  };
  for (const Expected& e : expected) {
    upgradeoldertest::ExpectList(*upgraded, e.slot, e.values, e.kind);
  }
}

// A null topic stays null under its key; the others are keyed as in 2.1.
TEST(Upgrade21RootTest, TopicsKeepTheirKeys) {
  Root21 older;
  upgrade21test::AddTopic(older.impl, kGuidA);
  // Put straight into the map, as a null topic has no Guid to take a key from.
  older.impl.GetTopics().emplace(kGuidB, nullptr);
  std::unique_ptr<BCF> upgraded = older.Upgrade();
  ASSERT_EQ(upgraded->GetTopics().size(), 2u);
  EXPECT_EQ(upgraded->GetTopics().at(kGuidA)->GetGuid(), kGuidA);
  EXPECT_EQ(upgraded->GetTopics().at(kGuidB), nullptr);
}

// Header files keep their key, the topic's Guid text, '/', and the
// reference as it stands; the 3.0 writer resolves it, so a file the 2.1
// archive kept at its root ("../Estructura.ifc") is written there again.
TEST(Upgrade21RootTest, HeaderFilesKeepTheirKeyAndLandWhereTheyWere) {
  struct File {
    const char* reference;
    bool external;
    const char* stored;  // null: the 2.1 root holds no bytes for it
  };
  // The rows cover bytes at the archive root, bytes in a subfolder named with a backslash, an
  // external reference that has bytes all the same, and two internal references without bytes.
  // Just the first two may leave an entry in the upgraded file map.
  const File files[] = {
      {"../Estructura.ifc", false, "ISO-10303-21; root model"},
      {"models\\local.ifc", false, "ISO-10303-21; local model"},
      {"outside.ifc", true, "bytes of an outside file"},
      {"missing.ifc", false, nullptr},
      {"", false, nullptr},
  };
  Root21 older;
  bcf21::TopicImpl& topic = upgrade21test::AddTopic(older.impl, kGuidA);
  for (const File& f : files) {
    bcf21::FileReferenceImpl file;
    file.SetReference(std::string(f.reference));
    file.SetIsExternal(f.external);
    topic.AddFile(file);
    if (f.stored != nullptr) {
      ASSERT_TRUE(older.impl.SetFile(kGuidA, f.reference, Bytes(f.stored)));
    }
  }

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const std::string folder = bcfcommon::FormatGuid(kGuidA, false);
  const bcfcommon::FileMap expected = {
      {folder + "/../Estructura.ifc", Bytes("ISO-10303-21; root model")},
      {folder + "/models/local.ifc", Bytes("ISO-10303-21; local model")},
  };
  // The whole map is compared, so a surplus entry fails too: "outside.ifc" has stored bytes but is
  // external and must not come along. The key of "models\local.ifc" is expected with a forward
  // slash.
  EXPECT_EQ(upgraded->GetFiles(), expected);
  EXPECT_EQ(upgraded->GetFile(kGuidA, "../Estructura.ifc"),
            Bytes("ISO-10303-21; root model"));

  bcfcommon::WriteResult written = WriteArchive(*upgraded);
  const bcfcommon::FileMap& entries = written.entries;
  // The key folder + "/../Estructura.ifc" resolves to "Estructura.ifc" on writing; the unresolved
  // form must not turn up as an entry name, which is checked below.
  ASSERT_EQ(entries.count("Estructura.ifc"), 1u);
  EXPECT_EQ(entries.at("Estructura.ifc"), Bytes("ISO-10303-21; root model"));
  ASSERT_EQ(entries.count(folder + "/models/local.ifc"), 1u);
  EXPECT_EQ(entries.count(folder + "/../Estructura.ifc"), 0u);
  EXPECT_EQ(entries.count("outside.ifc"), 0u);
  EXPECT_EQ(entries.count(MarkupEntryName(kGuidA)), 1u);
}

// A 3.0 model that 2.1 can hold whole, taken into the 2.1 model and
// upgraded again, is the model it was.
TEST(Upgrade21RootTest, ThreeZeroModelThroughTwoOneAndBack) {
  // Nothing is taken out of this model before the comparison, so a member added here must survive
  // 2.1 or the test fails.
  BCFImpl original;
  original.SetProject(std::make_unique<ProjectImpl>("P-7"));
  ASSERT_TRUE(original.GetProject()->SetName("Tower"));
  using bcftest::SetValues;
  // All seven lists must be set, since the way down to 2.1 dereferences each one. They also hold
  // every type, status, priority, label, user, snippet type and stage that the topics below use.
  SetValues(original, ExtensionKind::TopicType, {"Clash"});
  SetValues(original, ExtensionKind::TopicStatus, {"Open"});
  SetValues(original, ExtensionKind::Priority, {"High"});
  SetValues(original, ExtensionKind::TopicLabel, {"Walls"});
  SetValues(original, ExtensionKind::User, {"alice"});
  SetValues(original, ExtensionKind::SnippetType, {"IFC4"});
  SetValues(original, ExtensionKind::Stage, {"Design"});

  for (const Guid& guid : {kGuidA, kGuidB}) {
    TopicImpl topic(&original, guid, "Wall clash", "Clash", "Open",
                    Date("2024-01-02T03:04:05Z"), "alice");
    ASSERT_TRUE(topic.SetPriority("High"));
    ASSERT_TRUE(topic.AddLabel("Walls"));
    ASSERT_TRUE(topic.SetStage("Design"));
    ASSERT_TRUE(topic.SetAssignedTo("alice"));
    topic.SetDueDate(Date("2024-06-01T00:00:00Z"));
    ASSERT_TRUE(topic.SetDescription("Two walls meet."));
    topic.AddReferenceLink("https://example.com/issue/1");
    topic.AddRelatedTopic(kGuidC);
    SnippetImpl snippet(&original);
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
    // Bytes are kept per topic, so both topics store their own under the same reference.
    ASSERT_TRUE(original.SetFile(guid, "../model.ifc", Bytes("model")));
    CommentImpl comment(&original, kGuidC, Date("2024-01-03T00:00:00Z"),
                        "alice", "Moved the wall.");
    // Names the viewpoint built below, which has the Guid C, and not the view inside it, which has
    // B; mixing up the two Guids on the way would show.
    ASSERT_TRUE(comment.SetViewpoint(kGuidC));
    topic.AddComment(comment);

    VisualizationInfoImpl view(kGuidB);
    view.AddSelection(ComponentImpl(kGuidA, "System", std::nullopt));
    ComponentVisibilityImpl visibility;
    visibility.SetDefaultVisibility(true);
    visibility.AddException(ComponentImpl(kGuidB, std::nullopt, "tool"));
    const ViewSetupHintsImpl hints(true, true, false);
    visibility.SetViewSetupHints(&hints);
    view.SetVisibility(&visibility);
    std::unique_ptr<PerspectiveCamera> camera = PerspectiveCamera::Create(
        bcfcommon::PointImpl(1, 2, 3), bcfcommon::PointImpl(0, 1, 0),
        bcfcommon::PointImpl(0, 0, 1), 50.0);
    view.SetPerspectiveCamera(*camera);
    ViewpointImpl viewpoint(kGuidC);
    viewpoint.SetVisualizationInfo(&view);
    viewpoint.SetIndex(0);
    viewpoint.SetSnapshotFormat(kSnapshotFormatPng);
    // The hex escape ends at 'P', which is no hex digit, so the data is the byte 0x89 followed by
    // "PNG". A letter from A to F in that place would be read as part of the escape.
    ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("\x89PNG")));
    topic.AddViewpoint(viewpoint);
    original.AddTopic(topic);
  }

  Root21 older;
  older.impl.GetProject() =
      std::make_unique<bcf21::ProjectImpl>(*original.GetProject());
  // The cast carries the number over, so this relies on 1 to 7 meaning the same kinds in both
  // enums.
  for (int kind = 1; kind <= 7; ++kind) {
    const Extension& list = *original.GetList(static_cast<ExtensionKind>(kind));
    older.impl.SetList(static_cast<bcf21::ExtensionKind>(kind),
                       std::make_unique<bcf21::ExtensionImpl>(list));
  }
  for (const auto& [guid, topic] : original.GetTopics()) {
    older.impl.GetTopics().emplace(
        guid, std::make_unique<bcf21::TopicImpl>(*topic, &older.impl));
    // The root holds the file bytes, not the topics, so converting the topics does not bring them
    // along. Without this line the upgraded root would lack the files that the original has.
    ASSERT_TRUE(older.impl.SetFile(guid, "../model.ifc", Bytes("model")));
  }

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  bcftest::ExpectSameModel(original, *upgraded);
}

}  // namespace
}  // namespace bcf30
