// PWY: the host's file system. A location names a file or folder by its
// path text; a file is opened on a location and read whole; the file
// system of the process answers its special locations.
//
// Locations are plain values. The file system object is the process's
// and may be asked from any thread.

#ifndef HOST_PWY_FILESYSTEM_H_
#define HOST_PWY_FILESYSTEM_H_

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "host/OV/UniString.h"

namespace PWY {

// One element of a path.
class Name {
 public:
  explicit Name(const OV::UniString& text) : text_(text) {}
  const OV::UniString& GetText() const { return text_; }

 private:
  OV::UniString text_;
};

class Location {
 public:
  Location() = default;
  explicit Location(const OV::UniString& path) : path_(path) {}
  // The path's bytes are read as UTF-8 (never through the locale).
  explicit Location(const std::filesystem::path& path)
      : path_(OV::UniString(path.native())) {}

  bool IsEmpty() const { return path_.IsEmpty(); }
  // The path text.
  OV::UniString ToPath() const { return path_; }
  // The path for the standard library (UTF-8 bytes).
  std::filesystem::path ToFilesystemPath() const {
    return std::filesystem::path(path_.ToCStr());
  }
  // Appends name as the last element of the path.
  void AppendToLocal(const Name& name);

 private:
  OV::UniString path_;
};

// A file opened for reading. Results are 0 on success, nonzero otherwise.
class File {
 public:
  explicit File(const Location& location) : location_(location) {}
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // mode 0 reads; accessDenied tells how a refusal is treated (2: as a
  // plain failure). Nonzero when the file cannot be opened.
  int Open(int mode, int accessDenied);
  int GetDataLength(uint64_t& length) const;
  // Reads exactly count bytes from the start (or after the previous read).
  int ReadBin(uint64_t count, void* buffer);
  void Close();

 private:
  Location location_;
  std::FILE* file_ = nullptr;
};

// Special locations: 0 the working folder, 1 the temporary folder, 2 the
// folder of the running program.
class FileSystem {
 public:
  // An empty location when the place cannot be told.
  Location GetSpecialLocation(int which) const;
};

// The file system of the process.
FileSystem& GetFileSystem();

}  // namespace PWY

#endif  // HOST_PWY_FILESYSTEM_H_
