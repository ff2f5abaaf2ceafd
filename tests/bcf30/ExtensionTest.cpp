/*
 * Exercises the lists of allowed values that a project defines, such as its users or priorities,
 * and the rule that checks a value against them. A list is a kind plus a set of distinct strings,
 * and the kind decides which XML element names are used for reading and writing. The ListRules
 * functions then accept a value only if the matching list contains it exactly, and OwnerList finds
 * that list in a root object by kind. One table of kinds and element names drives the tests that
 * must cover each kind.
 */
#include "bcf/bcf30/Extension.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Xml.h"
#include "tests/support/TestSupport.h"

namespace {

using bcf30::Extension;
using bcf30::ExtensionImpl;
using bcf30::ExtensionKind;
using bcf30test::Compact;
using bcf30test::ListRoot;
using bcf30test::Parse;

TEST(ExtensionTest, CreateRefusesOnlyKindNone) {
  EXPECT_EQ(Extension::Create(ExtensionKind::None), nullptr);
  auto users = Extension::Create(ExtensionKind::User);
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(users->GetKind(), ExtensionKind::User);
  EXPECT_TRUE(users->GetValues().empty());
  // The number 9 has no enumerator, but Create refuses nothing except None. Such a list exists and
  // keeps its number, so code that switches on the kind must expect unknown values.
  auto unnamed = Extension::Create(static_cast<ExtensionKind>(9));
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(static_cast<int>(unnamed->GetKind()), 9);
}

TEST(ExtensionTest, AddKeepsOneOfEachValueAndRemoveReportsAbsence) {
  auto list = Extension::Create(ExtensionKind::Priority);
  list->AddValue("High");
  list->AddValue("High");
  list->AddValue("");
  list->AddValue("high");
  // Four calls leave three values: the second "High" is dropped, while "high" differs by case and
  // the empty string is a value like others.
  EXPECT_EQ(list->GetValues().size(), 3u);
  EXPECT_TRUE(list->RemoveValue("high"));
  // The value is already gone after the line above, so the second removal reports false.
  EXPECT_FALSE(list->RemoveValue("high"));
  EXPECT_TRUE(list->RemoveValue(""));
  EXPECT_EQ(list->GetValues(), std::unordered_set<std::string>{"High"});
}

TEST(ExtensionTest, CopiesCarryKindAndValues) {
  ExtensionImpl source(ExtensionKind::Stage);
  source.AddValue("Design");
  // The cast selects construction from the interface, which has to carry over the kind along with
  // the values.
  ExtensionImpl copy(static_cast<const Extension&>(source));
  EXPECT_EQ(copy.GetKind(), ExtensionKind::Stage);
  EXPECT_EQ(copy.GetValues(), source.GetValues());
  ExtensionImpl assigned(ExtensionKind::User);
  assigned.AddValue("x");
  // Assignment replaces both parts: the kind changes from User to Stage, and "x" does not remain
  // beside "Design".
  assigned = source;
  EXPECT_EQ(assigned.GetKind(), ExtensionKind::Stage);
  EXPECT_EQ(assigned.GetValues(), source.GetValues());
}

// Pairs a kind with the names of its list element and of the items inside it.
struct KindNames {
  ExtensionKind kind;
  const char* list;
  const char* item;
};

// The names are spelled out because plurals such as "TopicStatuses" and "Priorities" do not follow
// from adding an "s" to the item. A new kind needs a row here to be covered by the tests that loop
// over this table.
const KindNames kKinds[] = {
    {ExtensionKind::TopicType, "TopicTypes", "TopicType"},
    {ExtensionKind::TopicStatus, "TopicStatuses", "TopicStatus"},
    {ExtensionKind::Priority, "Priorities", "Priority"},
    {ExtensionKind::TopicLabel, "TopicLabels", "TopicLabel"},
    {ExtensionKind::User, "Users", "User"},
    {ExtensionKind::SnippetType, "SnippetTypes", "SnippetType"},
    {ExtensionKind::Stage, "Stages", "Stage"},
};

TEST(ExtensionTest, EveryKindReadsAndWritesItsOwnElements) {
  for (const KindNames& names : kKinds) {
    SCOPED_TRACE(names.list);
    EXPECT_STREQ(bcf30::ExtensionListElementName(names.kind), names.list);
    EXPECT_STREQ(bcf30::ExtensionItemElementName(names.kind), names.item);

    // For the User row this gives <Users><User>v</User><Other>w</Other></Users>. The foreign child
    // must be ignored without lowering ok, and "w" must not become a value.
    std::string text = std::string("<") + names.list + "><" + names.item +
                       ">v</" + names.item + "><Other>w</Other></" +
                       names.list + ">";
    pugi::xml_document document;
    Parse(document, text);
    auto read = ExtensionImpl::ReadXml(document.first_child());
    ASSERT_NE(read.object, nullptr);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.object->GetKind(), names.kind);
    EXPECT_EQ(read.object->GetValues(), std::unordered_set<std::string>{"v"});

    pugi::xml_document written;
    // The XML document itself serves as the parent, so the list element becomes its root.
    EXPECT_TRUE(read.object->WriteXml(written));
    EXPECT_EQ(Compact(written.first_child()),
              std::string("<") + names.list + "><" + names.item + ">v</" +
                  names.item + "></" + names.list + ">");
  }
}

// A repeated item is stored once and is no error. An element without text counts as the empty
// string, so three items give two values.
TEST(ExtensionTest, ReadKeepsDuplicatesOnceAndEmptyItems) {
  pugi::xml_document document;
  Parse(document,
        "<Priorities><Priority>High</Priority><Priority>High</Priority>"
        "<Priority/></Priorities>");
  auto read = ExtensionImpl::ReadXml(document.first_child());
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetKind(), ExtensionKind::Priority);
  EXPECT_EQ(read.object->GetValues(),
            (std::unordered_set<std::string>{"High", ""}));
}

// The name must match a list element exactly. An item name used as the list, a lower-case spelling
// and an unknown name each give kind None, and the items inside are not collected.
TEST(ExtensionTest, UnknownListElementReadsAsEmptyKindNone) {
  for (const char* text : {"<Priority><Priority>x</Priority></Priority>",
                           "<priorities><Priority>x</Priority></priorities>",
                           "<Labels><Label>x</Label></Labels>"}) {
    SCOPED_TRACE(text);
    pugi::xml_document document;
    Parse(document, text);
    auto read = ExtensionImpl::ReadXml(document.first_child());
    // Failure still delivers an object, so callers have to look at ok or at the kind and not at
    // the pointer.
    ASSERT_NE(read.object, nullptr);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.object->GetKind(), ExtensionKind::None);
    EXPECT_TRUE(read.object->GetValues().empty());
  }
}

TEST(ExtensionTest, WriteOfEmptyListAndOfUnnamedKinds) {
  pugi::xml_document document;
  pugi::xml_node parent = document.append_child("Extensions");
  // A list without values is written as an empty element and counts as complete.
  EXPECT_TRUE(ExtensionImpl(ExtensionKind::TopicLabel).WriteXml(parent));
  EXPECT_EQ(Compact(parent), "<Extensions><TopicLabels/></Extensions>");

  // None of these numbers has an element name. The list gets a value first, so the refusal must
  // come from the kind and not from an empty list, and nothing may be added to the parent.
  for (int kind : {0, 8, -1}) {
    pugi::xml_document empty;
    ExtensionImpl list(static_cast<ExtensionKind>(kind));
    list.AddValue("x");
    EXPECT_FALSE(list.WriteXml(empty)) << kind;
    EXPECT_FALSE(empty.first_child()) << kind;
  }
}

TEST(ExtensionTest, WrittenExtensionsFileValidatesAgainstSchema) {
  if (!bcftest::HaveXmllint()) GTEST_SKIP() << "xmllint missing";
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  pugi::xml_document document;
  // The declaration goes in before the root element, since XML allows it only at the very start.
  bcfcommon::AddXmlDeclaration(document);
  pugi::xml_node root = document.append_child("Extensions");
  bcfcommon::AddSchemaNamespaces(root);
  // The lists are written in the order of the table, so that is the order in which the schema sees
  // them.
  for (const KindNames& names : kKinds) {
    ExtensionImpl list(names.kind);
    // Labels stay empty: an empty list element is valid too.
    if (names.kind != ExtensionKind::TopicLabel) {
      list.AddValue("First value");
      // The ampersand and angle brackets have to be escaped on writing, or the file would not be
      // well-formed XML.
      list.AddValue("Second & <third>");
    }
    ASSERT_TRUE(list.WriteXml(root));
  }
  // Serializing comes last, after all lists have been added, because the bytes are a snapshot of
  // the document.
  std::vector<unsigned char> bytes =
      bcfcommon::WriterData::SerializeXml(document);
  EXPECT_EQ(bcftest::ValidateWithSchema(
                std::vector<uint8_t>(bytes.begin(), bytes.end()),
                *dir / "schemas/3.0/extensions.xsd"),
            "");
}

// The membership rule, with the root's "Users" list holding "a".
TEST(ListRulesTest, MembershipIsExactAndNeedsAList) {
  ListRoot root;
  // The single blank is a listed value on purpose: membership alone decides, without trimming or a
  // separate test for blanks.
  root.SetList(ExtensionKind::User, {"a", " "});
  const Extension* users = root.GetUsers().get();
  struct Case {
    const char* name;
    std::string value;
    bool listed;
  };
  const Case cases[] = {
      {"listed", "a", true},
      {"other case", "A", false},
      {"leading space", " a", false},
      {"trailing space", "a ", false},
      {"empty", "", false},
      {"listed blank", " ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rule is tried with a raw pointer and with the smart pointer that the root returns, since
    // callers may hold either.
    EXPECT_EQ(bcfcommon::IsNotInExtension(c.value, users), !c.listed);
    EXPECT_EQ(bcfcommon::IsNotInExtension(c.value, root.GetUsers()),
              !c.listed);

    std::string required = "old";
    EXPECT_EQ(bcfcommon::SetListedString(required, c.value, users), c.listed);
    // A refused value leaves the member untouched. For "A" the list holds only "a", so the setter
    // returns false and "old" remains.
    EXPECT_EQ(required, c.listed ? c.value : "old");

    // The optional setter must agree with the required one for every text. They differ only when
    // no value is passed.
    std::optional<std::string> optional = "old";
    EXPECT_EQ(bcfcommon::SetOptionalListedString(optional, c.value,
                                                 root.GetUsers()),
              c.listed);
    EXPECT_EQ(optional, c.listed ? c.value : "old");
  }
}

TEST(ListRulesTest, NoListRefusesEveryValueButNoValueIsAlwaysAccepted) {
  ListRoot root;
  const Extension* none = root.GetUsers().get();
  // The root has had no list set, so its getter gives null. A missing list is thus treated as one
  // that allows nothing, not as the absence of a restriction.
  ASSERT_EQ(none, nullptr);
  EXPECT_TRUE(bcfcommon::IsNotInExtension("a", none));
  std::string required = "old";
  EXPECT_FALSE(bcfcommon::SetListedString(required, "a", root.GetUsers()));
  EXPECT_EQ(required, "old");
  std::optional<std::string> optional = "old";
  EXPECT_FALSE(bcfcommon::SetOptionalListedString(optional, "a", none));
  EXPECT_EQ(optional, "old");
  // No value skips the membership test, so an optional member can be cleared even where no list
  // exists.
  EXPECT_TRUE(bcfcommon::SetOptionalListedString(optional, std::nullopt, none));
  EXPECT_EQ(optional, std::nullopt);

  root.SetList(ExtensionKind::User, {"a"});
  optional = "a";
  // The same holds when a list is present: no value is not an entry of it and is still accepted.
  EXPECT_TRUE(bcfcommon::SetOptionalListedString(optional, std::nullopt,
                                                 root.GetUsers()));
  EXPECT_EQ(optional, std::nullopt);
}

// Older models have list classes of their own; the rule works on any list
// whose values form a range of strings.
struct VectorList {
  // A vector has no lookup by key, so the rule may only iterate over the values and cannot depend
  // on the set that Extension returns.
  std::vector<std::string> values;
  const std::vector<std::string>& GetValues() const { return values; }
};

TEST(ListRulesTest, WorksOnOtherListTypes) {
  VectorList list{{"a", "b"}};
  EXPECT_FALSE(bcfcommon::IsNotInExtension("b", &list));
  EXPECT_TRUE(bcfcommon::IsNotInExtension("B", &list));
  std::string member;
  EXPECT_TRUE(bcfcommon::SetListedString(member, "a", &list));
  EXPECT_EQ(member, "a");
  // The list is copied into a smart pointer so that both ways of passing it are tried with this
  // type too.
  auto owned = std::make_unique<VectorList>(list);
  std::optional<std::string> optional;
  // The refused "c" leaves the member without a value, and the next line fills it.
  EXPECT_FALSE(bcfcommon::SetOptionalListedString(optional, "c", owned));
  EXPECT_TRUE(bcfcommon::SetOptionalListedString(optional, "b", owned));
  EXPECT_EQ(optional, "b");
}

TEST(ListRulesTest, OwnerListFollowsTheGetterOfEachKind) {
  ListRoot root;
  for (const KindNames& names : kKinds) {
    SCOPED_TRACE(names.list);
    // The slot must be empty before it is set, although the lists of earlier rows already exist.
    // On reaching Users, for example, four other lists are present, so a getter wired to the wrong
    // slot would show up here.
    EXPECT_EQ(bcf30::OwnerList(&root, names.kind), nullptr);
    root.SetList(names.kind, {names.item});
    const Extension* list = bcf30::OwnerList(&root, names.kind);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetValues().count(names.item), 1u);
  }
  EXPECT_EQ(root.GetStages()->GetValues().count("Stage"), 1u);
  // A kind without a slot and a null owner both give null, which the membership rule treats as a
  // list that allows nothing.
  EXPECT_EQ(bcf30::OwnerList(&root, ExtensionKind::None), nullptr);
  EXPECT_EQ(bcf30::OwnerList(nullptr, ExtensionKind::User), nullptr);

  // A list stored in another kind's slot is that slot's list.
  ExtensionImpl statuses(ExtensionKind::TopicStatus);
  statuses.AddValue("Open");
  // The slot is filled with a list of a different kind. OwnerList goes by the getter that belongs
  // to the requested kind and does not compare GetKind, so asking for labels returns the statuses
  // list with "Open".
  root.SetTopicLabels(&statuses);
  const Extension* labels = bcf30::OwnerList(&root, ExtensionKind::TopicLabel);
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(labels->GetKind(), ExtensionKind::TopicStatus);
  EXPECT_EQ(labels->GetValues().count("Open"), 1u);
}

}  // namespace
