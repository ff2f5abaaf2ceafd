// The foundation types the converter relies on: text conversions, Guids,
// IFC GUIDs, ordered hash containers, references, times and locations.

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/GDM/IFCGuid.h"
#include "host/OV/Exceptions.h"
#include "host/OV/Guid.h"
#include "host/OV/HashTable.h"
#include "host/OV/Optional.h"
#include "host/OV/Ref.h"
#include "host/OV/Time.h"
#include "host/OV/UniString.h"
#include "host/PWY/FileSystem.h"
#include "host/STW/Object.h"
#include "host/TLB/Tallybook.h"

namespace {

TEST(UniStringTest, NarrowsByCharacterCode) {
  // "Bürohaus Süd €" and a character outside the basic plane.
  const std::string utf8 = "B\xC3\xBCrohaus S\xC3\xBC" "d \xE2\x82\xAC \xF0\x9F\x8F\xA0";
  // The constructor decodes UTF-8 by default. Characters up to U+FFFF take one unit and those
  // above take two, so the text counts 15 units up to its last space plus 2 for the final
  // character.
  const OV::UniString text(utf8);
  EXPECT_EQ(text.ToCStr(OV::CC_UTF8), utf8);
  EXPECT_EQ(text.GetLength(), 17u);  // the last character is a surrogate pair
  // Latin-1 holds codes up to 0xFF, so U+00FC becomes the single byte FC. The euro sign and the
  // surrogate pair each give one question mark, so a pair counts as one character here. The
  // literal is split before "d" because a hex escape would otherwise swallow that letter as
  // another digit.
  EXPECT_EQ(text.ToCStr(OV::CC_Latin1), "B\xFCrohaus S\xFC" "d ? ?");
  EXPECT_EQ(OV::UniString("B\xFC" "ro", OV::CC_Latin1).ToCStr(), "B\xC3\xBCro");
  // Broken UTF-8 becomes replacement characters, never a crash.
  EXPECT_EQ(OV::UniString("a\xC3").ToCStr(), "a\xEF\xBF\xBD");
  // These three bytes are the UTF-8 pattern of the lone surrogate U+D800, which UTF-8 forbids.
  // Each byte is replaced on its own, so three replacement characters come out, while the cut-off
  // lead byte above gives one.
  EXPECT_EQ(OV::UniString("\xED\xA0\x80").ToCStr(),
            "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(UniStringTest, WidensByDecodingUtf8InAnyLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The string must be copied: a later setlocale call may overwrite the buffer the pointer refers
  // to.
  const std::string keep = previous != nullptr ? previous : "C";
  std::setlocale(LC_ALL, "C");
  const std::filesystem::path path("/tmp/B\xC3\xBCro \xF0\x9F\x8F\xA0.bcf");
  // The standard library's conversion depends on the locale and refuses
  // non-ASCII text in the C locale; the location never uses it.
  EXPECT_ANY_THROW((void)path.wstring());
  const std::wstring wide = PWY::Location(path).ToPath().ToWString();
  EXPECT_EQ(wide, L"/tmp/B\u00FCro \U0001F3E0.bcf");
  // Going back from wide text must give the path's original bytes, so the round trip loses
  // nothing.
  EXPECT_EQ(OV::UniString::FromWide(wide).ToCStr(), path.native());
  // The locale belongs to the whole process, so it is put back for later tests. The checks above
  // are EXPECTs, which don't return on failure, so a failed one still reaches this line.
  std::setlocale(LC_ALL, keep.c_str());
}

TEST(UniStringTest, FormatsScansAndReplaces) {
  OV::UniString text;
  ASSERT_TRUE(text.CheckedPrintf("%04u-%02uT%s", 7u, 3u, "x"));
  EXPECT_EQ(text, OV::UniString("0007-03Tx"));
  unsigned a = 0, b = 0, c = 0;
  // The result is the number of fields converted: "2024-03" fills a and b, then the text ends
  // before the second dash, giving 2.
  EXPECT_EQ(OV::UniString("2024-03").CheckedScanf("%u-%u-%u", &a, &b, &c), 2);
  // Empty text gives 0, whereas the standard sscanf would return EOF, a negative number.
  EXPECT_EQ(OV::UniString().CheckedScanf("%u", &a), 0);
  OV::UniString s("A;B;C");
  // ReplaceAll returns how many characters it replaced, here the two semicolons.
  EXPECT_EQ(s.ReplaceAll(u';', u','), 2u);
  EXPECT_EQ(s, OV::UniString("A,B,C"));
  // An empty replacement deletes the match, so "A,B,C" loses "B," and becomes "A,C". The result
  // tells whether a match was found.
  EXPECT_TRUE(s.ReplaceFirst(OV::UniString("B,"), OV::UniString()));
  EXPECT_EQ(s, OV::UniString("A,C"));
  EXPECT_FALSE(s.ReplaceFirst(OV::UniString("x"), OV::UniString()));
  EXPECT_EQ(OV::UniString(" \t a b \n").Trimmed(), OV::UniString("a b"));
  EXPECT_TRUE(OV::UniString("Zulu").BeginsWith(OV::UniString("Z")));
  EXPECT_FALSE(OV::UniString("").BeginsWith(OV::UniString("Z")));
}

TEST(GuidTest, ReadsWritesComparesAndGenerates) {
  const OV::Guid lower("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
  const OV::Guid upper(OV::UniString("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
  // Reading ignores the case of the hex digits, while ToString writes upper case.
  EXPECT_EQ(lower, upper);
  EXPECT_EQ(lower.ToString(),
            OV::UniString("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
  // In order: no text, a last group one digit short, a wrong separator, and a letter that isn't a
  // hex digit. Malformed text gives the null Guid instead of an exception.
  for (const char* bad : {"", "3F2504E0-4F89-11D3-9A0C-0305E82C330",
                          "3F2504E0+4F89-11D3-9A0C-0305E82C3301",
                          "3F2504E0-4F89-11D3-9A0C-0305E82C33G1"}) {
    EXPECT_TRUE(OV::Guid(bad).IsNull()) << bad;
  }
  EXPECT_TRUE(OV::NULLGuid.IsNull());
  const OV::Guid small("00000000-0000-0000-0000-000000000001");
  // Compare is held to exactly -1, 0 or 1, not just to a sign. The first byte decides here: 00 is
  // less than 3F.
  EXPECT_EQ(small.Compare(lower), -1);
  EXPECT_EQ(lower.Compare(small), 1);
  EXPECT_EQ(lower.Compare(upper), 0);
  const OV::Guid a = OV::Guid::Generate();
  const OV::Guid b = OV::Guid::Generate();
  EXPECT_NE(a, b);
  // The high half of byte 6 holds the UUID version, and 4 marks a random one.
  EXPECT_EQ(a.GetBytes()[6] >> 4, 4);
}

TEST(IFCGuidTest, TextsAndGuidsAgree) {
  const OV::Guid guid("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  const GDM::IFCGuid ifc(guid);
  const OV::UniString text = ifc.ToString();
  // A Guid has 128 bits and each character carries 6. The last 21 characters take 126 bits, which
  // leaves 2 for the first, so that one can only be 0 to 3.
  ASSERT_EQ(text.GetLength(), 22u);
  EXPECT_EQ(GDM::IFCGuid(text), ifc);
  EXPECT_EQ(GDM::IFCGuid(text).ToOVGuid(), guid);
  // The largest number starts with 3; 22 characters of "$" is too large.
  EXPECT_EQ(GDM::IFCGuid(OV::Guid("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"))
                .ToString(),
            OV::UniString("3$$$$$$$$$$$$$$$$$$$$$"));
  // In order: no text, a first character beyond 3, only 21 characters, and a character outside the
  // IFC alphabet.
  for (const char* bad : {"", "4$$$$$$$$$$$$$$$$$$$$$",
                          "0K7w7JNpL5Ag3D5Ks3C4W", "0K7w7JNpL5Ag3D5Ks3C4W-"}) {
    EXPECT_TRUE(GDM::IFCGuid(bad).IsNull()) << bad;
  }
  // A null IFCGuid writes as empty text, not as 22 zeros.
  EXPECT_TRUE(GDM::IFCGuid().ToString().IsEmpty());
}

TEST(HashContainerTest, KeepInsertionOrderThroughDeletes) {
  OV::HashTable<OV::UniString, int> table;
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(table.Add(OV::UniString(std::to_string(i)), i));
  }
  // Add refuses a key that is already there and leaves its value alone, so 3 stays 3 rather than
  // becoming 99.
  EXPECT_FALSE(table.Add(OV::UniString("3"), 99));
  EXPECT_EQ(*table.Get(OV::UniString("3")), 3);
  ASSERT_TRUE(table.Delete(OV::UniString("10")));
  // Put overwrites the value where it stands. The loop below would fail at the fourth entry if the
  // key moved to the end.
  table.Put(OV::UniString("3"), 33);
  int expected = 0;
  for (const auto& entry : table) {
    // Key 10 was deleted, so the expected count steps over it from 9 to 11.
    if (expected == 10) ++expected;
    EXPECT_EQ(entry.first, OV::UniString(std::to_string(expected)));
    ++expected;
  }
  // This key was added after the deleted one, so its position shifted and the lookup must have
  // followed.
  EXPECT_EQ(*table.Get(OV::UniString("49")), 49);
  EXPECT_EQ(*table.Get(OV::UniString("3")), 33);

  OV::HashSet<int> set{5, 1, 4, 1, 3};
  OV::HashSet<int> drop{1, 7};
  // The second 1 was dropped on construction, leaving 5, 1, 4, 3. Deleting 1 and 7 removes the 1
  // and ignores the absent 7.
  set.DeleteAll(drop);
  EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{5, 4, 3}));
  EXPECT_TRUE(set.Contains(3));
  EXPECT_FALSE(set.Contains(1));
  EXPECT_TRUE(set.Delete(5));
  EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{4, 3}));
}

// Many adds, deletes, clears and copies against a plain list that does
// the same by linear search: growing and re-indexing after a delete keep
// every lookup and the order right.
TEST(HashContainerTest, AgreeWithAPlainListThroughManyChanges) {
  // The fixed seed makes each run repeat the same sequence, so a failure can be reproduced.
  std::mt19937 random(7);
  OV::HashTable<uint64_t, int> table;
  OV::HashSet<uint64_t> set;
  std::vector<std::pair<uint64_t, int>> list;
  const auto find = [&](uint64_t key) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& entry) { return entry.first == key; });
  };
  // An ASSERT returns from the function it stands in, so a failure here ends the lambda and not
  // the test. The sizes are compared first to keep list[i] in range.
  const auto agree = [&](const char* after) {
    ASSERT_EQ(table.GetSize(), list.size()) << after;
    ASSERT_EQ(set.GetSize(), list.size()) << after;
    size_t i = 0;
    for (const auto& entry : table) {
      ASSERT_EQ(entry.first, list[i].first) << after;
      ASSERT_EQ(entry.second, list[i].second) << after;
      ++i;
    }
    i = 0;
    for (uint64_t key : set) ASSERT_EQ(key, list[i++].first) << after;
  };
  for (int step = 0; step < 20000; ++step) {
    // Keys from a small range collide often; some are large and sparse.
    const uint64_t key = step % 3 == 0 ? random() : random() % 600;
    // Actions 0 to 5 add, 6 to 8 delete and 9 puts, so the containers tend to grow while deletes
    // stay frequent.
    const int action = static_cast<int>(random() % 10);
    if (action < 6) {
      // This must be worked out before the adds, as it is the result both have to return. A
      // repeated key leaves the list unchanged, just as Add must leave the stored value.
      const bool fresh = find(key) == list.end();
      ASSERT_EQ(table.Add(key, step), fresh);
      ASSERT_EQ(set.Add(key), fresh);
      if (fresh) list.emplace_back(key, step);
    } else if (action < 9) {
      const auto at = find(key);
      ASSERT_EQ(table.Delete(key), at != list.end());
      ASSERT_EQ(set.Delete(key), at != list.end());
      // Erasing from the vector closes the gap and keeps the order of the rest, which is the
      // behaviour asked of the containers.
      if (at != list.end()) list.erase(at);
    } else {
      table.Put(key, -step);
      // Put has two outcomes: a known key keeps its place and gets the new value, and a new key
      // goes to the end. The set has no values, so it changes only in the second case.
      if (const auto at = find(key); at != list.end()) {
        at->second = -step;
      } else {
        list.emplace_back(key, -step);
        ASSERT_TRUE(set.Add(key));
      }
    }
    // Besides the key just changed, a neighbour and a random small key are looked up, to catch
    // damage done to other entries.
    for (uint64_t probe : {key, key + 1, static_cast<uint64_t>(random() % 600)}) {
      const auto at = find(probe);
      ASSERT_EQ(table.ContainsKey(probe), at != list.end());
      ASSERT_EQ(set.Contains(probe), at != list.end());
      if (at != list.end()) {
        ASSERT_EQ(*table.Get(probe), at->second);
      }
    }
    // True at steps 4999, 9999, 14999 and 19999.
    if (step % 5000 == 4999) {
      agree("changes");
      // A copy is a container of its own.
      const OV::HashTable<uint64_t, int> copy = table;
      // Clearing the original must leave the copy intact, since the refill below reads from it.
      // Refilling in the copy's order also restores the match with the list, so the remaining
      // steps can go on.
      table.Clear();
      set.Clear();
      EXPECT_TRUE(table.IsEmpty());
      EXPECT_FALSE(set.Contains(list.front().first));
      for (const auto& entry : copy) {
        ASSERT_TRUE(table.Add(entry.first, entry.second));
        ASSERT_TRUE(set.Add(entry.first));
      }
      agree("refill");
    }
  }
  agree("end");
  // Deleting every other key at once keeps the rest in order.
  OV::HashSet<uint64_t> odd;
  for (const auto& entry : list) {
    if (entry.first % 2 == 1) odd.Add(entry.first);
  }
  set.DeleteAll(odd);
  std::vector<uint64_t> even;
  for (const auto& entry : list) {
    if (entry.first % 2 == 0) even.push_back(entry.first);
  }
  EXPECT_EQ(std::vector<uint64_t>(set.begin(), set.end()), even);
  for (uint64_t key : even) EXPECT_TRUE(set.Contains(key));
  for (const auto& entry : odd) EXPECT_FALSE(set.Contains(entry));
}

TEST(ReferenceTest, EmptyOrDeletedReadsAsAbsentAndThrowsWhenUsed) {
  OV::Ref<const int> empty;
  EXPECT_TRUE(empty == nullptr);
  // The exception is caught by hand because its message is checked as well as its type.
  try {
    (void)*empty;
    FAIL() << "no exception";
  } catch (const OV::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Null reference.");
  }
  EXPECT_THROW((void)*OV::CountedPtr<int>(), OV::NullReferenceException);
  EXPECT_THROW((void)OV::Optional<int>().Get(), OV::NullReferenceException);

  STW::Database& db = STW::GetDatabase();
  const size_t before = db.GetObjectCount();
  struct Thing : STW::Object {
    int value = 7;
  };
  STW::Ref<Thing> thing = db.Create<Thing>();
  STW::ConstRef<Thing> alias = thing;
  EXPECT_TRUE(alias.Exists());
  EXPECT_EQ(alias->value, 7);
  EXPECT_TRUE(alias == thing);
  // Delete reports whether it removed something, so a second call with the same id returns false.
  ASSERT_TRUE(db.Delete(thing.GetId()));
  EXPECT_FALSE(db.Delete(thing.GetId()));
  EXPECT_FALSE(alias.Exists());
  // The alias still holds the id of the deleted object, so IsNull is false although the object is
  // gone. Comparing with nullptr covers both cases, a reference that was never set and one whose
  // object was deleted.
  EXPECT_FALSE(alias.IsNull());
  EXPECT_TRUE(alias == nullptr);
  EXPECT_EQ(alias.Get(), nullptr);
  EXPECT_THROW((void)alias->value, OV::NullReferenceException);
  EXPECT_TRUE(STW::Ref<Thing>().IsNull());
  EXPECT_EQ(db.GetObjectCount(), before);
}

// Runs with TZ set, restoring it afterwards.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    // Remembers whether TZ was set at all, since an unset variable must be unset again rather than
    // made empty. The value is copied because setenv may invalidate the pointer from getenv.
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; changing the variable alone need not take effect.
    tzset();
  }
  ~ZoneScope() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(TimeTest, RecordsJoinInUtcOrLocalTime) {
  // The object needs a name: an unnamed temporary would restore the old zone at the end of this
  // statement.
  const ZoneScope zone("Asia/Kolkata");
  const OVTimeRecord record{2024, 3, 5, 14, 7, 9};
  const OVTime utc = TIGetOVTime(record, true);
  // Seconds since 1970: midnight UTC of 5 March 2024 is 1709596800, and 14:07:09 adds 50829.
  EXPECT_EQ(utc, 1709647629);
  const OVTimeRecord back = TIGetTimeRecord(utc, 1);
  EXPECT_EQ(back.hour, 14u);
  EXPECT_EQ(back.minute, 7u);
  // Kolkata is 5:30 ahead of UTC.
  EXPECT_EQ(TIGetOVTime(record, false), utc - (5 * 3600 + 1800));
  // A second argument of 0 asks for local time: 14:07 UTC is 19:37 in Kolkata.
  EXPECT_EQ(TIGetTimeRecord(utc, 0).hour, 19u);
  // Months count from 1, so month 0 makes the record invalid and the result is 0.
  EXPECT_EQ(TIGetOVTime(OVTimeRecord{2024, 0, 5, 1, 2, 3}, true), 0);
}

TEST(FileSystemTest, ReadsFilesAndKnowsTheProgramFolder) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "host-fs-\xC3\xBC";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "data.bin";
  { std::ofstream(file, std::ios::binary) << "abc"; }
  // The braces matter: with round brackets this line would declare a function instead of an
  // object.
  PWY::File reader{PWY::Location(file)};
  ASSERT_EQ(reader.Open(0, 2), 0);
  uint64_t length = 0;
  ASSERT_EQ(reader.GetDataLength(length), 0);
  EXPECT_EQ(length, 3u);
  char buffer[3];
  EXPECT_EQ(reader.ReadBin(3, buffer), 0);
  // All three bytes have been read, so asking for one more must report an error.
  EXPECT_NE(reader.ReadBin(1, buffer), 0);
  reader.Close();
  EXPECT_NE(PWY::File(PWY::Location(folder / "missing")).Open(0, 2), 0);
  // On Linux a plain open for reading can succeed on a folder, so this case has its own check.
  EXPECT_NE(PWY::File(PWY::Location(folder)).Open(0, 2), 0);  // a folder
  std::filesystem::remove_all(folder);

  PWY::Location program = PWY::GetFileSystem().GetSpecialLocation(2);
  // Linux keeps a link to the running program here, which gives an answer independent of the file
  // system class.
  const std::filesystem::path self =
      std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(program.ToFilesystemPath(), self.parent_path());
  // Appends one name to the location in place, so program itself changes.
  program.AppendToLocal(PWY::Name(OV::UniString("tzdata")));
  EXPECT_EQ(program.ToFilesystemPath(), self.parent_path() / "tzdata");
}

TEST(TallybookTest, RecordsParametersInOrder) {
  TLB::Tallybook book;
  const TLB::UsageRecord record(OV::Guid::Generate(), 0);
  book.AppendParameters(record, {OV::Variant(uint32_t{1}), OV::Variant(uint32_t{3000})});
  // A second call with the same record makes a second entry; it is not merged into the first.
  book.AppendParameters(record, {OV::Variant(uint32_t{0})});
  const auto entries = book.GetEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].record, record.GetGuid());
  EXPECT_EQ(entries[0].parameters[1].GetUInt32(), 3000u);
  EXPECT_EQ(entries[1].parameters.GetSize(), 1u);
}

}  // namespace
