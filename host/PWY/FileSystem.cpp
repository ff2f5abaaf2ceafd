/*
 * Joins path elements, reads regular files through stdio and looks up the process's special
 * folders. A File must be opened before its length or bytes can be asked for; until then those
 * calls return 1. Failures come back as nonzero codes or an empty Location, and the
 * std::error_code overloads keep the folder lookups from throwing filesystem errors.
 */
#include "host/PWY/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

namespace PWY {

void Location::AppendToLocal(const Name& name) {
  // An empty path gets no separator, so appending "a" gives the relative "a" and not "/a"; "/tmp"
  // and "/tmp/" both give "/tmp/a".
  if (!path_.IsEmpty() && !path_.GetUnits().ends_with(u'/')) {
    path_ += OV::UniString("/");
  }
  path_ += name.GetText();
}

int File::Open(int mode, int /*accessDenied*/) {
  if (mode != 0) return 1;
  // Releases the handle of an earlier Open, which would leak when file_ is overwritten.
  Close();
  const std::string path = location_.ToPath().ToCStr();
  if (path.empty()) return 2;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 3;
  file_ = std::fopen(path.c_str(), "rb");
  return file_ != nullptr ? 0 : 4;
}

int File::GetDataLength(uint64_t& length) const {
  if (file_ == nullptr) return 1;
  struct stat info {};
  if (::fstat(fileno(file_), &info) != 0) return 2;
  length = static_cast<uint64_t>(info.st_size);
  return 0;
}

int File::ReadBin(uint64_t count, void* buffer) {
  if (file_ == nullptr) return 1;
  if (count == 0) return 0;
  const size_t read = std::fread(buffer, 1, count, file_);
  // After a short read the buffer may be partly filled and the file position has moved.
  return read == count ? 0 : 2;
}

void File::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

Location FileSystem::GetSpecialLocation(int which) const {
  std::error_code error;
  switch (which) {
    case 0: {
      std::filesystem::path here = std::filesystem::current_path(error);
      return error ? Location() : Location(here);
    }
    case 1: {
      std::filesystem::path temp = std::filesystem::temp_directory_path(error);
      return error ? Location() : Location(temp);
    }
    case 2: {
      std::filesystem::path program =
          std::filesystem::read_symlink("/proc/self/exe", error);
      if (error) return Location();
      return Location(program.parent_path());
    }
    default:
      return Location();
  }
}

FileSystem& GetFileSystem() {
  static FileSystem file_system;
  return file_system;
}

}  // namespace PWY
