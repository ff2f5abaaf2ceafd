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

// Creates a new, empty file beside target whose name no one else uses;
// its permissions follow the process's umask as a new target's would.
int CreateTemporary(const std::filesystem::path& target,
                    std::filesystem::path& temporary) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = target.has_parent_path()
                                           ? target.parent_path()
                                           : std::filesystem::path(".");
  // The target's name is shortened so that the temporary's name stays
  // within the 255 bytes a file name may have, cut before a UTF-8 sequence.
  std::string stem = target.filename().string();
  if (stem.size() > 100) {
    size_t cut = 100;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
      --cut;
    }
    stem.resize(cut);
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "." + stem + ".tmp." +
                             std::to_string(::getpid()) + "." +
                             std::to_string(counter.fetch_add(1));
    temporary = folder / name;
    const int fd = ::open(temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

bool WriteFile(const std::filesystem::path& path,
               const std::vector<uint8_t>& bytes) {
  if (path.empty() || !path.has_filename()) return false;
  const std::filesystem::path target = ReplacedFile(path);
  // A file that could not be opened for writing is not replaced either.
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (replacing && ::access(target.c_str(), W_OK) != 0) return false;

  std::filesystem::path temporary;
  Descriptor fd(CreateTemporary(target, temporary));
  if (!fd.valid()) return false;

  // A replaced file keeps its permissions and, where the process may give
  // it, its owner, as it would when written over.
  bool ok = true;
  if (replacing && S_ISREG(existing.st_mode)) {
    ok = ::fchmod(fd.get(), existing.st_mode & 07777) == 0;
    // Giving the file its owner may need privileges the process lacks;
    // the new content is sound without.
    if (ok && ::fchown(fd.get(), existing.st_uid, existing.st_gid) != 0) {
    }
  }
  // Every byte is handed to the system and the close is checked before the
  // rename; the disk is not waited for, as with any other saved file.
  ok = ok && WriteAll(fd.get(), bytes.data(), bytes.size());
  ok = fd.Close() && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool WriteFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  std::string utf8;
  if (!WideToUtf8(path, utf8)) return false;
  return WriteFile(std::filesystem::path(std::move(utf8)), bytes);
}

}  // namespace bcfcommon
