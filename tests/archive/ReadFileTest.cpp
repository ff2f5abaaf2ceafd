// The reader of archive files, which reads them in pieces from their end,
// against the reader of archive bytes: the same models and statuses, for
// every published sample and for damaged archives.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Versions.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

namespace fs = std::filesystem;

// Reads the bytes both ways, as a file in folder and from memory, and
// expects the same status and the same model; returns the status.
ReadStatus ReadBothWays(const std::vector<uint8_t>& bytes,
                        const fs::path& folder) {
  // The fixed name is relied on: EverySampleReadsAsFromBytes opens this file again after the call.
  // Each call overwrites the one before, so a folder serves many archives in turn.
  const fs::path file = folder / "archive.bcfzip";
  bcftest::WriteBytes(file, bytes);
  std::unique_ptr<Reader> reader = Reader::Create();
  ReadResult fromFile = reader->Read(file.string());
  ReadResult fromBytes = reader->Read(bytes);
  EXPECT_EQ(fromFile.status, fromBytes.status);
  // Both models must be present or both absent; without this check, the comparison below would
  // silently be skipped when only one is missing.
  EXPECT_EQ(fromFile.bcf == nullptr, fromBytes.bcf == nullptr);
  if (fromFile.bcf && fromBytes.bcf) {
    bcftest::ExpectSameModel(*fromFile.bcf, *fromBytes.bcf);
  }
  return fromFile.status;
}

TEST(ReadFileTest, EverySampleReadsAsFromBytes) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  const std::vector<fs::path> samples =
      bcftest::FilesBelow(*dir / "samples", {".bcf", ".bcfzip"});
  ASSERT_FALSE(samples.empty());
  bcftest::TempDir temp;
  for (const fs::path& sample : samples) {
    SCOPED_TRACE(sample.string());
    const std::vector<uint8_t> bytes = bcftest::ReadBytes(sample);
    const ReadStatus status = ReadBothWays(bytes, temp.path());
    // The version of the file, read from its version entry alone, is that
    // of its bytes.
    std::unique_ptr<Reader> reader = Reader::Create();
    // Uses the file that ReadBothWays just left in the folder, so it has to come after that call.
    const VersionResult fromFile =
        reader->GetVersion((temp.path() / "archive.bcfzip").string());
    const VersionResult fromBytes = reader->GetVersion(bytes);
    EXPECT_EQ(fromFile.status, fromBytes.status);
    EXPECT_EQ(fromFile.version, fromBytes.version);
    EXPECT_TRUE(status == ReadStatus::Success ||
                status == ReadStatus::PartiallyRead)
        << static_cast<int>(status);
  }
}

// The model of the bytes read from entries that are all kept until the
// model is read, as the reader read them before it let parsed files go.
std::unique_ptr<BCF> ReadKeepingEntries(const std::vector<uint8_t>& bytes) {
  bcfcommon::ZipReadResult unzipped = bcfcommon::ReadZip(bytes);
  EXPECT_FALSE(unzipped.fill);
  // The version is read while unzipped still owns the entries; the call at the end moves them
  // away.
  const bcfcommon::VersionInfo info =
      bcfcommon::ReadVersionFile(unzipped.entries);
  const VersionRow* row = info.ok ? FindVersion(info.id) : nullptr;
  // Null stands for an unreadable version file, an unknown version and a version without a read
  // function alike. The caller expects the reader to give no model in the same cases.
  if (row == nullptr || row->read == nullptr) return nullptr;
  return row->read(std::move(unzipped.entries), info).object;
}

TEST(ReadFileTest, EverySampleReadsAsWithEveryEntryKept) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  const std::vector<fs::path> samples =
      bcftest::FilesBelow(*dir / "samples", {".bcf", ".bcfzip"});
  ASSERT_FALSE(samples.empty());
  for (const fs::path& sample : samples) {
    SCOPED_TRACE(sample.string());
    ReadResult read = Reader::Create()->Read(sample.string());
    std::unique_ptr<BCF> kept = ReadKeepingEntries(bcftest::ReadBytes(sample));
    // Fatal, so that past this line a model in kept means there is one in read.bcf too.
    ASSERT_EQ(read.bcf == nullptr, kept == nullptr);
    if (kept) bcftest::ExpectSameModel(*read.bcf, *kept);
  }
}

TEST(ReadFileTest, AViewpointFileThatIsAlsoTheSnapshotKeepsItsBytes) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  const std::vector<uint8_t> sample = bcftest::ReadBytes(
      *dir / "samples/3.0/Visualization/Perspective camera/"
             "perspective camera.bcf");
  // One entry is made to serve two purposes: the markup is edited so that the viewpoint's snapshot
  // names its own .bcfv file. The reader parses that entry as a view and must still return its
  // bytes as the snapshot, even if it releases entries once they are parsed.
  bcfcommon::FileMap entries = bcfcommon::ReadZip(sample).entries;
  const std::string folder = "01777b21-ba39-4c2b-ad1d-a9320f81214a/";
  const std::string view =
      "viewpoint-f99eb1ed-6bd2-46da-95f1-663a86d5a38d.bcfv";
  // A reference into the map, so the assign below changes the entry that WriteZip then packs.
  std::vector<uint8_t>& markup = entries.at(folder + "markup.bcf");
  std::string text(markup.begin(), markup.end());
  const std::string snapshot =
      "<Snapshot>snapshot-f99eb1ed-6bd2-46da-95f1-663a86d5a38d.png</Snapshot>";
  const size_t at = text.find(snapshot);
  // If the sample's markup did not hold this exact element, replace would throw on npos; the check
  // fails with a clearer report.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, snapshot.size(), "<Snapshot>" + view + "</Snapshot>");
  markup.assign(text.begin(), text.end());
  std::vector<uint8_t> archive;
  ASSERT_TRUE(bcfcommon::WriteZip(archive, entries));

  bcftest::TempDir temp;
  const fs::path file = temp.path() / "archive.bcfzip";
  bcftest::WriteBytes(file, archive);
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "file" : "bytes");
    std::unique_ptr<Reader> reader = Reader::Create();
    ReadResult read = fromFile ? reader->Read(file.string()) : reader->Read(archive);
    ASSERT_TRUE(read.bcf);
    ASSERT_EQ(read.bcf->GetTopics().size(), 1u);
    const auto& topic = read.bcf->GetTopics().begin()->second;
    ASSERT_EQ(topic->GetViewpoints().size(), 1u);
    const auto& viewpoint = topic->GetViewpoints().begin()->second;
    std::optional<std::vector<uint8_t>> bytes = viewpoint->GetSnapshot();
    ASSERT_TRUE(bytes);
    // The view entry was not edited, so its bytes in the map are what the snapshot must equal.
    EXPECT_EQ(*bytes, entries.at(folder + view));
  }
}

// Where the central record of the entry named name begins in an archive
// without comment and zip64 records.
size_t CentralRecordOf(const std::vector<uint8_t>& zip,
                       const std::string& name) {
  // Zip numbers are little-endian: the bytes 2E 01 give 0x2E | 0x01 << 8 = 302. The shift binds
  // tighter than the or, and the size_t casts keep the arithmetic unsigned.
  auto get16 = [&](size_t at) { return size_t{zip[at]} | size_t{zip[at + 1]} << 8; };
  auto get32 = [&](size_t at) { return get16(at) | get16(at + 2) << 16; };
  // The end record is 22 bytes long when no comment follows it, so it starts that far before the
  // end. It holds the number of entries at offset 10 and the start of the central directory at
  // offset 16.
  const size_t end = zip.size() - 22;
  size_t at = get32(end + 16);
  for (size_t i = 0; i < get16(end + 10); ++i) {
    // A central record has 46 fixed bytes and then the name, whose length is at offset 28.
    const size_t length = get16(at + 28);
    if (std::string(zip.begin() + at + 46, zip.begin() + at + 46 + length) ==
        name) {
      return at;
    }
    // The extra field and the comment, with lengths at 30 and 32, follow the name and must be
    // skipped as well. For "bcf.version" with neither, the step is 46 + 11 = 57 bytes.
    at += 46 + length + get16(at + 30) + get16(at + 32);
  }
  ADD_FAILURE() << name << " not in the archive";
  // The failure above does not stop the caller, which goes on with offset 0.
  return 0;
}

TEST(ReadFileTest, DamagedEntriesAreOmissionsAndDamagedDirectoriesFail) {
  // A 3.0 archive of a project without topics, and an entry that nothing
  // refers to.
  std::unique_ptr<Project> project =
      Project::Create("a0e8e0f6-6c54-4a3a-9a4e-2c1c6e7d8f90");
  std::unique_ptr<BCF> root = BCF::Create(project.get());
  SerializeResult written = Writer::Create()->Serialize(*root, Version::BCF30);
  ASSERT_EQ(written.status, WriteStatus::Success);
  bcfcommon::FileMap entries = bcfcommon::ReadZip(written.archive).entries;
  // No part of the model depends on this entry, so damage to it can cost the reader no more than
  // an omission.
  entries.emplace("unreferenced.bin", std::vector<uint8_t>(4000, 'u'));
  std::vector<uint8_t> good;
  ASSERT_TRUE(bcfcommon::WriteZip(good, entries));

  // Flips the bits of mask in the little-endian field at the given offset of the central record,
  // on a copy of good. With field 24, the uncompressed size, mask 0x10000 changes the third byte
  // and turns 4000 into 69536. Four bytes are always visited, but zero mask bytes leave theirs
  // alone, so the 2-byte fields at 8 (flags) and 10 (method) can be patched without touching their
  // neighbours.
  auto patched = [&](const std::string& name, size_t field, uint32_t mask) {
    std::vector<uint8_t> bytes = good;
    const size_t at = CentralRecordOf(bytes, name) + field;
    for (int k = 0; k < 4; ++k) bytes[at + k] ^= static_cast<uint8_t>(mask >> (8 * k));
    return bytes;
  };
  auto sharedData = [&] {
    // The unreferenced entry's record pointed at the version file's data.
    std::vector<uint8_t> bytes = good;
    // Offset 42 of a central record holds the 4-byte position of the entry's local header. Copying
    // it makes both records lead to the same header and data.
    const size_t from = CentralRecordOf(bytes, "bcf.version") + 42;
    const size_t to = CentralRecordOf(bytes, "unreferenced.bin") + 42;
    std::copy(bytes.begin() + from, bytes.begin() + from + 4, bytes.begin() + to);
    return bytes;
  };
  // Damage to the unreferenced entry still yields a model, with the loss shown in the status. The
  // version file decides how everything else is read, so the same checksum damage there ends the
  // read with a status of its own.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ReadStatus status;
  } cases[] = {
      {"whole", good, ReadStatus::Success},
      {"bad crc of an unreferenced entry", patched("unreferenced.bin", 16, 1),
       ReadStatus::PartiallyRead},
      {"size of an unreferenced entry a lie",
       patched("unreferenced.bin", 24, 0x10000), ReadStatus::PartiallyRead},
      {"unknown method of an unreferenced entry",
       patched("unreferenced.bin", 10, 0x40), ReadStatus::PartiallyRead},
      {"encrypted unreferenced entry", patched("unreferenced.bin", 8, 1),
       ReadStatus::PartiallyRead},
      {"bad crc of the version file", patched("bcf.version", 16, 1),
       ReadStatus::InvalidVersionFile},
  };
  bcftest::TempDir temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadBothWays(c.bytes, temp.path()), c.status);
  }

  // Records that share data are damage to the directory itself.
  const std::vector<uint8_t> shared = sharedData();
  const fs::path file = temp.path() / "shared.bcfzip";
  bcftest::WriteBytes(file, shared);
  // The first pass reads the file, the second the bytes; both must throw.
  for (int way = 0; way < 2; ++way) {
    try {
      ReadResult read = way == 0 ? Reader::Create()->Read(file.string())
                                 : Reader::Create()->Read(shared);
      // Reached only when Read returns instead of throwing, which is the failure here. An
      // exception of another type is not caught below and fails the test as well.
      ADD_FAILURE() << "read with status " << static_cast<int>(read.status);
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "bad zip");
    }
  }
}

}  // namespace
}  // namespace bcf30
