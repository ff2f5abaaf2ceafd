/*
 * Tests a topic's factory, setters, lists and copies. Most tests build a root with MakeRoot and a
 * topic with MakeTopic, make a change, then check both the returned result and the state left
 * behind. The root holds the lists of allowed values that the factory and the restricted setters
 * consult, and the topic refers back to it by raw pointer, so the root is declared first and
 * outlives the topic. Table tests that change a topic build a new root and topic for each row, so
 * rows cannot affect one another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "tests/support/ModelFixtures.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"

namespace bcf30 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// Two different ids, neither of them nil. The first belongs to the topic, the second to the
// comments, viewpoints and related topics put into it, so removing by kTopicGuid is the case of an
// id that the map does not hold.
const Guid kTopicGuid = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
const Guid kOtherGuid = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");

using bcftest::Date;
using bcftest::SetValues;

// A root whose lists hold the values the tests use.
std::unique_ptr<BCFImpl> MakeRoot() {
  auto root = std::make_unique<BCFImpl>();
  // Values left out here, such as "Bug", "Gone" or "Plumbing", are the ones the tests expect to be
  // refused, so adding one of them would break those checks.
  SetValues(*root, ExtensionKind::TopicType, {"Issue", "Clash"});
  SetValues(*root, ExtensionKind::TopicStatus, {"Open", "Closed"});
  SetValues(*root, ExtensionKind::Priority, {"High", "Low"});
  SetValues(*root, ExtensionKind::TopicLabel, {"Architecture", "Structure"});
  // Two users are needed: the first is the creation author in MakeTopic, the second is a listed
  // value that differs from it.
  SetValues(*root, ExtensionKind::User,
            {"alice@example.com", "bob@example.com"});
  SetValues(*root, ExtensionKind::SnippetType, {"IFC2X3"});
  SetValues(*root, ExtensionKind::Stage, {"Design", "Build"});
  return root;
}

// Hands on whatever the factory returns, so the result is null when root lacks a list the factory
// needs. MissingListsRefuse relies on that. The topic keeps root as its owner, so root must stay
// alive as long as the topic.
std::unique_ptr<Topic> MakeTopic(BCF* root) {
  return Topic::Create(root, kTopicGuid, "Wall clash", "Issue", "Open",
                       Date("2021-02-17T09:08:17Z"), "alice@example.com");
}

// Each refused row differs from the valid row in a single argument, so a null result can only come
// from that argument.
TEST(TopicCreateTest, EachConditionRefusesOnItsOwn) {
  struct Case {
    const char* name;
    Guid guid;
    std::string title;
    std::string type;
    std::string status;
    // Text that Date parses when the row runs. The row with 1970-01-01T00:00:00Z is the unset
    // date, which the factory must refuse although it is well formed.
    std::string date;
    std::string author;
    bool created;
  };
  // Matching against the lists is exact: "issue" does not match "Issue", and the author with a
  // leading space is not trimmed to a listed one. The title is in no list, but it must hold more
  // than white space, so " \t" fails although it is not empty.
  const Case cases[] = {
      {"valid", kTopicGuid, "t", "Issue", "Open", "2021-01-01T00:00:00Z",
       "alice@example.com", true},
      {"nil guid", Guid(), "t", "Issue", "Open", "2021-01-01T00:00:00Z",
       "alice@example.com", false},
      {"blank title", kTopicGuid, " \t", "Issue", "Open",
       "2021-01-01T00:00:00Z", "alice@example.com", false},
      {"unlisted type", kTopicGuid, "t", "Bug", "Open", "2021-01-01T00:00:00Z",
       "alice@example.com", false},
      {"type in other case", kTopicGuid, "t", "issue", "Open",
       "2021-01-01T00:00:00Z", "alice@example.com", false},
      {"unlisted status", kTopicGuid, "t", "Issue", "Gone",
       "2021-01-01T00:00:00Z", "alice@example.com", false},
      {"unset date", kTopicGuid, "t", "Issue", "Open", "1970-01-01T00:00:00Z",
       "alice@example.com", false},
      {"unlisted author", kTopicGuid, "t", "Issue", "Open",
       "2021-01-01T00:00:00Z", "carol@example.com", false},
      {"padded author", kTopicGuid, "t", "Issue", "Open",
       "2021-01-01T00:00:00Z", " alice@example.com", false},
  };
  // One root can serve all rows because no row edits its lists.
  auto root = MakeRoot();
  for (const Case& c : cases) {
    auto topic = Topic::Create(root.get(), c.guid, c.title, c.type, c.status,
                               Date(c.date), c.author);
    EXPECT_EQ(topic != nullptr, c.created) << c.name;
  }
}

TEST(TopicCreateTest, MissingListsRefuse) {
  // The lists behind the three restricted arguments of the factory. The creation author is looked
  // up among the users.
  const ExtensionKind kinds[] = {ExtensionKind::TopicType,
                                 ExtensionKind::TopicStatus,
                                 ExtensionKind::User};
  for (ExtensionKind kind : kinds) {
    // A new root in each pass keeps the other lists in place, so just one list is missing at a
    // time.
    auto root = MakeRoot();
    // A null pointer takes the whole list away, which is a different case from a list that lacks
    // the value.
    root->SetList(kind, nullptr);
    EXPECT_EQ(MakeTopic(root.get()), nullptr) << static_cast<int>(kind);
  }
}

TEST(TopicCreateTest, CreatedTopicHoldsTheValuesAndDefaults) {
  auto root = MakeRoot();
  auto topic = MakeTopic(root.get());
  // Stops the test here on null, since the lines below dereference the topic.
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->GetGuid(), kTopicGuid);
  EXPECT_EQ(topic->GetTitle(), "Wall clash");
  EXPECT_EQ(topic->GetTopicType(), "Issue");
  EXPECT_EQ(topic->GetTopicStatus(), "Open");
  EXPECT_TRUE(bcfcommon::SameInstant(topic->GetCreationDate(),
                                     Date("2021-02-17T09:08:17Z")));
  EXPECT_EQ(topic->GetCreationAuthor(), "alice@example.com");
  // Optional members start with no value at all, which differs from an empty text or an index of
  // zero.
  EXPECT_FALSE(topic->GetPriority());
  EXPECT_FALSE(topic->GetIndex());
  EXPECT_FALSE(topic->GetModifiedDate());
  EXPECT_EQ(topic->GetBimSnippet(), nullptr);
  EXPECT_TRUE(topic->GetComments().empty());
  // The owner is read through TopicImpl. The cast to a reference throws std::bad_cast if the
  // factory ever returns another class, so the test fails instead of reading a wrong object.
  EXPECT_EQ(dynamic_cast<TopicImpl&>(*topic).GetOwner(), root.get());
}

TEST(TopicImplTest, DefaultsOfTheReaderConstructor) {
  // This constructor checks nothing and accepts a null owner. It leaves a nil guid, an empty title
  // and the placeholder "Unknown", a state that Topic::Create would refuse.
  TopicImpl topic(nullptr);
  EXPECT_TRUE(topic.GetGuid().IsNil());
  EXPECT_EQ(topic.GetTitle(), "");
  EXPECT_EQ(topic.GetTopicType(), "Unknown");
  EXPECT_EQ(topic.GetTopicStatus(), "Unknown");
  EXPECT_EQ(topic.GetCreationAuthor(), "Unknown");
  EXPECT_TRUE(bcfcommon::IsUnsetDate(topic.GetCreationDate()));
}

// The required list-restricted setters: a listed value is taken, anything
// else (other case, padding, no list at all) is refused and leaves the
// member unchanged. A blank value passes when the list holds it.
TEST(TopicSetterTest, RequiredListedSetters) {
  struct Case {
    const char* name;
    ExtensionKind kind;
    // The two function members hide the names of the setter and getter, so that one loop body can
    // test all rows.
    std::function<bool(Topic&, const std::string&)> set;
    std::function<std::string(const Topic&)> get;
    // Must differ from the value MakeTopic sets, for example "Clash" against "Issue". Otherwise
    // the first getter check would pass even if the setter did nothing.
    std::string listed;
  };
  const Case cases[] = {
      {"type", ExtensionKind::TopicType,
       [](Topic& t, const std::string& v) { return t.SetTopicType(v); },
       [](const Topic& t) { return t.GetTopicType(); }, "Clash"},
      {"status", ExtensionKind::TopicStatus,
       [](Topic& t, const std::string& v) { return t.SetTopicStatus(v); },
       [](const Topic& t) { return t.GetTopicStatus(); }, "Closed"},
      {"creation author", ExtensionKind::User,
       [](Topic& t, const std::string& v) { return t.SetCreationAuthor(v); },
       [](const Topic& t) { return t.GetCreationAuthor(); }, "bob@example.com"},
  };
  for (const Case& c : cases) {
    // The steps below add to the row's list and then drop it, so the next row needs a new root.
    auto root = MakeRoot();
    auto topic = MakeTopic(root.get());
    EXPECT_TRUE(c.set(*topic, c.listed)) << c.name;
    EXPECT_EQ(c.get(*topic), c.listed) << c.name;
    // For the type row the refused values are "unlisted", " Clash", "Clash " and the empty text.
    // The getter check after each one shows that "Clash" is still stored.
    for (const std::string& refused : {std::string("unlisted"), " " + c.listed,
                                       c.listed + " ", std::string()}) {
      EXPECT_FALSE(c.set(*topic, refused)) << c.name << " '" << refused << "'";
      EXPECT_EQ(c.get(*topic), c.listed) << c.name;
    }
    // The list alone decides, with no separate test for blanks: once " " is listed, it is
    // accepted. The topic was created before this value was added, so the setter must look at the
    // list at the time of the call.
    root->GetList(c.kind)->AddValue(" ");
    EXPECT_TRUE(c.set(*topic, " ")) << c.name;
    EXPECT_EQ(c.get(*topic), " ") << c.name;

    // With the list gone, a value accepted earlier is refused. The stored " " stays, so dropping a
    // list does not clear or recheck what the topic already holds.
    root->SetList(c.kind, nullptr);
    EXPECT_FALSE(c.set(*topic, c.listed)) << c.name;
    EXPECT_EQ(c.get(*topic), " ") << c.name;
  }
}

// The optional list-restricted setters: as the required ones, and no value
// always clears, with or without a list.
TEST(TopicSetterTest, OptionalListedSetters) {
  using Setter = std::function<bool(Topic&, const std::optional<std::string>&)>;
  using Getter = std::function<std::optional<std::string>(const Topic&)>;
  struct Case {
    const char* name;
    ExtensionKind kind;
    Setter set;
    Getter get;
    // May be any listed value, because these members start without one and so any value shows a
    // change.
    std::string listed;
  };
  const Case cases[] = {
      {"priority", ExtensionKind::Priority,
       [](Topic& t, const std::optional<std::string>& v) {
         return t.SetPriority(v);
       },
       [](const Topic& t) { return t.GetPriority(); }, "High"},
      {"modified author", ExtensionKind::User,
       [](Topic& t, const std::optional<std::string>& v) {
         return t.SetModifiedAuthor(v);
       },
       [](const Topic& t) { return t.GetModifiedAuthor(); }, "bob@example.com"},
      {"assigned to", ExtensionKind::User,
       [](Topic& t, const std::optional<std::string>& v) {
         return t.SetAssignedTo(v);
       },
       [](const Topic& t) { return t.GetAssignedTo(); }, "alice@example.com"},
      {"stage", ExtensionKind::Stage,
       [](Topic& t, const std::optional<std::string>& v) {
         return t.SetStage(v);
       },
       [](const Topic& t) { return t.GetStage(); }, "Build"},
  };
  for (const Case& c : cases) {
    auto root = MakeRoot();
    auto topic = MakeTopic(root.get());
    EXPECT_TRUE(c.set(*topic, c.listed)) << c.name;
    EXPECT_EQ(c.get(*topic), c.listed) << c.name;
    // The two refusals come while a value is stored, so the getter check after them can tell a
    // refusal from a clearing.
    EXPECT_FALSE(c.set(*topic, std::string("unlisted"))) << c.name;
    EXPECT_FALSE(c.set(*topic, " " + c.listed)) << c.name;
    EXPECT_EQ(c.get(*topic), c.listed) << c.name;
    EXPECT_TRUE(c.set(*topic, std::nullopt)) << c.name;
    EXPECT_FALSE(c.get(*topic)) << c.name;

    // The member was cleared just above, so the getter check below shows that the refused value
    // did not slip in.
    root->SetList(c.kind, nullptr);
    EXPECT_FALSE(c.set(*topic, c.listed)) << c.name;
    EXPECT_FALSE(c.get(*topic)) << c.name;
    // Clearing reports success even when the member is already empty and its list is gone.
    EXPECT_TRUE(c.set(*topic, std::nullopt)) << c.name;
  }
}

// The optional texts that refuse blanks.
TEST(TopicSetterTest, OptionalTextsRefuseBlanks) {
  using Setter = std::function<bool(Topic&, const std::optional<std::string>&)>;
  using Getter = std::function<std::optional<std::string>(const Topic&)>;
  // No list kind is needed here, since these setters judge the text alone.
  struct Case {
    const char* name;
    Setter set;
    Getter get;
  };
  const Case cases[] = {
      {"server assigned id",
       [](Topic& t, const std::optional<std::string>& v) {
         return t.SetServerAssignedId(v);
       },
       [](const Topic& t) { return t.GetServerAssignedId(); }},
      {"description",
       [](Topic& t, const std::optional<std::string>& v) {
         return t.SetDescription(v);
       },
       [](const Topic& t) { return t.GetDescription(); }},
  };
  for (const Case& c : cases) {
    auto root = MakeRoot();
    auto topic = MakeTopic(root.get());
    // Padding is kept: " x " is stored with both spaces, because the blank test only asks whether
    // there is anything besides white space and does not trim.
    EXPECT_TRUE(c.set(*topic, std::string(" x "))) << c.name;
    EXPECT_FALSE(c.set(*topic, std::string(" \n"))) << c.name;
    // Empty text is refused and is not a way to clear the member; that takes std::nullopt.
    EXPECT_FALSE(c.set(*topic, std::string())) << c.name;
    EXPECT_EQ(c.get(*topic), " x ") << c.name;
    EXPECT_TRUE(c.set(*topic, std::nullopt)) << c.name;
    EXPECT_FALSE(c.get(*topic)) << c.name;
  }
}

TEST(TopicSetterTest, TitleAndDates) {
  auto root = MakeRoot();
  auto topic = MakeTopic(root.get());
  // A refused title leaves the old one in place, as the getter check shows.
  EXPECT_FALSE(topic->SetTitle("  "));
  EXPECT_EQ(topic->GetTitle(), "Wall clash");
  EXPECT_TRUE(topic->SetTitle("Door"));
  EXPECT_EQ(topic->GetTitle(), "Door");

  const bcfcommon::DateTime unset = bcfcommon::DefaultDateTime();
  // The creation date is required, so its setter reports the refusal. The optional date setters
  // further down return nothing, and there only the getter can show that an unset date was
  // ignored.
  EXPECT_FALSE(topic->SetCreationDate(unset));
  EXPECT_TRUE(bcfcommon::SameInstant(topic->GetCreationDate(),
                                     Date("2021-02-17T09:08:17Z")));
  EXPECT_TRUE(topic->SetCreationDate(Date("2022-01-01T00:00:00Z")));
  EXPECT_TRUE(bcfcommon::SameInstant(topic->GetCreationDate(),
                                     Date("2022-01-01T00:00:00Z")));

  using DateSetter = void (Topic::*)(const std::optional<bcfcommon::DateTime>&);
  using DateGetter = std::optional<bcfcommon::DateTime> (Topic::*)() const;
  // Pairs of member pointers let the modified date and the due date run through the same steps.
  const std::pair<DateSetter, DateGetter> optionalDates[] = {
      {&Topic::SetModifiedDate, &Topic::GetModifiedDate},
      {&Topic::SetDueDate, &Topic::GetDueDate},
  };
  for (const auto& [set, get] : optionalDates) {
    // The real date has to be set before the unset one: only then does the check show that the
    // unset date neither replaced nor cleared it.
    const bcfcommon::DateTime date = Date("2021-05-24T07:25:45Z");
    (topic.get()->*set)(date);
    (topic.get()->*set)(unset);  // ignored
    // Asserted because the next line dereferences the optional.
    ASSERT_TRUE((topic.get()->*get)());
    EXPECT_TRUE(bcfcommon::SameInstant(*(topic.get()->*get)(), date));
    (topic.get()->*set)(std::nullopt);
    EXPECT_FALSE((topic.get()->*get)());
  }

  // The index is signed and has no lower limit here, so -7 is stored as given.
  topic->SetIndex(-7);
  EXPECT_EQ(topic->GetIndex(), -7);
  topic->SetIndex(std::nullopt);
  EXPECT_FALSE(topic->GetIndex());
}

TEST(TopicLabelTest, LabelsNeedTheLabelList) {
  auto root = MakeRoot();
  auto topic = MakeTopic(root.get());
  // A refused label gives no value, which keeps it apart from index 0, the result of a successful
  // first add.
  EXPECT_EQ(topic->AddLabel("Plumbing"), std::nullopt);
  EXPECT_TRUE(topic->GetLabels().empty());
  EXPECT_EQ(topic->AddLabel("Architecture"), 0u);
  // Duplicates are allowed: the same label is stored again and gets the next index, 1.
  EXPECT_EQ(topic->AddLabel("Architecture"), 1u);
  EXPECT_EQ(topic->GetLabels(),
            (std::vector<std::string>{"Architecture", "Architecture"}));

  EXPECT_FALSE(topic->SetLabel(5, "Structure"));  // index out of range
  EXPECT_FALSE(topic->SetLabel(0, "Plumbing"));   // valid index, unlisted
  EXPECT_TRUE(topic->SetLabel(1, "Structure"));
  EXPECT_EQ(topic->GetLabels(),
            (std::vector<std::string>{"Architecture", "Structure"}));

  // Labels already stored survive the loss of the list, but adding and replacing now fail even for
  // values and indexes that were fine before.
  root->SetList(ExtensionKind::TopicLabel, nullptr);
  EXPECT_EQ(topic->AddLabel("Architecture"), std::nullopt);
  EXPECT_FALSE(topic->SetLabel(0, "Structure"));
  EXPECT_TRUE(topic->RemoveLabel(0));  // removing needs no list
  // After index 0 is removed, "Structure" moves down from index 1 to 0.
  EXPECT_EQ(topic->GetLabels(), (std::vector<std::string>{"Structure"}));
}

// Every indexed list: Add returns the new index, Set and Remove refuse an
// index that is not below the count, Remove keeps the order.
TEST(TopicListTest, IndexedListsFollowOneRule) {
  // Reduces each kind of list to plain item numbers, so that links, guids, document references and
  // files can share one loop body.
  struct Ops {
    const char* name;
    // These adders give a plain index because they do not refuse an item. AddLabel can refuse,
    // returns an optional and is tested on its own.
    std::function<uint32_t(Topic&, int)> add;  // adds item number n
    std::function<bool(Topic&, uint32_t)> remove;
    std::function<std::vector<int>(const Topic&)> items;  // item numbers
  };
  // Puts the item number plus one into the low half of the guid: item 0 becomes Guid(1, 7), and
  // the reader below gets 0 back as low - 1. The two sides must change together.
  auto guidOf = [](int n) { return Guid(static_cast<uint64_t>(n) + 1, 7); };
  const Ops lists[] = {
      {"reference links",
       [](Topic& t, int n) { return t.AddReferenceLink(std::to_string(n)); },
       [](Topic& t, uint32_t i) { return t.RemoveReferenceLink(i); },
       [](const Topic& t) {
         std::vector<int> items;
         for (const auto& link : t.GetReferenceLinks()) {
           items.push_back(std::stoi(link));
         }
         return items;
       }},
      {"related topics",
       [guidOf](Topic& t, int n) { return t.AddRelatedTopic(guidOf(n)); },
       [](Topic& t, uint32_t i) { return t.RemoveRelatedTopic(i); },
       [](const Topic& t) {
         std::vector<int> items;
         for (const Guid& g : t.GetRelatedTopics()) {
           items.push_back(static_cast<int>(g.low) - 1);
         }
         return items;
       }},
      {"document references",
       [](Topic& t, int n) {
         // This object is gone when the lambda returns, while the items are read later, so the
         // topic has to store a copy. The files row works the same way.
         DocumentReferenceImpl reference;
         reference.SetDescription(std::to_string(n));
         return t.AddDocumentReference(reference);
       },
       [](Topic& t, uint32_t i) { return t.RemoveDocumentReference(i); },
       [](const Topic& t) {
         std::vector<int> items;
         for (const auto& r : t.GetDocumentReferences()) {
           // Dereferencing the description is fine only because the add function above sets one on
           // each item.
           items.push_back(std::stoi(*r->GetDescription()));
         }
         return items;
       }},
      {"files",
       [](Topic& t, int n) {
         FileReferenceImpl file;
         file.SetFilename(std::to_string(n));
         return t.AddFile(file);
       },
       [](Topic& t, uint32_t i) { return t.RemoveFile(i); },
       [](const Topic& t) {
         std::vector<int> items;
         for (const auto& f : t.GetFiles()) {
           items.push_back(std::stoi(*f->GetFilename()));
         }
         return items;
       }},
  };
  for (const Ops& list : lists) {
    auto root = MakeRoot();
    auto topic = MakeTopic(root.get());
    EXPECT_EQ(list.add(*topic, 0), 0u) << list.name;
    EXPECT_EQ(list.add(*topic, 1), 1u) << list.name;
    EXPECT_EQ(list.add(*topic, 2), 2u) << list.name;
    // With three items, 3 is the first index out of range, which tests the limit itself.
    EXPECT_FALSE(list.remove(*topic, 3)) << list.name;
    // Removing index 0 moves items 1 and 2 to indexes 0 and 1.
    EXPECT_TRUE(list.remove(*topic, 0)) << list.name;
    EXPECT_EQ(list.items(*topic), (std::vector<int>{1, 2})) << list.name;
    // Index 1 now names item 2, so item 1 is the one that remains.
    EXPECT_TRUE(list.remove(*topic, 1)) << list.name;
    EXPECT_EQ(list.items(*topic), (std::vector<int>{1})) << list.name;
  }
}

TEST(TopicListTest, SetReplacesInRangeOnly) {
  auto root = MakeRoot();
  auto topic = MakeTopic(root.get());
  topic->AddReferenceLink("a");
  topic->AddReferenceLink("b");
  // Two links make 2 the first invalid index. The list check below also shows that "c" was not
  // appended.
  EXPECT_FALSE(topic->SetReferenceLink(2, "c"));
  EXPECT_TRUE(topic->SetReferenceLink(1, ""));  // no test on the text
  EXPECT_EQ(topic->GetReferenceLinks(), (std::vector<std::string>{"a", ""}));

  EXPECT_EQ(topic->AddRelatedTopic(Guid()), 0u);  // nil accepted
  // One entry is stored, so index 1 is just past the end.
  EXPECT_FALSE(topic->SetRelatedTopic(1, kOtherGuid));
  EXPECT_TRUE(topic->SetRelatedTopic(0, kOtherGuid));
  EXPECT_EQ(topic->GetRelatedTopics(), (std::vector<Guid>{kOtherGuid}));
}

TEST(TopicMapTest, AddKeepsTheFirstOfAGuid) {
  auto root = MakeRoot();
  auto topic = MakeTopic(root.get());
  // The two comments share a guid but differ in date, author and text, so the text tells which of
  // them was stored.
  auto first =
      Comment::Create(root.get(), kOtherGuid, Date("2021-01-01T00:00:00Z"),
                      "alice@example.com", std::string("first"));
  auto second =
      Comment::Create(root.get(), kOtherGuid, Date("2021-01-02T00:00:00Z"),
                      "bob@example.com", std::string("second"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(topic->AddComment(*first), kOtherGuid);
  // The duplicate returns the guid just as a stored comment does, so the return value does not
  // tell the caller whether it was stored. The size and text checks below do.
  EXPECT_EQ(topic->AddComment(*second), kOtherGuid);
  ASSERT_EQ(topic->GetComments().size(), 1u);
  EXPECT_EQ(topic->GetComments().at(kOtherGuid)->GetComment(), "first");
  // The stored comment is a copy.
  first->SetComment(std::string("changed"));
  EXPECT_EQ(topic->GetComments().at(kOtherGuid)->GetComment(), "first");
  // A guid that is not in the map is reported as false and leaves the stored comment alone.
  EXPECT_FALSE(topic->RemoveComment(kTopicGuid));
  EXPECT_TRUE(topic->RemoveComment(kOtherGuid));
  EXPECT_TRUE(topic->GetComments().empty());

  // Viewpoints follow the same rule. The index serves as the mark: the same object is added with 1
  // and again with 2, and the stored 1 shows both that the first add wins and that it made a copy.
  auto viewpoint = Viewpoint::Create(kOtherGuid);
  viewpoint->SetIndex(1);
  EXPECT_EQ(topic->AddViewpoint(*viewpoint), kOtherGuid);
  viewpoint->SetIndex(2);
  EXPECT_EQ(topic->AddViewpoint(*viewpoint), kOtherGuid);
  ASSERT_EQ(topic->GetViewpoints().size(), 1u);
  EXPECT_EQ(topic->GetViewpoints().at(kOtherGuid)->GetIndex(), 1);
  EXPECT_FALSE(topic->RemoveViewpoint(kTopicGuid));
  EXPECT_TRUE(topic->RemoveViewpoint(kOtherGuid));
}

TEST(TopicMapTest, CopiedCommentKeepsItsOwnOwner) {
  auto root = MakeRoot();
  // The comment belongs to a different root than the topic, so the two possible owners can be told
  // apart.
  auto otherRoot = MakeRoot();
  auto topic = MakeTopic(root.get());
  auto comment =
      Comment::Create(otherRoot.get(), kOtherGuid, Date("2021-01-01T00:00:00Z"),
                      "alice@example.com", std::nullopt);
  topic->AddComment(*comment);
  // This reference points into the topic's own map, so it is valid only while the topic keeps the
  // comment.
  const auto& stored =
      dynamic_cast<const CommentImpl&>(*topic->GetComments().at(kOtherGuid));
  // Adding copies the comment but does not move it to the topic's root, so otherRoot must also
  // outlive the stored copy.
  EXPECT_EQ(stored.GetOwner(), otherRoot.get());
}

TEST(TopicSnippetTest, SetStoresACopyAndNullRemoves) {
  auto root = MakeRoot();
  auto topic = MakeTopic(root.get());
  // A local object passed by address: the topic copies from the pointer and does not take
  // ownership of it.
  SnippetImpl snippet(root.get());
  ASSERT_TRUE(snippet.SetReference("snippet.ifc"));
  snippet.SetSnippetData(std::vector<uint8_t>{1, 2, 3});
  topic->SetBimSnippet(&snippet);
  ASSERT_NE(topic->GetBimSnippet(), nullptr);
  // Changing the source after the call must not reach the stored snippet.
  snippet.SetReference("other.ifc");
  EXPECT_EQ(topic->GetBimSnippet()->GetReference(), "snippet.ifc");
  EXPECT_EQ(topic->GetBimSnippet()->GetSnippetData(),
            (std::vector<uint8_t>{1, 2, 3}));
  // The snippet and the topic share one root here, so this shows that the owner is kept but not
  // which of the two it was taken from.
  EXPECT_EQ(
      dynamic_cast<const SnippetImpl&>(*topic->GetBimSnippet()).GetOwner(),
      root.get());
  topic->SetBimSnippet(nullptr);
  EXPECT_EQ(topic->GetBimSnippet(), nullptr);
}

// An empty client data class. The tests look only at whether the object is there and at its
// address.
class MarkerData : public ClientData {};

TEST(TopicCopyTest, CopiesAreDeepAndLeaveClientDataBehind) {
  auto root = MakeRoot();
  auto topic = MakeTopic(root.get());
  auto comment =
      Comment::Create(root.get(), kOtherGuid, Date("2021-01-01T00:00:00Z"),
                      "alice@example.com", std::string("text"));
  topic->AddComment(*comment);
  auto viewpoint = Viewpoint::Create(kOtherGuid);
  viewpoint->SetSnapshot(std::vector<uint8_t>{9});
  topic->AddViewpoint(*viewpoint);
  SnippetImpl snippet(root.get());
  snippet.SetReference("a.ifc");
  topic->SetBimSnippet(&snippet);
  topic->AddReferenceLink("http://example.com");
  // GetClientData returns a reference to the owning pointer, so this assignment hands the marker
  // over to the topic.
  topic->GetClientData() = std::make_unique<MarkerData>();

  // Copying from a TopicImpl reference selects the copy constructor of the class itself. The
  // interface copy is tested at the end.
  const TopicImpl& source = dynamic_cast<const TopicImpl&>(*topic);
  TopicImpl copy(source);
  EXPECT_EQ(copy.GetOwner(), root.get());
  EXPECT_EQ(copy.GetGuid(), kTopicGuid);
  EXPECT_EQ(copy.GetReferenceLinks(), source.GetReferenceLinks());
  // Client data is held by a unique pointer and belongs to one object, so a copy starts without
  // any.
  EXPECT_EQ(copy.GetClientData(), nullptr);
  ASSERT_NE(copy.GetBimSnippet(), nullptr);
  // Equal content would not be enough: the addresses must differ, or the two topics would share
  // one snippet.
  EXPECT_NE(copy.GetBimSnippet().get(), source.GetBimSnippet().get());
  ASSERT_EQ(copy.GetViewpoints().size(), 1u);
  EXPECT_NE(copy.GetViewpoints().at(kOtherGuid).get(),
            source.GetViewpoints().at(kOtherGuid).get());

  // Changes made to the copy must not show in the source, both for the map itself and for the
  // objects it holds.
  EXPECT_TRUE(copy.RemoveComment(kOtherGuid));
  EXPECT_EQ(source.GetComments().size(), 1u);
  copy.GetViewpoints().at(kOtherGuid)->SetIndex(4);
  // The viewpoint was added without an index, so any value found here would have come through the
  // copy.
  EXPECT_FALSE(source.GetViewpoints().at(kOtherGuid)->GetIndex());

  // The interface copy gives the same.
  TopicImpl viaInterface(static_cast<const Topic&>(source));
  EXPECT_EQ(viaInterface.GetOwner(), root.get());
  EXPECT_EQ(viaInterface.GetComments().size(), 1u);
}

TEST(TopicCopyTest, AssignmentKeepsOwnerAndClientData) {
  auto root = MakeRoot();
  auto otherRoot = MakeRoot();
  auto topic = MakeTopic(root.get());
  topic->AddReferenceLink("link");
  // A second root makes it visible whether the assignment changes the owner.
  TopicImpl target(otherRoot.get());
  target.GetClientData() = std::make_unique<MarkerData>();
  // The raw address is kept to show that the same marker object survives, not just that some
  // client data is present.
  ClientData* data = target.GetClientData().get();
  target = dynamic_cast<const TopicImpl&>(*topic);
  EXPECT_EQ(target.GetOwner(), otherRoot.get());
  EXPECT_EQ(target.GetClientData().get(), data);
  EXPECT_EQ(target.GetGuid(), kTopicGuid);
  EXPECT_EQ(target.GetTitle(), "Wall clash");
  EXPECT_EQ(target.GetReferenceLinks(), (std::vector<std::string>{"link"}));
  // Self-assignment keeps the content.
  TopicImpl& self = target;
  // An assignment that cleared the lists before copying them would lose "link" here.
  target = self;
  EXPECT_EQ(target.GetReferenceLinks(), (std::vector<std::string>{"link"}));
}

}  // namespace
}  // namespace bcf30
