/*
 * Tests the BCF root by itself, without reading or writing an archive: its project, extension
 * lists, topics, documents, files and client data. Most checks turn on ownership. Projects, lists
 * and topics are stored as deep copies, so the caller keeps its source and later changes to it do
 * not reach the root. The helpers first build a root with the lists and then a topic whose values
 * those lists contain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"

namespace bcf30 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using Bytes = std::vector<uint8_t>;

// Parsed during static initialisation, before a test runs. The lower-case text of kTopic is also
// the folder part of the file keys checked below.
const Guid kTopic = ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
const Guid kDocument = ParseGuid("b1d1b7f0-60b9-457d-ad12-16e0fb997bc5");

// Has no content; it only lets a test tell a filled client data holder from a null one.
class MarkerData : public ClientData {};

std::unique_ptr<Extension> MakeList(ExtensionKind kind,
                                    std::initializer_list<const char*> values) {
  auto list = Extension::Create(kind);
  for (const char* value : values) list->AddValue(value);
  return list;
}

// A root with the lists a topic needs, and one topic of title.
std::unique_ptr<BCF> MakeRootWithLists() {
  auto root = BCF::Create(nullptr);
  // The temporary list lives until the end of this statement and is then destroyed. That is enough
  // because the setter stores a copy and does not keep the pointer.
  root->SetTopicTypes(MakeList(ExtensionKind::TopicType, {"Issue"}).get());
  root->SetTopicStatuses(MakeList(ExtensionKind::TopicStatus, {"Open"}).get());
  root->SetUsers(MakeList(ExtensionKind::User, {"a@example.com"}).get());
  return root;
}

// Every topic made here has the same Guid, so two of them compete for one place in the root. The
// root is passed as the owner; storing the topic is a separate call to AddTopic.
std::unique_ptr<Topic> MakeTopic(BCF* root, const std::string& title) {
  return Topic::Create(root, kTopic, title, "Issue", "Open",
                       *bcfcommon::ParseDateTime("2021-01-01T00:00:00Z"),
                       "a@example.com");
}

TEST(BCFCreateTest, CopiesTheProjectWithoutClientData) {
  auto empty = BCF::Create(nullptr);
  EXPECT_EQ(empty->GetProject(), nullptr);
  EXPECT_TRUE(empty->GetTopics().empty());
  EXPECT_EQ(empty->GetTopicTypes(), nullptr);
  EXPECT_EQ(empty->GetUsers(), nullptr);

  auto project = Project::Create("p-1");
  ASSERT_TRUE(project->SetName(std::string("Tower")));
  project->GetClientData() = std::make_unique<MarkerData>();
  auto root = BCF::Create(project.get());
  ASSERT_NE(root->GetProject(), nullptr);
  // A different address with equal id and name shows a copy. The client data set on the source is
  // not carried over to it.
  EXPECT_NE(root->GetProject().get(), project.get());
  EXPECT_EQ(root->GetProject()->GetProjectId(), "p-1");
  EXPECT_EQ(root->GetProject()->GetName(), "Tower");
  EXPECT_EQ(root->GetProject()->GetClientData(), nullptr);
}

TEST(BCFListTest, SettersStoreDeepCopiesWithTheListsOwnKind) {
  auto root = BCF::Create(nullptr);
  auto statuses = MakeList(ExtensionKind::TopicStatus, {"Open"});
  // A list of statuses is put into the label slot on purpose. The setter called decides the slot,
  // the list keeps its own kind, and the status slot stays null.
  root->SetTopicLabels(statuses.get());
  ASSERT_NE(root->GetTopicLabels(), nullptr);
  EXPECT_NE(root->GetTopicLabels().get(), statuses.get());
  EXPECT_EQ(root->GetTopicLabels()->GetKind(), ExtensionKind::TopicStatus);
  // Changes the source after it was stored; the root's list must still have one value.
  statuses->AddValue("Closed");
  EXPECT_EQ(root->GetTopicLabels()->GetValues().size(), 1u);
  EXPECT_EQ(root->GetTopicStatuses(), nullptr);

  auto users = MakeList(ExtensionKind::User, {"a"});
  root->SetUsers(users.get());
  ASSERT_NE(root->GetUsers(), nullptr);
  root->SetUsers(nullptr);
  EXPECT_EQ(root->GetUsers(), nullptr);
}

// Every slot reaches its own holder, through the interface and by kind.
TEST(BCFListTest, EachKindHasItsOwnSlot) {
  using Getter = const std::unique_ptr<Extension>& (BCF::*)() const;
  using Setter = void (BCF::*)(const Extension*);
  // Ties each kind to the getter and setter of the interface, so that the loop can compare access
  // by name with access by kind.
  struct Slot {
    ExtensionKind kind;
    Getter get;
    Setter set;
  };
  const Slot slots[] = {
      {ExtensionKind::TopicType, &BCF::GetTopicTypes, &BCF::SetTopicTypes},
      {ExtensionKind::TopicStatus, &BCF::GetTopicStatuses,
       &BCF::SetTopicStatuses},
      {ExtensionKind::Priority, &BCF::GetPriorities, &BCF::SetPriorities},
      {ExtensionKind::TopicLabel, &BCF::GetTopicLabels, &BCF::SetTopicLabels},
      {ExtensionKind::User, &BCF::GetUsers, &BCF::SetUsers},
      {ExtensionKind::SnippetType, &BCF::GetSnippetTypes,
       &BCF::SetSnippetTypes},
      {ExtensionKind::Stage, &BCF::GetStages, &BCF::SetStages},
  };
  for (const Slot& slot : slots) {
    BCFImpl root;
    auto list = MakeList(slot.kind, {"v"});
    (root.*slot.set)(list.get());
    // One slot is filled and all seven are looked at: the matching one must be set and the other
    // six must be null, which would expose two slots with one holder.
    for (const Slot& other : slots) {
      const bool same = other.kind == slot.kind;
      EXPECT_EQ((root.*other.get)() != nullptr, same)
          << static_cast<int>(slot.kind) << " " << static_cast<int>(other.kind);
      // The addresses are compared, not the contents: GetList has to return a reference to the
      // very holder that the named getter returns.
      EXPECT_EQ(&root.GetList(other.kind), &(root.*other.get)());
    }
    EXPECT_TRUE(root.SetList(slot.kind, nullptr));
    EXPECT_EQ((root.*slot.get)(), nullptr);
  }
  BCFImpl root;
  // A kind without a slot is refused with false on setting and gives a null holder on getting,
  // also for a number outside the kinds in the table.
  EXPECT_FALSE(
      root.SetList(ExtensionKind::None, MakeList(ExtensionKind::User, {})));
  EXPECT_EQ(root.GetList(ExtensionKind::None), nullptr);
  EXPECT_EQ(root.GetList(static_cast<ExtensionKind>(8)), nullptr);
}

TEST(BCFTopicTest, AddTopicKeepsTheFirstAndStoresACopy) {
  auto root = MakeRootWithLists();
  auto first = MakeTopic(root.get(), "first");
  auto second = MakeTopic(root.get(), "second");
  EXPECT_EQ(root->AddTopic(*first), kTopic);
  // The same Guid is returned although the second topic is not stored, so the return value does
  // not tell the caller whether the topic was taken.
  EXPECT_EQ(root->AddTopic(*second), kTopic);
  ASSERT_EQ(root->GetTopics().size(), 1u);
  const Topic& stored = *root->GetTopics().at(kTopic);
  EXPECT_EQ(stored.GetTitle(), "first");
  EXPECT_NE(&stored, first.get());
  first->SetTitle("changed");
  EXPECT_EQ(stored.GetTitle(), "first");
  // The copy keeps the owner pointer of its source.
  EXPECT_EQ(dynamic_cast<const TopicImpl&>(stored).GetOwner(), root.get());

  // Removing an unknown topic returns false and changes nothing. The reference stored above must
  // not be used after the second call, which destroys its topic.
  EXPECT_FALSE(root->RemoveTopic(kDocument));
  EXPECT_TRUE(root->RemoveTopic(kTopic));
  EXPECT_TRUE(root->GetTopics().empty());
}

TEST(BCFTopicTest, CopyTopicsAndAssignTopicsAreDeep) {
  auto root = MakeRootWithLists();
  root->AddTopic(*MakeTopic(root.get(), "kept"));
  TopicMap source = CopyTopics(root->GetTopics());
  // A null entry is legal in a topic map; copying has to keep the key with a null value and must
  // not dereference it.
  source.emplace(kDocument, nullptr);

  TopicMap copy = CopyTopics(source);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy.at(kDocument), nullptr);
  ASSERT_NE(copy.at(kTopic), nullptr);
  EXPECT_NE(copy.at(kTopic).get(), source.at(kTopic).get());
  copy.at(kTopic)->SetTitle("changed");
  EXPECT_EQ(source.at(kTopic)->GetTitle(), "kept");

  TopicMap target;
  // The target starts with a key that the source lacks. A size of two afterwards, not three, shows
  // that assigning replaces the old content and does not merge.
  target.emplace(ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7"), nullptr);
  AssignTopics(target, source);
  ASSERT_EQ(target.size(), 2u);
  EXPECT_EQ(target.at(kTopic)->GetTitle(), "kept");
  EXPECT_EQ(target.count(kDocument), 1u);
  // Assigning a map to itself must leave it whole; emptying the target before copying would lose
  // everything here.
  AssignTopics(target, target);
  EXPECT_EQ(target.size(), 2u);
  EXPECT_EQ(target.at(kTopic)->GetTitle(), "kept");
}

TEST(BCFDocumentTest, SetDocumentRules) {
  auto root = BCF::Create(nullptr);
  // The nil Guid is refused both with bytes and without. For other Guids nullopt means removal,
  // and the result is false if there was nothing to remove.
  EXPECT_FALSE(root->SetDocument(Guid(), Bytes{1}));
  EXPECT_FALSE(root->SetDocument(Guid(), std::nullopt));
  EXPECT_FALSE(root->SetDocument(kDocument, std::nullopt));  // not stored
  EXPECT_EQ(root->GetDocument(kDocument), std::nullopt);

  EXPECT_TRUE(root->SetDocument(kDocument, Bytes{}));
  EXPECT_EQ(root->GetDocument(kDocument), Bytes{});  // empty, not nullopt
  EXPECT_TRUE(root->SetDocument(kDocument, Bytes{1, 2}));
  EXPECT_EQ(root->GetDocument(kDocument), (Bytes{1, 2}));
  EXPECT_EQ(root->GetDocument(Guid()), std::nullopt);
  EXPECT_TRUE(root->SetDocument(kDocument, std::nullopt));
  EXPECT_EQ(root->GetDocument(kDocument), std::nullopt);
}

TEST(BCFFileTest, NamesAreKeyedAsEntryPaths) {
  auto root = std::make_unique<BCFImpl>();
  EXPECT_TRUE(root->SetFile(kTopic, "a\\b.png", Bytes{7}));
  EXPECT_EQ(root->GetFile(kTopic, "a/b.png"), Bytes{7});
  EXPECT_EQ(root->GetFile(kTopic, "a\\b.png"), Bytes{7});
  // The key is the topic's Guid, a slash and the name with backslashes turned into slashes, so
  // "a\b.png" and "a/b.png" are one file.
  EXPECT_EQ(
      root->GetFiles().count("3f2504e0-4f89-11d3-9a0c-0305e82c3301/a/b.png"),
      1u);
  EXPECT_EQ(root->GetFile(kDocument, "a/b.png"), std::nullopt);

  EXPECT_TRUE(root->SetFile(kTopic, "a/b.png", Bytes{8}));  // replaces
  EXPECT_EQ(root->GetFile(kTopic, "a\\b.png"), Bytes{8});
  EXPECT_TRUE(root->SetFile(kTopic, "a/b.png", std::nullopt));
  // The first removal has already taken the file away, so the second finds nothing and returns
  // false.
  EXPECT_FALSE(root->SetFile(kTopic, "a/b.png", std::nullopt));
  EXPECT_EQ(root->GetFile(kTopic, "a/b.png"), std::nullopt);

  // The topic Guid is not tested: nil gives the all-zero folder.
  EXPECT_TRUE(root->SetFile(Guid(), "x.ifc", Bytes{1}));
  // Here files differ from documents, where SetDocument refuses the nil Guid.
  EXPECT_EQ(
      root->GetFiles().count("00000000-0000-0000-0000-000000000000/x.ifc"), 1u);
}

TEST(BCFClientDataTest, ThreeHoldersOfTheirOwn) {
  auto root = BCF::Create(nullptr);
  // The getter returns a reference to the holder itself, so it can be assigned through; filling
  // one must leave the other two null.
  root->GetClientData1() = std::make_unique<MarkerData>();
  EXPECT_NE(root->GetClientData1(), nullptr);
  EXPECT_EQ(root->GetClientData2(), nullptr);
  EXPECT_EQ(root->GetClientData3(), nullptr);
}

}  // namespace
}  // namespace bcf30
