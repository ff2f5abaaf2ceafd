/*
 * Checks that the writer refuses versions it has no write function for before it creates a file,
 * and that for 3.0 it replaces an existing file, takes narrow and wide paths, and reports a path
 * it cannot create. Serialize gives the bytes in memory that Write's file is measured against.
 */
#include "bcf/archive/Writer.h"

#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Versions.h"
#include "bcf/archive/Zip.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

TEST(WriterTest, VersionsOutsideTheBuildTouchNoFile) {
  bcftest::TempDir dir;
  std::unique_ptr<BCF> root = BCF::Create(nullptr);
  std::unique_ptr<Writer> writer = Writer::Create();
  // Starts with a number cast to the enum, then adds the table rows whose write function is null,
  // so the list follows whatever versions the build holds.
  std::vector<Version> versions = {static_cast<Version>(7)};
  for (const VersionRow& row : Versions()) {
    if (row.write == nullptr) versions.push_back(row.version);
  }
  for (Version v : versions) {
    SerializeResult result = writer->Serialize(*root, v);
    EXPECT_EQ(result.status, WriteStatus::UnsupportedVersion);
    EXPECT_TRUE(result.archive.empty());
    std::string path = (dir.path() / "out.bcf").string();
    EXPECT_EQ(writer->Write(*root, path, v), WriteStatus::UnsupportedVersion);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST(WriterTest, WritesAndReplacesFiles) {
  bcftest::TempDir dir;
  std::unique_ptr<BCF> root = BCF::Create(nullptr);
  std::unique_ptr<Writer> writer = Writer::Create();

  std::filesystem::path target = dir.path() / "out.bcf";
  // Puts a long file in the way first: if Write did not truncate it, the old tail would make its
  // size differ from that of the serialized archive below.
  bcftest::WriteBytes(target, std::vector<uint8_t>(100000, 'x'));
  EXPECT_EQ(writer->Write(*root, target.string(), Version::BCF30),
            WriteStatus::Success);
  std::vector<uint8_t> written = bcftest::ReadBytes(target);
  SerializeResult direct = writer->Serialize(*root, Version::BCF30);
  EXPECT_EQ(direct.status, WriteStatus::Success);
  EXPECT_EQ(written.size(), direct.archive.size());
  bcfcommon::ZipReadResult entries = bcfcommon::ReadZip(written);
  EXPECT_TRUE(entries.ok);
  EXPECT_EQ(entries.entries.count("bcf.version"), 1u);

  std::wstring wide = (dir.path() / "wide.bcf").wstring();
  EXPECT_EQ(writer->Write(*root, wide, Version::BCF30), WriteStatus::Success);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "wide.bcf"));

  // The parent folders do not exist and Write must not create them; the failure comes back as a
  // status, for wide paths too.
  std::string nowhere = (dir.path() / "no" / "such" / "folder.bcf").string();
  EXPECT_EQ(writer->Write(*root, nowhere, Version::BCF30),
            WriteStatus::CannotWriteFile);
  std::wstring nowhere_wide = (dir.path() / "none" / "x.bcf").wstring();
  EXPECT_EQ(writer->Write(*root, nowhere_wide, Version::BCF30),
            WriteStatus::CannotWriteFile);
}

}  // namespace
}  // namespace bcf30
