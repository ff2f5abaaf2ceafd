/*
 * Exercises the 2.0 root with its value lists, topics, stored bytes and project, through the
 * interfaces as well as the Impl classes. The recurring pattern is to hand an object to the root,
 * change the caller's object, and then read the root back, which shows that the root holds its own
 * copy. Where several members follow one rule, a table of lambdas runs the same steps over each of
 * them. Lists and the project are also converted from their 3.0 counterparts. Objects are built
 * inside the tests, so only the two constant Guids are shared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Guid.h"
#include "tests/bcf20/ModelTestSupport.h"

namespace bcf20 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;

const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
const Guid kOtherTopic = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");

TEST(BCFTest, NewRootIsEmpty) {
  std::unique_ptr<BCF> root = BCF::Create();
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->GetDetailedVersion());
  EXPECT_FALSE(root->GetProject());
  // The range includes numbers without a slot, such as 7. GetList must answer those with an empty
  // holder too, so a caller may pass a kind it has not checked.
  for (int kind = 0; kind <= 7; ++kind) {
    EXPECT_FALSE(root->GetList(static_cast<ExtensionKind>(kind))) << kind;
  }
  EXPECT_TRUE(root->GetTopics().empty());
  EXPECT_TRUE(root->GetDocuments().empty());
  EXPECT_TRUE(root->GetFiles().empty());
}

TEST(ExtensionTest, CreateGivesNoListForKindNone) {
  EXPECT_EQ(Extension::Create(ExtensionKind::None), nullptr);
  std::unique_ptr<Extension> list = Extension::Create(ExtensionKind::User);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetKind(), ExtensionKind::User);
  EXPECT_TRUE(list->GetValues().empty());
  // An empty text is a legal value, and values are unique. The second add changes nothing, so the
  // size stays 1, the first removal succeeds and the second finds nothing left.
  list->AddValue("");
  list->AddValue("");
  EXPECT_EQ(list->GetValues().size(), 1u);
  EXPECT_TRUE(list->RemoveValue(""));
  EXPECT_FALSE(list->RemoveValue(""));
}

// 2.0 keeps the six kinds it shares with 3.0; Stage and anything else has
// no list in 2.0.
TEST(ExtensionTest, FromBCF30KeepsTheSixSharedKinds) {
  struct Case {
    // Kept as an int so that the table can hold 9 and -1, which name no kind.
    int from;
    ExtensionKind to;
  } cases[] = {
      {0, ExtensionKind::None},        {1, ExtensionKind::TopicType},
      {2, ExtensionKind::TopicStatus}, {3, ExtensionKind::Priority},
      {4, ExtensionKind::TopicLabel},  {5, ExtensionKind::User},
      {6, ExtensionKind::SnippetType}, {7, ExtensionKind::None},
      {9, ExtensionKind::None},        {-1, ExtensionKind::None},
  };
  for (const Case& c : cases) {
    bcf30::ExtensionImpl source(static_cast<bcf30::ExtensionKind>(c.from));
    source.AddValue("a");
    source.AddValue(" ");
    ExtensionImpl converted(source);
    EXPECT_EQ(converted.GetKind(), c.to) << c.from;
    // The values survive even where the kind does not: 7 becomes None, yet the converted list
    // still holds "a" and " ".
    EXPECT_EQ(converted.GetValues(), source.GetValues()) << c.from;
  }
}

// Each of the six list slots: the setter stores a copy with the list's own
// kind (no kind check), the getter and GetList give the same holder, null
// clears, and the other slots stay untouched.
TEST(BCFTest, ListSlots) {
  using Set = std::function<void(BCF&, const Extension*)>;
  using Get = std::function<const std::unique_ptr<Extension>&(const BCF&)>;
  struct Case {
    const char* name;
    // The kind under which GetList must find this slot. It is not the kind of the list stored in
    // the test.
    ExtensionKind kind;
    Set set;
    Get get;
  };
  // The getter lambdas spell out a reference return type. Without it they would return the
  // unique_ptr by value, which does not compile, and the holder addresses could not be compared
  // below.
  const Case cases[] = {
      {"types", ExtensionKind::TopicType,
       [](BCF& r, const Extension* l) { r.SetTopicTypes(l); },
       [](const BCF& r) -> const auto& { return r.GetTopicTypes(); }},
      {"statuses", ExtensionKind::TopicStatus,
       [](BCF& r, const Extension* l) { r.SetTopicStatuses(l); },
       [](const BCF& r) -> const auto& { return r.GetTopicStatuses(); }},
      {"priorities", ExtensionKind::Priority,
       [](BCF& r, const Extension* l) { r.SetPriorities(l); },
       [](const BCF& r) -> const auto& { return r.GetPriorities(); }},
      {"labels", ExtensionKind::TopicLabel,
       [](BCF& r, const Extension* l) { r.SetTopicLabels(l); },
       [](const BCF& r) -> const auto& { return r.GetTopicLabels(); }},
      {"users", ExtensionKind::User,
       [](BCF& r, const Extension* l) { r.SetUsers(l); },
       [](const BCF& r) -> const auto& { return r.GetUsers(); }},
      {"snippet types", ExtensionKind::SnippetType,
       [](BCF& r, const Extension* l) { r.SetSnippetTypes(l); },
       [](const BCF& r) -> const auto& { return r.GetSnippetTypes(); }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<BCF> root = BCF::Create();
    // A list of another kind is stored as it is.
    ExtensionImpl list(ExtensionKind::Priority);
    list.AddValue("v");
    c.set(*root, &list);
    // Added after the set, so it must not reach the root. The stored list keeps the single value
    // "v".
    list.AddValue("later");
    const std::unique_ptr<Extension>& held = c.get(*root);
    ASSERT_TRUE(held) << c.name;
    EXPECT_NE(held.get(), &list) << c.name;
    EXPECT_EQ(held->GetKind(), ExtensionKind::Priority) << c.name;
    EXPECT_EQ(held->GetValues().size(), 1u) << c.name;
    // Compares the addresses of the holders, not their contents, which proves that the named
    // getter and GetList read one and the same slot.
    EXPECT_EQ(&root->GetList(c.kind), &held) << c.name;
    // The root is new in each round, so a filled slot here could only come from the setter under
    // test writing to the wrong place.
    for (const Case& other : cases) {
      if (other.kind != c.kind) {
        EXPECT_FALSE(other.get(*root)) << c.name;
      }
    }
    c.set(*root, nullptr);
    EXPECT_FALSE(c.get(*root)) << c.name;
  }
}

TEST(BCFTest, SetListRefusesKindsWithoutSlot) {
  BCFImpl root;
  // SetList reports by its result whether the kind has a slot. A refused list is not kept anywhere
  // that GetList could reach for that kind.
  EXPECT_FALSE(root.SetList(ExtensionKind::None,
                            std::make_unique<ExtensionImpl>(ExtensionKind::None)));
  EXPECT_FALSE(root.SetList(static_cast<ExtensionKind>(7),
                            std::make_unique<ExtensionImpl>(ExtensionKind::User)));
  EXPECT_FALSE(root.GetList(static_cast<ExtensionKind>(7)));
  // The first argument alone picks the slot. A list of kind User is accepted for SnippetType and
  // lands in the snippet types.
  EXPECT_TRUE(root.SetList(ExtensionKind::SnippetType,
                           std::make_unique<ExtensionImpl>(ExtensionKind::User)));
  EXPECT_TRUE(root.GetSnippetTypes());
}

TEST(BCFTest, AddTopicCopiesAndKeepsTheFirstOfAGuid) {
  auto root = bcf20test::MakeListedRoot();
  BCFImpl other;
  // Create checks the type and status against the lists of the owner it is given. With no lists
  // nothing matches and the result is null, while the same call on the listed root succeeds.
  auto first = Topic::Create(&other, kTopic, "first", "Issue", "Open");
  ASSERT_FALSE(first);  // the other root has no lists
  first = Topic::Create(root.get(), kTopic, "first", "Issue", "Open");
  ASSERT_TRUE(first);
  EXPECT_EQ(root->AddTopic(*first), kTopic);
  // Changes only the caller's topic. The stored title stays "first" because AddTopic made a copy.
  ASSERT_TRUE(first->SetTitle("changed"));
  const std::unique_ptr<Topic>& stored = root->GetTopics().at(kTopic);
  ASSERT_TRUE(stored);
  EXPECT_NE(stored.get(), first.get());
  EXPECT_EQ(stored->GetTitle(), "first");
  EXPECT_EQ(stored->GetOwner(), root.get());

  // Building a TopicImpl directly skips the checks of Create, so a nil Guid is possible. AddTopic
  // takes it as a key like any other, and the copy keeps its own owner instead of moving to the
  // root.
  TopicImpl second(&other);  // nil Guid, another owner
  EXPECT_EQ(root->AddTopic(second), Guid());
  EXPECT_EQ(root->GetTopics().at(Guid())->GetOwner(), &other);
  // The Guid is already taken, so this topic is dropped. AddTopic still returns kTopic, which
  // means the result does not tell a caller whether the topic was stored. The map holds two
  // entries, kTopic and the nil Guid.
  auto again = Topic::Create(root.get(), kTopic, "again", "Clash", "Closed");
  EXPECT_EQ(root->AddTopic(*again), kTopic);
  EXPECT_EQ(root->GetTopics().at(kTopic)->GetTitle(), "first");
  EXPECT_EQ(root->GetTopics().size(), 2u);

  EXPECT_TRUE(root->RemoveTopic(kTopic));
  EXPECT_FALSE(root->RemoveTopic(kTopic));
  EXPECT_EQ(root->GetTopics().size(), 1u);
}

TEST(BCFTest, TopicMapCopies) {
  BCFImpl owner;
  TopicMap source;
  // This constructor accepts "Issue" and "Open" although the owner lists neither, unlike
  // Topic::Create.
  source.emplace(kTopic, std::make_unique<TopicImpl>(&owner, kTopic, "t",
                                                     "Issue", "Open"));
  // A topic map may hold null entries. CopyTopics has to keep the key with a null value, neither
  // skipping it nor following the pointer.
  source.emplace(kOtherTopic, nullptr);
  TopicMap copy = CopyTopics(source);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_FALSE(copy.at(kOtherTopic));
  ASSERT_TRUE(copy.at(kTopic));
  EXPECT_NE(copy.at(kTopic).get(), source.at(kTopic).get());
  EXPECT_EQ(copy.at(kTopic)->GetOwner(), &owner);
  // Changing the source afterwards shows that the copy is deep: its topic still has the title "t".
  ASSERT_TRUE(source.at(kTopic)->SetTitle("changed"));
  EXPECT_EQ(copy.at(kTopic)->GetTitle(), "t");

  TopicMap target;
  // An entry that the assignment has to remove. AssignTopics replaces the content and does not
  // merge: one old and two new entries give a size of 2, not 3.
  target.emplace(Guid(), nullptr);
  AssignTopics(target, copy);
  EXPECT_EQ(target.size(), 2u);
  EXPECT_FALSE(target.count(Guid()));
  // Self assignment must keep the content. Clearing the target before copying would empty the
  // source as well.
  AssignTopics(target, target);
  ASSERT_EQ(target.size(), 2u);
  EXPECT_EQ(target.at(kTopic)->GetTitle(), "t");
}

// Documents and files are kept apart, per topic folder and path.
TEST(BCFTest, StoredDocumentsAndFiles) {
  using Set = std::function<bool(BCF&, const Guid&, const std::string&,
                                 const std::optional<std::vector<uint8_t>>&)>;
  using Get = std::function<std::optional<std::vector<uint8_t>>(
      const BCF&, const Guid&, const std::string&)>;
  using Map = std::function<const bcfcommon::FileMap&(const BCF&)>;
  struct Case {
    const char* name;
    Set set;
    Get get;
    // The store that the setter must fill; otherMap is the one that must stay empty.
    Map map;
    Map otherMap;
  };
  const Case cases[] = {
      {"documents",
       [](BCF& r, const Guid& t, const std::string& p,
          const std::optional<std::vector<uint8_t>>& b) {
         return r.SetDocument(t, p, b);
       },
       [](const BCF& r, const Guid& t, const std::string& p) {
         return r.GetDocument(t, p);
       },
       [](const BCF& r) -> const auto& { return r.GetDocuments(); },
       [](const BCF& r) -> const auto& { return r.GetFiles(); }},
      {"files",
       [](BCF& r, const Guid& t, const std::string& p,
          const std::optional<std::vector<uint8_t>>& b) {
         return r.SetFile(t, p, b);
       },
       [](const BCF& r, const Guid& t, const std::string& p) {
         return r.GetFile(t, p);
       },
       [](const BCF& r) -> const auto& { return r.GetFiles(); },
       [](const BCF& r) -> const auto& { return r.GetDocuments(); }},
  };
  const std::vector<uint8_t> bytes{1, 2, 3};
  for (const Case& c : cases) {
    std::unique_ptr<BCF> root = BCF::Create();
    // A path that was never stored gives no value, which is distinct from stored but empty bytes.
    EXPECT_FALSE(c.get(*root, kTopic, "../a.pdf")) << c.name;
    EXPECT_TRUE(c.set(*root, kTopic, "../a.pdf", bytes)) << c.name;
    EXPECT_EQ(c.get(*root, kTopic, "../a.pdf"), bytes) << c.name;
    EXPECT_FALSE(c.get(*root, kOtherTopic, "../a.pdf")) << c.name;
    EXPECT_FALSE(c.get(*root, kTopic, "a.pdf")) << c.name;
    // Topic and path together form the key. The same path under another topic, or "a.pdf" in place
    // of "../a.pdf", is therefore a different entry.
    EXPECT_TRUE(c.map(*root).count(
        bcfcommon::MakeEntryPath(kTopic, "../a.pdf"))) << c.name;
    EXPECT_TRUE(c.otherMap(*root).empty()) << c.name;
    // Setting an existing path replaces its bytes, here {1, 2, 3} by {9}, and succeeds as the
    // first set did.
    EXPECT_TRUE(c.set(*root, kTopic, "../a.pdf", std::vector<uint8_t>{9}))
        << c.name;
    EXPECT_EQ(c.get(*root, kTopic, "../a.pdf"), std::vector<uint8_t>{9})
        << c.name;
    // No value means removal, and the result tells whether there was an entry. The first call
    // removes it and gives true, the second finds none and gives false.
    EXPECT_TRUE(c.set(*root, kTopic, "../a.pdf", std::nullopt)) << c.name;
    EXPECT_FALSE(c.set(*root, kTopic, "../a.pdf", std::nullopt)) << c.name;
    EXPECT_TRUE(c.map(*root).empty()) << c.name;
  }
}

TEST(ProjectTest, IdIsTakenAsGivenAndNameIsUnchecked) {
  std::unique_ptr<Project> project = Project::Create("");
  ASSERT_TRUE(project);
  EXPECT_EQ(project->GetProjectId(), "");
  EXPECT_FALSE(project->GetName());
  // An empty name and no name are different states, and each must come back exactly as it was set.
  for (const std::optional<std::string>& name :
       {std::optional<std::string>("Hospital"), std::optional<std::string>(""),
        std::optional<std::string>(" \t"), std::optional<std::string>()}) {
    EXPECT_TRUE(project->SetName(name));
    EXPECT_EQ(project->GetName(), name);
  }
}

TEST(ProjectTest, FromBCF30AndIntoTheRoot) {
  bcf30::ProjectImpl source("0b9c8f2c-3d3b-4a3e-9c59-6c1a0c4a6f10");
  ASSERT_TRUE(source.SetName("Hospital"));
  ProjectImpl converted(source);
  EXPECT_EQ(converted.GetProjectId(), source.GetProjectId());
  EXPECT_EQ(converted.GetName(), "Hospital");

  std::unique_ptr<BCF> root = BCF::Create();
  root->SetProject(&converted);
  // Clears the name of the caller's project only. The root took a copy in SetProject and still
  // answers "Hospital".
  ASSERT_TRUE(converted.SetName(std::nullopt));
  ASSERT_TRUE(root->GetProject());
  EXPECT_NE(root->GetProject().get(), &converted);
  EXPECT_EQ(root->GetProject()->GetName(), "Hospital");
  root->SetProject(nullptr);
  EXPECT_FALSE(root->GetProject());
}

}  // namespace
}  // namespace bcf20
