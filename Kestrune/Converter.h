// The bodies of the entry points, each in the phases that the benchmark
// times on their own. Every function runs on the host's thread; a failed
// check throws CheckFailure and the host's and the library's exceptions
// pass through: the entry points turn all of them into ConversionError.

#ifndef KESTRUNE_CONVERTER_H_
#define KESTRUNE_CONVERTER_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kestrune/BCFConverter.h"
#include "bcf/archive/Reader.h"
#include "bcf/bcf30/BCF.h"

namespace BCFConverter {

// Export. The writer's version of a host version; no value for any
// number but 1000, 2000, 2100 and 3000.
std::optional<bcf30::Version> ToWriterVersion(Version version);
// The BCF 3.0 model of the entries (the conversion, with the host's image
// encoding).
std::unique_ptr<bcf30::BCF> BuildExportModel(
    const STW::ConstRefList<ANX::MarkupEntry>& entries, bool useExternalIds,
    IOperationUtility& utility, IIfcIdOperation& ifcIds,
    ICameraOperation& cameras, VDK::CaptureInterface& capture);
// Writes the model: 0 when the writer wrote it (whole or with omissions),
// ConversionError otherwise.
int WriteExportModel(const bcf30::BCF& root, const PWY::Location& target,
                     bcf30::Version version);
// Both, for an accepted version; ConversionError without writing for any
// other.
int DoExport(const STW::ConstRefList<ANX::MarkupEntry>& entries,
             const PWY::Location& target, Version version, bool useExternalIds,
             IOperationUtility& utility, IIfcIdOperation& ifcIds,
             ICameraOperation& cameras, VDK::CaptureInterface& capture);

// Import. The file's bytes; empty when it cannot be opened or read.
std::vector<uint8_t> ReadWholeFile(const PWY::Location& location);
// The usage code of the archive's version (1000 ... 3000, 0 when the
// version file cannot be told). Throws on bytes that are not a zip.
uint32_t ProbeVersionCode(const std::vector<uint8_t>& archive);
// The archive read into a BCF 3.0 model; null unless the reader read it
// whole or with omissions.
std::unique_ptr<bcf30::BCF> ReadImportModel(const std::vector<uint8_t>& archive);
// Everything after the read: interfaces, ownership, duplicates,
// relationship data, tag sets and the merge.
int MergeImportModel(bcf30::BCF& root, const PWY::Location& source,
                     const STW::Ref<MDL::Project>& project, ImportMode mode,
                     const OV::Optional<RelationshipTables>& tables,
                     const OV::Optional<bool>& cameraFlag,
                     const ConverterInterfaceProvider& provider,
                     STW::RefList<ANX::MarkupEntry>& touched,
                     const UserContacts& contacts, bool& skipped);
// Read and merge; the archive's bytes are released after the read.
int DoImport(const PWY::Location& source, std::vector<uint8_t> archive,
             const STW::Ref<MDL::Project>& project, ImportMode mode,
             const OV::Optional<RelationshipTables>& tables,
             const OV::Optional<bool>& cameraFlag,
             const ConverterInterfaceProvider& provider,
             STW::RefList<ANX::MarkupEntry>& touched,
             const UserContacts& contacts, bool& skipped);

// The time-zone folder found at load: special location 2 with "tzdata"
// appended (empty when it could not be told). The date library of this
// platform reads the system's zone database and is not pointed anywhere.
const std::string& GetTimeZoneFolder();

}  // namespace BCFConverter

#endif  // KESTRUNE_CONVERTER_H_
