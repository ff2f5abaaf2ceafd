/*
 * Covers the entries of an archive, held in a FileMap, from their names to their bytes. Entry
 * paths are built from a topic Guid and a name and split again, and FindEntry looks a name up
 * after lower-casing it, which LoadEntryXml builds on to parse an entry. For writing, entries are
 * added to a WrittenEntries as generated or referenced, may be merged with others, and are at last
 * joined into a FileMap, where a generated entry beats a reference of the same name. The last test
 * fixes the order in which a topic's folders are searched.
 */
#include "bcf/common/Entries.h"

#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Tasks.h"

#include <algorithm>
#include <clocale>
#include <string>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

using bcftest::AsBytes;

// Must stay in lower case, because the expected paths are built from this text and MakeEntryPath
// writes the Guid in lower case.
const char kGuidText[] = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

// The order of the keys found is not part of what is tested, so they are sorted before the
// comparison. The sort goes by bytes, and expected lists must be written in that order.
std::vector<std::string> Sorted(std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Backslashes become slashes, and the bytes of UTF-8 names pass through unchanged. An absolute
// name drops the topic's folder here, whereas TopicEntryName, tested further down, refuses such a
// name.
TEST(EntriesTest, MakeEntryPathAppendsAsAPath) {
  const Guid topic = ParseGuid(kGuidText);
  const std::string g = kGuidText;
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"snapshot.png", g + "/snapshot.png"},
      {"sub\\pic.png", g + "/sub/pic.png"},
      {"a/b/c.bcfv", g + "/a/b/c.bcfv"},
      {"", g + "/"},                    // a trailing separator stays
      {"/abs/x.png", "/abs/x.png"},     // an absolute name replaces the folder
      {"\xC3\xA4/\xC3\x9F.png", g + "/\xC3\xA4/\xC3\x9F.png"},  // ä/ß.png
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeEntryPath(topic, c.name), c.expected);
  }
  // The Guid text is lower case whatever the Guid was parsed from.
  EXPECT_EQ(MakeEntryPath(ParseGuid("3F2504E0-4F89-11D3-9A0C-0305E82C3301"),
                          "markup.bcf"),
            g + "/markup.bcf");
}

// The first part of the path gives the topic, and rest is what follows it. A first part that is no
// Guid gives Guid() rather than a failure, and rest is filled all the same: "not-a-guid/x" gives
// "x". In "/x/y.png" the root takes the place of the first part, so rest keeps "x/y.png". Without
// a separator rest is empty, for a bare Guid as for "file.png".
TEST(EntriesTest, SplitEntryPathIsTheInverse) {
  const Guid topic = ParseGuid(kGuidText);
  const std::string g = kGuidText;
  struct Case {
    std::string entry;
    std::string rest;
    Guid topic;
  };
  const Case cases[] = {
      {g + "/sub/pic.png", "sub/pic.png", topic},
      {g + "/markup.bcf", "markup.bcf", topic},
      {g + "/sub\\pic.png", "sub/pic.png", topic},
      {"3F2504E0-4F89-11D3-9A0C-0305E82C3301/x", "x", topic},
      {g + "/", "", topic},
      {g, "", topic},
      {"not-a-guid/x", "x", Guid()},
      {"file.png", "", Guid()},
      {"/x/y.png", "x/y.png", Guid()},
      {"", "", Guid()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EntryPathParts parts = SplitEntryPath(c.entry);
    EXPECT_EQ(parts.rest, c.rest);
    EXPECT_EQ(parts.topic, c.topic);
  }
  // The way back gives the path in its slash form, so a name with backslashes does not return as
  // it was written.
  EntryPathParts back = SplitEntryPath(MakeEntryPath(topic, "sub\\pic.png"));
  EXPECT_EQ(back.rest, "sub/pic.png");
  EXPECT_EQ(back.topic, topic);
}

// The result tells whether an entry was stored or erased. No value means erase, and erasing a key
// that is not there returns false. An empty key is refused with or without a value and leaves the
// map as it was.
TEST(EntriesTest, SetFileData) {
  const std::vector<uint8_t> one = AsBytes("one");
  const std::vector<uint8_t> two = AsBytes("two");
  struct Case {
    const char* name;
    std::string key;
    std::optional<std::vector<uint8_t>> value;
    bool result;
    FileMap after;
  };
  const Case cases[] = {
      {"insert", "b", two, true, {{"a", one}, {"b", two}}},
      {"replace", "a", two, true, {{"a", two}}},
      {"erase", "a", std::nullopt, true, {}},
      {"erase missing", "b", std::nullopt, false, {{"a", one}}},
      {"empty key, value", "", two, false, {{"a", one}}},
      {"empty key, no value", "", std::nullopt, false, {{"a", one}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new map, so the change made by one cannot reach the next.
    FileMap map = {{"a", one}};
    EXPECT_EQ(SetFileData(map, c.key, c.value), c.result);
    EXPECT_EQ(map, c.after);
  }
}

TEST(EntriesTest, LowerCasing) {
  struct Case {
    const char* name;
    std::string text;
    std::string utf8;
    std::string ascii;
  };
  const Case cases[] = {
      {"ascii", "ABC/Markup.BCF", "abc/markup.bcf", "abc/markup.bcf"},
      {"latin", "\xC3\x84.PNG", "\xC3\xA4.png", "\xC3\x84.png"},  // Ä.PNG
      {"greek", "\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1", "\xCE\xA3\xCE\x91"},
      {"cyrillic", "\xD0\x9F\xD0\xA0", "\xD0\xBF\xD1\x80", "\xD0\x9F\xD0\xA0"},
      {"dotted capital I", "\xC4\xB0", "i", "\xC4\xB0"},
      {"astral", "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},
      {"ill-formed kept", "A\xFF" "B\xC3", "a\xFF" "b\xC3", "a\xFF" "b\xC3"},
      {"overlong kept", "\xC0\xAFZ", "\xC0\xAFz", "\xC0\xAFz"},
      {"empty", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToLowerUtf8(c.text), c.utf8);
    EXPECT_EQ(ToLower(c.text), c.utf8);
    EXPECT_EQ(ToLowerAscii(c.text), c.ascii);
  }
}

TEST(EntriesTest, LowerCasingIgnoresTheLocale) {
  // The name is copied into a string because a later setlocale call may overwrite the text that
  // the returned pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Turkish is tried first because its lower case of "I" is a dotless letter, so the "I" of "INFO"
  // would show any use of the locale.
  if (!std::setlocale(LC_ALL, "tr_TR.UTF-8") &&
      !std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    GTEST_SKIP() << "no other locale installed";
  }
  EXPECT_EQ(ToLowerAscii("INFO\xC3\x84"), "info\xC3\x84");
  EXPECT_EQ(ToLowerUtf8("INFO\xC3\x84"), "info\xC3\xA4");
  // The locale belongs to the whole process and would otherwise stay changed for later tests. The
  // checks above are EXPECTs, so this line is reached even when they fail.
  std::setlocale(LC_ALL, previous.c_str());
}

// The comparison respects case, so "/markup.bcf" does not find "c/Markup.bcf". The slash matters
// too: with it, the "markup.bcf" at the root is not a match. An empty suffix fits every key, and
// one longer than a key does not fit it.
TEST(EntriesTest, FindEntriesBySuffix) {
  const FileMap map = {{"a/markup.bcf", {}}, {"b/markup.bcf", {}},
                       {"markup.bcf", {}},   {"c/Markup.bcf", {}},
                       {"x.bcf", {}}};
  struct Case {
    const char* suffix;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"/markup.bcf", {"a/markup.bcf", "b/markup.bcf"}},
      {"markup.bcf", {"a/markup.bcf", "b/markup.bcf", "markup.bcf"}},
      {"", {"a/markup.bcf", "b/markup.bcf", "c/Markup.bcf", "markup.bcf", "x.bcf"}},
      {"a/markup.bcf/longer", {}},
      {".BCF", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    EXPECT_EQ(Sorted(FindEntriesBySuffix(map, c.suffix)), c.keys);
  }
}

// Only keys that end in "/markup.bcf" count. The result holds pointers to the map's own keys, so
// it must not be used once those entries or the map are gone.
TEST(EntriesTest, MarkupEntryNamesAreTheMapsMarkupKeysSorted) {
  // Enough entries for the map's buckets to be shared out in parts, whose
  // sorted runs are merged; and a small map, walked on this thread.
  struct RestoreLimit {
    // Runs also when an ASSERT below leaves the test early, so the worker limit of one round never
    // stays behind for other tests.
    ~RestoreLimit() { SetWorkerLimit(0); }
  } restore;
  for (size_t count : {5u, 30000u}) {
    FileMap map;
    std::vector<std::string> expected;
    uint64_t state = 7;
    for (size_t i = 0; i < count; ++i) {
      // A linear congruential step whose unsigned product wraps around modulo 2^64, which the
      // language defines. With the fixed start value, each run builds the same names.
      state = state * 6364136223846793005u + 1442695040888963407u;
      // The lowest bits of such a generator repeat after short periods, so 20 of them are dropped.
      const std::string folder = std::to_string(state >> 20);
      const std::string names[] = {folder + "/markup.bcf",
                                   folder + "/viewpoint.bcfv",
                                   folder + "/markup.bcf.png"};
      const std::string& name = names[i % 3];
      // The emplace must stand before the test of i, since it has to run for all three kinds of
      // name. It reports false for a name already in the map, which keeps a repeated folder from
      // being expected twice. With 5 entries, i = 0 and i = 3 give the two expected markups.
      if (map.emplace(name, std::vector<uint8_t>()).second && i % 3 == 0) {
        expected.push_back(name);
      }
    }
    // A markup at the root has no folder before it. It is left out of expected, so finding it
    // would break the size check.
    map.emplace("markup.bcf", std::vector<uint8_t>());
    std::sort(expected.begin(), expected.end());
    // The number of workers must change neither the names nor their order. Zero is also the value
    // that RestoreLimit puts back.
    for (unsigned workers : {0u, 1u, 3u}) {
      SCOPED_TRACE(testing::Message() << count << " entries, " << workers
                                      << " workers");
      SetWorkerLimit(workers);
      const std::vector<const std::string*> names = MarkupEntryNames(map);
      // The loop below indexes expected by the positions of names, so the sizes must be equal
      // before it starts.
      ASSERT_EQ(names.size(), expected.size());
      for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(*names[i], expected[i]);
        ASSERT_EQ(&map.find(expected[i])->first, names[i]);  // the key itself
      }
    }
  }
}

// The keys of this map are in lower case already; it is the requested name that gets lowered,
// beyond ASCII as well, so C3 84 finds the key with C3 A4.
TEST(EntriesTest, FindEntryLowerCasesTheName) {
  const FileMap map = {{"abc/markup.bcf", AsBytes("m")},
                       {"\xC3\xA4.png", AsBytes("p")}};
  EntryLookup markup = FindEntry(map, "ABC/MARKUP.bcf");
  ASSERT_TRUE(markup.found);
  // Addresses are compared because bytes refers to the vector inside the map and is no copy. The
  // map must therefore outlive the lookup's result.
  EXPECT_EQ(&markup.bytes, &map.at("abc/markup.bcf"));
  EXPECT_TRUE(FindEntry(map, "\xC3\x84.PNG").found);

  EntryLookup missing = FindEntry(map, "none");
  EXPECT_FALSE(missing.found);
  EXPECT_TRUE(missing.bytes.empty());
  // One empty vector serves every miss, so the reference never dangles.
  EXPECT_EQ(&FindEntry(FileMap{}, "other").bytes, &missing.bytes);
}

TEST(EntriesTest, LoadEntryXml) {
  // The length is given because the text contains zero bytes, at which a plain C string would end.
  // FF FE marks little-endian UTF-16, and the four characters of <R/> follow with two bytes each:
  // 2 + 8 = 10.
  const std::string utf16 = std::string("\xFF\xFE<\0R\0/\0>\0", 10);
  const FileMap map = {
      {"fine.xml", AsBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<Root x=\"7\"><Child/></Root>")},
      {"broken.xml", AsBytes("<Root><Child></Root>")},
      {"empty.xml", {}},
      {"utf16.xml", AsBytes(utf16)},
  };
  XmlLoad fine = LoadEntryXml(map, "FINE.xml");
  ASSERT_TRUE(fine.ok);
  EXPECT_EQ(fine.document.child("Root").attribute("x").as_int(), 7);
  EXPECT_TRUE(fine.document.child("Root").child("Child"));

  XmlLoad utf = LoadEntryXml(map, "utf16.xml");
  EXPECT_TRUE(utf.ok);
  EXPECT_TRUE(utf.document.child("R"));

  // An entry that does not parse, an empty one and a missing one all end alike. The document must
  // be empty as well: pugixml keeps the nodes it read before an error, and "broken.xml" has opened
  // Root by the time the wrong end tag comes.
  for (const char* name : {"broken.xml", "empty.xml", "missing.xml"}) {
    SCOPED_TRACE(name);
    XmlLoad load = LoadEntryXml(map, name);
    EXPECT_FALSE(load.ok);
    EXPECT_FALSE(load.document.first_child());
  }

  // The loaded document survives the result being moved on.
  XmlLoad moved = std::move(fine);
  EXPECT_EQ(moved.document.child("Root").attribute("x").as_int(), 7);
}

// ---- Names from references and the entries of a topic ----


const Guid kTopic = ParseGuid("0f8fad5b-d9cb-469f-a165-70867728950e");
// Spells the Guid of kTopic in lower case with a slash at the end, so that a normal form can be
// appended directly. The two must be changed together.
const std::string kFolder = "0f8fad5b-d9cb-469f-a165-70867728950e/";

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Parts are resolved before the verdict: "images/../logo.png" stays inside the folder and becomes
// "logo.png", while "a/../../x.png" climbs out and is refused. The drive rule holds for the
// resolved name too, as "x/../c:/y.png" would leave "c:/y.png". A colon further on is allowed.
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
      {"only dot-dot", "..", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizeRelativeEntryName(c.reference), c.normal) << c.name;
    // TopicEntryName must accept exactly what the normal form accepts and put the topic's folder
    // before it, so one table serves both.
    std::optional<std::string> entry = TopicEntryName(kTopic, c.reference);
    if (c.normal) {
      EXPECT_EQ(entry, kFolder + *c.normal) << c.name;
    } else {
      EXPECT_EQ(entry, std::nullopt) << c.name;
    }
  }
}

// Names that differ only in case are the same entry, so both spellings leave one entry, under the
// generated name and with the snapshot's bytes. The join returns false because the reference was
// dropped.
TEST(EntryNamesTest, GeneratedEntryWinsOverAReferenceOfTheSameName) {
  for (std::string reference :
       {kFolder + "Snapshot_a.png", kFolder + "SNAPSHOT_A.PNG"}) {
    WrittenEntries written;
    AddReferencedEntry(written, reference, Bytes("bitmap"));
    AddGeneratedEntry(written, kFolder + "Snapshot_a.png", Bytes("snapshot"));
    FileMap out;
    EXPECT_FALSE(JoinWrittenEntries(std::move(written), out)) << reference;
    ASSERT_EQ(out.size(), 1u) << reference;
    EXPECT_EQ(out.at(kFolder + "Snapshot_a.png"), Bytes("snapshot"));
  }
}

TEST(EntryNamesTest, MergingKeepsGeneratedEntriesOfLaterParts) {
  // One viewpoint's bitmap names the snapshot of a viewpoint written later.
  WrittenEntries first;
  AddReferencedEntry(first, kFolder + "Snapshot_b.png", Bytes("bitmap"));
  WrittenEntries second;
  AddGeneratedEntry(second, kFolder + "Snapshot_b.png", Bytes("snapshot"));
  WrittenEntries topic;
  MergeWrittenEntries(topic, std::move(first));
  MergeWrittenEntries(topic, std::move(second));
  // The merge itself finds no conflict, and the lost bitmap shows only in the result of the join.
  // The flag is read first because the join takes topic over by move.
  EXPECT_TRUE(topic.ok);
  FileMap out;
  EXPECT_FALSE(JoinWrittenEntries(std::move(topic), out));
  EXPECT_EQ(out.at(kFolder + "Snapshot_b.png"), Bytes("snapshot"));
}

// The same name with the same bytes is kept once and is no conflict, so several viewpoints can
// share a bitmap. When the bytes differ, ok turns false while adding, the first bytes stay, and
// the join returns false as well.
TEST(EntryNamesTest, SharedReferencesAreFineUnlessTheirBytesDiffer) {
  WrittenEntries same;
  AddReferencedEntry(same, kFolder + "logo.png", Bytes("one"));
  AddReferencedEntry(same, kFolder + "logo.png", Bytes("one"));
  EXPECT_TRUE(same.ok);
  FileMap out;
  EXPECT_TRUE(JoinWrittenEntries(std::move(same), out));
  EXPECT_EQ(out.size(), 1u);

  WrittenEntries differ;
  AddReferencedEntry(differ, kFolder + "logo.png", Bytes("one"));
  AddReferencedEntry(differ, kFolder + "LOGO.png", Bytes("two"));
  EXPECT_FALSE(differ.ok);
  FileMap out2;
  EXPECT_FALSE(JoinWrittenEntries(std::move(differ), out2));
  ASSERT_EQ(out2.size(), 1u);
  EXPECT_EQ(out2.at(kFolder + "logo.png"), Bytes("one"));
}

// A second generated entry does not overwrite the first. The conflict is visible in ok at once and
// again in the join's result, yet the first entry is still delivered.
TEST(EntryNamesTest, TwoGeneratedEntriesOfOneNameKeepTheFirst) {
  WrittenEntries written;
  AddGeneratedEntry(written, kFolder + "markup.bcf", Bytes("first"));
  AddGeneratedEntry(written, kFolder + "markup.bcf", Bytes("second"));
  EXPECT_FALSE(written.ok);
  FileMap out;
  EXPECT_FALSE(JoinWrittenEntries(std::move(written), out));
  EXPECT_EQ(out.at(kFolder + "markup.bcf"), Bytes("first"));
}

// An entry that the map already holds beats a reference of the same name. That one conflict makes
// the join return false but does not stop it: one entry held and two added make three.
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

  // Without a conflict the join returns true, and the map holds just the two entries added.
  WrittenEntries clean;
  AddGeneratedEntry(clean, kFolder + "a.bcfv", Bytes("a"));
  AddReferencedEntry(clean, kFolder + "b.png", Bytes("b"));
  FileMap fresh;
  EXPECT_TRUE(JoinWrittenEntries(std::move(clean), fresh));
  EXPECT_EQ(fresh.size(), 2u);
}

// A markup's files are looked up beside it, then in its Guid's folder;
// FindOrAtRoot then tries the name from the archive's root (a bitmap
// reference such as "<topic>/bitmaps-1-0.png"), still only inside the
// archive.
TEST(TopicFoldersTest, LookupOrder) {
  const Guid topic = ParseGuid(kGuidText);
  const std::string guidFolder = std::string(kGuidText) + "/";
  FileMap entries;
  // Each entry has its own single byte, so the byte found tells which entry was hit.
  entries["other/a.png"] = {1};
  entries[guidFolder + "a.png"] = {2};
  entries[guidFolder + "b.png"] = {3};
  entries["c.png"] = {4};
  // The name "<guid>/d.png" leads to two entries: this one when taken from inside the Guid's
  // folder, and the one with byte 6 when taken from the root. The expected 5 shows that
  // FindOrAtRoot turns to the root last.
  entries[guidFolder + guidFolder + "d.png"] = {5};
  entries[guidFolder + "d.png"] = {6};
  // The markup lies outside the folder of its Guid, so the search order becomes visible: "a.png"
  // is in both folders and must give 1, the one beside the markup.
  const TopicFolders folders("other/markup.bcf", topic);
  struct Case {
    const char* reference;
    std::optional<uint8_t> found;        // Find
    std::optional<uint8_t> foundAtRoot;  // FindOrAtRoot
  };
  const std::string inGuid = guidFolder + "d.png";
  // "B.PNG" shows that case is ignored. "../c.png" and "/c.png" are refused even by FindOrAtRoot,
  // although "c.png" exists at the root.
  const Case cases[] = {
      {"a.png", 1, 1},
      {"B.PNG", 3, 3},
      {"c.png", std::nullopt, 4},
      {inGuid.c_str(), 5, 5},
      {"../c.png", std::nullopt, std::nullopt},
      {"/c.png", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    EntryLookup found = folders.Find(entries, c.reference);
    EXPECT_EQ(found.found, c.found.has_value());
    if (c.found) {
      EXPECT_EQ(found.bytes, std::vector<uint8_t>{*c.found});
    }
    EntryLookup atRoot = folders.FindOrAtRoot(entries, c.reference);
    EXPECT_EQ(atRoot.found, c.foundAtRoot.has_value());
    if (c.foundAtRoot) {
      EXPECT_EQ(atRoot.bytes, std::vector<uint8_t>{*c.foundAtRoot});
    }
  }
}

}  // namespace
}  // namespace bcfcommon
