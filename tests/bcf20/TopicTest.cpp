/*
 * Pins down the 2.0 topic model: how a topic is created, what its setters and lists accept, how it
 * is copied, and how it is built from a 3.0 topic. The accepted values come from the owning root,
 * which the topic consults through the pointer it was given, so tests of restricted values start
 * from a root with filled lists, while tests of unrestricted ones pass a null owner. Variants of
 * one rule run as rows of a table, with the row's name in the failure message. The copy and
 * conversion tests first build a filled source, then compare the result member by member.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "tests/bcf20/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"

namespace bcf20 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::Date;

const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
const Guid kOtherTopic = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");
const Guid kComment = ParseGuid("11111111-2222-3333-4444-555555555555");
const Guid kViewpoint = ParseGuid("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
// Written in upper case on purpose for the checks: the conversion test expects this Guid back as
// lower-case text, so the spelling given here does not survive parsing.
const Guid kDocument = ParseGuid("0F0E0D0C-0B0A-0908-0706-050403020100");

// Starts from one valid row and bends a single argument in each refused row, so a failure points
// at one condition. An empty title is no reason to refuse, a nil Guid is. Type and status must
// match a list value exactly: "issue" fails where "Issue" passes, and "Open " fails for its
// trailing blank.
TEST(TopicCreateTest, EachConditionRefusesOnItsOwn) {
  struct Case {
    const char* name;
    Guid guid;
    std::string title;
    std::string type;
    std::string status;
    bool created;
  } cases[] = {
      {"valid", kTopic, "t", "Issue", "Open", true},
      {"empty title", kTopic, "", "Issue", "Open", true},
      {"nil guid", Guid(), "t", "Issue", "Open", false},
      {"unlisted type", kTopic, "t", "Bug", "Open", false},
      {"type in other case", kTopic, "t", "issue", "Open", false},
      {"unlisted status", kTopic, "t", "Issue", "Gone", false},
      {"padded status", kTopic, "t", "Issue", "Open ", false},
  };
  // The rows rely on this root listing "Issue" and "Open" but neither "Bug" nor "Gone". Changing
  // the helper's lists can turn a row's expectation around without an edit here.
  auto root = bcf20test::MakeListedRoot();
  for (const Case& c : cases) {
    auto topic = Topic::Create(root.get(), c.guid, c.title, c.type, c.status);
    // A mismatch ends the whole test, so later rows do not run. That guards the reads below from a
    // null topic in a row that expected one.
    ASSERT_EQ(topic != nullptr, c.created) << c.name;
    // A row that expects refusal has passed at this point and has no object to read from.
    if (!topic) continue;
    EXPECT_EQ(topic->GetGuid(), c.guid) << c.name;
    EXPECT_EQ(topic->GetTitle(), c.title) << c.name;
    EXPECT_EQ(topic->GetTopicType(), c.type) << c.name;
    EXPECT_EQ(topic->GetTopicStatus(), c.status) << c.name;
    EXPECT_EQ(topic->GetOwner(), root.get()) << c.name;
  }
}

// Separates two kinds of absence. Guid and title have no unset state of their own and start as the
// nil Guid and the empty text, while the members tested with EXPECT_FALSE hold no value at all. A
// null owner is accepted by this constructor.
TEST(TopicImplTest, OwnerConstructorLeavesEverythingAbsent) {
  TopicImpl topic(nullptr);
  EXPECT_TRUE(topic.GetGuid().IsNil());
  EXPECT_EQ(topic.GetTitle(), "");
  EXPECT_FALSE(topic.GetReferenceLink());
  EXPECT_FALSE(topic.GetTopicType());
  EXPECT_FALSE(topic.GetTopicStatus());
  EXPECT_FALSE(topic.GetPriority());
  EXPECT_FALSE(topic.GetIndex());
  EXPECT_FALSE(topic.GetCreationDate());
  EXPECT_FALSE(topic.GetCreationAuthor());
  EXPECT_FALSE(topic.GetModifiedDate());
  EXPECT_FALSE(topic.GetModifiedAuthor());
  EXPECT_FALSE(topic.GetAssignedTo());
  EXPECT_FALSE(topic.GetDescription());
  EXPECT_FALSE(topic.GetBimSnippet());
  EXPECT_TRUE(topic.GetLabels().empty());
  EXPECT_TRUE(topic.GetDocumentReferences().empty());
  EXPECT_TRUE(topic.GetRelatedTopics().empty());
  EXPECT_TRUE(topic.GetFiles().empty());
  EXPECT_TRUE(topic.GetComments().empty());
  EXPECT_TRUE(topic.GetViewpoints().empty());
}

// The optional list-restricted setters: a listed value is taken; an
// unlisted one, one in another case or padded, and any value while the
// owner has no list of the kind, is refused and leaves the member; no
// value always clears.
TEST(TopicSetterTest, OptionalListedSetters) {
  using Setter = std::function<bool(Topic&, const std::optional<std::string>&)>;
  using Getter = std::function<std::optional<std::string>(const Topic&)>;
  // The kind names the owner's list that the loop takes away at the end of a row; the listed value
  // must be in that list beforehand. The three person members share the User list, so they use the
  // same value.
  struct Case {
    const char* name;
    ExtensionKind kind;
    Setter set;
    Getter get;
    std::string listed;
  };
  // Setters and getters are wrapped in lambdas so that one loop can drive six different member
  // pairs. A new list-restricted member needs just a row here, plus a value that the listed root
  // holds.
  const Case cases[] = {
      {"type", ExtensionKind::TopicType,
       [](Topic& t, const auto& v) { return t.SetTopicType(v); },
       [](const Topic& t) { return t.GetTopicType(); }, "Clash"},
      {"status", ExtensionKind::TopicStatus,
       [](Topic& t, const auto& v) { return t.SetTopicStatus(v); },
       [](const Topic& t) { return t.GetTopicStatus(); }, "Closed"},
      {"priority", ExtensionKind::Priority,
       [](Topic& t, const auto& v) { return t.SetPriority(v); },
       [](const Topic& t) { return t.GetPriority(); }, "High"},
      {"creation author", ExtensionKind::User,
       [](Topic& t, const auto& v) { return t.SetCreationAuthor(v); },
       [](const Topic& t) { return t.GetCreationAuthor(); }, "bob@example.com"},
      {"modified author", ExtensionKind::User,
       [](Topic& t, const auto& v) { return t.SetModifiedAuthor(v); },
       [](const Topic& t) { return t.GetModifiedAuthor(); }, "bob@example.com"},
      {"assigned to", ExtensionKind::User,
       [](Topic& t, const auto& v) { return t.SetAssignedTo(v); },
       [](const Topic& t) { return t.GetAssignedTo(); }, "bob@example.com"},
  };
  for (const Case& c : cases) {
    // A fresh root for each row, because the row ends by removing one of its lists. With a shared
    // root, the rows for the second and third person member would find the User list gone.
    auto root = bcf20test::MakeListedRoot();
    TopicImpl topic(root.get());
    EXPECT_TRUE(c.set(topic, c.listed)) << c.name;
    EXPECT_EQ(c.get(topic), c.listed) << c.name;
    std::string lower = c.listed;
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'C' is 0x43 and becomes 0x63,
    // 'c', so "Clash" gives "clash". A letter that is already small has the bit set and stays as
    // it is.
    lower[0] = static_cast<char>(lower[0] | 0x20);
    // The empty string is among the refused values: a present but empty text is looked up like
    // other texts, unlike an absent value, which clears the member.
    for (const std::string& refused :
         {std::string("unlisted"), " " + c.listed, c.listed + " ",
          std::string(), lower}) {
      if (refused == c.listed) continue;
      EXPECT_FALSE(c.set(topic, refused)) << c.name << " '" << refused << "'";
      EXPECT_EQ(c.get(topic), c.listed) << c.name;
    }
    EXPECT_TRUE(c.set(topic, std::nullopt)) << c.name;
    EXPECT_FALSE(c.get(topic)) << c.name;

    // The value was just cleared, so it is set again: the next checks need something in the member
    // to show that a refusal leaves it alone.
    ASSERT_TRUE(c.set(topic, c.listed)) << c.name;
    // Passing null removes the list from the root. The same value that was taken one line earlier
    // is now refused, which shows that the setter looks at the owner's list on each call and keeps
    // no earlier answer. A value already stored stays, and clearing still works without a list.
    static_cast<void>(root->SetList(c.kind, nullptr));
    EXPECT_FALSE(c.set(topic, c.listed)) << c.name;
    EXPECT_EQ(c.get(topic), c.listed) << c.name;
    EXPECT_TRUE(c.set(topic, std::nullopt)) << c.name;
    EXPECT_FALSE(c.get(topic)) << c.name;
  }
}

// The texts without a rule take anything, the empty and blank texts too.
TEST(TopicSetterTest, FreeTexts) {
  // No owner is needed here, since these setters consult no list.
  TopicImpl topic(nullptr);
  for (const std::string& text : {std::string("x"), std::string(""),
                                  std::string(" \t")}) {
    EXPECT_TRUE(topic.SetTitle(text));
    EXPECT_EQ(topic.GetTitle(), text);
    EXPECT_TRUE(topic.SetReferenceLink(text));
    // Comparing an optional with a text fails when the optional is empty, so for the "" row this
    // also proves that an empty link is stored as a present value and not turned into an absent
    // one.
    EXPECT_EQ(topic.GetReferenceLink(), text);
    EXPECT_TRUE(topic.SetDescription(text));
    EXPECT_EQ(topic.GetDescription(), text);
  }
  EXPECT_TRUE(topic.SetReferenceLink(std::nullopt));
  EXPECT_FALSE(topic.GetReferenceLink());
  EXPECT_TRUE(topic.SetDescription(std::nullopt));
  EXPECT_FALSE(topic.GetDescription());
  // Negative numbers are kept as given; the index has no lower bound at zero.
  topic.SetIndex(-4);
  EXPECT_EQ(topic.GetIndex(), -4);
  topic.SetIndex(std::nullopt);
  EXPECT_FALSE(topic.GetIndex());
}

// The default date counts as no input: the setter ignores it, whether the member is empty or
// already holds a date. Clearing takes an explicit nullopt. The order of the calls matters, as the
// default is tried once before and once after a real date is stored.
TEST(TopicSetterTest, OptionalDates) {
  using Setter =
      std::function<void(Topic&, const std::optional<bcfcommon::DateTime>&)>;
  using Getter = std::function<std::optional<bcfcommon::DateTime>(const Topic&)>;
  struct Case {
    const char* name;
    Setter set;
    Getter get;
  };
  const Case cases[] = {
      {"creation", [](Topic& t, const auto& d) { t.SetCreationDate(d); },
       [](const Topic& t) { return t.GetCreationDate(); }},
      {"modified", [](Topic& t, const auto& d) { t.SetModifiedDate(d); },
       [](const Topic& t) { return t.GetModifiedDate(); }},
  };
  const bcfcommon::DateTime date = Date("2020-06-01T10:00:00Z");
  for (const Case& c : cases) {
    TopicImpl topic(nullptr);
    c.set(topic, bcfcommon::DefaultDateTime());
    EXPECT_FALSE(c.get(topic)) << c.name;
    c.set(topic, date);
    ASSERT_TRUE(c.get(topic)) << c.name;
    c.set(topic, bcfcommon::DefaultDateTime());
    // Must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(c.get(topic)) << c.name;
    // Compares the moment in time and not the representation, so the check does not depend on how
    // the date keeps its zone.
    EXPECT_TRUE(bcfcommon::SameInstant(*c.get(topic), date)) << c.name;
    c.set(topic, std::nullopt);
    EXPECT_FALSE(c.get(topic)) << c.name;
  }
}

// A label is checked against the owner's TopicLabel values on adding and on replacing. Adding
// answers with the new position, or with no value on refusal.
TEST(TopicListTest, LabelsNeedTheLabelList) {
  // A root without further setup has no label list, and a missing list refuses every label instead
  // of letting them through.
  BCFImpl bare;
  TopicImpl unlisted(&bare);
  EXPECT_FALSE(unlisted.AddLabel("Architecture"));
  EXPECT_TRUE(unlisted.GetLabels().empty());

  auto root = bcf20test::MakeListedRoot();
  TopicImpl topic(root.get());
  // Position 0 is a successful result. Test the returned optional for presence, not the number in
  // it, or the first label added would look like a refusal.
  EXPECT_EQ(topic.AddLabel("Architecture"), 0u);
  EXPECT_EQ(topic.AddLabel("Architecture"), 1u);  // repeats are kept
  EXPECT_FALSE(topic.AddLabel("Plumbing"));
  EXPECT_EQ(topic.AddLabel("Structure"), 2u);
  // The list test comes before the range test.
  EXPECT_FALSE(topic.SetLabel(0, "Plumbing"));
  // Three labels are held, so index 3 is one past the end. The text itself is listed, which leaves
  // the range as the sole reason to refuse.
  EXPECT_FALSE(topic.SetLabel(3, "Structure"));
  EXPECT_TRUE(topic.SetLabel(1, "Structure"));
  EXPECT_EQ(topic.GetLabels(), (std::vector<std::string>{
                                   "Architecture", "Structure", "Structure"}));
  EXPECT_FALSE(topic.RemoveLabel(3));
  // Removing the first label moves the others down by one, so positions returned by earlier calls
  // no longer fit.
  EXPECT_TRUE(topic.RemoveLabel(0));
  EXPECT_EQ(topic.GetLabels(),
            (std::vector<std::string>{"Structure", "Structure"}));
}

// Add returns the count before the call, Remove refuses an index equal to
// the count and keeps the order of the rest; nothing is tested on adding.
TEST(TopicListTest, IndexedListsCountAndRemove) {
  // The null owner shows that documents, files and related topics are added without consulting a
  // root.
  TopicImpl topic(nullptr);
  DocumentReferenceImpl reference;
  ASSERT_TRUE(reference.SetReferencedDocument("a.pdf"));
  EXPECT_EQ(topic.AddDocumentReference(reference), 0u);
  // The same object is added twice under different names. As the topic stores its own copy, the
  // entry left after removing index 0 can be told from the removed one by "b.pdf".
  ASSERT_TRUE(reference.SetReferencedDocument("b.pdf"));
  EXPECT_EQ(topic.AddDocumentReference(reference), 1u);
  EXPECT_FALSE(topic.RemoveDocumentReference(2));
  EXPECT_TRUE(topic.RemoveDocumentReference(0));
  ASSERT_EQ(topic.GetDocumentReferences().size(), 1u);
  EXPECT_EQ(topic.GetDocumentReferences()[0]->GetReferencedDocument(), "b.pdf");

  FileReferenceImpl file;
  EXPECT_EQ(topic.AddFile(file), 0u);
  // An equal file is added a second time and gets its own position; these lists do not merge
  // duplicates.
  EXPECT_EQ(topic.AddFile(file), 1u);
  EXPECT_FALSE(topic.RemoveFile(2));
  EXPECT_TRUE(topic.RemoveFile(1));
  EXPECT_EQ(topic.GetFiles().size(), 1u);

  // Even the nil Guid is accepted as a related topic, so readers of the list cannot assume that an
  // entry names a topic.
  EXPECT_EQ(topic.AddRelatedTopic(Guid()), 0u);
  EXPECT_EQ(topic.AddRelatedTopic(kOtherTopic), 1u);
  EXPECT_FALSE(topic.SetRelatedTopic(2, kTopic));
  // Replacing index 0 gives kTopic, kOtherTopic; removing index 0 then leaves kOtherTopic alone,
  // which is what the last check expects.
  EXPECT_TRUE(topic.SetRelatedTopic(0, kTopic));
  EXPECT_FALSE(topic.RemoveRelatedTopic(2));
  EXPECT_TRUE(topic.RemoveRelatedTopic(0));
  EXPECT_EQ(topic.GetRelatedTopics(), std::vector<Guid>{kOtherTopic});
}

// Comments and viewpoints are kept in maps by Guid, unlike the indexed lists above. Adding an
// entry whose Guid is already present changes nothing.
TEST(TopicListTest, AddCommentKeepsTheArgumentsValuesAndTheFirstOfAGuid) {
  auto root = bcf20test::MakeListedRoot();
  BCFImpl otherRoot;
  TopicImpl topic(root.get());

  // A comment of another root that names another topic, with values no
  // list of this root holds: stored as it is.
  CommentImpl comment(&otherRoot);
  ASSERT_TRUE(comment.SetTopic(kOtherTopic));
  ASSERT_TRUE(comment.SetStatus("Whatever"));
  auto made = Comment::Create(root.get(), kComment, kOtherTopic,
                              Date("2020-01-01T00:00:00Z"), "alice@example.com",
                              "first");
  ASSERT_TRUE(made);
  EXPECT_EQ(topic.AddComment(*made), kComment);
  EXPECT_EQ(topic.AddComment(comment), Guid());  // the nil Guid is a key too
  const Comment& stored = *topic.GetComments().at(Guid());
  EXPECT_EQ(stored.GetOwner(), &otherRoot);
  EXPECT_EQ(stored.GetTopic(), kOtherTopic);
  EXPECT_EQ(stored.GetStatus(), "Whatever");

  auto second = Comment::Create(root.get(), kComment, kTopic,
                                Date("2021-01-01T00:00:00Z"), "bob@example.com",
                                "second");
  // The call returns the Guid for a duplicate just as for a new entry, so the return value does
  // not tell a caller whether the argument was stored. To replace a comment, remove the old one
  // first.
  EXPECT_EQ(topic.AddComment(*second), kComment);
  EXPECT_EQ(topic.GetComments().at(kComment)->GetComment(), "first");
  EXPECT_EQ(topic.GetComments().size(), 2u);
  EXPECT_TRUE(topic.RemoveComment(kComment));
  EXPECT_FALSE(topic.RemoveComment(kComment));

  ViewpointImpl viewpoint(kViewpoint);
  ASSERT_TRUE(viewpoint.SetSnapshot(std::vector<uint8_t>{1}));
  EXPECT_EQ(topic.AddViewpoint(viewpoint), kViewpoint);
  // Changes the local viewpoint after it was added. The stored snapshot must still be {1}: the
  // topic holds a copy, and the second add with the same Guid is ignored.
  ASSERT_TRUE(viewpoint.SetSnapshot(std::vector<uint8_t>{2}));
  EXPECT_EQ(topic.AddViewpoint(viewpoint), kViewpoint);
  EXPECT_EQ(topic.GetViewpoints().at(kViewpoint)->GetSnapshot(),
            std::vector<uint8_t>{1});
  EXPECT_TRUE(topic.RemoveViewpoint(kViewpoint));
  EXPECT_FALSE(topic.RemoveViewpoint(kViewpoint));
}

// A topic holding one of everything.
std::unique_ptr<TopicImpl> MakeFullTopic(BCFImpl* root) {
  auto topic = std::make_unique<TopicImpl>(root, kTopic, "Title", "Issue",
                                           "Open");
  EXPECT_TRUE(topic->SetReferenceLink("https://example.com/1"));
  EXPECT_TRUE(topic->SetPriority("High"));
  topic->SetIndex(3);
  EXPECT_TRUE(topic->AddLabel("Structure"));
  topic->SetCreationDate(Date("2020-01-01T00:00:00Z"));
  EXPECT_TRUE(topic->SetCreationAuthor("alice@example.com"));
  EXPECT_TRUE(topic->SetDescription("text"));
  SnippetImpl snippet(root);
  EXPECT_TRUE(snippet.SetReference("s.ifc"));
  // Takes a pointer to a local that dies when this function returns, so the topic has to make its
  // own copy. The same holds for the children added by reference below.
  topic->SetBimSnippet(&snippet);
  DocumentReferenceImpl reference(kDocument);
  EXPECT_TRUE(reference.SetReferencedDocument("../a.pdf"));
  topic->AddDocumentReference(reference);
  topic->AddRelatedTopic(kOtherTopic);
  FileReferenceImpl file;
  EXPECT_TRUE(file.SetFilename("model.ifc"));
  topic->AddFile(file);
  topic->AddComment(CommentImpl(root, kComment, kTopic,
                                Date("2020-02-02T00:00:00Z"),
                                "alice@example.com", "c"));
  ViewpointImpl viewpoint(kViewpoint);
  VisualizationInfoImpl info(kViewpoint);
  // The view must be attached before the viewpoint is added, as the topic copies the viewpoint at
  // that moment and later changes to the local would not reach it.
  viewpoint.SetVisualizationInfo(&info);
  topic->AddViewpoint(viewpoint);
  return topic;
}

TEST(TopicCopyTest, CopiesAreDeepAndKeepOwners) {
  auto root = bcf20test::MakeListedRoot();
  auto source = MakeFullTopic(root.get());
  // The copy is taken before the source's children are changed. If the two shared a child, the new
  // values would show up in the checks on the copy.
  TopicImpl copy(*source);
  EXPECT_EQ(copy.GetOwner(), root.get());

  // Changing the source's children leaves the copy's alone.
  ASSERT_TRUE(source->GetBimSnippet()->SetReference("other.ifc"));
  ASSERT_TRUE(source->GetDocumentReferences()[0]->SetReferencedDocument("x"));
  ASSERT_TRUE(source->GetFiles()[0]->SetFilename("x"));
  ASSERT_TRUE(source->GetComments().at(kComment)->SetComment("x"));
  // Dropping the view from the source's viewpoint tests one level deeper: the copied viewpoint
  // must own a separate view.
  source->GetViewpoints().at(kViewpoint)->SetVisualizationInfo(nullptr);
  EXPECT_EQ(copy.GetBimSnippet()->GetReference(), "s.ifc");
  EXPECT_EQ(copy.GetBimSnippet()->GetOwner(), root.get());
  EXPECT_EQ(copy.GetDocumentReferences()[0]->GetReferencedDocument(),
            "../a.pdf");
  EXPECT_EQ(copy.GetDocumentReferences()[0]->GetGuid(), kDocument);
  EXPECT_EQ(copy.GetFiles()[0]->GetFilename(), "model.ifc");
  EXPECT_EQ(copy.GetComments().at(kComment)->GetComment(), "c");
  EXPECT_EQ(copy.GetComments().at(kComment)->GetOwner(), root.get());
  ASSERT_TRUE(copy.GetViewpoints().at(kViewpoint)->GetVisualizationInfo());
  EXPECT_EQ(copy.GetReferenceLink(), "https://example.com/1");
  EXPECT_EQ(copy.GetPriority(), "High");
  EXPECT_EQ(copy.GetIndex(), 3);
  EXPECT_EQ(copy.GetLabels(), std::vector<std::string>{"Structure"});
  EXPECT_EQ(copy.GetCreationAuthor(), "alice@example.com");
  EXPECT_EQ(copy.GetRelatedTopics(), std::vector<Guid>{kOtherTopic});

  // Assignment keeps the target's owner; assigning to itself keeps all.
  BCFImpl other;
  TopicImpl target(&other);
  // Copy construction and assignment differ in the owner: the first takes over the source's, the
  // second leaves the target under the root it already belonged to, while Guid and contents are
  // replaced.
  target = copy;
  EXPECT_EQ(target.GetOwner(), &other);
  EXPECT_EQ(target.GetGuid(), kTopic);
  EXPECT_EQ(target.GetComments().size(), 1u);
  // Another name for the same object, which makes the next line a self-assignment. An operator
  // that emptied the target before reading the source would lose the comment and the snippet here.
  TopicImpl& self = target;
  target = self;
  EXPECT_EQ(target.GetComments().size(), 1u);
  EXPECT_EQ(target.GetBimSnippet()->GetReference(), "s.ifc");
}

// A 3.0 topic with every member set, for the conversion.
std::unique_ptr<bcf30::TopicImpl> MakeTopic30(bcf30::BCF* owner) {
  // Type and status go in through the constructor, which does not test them: the calling test sets
  // up no list for either. Members that depend on lists are left to the caller.
  auto topic = std::make_unique<bcf30::TopicImpl>(
      owner, kTopic, "Title", "Clash", "Active", Date("2019-05-24T07:25:45Z"),
      "carol@example.com");
  // Three links, because a 2.0 topic has room for one; the conversion keeps the first in order.
  topic->AddReferenceLink("https://example.com/1");
  topic->AddReferenceLink("https://example.com/2");
  topic->AddReferenceLink("https://example.com/3");
  return topic;
}

// The conversion reads through the 3.0 interface and tests nothing: the
// 2.0 owner here has no lists at all.
TEST(TopicFromBCF30Test, KeepsWhat20HoldsAndDropsTheRest) {
  bcf30::BCFImpl root30;
  // Filled before the move, since the root takes over the list and the local pointer is null
  // afterwards. The lists are needed because the 3.0 setters below are asserted to succeed.
  auto users = std::make_unique<bcf30::ExtensionImpl>(bcf30::ExtensionKind::User);
  users->AddValue("carol@example.com");
  static_cast<void>(root30.SetList(bcf30::ExtensionKind::User, std::move(users)));
  bcftest::SetValues(root30, bcf30::ExtensionKind::Priority, {"High"});
  bcftest::SetValues(root30, bcf30::ExtensionKind::TopicLabel, {"A", "B"});
  bcftest::SetValues(root30, bcf30::ExtensionKind::Stage, {"Design"});
  auto source = MakeTopic30(&root30);
  ASSERT_TRUE(source->SetPriority("High"));
  source->SetIndex(7);
  ASSERT_TRUE(source->AddLabel("A"));
  ASSERT_TRUE(source->AddLabel("B"));
  source->SetModifiedDate(Date("2020-01-01T00:00:00Z"));
  ASSERT_TRUE(source->SetModifiedAuthor("carol@example.com"));
  // Due date, stage and server id have no check further down; they are set so that the conversion
  // runs on a source that carries them.
  source->SetDueDate(Date("2022-01-01T00:00:00Z"));
  ASSERT_TRUE(source->SetAssignedTo("carol@example.com"));
  ASSERT_TRUE(source->SetStage("Design"));
  ASSERT_TRUE(source->SetDescription("text"));
  ASSERT_TRUE(source->SetServerAssignedId("ISSUE-1"));
  source->AddRelatedTopic(kOtherTopic);

  bcf30::SnippetImpl snippet(&root30);
  ASSERT_TRUE(snippet.SetReference("s.ifc"));
  ASSERT_TRUE(snippet.SetReferenceSchema("http://schema"));
  snippet.SetSnippetData(std::vector<uint8_t>{5, 6});
  source->SetBimSnippet(&snippet);

  bcf30::DocumentReferenceImpl internal;
  // The document is named by Guid, not by URL. In 2.0 it ends up in the plain text member for the
  // document, as lower-case Guid text.
  ASSERT_TRUE(internal.SetDocumentGuidOrUrl(bcf30::DocumentLocation(kDocument)));
  source->AddDocumentReference(internal);
  bcf30::FileReferenceImpl file;
  ASSERT_TRUE(file.SetFilename("model.ifc"));
  file.SetIsExternal(false);
  source->AddFile(file);

  bcf30::CommentImpl withText(&root30, kComment, Date("2020-02-02T00:00:00Z"),
                              "carol@example.com", std::string("hello"));
  ASSERT_TRUE(withText.SetViewpoint(kViewpoint));
  source->AddComment(withText);
  // A second comment without text. The converted comment must still exist, with an empty string in
  // place of the absent text.
  const Guid silent = ParseGuid("99999999-2222-3333-4444-555555555555");
  source->AddComment(bcf30::CommentImpl(&root30, silent,
                                        Date("2020-02-03T00:00:00Z"),
                                        "carol@example.com", std::nullopt));
  bcf30::ViewpointImpl viewpoint(kViewpoint);
  viewpoint.SetIndex(2);
  source->AddViewpoint(viewpoint);

  BCFImpl owner;
  // The second argument becomes the owner of the new topic and of its snippet and comments;
  // nothing keeps pointing at the 3.0 root.
  TopicImpl topic(*source, &owner);
  EXPECT_EQ(topic.GetOwner(), &owner);
  EXPECT_EQ(topic.GetGuid(), kTopic);
  EXPECT_EQ(topic.GetTitle(), "Title");
  EXPECT_EQ(topic.GetReferenceLink(), "https://example.com/1");
  EXPECT_EQ(topic.GetTopicType(), "Clash");
  EXPECT_EQ(topic.GetTopicStatus(), "Active");
  EXPECT_EQ(topic.GetPriority(), "High");
  EXPECT_EQ(topic.GetIndex(), 7);
  EXPECT_EQ(topic.GetLabels(), (std::vector<std::string>{"A", "B"}));
  ASSERT_TRUE(topic.GetCreationDate());
  EXPECT_TRUE(bcfcommon::SameInstant(*topic.GetCreationDate(),
                                     Date("2019-05-24T07:25:45Z")));
  EXPECT_EQ(topic.GetCreationAuthor(), "carol@example.com");
  ASSERT_TRUE(topic.GetModifiedDate());
  EXPECT_TRUE(bcfcommon::SameInstant(*topic.GetModifiedDate(),
                                     Date("2020-01-01T00:00:00Z")));
  EXPECT_EQ(topic.GetModifiedAuthor(), "carol@example.com");
  EXPECT_EQ(topic.GetAssignedTo(), "carol@example.com");
  EXPECT_EQ(topic.GetDescription(), "text");
  EXPECT_EQ(topic.GetRelatedTopics(), std::vector<Guid>{kOtherTopic});

  ASSERT_TRUE(topic.GetBimSnippet());
  EXPECT_EQ(topic.GetBimSnippet()->GetOwner(), &owner);
  EXPECT_EQ(topic.GetBimSnippet()->GetReference(), "s.ifc");
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(),
            (std::vector<uint8_t>{5, 6}));
  ASSERT_EQ(topic.GetDocumentReferences().size(), 1u);
  EXPECT_EQ(topic.GetDocumentReferences()[0]->GetReferencedDocument(),
            "0f0e0d0c-0b0a-0908-0706-050403020100");
  ASSERT_EQ(topic.GetFiles().size(), 1u);
  EXPECT_EQ(topic.GetFiles()[0]->GetFilename(), "model.ifc");
  EXPECT_FALSE(topic.GetFiles()[0]->GetIsExternal());

  ASSERT_EQ(topic.GetComments().size(), 2u);
  const Comment& comment = *topic.GetComments().at(kComment);
  EXPECT_EQ(comment.GetOwner(), &owner);
  // The 3.0 comment was built without a topic Guid, so this value is filled in from the topic
  // being converted. The status has no 3.0 source either and becomes "Unknown".
  EXPECT_EQ(comment.GetTopic(), kTopic);
  EXPECT_EQ(comment.GetStatus(), "Unknown");
  EXPECT_FALSE(comment.GetVerbalStatus());
  EXPECT_FALSE(comment.GetReplyToComment());
  EXPECT_EQ(comment.GetComment(), "hello");
  EXPECT_EQ(comment.GetViewpoint(), kViewpoint);
  EXPECT_EQ(topic.GetComments().at(silent)->GetComment(), "");
  ASSERT_EQ(topic.GetViewpoints().size(), 1u);
  EXPECT_EQ(topic.GetViewpoints().at(kViewpoint)->GetGuid(), kViewpoint);
}

// The unset 3.0 defaults still come over as present values: 2.0 only
// lacks them when a file did.
TEST(TopicFromBCF30Test, DefaultsArePresentValues) {
  bcf30::TopicImpl source(nullptr);
  // Both sides have a null owner, so the conversion must work without reaching for a root on
  // either.
  TopicImpl topic(source, nullptr);
  EXPECT_EQ(topic.GetTopicType(), "Unknown");
  EXPECT_EQ(topic.GetTopicStatus(), "Unknown");
  ASSERT_TRUE(topic.GetCreationDate());
  // The date is present yet marked as unset. Code that reads a converted topic has to test for
  // that and not just for presence.
  EXPECT_TRUE(bcfcommon::IsUnsetDate(*topic.GetCreationDate()));
  EXPECT_EQ(topic.GetCreationAuthor(), "Unknown");
  // A source without links gives no link at all, not an empty text; snippet and priority stay
  // absent in the same way.
  EXPECT_FALSE(topic.GetReferenceLink());
  EXPECT_FALSE(topic.GetBimSnippet());
  EXPECT_FALSE(topic.GetPriority());
}

}  // namespace
}  // namespace bcf20
