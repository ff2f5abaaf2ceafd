/*
 * Covers the 2.1 extension lists: creation by kind, the set-like handling of values, conversion
 * from 3.0, copying, and finding a root's list by kind. A list is a kind plus its values, and the
 * two are independent: a conversion can lose the kind and still keep the values. Kinds outside the
 * enumerators are made by casting integers, which lets the tests reach the edges of the range on
 * both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf30/Extension.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

ExtensionKind Kind(int value) { return static_cast<ExtensionKind>(value); }

TEST(Bcf21ExtensionTest, CreateGivesAnEmptyListOfAnyKindButNone) {
  EXPECT_EQ(Extension::Create(ExtensionKind::None), nullptr);
  // The numbers 8 and -3 name no enumerator, yet Create accepts them and GetKind returns them
  // unchanged. None is the one kind tested here that it refuses.
  for (int value : {1, 4, 7, 8, -3}) {
    std::unique_ptr<Extension> list = Extension::Create(Kind(value));
    ASSERT_NE(list, nullptr) << value;
    EXPECT_EQ(list->GetKind(), Kind(value));
    EXPECT_TRUE(list->GetValues().empty());
  }
}

TEST(Bcf21ExtensionTest, ValuesCollapseAndEmptyTextsCount) {
  ExtensionImpl list(ExtensionKind::Priority);
  list.AddValue("High");
  list.AddValue("High");
  list.AddValue("");
  list.AddValue("high");
  // The second "High" collapses into the first, while the empty text and "high" count as values of
  // their own because the comparison is case-sensitive. That leaves 3, and removing the empty text
  // leaves 2.
  EXPECT_EQ(list.GetValues().size(), 3u);
  EXPECT_TRUE(list.RemoveValue(""));
  EXPECT_FALSE(list.RemoveValue(""));
  EXPECT_FALSE(list.RemoveValue("Low"));
  EXPECT_EQ(list.GetValues().size(), 2u);
}

TEST(Bcf21ExtensionTest, FromTheOtherVersionKeepsOnlyTheSevenKinds) {
  // Kinds 1 to 7 keep their number. 8 and -1 lie outside that range and become 0, which is None,
  // but their values are still carried over.
  struct Case {
    int source;
    int expected;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
               {5, 5}, {6, 6}, {7, 7}, {8, 0}, {-1, 0}};
  for (const Case& c : cases) {
    bcf30::ExtensionImpl source(static_cast<bcf30::ExtensionKind>(c.source));
    source.AddValue("x");
    source.AddValue("");
    ExtensionImpl list(source);
    EXPECT_EQ(list.GetKind(), Kind(c.expected)) << c.source;
    EXPECT_EQ(list.GetValues(), source.GetValues()) << c.source;
  }
}

TEST(Bcf21ExtensionTest, CopiesAreIndependent) {
  ExtensionImpl list(ExtensionKind::Stage);
  list.AddValue("Design");
  // The cast makes the copy go through the constructor that takes the interface. The value added
  // to the copy afterwards must not reach the original.
  ExtensionImpl copy(static_cast<const Extension&>(list));
  copy.AddValue("Build");
  EXPECT_EQ(list.GetValues().size(), 1u);
  EXPECT_EQ(copy.GetKind(), ExtensionKind::Stage);
  EXPECT_EQ(copy.GetValues().size(), 2u);
}

TEST(Bcf21ExtensionTest, OwnerListGivesTheListOfEachKind) {
  auto root = bcf21test::MakeListedRoot();
  const BCF& r = *root;
  struct Case {
    ExtensionKind kind;
    const Extension* list;
  } cases[] = {
      {ExtensionKind::TopicType, r.GetTopicTypes().get()},
      {ExtensionKind::TopicStatus, r.GetTopicStatuses().get()},
      {ExtensionKind::Priority, r.GetPriorities().get()},
      {ExtensionKind::TopicLabel, r.GetTopicLabels().get()},
      {ExtensionKind::User, r.GetUsers().get()},
      {ExtensionKind::SnippetType, r.GetSnippetTypes().get()},
      {ExtensionKind::Stage, r.GetStages().get()},
      {ExtensionKind::None, nullptr},
      {Kind(8), nullptr},
  };
  for (const Case& c : cases) {
    // The comparison is by address, so OwnerList has to return the root's own list and not a copy.
    // None, the unknown kind 8 and a null owner all give null.
    EXPECT_EQ(OwnerList(root.get(), c.kind), c.list)
        << static_cast<int>(c.kind);
    EXPECT_EQ(OwnerList(nullptr, c.kind), nullptr);
  }
  // If the root had no lists, both sides of the comparisons above would be null and would still
  // match. This check shows that a real list was found.
  EXPECT_NE(OwnerList(root.get(), ExtensionKind::Stage), nullptr);
}

}  // namespace
}  // namespace bcf21
