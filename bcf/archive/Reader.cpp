#include "bcf/archive/Reader.h"

#include "bcf/archive/FileIo.h"
#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Versions.h"
#include "bcf/archive/Zip.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/EntryFill.h"
#include "bcf/common/Tasks.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace bcf30 {

namespace {

ReadResult Failed(ReadStatus status) { return ReadResult{nullptr, status}; }

// Has the zone database loaded by a task while the archive unzips, so that
// the readers' tasks do not all wait for it at their first date. A
// database that cannot be loaded fails the first date conversion itself,
// as it would without this.
class DateZonesLoading {
 public:
  DateZonesLoading() {
    task_.Start([] {
      try {
        bcfcommon::LoadDateZones();
      } catch (const std::exception&) {
      }
    });
    task_.Flush();
  }

 private:
  bcfcommon::TaskList<void> task_;
};

// Reads unzipped entries: version detection, then that version's reader,
// which takes the entries over. Entries the zip layer left out make the
// read one with omissions; without its version file the archive's version
// is unknown.
ReadResult ReadEntries(bcfcommon::ZipReadResult unzipped) {
  if (!unzipped.ok) return Failed(ReadStatus::EmptyArchive);
  // The markup and viewpoint files go once parsed.
  bcfcommon::ScopedEntryFill fill(unzipped.fill.get());
  for (const std::string& name : unzipped.omitted) {
    if (name == "bcf.version") return Failed(ReadStatus::InvalidVersionFile);
  }
  bcfcommon::VersionInfo info = bcfcommon::ReadVersionFile(unzipped.entries);
  if (!info.ok) return Failed(ReadStatus::InvalidVersionFile);
  const VersionRow* row = FindVersion(info.id);
  if (row == nullptr || row->read == nullptr) {
    return Failed(ReadStatus::UnsupportedVersion);
  }
  bcfcommon::ReadResult<BCF> read =
      row->read(std::move(unzipped.entries), info);
  const bool whole = read.ok && unzipped.omitted.empty();
  return ReadResult{std::move(read.object),
                    whole ? ReadStatus::Success : ReadStatus::PartiallyRead};
}

}  // namespace

std::unique_ptr<Reader> Reader::Create() {
  return std::make_unique<ReaderImpl>();
}

ReadResult ReadAndUpgrade(const std::vector<uint8_t>& archive) {
  DateZonesLoading zones;
  return ReadEntries(
      bcfcommon::ReadZipRefilling(archive.data(), archive.size()));
}

ReadResult ReaderImpl::Read(const std::string& path) const {
  // The file is read in pieces straight into the entries' buffers; it is
  // never held whole beside them.
  DateZonesLoading zones;
  std::optional<bcfcommon::ZipReadResult> unzipped =
      bcfcommon::ReadZipFileRefilling(path);
  if (!unzipped) return Failed(ReadStatus::CannotReadFile);
  return ReadEntries(std::move(*unzipped));
}

ReadResult ReaderImpl::Read(const std::vector<uint8_t>& archive) const {
  return ReadAndUpgrade(archive);
}

namespace {

// The version that the bytes of "bcf.version" name; an archive without
// that entry is a 1.0 archive.
VersionResult VersionOfEntry(std::optional<std::vector<uint8_t>> entry) {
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

}  // namespace

VersionResult ReaderImpl::GetVersion(const std::string& path) const {
  // Only the version file's data is read, not the whole archive.
  bcfcommon::ZipFileEntry entry =
      bcfcommon::ReadZipFileEntry(path, "bcf.version");
  if (!entry.readable) {
    return VersionResult{std::nullopt, ReadStatus::CannotReadFile};
  }
  return VersionOfEntry(std::move(entry.bytes));
}

VersionResult ReaderImpl::GetVersion(
    const std::vector<uint8_t>& archive) const {
  return VersionOfEntry(bcfcommon::ReadZipEntry(archive, "bcf.version"));
}

}  // namespace bcf30
