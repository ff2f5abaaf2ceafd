/*
 * Exercises the root object of the model: its project, its seven extension lists, its topics, and
 * the document and file bytes kept beside them. The tests build a root, change it through setters
 * or through the owning pointers it hands out, and read it back through the getters. Ownership is
 * the common thread: lists and topics go in as copies, so later changes to the source must not
 * reach the root, while a copied topic still points at the owner it was built with. Removing a
 * topic, document or file reports true only when an entry was there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Topic.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::Bytes;
using bcf21test::kGuidA;
using bcf21test::kGuidB;

TEST(Bcf21BCFTest, NewRootIsEmpty) {
  std::unique_ptr<BCF> root = BCF::Create();
  EXPECT_FALSE(root->GetDetailedVersion());
  EXPECT_EQ(root->GetProject(), nullptr);
  EXPECT_EQ(root->GetTopicTypes(), nullptr);
  EXPECT_EQ(root->GetStages(), nullptr);
  EXPECT_TRUE(root->GetTopics().empty());
  // Looking up a topic that was never added yields an empty optional, not an error.
  EXPECT_FALSE(root->GetDocument(kGuidA, "a.pdf"));
  EXPECT_FALSE(root->GetFile(kGuidA, "a.ifc"));
}

TEST(Bcf21BCFTest, ProjectIsAssignedThroughItsHolder) {
  std::unique_ptr<BCF> root = BCF::Create();
  // The non-const getter hands out the owning pointer by reference, so a plain assignment moves
  // the new project into the root.
  root->GetProject() = Project::Create("p");
  // A const reference selects the const overload, which must see the same project.
  const BCF& view = *root;
  ASSERT_NE(view.GetProject(), nullptr);
  EXPECT_EQ(view.GetProject()->GetProjectId(), "p");
}

// Every list setter stores a deep copy with the list's own kind, whatever
// its slot, and null removes the list; the holders may also be assigned.
TEST(Bcf21BCFTest, ListSettersCopyAndClear) {
  // One row per list. The getter returns the owning pointer by reference, so the loop below can
  // both inspect the slot and assign to it.
  struct Slot {
    const char* name;
    ExtensionKind kind;
    std::function<void(BCF&, const Extension*)> set;
    std::function<std::unique_ptr<Extension>&(BCF&)> get;
  };
  const Slot slots[] = {
      {"types", ExtensionKind::TopicType,
       [](BCF& r, const Extension* l) { r.SetTopicTypes(l); },
       [](BCF& r) -> std::unique_ptr<Extension>& { return r.GetTopicTypes(); }},
      {"statuses", ExtensionKind::TopicStatus,
       [](BCF& r, const Extension* l) { r.SetTopicStatuses(l); },
       [](BCF& r) -> std::unique_ptr<Extension>& {
         return r.GetTopicStatuses();
       }},
      {"priorities", ExtensionKind::Priority,
       [](BCF& r, const Extension* l) { r.SetPriorities(l); },
       [](BCF& r) -> std::unique_ptr<Extension>& { return r.GetPriorities(); }},
      {"labels", ExtensionKind::TopicLabel,
       [](BCF& r, const Extension* l) { r.SetTopicLabels(l); },
       [](BCF& r) -> std::unique_ptr<Extension>& {
         return r.GetTopicLabels();
       }},
      {"users", ExtensionKind::User,
       [](BCF& r, const Extension* l) { r.SetUsers(l); },
       [](BCF& r) -> std::unique_ptr<Extension>& { return r.GetUsers(); }},
      {"snippet types", ExtensionKind::SnippetType,
       [](BCF& r, const Extension* l) { r.SetSnippetTypes(l); },
       [](BCF& r) -> std::unique_ptr<Extension>& {
         return r.GetSnippetTypes();
       }},
      {"stages", ExtensionKind::Stage,
       [](BCF& r, const Extension* l) { r.SetStages(l); },
       [](BCF& r) -> std::unique_ptr<Extension>& { return r.GetStages(); }},
  };
  for (const Slot& slot : slots) {
    // A fresh root for each row keeps one slot's list from hiding a fault in another.
    BCFImpl root;
    // The kind is Priority for every slot on purpose: a setter that rewrote it to the slot's own
    // kind would fail the GetKind check in all rows but the priorities one.
    ExtensionImpl list(ExtensionKind::Priority);
    list.AddValue("v");
    slot.set(root, &list);
    // Added after the setter ran, so a stored size of 1 shows that the values were copied and not
    // shared.
    list.AddValue("later");
    ASSERT_NE(slot.get(root), nullptr) << slot.name;
    EXPECT_NE(slot.get(root).get(), &list) << slot.name;
    EXPECT_EQ(slot.get(root)->GetKind(), ExtensionKind::Priority) << slot.name;
    EXPECT_EQ(slot.get(root)->GetValues().size(), 1u) << slot.name;
    // Lookup by kind and the named getter must lead to the very same object, hence the comparison
    // of addresses.
    EXPECT_EQ(root.GetList(slot.kind).get(), slot.get(root).get())
        << slot.name;

    slot.set(root, nullptr);
    EXPECT_EQ(slot.get(root), nullptr) << slot.name;

    // This assignment bypasses the setter, and OwnerList must still find the list from the root
    // and the kind.
    slot.get(root) = Extension::Create(slot.kind);
    EXPECT_NE(OwnerList(&root, slot.kind), nullptr) << slot.name;
  }
}

TEST(Bcf21BCFTest, ListsByKind) {
  BCFImpl root;
  EXPECT_TRUE(root.SetList(ExtensionKind::Stage,
                           Extension::Create(ExtensionKind::Stage)));
  EXPECT_NE(root.GetStages(), nullptr);
  // None names no slot, so even a valid list is refused.
  EXPECT_FALSE(root.SetList(ExtensionKind::None,
                            Extension::Create(ExtensionKind::Stage)));
  // The null list does not make this succeed: the kind is judged first, whereas null with a known
  // kind clears the slot and returns true, as below.
  EXPECT_FALSE(root.SetList(static_cast<ExtensionKind>(8), nullptr));
  EXPECT_EQ(root.GetList(ExtensionKind::None), nullptr);
  EXPECT_TRUE(root.SetList(ExtensionKind::Stage, nullptr));
  EXPECT_EQ(root.GetStages(), nullptr);
}

TEST(Bcf21BCFTest, AddTopicStoresADeepCopyOnceAndKeepsItsOwner) {
  auto root = bcf21test::MakeListedRoot();
  BCFImpl other;
  // The topic belongs to a root other than the one it is added to, which lets the owner check
  // below tell keeping from re-parenting.
  TopicImpl topic(&other, kGuidA);
  topic.SetTitle("first");
  CommentImpl comment(&other, kGuidB);
  topic.AddComment(comment);

  EXPECT_EQ(root->AddTopic(topic), kGuidA);
  topic.SetTitle("changed");
  // Same GUID as the stored topic. AddTopic returns that GUID again but leaves "first" in place,
  // so its result does not tell an insert from a duplicate.
  TopicImpl second(root.get(), kGuidA);
  second.SetTitle("second");
  EXPECT_EQ(root->AddTopic(second), kGuidA);

  ASSERT_EQ(root->GetTopics().size(), 1u);
  // The map holds interface pointers, so the cast is needed to reach GetOwner; the reference form
  // throws if the type is not TopicImpl.
  const auto& stored =
      dynamic_cast<const TopicImpl&>(*root->GetTopics().at(kGuidA));
  EXPECT_EQ(stored.GetTitle(), "first");
  EXPECT_EQ(stored.GetOwner(), &other);
  ASSERT_EQ(stored.GetComments().size(), 1u);
  // A different address for the nested comment shows that the copy goes below the topic itself.
  EXPECT_NE(stored.GetComments().at(kGuidB).get(),
            topic.GetComments().at(kGuidB).get());

  EXPECT_TRUE(root->RemoveTopic(kGuidA));
  EXPECT_FALSE(root->RemoveTopic(kGuidA));
}

TEST(Bcf21BCFTest, StoredDocumentsAndFilesAreKeyedByTopicFolderAndPath) {
  BCFImpl root;
  EXPECT_TRUE(root.SetDocument(kGuidA, "../Requirements.pdf", Bytes({1, 2})));
  EXPECT_TRUE(root.SetFile(kGuidA, "model.ifc", Bytes({3})));
  const std::string folder = bcfcommon::FormatGuid(kGuidA, false);
  // The key is the formatted GUID, a slash and the path exactly as given; "../" is not resolved.
  EXPECT_EQ(root.GetDocuments().count(folder + "/../Requirements.pdf"), 1u);
  EXPECT_EQ(root.GetFiles().count(folder + "/model.ifc"), 1u);
  EXPECT_EQ(root.GetDocument(kGuidA, "../Requirements.pdf"), Bytes({1, 2}));
  EXPECT_FALSE(root.GetDocument(kGuidB, "../Requirements.pdf"));
  // Documents and files are separate stores, so a path saved as a file is not found as a document.
  EXPECT_FALSE(root.GetDocument(kGuidA, "model.ifc"));
  EXPECT_EQ(root.GetFile(kGuidA, "model.ifc"), Bytes({3}));

  // Setting an existing key replaces its bytes; nullopt removes the entry, and a second removal
  // returns false.
  EXPECT_TRUE(root.SetDocument(kGuidA, "../Requirements.pdf", Bytes({9})));
  EXPECT_EQ(root.GetDocument(kGuidA, "../Requirements.pdf"), Bytes({9}));
  EXPECT_TRUE(root.SetDocument(kGuidA, "../Requirements.pdf", std::nullopt));
  EXPECT_FALSE(root.SetDocument(kGuidA, "../Requirements.pdf", std::nullopt));
  EXPECT_FALSE(root.SetFile(kGuidB, "model.ifc", std::nullopt));
  EXPECT_TRUE(root.SetFile(kGuidA, "model.ifc", std::nullopt));
  EXPECT_TRUE(root.GetFiles().empty());
}

TEST(Bcf21BCFTest, TopicMapCopiesAreDeepAndKeepNullEntries) {
  BCFImpl root;
  TopicMap source;
  source.emplace(kGuidA, std::make_unique<TopicImpl>(&root, kGuidA));
  source.emplace(kGuidB, nullptr);
  TopicMap copy = CopyTopics(source);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy.at(kGuidB), nullptr);
  ASSERT_NE(copy.at(kGuidA), nullptr);
  EXPECT_NE(copy.at(kGuidA).get(), source.at(kGuidA).get());
  EXPECT_EQ(dynamic_cast<TopicImpl&>(*copy.at(kGuidA)).GetOwner(), &root);

  // Source and target are the same map here, so clearing the target before copying would lose both
  // entries.
  AssignTopics(copy, copy);
  EXPECT_EQ(copy.size(), 2u);
  TopicMap target;
  target.emplace(kGuidB, std::make_unique<TopicImpl>(&root, kGuidB));
  // Assignment replaces and does not merge: the entry already in the target must go.
  AssignTopics(target, TopicMap());
  EXPECT_TRUE(target.empty());
}

}  // namespace
}  // namespace bcf21
