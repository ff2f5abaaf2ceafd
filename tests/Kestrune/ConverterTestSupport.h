// Shared helpers of the converter tests: running Export and Import on a
// demo host, reading and validating what was written, building small
// archives in code, and describing a host's entries so that two states
// can be compared.

#ifndef BCF_TESTS_KESTRUNE_CONVERTERTESTSUPPORT_H_
#define BCF_TESTS_KESTRUNE_CONVERTERTESTSUPPORT_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Kestrune/BCFConverter.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/FileMap.h"
#include "host/demo/DemoHost.h"

namespace kestrunetest {

namespace fs = std::filesystem;

// Export of every entry of the host.
int ExportAll(demo::DemoHost& host, const fs::path& target,
              BCFConverter::Version version = BCFConverter::Version::BCF30,
              bool useExternalIds = false);

struct ImportOutcome {
  int result = 0;
  STW::RefList<ANX::MarkupEntry> touched;
  bool skipped = false;
};

ImportOutcome ImportFile(
    demo::DemoHost& host, const fs::path& source,
    BCFConverter::ImportMode mode = BCFConverter::ImportMode::Interactive,
    const OV::Optional<BCFConverter::RelationshipTables>& tables = {},
    const OV::Optional<bool>& cameraFlag = {});

// The usage events recorded so far, as (direction, version) pairs.
std::vector<std::pair<uint32_t, uint32_t>> UsageEvents();

// The unzipped entries of an archive file.
bcfcommon::FileMap ArchiveEntries(const fs::path& archive);
// The archive read by the library's reader (null unless read); expects it
// read whole unless withOmissions is set.
std::unique_ptr<bcf30::BCF> ReadModel(const fs::path& archive,
                                      bool withOmissions = false);
// Every XML entry validated against the published 3.0 schemas: the
// messages of the entries that do not validate, empty when all do.
std::string ValidateArchive(const fs::path& archive,
                            const fs::path& schemas);
// Writes the root as a BCF 3.0 archive.
void WriteModel(const bcf30::BCF& root, const fs::path& target);

// Width and height of PNG bytes (0, 0 when they are not PNG).
std::pair<uint32_t, uint32_t> PngSize(const std::vector<uint8_t>& png);

// A root with a project and the lists the demo host knows (and the extra
// values given), for archives built in code.
std::unique_ptr<bcf30::BCF> NewRoot(
    const std::vector<std::string>& extraUsers = {},
    const std::vector<std::string>& extraStatuses = {});
// A topic of root with the given Guid text and title; type "Error",
// status "Open", created 2024-05-01T10:00:00Z by "Lead Architect".
bcf30::Topic& AddTopic(bcf30::BCF& root, const char* guid, const char* title);

// Adds a viewpoint of that Guid to topic, selecting the components of the
// IFC GUID texts, with a perspective camera and the visibility given.
void AddViewpoint(bcf30::Topic& topic, const char* guid,
                  const std::vector<std::string>& selection,
                  const std::vector<std::string>& exceptions = {},
                  bool defaultVisibility = true);

// One line per entry of the host (in the set's order) with every field
// the converter reads or writes, its comments, views and elements.
std::vector<std::string> Describe(const demo::DemoHost& host);

// The number of objects in the host's database.
size_t ObjectCount();

}  // namespace kestrunetest

#endif  // BCF_TESTS_KESTRUNE_CONVERTERTESTSUPPORT_H_
