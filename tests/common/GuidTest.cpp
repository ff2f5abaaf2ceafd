/*
 * Pins down how a Guid of two 64-bit halves is read from text, formatted, ordered, hashed and
 * assigned. ParseGuid accepts the hyphenated hexadecimal form and the 22-character IFC form, and
 * the format functions turn the result back into either. Unreadable text gives the nil Guid, so a
 * caller cannot tell it apart from text that spells nil.
 */
#include "bcf/common/Guid.h"

#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

namespace bcfcommon {
namespace {

// The constructor takes the low half first, whereas the text starts with the high half:
// 3f2504e0-4f89-11d3 is the second argument.
constexpr Guid kSample(0x9a0c0305e82c3301ULL, 0x3f2504e04f8911d3ULL);
const char* const kSampleText = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

struct ParseCase {
  const char* name;
  std::string text;
  Guid expected;
};

// Hexadecimal text must be 36 characters long, but its hyphens may sit elsewhere. With five
// hyphens 31 digits remain; they fill from the top and the last digit stays 0, so 330 at the end
// becomes 3300. IFC text carries 2 + 21 * 6 = 128 bits, so the first character contributes two
// bits and 7 (binary 111) reads like 3.
TEST(GuidTest, ParsesTheTextForms) {
  const Guid all_ones(~0ULL, ~0ULL);
  const ParseCase cases[] = {
      {"canonical lower", kSampleText, kSample},
      {"canonical upper", "3F2504E0-4F89-11D3-9A0C-0305E82C3301", kSample},
      {"mixed case", "3f2504E0-4f89-11D3-9a0c-0305e82C3301", kSample},
      {"hyphens moved", "3f25-04e04f8911d39a-0c0305e8-2c3301-", kSample},
      {"hyphens in front", "----3f2504e04f8911d39a0c0305e82c3301", kSample},
      {"five hyphens", "3f2504e0-4f89-11d3-9a0c-0305e82c330-",
       Guid(0x9a0c0305e82c3300ULL, 0x3f2504e04f8911d3ULL)},
      {"nil canonical", "00000000-0000-0000-0000-000000000000", Guid()},
      {"nil ifc", std::string(22, '0'), Guid()},
      {"ifc greatest", "3" + std::string(21, '$'), all_ones},
      {"ifc first char beyond 3", "7" + std::string(21, '$'), all_ones},
      {"ifc one", std::string(21, '0') + "1", Guid(1, 0)},
      {"ifc 64", std::string(20, '0') + "10", Guid(64, 0)},
      {"letter beyond f", "3f2504e0-4f89-11d3-9a0c-0305e82c330g", Guid()},
      {"upper letter beyond F", "3F2504E0-4F89-11D3-9A0C-0305E82C330G",
       Guid()},
      {"non-ascii byte", "3f2504e0-4f89-11d3-9a0c-0305e82c33\xc3\xa4", Guid()},
      {"35 characters", "3f2504e0-4f89-11d3-9a0c-0305e82c330", Guid()},
      {"37 characters", "3f2504e0-4f89-11d3-9a0c-0305e82c33011", Guid()},
      {"32 bare digits", "3f2504e04f8911d39a0c0305e82c3301", Guid()},
      {"braced", "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}", Guid()},
      {"ifc with hyphen", "0123456789-ABCDEFGHIJK", Guid()},
      {"ifc straddling character", std::string(11, '0') + "$" +
           std::string(10, '0'), Guid(0xF000000000000000ULL, 0x3)},
      {"ifc bad first character", "!" + std::string(21, '0'), Guid()},
      {"ifc bad straddling character",
       std::string(11, '0') + "!" + std::string(10, '0'), Guid()},
      {"ifc bad last character", std::string(21, '0') + "!", Guid()},
      {"empty", "", Guid()},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseGuid(c.text), c.expected) << c.name;
    EXPECT_EQ(ParseGuid(c.text.c_str()), c.expected) << c.name;
  }
}

TEST(GuidTest, NullCStringGivesNil) {
  const char* none = nullptr;
  EXPECT_TRUE(ParseGuid(none).IsNil());
}

TEST(GuidTest, FormatsBothForms) {
  EXPECT_EQ(FormatGuid(kSample, false), kSampleText);
  EXPECT_EQ(FormatGuid(kSample, true), "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  EXPECT_EQ(FormatGuid(Guid(), false), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(FormatIfcGuid(Guid()), std::string(22, '0'));
  EXPECT_EQ(FormatIfcGuid(Guid(~0ULL, ~0ULL)), "3" + std::string(21, '$'));
  // Character 11 straddles the halves: high bits 1..0 over low bits 63..60.
  EXPECT_EQ(FormatIfcGuid(Guid(0xF000000000000000ULL, 0x3)),
            std::string(11, '0') + "$" + std::string(10, '0'));
}

TEST(GuidTest, IfcTextRoundTrips) {
  // A character's position in this string is its six-bit value, from 0 for '0' to 63 for '$'.
  const std::string alphabet =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  // A fixed seed repeats the same texts on each run. The shift by 33 below takes upper bits,
  // because the low bits of such a generator repeat with short periods.
  uint64_t state = 12345;
  for (int n = 0; n < 500; ++n) {
    std::string text;
    for (int i = 0; i < 22; ++i) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      // A first character beyond 3 would lose its upper bits in parsing and come back as a
      // different one.
      int range = i == 0 ? 4 : 64;
      text += alphabet[(state >> 33) % range];
    }
    Guid g = ParseGuid(text);
    EXPECT_EQ(FormatIfcGuid(g), text);
    EXPECT_EQ(ParseGuid(FormatGuid(g, n % 2 == 0)), g);
    std::string first = FormatIfcGuid(Guid(state, ~state)).substr(0, 1);
    EXPECT_NE(std::string("0123").find(first), std::string::npos);
  }
}

// The text starts with the high half, so high is compared first and low breaks ties, both as
// unsigned numbers. Guid(~0, 1) sorts before Guid(0, ~0), and the value with the top bit of low
// set would be misplaced by a signed comparison.
TEST(GuidTest, OrderFollowsCanonicalText) {
  const Guid values[] = {Guid(), Guid(1, 0), Guid(0, 1), Guid(5, 1),
                         Guid(~0ULL, 1), Guid(0, ~0ULL), kSample,
                         Guid(0x8000000000000000ULL, 0)};
  for (const Guid& a : values) {
    for (const Guid& b : values) {
      EXPECT_EQ(a < b, FormatGuid(a, false) < FormatGuid(b, false))
          << FormatGuid(a, false) << " " << FormatGuid(b, false);
      EXPECT_EQ(a == b, FormatGuid(a, false) == FormatGuid(b, false));
      EXPECT_EQ(a != b, !(a == b));
    }
  }
  EXPECT_TRUE(Guid(1, 7) < Guid(2, 7));
}

// FNV-1a over the eight bytes, lowest first: each byte is xored in before the multiplication.
uint64_t Fnv(uint64_t v) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (int i = 0; i < 8; ++i) {
    h = (h ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001b3ULL;
  }
  return h;
}

TEST(GuidTest, HashCombinesBothHalves) {
  for (const Guid& g : {Guid(), kSample, Guid(1, 2), Guid(2, 1)}) {
    uint64_t seed = Fnv(g.low);
    // Mixing in the shifted seed makes the result depend on which half came first; a plain xor of
    // the two hashes would give (1, 2) and (2, 1) the same value.
    uint64_t expected =
        seed ^ (Fnv(g.high) + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
    EXPECT_EQ(std::hash<Guid>()(g), expected);
  }
  EXPECT_NE(std::hash<Guid>()(Guid(1, 2)), std::hash<Guid>()(Guid(2, 1)));
  std::unordered_set<Guid> set{kSample, Guid(), kSample};
  EXPECT_EQ(set.size(), 2u);
}

TEST(GuidTest, SetGuidIfNotNilRefusesNil) {
  Guid member = kSample;
  EXPECT_FALSE(SetGuidIfNotNil(member, Guid()));
  EXPECT_EQ(member, kSample);
  EXPECT_TRUE(SetGuidIfNotNil(member, Guid(1, 0)));
  EXPECT_EQ(member, Guid(1, 0));
}

// The hyphens go into the caller's own string, and the text then has the form ParseGuid accepts;
// 32 bare digits would give nil. A digest of ten characters throws instead of giving nil.
TEST(GuidTest, GuidFromDigestInsertsHyphens) {
  std::string text = "3f2504e04f8911d39a0c0305e82c3301";
  EXPECT_EQ(GuidFromDigest(text), kSample);
  EXPECT_EQ(text, kSampleText);
  std::string shorter = "0123456789";
  EXPECT_THROW(GuidFromDigest(shorter), std::out_of_range);
}

}  // namespace
}  // namespace bcfcommon
