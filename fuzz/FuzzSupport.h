// What the fuzz targets share: limits that keep one input cheap, the
// round trip every archive that reads must survive, and the valid
// archives into which the entry targets put their input.

#ifndef BCF_FUZZ_FUZZSUPPORT_H_
#define BCF_FUZZ_FUZZSUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bcf/archive/Reader.h"
#include "bcf/common/FileMap.h"

namespace bcffuzz {

// Lowers the zip and XML limits far below their defaults, so that one
// input never takes more than some hundred MB, and runs the tasks on the
// calling thread, so that a finding replays alike.
void Prepare();

// Reads the archive. When it reads (status 0 or 5), writes the model back
// in the archive's own version and in 3.0 and reads each of those: a
// written archive that does not read (or a write that fails) aborts.
void CheckArchive(const std::vector<uint8_t>& archive);

// The entries of a small but complete model written in version.
const bcfcommon::FileMap& BaseEntries(bcf30::Version version);

std::vector<uint8_t> Zip(const bcfcommon::FileMap& entries);

// The versions the entry targets cover, in the order the first input byte
// selects them.
inline constexpr bcf30::Version kVersions[] = {
    bcf30::Version::BCF30, bcf30::Version::BCF21, bcf30::Version::BCF20,
    bcf30::Version::BCF10};

// One kind of XML entry: how the targets and the seed maker find it.
struct EntryKind {
  const char* name;  // the target's name after "fuzz_entry_"
  // The versions whose archives have such an entry.
  std::vector<bcf30::Version> versions;
  // True for an entry name of this kind (names are lower-case).
  bool (*matches)(const std::string& entry);
  // The name the input takes in a base archive that holds none.
  const char* fallback;
};

const std::vector<EntryKind>& EntryKinds();
const EntryKind* FindEntryKind(const std::string& name);

// The first entry of kind in entries (sorted by name), or kind's fallback.
std::string EntryOfKind(const EntryKind& kind,
                        const bcfcommon::FileMap& entries);

}  // namespace bcffuzz

#endif  // BCF_FUZZ_FUZZSUPPORT_H_
