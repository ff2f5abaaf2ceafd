// Whole archive bytes: read, then written back and read again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bcffuzz::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bcffuzz::CheckArchive(std::vector<uint8_t>(data, data + size));
  return 0;
}
