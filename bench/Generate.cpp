// Writes a synthetic BCF 3.0 archive: bcf_generate TOPICS OUTPUT [SEED]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bcf/archive/Writer.h"
#include "bench/SyntheticArchive.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TOPICS OUTPUT [SEED]\n", argv[0]);
    return 2;
  }
  try {
    size_t topics = std::strtoull(argv[1], nullptr, 10);
    uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    std::unique_ptr<bcf30::BCF> model = bcfbench::MakeSyntheticModel(topics, seed);
    bcf30::WriteStatus status = bcf30::Writer::Create()->Write(
        *model, std::string(argv[2]), bcf30::Version::BCF30);
    if (status != bcf30::WriteStatus::Success) {
      std::fprintf(stderr, "%s: writing %s failed (status %u)\n", argv[0],
                   argv[2], static_cast<unsigned>(status));
      return 1;
    }
    std::printf("wrote %zu topics to %s\n", topics, argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}
