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

// Writes bytes as the whole content of the file at path. The bytes go to a
// temporary file in the target's folder, which replaces the target only
// once every byte was written and it was closed without error; a failure
// leaves an existing target as it was, removes the temporary and returns
// false. A target that is a symbolic link has the file it names replaced.
[[nodiscard]] bool WriteFile(const std::filesystem::path& path,
               const std::vector<uint8_t>& bytes);

// The same for a wide path; false when it is no valid Unicode text.
[[nodiscard]] bool WriteFile(const std::wstring& path, const std::vector<uint8_t>& bytes);

}  // namespace bcfcommon

#endif  // BCF_ARCHIVE_FILEIO_H_
