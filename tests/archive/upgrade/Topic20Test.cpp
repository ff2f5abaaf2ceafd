/*
 * Checks how a 2.0 topic is carried into the 3.0 model, field by field. A table pairs a change to
 * the 2.0 topic with the change the 3.0 topic must then show, and one helper applies chosen rows
 * to both sides, upgrades the 2.0 root and compares the results. The table is run with no row,
 * with each row alone and with the rows that can be combined, so a failure can be traced to one
 * field or to fields disturbing each other. A separate test checks that converted objects point to
 * the new root and that a null topic survives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Viewpoint.h"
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
using upgradeoldertest::Root20;

// A 3.0 root whose lists hold what the 2.0 fixture root lists, and the
// "Unknown" that 3.0 gives what 2.0 lacks, so that the expected topics can
// be built with the 3.0 setters.
void ListAsTheFixture(BCFImpl& root) {
  using bcftest::SetValues;
  // "Unknown" is listed for types, statuses and users only, the three places where the upgrade
  // fills a gap. Priorities and labels have no such filler.
  SetValues(root, ExtensionKind::TopicType, {"Issue", "Clash", "Unknown"});
  SetValues(root, ExtensionKind::TopicStatus, {"Open", "Closed", "Unknown"});
  SetValues(root, ExtensionKind::Priority, {"High", "Low"});
  SetValues(root, ExtensionKind::TopicLabel, {"Architecture", "Structure"});
  SetValues(root, ExtensionKind::User,
            {"alice@example.com", "bob@example.com", "Unknown"});
  SetValues(root, ExtensionKind::SnippetType, {"IFC2X3", "JSON"});
}

// One row of the 2.0 column of the topic mapping: what the 2.0 topic
// holds, and what the 3.0 topic must then hold.
struct FieldRow {
  // Shown in the failure trace, and also compared by name in AllFieldsTogether, so renaming a row
  // can change which rows are combined.
  const char* field;
  // The root is passed along because snippets and comments are constructed with their owner, and a
  // snippet's file may be stored through it.
  std::function<void(bcf20::TopicImpl&, bcf20::BCFImpl&)> older;
  std::function<void(TopicImpl&, BCFImpl&)> expected;
};

// The table is static, so the row pointers that the tests collect stay valid. The generic lambdas
// take their parameter types from the two function members, which lets both sides of a row read
// alike.
const std::vector<FieldRow>& FieldRows() {
  static const std::vector<FieldRow> rows = {
      {"title", [](auto& t, auto&) { t.SetTitle("Wall clash"); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTitle("Wall clash")); }},
      {"the one reference link",
       [](auto& t, auto&) { t.SetReferenceLink("https://example.com/a"); },
       [](auto& e, auto&) { e.AddReferenceLink("https://example.com/a"); }},
      {"type", [](auto& t, auto&) { ASSERT_TRUE(t.SetTopicType("Clash")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTopicType("Clash")); }},
      {"no type",
       [](auto& t, auto&) { ASSERT_TRUE(t.SetTopicType(std::nullopt)); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTopicType("Unknown")); }},
      {"status",
       [](auto& t, auto&) { ASSERT_TRUE(t.SetTopicStatus("Closed")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTopicStatus("Closed")); }},
      {"no status",
       [](auto& t, auto&) { ASSERT_TRUE(t.SetTopicStatus(std::nullopt)); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTopicStatus("Unknown")); }},
      {"priority", [](auto& t, auto&) { ASSERT_TRUE(t.SetPriority("High")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetPriority("High")); }},
      {"index", [](auto& t, auto&) { t.SetIndex(7); },
       [](auto& e, auto&) { e.SetIndex(7); }},
      {"labels",
       [](auto& t, auto&) {
         // The labels are added in the reverse of the order in which the fixture lists them, on
         // both sides alike.
         ASSERT_TRUE(t.AddLabel("Structure"));
         ASSERT_TRUE(t.AddLabel("Architecture"));
       },
       [](auto& e, auto&) {
         ASSERT_TRUE(e.AddLabel("Structure"));
         ASSERT_TRUE(e.AddLabel("Architecture"));
       }},
      {"creation date",
       [](auto& t, auto&) { t.SetCreationDate(Date("2024-01-02T03:04:05Z")); },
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
      {"assigned to",
       [](auto& t, auto&) { ASSERT_TRUE(t.SetAssignedTo("bob@example.com")); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetAssignedTo("bob@example.com")); }},
      {"description",
       [](auto& t, auto&) { t.SetDescription("Two walls meet."); },
       [](auto& e, auto&) {
         ASSERT_TRUE(e.SetDescription("Two walls meet."));
       }},
      {"snippet with its file",
       [](auto& t, auto& root) {
         // The same template builds the snippet for both models, so the two sides can't drift
         // apart in their values.
         auto snippet =
             upgradeoldertest::ModelSnippet<bcf20::SnippetImpl>(root);
         t.SetBimSnippet(&snippet);
       },
       [](auto& e, auto& root) {
         auto snippet = upgradeoldertest::ModelSnippet<SnippetImpl>(root);
         // Makes sure that the expected snippet really is the internal one. Otherwise this row
         // would test the same case as the next.
         ASSERT_FALSE(snippet.IsExternal());
         e.SetBimSnippet(&snippet);
       }},
      {"snippet outside the archive",
       [](auto& t, auto& root) {
         bcf20::SnippetImpl snippet(&root);
         snippet.SetReference("https://example.com/snippet.json");
         snippet.SetReferenceSchema("https://example.com/schema.json");
         // "JSON" is among the snippet types of the fixture, so the setter accepts it on both
         // sides.
         ASSERT_TRUE(snippet.SetSnippetType("JSON"));
         t.SetBimSnippet(&snippet);
       },
       [](auto& e, auto& root) {
         SnippetImpl snippet(&root);
         ASSERT_TRUE(snippet.SetReference("https://example.com/snippet.json"));
         ASSERT_TRUE(
             snippet.SetReferenceSchema("https://example.com/schema.json"));
         ASSERT_TRUE(snippet.SetSnippetType("JSON"));
         // No bytes are given to this snippet, and its web address as reference must make it
         // external.
         ASSERT_TRUE(snippet.IsExternal());
         e.SetBimSnippet(&snippet);
       }},
      {"related topics",
       [](auto& t, auto&) {
         t.AddRelatedTopic(kGuidB);
         // An all-zero Guid is a value like any other here: it must be carried over and not
         // dropped as missing.
         t.AddRelatedTopic(Guid());
       },
       [](auto& e, auto&) {
         e.AddRelatedTopic(kGuidB);
         e.AddRelatedTopic(Guid());
       }},
      {"files",
       [](auto& t, auto&) {
         t.AddFile(upgradeoldertest::ModelFile<bcf20::FileReferenceImpl>());
         // A file reference with nothing set must still give an entry, so the expected topic gets
         // a default one in the same place.
         t.AddFile(bcf20::FileReferenceImpl());
       },
       [](auto& e, auto&) {
         e.AddFile(upgradeoldertest::ModelFile<FileReferenceImpl>());
         e.AddFile(FileReferenceImpl());
       }},
      {"comments without their 2.0 status, topic and reply",
       [](auto& t, auto& root) {
         // The third argument is the comment's topic, which the 3.0 constructor below does not
         // take. The verbal status, status and reply set next have no counterpart on the expected
         // side either.
         bcf20::CommentImpl full(&root, kGuidC, kGuidA,
                                 Date("2024-03-04T05:06:07Z"),
                                 "alice@example.com", "Looks wrong");
         ASSERT_TRUE(full.SetVerbalStatus("Closed"));
         ASSERT_TRUE(full.SetStatus("Error"));
         // When the row runs alone, the topic has no viewpoint with this Guid, yet the reference
         // must be kept. In the combined run the viewpoints row supplies one.
         full.SetViewpoint(kGuidB);
         full.SetReplyToComment(kGuidB);
         full.SetModifiedDate(Date("2024-03-05T00:00:00Z"));
         ASSERT_TRUE(full.SetModifiedAuthor("bob@example.com"));
         t.AddComment(full);
         // The second comment covers the bare values: an unset date, the author "Unknown" and an
         // empty text.
         t.AddComment(bcf20::CommentImpl(&root, kGuidB, kGuidA,
                                         bcfcommon::DateTime(), "Unknown",
                                         std::string()));
       },
       [](auto& e, auto& root) {
         CommentImpl full(&root, kGuidC, Date("2024-03-04T05:06:07Z"),
                          "alice@example.com", "Looks wrong");
         ASSERT_TRUE(full.SetViewpoint(kGuidB));
         full.SetModifiedDate(Date("2024-03-05T00:00:00Z"));
         ASSERT_TRUE(full.SetModifiedAuthor("bob@example.com"));
         e.AddComment(full);
         // The text is present, also when empty.
         e.AddComment(CommentImpl(&root, kGuidB, bcfcommon::DateTime(),
                                  "Unknown", std::string()));
       }},
      {"viewpoints",
       [](auto& t, auto&) {
         bcf20::ViewpointImpl viewpoint(kGuidB);
         // The four bytes are the start of the PNG signature. The hex escape ends before the P,
         // which is no hex digit, so the first byte is 0x89.
         ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("\x89PNG")));
         t.AddViewpoint(viewpoint);
       },
       [](auto& e, auto&) {
         ViewpointImpl viewpoint(kGuidB);
         // The 2.0 side states no format, so the upgrade has to supply PNG by itself.
         viewpoint.SetSnapshotFormat(kSnapshotFormatPng);
         ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("\x89PNG")));
         e.AddViewpoint(viewpoint);
       }},
  };
  return rows;
}

// Builds the 2.0 topic and the expected 3.0 topic from the rows, upgrades,
// and compares. The bare 2.0 topic has a type and a status (the 2.0 reader
// requires both) and neither creation date nor author, which 3.0 gives the
// unset date and "Unknown".
void ExpectMapping(const std::vector<const FieldRow*>& rows) {
  // The expected topic starts from the values of the fixture's bare topic, and each row then
  // overrides its own field on both sides. The type row, for example, turns "Issue" into "Clash"
  // in both.
  Root20 older;
  bcf20::TopicImpl& topic = older.AddTopic(kGuidA);
  BCFImpl expectedRoot;
  ListAsTheFixture(expectedRoot);
  TopicImpl expected(&expectedRoot, kGuidA, "Title", "Issue", "Open",
                     bcfcommon::DefaultDateTime(), "Unknown");
  for (const FieldRow* row : rows) {
    // The trace names the row if one of its setters fails. A fatal assertion inside a row leaves
    // only that lambda, so the loop goes on.
    SCOPED_TRACE(row->field);
    row->older(topic, older.impl);
    row->expected(expected, expectedRoot);
  }

  // The upgrade comes after all rows are applied, since it works on what the older root holds at
  // that moment.
  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
  bcftest::ExpectSameTopic(expected, converted);
  // No row sets these three on either side, so they must be absent whichever rows were applied.
  EXPECT_FALSE(converted.GetServerAssignedId());
  EXPECT_FALSE(converted.GetDueDate());
  EXPECT_FALSE(converted.GetStage());
}

// The run without rows checks the bare topic first. If it fails, the failures of the single rows
// probably have the same cause.
TEST(Upgrade20TopicTest, EachFieldAlone) {
  ExpectMapping({});
  for (const FieldRow& row : FieldRows()) {
    SCOPED_TRACE(row.field);
    ExpectMapping({&row});
  }
}

TEST(Upgrade20TopicTest, AllFieldsTogether) {
  std::vector<const FieldRow*> rows;
  for (const FieldRow& row : FieldRows()) {
    // The rows that take a value away stand alone.
    const std::string field = row.field;
    // Combined, "no type" would follow "type" and reset "Clash" to absent, so both sides would end
    // at "Unknown" and the type row would go unchecked. The external snippet would likewise
    // replace the one with its file.
    if (field != "no type" && field != "no status" &&
        field != "snippet outside the archive") {
      rows.push_back(&row);
    }
  }
  ExpectMapping(rows);
}

// Topics, comments and snippets belong to the new root; null topics stay
// null under their keys.
TEST(Upgrade20TopicTest, ConvertedObjectsBelongToTheNewRoot) {
  Root20 older;
  bcf20::TopicImpl& topic = older.AddTopic(kGuidA);
  // The comment and the snippet carry only their owner, here the 2.0 root. That is enough, as this
  // test looks at ownership and not at values.
  topic.AddComment(bcf20::CommentImpl(&older.impl));
  bcf20::SnippetImpl snippet(&older.impl);
  topic.SetBimSnippet(&snippet);
  // The null is placed straight into the map, since AddTopic gives a real topic.
  older.impl.MutableTopics().emplace(kGuidB, nullptr);

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  // The count shows that the null topic was neither dropped nor joined by extra ones. The lookup
  // then shows that its key was kept.
  ASSERT_EQ(upgraded->GetTopics().size(), 2u);
  EXPECT_EQ(upgraded->GetTopics().at(kGuidB), nullptr);
  const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
  // Owners are compared by address. One still pointing at the 2.0 root would dangle once that root
  // is gone.
  EXPECT_EQ(converted.GetOwner(), upgraded.get());
  // A single comment is required, so the first element below is the converted one.
  ASSERT_EQ(converted.GetComments().size(), 1u);
  EXPECT_EQ(converted.GetComments().begin()->second->GetOwner(),
            upgraded.get());
  ASSERT_NE(converted.GetBimSnippet(), nullptr);
  EXPECT_EQ(converted.GetBimSnippet()->GetOwner(), upgraded.get());
}

}  // namespace
}  // namespace bcf30
