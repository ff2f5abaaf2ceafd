// The writing process that the archive write tests start, fail and kill:
// a fresh process, so that its task pool was never copied by a fork.
//
//   archive_write_child full-disk VERSION LIMIT TARGET
//     writes a model of 60 topics with every write past LIMIT bytes
//     failing as on a full disk; exits 0 when the writer reported
//     CannotWriteFile.
//   archive_write_child loop TARGET
//     prints "ready" once its model of 150 topics is built, then writes it
//     to TARGET again and again until it is killed.
//   archive_write_child once TARGET
//     as loop, but writes once and then waits to be killed.

#include <signal.h>
#include <unistd.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bcf/archive/Writer.h"
#include "bench/SyntheticArchive.h"

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "full-disk") == 0) {
    std::unique_ptr<bcf30::BCF> model = bcfbench::MakeSyntheticModel(60, 5);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::strtoull(argv[3], nullptr, 10);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    const auto version = static_cast<bcf30::Version>(std::atoi(argv[2]));
    const bcf30::WriteStatus status =
        bcf30::Writer::Create()->Write(*model, std::string(argv[4]), version);
    return status == bcf30::WriteStatus::CannotWriteFile ? 0 : 1;
  }
  const bool once = argc == 3 && std::strcmp(argv[1], "once") == 0;
  if (once || (argc == 3 && std::strcmp(argv[1], "loop") == 0)) {
    std::unique_ptr<bcf30::BCF> model = bcfbench::MakeSyntheticModel(150, 8);
    std::unique_ptr<bcf30::Writer> writer = bcf30::Writer::Create();
    std::printf("ready\n");
    std::fflush(stdout);
    do {
      static_cast<void>(
          writer->Write(*model, std::string(argv[2]), bcf30::Version::BCF30));
    } while (!once);
    for (;;) ::pause();
  }
  return 2;
}
