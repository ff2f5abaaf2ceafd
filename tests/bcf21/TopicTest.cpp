/*
 * Drives a 2.1 topic through its setters, its lists, copying and conversion from 3.0. Restricted
 * values are looked up in the lists of the root that owns the topic, so tests that set them build
 * a root with lists first, and a topic without an owner refuses them. A refused value leaves the
 * old one in place. Comments and snippets have an owner of their own, which they keep when a topic
 * is copied or assigned; conversion gives them the new root instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "tests/bcf21/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::kGuidC;
using bcfcommon::Guid;
using bcftest::Date;
using OptionalText = std::optional<std::string>;

TEST(Bcf21TopicTest, DefaultsAndFactory) {
  TopicImpl topic(nullptr);
  EXPECT_TRUE(topic.GetGuid().IsNil());
  EXPECT_EQ(topic.GetTitle(), "");
  EXPECT_FALSE(topic.GetTopicType());
  EXPECT_FALSE(topic.GetTopicStatus());
  EXPECT_FALSE(topic.GetPriority());
  EXPECT_FALSE(topic.GetIndex());
  EXPECT_EQ(topic.GetCreationAuthor(), "Unknown");
  EXPECT_TRUE(bcfcommon::IsUnsetDate(topic.GetCreationDate()));
  EXPECT_FALSE(topic.GetDescription());
  EXPECT_EQ(topic.GetBimSnippet(), nullptr);

  // The factory answers a null owner and a nil guid with null, although the constructor above
  // accepts such a topic.
  EXPECT_EQ(Topic::Create(nullptr, Guid()), nullptr);
  BCFImpl root;
  std::unique_ptr<Topic> created = Topic::Create(&root, kGuidA);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetGuid(), kGuidA);
  EXPECT_EQ(dynamic_cast<TopicImpl&>(*created).GetOwner(), &root);
}

// The optional list-restricted setters: no value clears (true), a listed
// value is taken (a listed blank too), anything else is refused and leaves
// the member unchanged, and no list at all refuses every value.
TEST(Bcf21TopicTest, OptionalListedSetters) {
  // One row for each setter: the list that restricts it, a value to put into that list, and two
  // lambdas that give the differently named members one signature, so that a single loop can test
  // them all.
  struct Setter {
    const char* name;
    ExtensionKind kind;
    std::string listed;
    std::function<bool(Topic&, const OptionalText&)> set;
    std::function<OptionalText(const Topic&)> get;
  };
  // Modified author and assignee draw on the same user list; the other rows have a list each.
  const Setter setters[] = {
      {"type", ExtensionKind::TopicType, "Issue",
       [](Topic& t, const OptionalText& v) { return t.SetTopicType(v); },
       [](const Topic& t) { return t.GetTopicType(); }},
      {"status", ExtensionKind::TopicStatus, "Open",
       [](Topic& t, const OptionalText& v) { return t.SetTopicStatus(v); },
       [](const Topic& t) { return t.GetTopicStatus(); }},
      {"priority", ExtensionKind::Priority, "High",
       [](Topic& t, const OptionalText& v) { return t.SetPriority(v); },
       [](const Topic& t) { return t.GetPriority(); }},
      {"modified author", ExtensionKind::User, "bob@example.com",
       [](Topic& t, const OptionalText& v) { return t.SetModifiedAuthor(v); },
       [](const Topic& t) { return t.GetModifiedAuthor(); }},
      {"assigned to", ExtensionKind::User, "bob@example.com",
       [](Topic& t, const OptionalText& v) { return t.SetAssignedTo(v); },
       [](const Topic& t) { return t.GetAssignedTo(); }},
      {"stage", ExtensionKind::Stage, "Design",
       [](Topic& t, const OptionalText& v) { return t.SetStage(v); },
       [](const Topic& t) { return t.GetStage(); }},
  };
  // One call in a sequence. The steps run on the same topic, so each starts from the value the
  // previous one left.
  struct Step {
    const char* name;
    OptionalText value;  // nullopt: no value
    bool accepted;
  };
  for (const Setter& s : setters) {
    // Each setter gets a root of its own, because the loop fills one of its lists and removes it
    // at the end.
    auto root = bcf21test::MakeListedRoot();
    // The blank is listed on purpose: it shows that being in the list is the whole test and that
    // blanks are not refused as such.
    bcf21test::SetValues(*root, s.kind, {s.listed.c_str(), " "});
    TopicImpl topic(root.get(), kGuidA);
    // For the type row, "Issue" is stored first and must outlast "Other", "XIssue" and " Issue",
    // so neither a longer text nor a padded one counts as a match. Then the blank replaces it,
    // nullopt clears it, and the last step stores "Issue" again, which the checks without a list
    // rely on.
    const Step steps[] = {
        {"listed", s.listed, true},
        {"unlisted", std::string("Other"), false},
        {"other case", std::string("X") + s.listed, false},
        {"padded", " " + s.listed, false},
        {"listed blank", std::string(" "), true},
        {"no value", std::nullopt, true},
        {"listed again", s.listed, true},
    };
    for (const Step& step : steps) {
      // Read before the call, as a refusal is judged by the value being the same afterwards.
      OptionalText before = s.get(topic);
      EXPECT_EQ(s.set(topic, step.value), step.accepted)
          << s.name << ": " << step.name;
      EXPECT_EQ(s.get(topic), step.accepted ? step.value : before)
          << s.name << ": " << step.name;
    }
    // Removing the list does not touch the value already stored. It only stops new values, even
    // the very text that is stored, while clearing still works because it needs no list.
    root->SetList(s.kind, nullptr);
    EXPECT_FALSE(s.set(topic, s.listed)) << s.name << ": no list";
    EXPECT_EQ(s.get(topic), s.listed) << s.name << ": no list";
    EXPECT_TRUE(s.set(topic, std::nullopt)) << s.name << ": no list";
    EXPECT_FALSE(s.get(topic)) << s.name << ": no list";
  }
}

TEST(Bcf21TopicTest, CreationAuthorNeedsTheUsersList) {
  auto root = bcf21test::MakeListedRoot();
  TopicImpl topic(root.get());
  EXPECT_TRUE(topic.SetCreationAuthor("alice@example.com"));
  EXPECT_FALSE(topic.SetCreationAuthor("carol@example.com"));
  EXPECT_EQ(topic.GetCreationAuthor(), "alice@example.com");
  root->SetList(ExtensionKind::User, nullptr);
  EXPECT_FALSE(topic.SetCreationAuthor("bob@example.com"));
  TopicImpl orphan(nullptr);
  // Even the default text is refused by the setter, as there is no list to find it in. A new topic
  // has it only because construction does not go through this check.
  EXPECT_FALSE(orphan.SetCreationAuthor("Unknown"));
}

TEST(Bcf21TopicTest, FreeTextsTakeEverything) {
  // No owner is needed, since neither text is looked up in a list.
  TopicImpl topic(nullptr);
  for (const char* text : {"", " \t", "Wall clash"}) {
    EXPECT_TRUE(topic.SetTitle(text));
    EXPECT_EQ(topic.GetTitle(), text);
    EXPECT_TRUE(topic.SetDescription(std::string(text)));
    // An empty description is a value of its own, distinct from no description.
    EXPECT_EQ(topic.GetDescription(), OptionalText(text));
  }
  EXPECT_TRUE(topic.SetDescription(std::nullopt));
  EXPECT_FALSE(topic.GetDescription());
  topic.SetIndex(-4);
  EXPECT_EQ(topic.GetIndex(), -4);
  topic.SetIndex(std::nullopt);
  EXPECT_FALSE(topic.GetIndex());
}

TEST(Bcf21TopicTest, DateSetters) {
  TopicImpl topic(nullptr);
  const bcfcommon::DateTime date = Date("2021-02-17T09:08:17Z");
  // This is the value that stands for a date not set. The creation date's setter reports it as
  // refused; the setters of the optional dates return nothing and ignore it silently.
  const bcfcommon::DateTime unset = bcfcommon::DefaultDateTime();
  EXPECT_FALSE(topic.SetCreationDate(unset));
  EXPECT_TRUE(topic.SetCreationDate(date));
  EXPECT_FALSE(topic.SetCreationDate(unset));
  EXPECT_TRUE(bcfcommon::SameInstant(topic.GetCreationDate(), date));

  using Set = void (Topic::*)(const std::optional<bcfcommon::DateTime>&);
  using Get = std::optional<bcfcommon::DateTime> (Topic::*)() const;
  // Pointers to members let one loop check both pairs of setter and getter.
  const std::pair<Set, Get> optionals[] = {
      {&Topic::SetModifiedDate, &Topic::GetModifiedDate},
      {&Topic::SetDueDate, &Topic::GetDueDate}};
  // A date is stored and the unset value must not overwrite it. Then nullopt clears the member,
  // and the unset value must leave it empty instead of being stored as a date.
  for (auto [set, get] : optionals) {
    (topic.*set)(date);
    (topic.*set)(unset);
    EXPECT_TRUE(bcfcommon::SameInstant((topic.*get)(), date));
    (topic.*set)(std::nullopt);
    EXPECT_FALSE((topic.*get)());
    (topic.*set)(unset);
    EXPECT_FALSE((topic.*get)());
  }
}

TEST(Bcf21TopicTest, LabelsNeedTheLabelList) {
  auto root = bcf21test::MakeListedRoot();
  TopicImpl topic(root.get());
  EXPECT_EQ(topic.AddLabel("A"), 0u);
  EXPECT_EQ(topic.AddLabel("B"), 1u);
  // Labels may repeat: the second "A" becomes an entry of its own at index 2.
  EXPECT_EQ(topic.AddLabel("A"), 2u);
  EXPECT_EQ(topic.AddLabel("Z"), std::nullopt);
  EXPECT_EQ(topic.GetLabels(), (std::vector<std::string>{"A", "B", "A"}));
  // With three labels, 2 is the last index and 3 is refused even for a listed label. Index 0 is in
  // range, but "Z" is not in the list, so both conditions have to hold.
  EXPECT_TRUE(topic.SetLabel(2, "C"));
  EXPECT_FALSE(topic.SetLabel(3, "C"));
  EXPECT_FALSE(topic.SetLabel(0, "Z"));
  // The labels "A", "B", "C" become "B", "C", so index 2, which was valid just before, is now out
  // of range. Code that removes several labels by index has to allow for this shift.
  EXPECT_TRUE(topic.RemoveLabel(0));
  EXPECT_FALSE(topic.RemoveLabel(2));
  EXPECT_EQ(topic.GetLabels(), (std::vector<std::string>{"B", "C"}));
  root->SetList(ExtensionKind::TopicLabel, nullptr);
  EXPECT_EQ(topic.AddLabel("A"), std::nullopt);
}

// The indexed lists without value rules: Add returns the count before the
// call, Set and Remove refuse an index at the count, Remove closes the gap.
TEST(Bcf21TopicTest, IndexedListsCountAndRefuseOutOfRange) {
  TopicImpl topic(nullptr);
  // An empty link is an entry like any other and counts towards the next index.
  EXPECT_EQ(topic.AddReferenceLink(""), 0u);
  EXPECT_EQ(topic.AddReferenceLink("https://example.com/b"), 1u);
  EXPECT_FALSE(topic.SetReferenceLink(2, "x"));
  EXPECT_TRUE(topic.SetReferenceLink(0, "https://example.com/a"));
  EXPECT_TRUE(topic.RemoveReferenceLink(0));
  // One link is left after the removal, so index 1 equals the count and is refused.
  EXPECT_FALSE(topic.RemoveReferenceLink(1));
  EXPECT_EQ(topic.GetReferenceLinks(),
            (std::vector<std::string>{"https://example.com/b"}));

  // A nil guid is accepted. The list goes from nil and kGuidA to kGuidB and kGuidA, and the
  // removal of index 1 leaves kGuidB.
  EXPECT_EQ(topic.AddRelatedTopic(Guid()), 0u);
  EXPECT_EQ(topic.AddRelatedTopic(kGuidA), 1u);
  EXPECT_TRUE(topic.SetRelatedTopic(0, kGuidB));
  EXPECT_FALSE(topic.SetRelatedTopic(2, kGuidB));
  EXPECT_TRUE(topic.RemoveRelatedTopic(1));
  EXPECT_EQ(topic.GetRelatedTopics(), std::vector<Guid>{kGuidB});

  DocumentReferenceImpl reference;
  EXPECT_EQ(topic.AddDocumentReference(reference), 0u);
  // Adding the same object twice gives two entries; nothing looks for duplicates in this list.
  EXPECT_EQ(topic.AddDocumentReference(reference), 1u);
  EXPECT_FALSE(topic.RemoveDocumentReference(2));
  EXPECT_TRUE(topic.RemoveDocumentReference(0));
  EXPECT_EQ(topic.GetDocumentReferences().size(), 1u);

  FileReferenceImpl file;
  EXPECT_EQ(topic.AddFile(file), 0u);
  EXPECT_EQ(topic.AddFile(file), 1u);
  EXPECT_FALSE(topic.RemoveFile(2));
  EXPECT_EQ(topic.GetFiles().size(), 2u);
}

TEST(Bcf21TopicTest, CommentsAndViewpointsKeepTheFirstOfAGuid) {
  auto root = bcf21test::MakeListedRoot();
  TopicImpl topic(root.get(), kGuidA);
  CommentImpl first(root.get(), kGuidB);
  first.SetComment("first");
  // Same guid but another text, so that the test can tell which of the two was kept.
  CommentImpl second(root.get(), kGuidB);
  second.SetComment("second");
  EXPECT_EQ(topic.AddComment(first), kGuidB);
  // The second call returns the guid just as the first did, although its comment is dropped. A
  // caller cannot tell from the result whether the comment was stored.
  EXPECT_EQ(topic.AddComment(second), kGuidB);
  ASSERT_EQ(topic.GetComments().size(), 1u);
  EXPECT_EQ(topic.GetComments().at(kGuidB)->GetComment(), "first");
  EXPECT_FALSE(topic.RemoveComment(kGuidC));
  EXPECT_TRUE(topic.RemoveComment(kGuidB));

  ViewpointImpl view(kGuidC);
  view.SetIndex(1);
  ViewpointImpl again(kGuidC);
  again.SetIndex(2);
  EXPECT_EQ(topic.AddViewpoint(view), kGuidC);
  EXPECT_EQ(topic.AddViewpoint(again), kGuidC);
  ASSERT_EQ(topic.GetViewpoints().size(), 1u);
  // The index tells the two viewpoints apart: 1 belongs to the one added first.
  EXPECT_EQ(topic.GetViewpoints().at(kGuidC)->GetIndex(), 1);
  EXPECT_FALSE(topic.RemoveViewpoint(kGuidA));
  EXPECT_TRUE(topic.RemoveViewpoint(kGuidC));
}

TEST(Bcf21TopicTest, AddedCommentKeepsTheOwnerItWasMadeFor) {
  auto root = bcf21test::MakeListedRoot();
  auto other = bcf21test::MakeListedRoot();
  // From here on the two roots list different users, so the author that the stored comment accepts
  // tells which root it asks.
  bcf21test::SetValues(*other, ExtensionKind::User, {"carol@example.com"});
  TopicImpl topic(root.get(), kGuidA);
  CommentImpl comment(other.get(), kGuidB);
  comment.SetComment("from another root");
  topic.AddComment(comment);
  // This is the comment held by the topic, not the local one, so the checks below concern what
  // adding did with the owner.
  auto& stored = dynamic_cast<CommentImpl&>(*topic.GetComments().at(kGuidB));
  EXPECT_EQ(stored.GetOwner(), other.get());
  EXPECT_TRUE(stored.SetAuthor("carol@example.com"));
  EXPECT_FALSE(stored.SetAuthor("alice@example.com"));
}

// A topic with something in every member.
std::unique_ptr<TopicImpl> MakeFullTopic(BCF* owner) {
  // The owner should list the type, priority and label used here. The results of the setters are
  // not looked at, so with a root lacking those values the members would stay empty without
  // notice.
  auto topic = std::make_unique<TopicImpl>(owner, kGuidA);
  topic->SetTitle("Wall clash");
  topic->AddReferenceLink("https://example.com/1");
  topic->SetTopicType("Issue");
  topic->SetPriority("High");
  topic->AddLabel("A");
  topic->SetCreationDate(Date("2021-02-17T09:08:17Z"));
  topic->SetDescription("text");
  auto snippet = std::make_unique<SnippetImpl>(owner);
  snippet->SetReference("snippet.ifc");
  snippet->SetSnippetData(bcf21test::Bytes({1, 2, 3}));
  // The pointer is only lent. The snippet ends with this function while the topic lives on, so the
  // topic has to keep a copy; the same goes for the other local children added below.
  topic->SetBimSnippet(snippet.get());
  DocumentReferenceImpl document(kGuidB);
  document.SetReferencedDocument("../a.pdf");
  topic->AddDocumentReference(document);
  topic->AddRelatedTopic(kGuidC);
  FileReferenceImpl file;
  file.SetReference("model.ifc");
  topic->AddFile(file);
  CommentImpl comment(owner, kGuidB);
  comment.SetComment("c");
  topic->AddComment(comment);
  ViewpointImpl view(kGuidC);
  // The temporary visualization lives until the end of this statement, which is long enough for
  // the call to take what it needs.
  view.SetVisualizationInfo(VisualizationInfo::Create(kGuidC).get());
  topic->AddViewpoint(view);
  return topic;
}

TEST(Bcf21TopicTest, CopiesAreDeep) {
  auto root = bcf21test::MakeListedRoot();
  auto source = MakeFullTopic(root.get());
  TopicImpl copy(*source);
  EXPECT_EQ(copy.GetOwner(), root.get());
  EXPECT_EQ(copy.GetTitle(), "Wall clash");
  EXPECT_EQ(copy.GetTopicType(), "Issue");
  EXPECT_EQ(copy.GetLabels(), source->GetLabels());
  ASSERT_NE(copy.GetBimSnippet(), nullptr);
  // Different addresses are required for each kind of child, down to the visualization inside a
  // viewpoint. A copy that shared one of them would let a change in one topic show up in the
  // other.
  EXPECT_NE(copy.GetBimSnippet().get(), source->GetBimSnippet().get());
  EXPECT_NE(copy.GetDocumentReferences()[0].get(),
            source->GetDocumentReferences()[0].get());
  EXPECT_NE(copy.GetFiles()[0].get(), source->GetFiles()[0].get());
  EXPECT_NE(copy.GetComments().at(kGuidB).get(),
            source->GetComments().at(kGuidB).get());
  const auto& copiedView = *copy.GetViewpoints().at(kGuidC);
  EXPECT_NE(&copiedView, source->GetViewpoints().at(kGuidC).get());
  EXPECT_NE(copiedView.GetVisualizationInfo().get(),
            source->GetViewpoints().at(kGuidC)->GetVisualizationInfo().get());

  // Changes go through the children of the copy, and those of the source must still read as
  // before.
  copy.GetBimSnippet()->SetReference("changed.ifc");
  copy.GetComments().at(kGuidB)->SetComment("changed");
  copy.GetDocumentReferences()[0]->SetReferencedDocument("changed.pdf");
  EXPECT_EQ(source->GetBimSnippet()->GetReference(), "snippet.ifc");
  EXPECT_EQ(source->GetComments().at(kGuidB)->GetComment(), "c");
  EXPECT_EQ(source->GetDocumentReferences()[0]->GetReferencedDocument(),
            "../a.pdf");
}

TEST(Bcf21TopicTest, AssignmentKeepsTheTargetsOwnerAndSelfAssignmentKeepsAll) {
  auto root = bcf21test::MakeListedRoot();
  BCFImpl other;
  auto source = MakeFullTopic(root.get());
  // The target belongs to another root from the start, so the owner check below can tell a kept
  // owner from one taken over from the source.
  TopicImpl target(&other);
  target = *source;
  // After such an assignment the target looks up its own values in the lists of its old owner,
  // while its snippet, checked further down, still belongs to the source's root.
  EXPECT_EQ(target.GetOwner(), &other);
  EXPECT_EQ(target.GetGuid(), kGuidA);
  EXPECT_EQ(target.GetComments().size(), 1u);
  // The children keep the owner of their source.
  EXPECT_EQ(dynamic_cast<const SnippetImpl&>(*target.GetBimSnippet())
                .GetOwner(),
            root.get());

  // The reference names the same object, so this is a self-assignment. Code that cleared the
  // target's children before copying them would end up with none.
  TopicImpl& alias = target;
  target = alias;
  EXPECT_EQ(target.GetComments().size(), 1u);
  EXPECT_EQ(target.GetViewpoints().size(), 1u);
  EXPECT_NE(target.GetBimSnippet(), nullptr);
}

TEST(Bcf21TopicTest, FromTheOtherVersionTakesEveryValueUnchecked) {
  // The 3.0 setters check their values too, so the lists must hold each restricted text that the
  // source is given through a setter below.
  bcf30::BCFImpl root30;
  bcftest::SetValues(root30, bcf30::ExtensionKind::Priority, {"High"});
  bcftest::SetValues(root30, bcf30::ExtensionKind::TopicLabel, {"L"});
  bcftest::SetValues(root30, bcf30::ExtensionKind::User, {"bob@example.com"});
  bcftest::SetValues(root30, bcf30::ExtensionKind::Stage, {"Design"});
  // The constructor takes type, status and author as given, although the lists filled above do not
  // hold them. That provides unlisted values for the conversion to carry over.
  bcf30::TopicImpl source(&root30, kGuidA, "Wall clash", "Unknown", " ",
                          Date("2021-02-17T09:08:17Z"), "alice@example.com");
  source.AddReferenceLink("https://example.com/1");
  source.AddReferenceLink("https://example.com/2");
  ASSERT_TRUE(source.SetServerAssignedId("42"));
  ASSERT_TRUE(source.SetPriority("High"));
  source.SetIndex(3);
  ASSERT_TRUE(source.AddLabel("L"));
  source.SetModifiedDate(Date("2021-03-01T10:00:00Z"));
  ASSERT_TRUE(source.SetModifiedAuthor("bob@example.com"));
  source.SetDueDate(Date("2021-04-01T10:00:00Z"));
  ASSERT_TRUE(source.SetAssignedTo("bob@example.com"));
  ASSERT_TRUE(source.SetStage("Design"));
  ASSERT_TRUE(source.SetDescription("text"));
  bcf30::SnippetImpl snippet(&root30);
  snippet.SetSnippetData(bcf21test::Bytes({7}));
  source.SetBimSnippet(&snippet);
  bcf30::DocumentReferenceImpl document;
  ASSERT_TRUE(document.SetDocumentGuidOrUrl(
      bcf30::DocumentLocation(std::string("https://example.com/doc"))));
  source.AddDocumentReference(document);
  source.AddRelatedTopic(kGuidC);
  auto file = bcf30::FileReference::Create(std::nullopt, std::nullopt, false);
  source.AddFile(*file);
  bcf30::CommentImpl comment(&root30, kGuidB, Date("2021-02-18T00:00:00Z"),
                             "nobody", std::nullopt);
  source.AddComment(comment);
  bcf30::ViewpointImpl view(kGuidC);
  view.SetIndex(5);
  source.AddViewpoint(view);

  BCFImpl root;  // no lists: the conversion tests nothing
  TopicImpl topic(source, &root);
  EXPECT_EQ(topic.GetOwner(), &root);
  EXPECT_EQ(topic.GetGuid(), kGuidA);
  EXPECT_EQ(topic.GetTitle(), "Wall clash");
  EXPECT_EQ(topic.GetReferenceLinks(), source.GetReferenceLinks());
  // Type and status are optional in 2.1, yet "Unknown" and the blank come over as plain values and
  // are not read as a missing value.
  EXPECT_EQ(topic.GetTopicType(), "Unknown");
  EXPECT_EQ(topic.GetTopicStatus(), " ");
  EXPECT_EQ(topic.GetPriority(), "High");
  EXPECT_EQ(topic.GetIndex(), 3);
  EXPECT_EQ(topic.GetLabels(), std::vector<std::string>{"L"});
  EXPECT_TRUE(bcfcommon::SameInstant(topic.GetCreationDate(),
                                     source.GetCreationDate()));
  EXPECT_EQ(topic.GetCreationAuthor(), "alice@example.com");
  EXPECT_TRUE(bcfcommon::SameInstant(topic.GetModifiedDate(),
                                     source.GetModifiedDate()));
  EXPECT_EQ(topic.GetModifiedAuthor(), "bob@example.com");
  EXPECT_TRUE(
      bcfcommon::SameInstant(topic.GetDueDate(), source.GetDueDate()));
  EXPECT_EQ(topic.GetAssignedTo(), "bob@example.com");
  EXPECT_EQ(topic.GetStage(), "Design");
  EXPECT_EQ(topic.GetDescription(), "text");
  ASSERT_NE(topic.GetBimSnippet(), nullptr);
  // Conversion differs from copying here: the snippet, like the comment below, gets the new 2.1
  // root as its owner, since its source belongs to a root of the other version.
  EXPECT_EQ(dynamic_cast<const SnippetImpl&>(*topic.GetBimSnippet())
                .GetOwner(),
            &root);
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(), bcf21test::Bytes({7}));
  ASSERT_EQ(topic.GetDocumentReferences().size(), 1u);
  // The 3.0 reference was given a URL as its location, and that has to come out as an external
  // document.
  EXPECT_TRUE(topic.GetDocumentReferences()[0]->GetIsExternal());
  EXPECT_EQ(topic.GetRelatedTopics(), std::vector<Guid>{kGuidC});
  ASSERT_EQ(topic.GetFiles().size(), 1u);
  EXPECT_FALSE(topic.GetFiles()[0]->GetIsExternal());
  ASSERT_EQ(topic.GetComments().size(), 1u);
  const auto& converted =
      dynamic_cast<const CommentImpl&>(*topic.GetComments().at(kGuidB));
  EXPECT_EQ(converted.GetOwner(), &root);
  EXPECT_EQ(converted.GetAuthor(), "nobody");
  // The source comment was made without a text; in 2.1 this reads as an empty text.
  EXPECT_EQ(converted.GetComment(), "");
  ASSERT_EQ(topic.GetViewpoints().size(), 1u);
  EXPECT_EQ(topic.GetViewpoints().at(kGuidC)->GetIndex(), 5);
}

}  // namespace
}  // namespace bcf21
