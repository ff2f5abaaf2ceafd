// Times the converter on the demo host scaled to N entries (each with two
// comments and one 3D view of 50 highlighted elements and a 320 x 240
// picture): an export and an import, each with one worker and with all,
// each measurement in a fresh process. For every run it prints the time of
// each phase: the conversion on the host's thread, the host's image
// encoding (export) or decoding (import), and the archive write or read;
// and the process's peak memory, with the part the host model took before.
//
//   kestrune_bench [--entries N] [--repeat R] [--workers W]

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

#include "Kestrune/Converter.h"
#include "bcf/common/Tasks.h"
#include "bench/ScaledHost.h"
#include "host/PXM/Image.h"
#include "host/demo/DemoHost.h"

namespace {

namespace fs = std::filesystem;

struct Measurement {
  double conversion = 0;  // seconds, images aside
  double images = 0;      // the host's encoding or decoding
  double archive = 0;     // the archive write or read
  long baseKib = 0;       // peak memory once the host model was built
  long peakKib = 0;
  int status = -1;
};

double Now() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

long PeakKib() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double CodecSeconds(bool encode) {
  const Rasterly::CodecTimes times = Rasterly::GetCodecTimes();
  return (encode ? times.encodeNanoseconds : times.decodeNanoseconds) / 1e9;
}

Measurement ExportOnce(size_t entries, unsigned workers, const std::string& out) {
  Measurement m;
  demo::DemoHost host(false);
  kestrunebench::AddScaledElements(host);
  kestrunebench::AddScaledEntries(host, entries);
  const STW::ConstRefList<ANX::MarkupEntry> list = host.GetEntries();
  m.baseKib = PeakKib();
  bcfcommon::SetWorkerLimit(workers);
  Rasterly::ResetCodecTimes();
  const double start = Now();
  std::unique_ptr<bcf30::BCF> root = BCFConverter::BuildExportModel(
      list, false, host.Utility(), host.IfcIds(), host.Cameras(), host.Capture());
  const double built = Now();
  m.images = CodecSeconds(true);
  m.conversion = built - start - m.images;
  m.status = BCFConverter::WriteExportModel(*root, PWY::Location(fs::path(out)),
                                            bcf30::Version::BCF30);
  m.archive = Now() - built;
  return m;
}

Measurement ImportOnce(size_t entries, unsigned workers, const std::string& in) {
  Measurement m;
  demo::DemoHost host(false);
  // The checks' record of every viewpoint the view builder was handed is
  // no part of a host.
  host.options().recordEntryViews = false;
  kestrunebench::AddScaledElements(host);
  std::vector<uint8_t> bytes = BCFConverter::ReadWholeFile(PWY::Location(fs::path(in)));
  m.baseKib = PeakKib();
  bcfcommon::SetWorkerLimit(workers);
  const double start = Now();
  std::unique_ptr<bcf30::BCF> root = BCFConverter::ReadImportModel(bytes);
  const double read = Now();
  std::vector<uint8_t>().swap(bytes);
  m.archive = read - start;
  if (root == nullptr) return m;
  Rasterly::ResetCodecTimes();
  STW::RefList<ANX::MarkupEntry> touched;
  bool skipped = false;
  const double merge = Now();
  m.status = BCFConverter::MergeImportModel(
      *root, PWY::Location(fs::path(in)), host.GetProject(),
      BCFConverter::ImportMode::Silent, {}, {}, host.Provider(), touched,
      host.GetContacts(), skipped);
  m.images = CodecSeconds(false);
  m.conversion = Now() - merge - m.images;
  if (m.status == 0 && touched.GetSize() != entries) m.status = 1;
  return m;
}

// Runs this program again as a fresh process, so that nothing of this
// process's heap counts, and returns the child's measurement.
Measurement InChild(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::vector<std::string> all = {"kestrune_bench", "--child",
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
  const ssize_t n = read(fds[0], &m, sizeof(m));
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  if (n != static_cast<ssize_t>(sizeof(m))) return {};
  m.peakKib = usage.ru_maxrss;
  return m;
}

int RunChild(int fd, const std::string& mode, size_t entries, unsigned workers,
             const std::string& file) {
  const Measurement m = mode == "export" ? ExportOnce(entries, workers, file)
                                         : ImportOnce(entries, workers, file);
  const ssize_t n = write(fd, &m, sizeof(m));
  return n == static_cast<ssize_t>(sizeof(m)) ? 0 : 1;
}

// The run with the least total time of repeat runs.
Measurement Best(int repeat, const std::vector<std::string>& args) {
  Measurement best;
  for (int i = 0; i < repeat; ++i) {
    const Measurement m = InChild(args);
    const double total = m.conversion + m.images + m.archive;
    if (i == 0 ||
        (m.status == 0 && total < best.conversion + best.images + best.archive)) {
      best = m;
    }
  }
  return best;
}

void Print(const char* direction, unsigned workers, const Measurement& m) {
  std::printf("%-7s %7u %11.3f %9.3f %9.3f %9.3f %9.1f %9.1f %7.2f %6d\n",
              direction, workers, m.conversion, m.images, m.archive,
              m.conversion + m.images + m.archive, m.baseKib / 1024.0,
              m.peakKib / 1024.0, m.archive > 0 ? m.conversion / m.archive : 0.0,
              m.status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7 && std::strcmp(argv[1], "--child") == 0) {
    return RunChild(std::atoi(argv[2]), argv[3], std::strtoull(argv[4], nullptr, 10),
                    static_cast<unsigned>(std::atoi(argv[5])), argv[6]);
  }
  size_t entries = 2000;
  int repeat = 3;
  unsigned workers = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--entries" && i + 1 < argc) {
      entries = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--workers" && i + 1 < argc) {
      workers = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else {
      std::fprintf(stderr, "usage: %s [--entries N] [--repeat R] [--workers W]\n",
                   argv[0]);
      return 2;
    }
  }
  const fs::path dir =
      fs::temp_directory_path() / ("kestrune-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string archive = (dir / "scaled.bcf").string();
  const unsigned all = workers != 0 ? workers : bcfcommon::WorkerCount();

  std::printf("model: %zu entries, each 2 comments and one 3D view of %zu "
              "elements with a %ux%u picture\n",
              entries, kestrunebench::kElementsPerEntry, kestrunebench::kImageWidth,
              kestrunebench::kImageHeight);
  std::printf("%-7s %7s %11s %9s %9s %9s %9s %9s %7s %6s\n", "phase", "workers",
              "conversion", "images", "archive", "total", "host MB", "peak MB",
              "conv/ar", "status");
  int failures = 0;
  double ratios[2][2] = {{0, 0}, {0, 0}};
  const unsigned counts[2] = {1, all};
  for (int k = 0; k < 2; ++k) {
    const Measurement m = Best(repeat, {"export", std::to_string(entries),
                                        std::to_string(counts[k]), archive});
    Print("export", counts[k], m);
    ratios[0][k] = m.archive > 0 ? m.conversion / m.archive : 0;
    failures += m.status != 0;
  }
  std::printf("archive: %.1f MB\n",
              fs::exists(archive) ? fs::file_size(archive) / 1e6 : 0.0);
  for (int k = 0; k < 2; ++k) {
    const Measurement m = Best(repeat, {"import", std::to_string(entries),
                                        std::to_string(counts[k]), archive});
    Print("import", counts[k], m);
    ratios[1][k] = m.archive > 0 ? m.conversion / m.archive : 0;
    failures += m.status != 0;
  }
  std::printf("conversion / archive phase (target at most 0.50): export %.2f "
              "(1 worker) %.2f (%u); import %.2f (1 worker) %.2f (%u)\n",
              ratios[0][0], ratios[0][1], all, ratios[1][0], ratios[1][1], all);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return failures == 0 ? 0 : 1;
}
