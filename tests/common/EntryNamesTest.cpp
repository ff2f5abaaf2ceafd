/*
 * Checks how references are turned into entry names and how entries are collected before they
 * reach a FileMap. A reference is brought to a normal form or refused, and IsSafeEntryName and
 * TopicEntryName must follow that one decision. Entries are then added to a WrittenEntries as
 * generated or referenced, possibly merged, and joined by a call that takes them over. Conflicts
 * show in two places: in the ok flag and in the result of the join.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bcf/common/EntryNames.h"

namespace bcfcommon {
namespace {

const Guid kTopic = ParseGuid("0f8fad5b-d9cb-469f-a165-70867728950e");
// The Guid of kTopic in lower case plus a slash, 37 characters in all; every expected entry name
// starts with it.
const std::string kFolder = "0f8fad5b-d9cb-469f-a165-70867728950e/";

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The length limit counts the topic's folder: 65498 characters plus the 37 of the folder make
// 65535, the largest 16-bit number, and one more is refused. The name with a zero byte needs its
// explicit length of 7, or the string would end after "a".
TEST(EntryNamesTest, NormalFormsAndRefusals) {
  struct Case {
    const char* name;
    std::string reference;
    std::optional<std::string> normal;
  } cases[] = {
      {"plain", "logo.png", "logo.png"},
      {"sub folder", "images/logo.png", "images/logo.png"},
      {"backslashes", "images\\sub\\logo.png", "images/sub/logo.png"},
      {"dot and empty parts", "./images//logo.png", "images/logo.png"},
      {"dot-dot inside", "images/../logo.png", "logo.png"},
      {"name with dots", "a..b.png", "a..b.png"},
      {"empty", "", std::nullopt},
      {"absolute", "/etc/passwd", std::nullopt},
      {"absolute with backslash", "\\share\\x.png", std::nullopt},
      {"drive", "c:/x.png", std::nullopt},
      {"drive without slash", "C:x.png", std::nullopt},
      {"colon later", "images/a:b.png", "images/a:b.png"},
      {"time in the name", "shot 12:30.png", "shot 12:30.png"},
      {"zero byte", std::string("a\0b.png", 7), std::nullopt},
      {"longest", std::string(65498, 'x'), std::string(65498, 'x')},
      {"too long", std::string(65499, 'x'), std::nullopt},
      {"drive after dot-dot", "x/../c:/y.png", std::nullopt},
      {"leading dot-dot", "../other/markup.bcf", std::nullopt},
      {"dot-dot with backslash", "..\\x.png", std::nullopt},
      {"escape after descent", "a/../../x.png", std::nullopt},
      {"folder itself", "a/..", std::nullopt},
      {"only dots", ".", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizeRelativeEntryName(c.reference), c.normal) << c.name;
    // Passing means only that a normal form exists, not that the reference is in it already:
    // "images/../logo.png" passes. Entry names must be built from the normal form.
    EXPECT_EQ(IsSafeEntryName(c.reference), c.normal.has_value()) << c.name;
    std::optional<std::string> entry = TopicEntryName(kTopic, c.reference);
    if (c.normal) {
      EXPECT_EQ(entry, kFolder + *c.normal) << c.name;
    } else {
      EXPECT_EQ(entry, std::nullopt) << c.name;
    }
  }
}

// If names were matched by exact case, the second spelling would leave two entries, and the size
// check would fail.
TEST(EntryNamesTest, GeneratedEntryWinsOverAReferenceOfTheSameName) {
  for (std::string reference :
       {kFolder + "Snapshot_a.png", kFolder + "SNAPSHOT_A.PNG"}) {
    WrittenEntries written;
    AddReferencedEntry(written, reference, Bytes("bitmap"));
    AddGeneratedEntry(written, kFolder + "Snapshot_a.png", Bytes("snapshot"));
    FileMap out;
    // False reports that something was left out, not that nothing was written: the map is filled
    // all the same.
    EXPECT_FALSE(JoinWrittenEntries(std::move(written), out)) << reference;
    ASSERT_EQ(out.size(), 1u) << reference;
    EXPECT_EQ(out.at(kFolder + "Snapshot_a.png"), Bytes("snapshot"));
  }
}

// The reference is merged first and still loses, so the kind of an entry decides and not its
// position.
TEST(EntryNamesTest, MergingKeepsGeneratedEntriesOfLaterParts) {
  // One viewpoint's bitmap names the snapshot of a viewpoint written later.
  WrittenEntries first;
  AddReferencedEntry(first, kFolder + "Snapshot_b.png", Bytes("bitmap"));
  WrittenEntries second;
  AddGeneratedEntry(second, kFolder + "Snapshot_b.png", Bytes("snapshot"));
  WrittenEntries topic;
  MergeWrittenEntries(topic, std::move(first));
  MergeWrittenEntries(topic, std::move(second));
  EXPECT_TRUE(topic.ok);
  FileMap out;
  EXPECT_FALSE(JoinWrittenEntries(std::move(topic), out));
  EXPECT_EQ(out.at(kFolder + "Snapshot_b.png"), Bytes("snapshot"));
}

TEST(EntryNamesTest, SharedReferencesAreFineUnlessTheirBytesDiffer) {
  WrittenEntries same;
  AddReferencedEntry(same, kFolder + "logo.png", Bytes("one"));
  AddReferencedEntry(same, kFolder + "logo.png", Bytes("one"));
  // Read before the join, since the entries are moved away there.
  EXPECT_TRUE(same.ok);
  FileMap out;
  EXPECT_TRUE(JoinWrittenEntries(std::move(same), out));
  EXPECT_EQ(out.size(), 1u);

  WrittenEntries differ;
  AddReferencedEntry(differ, kFolder + "logo.png", Bytes("one"));
  // The upper-case spelling meets the entry "logo.png", whose bytes are different. The new bytes
  // are dropped, ok turns false, and the entry keeps its first spelling.
  AddReferencedEntry(differ, kFolder + "LOGO.png", Bytes("two"));
  EXPECT_FALSE(differ.ok);
  FileMap out2;
  EXPECT_FALSE(JoinWrittenEntries(std::move(differ), out2));
  ASSERT_EQ(out2.size(), 1u);
  EXPECT_EQ(out2.at(kFolder + "logo.png"), Bytes("one"));
}

// Between two generated entries neither kind has precedence, so the order of adding decides: the
// later one is dropped and the conflict is reported.
TEST(EntryNamesTest, TwoGeneratedEntriesOfOneNameKeepTheFirst) {
  WrittenEntries written;
  AddGeneratedEntry(written, kFolder + "markup.bcf", Bytes("first"));
  AddGeneratedEntry(written, kFolder + "markup.bcf", Bytes("second"));
  EXPECT_FALSE(written.ok);
  FileMap out;
  EXPECT_FALSE(JoinWrittenEntries(std::move(written), out));
  EXPECT_EQ(out.at(kFolder + "markup.bcf"), Bytes("first"));
}

// What the map held before the join ranks above a reference. The entries without a conflict must
// still arrive, so false is no sign of an untouched map.
TEST(EntryNamesTest, JoinKeepsWhatTheMapHeldAndAddsTheRest) {
  FileMap out;
  out[kFolder + "keep.png"] = Bytes("old");
  WrittenEntries written;
  AddReferencedEntry(written, kFolder + "keep.png", Bytes("new"));
  AddReferencedEntry(written, kFolder + "other.png", Bytes("other"));
  AddGeneratedEntry(written, kFolder + "markup.bcf", Bytes("markup"));
  EXPECT_FALSE(JoinWrittenEntries(std::move(written), out));
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(out.at(kFolder + "keep.png"), Bytes("old"));
  EXPECT_EQ(out.at(kFolder + "other.png"), Bytes("other"));

  WrittenEntries clean;
  AddGeneratedEntry(clean, kFolder + "a.bcfv", Bytes("a"));
  AddReferencedEntry(clean, kFolder + "b.png", Bytes("b"));
  FileMap fresh;
  EXPECT_TRUE(JoinWrittenEntries(std::move(clean), fresh));
  EXPECT_EQ(fresh.size(), 2u);
}

}  // namespace
}  // namespace bcfcommon
