/*
 * Checks how the version file is parsed and which status the reader gives for archives in memory
 * and on disk. Two helpers make the input: one writes a version file for an id, the other packs a
 * file map into zip bytes. The first table tries the version file parser alone; the second feeds
 * whole archives to both Read and GetVersion, whose answers differ for some of them. The last test
 * goes through paths and separates a path that cannot be read, which gives a status, from bytes
 * that are no zip, which throw.
 */
#include "bcf/archive/Reader.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Zip.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

using bcftest::AsBytes;

// An empty map still gives a well-formed zip, which Read reports as EmptyArchive; a file of zero
// bytes is no zip and throws instead.
std::vector<uint8_t> Zip(const bcfcommon::FileMap& entries) {
  std::vector<uint8_t> bytes;
  bcfcommon::WriteZip(bytes, entries);
  return bytes;
}

// The id goes unescaped into both the attribute and the element, so it must hold no XML markup or
// quotes.
std::vector<uint8_t> VersionFile(const std::string& id) {
  return AsBytes("<?xml version=\"1.0\"?><Version VersionId=\"" + id +
                 "\"><DetailedVersion>" + id + "</DetailedVersion></Version>");
}

TEST(ReadVersionFileTest, TableOfVersionFiles) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // no value: no "bcf.version" at all
    // Tells a file that could be understood from one that could not: an unknown id such as 1.0
    // keeps ok true and gives Unsupported, while a missing attribute or a wrong root element makes
    // it false. Ids match exactly, so neither a leading space nor 2.10 passes for 2.1.
    bool ok;
    bcfcommon::VersionId id;
    const char* detailed;
  } cases[] = {
      {"absent", std::nullopt, true, bcfcommon::VersionId::BCF10, ""},
      {"2.0", "<Version VersionId='2.0'/>", true, bcfcommon::VersionId::BCF20,
       ""},
      {"2.1 detailed",
       "<Version VersionId='2.1'><DetailedVersion>2.1 KB</DetailedVersion>"
       "</Version>",
       true, bcfcommon::VersionId::BCF21, "2.1 KB"},
      {"3.0", "<Version VersionId='3.0'/>", true, bcfcommon::VersionId::BCF30,
       ""},
      {"1.0", "<Version VersionId='1.0'/>", true,
       bcfcommon::VersionId::Unsupported, ""},
      {"leading space", "<Version VersionId=' 2.1'/>", true,
       bcfcommon::VersionId::Unsupported, ""},
      {"2.10", "<Version VersionId='2.10'/>", true,
       bcfcommon::VersionId::Unsupported, ""},
      {"empty id", "<Version VersionId=''/>", true,
       bcfcommon::VersionId::Unsupported, ""},
      {"no VersionId", "<Version/>", false, bcfcommon::VersionId::Unsupported,
       ""},
      {"other root", "<Versions VersionId='3.0'/>", false,
       bcfcommon::VersionId::Unsupported, ""},
      {"not xml", "3.0", false, bcfcommon::VersionId::Unsupported, ""},
  };
  for (const Case& c : cases) {
    bcfcommon::FileMap entries;
    // Adding the entry just for a set value keeps an absent version file, read as 1.0, apart from
    // a damaged one.
    if (c.file) entries["bcf.version"] = AsBytes(*c.file);
    bcfcommon::VersionInfo info = bcfcommon::ReadVersionFile(entries);
    EXPECT_EQ(info.ok, c.ok) << c.name;
    EXPECT_EQ(info.id, c.id) << c.name;
    EXPECT_EQ(info.detailedVersion, c.detailed) << c.name;
  }
}

TEST(ReaderTest, StatusOfEveryKindOfArchive) {
  struct Case {
    const char* name;
    bcfcommon::FileMap entries;
    ReadStatus read;
    // Holds no value where the probe cannot name a supported version; the 1.0 given for a missing
    // version file is a value, and the probe then succeeds.
    std::optional<Version> probe_version;
    ReadStatus probe;
  } cases[] = {
      {"no entries", {}, ReadStatus::EmptyArchive, Version::BCF10,
       ReadStatus::Success},
      // Without a version file the archive takes the 1.0 road; its markup
      // holds no topic.
      {"version file missing", {{"a/markup.bcf", AsBytes("<Markup/>")}},
       ReadStatus::PartiallyRead, Version::BCF10, ReadStatus::Success},
      {"invalid version file", {{"bcf.version", AsBytes("<Version/>")}},
       ReadStatus::InvalidVersionFile, std::nullopt,
       ReadStatus::InvalidVersionFile},
      {"not xml", {{"bcf.version", AsBytes("garbage")}},
       ReadStatus::InvalidVersionFile, std::nullopt,
       ReadStatus::InvalidVersionFile},
      {"version 1.0", {{"bcf.version", VersionFile("1.0")}},
       ReadStatus::UnsupportedVersion, std::nullopt,
       ReadStatus::UnsupportedVersion},
      // A 2.1 archive may hold nothing but its version file.
      {"version 2.1", {{"bcf.version", VersionFile("2.1")}},
       ReadStatus::Success, Version::BCF21, ReadStatus::Success},
      // The reader finds the version file whatever its case, the probe
      // only by its exact name.
      {"capitals probe as 1.0", {{"BCF.VERSION", VersionFile("2.0")}},
       ReadStatus::Success, Version::BCF10, ReadStatus::Success},
  };
  std::unique_ptr<Reader> reader = Reader::Create();
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Zip(c.entries);
    ReadResult read = reader->Read(bytes);
    EXPECT_EQ(read.status, c.read) << c.name;
    // A model comes with Success and PartiallyRead and with no other status, so an empty archive
    // gives null even though its probe succeeds.
    EXPECT_EQ(read.bcf != nullptr, read.status == ReadStatus::Success ||
                                       read.status == ReadStatus::PartiallyRead)
        << c.name;
    VersionResult probe = reader->GetVersion(bytes);
    EXPECT_EQ(probe.version, c.probe_version) << c.name;
    EXPECT_EQ(probe.status, c.probe) << c.name;
  }
}

TEST(ReaderTest, FilesOnDisk) {
  bcftest::TempDir dir;
  std::unique_ptr<Reader> reader = Reader::Create();
  std::string missing = (dir.path() / "missing.bcf").string();
  EXPECT_EQ(reader->Read(missing).status, ReadStatus::CannotReadFile);
  EXPECT_EQ(reader->GetVersion(missing).status, ReadStatus::CannotReadFile);
  // A directory exists but cannot be read as a file, and gets the same status as a missing path.
  EXPECT_EQ(reader->Read(dir.path().string()).status,
            ReadStatus::CannotReadFile);

  std::string empty = (dir.path() / "empty.bcf").string();
  bcftest::WriteBytes(empty, {});
  try {
    static_cast<void>(reader->Read(empty));
    FAIL() << "an empty file is no zip";
  } catch (const std::runtime_error& e) {
    // Pins the exact message, so rewording the exception breaks this test; the checks below look
    // at its type alone.
    EXPECT_STREQ(e.what(), "bad zip");
  }

  std::string text = (dir.path() / "text.bcf").string();
  bcftest::WriteBytes(text, AsBytes("this is not a zip archive"));
  EXPECT_THROW(static_cast<void>(reader->Read(text)), std::runtime_error);
  EXPECT_THROW(static_cast<void>(reader->GetVersion(text)), std::runtime_error);

  std::string v21 = (dir.path() / "v21.bcf").string();
  bcftest::WriteBytes(v21, Zip({{"bcf.version", VersionFile("2.1")}}));
  VersionResult probe = reader->GetVersion(v21);
  EXPECT_EQ(probe.version, Version::BCF21);
  EXPECT_EQ(probe.status, ReadStatus::Success);
}

}  // namespace
}  // namespace bcf30
