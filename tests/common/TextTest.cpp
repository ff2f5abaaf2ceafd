/*
 * Checks the blank test, in-place trimming and the setters for optional and required strings,
 * including what a refused value leaves behind.
 */
#include "bcf/common/Text.h"

#include <gtest/gtest.h>

namespace bcfcommon {
namespace {

TEST(TextTest, BlankAndTrim) {
  struct Case {
    const char* text;
    bool blank;
    const char* trimmed;
  } cases[] = {
      {"", true, ""},
      {" ", true, ""},
      {"\t\n\r\v\f ", true, ""},
      {"a", false, "a"},
      {"  a b  ", false, "a b"},
      {"\xc2\xa0", false, "\xc2\xa0"},  // no-break space is not C white space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBlank(c.text), c.blank) << c.text;
    // A copy, because Trim changes its argument; both its result and the changed string are
    // compared.
    std::string text = c.text;
    EXPECT_EQ(Trim(text), c.trimmed);
    EXPECT_EQ(text, c.trimmed);
  }
}

TEST(TextTest, OptionalStringSetters) {
  std::optional<std::string> member = "old";
  // A blank text is refused and the old value stays, whereas nullopt below is accepted and clears
  // the member.
  EXPECT_FALSE(SetOptionalString(member, std::string(" ")));
  EXPECT_EQ(member, "old");
  EXPECT_TRUE(SetOptionalString(member, std::string("new")));
  EXPECT_EQ(member, "new");
  EXPECT_TRUE(SetOptionalString(member, std::nullopt));
  EXPECT_FALSE(member);

  // Unlike SetOptionalString, this one takes a blank text as it is.
  EXPECT_TRUE(AssignOptionalString(member, std::string(" ")));
  EXPECT_EQ(member, " ");
  EXPECT_TRUE(AssignOptionalString(member, std::nullopt));
  EXPECT_FALSE(member);

  std::string required = "kept";
  EXPECT_FALSE(SetStringIfNotBlank(required, "\t"));
  EXPECT_EQ(required, "kept");
  EXPECT_TRUE(SetStringIfNotBlank(required, "x"));
  EXPECT_EQ(required, "x");
}

}  // namespace
}  // namespace bcfcommon
