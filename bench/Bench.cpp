// Reads and writes a BCF archive with one worker and with W workers, each
// measurement in a child process of its own, and measures in the same run
// what the machine can do with the same archive and the same workers:
//
//   read limit   the archive file read in pieces and every entry inflated
//                into a buffer of its own with zlib, in parallel;
//   write limit  every entry deflated at level 9 in parallel, then the
//                deflated entries concatenated with their zip headers into
//                a file.
//
// For each phase it prints the median and the spread (min and max) of the
// repeats, the project's time next to the limit's with their ratio, the
// speed-up from 1 to W workers of both, and peak memory as a multiple of
// the uncompressed size.
//
//   bcf_bench [--topics N] [--archive PATH] [--repeat R] [--workers W]
//             [--version V]
//
// W is the worker count compared with one worker (default: all the
// hardware's threads). V (1.0, 2.0, 2.1 or 3.0, the default) is the version
// the archive is written in: reading an older archive includes the upgrade
// into the 3.0 model, writing one the conversion from it. Without
// --archive a synthetic archive of N topics (default 2000) is generated in
// that version into a temporary file first; an archive given in another
// version is read and written in V into a temporary file first, so that
// the read is always that of a V archive. R defaults to 5.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bcf/archive/FileIo.h"
#include "bcf/archive/Reader.h"
#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Versions.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/common/Tasks.h"
#include "bench/SyntheticArchive.h"

namespace {

struct Measurement {
  double seconds = 0;
  long peak_kib = 0;
  int status = -1;
};

double Now() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The peak resident memory of this process's own image, in KiB (the
// VmHWM of /proc/self/status); 0 when it cannot be read. Unlike the
// rusage of a child, it leaves out what the process held before its exec:
// the pages a forked child shares with a parent whose heap is still large
// from generating the archive.
long OwnPeakKib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof(line), status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  }
  std::fclose(status);
  return kib;
}

// ---- The limit: plain zlib on the same entries ----

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Get64(const uint8_t* p) {
  return Get32(p) | (static_cast<uint64_t>(Get32(p + 4)) << 32);
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Put64(std::vector<uint8_t>& out, uint64_t v) {
  Put32(out, static_cast<uint32_t>(v));
  Put32(out, static_cast<uint32_t>(v >> 32));
}

bool PreadAll(int fd, uint8_t* data, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, static_cast<off_t>(offset));
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

struct LimitEntry {
  uint64_t offset = 0;  // of the local header
  uint64_t compressed = 0;
  uint64_t size = 0;
  uint16_t method = 0;
  uint16_t nameLength = 0;
};

// The central directory of a plainly laid out archive (no comment), with
// its zip64 records and extra fields; empty when it is not one.
std::vector<LimitEntry> ListForLimit(int fd, uint64_t fileSize) {
  std::vector<LimitEntry> list;
  constexpr size_t kTail = 22 + 20 + 56;
  if (fileSize < 22) return list;
  uint8_t tail[kTail] = {};
  const size_t tailSize = static_cast<size_t>(std::min<uint64_t>(kTail, fileSize));
  if (!PreadAll(fd, tail, tailSize, fileSize - tailSize)) return list;
  const uint8_t* end = tail + tailSize - 22;
  if (Get32(end) != 0x06054b50) return list;
  uint64_t count = Get16(end + 10);
  uint64_t dirSize = Get32(end + 12);
  uint64_t dirOffset = Get32(end + 16);
  if (tailSize == kTail && Get32(tail + 56) == 0x07064b50) {
    const uint8_t* end64 = tail;
    if (Get32(end64) != 0x06064b50) return list;
    count = Get64(end64 + 32);
    dirSize = Get64(end64 + 40);
    dirOffset = Get64(end64 + 48);
  }
  if (dirOffset + dirSize > fileSize) return list;
  std::vector<uint8_t> dir(static_cast<size_t>(dirSize));
  if (!PreadAll(fd, dir.data(), dir.size(), dirOffset)) return list;
  size_t at = 0;
  list.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    if (at + 46 > dir.size() || Get32(&dir[at]) != 0x02014b50) return {};
    const uint8_t* r = &dir[at];
    LimitEntry e;
    e.method = Get16(r + 10);
    e.compressed = Get32(r + 20);
    e.size = Get32(r + 24);
    e.nameLength = Get16(r + 28);
    const uint16_t extra = Get16(r + 30);
    const uint16_t comment = Get16(r + 32);
    e.offset = Get32(r + 42);
    const uint8_t* x = r + 46 + e.nameLength;
    const uint8_t* xEnd = x + extra;
    while (x + 4 <= xEnd) {
      const uint16_t id = Get16(x);
      const uint16_t length = Get16(x + 2);
      const uint8_t* v = x + 4;
      if (id == 1) {
        if (e.size == 0xFFFFFFFF) { e.size = Get64(v); v += 8; }
        if (e.compressed == 0xFFFFFFFF) { e.compressed = Get64(v); v += 8; }
        if (e.offset == 0xFFFFFFFF) e.offset = Get64(v);
      }
      x += 4 + length;
    }
    list.push_back(e);
    at += 46 + e.nameLength + extra + comment;
  }
  return list;
}

// Runs body(worker) on workers threads, the calling one included.
template <typename Body>
void OnWorkers(unsigned workers, Body body) {
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(body, w);
  body(0u);
  for (std::thread& t : threads) t.join();
}

// Hands out entries to workers a few at a time.
class Dealer {
 public:
  explicit Dealer(size_t count) : count_(count) {}
  bool Next(size_t& begin, size_t& end) {
    begin = next_.fetch_add(kBatch);
    if (begin >= count_) return false;
    end = std::min(count_, begin + kBatch);
    return true;
  }

 private:
  static constexpr size_t kBatch = 4;
  size_t count_;
  std::atomic<size_t> next_{0};
};

// The read limit: the listing read from the end of the file, then every
// entry's data read in pieces of at most 1 MiB and inflated into a buffer
// of its own, allocated at its size and not zero-filled. 0 when it read
// the archive whole.
int ReadLimit(const std::string& path, unsigned workers) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  const off_t fileSize = ::lseek(fd, 0, SEEK_END);
  std::vector<LimitEntry> list = ListForLimit(fd, static_cast<uint64_t>(fileSize));
  if (list.empty()) {
    ::close(fd);
    return 2;
  }
  std::vector<std::unique_ptr<uint8_t[]>> buffers(list.size());
  std::atomic<bool> ok{true};
  Dealer dealer(list.size());
  OnWorkers(workers, [&](unsigned) {
    constexpr size_t kPiece = size_t{1} << 20;
    std::vector<uint8_t> piece(kPiece);
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    size_t begin = 0;
    size_t end = 0;
    while (dealer.Next(begin, end)) {
      for (size_t i = begin; i < end; ++i) {
        const LimitEntry& e = list[i];
        uint8_t header[30];
        if (!PreadAll(fd, header, 30, e.offset)) {
          ok = false;
          continue;
        }
        uint64_t at = e.offset + 30 + Get16(header + 26) + Get16(header + 28);
        buffers[i].reset(new uint8_t[std::max<uint64_t>(e.size, 1)]);
        uint8_t* out = buffers[i].get();
        inflateReset(&stream);
        stream.next_out = out;
        stream.avail_out = static_cast<uInt>(e.size);
        uint64_t left = e.compressed;
        while (left > 0) {
          const size_t n = static_cast<size_t>(std::min<uint64_t>(left, kPiece));
          if (!PreadAll(fd, piece.data(), n, at)) break;
          at += n;
          left -= n;
          if (e.method == 0) {
            std::memcpy(out, piece.data(), n);
            out += n;
            continue;
          }
          stream.next_in = piece.data();
          stream.avail_in = static_cast<uInt>(n);
          if (inflate(&stream, Z_NO_FLUSH) < 0) break;
        }
        if (left != 0) ok = false;
      }
    }
    inflateEnd(&stream);
  });
  ::close(fd);
  return ok ? 0 : 3;
}

struct Deflated {
  std::vector<uint8_t> data;
  uint32_t crc = 0;
};

// The write limit: the entries deflated at level 9 in parallel, then local
// headers and data, the central directory and the end records (zip64 for
// more than 65535 entries) written into the file. 0 when written whole.
int WriteLimit(const bcfcommon::FileMap& entries, const std::string& path,
               unsigned workers) {
  std::vector<const bcfcommon::FileMap::value_type*> order;
  for (const auto& entry : entries) order.push_back(&entry);
  std::vector<Deflated> deflated(order.size());
  Dealer dealer(order.size());
  OnWorkers(workers, [&](unsigned) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    size_t begin = 0;
    size_t end = 0;
    while (dealer.Next(begin, end)) {
      for (size_t i = begin; i < end; ++i) {
        const std::vector<uint8_t>& in = order[i]->second;
        Deflated& d = deflated[i];
        d.crc = static_cast<uint32_t>(crc32_z(0, in.data(), in.size()));
        deflateReset(&stream);
        d.data.resize(deflateBound(&stream, in.size()));
        stream.next_in = const_cast<Bytef*>(in.data());
        stream.avail_in = static_cast<uInt>(in.size());
        stream.next_out = d.data.data();
        stream.avail_out = static_cast<uInt>(d.data.size());
        deflate(&stream, Z_FINISH);
        d.data.resize(d.data.size() - stream.avail_out);
      }
    }
    deflateEnd(&stream);
  });

  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 1;
  bool ok = true;
  auto writeAll = [&](const uint8_t* data, size_t size) {
    while (ok && size > 0) {
      const ssize_t n = ::write(fd, data, size);
      if (n <= 0) ok = false;
      else { data += n; size -= static_cast<size_t>(n); }
    }
  };
  std::vector<uint8_t> central;
  std::vector<uint8_t> header;
  uint64_t offset = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string& name = order[i]->first;
    const Deflated& d = deflated[i];
    const uint64_t size = order[i]->second.size();
    header.clear();
    Put32(header, 0x04034b50);
    Put16(header, 20);
    Put16(header, 0x0800);
    Put16(header, 8);
    Put32(header, 0);
    Put32(header, d.crc);
    Put32(header, static_cast<uint32_t>(d.data.size()));
    Put32(header, static_cast<uint32_t>(size));
    Put16(header, static_cast<uint32_t>(name.size()));
    Put16(header, 0);
    header.insert(header.end(), name.begin(), name.end());
    writeAll(header.data(), header.size());
    writeAll(d.data.data(), d.data.size());
    Put32(central, 0x02014b50);
    Put16(central, 20);
    Put16(central, 20);
    Put16(central, 0x0800);
    Put16(central, 8);
    Put32(central, 0);
    Put32(central, d.crc);
    Put32(central, static_cast<uint32_t>(d.data.size()));
    Put32(central, static_cast<uint32_t>(size));
    Put16(central, static_cast<uint32_t>(name.size()));
    Put32(central, 0);  // extra and comment lengths
    Put32(central, 0);  // disk, internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, static_cast<uint32_t>(offset));
    central.insert(central.end(), name.begin(), name.end());
    offset += header.size() + d.data.size();
  }
  const uint64_t count = order.size();
  const uint64_t centralSize = central.size();
  if (count > 0xFFFF) {
    Put32(central, 0x06064b50);
    Put64(central, 44);
    Put32(central, (45 << 16) | 45);
    Put64(central, 0);  // the disks
    Put64(central, count);
    Put64(central, count);
    Put64(central, centralSize);
    Put64(central, offset);
    Put32(central, 0x07064b50);
    Put32(central, 0);
    Put64(central, offset + centralSize);
    Put32(central, 1);
  }
  Put32(central, 0x06054b50);
  Put32(central, 0);
  Put16(central, static_cast<uint32_t>(std::min<uint64_t>(count, 0xFFFF)));
  Put16(central, static_cast<uint32_t>(std::min<uint64_t>(count, 0xFFFF)));
  Put32(central, static_cast<uint32_t>(centralSize));
  Put32(central, static_cast<uint32_t>(offset));
  Put16(central, 0);
  writeAll(central.data(), central.size());
  ok = ::close(fd) == 0 && ok;
  return ok ? 0 : 2;
}

// ---- Child processes ----

// Runs this program again as a fresh process (so that nothing of this
// process's heap counts) with the given arguments, and returns the child's
// time and status and its peak resident memory.
Measurement InChild(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::vector<std::string> all = {"bcf_bench", "--child",
                                    std::to_string(fds[1])};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  Measurement m;
  ssize_t n = read(fds[0], &m, sizeof(m));
  close(fds[0]);
  int wstatus = 0;
  struct rusage usage;
  wait4(pid, &wstatus, 0, &usage);
  if (n != static_cast<ssize_t>(sizeof(m))) return {};
  if (m.peak_kib == 0) m.peak_kib = usage.ru_maxrss;
  return m;
}

// The entries of the archive at path, for the write limit.
bcfcommon::FileMap EntriesOf(const std::string& path) {
  bcfcommon::FileReadResult file = bcfcommon::ReadFile(path);
  if (!file.ok) return {};
  return bcfcommon::ReadZip(file.bytes).entries;
}

// The child's side: runs one measurement and sends it through the pipe.
// Modes: read, write (the project), readlimit, writelimit.
int RunChild(int fd, const std::string& mode, const std::string& input,
             const std::string& output, unsigned workers,
             bcf30::Version version) {
  Measurement m;
  if (mode == "read") {
    bcfcommon::SetWorkerLimit(workers);
    double start = Now();
    bcf30::ReadResult read = bcf30::Reader::Create()->Read(input);
    m.seconds = Now() - start;
    m.status = static_cast<int>(read.status);
  } else if (mode == "readlimit") {
    double start = Now();
    m.status = ReadLimit(input, workers);
    m.seconds = Now() - start;
  } else if (mode == "writelimit") {
    bcfcommon::FileMap entries = EntriesOf(input);
    double start = Now();
    m.status = entries.empty() ? 1 : WriteLimit(entries, output, workers);
    m.seconds = Now() - start;
  } else {
    bcf30::ReadResult read = bcf30::Reader::Create()->Read(input);
    if (!read.bcf) {
      m.status = 100 + static_cast<int>(read.status);
    } else {
      bcfcommon::SetWorkerLimit(workers);
      double start = Now();
      bcf30::WriteStatus status =
          bcf30::Writer::Create()->Write(*read.bcf, output, version);
      m.seconds = Now() - start;
      m.status = static_cast<int>(status);
    }
  }
  m.peak_kib = OwnPeakKib();
  ssize_t n = write(fd, &m, sizeof(m));
  return n == static_cast<ssize_t>(sizeof(m)) ? 0 : 1;
}

// The repeats of one measurement: median and spread of the times, the
// largest peak, and the status of the first run that differs from 0 (or 0).
struct Summary {
  double median = 0;
  double min = 0;
  double max = 0;
  long peak_kib = 0;
  int status = 0;
};

Summary Repeat(int repeat, const std::vector<std::string>& args) {
  std::vector<double> times;
  Summary s;
  for (int i = 0; i < repeat; ++i) {
    Measurement m = InChild(args);
    times.push_back(m.seconds);
    s.peak_kib = std::max(s.peak_kib, m.peak_kib);
    if (s.status == 0) s.status = m.status;
  }
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  s.median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  s.min = times.front();
  s.max = times.back();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 8 && std::strcmp(argv[1], "--child") == 0) {
    const bcf30::VersionRow* row = bcf30::FindVersionByName(argv[7]);
    if (row == nullptr) return 2;
    return RunChild(std::atoi(argv[2]), argv[3], argv[4], argv[5],
                    static_cast<unsigned>(std::atoi(argv[6])), row->version);
  }
  size_t topics = 2000;
  std::string archive;
  int repeat = 5;
  unsigned workers = 0;
  std::string version = "3.0";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--topics" && i + 1 < argc) {
      topics = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--archive" && i + 1 < argc) {
      archive = argv[++i];
    } else if (arg == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--workers" && i + 1 < argc) {
      workers = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else if (arg == "--version" && i + 1 < argc &&
               bcf30::FindVersionByName(argv[i + 1]) != nullptr) {
      version = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: %s [--topics N] [--archive PATH] [--repeat R] "
                   "[--workers W] [--version 1.0|2.0|2.1|3.0]\n",
                   argv[0]);
      return 2;
    }
  }
  const bcf30::Version written = bcf30::FindVersionByName(version)->version;

  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() /
                 ("bcf-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (!archive.empty()) {
    // The read measured is that of an archive in the version asked for:
    // one in another version is written in it first.
    bcfcommon::FileReadResult file = bcfcommon::ReadFile(archive);
    const bcfcommon::VersionInfo info = bcfcommon::ReadVersionFile(
        file.ok ? bcfcommon::ReadZip(file.bytes).entries : bcfcommon::FileMap());
    const bcf30::VersionRow* row = bcf30::FindVersion(info.id);
    if (row == nullptr || row->version != written) {
      bcf30::ReadResult read = bcf30::Reader::Create()->Read(archive);
      const std::string converted = (dir / "converted.bcfzip").string();
      const bcf30::WriteStatus status =
          read.bcf ? bcf30::Writer::Create()->Write(*read.bcf, converted,
                                                    written)
                   : bcf30::WriteStatus::CannotWriteFile;
      if (status != bcf30::WriteStatus::Success &&
          status != bcf30::WriteStatus::PartiallyWritten) {
        std::fprintf(stderr, "%s: cannot write %s as BCF %s\n", argv[0],
                     archive.c_str(), version.c_str());
        return 1;
      }
      std::printf("%s is BCF %s: written as BCF %s into %s\n",
                  archive.c_str(), row != nullptr ? row->name : "?",
                  version.c_str(), converted.c_str());
      archive = converted;
    }
  }
  if (archive.empty()) {
    archive = (dir / "synthetic.bcfzip").string();
    std::unique_ptr<bcf30::BCF> model = bcfbench::MakeSyntheticModel(topics, 1);
    const bcf30::WriteStatus status =
        bcf30::Writer::Create()->Write(*model, archive, written);
    if (status != bcf30::WriteStatus::Success &&
        status != bcf30::WriteStatus::PartiallyWritten) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], archive.c_str());
      return 1;
    }
  }

  uint64_t uncompressed = 0;
  {
    bcfcommon::FileReadResult file = bcfcommon::ReadFile(archive);
    if (!file.ok) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], archive.c_str());
      return 1;
    }
    bcfcommon::ZipReadResult unzipped = bcfcommon::ReadZip(file.bytes);
    for (const auto& [name, bytes] : unzipped.entries) uncompressed += bytes.size();
    std::printf(
        "archive: %s (BCF %s), %.1f MB on disk, %zu entries, %.1f MB "
        "uncompressed; %d repeats, times are median [min, max]\n",
        archive.c_str(), version.c_str(), file.bytes.size() / 1e6,
        unzipped.entries.size(), uncompressed / 1e6, repeat);
  }

  const unsigned all = workers != 0 ? workers : bcfcommon::WorkerCount();
  const std::string output = (dir / "written.bcfzip").string();
  const std::string limitOutput = (dir / "limit.bcfzip").string();
  const double size = static_cast<double>(std::max<uint64_t>(uncompressed, 1));
  std::printf("%-6s %7s %23s %23s %6s %9s %9s %6s\n", "phase", "workers",
              "project s", "limit s", "ratio", "peak/size", "limit pk",
              "status");
  const unsigned counts[2] = {1, all};
  double speedup[2][2] = {};  // [phase][project, limit]
  for (int phase = 0; phase < 2; ++phase) {
    const bool reading = phase == 0;
    double times[2][2] = {};
    for (int k = 0; k < 2; ++k) {
      const std::string w = std::to_string(counts[k]);
      Summary project = Repeat(
          repeat, {reading ? "read" : "write", archive, output, w, version});
      Summary limit =
          Repeat(repeat, {reading ? "readlimit" : "writelimit", archive,
                          limitOutput, w, version});
      times[k][0] = project.median;
      times[k][1] = limit.median;
      char p[64];
      char l[64];
      std::snprintf(p, sizeof(p), "%.3f [%.3f, %.3f]", project.median,
                    project.min, project.max);
      std::snprintf(l, sizeof(l), "%.3f [%.3f, %.3f]", limit.median,
                    limit.min, limit.max);
      std::printf("%-6s %7u %23s %23s %6.2f %9.2f %9.2f %3d/%d\n",
                  reading ? "read" : "write", counts[k], p, l,
                  project.median / limit.median,
                  project.peak_kib * 1024.0 / size,
                  limit.peak_kib * 1024.0 / size, project.status,
                  limit.status);
    }
    speedup[phase][0] = times[0][0] / times[1][0];
    speedup[phase][1] = times[0][1] / times[1][1];
  }
  std::printf(
      "speed-up 1 -> %u workers: read %.2fx (limit %.2fx), write %.2fx "
      "(limit %.2fx)\n",
      all, speedup[0][0], speedup[0][1], speedup[1][0], speedup[1][1]);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
