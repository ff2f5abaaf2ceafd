// One XML entry of a valid archive: the first input byte selects the
// version of the archive (among those that have the entry kind), the rest
// becomes the entry. The archive is zipped anew, so that every mutation
// reaches the XML readers. Built once per kind (BCF_FUZZ_ENTRY).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"

namespace {

const bcffuzz::EntryKind* gKind = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bcffuzz::Prepare();
  gKind = bcffuzz::FindEntryKind(BCF_FUZZ_ENTRY);
  if (gKind == nullptr) {
    std::fprintf(stderr, "no entry kind %s\n", BCF_FUZZ_ENTRY);
    std::abort();
  }
  for (bcf30::Version version : gKind->versions) {
    static_cast<void>(bcffuzz::BaseEntries(version));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bcf30::Version version =
      gKind->versions[data[0] % gKind->versions.size()];
  bcfcommon::FileMap entries = bcffuzz::BaseEntries(version);
  entries[bcffuzz::EntryOfKind(*gKind, entries)] =
      std::vector<uint8_t>(data + 1, data + size);
  bcffuzz::CheckArchive(bcffuzz::Zip(entries));
  return 0;
}
