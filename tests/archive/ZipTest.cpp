/*
 * Exercises the zip layer from both ends: archives written with WriteZip or built by hand are read
 * back with ReadZip, ReadZipFile, ReadZipEntry and ZipArchive. Damage tests start from a good
 * archive, find its records with CentralRecords, overwrite a few bytes with Set16 or Set32 and
 * compare the outcome with a table of cases. ThrownMessage turns an exception into a string, so
 * success and failure can stand in the same table. Two outcomes are kept apart throughout: a
 * broken directory fails the whole read, while a broken entry is left out and named in omitted.
 * Tests that change the limits or the worker count put them back, since those settings outlive a
 * test.
 */
#include "bcf/archive/Zip.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"
#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

using bcftest::AsBytes;

// ---------------------------------------------------------------------
// Helpers: the few zip records the tests build or patch themselves.

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  // Bitwise CRC-32, needing no table. The term 0u - (crc & 1u) is all ones when the low bit is set
  // and zero otherwise, so the polynomial is mixed in only for a set bit. Empty data gives
  // ~0xFFFFFFFF, which is 0.
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Zip fields are little-endian. Only the low 16 bits are kept and higher ones are dropped
// silently, so callers must pass values that fit.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first: 0x04034b50 becomes the bytes 50 4B 03 04, which is "PK" followed by 3
// and 4.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Overwrites in place and never grows the vector. Nothing checks the bounds, so at + 1 must lie
// inside it.
void Set16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  Set16(out, at, v & 0xFFFF);
  Set16(out, at + 2, v >> 16);
}
// Unchecked like Set16, so it may be used on intact archives only, not on the shortened ones that
// some tests make.
uint32_t Get16(const std::vector<uint8_t>& in, size_t at) {
  return in[at] | (in[at + 1] << 8);
}
uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
  return Get16(in, at) | (Get16(in, at + 2) << 16);
}

// An entry of a hand-built archive, its data stored as given.
struct RawEntry {
  std::string name;
  std::vector<uint8_t> data;
  // Only written into the headers; the data is not encoded to match. A value such as 97 therefore
  // labels plain bytes with a method that the reader must refuse.
  uint16_t method = 0;  // stored
};

// A plain zip of the entries (no zip64), with an optional archive comment.
std::vector<uint8_t> BuildArchive(const std::vector<RawEntry>& entries,
                                  const std::string& comment = "") {
  // The directory has to follow the last entry but needs each entry's offset, so it grows in a
  // second buffer beside the local records and is appended at the end.
  std::vector<uint8_t> out;
  std::vector<uint8_t> central;
  for (const RawEntry& e : entries) {
    // Taken before anything of this entry is written, so it points at the local header's
    // signature.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint32_t crc = Crc32(e.data);
    const auto size = static_cast<uint32_t>(e.data.size());
    // The local header has 30 fixed bytes. Tests patch them by offset: flags at 6, method at 8,
    // CRC at 14, compressed size at 18, size at 22, name length at 26 and extra length at 28.
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, e.method);
    Put16(out, 0);
    // A DOS date packs year since 1980, month and day as 7, 4 and 5 bits: 0x21 is 0, 1, 1, or 1
    // January 1980. A zero would give month 0 and day 0.
    Put16(out, 0x21);
    Put32(out, crc);
    // Compressed size, then plain size. They are equal because the data is stored as given.
    Put32(out, size);
    Put32(out, size);
    Put16(out, static_cast<uint32_t>(e.name.size()));
    Put16(out, 0);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.data.begin(), e.data.end());
    // The directory record has 46 fixed bytes and repeats the entry's values at other offsets:
    // flags at 8, method at 10, CRC at 16, compressed size at 20, size at 24, the lengths of name,
    // extra field and comment at 28, 30 and 32, and the local header's offset at 42.
    Put32(central, 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, 0);
    Put16(central, e.method);
    Put16(central, 0);
    Put16(central, 0x21);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, static_cast<uint32_t>(e.name.size()));
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0);
    Put32(central, offset);
    central.insert(central.end(), e.name.begin(), e.name.end());
  }
  const auto centralOffset = static_cast<uint32_t>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  // The end record takes 22 bytes plus the comment. The entry count stands at 8 and again at 10,
  // the directory's size at 12, its offset at 16 and the comment's length at 20.
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // The count has 16 bits, so this helper can describe at most 65535 entries.
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, static_cast<uint32_t>(comment.size()));
  out.insert(out.end(), comment.begin(), comment.end());
  return out;
}

// Where the central-directory records of an archive without zip64 records
// and without comment begin.
std::vector<size_t> CentralRecords(const std::vector<uint8_t>& zip) {
  // A comment would push the end record away from the last 22 bytes, which is why the archive must
  // not have one. The input must also hold at least 22 bytes, or the subtraction wraps around.
  const size_t end = zip.size() - 22;
  EXPECT_EQ(Get32(zip, end), 0x06054b50u);
  std::vector<size_t> records;
  size_t at = Get32(zip, end + 16);
  for (uint32_t i = 0; i < Get16(zip, end + 10); ++i) {
    EXPECT_EQ(Get32(zip, at), 0x02014b50u);
    records.push_back(at);
    // Steps over the fixed part and the three variable fields. A record for "a.txt" with neither
    // extra field nor comment takes 46 + 5 = 51 bytes.
    at += 46 + Get16(zip, at + 28) + Get16(zip, at + 30) + Get16(zip, at + 32);
  }
  return records;
}

template <typename Fn>
std::string ThrownMessage(Fn&& fn) {
  // Catches std::runtime_error and what derives from it. Any other exception passes through and
  // fails the calling test, so a wrong exception type cannot hide behind a message.
  try {
    fn();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "(nothing thrown)";
}

std::vector<uint8_t> Zip(const FileMap& entries) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(WriteZip(out, entries));
  return out;
}

// The standard fixes the output of mt19937 for a given seed, so the same size and seed give the
// same bytes in each run and a failure can be repeated.
std::vector<uint8_t> RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// Restores the reader's limits when a test is done with them.
class LimitsGuard {
 public:
  // Reads the limits when it is built, so it must be declared before the first SetZipLimits of a
  // test. The destructor then restores them even when an ASSERT leaves the test early.
  LimitsGuard() : saved_(GetZipLimits()) {}
  ~LimitsGuard() { SetZipLimits(saved_); }

 private:
  ZipLimits saved_;
};

// The same path that UnzipAccepts runs. Where the tool is not installed, callers drop this extra
// check and the rest of the test still counts.
bool HaveUnzip() { return std::filesystem::exists("/usr/bin/unzip"); }

// Whether Info-ZIP's unzip tests the archive as sound.
bool UnzipAccepts(const std::vector<uint8_t>& zip) {
  bcftest::TempDir dir;
  const std::filesystem::path file = dir.path() / "test.zip";
  bcftest::WriteBytes(file, zip);
  // The option -t checks the entries without extracting them, and the quotes keep a path with
  // spaces in one piece. unzip exits with 1 for mere warnings, so comparing with 0 refuses those
  // too.
  const std::string command = "/usr/bin/unzip -tqq '" + file.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// ---------------------------------------------------------------------
// Round trips

TEST(ZipTest, RoundTripLowerCasesNamesAndKeepsBytes) {
  const FileMap entries = {
      {"BCF.Version", AsBytes("<Version VersionId=\"3.0\"/>")},
      {"ABC/Markup.BCF", AsBytes("<Markup/>")},
      {"\xC3\x84.png", RandomBytes(300000, 1)},  // Ä.png, incompressible
      {"sub/dir/big.xml", std::vector<uint8_t>(2000000, 'x')},
      {"empty.txt", {}},
  };
  std::vector<uint8_t> out(12345, 0xEE);  // replaced, not appended to
  ASSERT_TRUE(WriteZip(out, entries));
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(Get32(out, 0), 0x04034b50u);

  ZipReadResult read = ReadZip(out);
  ASSERT_TRUE(read.ok);
  // Lower-casing reaches beyond ASCII: the bytes C3 84 come back as C3 A4. The contents must be
  // unchanged, including those of the empty entry.
  const FileMap expected = {
      {"bcf.version", entries.at("BCF.Version")},
      {"abc/markup.bcf", entries.at("ABC/Markup.BCF")},
      {"\xC3\xA4.png", entries.at("\xC3\x84.png")},  // ä.png
      {"sub/dir/big.xml", entries.at("sub/dir/big.xml")},
      {"empty.txt", {}},
  };
  EXPECT_EQ(read.entries, expected);

  // The keys are lower case already, so these hits show that the lookup folds the name it is asked
  // for.
  EXPECT_TRUE(FindEntry(read.entries, "ABC/MARKUP.bcf").found);
  EXPECT_TRUE(FindEntry(read.entries, "\xC3\xA4.PNG").found);  // ä.PNG
  EXPECT_EQ(FindEntriesBySuffix(read.entries, "/markup.bcf"),
            std::vector<std::string>{"abc/markup.bcf"});

  // The probe compares stored names exactly.
  EXPECT_EQ(ReadZipEntry(out, "bcf.version"), std::nullopt);
  EXPECT_EQ(ReadZipEntry(out, "BCF.Version"), entries.at("BCF.Version"));
  EXPECT_EQ(ReadZipEntry(out, "\xC3\x84.png"), entries.at("\xC3\x84.png"));
}

TEST(ZipTest, NamesEqualOnceLowerCasedGiveOneKeyTheFirstListed) {
  const FileMap entries = {{"A.png", AsBytes("upper")},
                           {"a.png", AsBytes("lower")}};
  const std::vector<uint8_t> zip = Zip(entries);
  ZipArchive archive(zip);
  // The order in which the two names were written is not assumed. Whichever the directory lists
  // first decides whose bytes the shared key must hold.
  const std::vector<std::string> names = archive.GetNameList();
  ASSERT_EQ(names.size(), 2u);

  ZipReadResult read = ReadZip(zip);
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries.at("a.png"), entries.at(names[0]));
}

TEST(ZipTest, StoredNamesAreTheKeysBytes) {
  // A UTF-8 name is stored unchanged (no CP437 round trip), and so is a
  // name that is no valid UTF-8.
  const std::string utf8 = "\xC3\xA4/\xE2\x82\xAC.txt";  // ä/€.txt
  const std::string notUtf8 = "x\xFF\xFE.bin";
  const std::vector<uint8_t> zip =
      Zip({{utf8, AsBytes("1")}, {notUtf8, AsBytes("2")}});
  ZipArchive archive(zip);
  // Sorted so that the check does not depend on the listing order. std::string compares bytes as
  // unsigned, so 'x' (0x78) comes before 0xC3.
  std::vector<std::string> names = archive.GetNameList();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{notUtf8, utf8}));
  EXPECT_EQ(ReadZip(zip).entries.count(notUtf8), 1u);
}

TEST(ZipTest, EveryEntryIsDeflated) {
  const std::vector<uint8_t> zip =
      Zip({{"empty", {}}, {"one", AsBytes("1")}, {"noise", RandomBytes(5000, 2)},
           {"text", std::vector<uint8_t>(100000, 'a')}});
  const std::vector<size_t> records = CentralRecords(zip);
  ASSERT_EQ(records.size(), 4u);
  for (size_t at : records) {
    // Holds for the empty and the incompressible entry as well: neither is switched to method 0,
    // although storing them would take less room.
    EXPECT_EQ(Get16(zip, at + 10), 8u) << "central method";
    const size_t local = Get32(zip, at + 42);
    EXPECT_EQ(Get32(zip, local), 0x04034b50u);
    EXPECT_EQ(Get16(zip, local + 8), 8u) << "local method";
    // libzip marks the level in bits 1-2 when it deflates itself; clear
    // bits show that it stored the data deflated beforehand as it was.
    EXPECT_EQ(Get16(zip, at + 8) & 6u, 0u);
  }
  if (HaveUnzip()) {
    EXPECT_TRUE(UnzipAccepts(zip));
  }
}

TEST(ZipTest, EmptyMapGivesTheEndRecordAlone) {
  std::vector<uint8_t> out = AsBytes("old content");
  ASSERT_TRUE(WriteZip(out, {}));
  // With no entries the counts, the directory's size and offset and the comment length are zero,
  // so only the four signature bytes differ from 0.
  std::vector<uint8_t> expected(22, 0);
  expected[0] = 'P';
  expected[1] = 'K';
  expected[2] = 5;
  expected[3] = 6;
  EXPECT_EQ(out, expected);
  ZipReadResult read = ReadZip(out);
  // An archive without entries is no error: nothing is thrown, but ok stays false, so callers must
  // test ok and not rely on an exception alone.
  EXPECT_FALSE(read.ok);
  EXPECT_TRUE(read.entries.empty());
  EXPECT_EQ(ReadZipEntry(out, "bcf.version"), std::nullopt);
}

TEST(ZipTest, ManyEntriesRoundTripWithZip64Records) {
  // More than 65535 entries need the zip64 end records.
  FileMap entries;
  for (int i = 0; i < 70000; ++i) {
    // The second GUID half is i itself, so no two names can collide and the map really reaches
    // 70000 entries.
    entries.emplace(FormatGuid(Guid(static_cast<uint64_t>(i) * 7919 + 1, static_cast<uint64_t>(i)), false) +
                        "/markup.bcf",
                    AsBytes("<Markup n=\"" + std::to_string(i) + "\"/>"));
  }
  const std::vector<uint8_t> zip = Zip(entries);
  ZipReadResult read = ReadZip(zip);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.entries, entries);
  EXPECT_EQ(FindEntriesBySuffix(read.entries, "/markup.bcf").size(), 70000u);
  if (HaveUnzip()) {
    EXPECT_TRUE(UnzipAccepts(zip));
  }
}

TEST(ZipTest, ResultDoesNotDependOnTheNumberOfWorkers) {
  FileMap entries;
  for (int i = 0; i < 500; ++i) {
    // Sizes run from 0 to 499 * 37 = 18463 bytes, so workers get uneven pieces and e0 covers an
    // empty one.
    entries.emplace("e" + std::to_string(i),
                    RandomBytes(static_cast<size_t>(i) * 37, i));
  }
  // The archive is written and read with one worker first, then again with the limit at 0, and
  // both results are compared with the same source map.
  SetWorkerLimit(1);
  const std::vector<uint8_t> zip = Zip(entries);
  const FileMap single = ReadZip(zip).entries;
  SetWorkerLimit(0);
  EXPECT_EQ(single, entries);
  EXPECT_EQ(ReadZip(Zip(entries)).entries, entries);

  // Several callers at once share nothing.
  std::vector<std::thread> threads;
  // An array of bool gives each thread a memory location of its own. A std::vector<bool> packs its
  // elements into shared words, and writing them from several threads would be a data race.
  std::array<bool, 4> same{};
  for (size_t t = 0; t < same.size(); ++t) {
    // The index is captured by value because the loop goes on changing t while the threads run.
    // The zip is only read, and the results are looked at after the joins.
    threads.emplace_back([&, t] { same[t] = ReadZip(zip).entries == entries; });
  }
  for (std::thread& thread : threads) thread.join();
  for (bool s : same) EXPECT_TRUE(s);
}

// ---------------------------------------------------------------------
// Damaged archives

TEST(ZipTest, DamagedArchivesThrowTheirMessages) {
  const std::vector<uint8_t> good = Zip({{"a.txt", AsBytes("hello hello")}});
  std::vector<uint8_t> pastEnd = good;  // comment length beyond the buffer
  // Without a comment the last two bytes are the comment's length. The record now claims 200 bytes
  // of which none follow.
  Set16(pastEnd, pastEnd.size() - 2, 200);
  // Takes 10 of the end record's 22 bytes away. The signature survives, so the message is "bad
  // zip" and not the one for a missing signature.
  std::vector<uint8_t> cutRecord(good.begin(), good.end() - 10);
  std::vector<uint8_t> halfArchive(good.begin(), good.begin() + good.size() / 2);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  const std::string noEnd = "didn't find end of central directory signature";
  const Case cases[] = {
      {"zero bytes", {}, "bad zip"},
      {"no end record", AsBytes("definitely not a zip archive"), noEnd},
      {"first half", halfArchive, noEnd},
      {"end record cut short", cutRecord, "bad zip"},
      {"signature alone", {'P', 'K', 5, 6}, "bad zip"},
      {"comment past the end", pastEnd, "bad zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The full read, the probe for one name and the archive object must give the same message for
    // the same damage.
    EXPECT_EQ(ThrownMessage([&] { static_cast<void>(ReadZip(c.bytes)); }), c.message);
    EXPECT_EQ(ThrownMessage([&] { ReadZipEntry(c.bytes, "a.txt"); }), c.message);
    EXPECT_EQ(ThrownMessage([&] { ZipArchive archive(c.bytes); }), c.message);
  }
}

TEST(ZipTest, EveryTruncationThrowsAndNoneReadsOutside) {
  const std::vector<uint8_t> good =
      Zip({{"a.txt", RandomBytes(300, 3)}, {"b/c.txt", AsBytes("some text")}});
  // Runs from 0 to one byte less than the whole, so even the longest cut lacks the last byte of
  // the end record. Each cut is copied into a vector of its own, which ends where the cut ends.
  for (size_t length = 0; length < good.size(); ++length) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + length);
    const std::string message = ThrownMessage([&] { static_cast<void>(ReadZip(cut)); });
    EXPECT_NE(message, "(nothing thrown)") << length;
  }
}

TEST(ZipTest, ArchiveCommentIsCutOffAndKept) {
  const std::string comment(200, 'c');
  const std::vector<uint8_t> plain = Zip({{"a.txt", AsBytes("abc")}});
  std::vector<uint8_t> commented = plain;
  // The length must be set before the comment is appended, while the field still is the last two
  // bytes.
  Set16(commented, commented.size() - 2, 200);
  commented.insert(commented.end(), comment.begin(), comment.end());

  ZipReadResult read = ReadZip(commented);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.entries.at("a.txt"), AsBytes("abc"));

  ZipArchive archive(commented);
  EXPECT_EQ(archive.comment, comment);
  // Equality with the plain archive shows that both the 200 bytes and the length field are undone.
  EXPECT_EQ(archive.Image(), plain);
  EXPECT_EQ(archive.GetNameList(), std::vector<std::string>{"a.txt"});
}

TEST(ZipTest, CommentThatIsNotLastIsCutExactly) {
  // Bytes after the comment stay; only the comment and its length change.
  const std::vector<uint8_t> plain = BuildArchive({{"a.txt", AsBytes("abc")}});
  std::vector<uint8_t> image = plain;
  // The length covers 3 of the 5 bytes appended below, so "TT" lies behind the comment and belongs
  // to the image that remains.
  Set16(image, image.size() - 2, 3);
  image.insert(image.end(), {'x', 'y', 'z', 'T', 'T'});
  std::vector<uint8_t> expected = plain;
  expected.insert(expected.end(), {'T', 'T'});

  ZipArchive archive(image);
  EXPECT_EQ(archive.comment, "xyz");
  EXPECT_EQ(archive.Image(), expected);
  EXPECT_EQ(archive.GetNameList(), std::vector<std::string>{"a.txt"});
}

TEST(ZipTest, DeclaredSizesBeyondTheLimitsAreRefusedBeforeReading) {
  LimitsGuard guard;
  const std::vector<uint8_t> zip = Zip({{"a", std::vector<uint8_t>(1000, 'a')},
                                        {"b", std::vector<uint8_t>(600, 'b')},
                                        {"c", std::vector<uint8_t>(600, 'c')}});
  struct Case {
    const char* name;
    ZipLimits limits;
    bool ok;
  };
  // The limits are per entry, in total and by number of entries. The three entries declare 1000 +
  // 600 + 600 = 2200 bytes, so the first case meets each limit exactly, and 999, 2199 and 2 each
  // miss by one. The other limits in a failing case are wide enough not to be the cause.
  const Case cases[] = {
      {"entry just fits", {1000, 2200, 3}, true},
      {"entry too large", {999, 1u << 30, 3}, false},
      {"total too large", {1u << 30, 2199, 3}, false},
      {"too many entries", {1u << 30, 1u << 30, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetZipLimits(c.limits);
    const std::string message = ThrownMessage([&] { static_cast<void>(ReadZip(zip)); });
    EXPECT_EQ(message, c.ok ? "(nothing thrown)" : "bad zip");
    // The probe is held to the limits of the whole directory: with a total of 2199 it refuses "a",
    // although that entry has only 1000 bytes.
    EXPECT_EQ(ThrownMessage([&] { ReadZipEntry(zip, "a"); }), message);
  }
}

// What ReadZip makes of an archive whose entry key is damaged: "left out"
// when the read goes on without it, naming it among the omitted, else the
// message it threw ("(nothing thrown)" when it read the entry).
std::string ReadZipOutcome(const std::vector<uint8_t>& bytes,
                           const std::string& key) {
  std::string outcome;
  const std::string message = ThrownMessage([&] {
    ZipReadResult read = ReadZip(bytes);
    const bool named = std::find(read.omitted.begin(), read.omitted.end(),
                                 key) != read.omitted.end();
    // Both conditions are needed. An entry that is named as omitted but still in the map leaves
    // outcome empty, and the result is then "(nothing thrown)", which no case of a damaged entry
    // expects.
    if (named && read.entries.count(key) == 0) outcome = "left out";
  });
  return outcome.empty() ? message : outcome;
}

TEST(ZipTest, DeclaredSizesThatLieAreCaught) {
  const std::vector<uint8_t> zip =
      Zip({{"a.txt", std::vector<uint8_t>(5000, 'q')}});
  const size_t central = CentralRecords(zip).at(0);
  const size_t local = Get32(zip, central + 42);
  // Changes the size in the directory and in the local header alike. The two records agree, so the
  // lie cannot be found by comparing them and has to show against the data.
  auto withSize = [&](uint32_t size) {
    std::vector<uint8_t> patched = zip;
    Set32(patched, central + 24, size);
    Set32(patched, local + 22, size);
    return patched;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  // A wrong size costs only its entry, but 0xF0000000 is 4026531840 bytes, above the limit of
  // 1073741824, and fails the read of the whole archive.
  const Case cases[] = {
      {"one byte more", withSize(5001), "left out"},
      {"one byte less", withSize(4999), "left out"},
      {"none", withSize(0), "left out"},
      // Far beyond what deflate can expand to: refused without allocating.
      {"impossible ratio", withSize(900u << 20), "left out"},
      // Beyond the default per-entry limit of 1 GiB.
      {"over the limit", withSize(0xF0000000u), "bad zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadZipOutcome(c.bytes, "a.txt"), c.message);
    // Where the full read can go on without the entry, the probe has nothing else to return and
    // throws.
    if (c.message == "left out") {
      EXPECT_EQ(ThrownMessage([&] { ReadZipEntry(c.bytes, "a.txt"); }),
                "file couldn't be read");
    }
  }
}

TEST(ZipTest, LyingRecordsAreRefusedBeforeTheirSizeIsAllocated) {
  const std::vector<uint8_t> stored = BuildArchive({{"a.bin", AsBytes("data")}});
  const size_t central = CentralRecords(stored).at(0);
  const size_t local = Get32(stored, central + 42);
  // Patches both records alike, so that each case is refused for the claim it makes and not
  // because the headers disagree.
  auto patched = [&](uint32_t size, uint32_t compressed, uint16_t flags,
                     uint16_t method) {
    std::vector<uint8_t> bytes = stored;
    Set32(bytes, central + 24, size);
    Set32(bytes, local + 22, size);
    Set32(bytes, central + 20, compressed);
    Set32(bytes, local + 18, compressed);
    Set16(bytes, central + 8, flags);
    Set16(bytes, local + 6, flags);
    Set16(bytes, central + 10, method);
    Set16(bytes, local + 8, method);
    return bytes;
  };
  // 900 MiB is below the default limit of 1 GiB, so the limits are not what refuses these. In the
  // deflated case 2 MiB could expand to more than 900 MiB, as deflate reaches about 1032 to 1,
  // which leaves the archive's own length as the reason.
  const uint32_t big = 900u << 20;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"stored data beyond the archive", patched(big, big, 0, 0)},
      {"deflated data beyond the archive", patched(big, 2u << 20, 0, 8)},
      {"unknown method", patched(big, 4, 0, 99)},
      {"encrypted", patched(big, 4, 1, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadZipOutcome(c.bytes, "a.bin"), "left out");
    EXPECT_EQ(ThrownMessage([&] { ReadZipEntry(c.bytes, "a.bin"); }),
              "file couldn't be read");
  }
}

TEST(ZipTest, DirectoryRecordsRunningPastTheirBoundsAreBadZip) {
  // Neither the layer's own parser nor libzip, which it falls back to,
  // takes a directory whose records do not fit in it.
  const std::vector<uint8_t> good =
      BuildArchive({{"a.txt", AsBytes("alpha")}, {"b.txt", AsBytes("beta")}});
  const std::vector<size_t> records = CentralRecords(good);
  const size_t end = good.size() - 22;
  // The flag wide selects a 4-byte field, needed for the directory's size in the end record; the
  // length fields of a record take 2 bytes.
  auto patched = [&](size_t at, uint32_t value, bool wide = false) {
    std::vector<uint8_t> bytes = good;
    if (wide) {
      Set32(bytes, at, value);
    } else {
      Set16(bytes, at, value);
    }
    return bytes;
  };
  // Each record takes 46 + 5 = 51 bytes. A name length of 8 instead of 5 reaches 3 bytes into the
  // end record: inside the image, yet outside the directory. An extra length of 4 in the first
  // record makes the next one begin 4 bytes late, where no signature stands. A directory size of
  // 51 + 40 = 91 leaves the second record 40 of its 46 fixed bytes.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"name running past the directory", patched(records[1] + 28, 8)},
      {"extra field running past the directory",
       patched(records[1] + 30, 0xFFFF)},
      {"comment running past the directory", patched(records[1] + 32, 3)},
      {"extra length lying into the next record", patched(records[0] + 30, 4)},
      {"last record cut short",
       patched(end + 12, static_cast<uint32_t>(end - records[0] - 1), true)},
      {"fixed fields cut short",
       patched(end + 12, static_cast<uint32_t>(records[1] - records[0] + 40),
               true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ThrownMessage([&] { static_cast<void>(ReadZip(c.bytes)); }), "bad zip");
    EXPECT_EQ(ThrownMessage([&] { ReadZipEntry(c.bytes, "b.txt"); }), "bad zip");
    EXPECT_EQ(ThrownMessage([&] { ZipArchive archive(c.bytes); }), "bad zip");
  }
}

TEST(ZipTest, EveryDamagedRecordByteReadsOrThrowsTheLayersMessages) {
  // Each byte of the central directory and the end record, overwritten
  // in turn: the archive reads, or fails with one of the layer's messages,
  // and never reads outside the image.
  const std::vector<uint8_t> good =
      Zip({{"a.txt", RandomBytes(200, 4)}, {"dir/B.xml", AsBytes("<b/>")}});
  const std::vector<size_t> records = CentralRecords(good);
  const std::string messages[] = {
      "(nothing thrown)", "bad zip",
      "didn't find end of central directory signature",
      "file couldn't be read"};
  for (size_t at = records.at(0); at < good.size(); ++at) {
    // The two extremes turn lengths, counts and offsets into very small or very large ones. Where
    // the byte already has the value, the archive is unchanged and simply reads.
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}}) {
      std::vector<uint8_t> bytes = good;
      bytes[at] = value;
      const std::string message = ThrownMessage([&] { static_cast<void>(ReadZip(bytes)); });
      // Only the message is checked, because some bytes, such as those of a timestamp, can change
      // without making the archive unreadable.
      EXPECT_NE(std::find(std::begin(messages), std::end(messages), message),
                std::end(messages))
          << at << ": " << message;
    }
  }
}

TEST(ZipTest, DamagedDataIsNotReturned) {
  const std::vector<uint8_t> zip =
      Zip({{"a.txt", AsBytes("the quick brown fox jumps over the lazy dog")}});
  const size_t central = CentralRecords(zip).at(0);
  const size_t local = Get32(zip, central + 42);

  std::vector<uint8_t> badCrc = zip;
  // The same bit is flipped in both records, so they still agree and only a checksum computed over
  // the extracted bytes can show the damage.
  Set32(badCrc, central + 16, Get32(zip, central + 16) ^ 1);
  Set32(badCrc, local + 14, Get32(zip, local + 14) ^ 1);

  std::vector<uint8_t> badData = zip;
  // The data begins behind the local header's own name and extra field, so the lengths must come
  // from there; the directory's extra field may have another length.
  const size_t data = local + 30 + Get16(zip, local + 26) + Get16(zip, local + 28);
  badData[data + 3] ^= 0x55;

  std::vector<uint8_t> badLocal = zip;
  badLocal[local] = 'X';

  for (const auto& [name, bytes] :
       {std::pair{"crc", badCrc}, std::pair{"data", badData},
        std::pair{"local header", badLocal}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadZipOutcome(bytes, "a.txt"), "left out");
    EXPECT_EQ(ThrownMessage([&] { ReadZipEntry(bytes, "a.txt"); }),
              "file couldn't be read");
  }
}

TEST(ZipTest, StoredAndUnknownMethodsFromOtherWriters) {
  const std::vector<uint8_t> stored =
      BuildArchive({{"Stored.TXT", AsBytes("kept as is")}, {"none", {}}});
  // Names from hand-built archives are lower-cased like the others, and a stored entry of no bytes
  // is kept as an empty one.
  ZipReadResult read = ReadZip(stored);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.entries, (FileMap{{"stored.txt", AsBytes("kept as is")},
                                   {"none", {}}}));

  // A method the layer does not know goes through libzip, which refuses it;
  // the entry is left out.
  const std::vector<uint8_t> unknown =
      BuildArchive({{"x.bin", AsBytes("data"), 97}});
  EXPECT_EQ(ReadZipOutcome(unknown, "x.bin"), "left out");
}

TEST(ZipTest, RecordsWhoseDataOverlapAreBadZip) {
  // Several records sharing one entry's data would make a small archive
  // inflate the same bytes many times over.
  const std::vector<uint8_t> good = BuildArchive(
      {{"a.bin", std::vector<uint8_t>(300, 'a')},
       {"b.bin", std::vector<uint8_t>(300, 'b')},
       {"c.bin", std::vector<uint8_t>(300, 'c')}});
  const std::vector<size_t> records = CentralRecords(good);
  const uint32_t first = Get32(good, records[0] + 42);
  // Only the offsets in the directory move. The local headers and data stay as they were, so the
  // records are well formed one by one and wrong only together.
  auto withOffsets = [&](uint32_t b, uint32_t c) {
    std::vector<uint8_t> bytes = good;
    Set32(bytes, records[1] + 42, b);
    Set32(bytes, records[2] + 42, c);
    return bytes;
  };
  const uint32_t second = Get32(good, records[1] + 42);
  const uint32_t third = Get32(good, records[2] + 42);
  // Each local record takes 30 + 5 + 300 = 335 bytes, so they start at 0, 335 and 670. Offset 40
  // lies in the first one's data. The last case puts the third record at 335 + 329 = 664, the
  // final byte of the 330 that the second one's header and data take without counting its name.
  // The first case writes the original offsets back and must read.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"laid out one after the other", withOffsets(second, third),
       "(nothing thrown)"},
      {"three records on one entry", withOffsets(first, first), "bad zip"},
      {"a record inside another's data", withOffsets(first + 40, third),
       "bad zip"},
      {"a record on the last byte of another's header and data",
       withOffsets(second, second + 30 + 299), "bad zip"},
  };
  bcftest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ThrownMessage([&] { static_cast<void>(ReadZip(c.bytes)); }),
              c.message);
    const std::filesystem::path file = dir.path() / "a.zip";
    bcftest::WriteBytes(file, c.bytes);
    // Read from a file, the archive must be refused with the same message; the file is overwritten
    // for each case.
    EXPECT_EQ(ThrownMessage([&] { static_cast<void>(ReadZipFile(file.string())); }),
              c.message);
  }
}

TEST(ZipTest, DamagedEntriesAreLeftOutAndTheRestIsRead) {
  const std::vector<uint8_t> good =
      Zip({{"a.txt", AsBytes("first entry, kept")},
           {"b.txt", AsBytes("second entry, damaged in each case")},
           {"c.txt", AsBytes("third entry, kept")}});
  // Record 1 must be b.txt, the only entry the cases may lose.
  const size_t central = CentralRecords(good).at(1);
  const size_t local = Get32(good, central + 42);
  auto patched = [&](size_t at, uint32_t value, int width) {
    std::vector<uint8_t> bytes = good;
    if (width == 4) {
      Set32(bytes, at, value);
    } else if (width == 2) {
      Set16(bytes, at, value);
    } else {
      bytes[at] = static_cast<uint8_t>(value);
    }
    return bytes;
  };
  // CRC, method, flags and size are changed in the directory alone, and the local header keeps the
  // true values. The last case does the reverse and spoils the local signature.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"bad crc", patched(central + 16, Get32(good, central + 16) ^ 4, 4)},
      {"unknown method", patched(central + 10, 77, 2)},
      {"encrypted", patched(central + 8, Get16(good, central + 8) | 1, 2)},
      {"declared size a lie", patched(central + 24, 100000, 4)},
      {"no local header", patched(local, 'X', 1)},
  };
  bcftest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / "a.zip";
    bcftest::WriteBytes(file, c.bytes);
    const std::optional<ZipReadResult> fromFile = ReadZipFile(file.string());
    ASSERT_TRUE(fromFile.has_value());
    const ZipReadResult fromBytes = ReadZip(c.bytes);
    // The same checks run over both ways of reading. The pointer &*fromFile refers to the value
    // inside the optional, which stays alive for the loop.
    for (const ZipReadResult* read : {&*fromFile, &fromBytes}) {
      EXPECT_TRUE(read->ok);
      EXPECT_EQ(read->omitted, std::vector<std::string>{"b.txt"});
      EXPECT_EQ(read->entries,
                (FileMap{{"a.txt", AsBytes("first entry, kept")},
                         {"c.txt", AsBytes("third entry, kept")}}));
    }
  }
}

TEST(ZipTest, FilesReadAsTheirBytes) {
  const std::vector<uint8_t> plain =
      Zip({{"Dir/A.xml", AsBytes("<a/>")}, {"b.bin", RandomBytes(70000, 9)},
           {"empty", {}}});
  std::vector<uint8_t> prefixed = AsBytes("a self-extracting stub");
  prefixed.insert(prefixed.end(), plain.begin(), plain.end());
  std::vector<uint8_t> truncated(plain.begin(), plain.end() - 1);
  // A central directory of over 4 MiB, which is read in parts.
  std::vector<RawEntry> many;
  for (int i = 0; i < 30000; ++i) {
    const std::string n = std::to_string(i);
    // Padding brings each name to 100 characters, so a directory record takes 146 bytes and 30000
    // of them 4380000, above the 4194304 of 4 MiB. The number at the end keeps the names distinct.
    many.push_back({std::string(100 - n.size(), 'd') + n, AsBytes(n)});
  }
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"plain", plain},
      {"stored entries", BuildArchive({{"s.txt", AsBytes("stored")}})},
      {"with a comment",
       BuildArchive({{"s.txt", AsBytes("stored")}}, "a comment")},
      {"data before the archive", prefixed},
      {"no entries", Zip({})},
      {"a large directory", BuildArchive(many)},
      {"end record cut", truncated},
      {"no zip at all", AsBytes("just text")},
  };
  bcftest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / "a.zip";
    bcftest::WriteBytes(file, c.bytes);
    ZipReadResult fromBytes;
    const std::string bytesMessage =
        ThrownMessage([&] { fromBytes = ReadZip(c.bytes); });
    std::optional<ZipReadResult> fromFile;
    // The bytes' outcome is the measure, whatever it is. The table therefore needs no expected
    // messages, and a case such as the prefixed archive states only that both ways agree.
    EXPECT_EQ(ThrownMessage([&] { fromFile = ReadZipFile(file.string()); }),
              bytesMessage);
    // After an exception neither side holds a result to compare, and fromFile is still empty.
    if (bytesMessage != "(nothing thrown)") continue;
    ASSERT_TRUE(fromFile.has_value());
    EXPECT_EQ(fromFile->ok, fromBytes.ok);
    EXPECT_EQ(fromFile->entries, fromBytes.entries);
    EXPECT_EQ(fromFile->omitted, fromBytes.omitted);
  }
  // A path that cannot be read as a file gives no value instead of an exception; a directory
  // counts as one, too.
  EXPECT_FALSE(ReadZipFile((dir.path() / "missing.zip").string()).has_value());
  EXPECT_FALSE(ReadZipFile(dir.path().string()).has_value());

  // The large directory was listed from the file itself, not left to
  // libzip over the whole file (which gives the same entries, and no fill).
  const std::filesystem::path file = dir.path() / "many.zip";
  bcftest::WriteBytes(file, BuildArchive(many));
  const std::optional<ZipReadResult> refilling =
      ReadZipFileRefilling(file.string());
  ASSERT_TRUE(refilling.has_value());
  EXPECT_NE(refilling->fill, nullptr);
  EXPECT_EQ(refilling->entries.size(), many.size());
}

// ---------------------------------------------------------------------
// Writing

TEST(ZipTest, UnsafeNamesAreRefused) {
  struct Case {
    // A std::string and not a char pointer, because one name holds a zero byte, at which a C
    // string would end.
    std::string name;
    bool safe;
  };
  // Two dots are refused only as a whole path component, so "a/../b.txt" fails and "a..b/c"
  // passes. A colon is refused only after a single leading letter, as in a drive, so "1:x" and
  // "ab:c.txt" pass. The 70000 characters do not fit the 16-bit name length.
  const Case cases[] = {
      {"", false},
      {"/abs.txt", false},
      {"c:/x.txt", false},
      {"C:x.txt", false},
      {"a\\b.txt", false},
      {"..", false},
      {"../x.txt", false},
      {"a/../b.txt", false},
      {"a/..", false},
      {std::string("a\0b", 3), false},
      {std::string(70000, 'n'), false},
      {"a..b/c", true},
      {"..a/b", true},
      {"a/.../b", true},
      {".hidden", true},
      {"ab:c.txt", true},
      {"1:x", true},
      {"dir/", true},
  };
  for (const Case& c : cases) {
    // Shortened so that a failure does not print the name of 70000 characters.
    SCOPED_TRACE(c.name.substr(0, 20));
    std::vector<uint8_t> out;
    const std::string message =
        ThrownMessage([&] { WriteZip(out, {{c.name, AsBytes("x")}}); });
    EXPECT_EQ(message, c.safe ? "(nothing thrown)" : "write error");
    // A new archive for each case, so that a refused name cannot affect the next one. Add must
    // follow the same rule as WriteZip.
    ZipArchive archive;
    EXPECT_EQ(ThrownMessage([&] { archive.Add(c.name, AsBytes("x")); }), message);
  }
}

// ---------------------------------------------------------------------
// ZipArchive

TEST(ZipArchiveTest, ModesFollowEachOther) {
  ZipArchive archive;
  EXPECT_TRUE(archive.GetNameList().empty());  // an empty archive, opened

  archive.Add("a.txt", AsBytes("alpha"));  // reading -> writing
  // Asking for the names finishes the writing begun by Add and goes back to reading, so the new
  // entry is listed at once.
  EXPECT_EQ(archive.GetNameList(), std::vector<std::string>{"a.txt"});
  ZipEntryInfo info = archive.GetInfo(0);
  EXPECT_EQ(info.filename, "a.txt");
  EXPECT_EQ(info.file_size, 5u);
  EXPECT_EQ(info.header_offset, 0u);
  EXPECT_EQ(info.crc, Crc32(AsBytes("alpha")));
  // DOS dates count from 1980, so no earlier year can come out of an entry.
  EXPECT_GE(info.year, 1980);
  info.filename = "A.TXT";  // located ignoring ASCII case
  EXPECT_EQ(archive.Read(info), "alpha");

  // Writing from reading keeps what was read.
  archive.StartWrite();
  // While writing, nothing can be read, not even a.txt, which the archive keeps from before.
  // StartRead below makes it readable again.
  EXPECT_EQ(ThrownMessage([&] { archive.Read(info); }), "file couldn't be read");
  archive.Add("b/c.txt", AsBytes("beta"));
  archive.StartRead();
  EXPECT_EQ(archive.GetNameList(), (std::vector<std::string>{"a.txt", "b/c.txt"}));
  ZipReadResult read = ReadZip(archive.Image());
  EXPECT_EQ(read.entries, (FileMap{{"a.txt", AsBytes("alpha")},
                                   {"b/c.txt", AsBytes("beta")}}));
  EXPECT_EQ(archive.GetInfoList().size(), 2u);
  // Two entries have the indexes 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(ThrownMessage([&] { archive.GetInfo(2); }), "not found");
  // The entry is looked up by its name: the other fields still describe a.txt, but they do not
  // help to find it.
  info.filename = "missing";
  EXPECT_EQ(ThrownMessage([&] { archive.Read(info); }), "file couldn't be read");

  archive.Reset();
  // Reset leaves the 22 bytes of an end record alone, the image of an archive without entries.
  EXPECT_EQ(archive.Image().size(), 22u);
  EXPECT_TRUE(archive.GetNameList().empty());
}

TEST(ZipArchiveTest, AWriterAfterAFinishedOneStartsEmpty) {
  ZipArchive archive;
  archive.Add("first.txt", AsBytes("1"));
  archive.StartRead();
  archive.RemoveComment();  // leaves the reader, image unchanged
  archive.StartWrite();     // from idle: a new, empty archive
  archive.Add("second.txt", AsBytes("2"));
  // The first entry is gone because RemoveComment came between. StartWrite straight from reading
  // would have kept it, as ModesFollowEachOther shows.
  EXPECT_EQ(archive.GetNameList(), std::vector<std::string>{"second.txt"});
  // Unsaved entries go with the archive.
  ZipArchive dropped;
  // Destroyed while still writing. The destructor has to cope with the unfinished entry, since an
  // exception leaving it would end the test program.
  dropped.Add("x", AsBytes("x"));
}

// ---------------------------------------------------------------------
// Archives written by other tools

TEST(ZipTest, ConformanceSamplesReadAndRoundTrip) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  const std::vector<std::filesystem::path> files =
      bcftest::FilesBelow(*dir / "samples", {".bcf", ".bcfzip"});
  // Without this, an empty sample directory would skip the loop and let the test pass without
  // having read anything.
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<uint8_t> bytes = bcftest::ReadBytes(file);
    ZipReadResult read = ReadZip(bytes);
    ASSERT_TRUE(read.ok);
    ZipArchive archive(bytes);
    for (const ZipEntryInfo& info : archive.GetInfoList()) {
      // The archive lists names as stored while the map has lower-case keys, so the name must be
      // folded before the lookup.
      const std::string key = ToLower(info.filename);
      ASSERT_EQ(read.entries.count(key), 1u) << info.filename;
      EXPECT_EQ(read.entries.at(key).size(), info.file_size);
    }
    // The names are lower case already after the first read, so writing and reading the map once
    // more must give back exactly the same map.
    EXPECT_EQ(ReadZip(Zip(read.entries)).entries, read.entries);
  }
}

}  // namespace
}  // namespace bcfcommon
