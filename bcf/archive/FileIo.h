// Reading and writing whole archive files on disk.
//
// Both functions may be called from several threads at once; writers of
// one target path race as renames do (the last one wins whole).

#ifndef BCF_ARCHIVE_FILEIO_H_
#define BCF_ARCHIVE_FILEIO_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bcfcommon {

struct [[nodiscard]] FileReadResult {
  std::vector<uint8_t> bytes;
  bool ok = false;
};

// The whole content of the regular file at path (a native narrow name,
// UTF-8 on this platform). A missing file, a directory or a failed read
// gives {empty, false}; an empty file gives {empty, true}.
FileReadResult ReadFile(const std::string& path);

// A whole file's bytes for a reader that only looks at them (the archive
// reader unzips them and lets them go): the buffer is not zero-filled
// first, and a large file is read by several tasks at once, so that the
// memory it needs is set up in parallel.
class FileBuffer {
 public:
  FileBuffer() = default;
  explicit FileBuffer(size_t size);  // uninitialised bytes
  ~FileBuffer();
  FileBuffer(FileBuffer&& other) noexcept;
  FileBuffer& operator=(FileBuffer&& other) noexcept;
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  // Frees the bytes at once; a large buffer's pages are given back by
  // several tasks in parallel first, which is faster than one unmapping.
  void reset();

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;  // bytes of the anonymous mapping; 0 for the heap
};

struct [[nodiscard]] FileContent {
  FileBuffer bytes;
  bool ok = false;  // as ReadFile
};
FileContent ReadFileContent(const std::string& path);

// A new file being written to replace the file at a path. It is created
// in the target's folder without a name where the system allows that
// (O_TMPFILE), so that a process killed while writing it leaves nothing
// behind; elsewhere it is a hidden temporary beside the target. Commit
// gives it its place: the target, if there was one, is replaced whole by
// a rename, and keeps its permissions and, where the process may give it,
// its owner. A target that is a symbolic link stays one: the file it names
// is replaced. A replacement destroyed without Commit, or whose Commit
// fails, leaves the target as it was and nothing else behind; nothing is
// waited for on disk, as with any other saved file.
//
// Used by one thread; its descriptor may be written from several at once.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the new file for path (a native narrow name, UTF-8 here).
  // False, with nothing created, for an empty path or one without a file
  // name, a folder that is missing or cannot be written, or an existing
  // target that may not be written.
  [[nodiscard]] bool Open(const std::filesystem::path& path);
  // The same for a wide path; false when it is no valid Unicode text.
  [[nodiscard]] bool Open(const std::wstring& path);

  // The new file, open for writing; -1 unless open.
  int descriptor() const { return fd_; }

  // Closes the new file and puts it in place of the target. False when
  // that failed; nothing is left behind then.
  [[nodiscard]] bool Commit();

 private:
  void Discard();

  int fd_ = -1;
  std::filesystem::path target_;     // the file replaced (links followed)
  std::filesystem::path temporary_;  // the new file's name while it has one
};

// Writes bytes as the whole content of the file at path, through a
// ReplacementFile: the target is replaced only once every byte was written
// and the file was closed without error; a failure leaves an existing
// target as it was, no temporary behind, and returns false.
[[nodiscard]] bool WriteFile(const std::filesystem::path& path,
               const std::vector<uint8_t>& bytes);

// The same for a wide path; false when it is no valid Unicode text.
[[nodiscard]] bool WriteFile(const std::wstring& path, const std::vector<uint8_t>& bytes);

}  // namespace bcfcommon

#endif  // BCF_ARCHIVE_FILEIO_H_
