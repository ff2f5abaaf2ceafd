/*
 * Tests the bounds-checked cursor over raw bytes and then the zip central directory parser built
 * for untrusted lengths and offsets. The parser tests share one path: BuildImage lays out filler,
 * records and end records and notes where each part starts, a test may patch bytes at those
 * offsets, and Parse runs the parser on an exact copy. The patches rely on the fixed field offsets
 * of the zip format, so the layout written by BuildImage must stay in step with them. A refused
 * directory must leave the caller's records as they were.
 */
#include "bcf/archive/ZipDirectory.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/ZipCursor.h"
#include "bcf/archive/ZipInternal.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon::zip {
namespace {

// ---------------------------------------------------------------------
// The cursor

TEST(ZipCursorTest, ReadsLittleEndianFieldsInOrder) {
  // Eighteen bytes: fields of 2, 4, 8 and 2 bytes end at offset 16, which leaves the two letters
  // for Bytes.
  const std::vector<uint8_t> bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                      0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
                                      0xFF, 0xFE, 'x',  'y'};
  Cursor cursor(bytes.data(), bytes.size());
  EXPECT_EQ(cursor.Get16(), 0x0201u);
  EXPECT_EQ(cursor.Get32(), 0x06050403u);
  EXPECT_EQ(cursor.Get64(), 0x0E0D0C0B0A090807u);
  EXPECT_EQ(cursor.Get16(), 0xFEFFu);  // no sign extension
  EXPECT_EQ(cursor.position(), 16u);
  EXPECT_EQ(cursor.left(), 2u);
  const uint8_t* text = cursor.Bytes(2);
  ASSERT_TRUE(cursor.ok());
  // Bytes gives a pointer into the buffer itself, not a copy, so the buffer must outlive it.
  EXPECT_EQ(text, bytes.data() + 16);
  EXPECT_TRUE(cursor.AtEnd());

  // Reads that end exactly at the end succeed, and so do empty ones there.
  EXPECT_EQ(cursor.Bytes(0), bytes.data() + bytes.size());
  cursor.Skip(0);
  cursor.Seek(bytes.size());
  EXPECT_TRUE(cursor.ok());
  // Seeking backwards is allowed while the cursor is ok: offsets 3 and 4 hold 04 and 05, read as
  // 0x0504.
  cursor.Seek(3);
  EXPECT_EQ(cursor.Get16(), 0x0504u);
  EXPECT_TRUE(cursor.ok());
}

TEST(ZipCursorTest, AReadPastTheEndFailsForGood) {
  // Eight bytes, of which the first five have been read.
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
  // Added to the position 5, this wraps round to 4, so a check written as position + count <= size
  // would let it through.
  constexpr uint64_t kHuge = std::numeric_limits<uint64_t>::max();
  struct Case {
    const char* name;
    // The cases are built so that a correct failure gives 0: the getters return 0 themselves, and
    // the lambdas for Bytes and Sub map a null pointer or a failed, empty view to 0.
    std::function<uint64_t(Cursor&)> read;  // what the read gave
  };
  const Case cases[] = {
      {"Get16 with one byte left",
       [](Cursor& c) { c.Skip(2); return c.Get16(); }},
      {"Get32 with three left", [](Cursor& c) { return c.Get32(); }},
      {"Get64 with three left", [](Cursor& c) { return c.Get64(); }},
      {"Skip past the end", [](Cursor& c) { c.Skip(4); return 0; }},
      {"Skip that would wrap", [&](Cursor& c) { c.Skip(kHuge); return 0; }},
      {"Bytes past the end",
       [](Cursor& c) { return c.Bytes(4) == nullptr ? 0 : 1; }},
      {"Bytes that would wrap",
       [&](Cursor& c) { return c.Bytes(kHuge) == nullptr ? 0 : 1; }},
      {"Seek past the end", [](Cursor& c) { c.Seek(9); return 0; }},
      {"Seek that would wrap", [&](Cursor& c) { c.Seek(kHuge); return 0; }},
      {"Sub past the end",
       [](Cursor& c) {
         // Four bytes are asked for and three are left; the view returned must be failed and
         // empty, and the parent fails as well, as the loop checks.
         Cursor sub = c.Sub(4);
         return sub.ok() || sub.left() != 0 ? 1 : 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cursor cursor(bytes.data(), bytes.size());
    // Leaves three bytes, at offsets 5 to 7, for the case to overrun.
    cursor.Skip(5);
    EXPECT_EQ(c.read(cursor), 0u);
    EXPECT_FALSE(cursor.ok());
    // Nothing more is read, not even what would still fit, and seeking
    // back does not revive the cursor.
    EXPECT_EQ(cursor.left(), 0u);
    EXPECT_TRUE(cursor.AtEnd());
    // Offset 0 would be valid for a fresh cursor; here it shows that the failure sticks.
    cursor.Seek(0);
    EXPECT_EQ(cursor.Get16(), 0u);
    EXPECT_EQ(cursor.Bytes(0), nullptr);
    EXPECT_FALSE(cursor.ok());
  }
}

TEST(ZipCursorTest, SubAndLastSeeOnlyTheirBytes) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Cursor cursor(bytes.data(), bytes.size());
  cursor.Skip(2);
  // Sub moves the parent past the bytes it hands out, from 2 to 6, whatever is later read from the
  // view.
  Cursor sub = cursor.Sub(4);  // 3 4 5 6
  EXPECT_EQ(cursor.position(), 6u);
  EXPECT_EQ(sub.Get16(), 0x0403u);
  EXPECT_EQ(sub.Get32(), 0u);  // only two bytes of the sub-view remain
  EXPECT_FALSE(sub.ok());
  EXPECT_TRUE(cursor.ok());  // the parent is not affected
  // The parent goes on at offset 6 with 07 08 09 0A, unharmed by the failed read in its view.
  EXPECT_EQ(cursor.Get32(), 0x0A090807u);

  // Last can be called on a const cursor and counts from the end: of ten bytes, Last(3) starts at
  // offset 7, and Last(11) fails.
  const Cursor whole(bytes.data(), bytes.size());
  Cursor last = whole.Last(3);  // 8 9 10
  EXPECT_EQ(last.Get16(), 0x0908u);
  EXPECT_EQ(last.left(), 1u);
  EXPECT_FALSE(whole.Last(11).ok());
  // A null pointer with size 0 is a valid empty view until something is read from it.
  Cursor empty(nullptr, 0);
  EXPECT_TRUE(empty.Last(0).ok());
  EXPECT_EQ(empty.Get16(), 0u);
  EXPECT_FALSE(empty.ok());
  EXPECT_FALSE(empty.Last(0).ok());  // a failed cursor gives failed views
}

// ---------------------------------------------------------------------
// The central directory

void Put16(std::vector<uint8_t>& out, uint64_t v) {
  // Low byte first, as zip stores numbers. Bits above 16 are dropped, so the wider writers can be
  // built from this one.
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint64_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, (v >> 16) & 0xFFFF);
}
void Put64(std::vector<uint8_t>& out, uint64_t v) {
  Put32(out, v & 0xFFFFFFFF);
  Put32(out, v >> 32);
}
// The Set functions overwrite bytes in place and do not check bounds: the whole field must already
// lie within the vector, so they fit patches of a finished image, not appending.
void Set16(std::vector<uint8_t>& out, size_t at, uint64_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Set32(std::vector<uint8_t>& out, size_t at, uint64_t v) {
  Set16(out, at, v & 0xFFFF);
  Set16(out, at + 2, (v >> 16) & 0xFFFF);
}
void Set64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
  Set32(out, at, v & 0xFFFFFFFF);
  Set32(out, at + 4, v >> 32);
}
uint64_t Read16(const std::vector<uint8_t>& in, size_t at) {
  return in[at] | (in[at + 1] << 8);
}

// One central-directory record as the tests lay it out.
struct Record {
  // The defaults make a valid record, and a test changes just the fields it is about. The two
  // sizes differ so that mixing them up would show.
  std::string name = "a.txt";
  // The raw bytes of the extra field, with the id and length of each block included.
  std::vector<uint8_t> extra;
  std::string comment;
  uint32_t size = 5;
  uint32_t compressedSize = 7;
  uint32_t offset = 0;
};

// The zip64 extra field holding the values given, in the format's order.
std::vector<uint8_t> Zip64Extra(const std::vector<uint64_t>& values) {
  // A block is a 16-bit id, a 16-bit data length and the data: two values give length 16 and 20
  // bytes in all. The order is size, compressed size, header offset, leaving out those that the
  // record does not owe.
  std::vector<uint8_t> extra;
  Put16(extra, 0x0001);
  Put16(extra, 8 * values.size());
  for (uint64_t v : values) Put64(extra, v);
  return extra;
}

// An extra field of another kind, with length bytes of data.
std::vector<uint8_t> OtherExtra(size_t length) {
  // The id differs from the zip64 id 0x0001, so the parser has to step over this block by its
  // length; it takes 4 + length bytes.
  std::vector<uint8_t> extra;
  Put16(extra, 0x5455);
  Put16(extra, length);
  extra.insert(extra.end(), length, 0x33);
  return extra;
}

// Takes the left side by value so that blocks can be chained into one extra field without changing
// either operand.
std::vector<uint8_t> operator+(std::vector<uint8_t> a,
                               const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An archive image of which the parser reads the central directory and
// the end records: the entries' data before them is filler.
struct Image {
  std::vector<uint8_t> bytes;
  std::vector<size_t> records;  // where each central record starts
  size_t directory = 0;         // where the central directory starts
  size_t directorySize = 0;
  // This and the locator keep kNone unless the image is built with zip64 end records, so patches
  // that use them need such an image.
  size_t end64 = kNone;    // the zip64 end record, when written
  size_t locator = kNone;  // the zip64 locator, when written
  size_t end = 0;          // the end record
};

Image BuildImage(const std::vector<Record>& records, bool zip64End = false) {
  Image image;
  std::vector<uint8_t>& out = image.bytes;
  // The 64 bytes of filler put the directory at a nonzero offset, so a parser that ignored the
  // stated offset would not find the records.
  out.assign(64, 0xAB);
  image.directory = out.size();
  for (const Record& r : records) {
    image.records.push_back(out.size());
    // The fixed part of a record is 46 bytes. Patches in the tests reach the compressed size at
    // 20, the size at 24 and the lengths of name, extra field and comment at 28, 30 and 32, so the
    // order of these writes must not change.
    Put32(out, kCentralSignature);
    Put16(out, 0x031E);      // made by
    Put16(out, 20);          // needed
    Put16(out, 0x0800);      // flags: UTF-8 name
    Put16(out, kDeflated);   // method
    Put16(out, 0x6000);      // time 12:00:00
    Put16(out, 0x5821);      // date 2024-01-01
    Put32(out, 0x12345678);  // CRC
    Put32(out, r.compressedSize);
    Put32(out, r.size);
    Put16(out, r.name.size());
    Put16(out, r.extra.size());
    Put16(out, r.comment.size());
    Put16(out, 0);           // disk
    Put16(out, 1);           // internal attributes
    Put32(out, 0x81A40000);  // external attributes
    Put32(out, r.offset);
    out.insert(out.end(), r.name.begin(), r.name.end());
    out.insert(out.end(), r.extra.begin(), r.extra.end());
    out.insert(out.end(), r.comment.begin(), r.comment.end());
  }
  // Measured before any end record is appended, since the directory size covers the central
  // records alone.
  image.directorySize = out.size() - image.directory;
  const size_t count = records.size();
  if (zip64End) {
    image.end64 = out.size();
    Put32(out, kEnd64Signature);
    // The format leaves the 4-byte signature and this 8-byte size out of the stated size, hence
    // the 12. Further on, the two counts lie at offsets 24 and 32 and the directory size at 40,
    // where tests patch them.
    Put64(out, kEnd64Size - 12);
    Put16(out, 45);
    Put16(out, 45);
    Put32(out, 0);
    Put32(out, 0);
    Put64(out, count);
    Put64(out, count);
    Put64(out, image.directorySize);
    Put64(out, image.directory);
    image.locator = out.size();
    Put32(out, kEnd64LocatorSignature);
    Put32(out, 0);
    // The offset of the zip64 end record, at locator + 8; the parser goes through it to find that
    // record.
    Put64(out, image.end64);
    Put32(out, 1);
  }
  image.end = out.size();
  Put32(out, kEndSignature);
  Put16(out, 0);
  Put16(out, 0);
  // With zip64 records the fields here hold all ones, which sends the reader to the zip64 values.
  // Without them the count must stay below 0xFFFF. Tests patch the counts at end + 8 and end + 10,
  // the directory size at end + 12 and its offset at end + 16.
  Put16(out, zip64End ? 0xFFFF : count);
  Put16(out, zip64End ? 0xFFFF : count);
  Put32(out, zip64End ? 0xFFFFFFFF : image.directorySize);
  Put32(out, zip64End ? 0xFFFFFFFF : image.directory);
  Put16(out, 0);
  return image;
}

// Parses a copy of exactly size bytes of the image (all of it by
// default), so that the sanitizers catch any read beyond them.
Directory Parse(const Image& image, std::vector<EntryRecord>& records,
                uint64_t maxEntryCount = 1000, size_t size = kNone) {
  // The end record's position is passed on unchanged even when size cuts the image before it, so
  // the parser itself has to notice that the record does not fit.
  if (size == kNone) size = image.bytes.size();
  auto exact = std::make_unique<uint8_t[]>(size);
  if (size > 0) std::memcpy(exact.get(), image.bytes.data(), size);
  return ReadCentralDirectory(exact.get(), size, image.end, maxEntryCount,
                              records);
}

TEST(ZipDirectoryTest, ReadsEveryFieldOfEveryRecord) {
  Record first;
  // The explicit length 16 keeps the zero byte and the six letters after it. The record's name
  // length is thus 16, and the extra field must be found by it, although the name read stops after
  // 9 characters.
  first.name = std::string("Dir/A.txt\0hidden", 16);  // up to the zero byte
  first.extra = OtherExtra(5);
  first.comment = "note";
  first.offset = 0;
  Record second;
  second.name = "b.bin";
  second.size = 0;
  second.compressedSize = 2;
  second.offset = 40;
  const Image image = BuildImage({first, second});

  std::vector<EntryRecord> records;
  ASSERT_EQ(Parse(image, records), Directory::kRead);
  ASSERT_EQ(records.size(), 2u);
  const EntryRecord& a = records[0];
  EXPECT_EQ(a.name, "Dir/A.txt");
  EXPECT_EQ(a.comment, "note");
  EXPECT_EQ(a.index, 0u);
  EXPECT_EQ(a.madeBy, 0x031Eu);
  EXPECT_EQ(a.needed, 20u);
  EXPECT_EQ(a.flags, 0x0800u);
  EXPECT_EQ(a.method, kDeflated);
  EXPECT_EQ(a.dosTime, 0x6000u);
  EXPECT_EQ(a.dosDate, 0x5821u);
  EXPECT_EQ(a.crc, 0x12345678u);
  EXPECT_EQ(a.size, 5u);
  EXPECT_EQ(a.compressedSize, 7u);
  EXPECT_EQ(a.internalAttr, 1u);
  EXPECT_EQ(a.externalAttr, 0x81A40000u);
  EXPECT_EQ(a.headerOffset, 0u);
  // Holds although the bytes at header offset 0 are mere filler: reading the directory does not
  // look at local headers.
  EXPECT_TRUE(a.located);
  EXPECT_FALSE(a.encrypted);
  EXPECT_EQ(records[1].name, "b.bin");
  EXPECT_EQ(records[1].index, 1u);
  EXPECT_EQ(records[1].size, 0u);
  EXPECT_EQ(records[1].compressedSize, 2u);
  EXPECT_EQ(records[1].headerOffset, 40u);
  EXPECT_TRUE(records[1].comment.empty());
}

TEST(ZipDirectoryTest, Zip64ValuesComeFromTheExtraFieldInOrder) {
  // All ones in a 32-bit field means that the true value is owed by the zip64 extra field.
  constexpr uint32_t kOwed = 0xFFFFFFFF;
  // 5 * 2^32 needs more than 32 bits, so a value cut to 32 bits would come out as 0 and fail the
  // comparison.
  const uint64_t big = uint64_t{5} << 32;
  struct Case {
    const char* name;
    Record record;
    bool zip64End;
    // The values expected after the zip64 field is applied; a field not owed keeps the number from
    // the record itself, such as 7 and 9.
    uint64_t size, compressedSize, offset;
  };
  // The zip64 field holds just the owed values, so its first value is the size in one case and the
  // header offset in another. Each record is listed as name, extra field, comment, size,
  // compressed size, offset.
  const Case cases[] = {
      {"size alone", {"a", Zip64Extra({big}), "", kOwed, 7, 9}, false,
       big, 7, 9},
      {"compressed size alone", {"a", Zip64Extra({big}), "", 5, kOwed, 9},
       false, 5, big, 9},
      {"offset alone", {"a", Zip64Extra({big}), "", 5, 7, kOwed}, false, 5, 7,
       big},
      {"all three after another field",
       {"a", OtherExtra(3) + Zip64Extra({big, big + 1, big + 2}), "", kOwed,
        kOwed, kOwed},
       false, big, big + 1, big + 2},
      {"field longer than owed", {"a", Zip64Extra({big, 1, 2}), "", kOwed, 7, 9},
       false, big, 7, 9},
      {"zip64 end records", {"a", Zip64Extra({big}), "", kOwed, 7, 9}, true,
       big, 7, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<EntryRecord> records;
    ASSERT_EQ(Parse(BuildImage({c.record}, c.zip64End), records),
              Directory::kRead);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].size, c.size);
    EXPECT_EQ(records[0].compressedSize, c.compressedSize);
    EXPECT_EQ(records[0].headerOffset, c.offset);
  }

  // A record that owes nothing to a zip64 field has its extra field left
  // unread, however it is made.
  Record plain;
  // A zip64 block that claims 0xFFFF bytes of data and holds one. It would be refused if the
  // record owed a value.
  plain.extra = {0x01, 0x00, 0xFF, 0xFF, 0x00};
  std::vector<EntryRecord> records;
  EXPECT_EQ(Parse(BuildImage({plain}), records), Directory::kRead);
}

TEST(ZipDirectoryTest, DamagedRecordsAreRefusedWithoutReadingPastThem) {
  const uint64_t big = uint64_t{5} << 32;
  Record first;
  // This name brings the directory to 97 + 70 = 167 bytes. Three minimal records need 3 * 46 =
  // 138, so a count of three passes a check by size and fails once the third record is read.
  first.name = "a-name-long-enough-for-a-third-record.txt";
  first.extra = OtherExtra(4);
  first.comment = "c1";
  Record second;
  second.name = "second.xml";
  // The second record owes its size to the zip64 field, so its extra field has to be read, and
  // damage inside that field matters.
  second.size = 0xFFFFFFFF;
  second.extra = Zip64Extra({big});
  second.comment = "c2";
  const Image plain = BuildImage({first, second});
  const Image zip64 = BuildImage({first, second}, true);
  const size_t last = plain.records[1];
  // The extra field follows the 46 fixed bytes and the name; its data length lies two bytes
  // further on.
  const size_t lastExtra = last + 46 + second.name.size();

  struct Case {
    const char* name;
    const Image* base;
    std::function<void(std::vector<uint8_t>&)> patch;
  };
  // Each patch breaks one statement of a valid image. Length patches overrun by little, as with a
  // comment length of 3 where 2 bytes are left, so that a bound that is off by one shows.
  const Case cases[] = {
      // Records that do not fit in the directory.
      {"record cut short", &plain,
       [&](auto& b) { Set32(b, plain.end + 12, plain.directorySize - 1); }},
      {"fixed fields cut short", &plain,
       [&](auto& b) {
         // Leaves the second record 45 of its 46 fixed bytes.
         Set32(b, plain.end + 12, last - plain.directory + 45);
       }},
      {"name running past the directory", &plain,
       [&](auto& b) { Set16(b, last + 28, second.name.size() + 3); }},
      {"extra length running past the directory", &plain,
       [&](auto& b) { Set16(b, last + 30, 0xFFFF); }},
      {"comment running past the directory", &plain,
       [&](auto& b) { Set16(b, last + 32, 3); }},
      {"first record's extra length lying", &plain,
       [&](auto& b) {
         // One byte too many makes the parser look for the second record's signature one byte
         // late.
         Set16(b, plain.records[0] + 30, Read16(b, plain.records[0] + 30) + 1);
       }},
      // Extra fields whose own lengths lie.
      {"zip64 field longer than the extra field", &plain,
       [&](auto& b) { Set16(b, lastExtra + 2, 16); }},
      {"zip64 field shorter than owed", &plain,
       [&](auto& b) {
         // Four bytes cannot hold the 8-byte size that is owed.
         Set16(b, lastExtra + 2, 4);
       }},
      {"zip64 field owing more than it holds", &plain,
       [&](auto& b) { Set32(b, last + 20, 0xFFFFFFFF); }},
      {"zip64 field missing", &plain,
       [&](auto& b) { Set16(b, lastExtra, 0x5455); }},
      // The directory as the end records give it.
      {"a record's signature", &plain,
       [&](auto& b) { b[last] = 'X'; }},
      {"fewer entries than records", &plain,
       [&](auto& b) {
         // One record is then read and 70 bytes of directory remain, which is refused: the records
         // must fill the directory exactly. Both counts are changed alike, so it is not their
         // disagreement that is tested.
         Set16(b, plain.end + 8, 1);
         Set16(b, plain.end + 10, 1);
       }},
      // The directory could hold three records, but holds two.
      {"more entries than records", &plain,
       [&](auto& b) {
         Set16(b, plain.end + 8, 3);
         Set16(b, plain.end + 10, 3);
       }},
      {"more entries than could fit", &plain,
       [&](auto& b) {
         // 1000 records need at least 46000 bytes and the directory has 167. The count equals
         // Parse's default limit, so the answer is kInvalid and not kTooManyEntries.
         Set16(b, plain.end + 8, 1000);
         Set16(b, plain.end + 10, 1000);
       }},
      {"directory running into the end record", &plain,
       [&](auto& b) { Set32(b, plain.end + 12, plain.directorySize + 1); }},
      {"directory after the end record", &plain,
       [&](auto& b) { Set32(b, plain.end + 16, plain.end + 1); }},
      {"directory size that would wrap", &plain,
       [&](auto& b) { Set32(b, plain.end + 12, 0xFFFFFFFF); }},
      {"a second disk", &plain, [&](auto& b) { Set16(b, plain.end + 4, 1); }},
      {"zip64 locator past its place", &zip64,
       [&](auto& b) { Set64(b, zip64.locator + 8, zip64.locator - 55); }},
      {"zip64 locator far beyond", &zip64,
       [&](auto& b) { Set64(b, zip64.locator + 8, ~uint64_t{0}); }},
      {"zip64 end record's signature", &zip64,
       [&](auto& b) { b[zip64.end64] = 'X'; }},
      {"zip64 directory size that would wrap", &zip64,
       [&](auto& b) { Set64(b, zip64.end64 + 40, ~uint64_t{0}); }},
      {"zip64 directory into its end record", &zip64,
       [&](auto& b) { Set64(b, zip64.end64 + 40, zip64.directorySize + 1); }},
      {"zip64 count beyond the records", &zip64,
       [&](auto& b) {
         // The counts in the zip64 record are the ones that apply here, as the plain end record
         // holds all ones.
         Set64(b, zip64.end64 + 24, 3);
         Set64(b, zip64.end64 + 32, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image = *c.base;
    c.patch(image.bytes);
    // Starts with a record of its own, to show that a refusal neither clears nor partly fills the
    // caller's vector.
    std::vector<EntryRecord> records(1);
    records[0].name = "kept";
    EXPECT_EQ(Parse(image, records), Directory::kInvalid);
    ASSERT_EQ(records.size(), 1u);  // left alone
    EXPECT_EQ(records[0].name, "kept");
  }
  // Both images read well unpatched, so each refusal above comes from its patch.
  std::vector<EntryRecord> records;
  EXPECT_EQ(Parse(plain, records), Directory::kRead);
  EXPECT_EQ(Parse(zip64, records), Directory::kRead);
}

TEST(ZipDirectoryTest, ALargeDirectoryReadsInPartsAsInOne) {
  // Enough records for the directory to be read in parallel parts, of
  // every length the fields allow; damage in any part refuses it whole.
  struct RestoreLimit {
    // Puts the worker limit back even when a failed ASSERT leaves the test early; otherwise the
    // tests that run later would inherit it.
    ~RestoreLimit() { SetWorkerLimit(0); }
  } restore;
  const uint64_t big = uint64_t{7} << 32;
  std::vector<Record> records(30000);
  for (size_t i = 0; i < records.size(); ++i) {
    Record& r = records[i];
    // Names, comments and extra fields vary with different periods, so record lengths differ and a
    // record's start cannot be computed from its index.
    r.name = "entry-" + std::to_string(i) + std::string(i % 37, 'n');
    r.comment = std::string(i % 5, 'c');
    r.offset = static_cast<uint32_t>(i * 100);
    // Multiples of 11 owe a zip64 size that carries the index, such as big + 22 for record 22, so
    // values landing in the wrong record would show. Other multiples of 7 get a block to be
    // skipped, with no data at all when i is also a multiple of 13.
    if (i % 11 == 0) {
      r.size = 0xFFFFFFFF;
      r.extra = Zip64Extra({big + i});
    } else if (i % 7 == 0) {
      r.extra = OtherExtra(i % 13);
    }
  }
  const Image image = BuildImage(records);
  // One worker keeps the work on the calling thread; 0 lifts the limit and lets the parts spread
  // over the pool. Both must give the same records in the same order.
  for (unsigned workers : {1u, 0u}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    SetWorkerLimit(workers);
    std::vector<EntryRecord> read;
    // The limit equals the number of records, which is still allowed.
    ASSERT_EQ(Parse(image, read, records.size()), Directory::kRead);
    ASSERT_EQ(read.size(), records.size());
    for (size_t i = 0; i < read.size(); ++i) {
      ASSERT_EQ(read[i].name, records[i].name);
      ASSERT_EQ(read[i].index, i);
      ASSERT_EQ(read[i].comment, records[i].comment);
      ASSERT_EQ(read[i].headerOffset, records[i].offset);
      ASSERT_EQ(read[i].size, i % 11 == 0 ? big + i : 5u);
    }
  }

  // Record 15003 has no extra field, being a multiple of neither 11 nor 7, so setting its size to
  // all ones makes it owe a value that it cannot supply.
  const size_t middle = image.records[records.size() / 2 + 3];
  // Record 29998 has a comment of 3 bytes; a stated length of 5 would swallow the first two bytes
  // of the last record.
  const size_t late = image.records[records.size() - 2];
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> patch;
  };
  const Case cases[] = {
      {"a signature in the middle", [&](auto& b) { b[middle + 1] = 'X'; }},
      {"a name length lying in the middle",
       [&](auto& b) { Set16(b, middle + 28, Read16(b, middle + 28) + 1); }},
      {"a comment length lying near the end",
       [&](auto& b) { Set16(b, late + 32, Read16(b, late + 32) + 2); }},
      {"a zip64 field missing in the middle",
       [&](auto& b) { Set32(b, middle + 24, 0xFFFFFFFF); }},
      {"one record fewer than the records",
       [&](auto& b) {
         // With 29999 stated, the last record's bytes are left over. The loop runs at worker limit
         // 0, so the damage has to be caught however the directory is split.
         Set16(b, image.end + 8, records.size() - 1);
         Set16(b, image.end + 10, records.size() - 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image damaged = image;
    c.patch(damaged.bytes);
    std::vector<EntryRecord> read;
    EXPECT_EQ(Parse(damaged, read, records.size()), Directory::kInvalid);
    // Records from undamaged parts must not reach the caller.
    EXPECT_TRUE(read.empty());
  }
}

TEST(ZipDirectoryTest, EveryShorterDirectoryOrImageIsRefused) {
  Record first;
  first.extra = OtherExtra(6);
  first.comment = "first";
  Record second;
  second.name = "b/second.txt";
  // The header offset is owed to the zip64 field, which gives 12, so cutting the directory also
  // cuts into a record whose extra field is needed.
  second.offset = 0xFFFFFFFF;
  second.extra = Zip64Extra({12});
  for (bool zip64End : {false, true}) {
    SCOPED_TRACE(zip64End ? "zip64 end records" : "end record");
    Image image = BuildImage({first, second}, zip64End);
    std::vector<EntryRecord> records;
    ASSERT_EQ(Parse(image, records), Directory::kRead);
    EXPECT_EQ(records[1].headerOffset, 12u);
    // The end record cut anywhere: only its bytes are read.
    for (size_t size = 0; size < image.bytes.size(); ++size) {
      // The image's end position stays the same while the bytes get fewer, down to none, so the
      // end record is either cut or wholly outside the buffer.
      EXPECT_EQ(Parse(image, records, 1000, size), Directory::kInvalid) << size;
    }
    // The directory declared shorter by any number of bytes.
    for (size_t shorter = 1; shorter <= image.directorySize; ++shorter) {
      Image patched = image;
      if (zip64End) {
        // The size has to be patched where it counts: in the zip64 record when there is one, since
        // the plain field then holds all ones.
        Set64(patched.bytes, image.end64 + 40, image.directorySize - shorter);
      } else {
        Set32(patched.bytes, image.end + 12, image.directorySize - shorter);
      }
      // Even one byte less cuts the last record, and at the full length the directory is empty
      // while the count still says two.
      EXPECT_EQ(Parse(patched, records), Directory::kInvalid) << shorter;
    }
  }
}

TEST(ZipDirectoryTest, TooManyEntriesIsToldFromDamage) {
  const Image image = BuildImage({Record{}, Record{}, Record{}});
  std::vector<EntryRecord> records;
  // Three records that do fit, over a limit of two: the archive is sound, so the answer differs
  // from that for damage. The limit itself is allowed, as the next parse shows.
  EXPECT_EQ(Parse(image, records, 2), Directory::kTooManyEntries);
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(Parse(image, records, 3), Directory::kRead);
  EXPECT_EQ(records.size(), 3u);

  // A count that the directory could not hold is damage, whatever the
  // limit: it is refused before anything is allocated for it.
  Image lying = image;
  // 65535 records would need about 3 million bytes, and the directory holds 3 * 51 = 153. The
  // count is also over the limit of 2, so kInvalid shows that the check by size comes first.
  Set16(lying.bytes, lying.end + 8, 0xFFFF);
  Set16(lying.bytes, lying.end + 10, 0xFFFF);
  records.clear();
  EXPECT_EQ(Parse(lying, records, 2), Directory::kInvalid);
  EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace bcfcommon::zip
