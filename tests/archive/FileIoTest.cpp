/*
 * Checks the file reading and writing functions against real files, each test in a temporary
 * folder of its own. The write tests look at more than the returned flag: they read the target
 * back or list the folder, so a stray temporary file or a touched neighbour fails them too.
 * FileSizeLimit changes state of the whole process, its file size limit and a signal handler, and
 * so must live in a scope that ends before other files are written.
 */
#include "bcf/archive/FileIo.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

namespace fs = std::filesystem;
using bcftest::AsBytes;
using bcftest::FolderContent;

TEST(FileIoTest, RoundTripThroughBothPathForms) {
  bcftest::TempDir dir;
  // The explicit length 7 keeps the zero byte and what follows it; without it the string would end
  // after "a".
  const std::vector<uint8_t> bytes = AsBytes(std::string("a\0b\r\nc\n", 7));

  const fs::path narrow = dir.path() / "narrow.bcf";
  ASSERT_TRUE(WriteFile(narrow, bytes));
  FileReadResult read = ReadFile(narrow.string());
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.bytes, bytes);

  // A wide name becomes the UTF-8 file name, whatever the C locale.
  const std::wstring wide = dir.path().wstring() + L"/\u00C4-r\u00E9sum\u00E9.bcf";
  ASSERT_TRUE(WriteFile(wide, bytes));
  // The same name spelled as bytes: U+00C4 is C3 84 and U+00E9 is C3 A9 in UTF-8.
  const fs::path utf8 = dir.path() / "\xC3\x84-r\xC3\xA9sum\xC3\xA9.bcf";
  EXPECT_EQ(ReadFile(utf8.string()).bytes, bytes);

  // Nothing but the two targets is left behind.
  EXPECT_EQ(FolderContent(dir.path()),
            (std::vector<std::string>{"narrow.bcf", utf8.filename().string()}));
}

TEST(FileIoTest, ReadFileOfWhatIsNoReadableFile) {
  bcftest::TempDir dir;
  const fs::path empty = dir.path() / "empty.bcf";
  bcftest::WriteBytes(empty, {});
  struct Case {
    const char* name;
    std::string path;
    bool ok;
  };
  // An empty file reads as ok with no bytes, so only the flag tells it from a failed read.
  const Case cases[] = {
      {"missing", (dir.path() / "missing.bcf").string(), false},
      {"folder", dir.path().string(), false},
      {"empty path", "", false},
      {"empty file", empty.string(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileReadResult read = ReadFile(c.path);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_TRUE(read.bytes.empty());
    FileContent content = ReadFileContent(c.path);
    EXPECT_EQ(content.ok, c.ok);
    EXPECT_EQ(content.bytes.size(), 0u);
  }
}

TEST(FileIoTest, ReadFileContentReadsLargeFilesInPieces) {
  bcftest::TempDir dir;
  // Sizes around the pieces of several MiB that are read in parallel.
  for (size_t size : {size_t{1}, size_t{4} << 20, (size_t{4} << 20) + 1,
                      size_t{13} << 20}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 31 + (i >> 12));
    const fs::path file = dir.path() / "file.bcf";
    bcftest::WriteBytes(file, bytes);
    FileContent content = ReadFileContent(file.string());
    ASSERT_TRUE(content.ok);
    // The sizes must agree before std::equal, which reads as many bytes from content as bytes
    // holds.
    ASSERT_EQ(content.bytes.size(), size);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), content.bytes.data()));
    // After reset the content reports size 0. The next round writes its bytes to the same path.
    content.bytes.reset();
    EXPECT_EQ(content.bytes.size(), 0u);
  }
}

TEST(FileIoTest, FailedWritesReturnFalseAndLeaveNothing) {
  bcftest::TempDir dir;
  const fs::path plain = dir.path() / "plain.txt";
  bcftest::WriteBytes(plain, AsBytes("I am a file"));
  const fs::path folder = dir.path() / "folder";
  fs::create_directory(folder);
  bcftest::WriteBytes(folder / "inside.txt", AsBytes("kept"));
  struct Case {
    const char* name;
    fs::path path;
  };
  // Each path fails for another reason: no parent folder, a parent that is a regular file, a
  // target that is a folder, and a path ending in a separator, whose file name is empty.
  const Case cases[] = {
      {"missing folder", dir.path() / "no" / "such" / "x.bcf"},
      {"parent is a file", plain / "x.bcf"},
      {"target is a folder", folder},
      {"no file name", dir.path() / ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(WriteFile(c.path, AsBytes("new")));
    EXPECT_FALSE(WriteFile(c.path.wstring(), AsBytes("new")));
  }
  EXPECT_EQ(FolderContent(dir.path()),
            (std::vector<std::string>{"folder", "plain.txt"}));
  // The existing folder was itself a target above; its content must have survived the attempt.
  EXPECT_EQ(FolderContent(folder), std::vector<std::string>{"inside.txt"});
  EXPECT_EQ(bcftest::ReadBytes(plain), AsBytes("I am a file"));

  std::wstring notUnicode = dir.path().wstring() + L"/x";
  // 0xD800 is a lone surrogate, which has no UTF-8 form, so no file name can be made from it.
  notUnicode.push_back(static_cast<wchar_t>(0xD800));
  EXPECT_FALSE(WriteFile(notUnicode, AsBytes("new")));
}

// Makes every write past limit bytes fail (EFBIG) while it lives, as a full
// disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    // Ignored before the limit is lowered: the default action of SIGXFSZ ends the process, while
    // with the signal ignored the write returns EFBIG.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit lowered = previous_;
    // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft one
    // again without privileges.
    lowered.rlim_cur = limit;
    ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    // Undone in reverse order, so that the low limit is never in force with the old handler.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
  bool ok_ = false;
};

TEST(FileIoTest, AFailedWriteKeepsTheOldFile) {
  bcftest::TempDir dir;
  const fs::path target = dir.path() / "archive.bcf";
  const std::vector<uint8_t> old = AsBytes("the previous archive");
  bcftest::WriteBytes(target, old);
  {
    // 64 KiB against a write of 1 MiB: the write fails part way, after some data could be stored.
    // The block ends before the checks, which then run under the normal limit.
    FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.ok());
    EXPECT_FALSE(WriteFile(target, std::vector<uint8_t>(1 << 20, 'n')));
  }
  EXPECT_EQ(bcftest::ReadBytes(target), old);
  EXPECT_EQ(FolderContent(dir.path()), std::vector<std::string>{"archive.bcf"});
}

TEST(FileIoTest, ReplacingAFileReplacesItWhole) {
  bcftest::TempDir dir;
  const fs::path target = dir.path() / "archive.bcf";
  // Far longer than the 5 bytes that replace it, so a tail of the old content left behind would
  // show.
  bcftest::WriteBytes(target, std::vector<uint8_t>(100000, 'x'));
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

  ASSERT_TRUE(WriteFile(target, AsBytes("short")));
  EXPECT_EQ(bcftest::ReadBytes(target), AsBytes("short"));
  // The struct keyword is needed because the function stat hides the type of the same name.
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // the replaced file's permissions

  ASSERT_TRUE(WriteFile(target, {}));
  EXPECT_TRUE(bcftest::ReadBytes(target).empty());
}

TEST(FileIoTest, LongFileNamesCanBeWritten) {
  bcftest::TempDir dir;
  // 255 bytes is the usual longest file name on Linux, so a temporary name made by lengthening the
  // target's would not fit. Each length is written twice, first creating the file and then
  // replacing it.
  for (size_t length : {size_t{200}, size_t{250}, size_t{255}}) {
    SCOPED_TRACE(length);
    const fs::path target = dir.path() / std::string(length, 'n');
    ASSERT_TRUE(WriteFile(target, AsBytes("long")));
    EXPECT_EQ(bcftest::ReadBytes(target), AsBytes("long"));
    ASSERT_TRUE(WriteFile(target, AsBytes("again")));
    EXPECT_EQ(bcftest::ReadBytes(target), AsBytes("again"));
  }
}

TEST(FileIoTest, ALinkKeepsPointingAtTheNewContent) {
  bcftest::TempDir dir;
  const fs::path real = dir.path() / "real.bcf";
  const fs::path link = dir.path() / "link.bcf";
  bcftest::WriteBytes(real, AsBytes("old"));
  fs::create_symlink(real, link);

  ASSERT_TRUE(WriteFile(link, AsBytes("new")));
  // symlink_status looks at the link itself. Renaming a new file over the link would leave a
  // regular file here and the old content in real.bcf.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(bcftest::ReadBytes(real), AsBytes("new"));
}

}  // namespace
}  // namespace bcfcommon
