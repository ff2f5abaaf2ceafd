// Reading and writing whole archive files on disk.
//
// Both functions may be called from several threads at once; writers of
// one target path race as renames do (the last one wins whole).

#ifndef BCF_ARCHIVE_FILEIO_H_
#define BCF_ARCHIVE_FILEIO_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bcfcommon {

struct FileReadResult {
  std::vector<uint8_t> bytes;
  bool ok = false;
};

// The whole content of the regular file at path (a native narrow name,
// UTF-8 on this platform). A missing file, a directory or a failed read
// gives {empty, false}; an empty file gives {empty, true}.
FileReadResult ReadFile(const std::string& path);

// Writes bytes as the whole content of the file at path. The bytes go to a
// temporary file in the target's folder, which replaces the target only
// once it was written, flushed to disk and closed without error; a failure
// leaves an existing target as it was, removes the temporary and returns
// false. A target that is a symbolic link has the file it names replaced.
bool WriteFile(const std::filesystem::path& path,
               const std::vector<uint8_t>& bytes);

// The same for a wide path; false when it is no valid Unicode text.
bool WriteFile(const std::wstring& path, const std::vector<uint8_t>& bytes);

}  // namespace bcfcommon

#endif  // BCF_ARCHIVE_FILEIO_H_
