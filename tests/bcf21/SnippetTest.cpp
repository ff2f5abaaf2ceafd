/*
 * Checks the rules a 2.1 snippet keeps for its values and its owner. Reference and schema are free
 * texts, the type must stand in the owning root's list, and data may be absent but not empty.
 * Copying takes the owner from the source, while assignment leaves the target's. Conversion from
 * 3.0 takes the new owner as an argument.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf30/Snippet.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::Bytes;

TEST(Bcf21SnippetTest, DefaultsAndFreeTexts) {
  BCFImpl root;
  std::unique_ptr<Snippet> snippet = Snippet::Create(&root);
  EXPECT_EQ(dynamic_cast<SnippetImpl&>(*snippet).GetOwner(), &root);
  EXPECT_EQ(snippet->GetReference(), "");
  EXPECT_EQ(snippet->GetReferenceSchema(), "");
  EXPECT_EQ(snippet->GetSnippetType(), "Unknown");
  EXPECT_FALSE(snippet->GetSnippetData());
  for (const char* text : {"", " ", "a\\b.ifc"}) {
    EXPECT_TRUE(snippet->SetReference(text));
    EXPECT_EQ(snippet->GetReference(), text);
    EXPECT_TRUE(snippet->SetReferenceSchema(text));
    EXPECT_EQ(snippet->GetReferenceSchema(), text);
  }
}

TEST(Bcf21SnippetTest, TypeNeedsTheOwnersList) {
  auto root = bcf21test::MakeListedRoot();
  SnippetImpl snippet(root.get());
  EXPECT_TRUE(snippet.SetSnippetType("IFC2X3"));
  // The match is exact: a difference in case alone is enough for a refusal, and the type stored
  // before stays.
  EXPECT_FALSE(snippet.SetSnippetType("ifc2x3"));
  EXPECT_EQ(snippet.GetSnippetType(), "IFC2X3");
  SnippetImpl orphan(nullptr);
  // Without an owner there is no list to look in, so the same text that was taken above is refused
  // and the default stays.
  EXPECT_FALSE(orphan.SetSnippetType("IFC2X3"));
  EXPECT_EQ(orphan.GetSnippetType(), "Unknown");
}

TEST(Bcf21SnippetTest, DataSetter) {
  SnippetImpl snippet(nullptr);
  EXPECT_TRUE(snippet.SetSnippetData(Bytes({1})));
  // An empty vector is refused and the byte set before stays; only nullopt clears the data.
  EXPECT_FALSE(snippet.SetSnippetData(std::vector<uint8_t>()));
  EXPECT_EQ(snippet.GetSnippetData(), Bytes({1}));
  EXPECT_TRUE(snippet.SetSnippetData(std::nullopt));
  EXPECT_FALSE(snippet.GetSnippetData());
}

TEST(Bcf21SnippetTest, CopiesKeepTheSourceOwnerAndAssignmentTheTargets) {
  BCFImpl first;
  BCFImpl second;
  SnippetImpl source(&first);
  source.SetReference("s.ifc");
  source.SetSnippetData(Bytes({1, 2}));
  SnippetImpl copy(source);
  SnippetImpl viaInterface(static_cast<const Snippet&>(source));
  EXPECT_EQ(copy.GetOwner(), &first);
  EXPECT_EQ(viaInterface.GetOwner(), &first);
  EXPECT_EQ(viaInterface.GetSnippetData(), Bytes({1, 2}));
  SnippetImpl target(&second);
  target = source;
  EXPECT_EQ(target.GetOwner(), &second);
  EXPECT_EQ(target.GetReference(), "s.ifc");
}

TEST(Bcf21SnippetTest, FromTheOtherVersionTakesEveryValueUnchecked) {
  bcf30::SnippetImpl source(nullptr);
  ASSERT_TRUE(source.SetReference("snippet.ifc"));
  ASSERT_TRUE(source.SetReferenceSchema("https://example.com/schema"));
  source.SetSnippetData(Bytes({5, 6}));
  BCFImpl root;  // no snippet type list
  SnippetImpl snippet(source, &root);
  EXPECT_EQ(snippet.GetOwner(), &root);
  EXPECT_EQ(snippet.GetReference(), "snippet.ifc");
  EXPECT_EQ(snippet.GetReferenceSchema(), "https://example.com/schema");
  EXPECT_EQ(snippet.GetSnippetType(), "Unknown");
  EXPECT_EQ(snippet.GetSnippetData(), Bytes({5, 6}));

  // Data that is absent in the source stays absent and does not turn into an empty vector.
  bcf30::SnippetImpl external(nullptr);
  EXPECT_FALSE(SnippetImpl(external, &root).GetSnippetData());
}

}  // namespace
}  // namespace bcf21
