#include "bcf/archive/Reader.h"

#include "bcf/archive/FileIo.h"
#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Versions.h"
#include "bcf/archive/Zip.h"

namespace bcf30 {

namespace {

ReadResult Failed(ReadStatus status) { return ReadResult{nullptr, status}; }

// Reads unzipped entries: version detection, then that version's reader.
ReadResult ReadEntries(const bcfcommon::FileMap& entries) {
  bcfcommon::VersionInfo info = bcfcommon::ReadVersionFile(entries);
  if (!info.ok) return Failed(ReadStatus::InvalidVersionFile);
  const VersionRow* row = FindVersion(info.id);
  if (row == nullptr || row->read == nullptr) {
    return Failed(ReadStatus::UnsupportedVersion);
  }
  bcfcommon::ReadResult<BCF> read = row->read(entries, info);
  return ReadResult{std::move(read.object),
                    read.ok ? ReadStatus::Success : ReadStatus::PartiallyRead};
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
  const VersionRow* row = FindVersion(info.id);
  if (row == nullptr || row->fileId == nullptr) {
    return VersionResult{std::nullopt, ReadStatus::UnsupportedVersion};
  }
  return VersionResult{row->version, ReadStatus::Success};
}

}  // namespace bcf30
