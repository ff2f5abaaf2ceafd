// The readers' unzip, which lets markup and viewpoint files go once they
// are parsed and extracts them again for whoever asks later.

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Zip.h"
#include "bcf/common/Entries.h"
#include "bcf/common/EntryFill.h"
#include "bcf/common/Tasks.h"
#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

using bcftest::AsBytes;

const std::string kMarkup = "t/markup.bcf";
const std::string kView = "t/viewpoint.bcfv";
const std::string kExtensions = "extensions.xml";

FileMap Sample() {
  FileMap entries;
  entries.emplace(kMarkup, AsBytes("<Markup><Topic Guid=\"1\"/></Markup>"));
  entries.emplace(kView, AsBytes("<VisualizationInfo Guid=\"2\"/>"));
  entries.emplace(kExtensions, AsBytes("<Extensions/>"));
  entries.emplace("t/snapshot.png", AsBytes("not really an image"));
  return entries;
}

// The sample archive read both ways the readers read: from bytes, and
// from a file.
class ZipRefillTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    expected_ = Sample();
    WriteZip(archive_, expected_);
    if (GetParam()) {
      file_ = temp_.path() / "archive.bcfzip";
      bcftest::WriteBytes(file_, archive_);
      std::optional<ZipReadResult> read = ReadZipFileRefilling(file_.string());
      ASSERT_TRUE(read);
      read_ = std::move(*read);
    } else {
      read_ = ReadZipRefilling(archive_.data(), archive_.size());
    }
    ASSERT_TRUE(read_.fill);
  }

  const std::vector<uint8_t>& InMap(const std::string& name) {
    return read_.entries.at(name);
  }

  bcftest::TempDir temp_;
  std::filesystem::path file_;
  std::vector<uint8_t> archive_;
  FileMap expected_;
  ZipReadResult read_;
};

TEST_P(ZipRefillTest, ParsedFilesGoAndComeBackWhenAskedAgain) {
  ScopedEntryFill fill(read_.fill.get());
  for (const std::string& name : {kMarkup, kView}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(LoadEntryXml(read_.entries, name).ok);
    EXPECT_TRUE(InMap(name).empty());
    // Still there for a lookup that does not hold the bytes.
    EXPECT_TRUE(HasEntry(read_.entries, name));
    EntryLookup again = FindEntry(read_.entries, name);
    ASSERT_TRUE(again.found);
    EXPECT_EQ(again.bytes, expected_.at(name));
    // Parsed a second time, and gone again: the second lookup was the
    // only hold since.
    EXPECT_TRUE(LoadEntryXml(again).ok);
    EXPECT_TRUE(InMap(name).empty());
  }
  // Other entries are read once and kept.
  EXPECT_TRUE(LoadEntryXml(read_.entries, kExtensions).ok);
  EXPECT_EQ(InMap(kExtensions), expected_.at(kExtensions));
}

TEST_P(ZipRefillTest, BytesSomeoneElseHeldStay) {
  ScopedEntryFill fill(read_.fill.get());
  EntryLookup kept = FindEntry(read_.entries, kView);
  ASSERT_TRUE(kept.found);
  EXPECT_TRUE(LoadEntryXml(read_.entries, kView).ok);
  EXPECT_EQ(kept.bytes, expected_.at(kView));
  // Once held twice, the bytes stay for good.
  EXPECT_TRUE(LoadEntryXml(read_.entries, kView).ok);
  EXPECT_EQ(InMap(kView), expected_.at(kView));
}

TEST_P(ZipRefillTest, WithoutTheFillInEffectNothingGoes) {
  EXPECT_TRUE(LoadEntryXml(read_.entries, kMarkup).ok);
  EXPECT_EQ(InMap(kMarkup), expected_.at(kMarkup));
}

TEST_P(ZipRefillTest, OnlyItsOwnMapUntilForgotten) {
  ScopedEntryFill fill(read_.fill.get());
  // Another map's bytes of the same names are not the fill's.
  FileMap other = Sample();
  EXPECT_TRUE(LoadEntryXml(other, kMarkup).ok);
  EXPECT_EQ(other.at(kMarkup), expected_.at(kMarkup));
  // Once the map is forgotten, as before it is freed, nothing goes.
  // What the fill keeps is discarded only for its own map.
  ForgetEntries(other);
  DiscardEntryFill();
  EXPECT_TRUE(LoadEntryXml(read_.entries, kView).ok);
  EXPECT_TRUE(InMap(kView).empty());
  EntryLookup back = FindEntry(read_.entries, kView);
  ASSERT_TRUE(back.found);
  EXPECT_EQ(back.bytes, expected_.at(kView));
  ForgetEntries(read_.entries);
  DiscardEntryFill();
  EXPECT_TRUE(LoadEntryXml(read_.entries, kMarkup).ok);
  EXPECT_EQ(InMap(kMarkup), expected_.at(kMarkup));
}

TEST_P(ZipRefillTest, TasksParsingOneFileAtOnceAllGetIt) {
  ScopedEntryFill fill(read_.fill.get());
  std::atomic<int> parsed{0};
  std::atomic<int> same{0};
  constexpr int kTasks = 64;
  {
    TaskList<void> tasks;
    for (int i = 0; i < kTasks; ++i) {
      tasks.Start([&, i] {
        // Half parse the file, half keep its bytes; each sees it whole.
        if (i % 2 == 0) {
          XmlLoad load = LoadEntryXml(read_.entries, kView);
          if (load.ok && load.document.child("VisualizationInfo")) ++parsed;
        } else {
          EntryLookup entry = FindEntry(read_.entries, kView);
          if (entry.found && entry.bytes == expected_.at(kView)) ++same;
        }
      });
    }
  }
  EXPECT_EQ(parsed.load(), kTasks / 2);
  EXPECT_EQ(same.load(), kTasks / 2);
}

INSTANTIATE_TEST_SUITE_P(BytesAndFile, ZipRefillTest, ::testing::Bool(),
                         [](const auto& info) {
                           return info.param ? "File" : "Bytes";
                         });

TEST(ZipRefillPlainTest, PlainReadsHaveNoFill) {
  std::vector<uint8_t> archive;
  WriteZip(archive, Sample());
  EXPECT_FALSE(ReadZip(archive).fill);
}

}  // namespace
}  // namespace bcfcommon
