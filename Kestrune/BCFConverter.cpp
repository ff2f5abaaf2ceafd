// The entry points: the usage record both write, the catching of every
// failure, and the start-up that finds the time-zone folder when the
// library is loaded.

#include "Kestrune/BCFConverter.h"

#include <exception>
#include <utility>

#include "Kestrune/Converter.h"
#include "bcf/archive/Reader.h"
#include "host/OV/Array.h"
#include "host/OV/Optional.h"
#include "host/PWY/FileSystem.h"
#include "host/TLB/Tallybook.h"

namespace BCFConverter {

namespace {

constexpr uint32_t kExportDirection = 1;
constexpr uint32_t kImportDirection = 0;

// Built on first use (the first use is safe from several threads), kept
// until the library is unloaded.
const TLB::UsageRecord& UsageRecord() {
  static const TLB::UsageRecord record(
      OV::Guid("D884BA51-86A4-4733-87D0-78E1E997497E"), 0);
  return record;
}

void RecordUsage(uint32_t direction, uint32_t version) {
  TLB::tallybook.AppendParameters(
      UsageRecord(), OV::Array<OV::Variant>{OV::Variant(direction),
                                            OV::Variant(version)});
}

std::string& TimeZoneFolder() {
  static std::string folder;
  return folder;
}

// The library's start-up: special location 2 with "tzdata" appended, kept
// as the time-zone folder. This platform's date library reads the system
// zone database and cannot be pointed elsewhere; nothing here touches
// dates, so a missing database shows on a call's first date conversion.
__attribute__((constructor)) void FindTimeZoneFolder() {
  try {
    PWY::Location location = PWY::GetFileSystem().GetSpecialLocation(2);
    if (location.IsEmpty()) return;
    location.AppendToLocal(PWY::Name(OV::UniString("tzdata")));
    TimeZoneFolder() = location.ToPath().ToCStr(OV::CC_UTF8);
  } catch (...) {
    // Failures of the start-up are not reported.
  }
}

}  // namespace

const std::string& GetTimeZoneFolder() { return TimeZoneFolder(); }

std::vector<uint8_t> ReadWholeFile(const PWY::Location& location) {
  PWY::File file(location);
  std::vector<uint8_t> bytes;
  uint64_t length = 0;
  if (file.Open(0, 2) != 0 || file.GetDataLength(length) != 0) {
    file.Close();
    return bytes;
  }
  bytes.resize(length);
  if (file.ReadBin(length, bytes.data()) != 0) bytes.clear();
  file.Close();
  return bytes;
}

uint32_t ProbeVersionCode(const std::vector<uint8_t>& archive) {
  std::unique_ptr<bcf30::Reader> reader = bcf30::Reader::Create();
  const bcf30::VersionResult probe = reader->GetVersion(archive);
  if (probe.status != bcf30::ReadStatus::Success || !probe.version) return 0;
  switch (*probe.version) {
    case bcf30::Version::BCF10:
      return static_cast<uint32_t>(Version::BCF10);
    case bcf30::Version::BCF20:
      return static_cast<uint32_t>(Version::BCF20);
    case bcf30::Version::BCF21:
      return static_cast<uint32_t>(Version::BCF21);
    case bcf30::Version::BCF30:
      return static_cast<uint32_t>(Version::BCF30);
  }
  return 0;
}

int Export(const STW::ConstRefList<ANX::MarkupEntry>& entries,
           const PWY::Location& target, Version version, bool useExternalIds,
           IOperationUtility& utility, IIfcIdOperation& ifcIds,
           ICameraOperation& cameras, VDK::CaptureInterface& capture) {
  try {
    RecordUsage(kExportDirection, static_cast<uint32_t>(version));
    return DoExport(entries, target, version, useExternalIds, utility, ifcIds,
                    cameras, capture);
  } catch (...) {
    return ConversionError;
  }
}

int Import(const PWY::Location& source, STW::Ref<MDL::Project> project,
           ImportMode mode, const OV::Optional<RelationshipTables>& tables,
           const OV::Optional<bool>& cameraFlag,
           const ConverterInterfaceProvider& provider,
           STW::RefList<ANX::MarkupEntry>& touched,
           const UserContacts& contacts, bool& skipped) {
  // Defined on every way out, a cancel and a failure included.
  skipped = false;
  try {
    std::vector<uint8_t> archive = ReadWholeFile(source);
    const uint32_t version = ProbeVersionCode(archive);
    RecordUsage(kImportDirection, version);
    return DoImport(source, std::move(archive), project, mode, tables, cameraFlag,
                    provider, touched, contacts, skipped);
  } catch (...) {
    return ConversionError;
  }
}

}  // namespace BCFConverter
