/*
 * Exercises the rules a 2.0 snippet keeps. Its type must be in the SnippetType list of the root
 * that owns it, its data is either absent or not empty, and its references may be empty or blank.
 * The owner thus matters when snippets are copied: a copy takes over the source's owner, an
 * assignment keeps the target's, and a conversion from 3.0 takes the one passed in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf30/Snippet.h"
#include "tests/bcf20/ModelTestSupport.h"

namespace bcf20 {
namespace {

TEST(SnippetTest, Setters) {
  auto root = bcf20test::MakeListedRoot();
  SnippetImpl snippet(root.get());
  EXPECT_EQ(snippet.GetSnippetType(), "Unknown");
  EXPECT_EQ(snippet.GetReference(), "");
  EXPECT_FALSE(snippet.GetSnippetData());
  EXPECT_TRUE(snippet.SetReference(""));
  EXPECT_TRUE(snippet.SetReferenceSchema(" "));
  EXPECT_EQ(snippet.GetReferenceSchema(), " ");

  EXPECT_TRUE(snippet.SetSnippetType("JSON"));
  // "Unknown" is the initial type but is not on the list, so it cannot be set again. "json" fails
  // because case counts.
  EXPECT_FALSE(snippet.SetSnippetType("Unknown"));
  EXPECT_FALSE(snippet.SetSnippetType("json"));
  EXPECT_EQ(snippet.GetSnippetType(), "JSON");
  // The list is consulted at each call: with it gone, even the formerly listed "IFC2X3" is
  // refused.
  static_cast<void>(root->SetList(ExtensionKind::SnippetType, nullptr));
  EXPECT_FALSE(snippet.SetSnippetType("IFC2X3"));

  EXPECT_TRUE(snippet.SetSnippetData(std::vector<uint8_t>{1, 2}));
  // Refused, and the earlier bytes stay; nullopt is the way to clear the data.
  EXPECT_FALSE(snippet.SetSnippetData(std::vector<uint8_t>{}));
  EXPECT_EQ(snippet.GetSnippetData(), (std::vector<uint8_t>{1, 2}));
  EXPECT_TRUE(snippet.SetSnippetData(std::nullopt));
  EXPECT_FALSE(snippet.GetSnippetData());
}

TEST(SnippetTest, CopiesAndConversionOwners) {
  // Two roots, so that the checks can tell whose owner a snippet ended up with.
  BCFImpl first;
  BCFImpl second;
  SnippetImpl source(&first);
  ASSERT_TRUE(source.SetReference("s.json"));
  ASSERT_TRUE(source.SetSnippetData(std::vector<uint8_t>{7}));

  SnippetImpl copy(source);
  EXPECT_EQ(copy.GetOwner(), &first);
  SnippetImpl target(&second);
  target = source;
  EXPECT_EQ(target.GetOwner(), &second);
  EXPECT_EQ(target.GetReference(), "s.json");
  EXPECT_EQ(target.GetSnippetData(), std::vector<uint8_t>{7});

  bcf30::SnippetImpl source30(nullptr);
  ASSERT_TRUE(source30.SetReference("s.ifc"));
  ASSERT_TRUE(source30.SetReferenceSchema("http://schema"));
  source30.SetSnippetData(std::vector<uint8_t>{1});
  SnippetImpl converted(source30, &second);
  EXPECT_EQ(converted.GetOwner(), &second);
  EXPECT_EQ(converted.GetReference(), "s.ifc");
  EXPECT_EQ(converted.GetReferenceSchema(), "http://schema");
  EXPECT_EQ(converted.GetSnippetType(), "Unknown");  // not tested
  EXPECT_EQ(converted.GetSnippetData(), std::vector<uint8_t>{1});

  bcf30::SnippetImpl external(nullptr);
  EXPECT_FALSE(SnippetImpl(external, nullptr).GetSnippetData());
}

}  // namespace
}  // namespace bcf20
