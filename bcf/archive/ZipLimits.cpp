#include "bcf/archive/Zip.h"

#include <atomic>

namespace bcfcommon {

namespace {

// One atomic per limit, so setting them while archives are read is safe;
// a listing reads all three once as it starts.
std::atomic<uint64_t> gMaxEntrySize{ZipLimits{}.maxEntrySize};
std::atomic<uint64_t> gMaxTotalSize{ZipLimits{}.maxTotalSize};
std::atomic<uint64_t> gMaxEntryCount{ZipLimits{}.maxEntryCount};

}  // namespace

ZipLimits GetZipLimits() {
  ZipLimits limits;
  limits.maxEntrySize = gMaxEntrySize.load();
  limits.maxTotalSize = gMaxTotalSize.load();
  limits.maxEntryCount = gMaxEntryCount.load();
  return limits;
}

void SetZipLimits(const ZipLimits& limits) {
  gMaxEntrySize.store(limits.maxEntrySize);
  gMaxTotalSize.store(limits.maxTotalSize);
  gMaxEntryCount.store(limits.maxEntryCount);
}

}  // namespace bcfcommon
