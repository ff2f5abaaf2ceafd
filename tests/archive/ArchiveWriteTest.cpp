// Archives written straight to their files: read back by other zip tools,
// the same as the archive in memory, zip64 where needed, and writes that
// fail or are killed leave the old file whole and nothing else behind.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/FileIo.h"
#include "bcf/archive/Versions.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf10/Archive.h"
#include "bcf/bcf10/FromBCF30.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf20/VisualizationInfo.h"
#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/Bitmap.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf21/VisualizationInfo.h"
#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Guid.h"
#include "bench/SyntheticArchive.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

namespace fs = std::filesystem;
using bcftest::AsBytes;
using bcftest::FolderContent;

// The output of command, and whether it exited with 0.
struct CommandResult {
  std::string output;
  bool ok = false;
};

CommandResult Run(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
    result.output.append(buffer, n);
  }
  result.ok = ::pclose(pipe) == 0;
  return result;
}

// Python's zipfile tests every entry's CRC and prints the entry count.
void ExpectPythonReads(const fs::path& file, size_t entries) {
  const CommandResult python = Run(
      "python3 -c 'import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
      "assert z.testzip() is None; print(len(z.namelist()))' '" +
      file.string() + "'");
  EXPECT_TRUE(python.ok) << python.output;
  EXPECT_EQ(python.output, std::to_string(entries) + "\n");
}

void ExpectUnzipAccepts(const fs::path& file) {
  const CommandResult unzip = Run("unzip -tqq '" + file.string() + "'");
  EXPECT_TRUE(unzip.ok) << unzip.output;
}

// The entry names in central-directory order.
std::vector<std::string> Names(const std::vector<uint8_t>& archive) {
  bcfcommon::ZipArchive zip(archive);
  return zip.GetNameList();
}

TEST(ArchiveWriteTest, EveryVersionsFileIsTheArchiveInMemoryAndOthersReadIt) {
  bcftest::TempDir dir;
  std::unique_ptr<BCF> model = bcfbench::MakeSyntheticModel(25, 3);
  std::unique_ptr<Writer> writer = Writer::Create();
  for (const VersionRow& row : Versions()) {
    if (row.write == nullptr) continue;
    SCOPED_TRACE(row.name);
    const fs::path file = dir.path() / (std::string("out-") + row.name + ".bcf");
    ASSERT_EQ(writer->Write(*model, file.string(), row.version),
              WriteStatus::Success);
    const std::vector<uint8_t> written = bcftest::ReadBytes(file);
    SerializeResult direct = writer->Serialize(*model, row.version);
    ASSERT_EQ(direct.status, WriteStatus::Success);
    // The same entries in the same order with the same bytes.
    const std::vector<std::string> names = Names(written);
    EXPECT_EQ(names, Names(direct.archive));
    EXPECT_EQ(bcfcommon::ReadZip(written).entries,
              bcfcommon::ReadZip(direct.archive).entries);
    EXPECT_GT(names.size(), 50u);
    ExpectPythonReads(file, names.size());
    ExpectUnzipAccepts(file);
  }
}

TEST(ArchiveWriteTest, StoredBytesAreDeflatedWhereTheModelKeepsThem) {
  std::unique_ptr<BCF> model = bcfbench::MakeSyntheticModel(4, 11);
  const bcfcommon::Guid document(0x1234, 0x5678);
  ASSERT_TRUE(model->SetDocument(document, AsBytes("a stored document")));
  const bcfcommon::Guid topic = model->GetTopics().begin()->first;
  ASSERT_TRUE(model->SetFile(topic, "model.ifc", AsBytes("ISO-10303-21;")));

  // Where each stored buffer lies, by the entry that must borrow it.
  std::map<std::string, const uint8_t*> stored;
  stored[DocumentEntryName(document)] =
      model->GetDocuments().at(document).data();
  stored[bcfcommon::MakeEntryPath(topic, "model.ifc")] =
      model->GetFiles().begin()->second.data();
  for (const auto& [guid, t] : model->GetTopics()) {
    for (const auto& [viewpointGuid, viewpoint] : t->GetViewpoints()) {
      const std::vector<uint8_t>* snapshot = viewpoint->GetSnapshotData();
      ASSERT_NE(snapshot, nullptr);
      stored[bcfcommon::MakeEntryPath(
          guid, SnapshotFileName(viewpoint->GetGuid(),
                                 viewpoint->GetSnapshotFormat()))] =
          snapshot->data();
    }
  }
  ASSERT_GE(stored.size(), 10u);

  bcfcommon::WriteEntriesResult written = WriteArchiveEntries(*model);
  ASSERT_TRUE(written.ok);
  size_t borrowed = 0;
  for (const auto& [name, bytes] : written.entries) {
    SCOPED_TRACE(name);
    auto found = stored.find(name);
    EXPECT_EQ(bytes.borrowed(), found != stored.end());
    if (found == stored.end()) continue;
    EXPECT_EQ(bytes.data(), found->second);
    ++borrowed;
  }
  EXPECT_EQ(borrowed, stored.size());

  // The archive holds the entries with their bytes.
  std::vector<uint8_t> zip;
  ASSERT_TRUE(bcfcommon::WriteZip(zip, written.entries));
  std::vector<uint8_t> copied;
  ASSERT_TRUE(bcfcommon::WriteZip(copied, WriteArchive(*model).entries));
  EXPECT_TRUE(bcfcommon::ReadZip(zip).entries ==
              bcfcommon::ReadZip(copied).entries);
}

TEST(ArchiveWriteTest, EveryVersionsEntriesBorrowTheStoredBytes) {
  std::unique_ptr<BCF> model = bcfbench::MakeSyntheticModel(4, 11);
  auto& root = static_cast<BCFImpl&>(*model);
  const bcfcommon::Guid topic = root.GetTopics().begin()->first;
  // A header file that the topic names, so that every version keeps it.
  std::unique_ptr<FileReference> file =
      FileReference::Create(std::nullopt, std::nullopt, false);
  ASSERT_TRUE(file->SetReference("model.ifc"));
  root.MutableTopics().at(topic)->AddFile(*file);
  ASSERT_TRUE(root.SetFile(topic, "model.ifc", AsBytes("ISO-10303-21;")));
  std::unique_ptr<Writer> writer = Writer::Create();
  for (const VersionRow& row : Versions()) {
    if (row.write == nullptr) continue;
    SCOPED_TRACE(row.name);
    bcfcommon::WriteEntriesResult written = row.write(*model);
    ASSERT_TRUE(written.ok);
    // An older version's entries borrow from the model built for it,
    // which the result keeps.
    EXPECT_EQ(written.keeper != nullptr, row.version != Version::BCF30);
    size_t snapshots = 0, files = 0;
    for (const auto& [name, bytes] : written.entries) {
      SCOPED_TRACE(name);
      const std::string lower = bcfcommon::ToLowerAscii(name);
      const bool image = lower.find("snapshot") != std::string::npos;
      const bool file = lower.ends_with(".ifc");
      EXPECT_EQ(bytes.borrowed(), image || file);
      snapshots += image ? 1 : 0;
      files += file ? 1 : 0;
    }
    EXPECT_GE(snapshots, 4u);
    EXPECT_EQ(files, 1u);
    // The borrowed bytes are alive while the result is: the archive holds
    // them as the writer's own archive does.
    std::vector<uint8_t> zip;
    ASSERT_TRUE(bcfcommon::WriteZip(zip, written.entries));
    SerializeResult direct = writer->Serialize(*model, row.version);
    ASSERT_EQ(direct.status, WriteStatus::Success);
    EXPECT_TRUE(bcfcommon::ReadZip(zip).entries ==
                bcfcommon::ReadZip(direct.archive).entries);
  }
}

TEST(ArchiveWriteTest, OlderVersionsWriteTheRootsOwnBytesAsTheirCopiesWould) {
  std::unique_ptr<BCF> model = bcfbench::MakeSyntheticModel(3, 5);
  auto& root = static_cast<BCFImpl&>(*model);
  Topic& topic = *root.MutableTopics().begin()->second;
  // A snippet file and a viewpoint with a bitmap besides the snapshots.
  SnippetImpl snippet(nullptr);
  ASSERT_TRUE(snippet.SetReference("snippet.ifc"));
  ASSERT_TRUE(snippet.SetReferenceSchema("http://example.org/ifc.xsd"));
  snippet.SetSnippetData(AsBytes("ISO-10303-21; snippet"));
  topic.SetBimSnippet(&snippet);
  const bcfcommon::Guid viewGuid(0x1234, 0x5678);
  std::unique_ptr<VisualizationInfo> info = VisualizationInfo::Create(viewGuid);
  BitmapImpl bitmap;
  bitmap.SetFormat(kBitmapFormatPng);
  ASSERT_TRUE(bitmap.SetReference("bitmap.png"));
  ASSERT_TRUE(bitmap.SetNormal(bcfcommon::PointImpl(0, 0, 1)));
  ASSERT_TRUE(bitmap.SetUp(bcfcommon::PointImpl(0, 1, 0)));
  bitmap.SetHeight(2.0);
  ASSERT_TRUE(bitmap.SetBitmapData(AsBytes("\x89PNG bitmap bytes")));
  info->AddBitmap(bitmap);
  std::unique_ptr<Viewpoint> view = Viewpoint::Create(viewGuid);
  view->SetVisualizationInfo(info.get());
  ASSERT_TRUE(view->SetSnapshot(AsBytes("\x89PNG snapshot bytes")));
  topic.AddViewpoint(*view);

  // Where the root keeps its snapshots, bitmap images and snippet files.
  std::set<const uint8_t*> stored;
  for (const auto& [guid, each] : root.GetTopics()) {
    if (const std::vector<uint8_t>* bytes =
            each->GetBimSnippet() ? each->GetBimSnippet()->GetSnippetBytes()
                                  : nullptr) {
      stored.insert(bytes->data());
    }
    for (const auto& [key, viewpoint] : each->GetViewpoints()) {
      if (const std::vector<uint8_t>* bytes = viewpoint->GetSnapshotData()) {
        stored.insert(bytes->data());
      }
      if (!viewpoint->GetVisualizationInfo()) continue;
      for (const auto& image : viewpoint->GetVisualizationInfo()->GetBitmaps()) {
        stored.insert(image->GetBitmapData().data());
      }
    }
  }
  // A snapshot per viewpoint (at least one per topic), the bitmap and the
  // snippet.
  ASSERT_GE(stored.size(), 3u + 1u + 2u);

  struct Case {
    Version version;
    // The entries written from a copying conversion.
    std::function<bcfcommon::WriteResult(const BCF&)> copied;
    size_t borrowed;  // entries expected to lie in the root
  };
  const Case cases[] = {
      {Version::BCF21,
       [](const BCF& bcf) {
         return bcf21::WriteArchive(*bcf21::ConvertFromBCF30(bcf));
       },
       stored.size()},
      {Version::BCF20,
       [](const BCF& bcf) {
         return bcf20::WriteArchive(*bcf20::ConvertFromBCF30(bcf));
       },
       stored.size()},
      // One viewpoint per topic and no bitmap or snippet in 1.0.
      {Version::BCF10,
       [](const BCF& bcf) {
         return bcf10::WriteArchive(*bcf10::ConvertFromBCF30(bcf).object);
       },
       3u},
  };
  for (const Case& test : cases) {
    const VersionRow* row = FindVersion(test.version);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(row->name);
    bcfcommon::WriteEntriesResult written = row->write(*model);
    const bcfcommon::WriteResult copy = test.copied(*model);
    EXPECT_EQ(written.ok, copy.ok);
    size_t inRoot = 0;
    for (const auto& [name, bytes] : written.entries) {
      if (stored.count(bytes.data()) != 0) ++inRoot;
    }
    EXPECT_EQ(inRoot, test.borrowed);
    std::vector<uint8_t> zip;
    ASSERT_TRUE(bcfcommon::WriteZip(zip, written.entries));
    std::vector<uint8_t> copied;
    ASSERT_TRUE(bcfcommon::WriteZip(copied, copy.entries));
    // The same entries, byte for byte (their order in the zip may differ).
    EXPECT_TRUE(bcfcommon::ReadZip(zip).entries ==
                bcfcommon::ReadZip(copied).entries);
  }
}

// A converted viewpoint that borrows source's snapshot hands out copies
// of it, its copies own their bytes, and a new snapshot replaces the
// borrowed one without touching source.
template <class ViewpointImpl>
void ExpectBorrowedSnapshot(const ViewpointImpl& converted,
                            const bcf30::Viewpoint& source) {
  const std::vector<uint8_t>* bytes = source.GetSnapshotData();
  ASSERT_NE(bytes, nullptr);
  const std::vector<uint8_t> before = *bytes;
  EXPECT_EQ(converted.GetSnapshotData(), bytes);
  EXPECT_EQ(converted.GetSnapshot(), before);
  ViewpointImpl copy(converted);
  ASSERT_NE(copy.GetSnapshotData(), nullptr);
  EXPECT_NE(copy.GetSnapshotData(), bytes);
  EXPECT_EQ(*copy.GetSnapshotData(), before);
  EXPECT_TRUE(copy.SetSnapshot(AsBytes("new")));
  EXPECT_EQ(copy.GetSnapshot(), AsBytes("new"));
  EXPECT_EQ(copy.ReleaseSnapshot(), AsBytes("new"));
  EXPECT_EQ(*bytes, before);
}

TEST(ArchiveWriteTest, ConversionsForWritingBorrowAndCopiesOwn) {
  std::unique_ptr<BCF> model = bcfbench::MakeSyntheticModel(1, 7);
  auto& root = static_cast<BCFImpl&>(*model);
  const bcfcommon::Guid guid = root.GetTopics().begin()->first;
  Topic& topic = *root.MutableTopics().at(guid);
  SnippetImpl snippet(nullptr);
  ASSERT_TRUE(snippet.SetReference("snippet.ifc"));
  snippet.SetSnippetData(AsBytes("snippet bytes"));
  topic.SetBimSnippet(&snippet);
  // Every viewpoint of the topic gets one bitmap.
  std::vector<std::unique_ptr<Viewpoint>> views;
  for (const auto& [key, viewpoint] : topic.GetViewpoints()) {
    std::unique_ptr<Viewpoint> view = Viewpoint::Create(key);
    view->SetIndex(viewpoint->GetIndex());
    ASSERT_TRUE(view->SetSnapshot(viewpoint->GetSnapshot()));
    std::unique_ptr<VisualizationInfo> info = VisualizationInfo::Create(key);
    BitmapImpl bitmap;
    ASSERT_TRUE(bitmap.SetBitmapData(AsBytes("bitmap bytes")));
    info->AddBitmap(bitmap);
    view->SetVisualizationInfo(info.get());
    views.push_back(std::move(view));
  }
  for (const auto& view : views) {
    ASSERT_TRUE(topic.RemoveViewpoint(view->GetGuid()));
    topic.AddViewpoint(*view);
  }
  const Viewpoint& view = *topic.GetViewpoints().begin()->second;
  const std::vector<uint8_t>& image =
      view.GetVisualizationInfo()->GetBitmaps().front()->GetBitmapData();

  {
    SCOPED_TRACE("2.1");
    std::unique_ptr<bcf21::BCF> converted = bcf21::ConvertForWriting(*model);
    const bcf21::Topic& into = *converted->GetTopics().at(guid);
    const auto& viewpoint = static_cast<const bcf21::ViewpointImpl&>(
        *into.GetViewpoints().at(view.GetGuid()));
    ExpectBorrowedSnapshot(viewpoint, view);
    const auto& bitmap = static_cast<const bcf21::BitmapImpl&>(
        *viewpoint.GetVisualizationInfo()->GetBitmaps().front());
    EXPECT_EQ(&bitmap.GetBitmapData(), &image);
    bcf21::BitmapImpl bitmapCopy(bitmap);
    EXPECT_NE(&bitmapCopy.GetBitmapData(), &image);
    EXPECT_EQ(bitmapCopy.GetBitmapData(), image);
    const auto& borrowing =
        static_cast<const bcf21::SnippetImpl&>(*into.GetBimSnippet());
    EXPECT_EQ(borrowing.GetSnippetBytes(),
              topic.GetBimSnippet()->GetSnippetBytes());
    bcf21::SnippetImpl snippetCopy(borrowing);
    EXPECT_NE(snippetCopy.GetSnippetBytes(), borrowing.GetSnippetBytes());
    EXPECT_EQ(snippetCopy.GetSnippetData(), AsBytes("snippet bytes"));
    // The copying conversion owns every byte.
    std::unique_ptr<bcf21::BCF> owned = bcf21::ConvertFromBCF30(*model);
    EXPECT_NE(owned->GetTopics()
                  .at(guid)
                  ->GetViewpoints()
                  .at(view.GetGuid())
                  ->GetSnapshotData(),
              view.GetSnapshotData());
  }
  {
    SCOPED_TRACE("2.0");
    std::unique_ptr<bcf20::BCF> converted = bcf20::ConvertForWriting(*model);
    const bcf20::Topic& into = *converted->GetTopics().at(guid);
    ExpectBorrowedSnapshot(static_cast<const bcf20::ViewpointImpl&>(
                               *into.GetViewpoints().at(view.GetGuid())),
                           view);
    EXPECT_EQ(&into.GetViewpoints()
                   .at(view.GetGuid())
                   ->GetVisualizationInfo()
                   ->GetBitmaps()
                   .front()
                   ->GetBitmapData(),
              &image);
    EXPECT_EQ(into.GetBimSnippet()->GetSnippetBytes(),
              topic.GetBimSnippet()->GetSnippetBytes());
  }
  {
    SCOPED_TRACE("1.0");
    bcfcommon::ReadResult<bcf10::BCF> converted =
        bcf10::ConvertForWriting(*model);
    const bcf10::Topic& into = *converted.object->GetTopics().at(guid);
    ASSERT_NE(into.GetViewpoint(), nullptr);
    const std::vector<uint8_t>* bytes = into.GetViewpoint()->GetSnapshotData();
    const Viewpoint* first = nullptr;
    for (const auto& [key, viewpoint] : topic.GetViewpoints()) {
      if (viewpoint->GetSnapshotData() == bytes) first = viewpoint.get();
    }
    ASSERT_NE(first, nullptr);
    ExpectBorrowedSnapshot(
        static_cast<const bcf10::ViewpointImpl&>(*into.GetViewpoint()), *first);
  }
}

TEST(ArchiveWriteTest, ManyEntriesGoToTheFileWithZip64Records) {
  bcftest::TempDir dir;
  bcfcommon::FileMap entries;
  for (int i = 0; i < 70000; ++i) {
    entries.emplace(bcfcommon::FormatGuid(
                        bcfcommon::Guid(static_cast<uint64_t>(i) * 7919 + 1,
                                        static_cast<uint64_t>(i)),
                        false) +
                        "/markup.bcf",
                    AsBytes("<Markup n=\"" + std::to_string(i) + "\"/>"));
  }
  const bcfcommon::FileMap expected = entries;
  const fs::path file = dir.path() / "many.bcf";
  bcfcommon::ReplacementFile replacement;
  ASSERT_TRUE(replacement.Open(file));
  ASSERT_TRUE(bcfcommon::WriteZipFile(replacement.descriptor(), entries));
  ASSERT_TRUE(replacement.Commit());
  // The entries' own bytes were let go once deflated.
  EXPECT_TRUE(entries.begin()->second.empty());

  const std::vector<uint8_t> written = bcftest::ReadBytes(file);
  EXPECT_EQ(bcfcommon::ReadZip(written).entries, expected);
  // The zip64 end record and its locator stand before the end record.
  ASSERT_GT(written.size(), 22u + 20u + 56u);
  const size_t locator = written.size() - 22 - 20;
  EXPECT_EQ(written[locator], 'P');
  EXPECT_EQ(written[locator + 2], 6);
  EXPECT_EQ(written[locator + 3], 7);
  ExpectPythonReads(file, expected.size());
  ExpectUnzipAccepts(file);
}

TEST(ArchiveWriteTest, NamesBeyondAsciiAreFlaggedWhenTheyAreUtf8) {
  struct Case {
    std::string name;
    bool flagged;
  };
  const Case cases[] = {
      {"plain/markup.bcf", false},
      {"\xC3\xA4/\xE2\x82\xAC.txt", true},   // ä/€.txt
      {"\xF0\x9F\x98\x80.png", true},        // a four-byte character
      {"x\xFF\xFE.bin", false},              // no UTF-8
      {"\xC0\xAF.txt", false},               // an overlong form
      {"\xED\xA0\x80.txt", false},           // a surrogate
  };
  bcfcommon::FileMap entries;
  for (const Case& c : cases) entries.emplace(c.name, AsBytes("x"));
  std::vector<uint8_t> zip;
  ASSERT_TRUE(bcfcommon::WriteZip(zip, entries));
  bcfcommon::ZipArchive archive(zip);
  const std::vector<bcfcommon::ZipEntryInfo> infos = archive.GetInfoList();
  ASSERT_EQ(infos.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto info = std::find_if(infos.begin(), infos.end(), [&](const auto& i) {
      return i.filename == c.name;
    });
    ASSERT_NE(info, infos.end());
    EXPECT_EQ((info->flag_bits & 0x0800) != 0, c.flagged);
  }
}

// ---------------------------------------------------------------------
// Failures

// The archive of a small model, to be replaced.
std::vector<uint8_t> OldArchive() {
  std::unique_ptr<BCF> old = bcfbench::MakeSyntheticModel(2, 99);
  return Writer::Create()->Serialize(*old, Version::BCF30).archive;
}

// Starts the writing process with arguments; its standard output goes to
// the pipe whose reading end is put in output when that is not null.
pid_t StartChild(const std::vector<std::string>& arguments,
                 int* output = nullptr) {
  int pipeEnds[2] = {-1, -1};
  if (output != nullptr && ::pipe(pipeEnds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (output != nullptr) {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      ::close(pipeEnds[0]);
      ::close(pipeEnds[1]);
    }
    std::vector<char*> argv;
    std::string program = BCF_WRITE_CHILD;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  if (output != nullptr) {
    ::close(pipeEnds[1]);
    *output = pipeEnds[0];
  }
  return pid;
}

// The exit status of the process; -1 when it did not exit normally.
int ExitStatus(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

TEST(ArchiveWriteTest, AFullDiskLeavesTheOldFileAndNoTemporary) {
  bcftest::TempDir dir;
  const fs::path target = dir.path() / "archive.bcf";
  const std::vector<uint8_t> old = OldArchive();
  bcftest::WriteBytes(target, old);
  // The disk fills up after 256 KiB, halfway through the archive, and
  // after 100 bytes, in its first entry.
  for (const char* limit : {"262144", "100"}) {
    for (Version version : {Version::BCF30, Version::BCF21}) {
      SCOPED_TRACE(std::string(limit) + " " +
                   std::to_string(static_cast<int>(version)));
      EXPECT_EQ(ExitStatus(StartChild(
                    {"full-disk", std::to_string(static_cast<int>(version)),
                     limit, target.string()})),
                0);
      EXPECT_EQ(bcftest::ReadBytes(target), old);
      EXPECT_EQ(FolderContent(dir.path()),
                std::vector<std::string>{"archive.bcf"});
    }
  }
}

TEST(ArchiveWriteTest, AMissingFolderCreatesNothing) {
  bcftest::TempDir dir;
  std::unique_ptr<BCF> model = bcfbench::MakeSyntheticModel(3, 5);
  const fs::path target = dir.path() / "no" / "such" / "archive.bcf";
  EXPECT_EQ(Writer::Create()->Write(*model, target.string(), Version::BCF30),
            WriteStatus::CannotWriteFile);
  EXPECT_TRUE(FolderContent(dir.path()).empty());
}

// Makes folder refuse new files while it lives: by its permissions for a
// process without privileges, by the immutable flag for one that has them
// (where the file system has it). ok() false when neither can be done.
class ClosedFolder {
 public:
  explicit ClosedFolder(const fs::path& folder) : folder_(folder) {
    if (::geteuid() != 0) {
      ok_ = ::chmod(folder.c_str(), 0555) == 0;
      return;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = ok_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
  }
  ~ClosedFolder() {
    if (::geteuid() != 0) {
      ::chmod(folder_.c_str(), 0755);
    } else if (immutable_) {
      const int fd =
          ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
  }
  bool ok() const { return ok_; }

 private:
  fs::path folder_;
  bool ok_ = false;
  bool immutable_ = false;
};

TEST(ArchiveWriteTest, AFolderThatTakesNoFilesKeepsTheOldOne) {
  bcftest::TempDir dir;
  const fs::path folder = dir.path() / "closed";
  fs::create_directory(folder);
  const fs::path target = folder / "archive.bcf";
  const std::vector<uint8_t> old = OldArchive();
  bcftest::WriteBytes(target, old);
  std::unique_ptr<BCF> model = bcfbench::MakeSyntheticModel(3, 5);
  {
    ClosedFolder closed(folder);
    if (!closed.ok()) {
      GTEST_SKIP() << "this process can make no folder refuse new files";
    }
    EXPECT_EQ(Writer::Create()->Write(*model, target.string(), Version::BCF30),
              WriteStatus::CannotWriteFile);
    EXPECT_FALSE(bcfcommon::WriteFile(target, AsBytes("new")));
  }
  EXPECT_EQ(bcftest::ReadBytes(target), old);
  EXPECT_EQ(FolderContent(folder), std::vector<std::string>{"archive.bcf"});
}

TEST(ArchiveWriteTest, AKilledWriteLeavesTheOldFileOrTheNewOne) {
  bcftest::TempDir dir;
  std::unique_ptr<BCF> model = bcfbench::MakeSyntheticModel(150, 8);
  const std::vector<uint8_t> old = OldArchive();
  const bcfcommon::FileMap oldEntries = bcfcommon::ReadZip(old).entries;
  const bcfcommon::FileMap newEntries =
      bcfcommon::ReadZip(Writer::Create()->Serialize(*model, Version::BCF30)
                             .archive)
          .entries;
  std::mt19937 random(12345);
  for (bool replacing : {false, true}) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::to_string(replacing) + "/" + std::to_string(round));
      const fs::path folder =
          dir.path() / ("f" + std::to_string(replacing) + std::to_string(round));
      fs::create_directory(folder);
      const fs::path target = folder / "archive.bcf";
      if (replacing) bcftest::WriteBytes(target, old);
      int output = -1;
      // A new target is written once: a kill before its link leaves
      // nothing, after it the whole new file. A replaced one again and
      // again, so that kills land anywhere in a replacement.
      const pid_t pid =
          StartChild({replacing ? "loop" : "once", target.string()}, &output);
      ASSERT_GT(pid, 0);
      // The kill comes at a random moment once the model is built.
      char ready[6] = {};
      EXPECT_EQ(::read(output, ready, sizeof(ready)), 6);
      ::close(output);
      std::this_thread::sleep_for(std::chrono::milliseconds(
          std::uniform_int_distribution<int>(0, 250)(random)));
      ::kill(pid, SIGKILL);
      EXPECT_EQ(ExitStatus(pid), -1);

      const std::vector<std::string> content = FolderContent(folder);
      if (!replacing && content.empty()) continue;  // killed before the link
      // A replacement killed between giving the new file its temporary name
      // and the rename may leave that name; nothing else may remain.
      ASSERT_FALSE(content.empty());
      if (!replacing) {
        EXPECT_EQ(content, std::vector<std::string>{"archive.bcf"});
      } else {
        EXPECT_LE(content.size(), 2u);
      }
      const bcfcommon::FileMap read =
          bcfcommon::ReadZip(bcftest::ReadBytes(target)).entries;
      EXPECT_TRUE(read == newEntries || (replacing && read == oldEntries));
    }
  }
}

}  // namespace
}  // namespace bcf30
