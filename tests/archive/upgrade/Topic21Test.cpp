/*
 * Checks how a 2.1 topic becomes a 3.0 topic by building the same content twice, once with the 2.1
 * setters and once with the 3.0 setters, and comparing the converted topic with the second. A
 * table pairs the two builders field by field, and ExpectMapping applies the chosen rows to both
 * sides before it upgrades the 2.1 root. The table runs with no row, with each row alone and with
 * all rows on one topic. Two further tests build their 2.1 roots by hand and look at the owners of
 * the converted objects and at the lists of the new root.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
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

// A 3.0 root whose lists hold what the 2.1 fixture root lists, so that the
// expected topics can be built with the 3.0 setters.
void ListAsTheFixture(BCFImpl& root) {
  using bcftest::SetValues;
  // A value that a row sets through a list-checked setter must stand here as well as in the 2.1
  // fixture root. Otherwise the row's own ASSERT_TRUE fails before anything is compared.
  SetValues(root, ExtensionKind::TopicType, {"Issue", "Clash", " "});
  SetValues(root, ExtensionKind::TopicStatus, {"Open", "Closed"});
  SetValues(root, ExtensionKind::Priority, {"High", "Low"});
  SetValues(root, ExtensionKind::TopicLabel, {"A", "B", "C"});
  SetValues(root, ExtensionKind::User,
            {"alice@example.com", "bob@example.com"});
  // ModelSnippet gives its snippet this type, so the snippet row depends on the entry.
  SetValues(root, ExtensionKind::SnippetType, {"IFC2X3"});
  SetValues(root, ExtensionKind::Stage, {"Design", "Build"});
}

// One field of the topic mapping: what the 2.1 topic holds, and what the
// 3.0 topic must then hold.
struct FieldRow {
  // Shown through SCOPED_TRACE, so that a failure names its row.
  const char* field;
  // Gets the root besides the topic because snippets and comments are constructed with a pointer
  // to their root.
  std::function<void(bcf21::TopicImpl&, bcf21::BCFImpl&)> older;
  // The root passed here is the hand-built one of the expected topic, not the upgraded one.
  std::function<void(TopicImpl&, BCFImpl&)> expected;
};

// The table is static, so pointers to its rows stay valid between calls. The lambdas are generic,
// and the std::function types of FieldRow fix whether a body works on 2.1 or 3.0 classes. A failed
// ASSERT inside a row leaves that lambda only; ExpectMapping still goes on to upgrade and compare.
const std::vector<FieldRow>& FieldRows() {
  static const std::vector<FieldRow> rows = {
      {"title", [](auto& t, auto&) { t.SetTitle("Wall clash"); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTitle("Wall clash")); }},
      {"reference links",
       [](auto& t, auto&) {
         t.AddReferenceLink("https://example.com/b");
         t.AddReferenceLink("https://example.com/a");
       },
       [](auto& e, auto&) {
         e.AddReferenceLink("https://example.com/b");
         e.AddReferenceLink("https://example.com/a");
       }},
      {"type", [](auto& t, auto&) { ASSERT_TRUE(t.SetTopicType("Clash")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTopicType("Clash")); }},
      {"status",
       [](auto& t, auto&) { ASSERT_TRUE(t.SetTopicStatus("Closed")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTopicStatus("Closed")); }},
      {"priority", [](auto& t, auto&) { ASSERT_TRUE(t.SetPriority("High")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetPriority("High")); }},
      {"index", [](auto& t, auto&) { t.SetIndex(7); },
       [](auto& e, auto&) { e.SetIndex(7); }},
      {"labels",
       [](auto& t, auto&) {
         // Two of the three listed labels: a conversion that took the root's list for the topic's
         // labels would give A, B and C.
         ASSERT_TRUE(t.AddLabel("C"));
         ASSERT_TRUE(t.AddLabel("A"));
       },
       [](auto& e, auto&) {
         ASSERT_TRUE(e.AddLabel("C"));
         ASSERT_TRUE(e.AddLabel("A"));
       }},
      {"creation date",
       [](auto& t, auto&) {
         ASSERT_TRUE(t.SetCreationDate(Date("2024-01-02T03:04:05Z")));
       },
       [](auto& e, auto&) {
         ASSERT_TRUE(e.SetCreationDate(Date("2024-01-02T03:04:05Z")));
       }},
      {"creation author",
       [](auto& t, auto&) {
         ASSERT_TRUE(t.SetCreationAuthor("alice@example.com"));
       },
       [](auto& e, auto&) {
         ASSERT_TRUE(e.SetCreationAuthor("alice@example.com"));
       }},
      {"modified date",
       [](auto& t, auto&) { t.SetModifiedDate(Date("2024-02-03T04:05:06Z")); },
       [](auto& e, auto&) { e.SetModifiedDate(Date("2024-02-03T04:05:06Z")); }},
      {"modified author",
       [](auto& t, auto&) {
         ASSERT_TRUE(t.SetModifiedAuthor("bob@example.com"));
       },
       [](auto& e, auto&) {
         ASSERT_TRUE(e.SetModifiedAuthor("bob@example.com"));
       }},
      {"due date",
       [](auto& t, auto&) { t.SetDueDate(Date("2024-12-24T12:00:00Z")); },
       [](auto& e, auto&) { e.SetDueDate(Date("2024-12-24T12:00:00Z")); }},
      {"assigned to",
       [](auto& t, auto&) { ASSERT_TRUE(t.SetAssignedTo("bob@example.com")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetAssignedTo("bob@example.com")); }},
      {"stage", [](auto& t, auto&) { ASSERT_TRUE(t.SetStage("Build")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetStage("Build")); }},
      {"description",
       [](auto& t, auto&) { t.SetDescription("Two walls meet."); },
       [](auto& e, auto&) {
         ASSERT_TRUE(e.SetDescription("Two walls meet."));
       }},
      {"snippet with its file",
       [](auto& t, auto& root) {
         auto snippet =
             upgradeoldertest::ModelSnippet<bcf21::SnippetImpl>(root);
         t.SetBimSnippet(&snippet);
       },
       [](auto& e, auto& root) {
         auto snippet = upgradeoldertest::ModelSnippet<SnippetImpl>(root);
         // Guards the expected value itself: ModelSnippet stores eight bytes, and a snippet with
         // bytes has to count as held in the archive.
         ASSERT_FALSE(snippet.IsExternal());
         e.SetBimSnippet(&snippet);
       }},
      {"related topics",
       [](auto& t, auto&) {
         // No topic is added under kGuidB, and the second entry is the nil Guid. Both must go over
         // as they are, without a check that the related topic exists.
         t.AddRelatedTopic(kGuidB);
         t.AddRelatedTopic(Guid());
       },
       [](auto& e, auto&) {
         e.AddRelatedTopic(kGuidB);
         e.AddRelatedTopic(Guid());
       }},
      {"files",
       [](auto& t, auto&) {
         t.AddFile(upgradeoldertest::ModelFile<bcf21::FileReferenceImpl>());
         // A file reference with nothing set still counts as a file and must not be dropped.
         t.AddFile(bcf21::FileReferenceImpl());
       },
       [](auto& e, auto&) {
         e.AddFile(upgradeoldertest::ModelFile<FileReferenceImpl>());
         e.AddFile(FileReferenceImpl());
       }},
      {"comments",
       [](auto& t, auto& root) {
         bcf21::CommentImpl full(&root, kGuidC);
         ASSERT_TRUE(full.SetDate(Date("2024-03-04T05:06:07Z")));
         ASSERT_TRUE(full.SetAuthor("alice@example.com"));
         full.SetComment("Looks wrong");
         // Run alone, this row refers to a viewpoint the topic does not hold; with all rows, the
         // viewpoints row adds it afterwards. The reference must survive in both cases.
         full.SetViewpoint(kGuidB);
         full.SetModifiedDate(Date("2024-03-05T00:00:00Z"));
         ASSERT_TRUE(full.SetModifiedAuthor("bob@example.com"));
         t.AddComment(full);
         // A 2.1 comment always has a text, the empty one by default.
         t.AddComment(bcf21::CommentImpl(&root, kGuidB));
       },
       [](auto& e, auto& root) {
         // The 3.0 constructor takes date, author and text at once, where the 2.1 side sets them
         // one by one.
         CommentImpl full(&root, kGuidC, Date("2024-03-04T05:06:07Z"),
                          "alice@example.com", "Looks wrong");
         ASSERT_TRUE(full.SetViewpoint(kGuidB));
         full.SetModifiedDate(Date("2024-03-05T00:00:00Z"));
         ASSERT_TRUE(full.SetModifiedAuthor("bob@example.com"));
         e.AddComment(full);
         // What the bare 2.1 comment must turn into: a default date, the author "Unknown" and an
         // empty text.
         e.AddComment(CommentImpl(&root, kGuidB, bcfcommon::DateTime(),
                                  "Unknown", std::string()));
       }},
      {"viewpoints",
       [](auto& t, auto&) {
         bcf21::ViewpointImpl viewpoint(kGuidB);
         viewpoint.SetIndex(2);
         // The hex escape ends before P, which is no hex digit, so this gives four bytes: 0x89, P,
         // N, G.
         ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("\x89PNG")));
         t.AddViewpoint(viewpoint);
       },
       [](auto& e, auto&) {
         ViewpointImpl viewpoint(kGuidB);
         viewpoint.SetIndex(2);
         // The 2.1 side names no format, yet the converted viewpoint must say PNG.
         viewpoint.SetSnapshotFormat(kSnapshotFormatPng);
         ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("\x89PNG")));
         e.AddViewpoint(viewpoint);
       }},
  };
  return rows;
}

// Builds the 2.1 topic and the expected 3.0 topic from the rows, upgrades,
// and compares.
void ExpectMapping(const std::vector<const FieldRow*>& rows) {
  Root21 older(bcf21test::MakeListedRoot());
  // The reference is to the topic held in the root's map, so what the rows set later is part of
  // what gets upgraded.
  bcf21::TopicImpl& topic = upgrade21test::AddTopic(older.impl, kGuidA);
  // Declared before the expected topic, which keeps a pointer to it and so must be destroyed
  // first.
  BCFImpl expectedRoot;
  ListAsTheFixture(expectedRoot);
  // A bare 2.1 topic lacks type and status, which 3.0 requires.
  TopicImpl expected(&expectedRoot, kGuidA, "", "Unknown", "Unknown",
                     bcfcommon::DateTime(), "Unknown");
  // Both sides are filled in table order. The trace ends with each pass, so it covers the setters
  // but not the comparison below.
  for (const FieldRow* row : rows) {
    SCOPED_TRACE(row->field);
    row->older(topic, older.impl);
    row->expected(expected, expectedRoot);
  }

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  // Refers into upgraded, which must outlive it. If the topic is missing, TopicOf records a
  // failure and returns an empty topic, so the comparison still runs.
  const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
  bcftest::ExpectSameTopic(expected, converted);
  // No row sets such an id, so the conversion must not make one up.
  EXPECT_FALSE(converted.GetServerAssignedId());
}

TEST(Upgrade21TopicTest, EachFieldAlone) {
  // Without rows, this compares the bare topic and its "Unknown" defaults.
  ExpectMapping({});
  for (const FieldRow& row : FieldRows()) {
    // Names the row for failures of the comparison too, which the trace inside ExpectMapping does
    // not reach.
    SCOPED_TRACE(row.field);
    ExpectMapping({&row});
  }
}

// Finds fields that disturb one another, which the runs with a single row cannot show.
TEST(Upgrade21TopicTest, AllFieldsTogether) {
  std::vector<const FieldRow*> rows;
  for (const FieldRow& row : FieldRows()) rows.push_back(&row);
  ExpectMapping(rows);
}

// Topics, comments and snippets belong to the new root, whose lists their
// setters and the writers then test against.
TEST(Upgrade21TopicTest, ConvertedObjectsBelongToTheNewRoot) {
  Root21 older(bcf21test::MakeListedRoot());
  bcf21::TopicImpl& topic = upgrade21test::AddTopic(older.impl, kGuidA);
  topic.AddComment(bcf21::CommentImpl(&older.impl, kGuidB));
  bcf21::SnippetImpl snippet(&older.impl);
  topic.SetBimSnippet(&snippet);

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
  EXPECT_EQ(converted.GetOwner(), upgraded.get());
  ASSERT_EQ(converted.GetComments().size(), 1u);
  // The map's at() throws on a missing key, so this also needs the comment to keep its Guid.
  EXPECT_EQ(converted.GetComments().at(kGuidB)->GetOwner(), upgraded.get());
  ASSERT_NE(converted.GetBimSnippet(), nullptr);
  EXPECT_EQ(converted.GetBimSnippet()->GetOwner(), upgraded.get());
  // A snippet without bytes is an outside one.
  EXPECT_TRUE(converted.GetBimSnippet()->IsExternal());
}

// Values go over as they are, listed or not, and the 3.0 lists stay the
// 2.1 lists: nothing the topics use is collected into them, and a type or
// status the topic lacks becomes "Unknown" without being listed.
TEST(Upgrade21TopicTest, UnlistedValuesGoOverAndListsStayAsTheyWere) {
  Root21 older;
  bcf21test::SetValues(older.impl, bcf21::ExtensionKind::Stage,
                       {"Design", "Construction"});
  bcf21test::SetValues(older.impl, bcf21::ExtensionKind::User, {"carol"});
  bcf21::TopicImpl& topic = upgrade21test::AddTopic(older.impl, kGuidA);
  // The order matters: the values are set while they are listed and removed from the lists
  // afterwards. That leaves a topic using "Construction" and "carol", a stage list of just
  // "Design" and an empty user list.
  ASSERT_TRUE(topic.SetStage("Construction"));
  ASSERT_TRUE(topic.SetCreationAuthor("carol"));
  ASSERT_TRUE(older.impl.GetStages()->RemoveValue("Construction"));
  ASSERT_TRUE(older.impl.GetUsers()->RemoveValue("carol"));

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
  EXPECT_EQ(converted.GetStage(), "Construction");
  EXPECT_EQ(converted.GetCreationAuthor(), "carol");
  EXPECT_EQ(converted.GetTopicType(), "Unknown");
  EXPECT_EQ(converted.GetTopicStatus(), "Unknown");

  ASSERT_NE(upgraded->GetStages(), nullptr);
  // Collecting the values in use would bring "Construction" back here.
  EXPECT_EQ(upgraded->GetStages()->GetValues(),
            (std::unordered_set<std::string>{"Design"}));
  // A list that was emptied stays an empty list, while the type and status lists, which were never
  // set, stay null even though the topic now says "Unknown".
  ASSERT_NE(upgraded->GetUsers(), nullptr);
  EXPECT_TRUE(upgraded->GetUsers()->GetValues().empty());
  EXPECT_EQ(upgraded->GetTopicTypes(), nullptr);
  EXPECT_EQ(upgraded->GetTopicStatuses(), nullptr);
}

}  // namespace
}  // namespace bcf30
