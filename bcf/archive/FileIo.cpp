#include "bcf/archive/FileIo.h"

#include "bcf/common/Tasks.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace bcfcommon {

namespace {

// Closes a descriptor on every way out of a scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

  // Closes now and reports whether the close succeeded: a failed close
  // can be the first sign of data that never reached the disk.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool PreadAll(int fd, uint8_t* data, size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The file that a write to path replaces: a symbolic link is followed, so
// that the link stays and the file it names gets the new content.
std::filesystem::path ReplacedFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
    return path;
  }
  std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target;
}

// The folder that holds target.
std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path()
                                  : std::filesystem::path(".");
}

// A hidden name beside target that this process has not used before. The
// target's name is shortened so that the temporary's name stays within
// the 255 bytes a file name may have, cut before a UTF-8 sequence.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string stem = target.filename().string();
  if (stem.size() > 100) {
    size_t cut = 100;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
      --cut;
    }
    stem.resize(cut);
  }
  return FolderOf(target) / ("." + stem + ".tmp." + std::to_string(::getpid()) +
                             "." + std::to_string(counter.fetch_add(1)));
}

// Creates a new, empty file beside target whose name no one else uses;
// its permissions follow the process's umask as a new target's would.
int CreateNamedTemporary(const std::filesystem::path& target,
                         std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName(target);
    const int fd = ::open(temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the unnamed file open at fd the name name; false with errno set
// when it cannot. Through /proc, which needs no privilege, else through
// the descriptor itself, which some systems allow.
bool LinkUnnamed(int fd, const std::filesystem::path& name) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(),
               AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

// File names on this platform are UTF-8 bytes. The standard library would
// convert a wide name through the C locale, which fails for every
// non-ASCII character under the default "C" locale, so the conversion is
// done here. False for a value that is no Unicode scalar value.
bool WideToUtf8(const std::wstring& wide, std::string& utf8) {
  static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 here");
  utf8.clear();
  utf8.reserve(wide.size());
  for (wchar_t unit : wide) {
    const auto c = static_cast<uint32_t>(unit);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return true;
}

}  // namespace

FileReadResult ReadFile(const std::string& path) {
  FileReadResult result;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return result;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size < 0) {
    return result;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  if (!PreadAll(fd.get(), bytes.data(), bytes.size(), 0)) return result;
  result.bytes = std::move(bytes);
  result.ok = true;
  return result;
}


// Large buffers are mapped on their own, so that they go back to the
// system as soon as they are freed.
constexpr size_t kHugePage = size_t{2} << 20;

namespace {

// Gives the pages of a mapping back in pieces, one task each. Freeing the
// pages of a mapping of a hundred megabytes takes tens of milliseconds on
// one thread, and the pieces can be freed side by side.
void ReleasePages(uint8_t* data, size_t length) {
  constexpr size_t kPiece = size_t{8} << 20;
  if (length <= kPiece) return;
  TaskList<bool> tasks;
  for (size_t offset = 0; offset < length; offset += kPiece) {
    const size_t piece = std::min(kPiece, length - offset);
    uint8_t* start = data + offset;
    tasks.Start([start, piece] {
      ::madvise(start, piece, MADV_DONTNEED);
      return true;
    });
  }
  tasks.TakeAll([](bool) {});
}

}  // namespace

FileBuffer::FileBuffer(size_t size) : size_(size) {
  if (size >= 2 * kHugePage) {
    const size_t length = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) {
      data_ = static_cast<uint8_t*>(p);
      mapped_ = length;
      return;
    }
  }
  data_ = new uint8_t[size == 0 ? 1 : size];
}

FileBuffer::~FileBuffer() { reset(); }

FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : data_(other.data_), size_(other.size_), mapped_(other.mapped_) {
  other.data_ = nullptr;
  other.size_ = 0;
  other.mapped_ = 0;
}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept {
  if (this != &other) {
    reset();
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(mapped_, other.mapped_);
  }
  return *this;
}

void FileBuffer::reset() {
  if (data_ != nullptr) {
    if (mapped_ != 0) {
      ReleasePages(data_, mapped_);
      ::munmap(data_, mapped_);
    } else {
      delete[] data_;
    }
  }
  data_ = nullptr;
  size_ = 0;
  mapped_ = 0;
}

FileContent ReadFileContent(const std::string& path) {
  FileContent result;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return result;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size < 0) {
    return result;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  FileBuffer data(size);
  // Pieces of a few MiB each: small files take one read on this thread.
  constexpr size_t kPiece = size_t{4} << 20;
  std::atomic<bool> ok{true};
  {
    TaskList<bool> tasks;
    for (size_t offset = 0; offset < size; offset += kPiece) {
      const size_t length = std::min(kPiece, size - offset);
      uint8_t* target = data.data() + offset;
      const int descriptor = fd.get();
      tasks.Start([descriptor, target, length, offset, &ok] {
        if (!PreadAll(descriptor, target, length, static_cast<off_t>(offset))) {
          ClearFlag(ok);
        }
        return true;
      });
    }
    tasks.TakeAll([](bool) {});
  }
  if (!ok.load()) return result;
  result.bytes = std::move(data);
  result.ok = true;
  return result;
}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool ReplacementFile::Open(const std::filesystem::path& path) {
  Discard();
  if (path.empty() || !path.has_filename()) return false;
  target_ = ReplacedFile(path);
  // A file that could not be opened for writing is not replaced either.
  struct stat existing {};
  const bool replacing = ::stat(target_.c_str(), &existing) == 0;
  if (replacing && ::access(target_.c_str(), W_OK) != 0) return false;

  // Unnamed first; a folder whose file system has no unnamed files gets a
  // named temporary.
  fd_ = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
               0666);
  if (fd_ < 0 &&
      (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    fd_ = CreateNamedTemporary(target_, temporary_);
    if (fd_ < 0) temporary_.clear();
  }
  if (fd_ < 0) return false;

  // A replaced file keeps its permissions and, where the process may give
  // it, its owner, as it would when written over.
  if (replacing && S_ISREG(existing.st_mode)) {
    if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
      Discard();
      return false;
    }
    // Giving the file its owner may need privileges the process lacks;
    // the new content is sound without.
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
    }
  }
  return true;
}

bool ReplacementFile::Open(const std::wstring& path) {
  std::string utf8;
  if (!WideToUtf8(path, utf8)) {
    Discard();
    return false;
  }
  return Open(std::filesystem::path(std::move(utf8)));
}

bool ReplacementFile::Commit() {
  if (fd_ < 0) return false;
  if (temporary_.empty()) {
    // A target that does not exist yet is linked in place at once; one
    // that does gets a temporary name first, so that the rename replaces
    // it whole.
    struct stat existing {};
    if (::lstat(target_.c_str(), &existing) != 0 && errno == ENOENT) {
      if (LinkUnnamed(fd_, target_)) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
          ::unlink(target_.c_str());
          return false;
        }
        return true;
      }
      if (errno != EEXIST) {
        Discard();
        return false;
      }
    }
    for (int attempt = 0; attempt < 100 && temporary_.empty(); ++attempt) {
      const std::filesystem::path name = TemporaryName(target_);
      if (LinkUnnamed(fd_, name)) {
        temporary_ = name;
      } else if (errno != EEXIST) {
        break;
      }
    }
    if (temporary_.empty()) {
      Discard();
      return false;
    }
  }
  // The close is checked before the rename: a failed close can be the
  // first sign of data that never reached the disk.
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 ||
      std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

bool WriteFile(const std::filesystem::path& path,
               const std::vector<uint8_t>& bytes) {
  ReplacementFile file;
  if (!file.Open(path)) return false;
  if (!WriteAll(file.descriptor(), bytes.data(), bytes.size())) return false;
  return file.Commit();
}

bool WriteFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  ReplacementFile file;
  if (!file.Open(path)) return false;
  if (!WriteAll(file.descriptor(), bytes.data(), bytes.size())) return false;
  return file.Commit();
}

}  // namespace bcfcommon
