#include "bcf/archive/Reader.h"

#include "bcf/bcf30/Archive.h"
#include "bcf/archive/FileIo.h"
#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Zip.h"

namespace bcf30 {

namespace {

ReadResult Failed(ReadStatus status) { return ReadResult{nullptr, status}; }

// Reads unzipped entries: version detection, then that version's reader.
ReadResult ReadEntries(const bcfcommon::FileMap& entries) {
  bcfcommon::VersionInfo version = bcfcommon::ReadVersionFile(entries);
  if (!version.ok) return Failed(ReadStatus::InvalidVersionFile);
  switch (version.id) {
    case bcfcommon::VersionId::BCF30: {
      bcfcommon::ReadResult<BCF> read = ReadArchive(entries);
      return ReadResult{std::move(read.object), read.ok
                                                  ? ReadStatus::Success
                                                  : ReadStatus::PartiallyRead};
    }
    case bcfcommon::VersionId::BCF10:
    case bcfcommon::VersionId::BCF20:
    case bcfcommon::VersionId::BCF21:
      // The readers of the older versions are not part of this build;
      // their archives are reported as unsupported.
    case bcfcommon::VersionId::Unsupported:
      break;
  }
  return Failed(ReadStatus::UnsupportedVersion);
}

}  // namespace

std::unique_ptr<Reader> Reader::Create() {
  return std::make_unique<ReaderImpl>();
}

ReadResult ReadAndUpgrade(const std::vector<uint8_t>& archive) {
  bcfcommon::ZipReadResult unzipped = bcfcommon::ReadZip(archive);
  if (!unzipped.ok) return Failed(ReadStatus::EmptyArchive);
  return ReadEntries(unzipped.entries);
}

ReadResult ReaderImpl::Read(const std::string& path) const {
  bcfcommon::FileContent file = bcfcommon::ReadFileContent(path);
  if (!file.ok) return Failed(ReadStatus::CannotReadFile);
  // The file's bytes are released once unzipped, so that the archive is
  // not held twice while its parts are read.
  bcfcommon::ZipReadResult unzipped =
      bcfcommon::ReadZip(file.bytes.data(), file.bytes.size());
  file.bytes.reset();
  if (!unzipped.ok) return Failed(ReadStatus::EmptyArchive);
  return ReadEntries(unzipped.entries);
}

ReadResult ReaderImpl::Read(const std::vector<uint8_t>& archive) const {
  return ReadAndUpgrade(archive);
}

VersionResult ReaderImpl::GetVersion(const std::string& path) const {
  bcfcommon::FileReadResult file = bcfcommon::ReadFile(path);
  if (!file.ok) return VersionResult{std::nullopt, ReadStatus::CannotReadFile};
  return GetVersion(file.bytes);
}

VersionResult ReaderImpl::GetVersion(
    const std::vector<uint8_t>& archive) const {
  std::optional<std::vector<uint8_t>> entry =
      bcfcommon::ReadZipEntry(archive, "bcf.version");
  if (!entry) return VersionResult{Version::BCF10, ReadStatus::Success};
  bcfcommon::FileMap entries;
  entries.emplace("bcf.version", std::move(*entry));
  bcfcommon::VersionInfo info = bcfcommon::ReadVersionFile(entries);
  if (!info.ok) {
    return VersionResult{std::nullopt, ReadStatus::InvalidVersionFile};
  }
  switch (info.id) {
    case bcfcommon::VersionId::BCF20:
      return VersionResult{Version::BCF20, ReadStatus::Success};
    case bcfcommon::VersionId::BCF21:
      return VersionResult{Version::BCF21, ReadStatus::Success};
    case bcfcommon::VersionId::BCF30:
      return VersionResult{Version::BCF30, ReadStatus::Success};
    case bcfcommon::VersionId::BCF10:
    case bcfcommon::VersionId::Unsupported:
      break;
  }
  return VersionResult{std::nullopt, ReadStatus::UnsupportedVersion};
}

}  // namespace bcf30
