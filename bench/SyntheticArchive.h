// Synthetic BCF 3.0 models for the benchmark and the main job: N topics,
// each with a few comments and two viewpoints of 50 components, clipping
// planes and an incompressible snapshot of about 30 KB.

#ifndef BCF_BENCH_SYNTHETICARCHIVE_H_
#define BCF_BENCH_SYNTHETICARCHIVE_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "bcf/bcf30/BCF.h"

namespace bcfbench {

// The same count and seed give the same model.
std::unique_ptr<bcf30::BCF> MakeSyntheticModel(size_t topics, uint64_t seed);

}  // namespace bcfbench

#endif  // BCF_BENCH_SYNTHETICARCHIVE_H_
