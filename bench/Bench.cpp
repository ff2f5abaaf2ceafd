// Reads and writes a BCF archive with one worker and with all workers,
// each measurement in a child process of its own, and prints time, MB/s of
// uncompressed archive content, and peak memory.
//
//   bcf_bench [--topics N] [--archive PATH] [--repeat R] [--workers W]
//             [--version V]
//
// W is the worker count compared with one worker (default: all the
// hardware's threads). V, 2.1 or 3.0 (the default), is the version the
// archive is written in: reading a 2.1 archive includes the upgrade into
// the 3.0 model, writing one the conversion from it.
// Without --archive a synthetic archive of N topics (default 2000) is
// generated in that version into a temporary file first.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bcf/archive/FileIo.h"
#include "bcf/archive/Reader.h"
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

// The child's side: runs one measurement and sends it through the pipe.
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

Measurement MeasureRead(const std::string& path, unsigned workers,
                        const std::string& version) {
  return InChild({"read", path, "-", std::to_string(workers), version});
}

Measurement MeasureWrite(const std::string& input, const std::string& output,
                         unsigned workers, const std::string& version) {
  return InChild({"write", input, output, std::to_string(workers), version});
}

// The best of repeat runs: the least disturbed by the machine's noise.
template <typename Run>
Measurement Best(int repeat, Run run) {
  Measurement best;
  for (int i = 0; i < repeat; ++i) {
    Measurement m = run();
    if (i == 0 || (m.status == best.status && m.seconds < best.seconds)) {
      best = m;
    }
  }
  return best;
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
  int repeat = 3;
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
               (std::strcmp(argv[i + 1], "2.1") == 0 ||
                std::strcmp(argv[i + 1], "3.0") == 0)) {
      version = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: %s [--topics N] [--archive PATH] [--repeat R] "
                   "[--workers W] [--version 2.1|3.0]\n",
                   argv[0]);
      return 2;
    }
  }
  const bcf30::Version written = bcf30::FindVersionByName(version)->version;

  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() /
                 ("bcf-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (archive.empty()) {
    archive = (dir / "synthetic.bcfzip").string();
    std::unique_ptr<bcf30::BCF> model = bcfbench::MakeSyntheticModel(topics, 1);
    if (bcf30::Writer::Create()->Write(*model, archive, written) !=
        bcf30::WriteStatus::Success) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], archive.c_str());
      return 1;
    }
  }

  uint64_t uncompressed = 0;
  size_t entries = 0;
  {
    bcfcommon::FileReadResult file = bcfcommon::ReadFile(archive);
    if (!file.ok) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], archive.c_str());
      return 1;
    }
    bcfcommon::ZipReadResult unzipped = bcfcommon::ReadZip(file.bytes);
    for (const auto& [name, bytes] : unzipped.entries) uncompressed += bytes.size();
    entries = unzipped.entries.size();
    std::printf(
        "archive: %s (BCF %s), %.1f MB on disk, %zu entries, %.1f MB "
        "uncompressed\n",
        archive.c_str(), version.c_str(), file.bytes.size() / 1e6, entries,
        uncompressed / 1e6);
  }

  const unsigned all = workers != 0 ? workers : bcfcommon::WorkerCount();
  const std::string output = (dir / "written.bcfzip").string();
  std::printf("%-6s %8s %10s %10s %12s %10s %7s\n", "phase", "workers",
              "seconds", "MB/s", "peak MB", "peak/size", "status");
  double read_times[2] = {0, 0};
  double write_times[2] = {0, 0};
  const unsigned worker_counts[2] = {1, all};
  for (int k = 0; k < 2; ++k) {
    unsigned w = worker_counts[k];
    Measurement r = Best(repeat, [&] { return MeasureRead(archive, w, version); });
    read_times[k] = r.seconds;
    std::printf("%-6s %8u %10.3f %10.1f %12.1f %10.2f %7d\n", "read", w,
                r.seconds, uncompressed / 1e6 / r.seconds, r.peak_kib / 1024.0,
                r.peak_kib * 1024.0 / uncompressed, r.status);
  }
  for (int k = 0; k < 2; ++k) {
    unsigned w = worker_counts[k];
    Measurement m = Best(repeat, [&] {
      return MeasureWrite(archive, output, w, version);
    });
    write_times[k] = m.seconds;
    std::printf("%-6s %8u %10.3f %10.1f %12.1f %10s %7d\n", "write", w,
                m.seconds, uncompressed / 1e6 / m.seconds, m.peak_kib / 1024.0,
                "-", m.status);
  }
  std::printf("speed-up with %u workers: read %.1fx, write %.1fx\n", all,
              read_times[0] / read_times[1], write_times[0] / write_times[1]);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
