#include "bcf/archive/Writer.h"

#include <filesystem>

#include "bcf/archive/Versions.h"
#include "bcf/archive/FileIo.h"
#include "bcf/archive/Zip.h"
#include "bcf/common/WriteEntries.h"

namespace bcf30 {

namespace {

// The archive of bcf in version, through the version table.
SerializeResult SerializeVersion(const BCF& bcf, Version version) {
  const VersionRow* row = FindVersion(version);
  if (row == nullptr || row->write == nullptr) {
    return SerializeResult{{}, WriteStatus::UnsupportedVersion};
  }
  bcfcommon::WriteEntriesResult written = row->write(bcf);
  SerializeResult result;
  if (!bcfcommon::WriteZip(result.archive, written.entries)) {
    return SerializeResult{{}, WriteStatus::CannotCreateArchive};
  }
  result.status =
      written.ok ? WriteStatus::Success : WriteStatus::PartiallyWritten;
  return result;
}

// Serialises bcf in version and writes the archive straight to the file
// that replaces path: entries go to it as they are deflated. No file is
// created before the entries were serialised and their names checked.
template <typename Path>
WriteStatus WriteVersion(const BCF& bcf, const Path& path, Version version) {
  const VersionRow* row = FindVersion(version);
  if (row == nullptr || row->write == nullptr) {
    return WriteStatus::UnsupportedVersion;
  }
  bcfcommon::WriteEntriesResult written = row->write(bcf);
  bcfcommon::CheckEntryNames(written.entries);
  bcfcommon::ReplacementFile file;
  if (!file.Open(path) ||
      !bcfcommon::WriteZipFile(file.descriptor(), written.entries) ||
      !file.Commit()) {
    return WriteStatus::CannotWriteFile;
  }
  return written.ok ? WriteStatus::Success : WriteStatus::PartiallyWritten;
}

}  // namespace

std::unique_ptr<Writer> Writer::Create() {
  return std::make_unique<WriterImpl>();
}

SerializeResult SerializeAsBCF10(const BCF& bcf) {
  return SerializeVersion(bcf, Version::BCF10);
}
SerializeResult SerializeAsBCF20(const BCF& bcf) {
  return SerializeVersion(bcf, Version::BCF20);
}
SerializeResult SerializeAsBCF21(const BCF& bcf) {
  return SerializeVersion(bcf, Version::BCF21);
}
SerializeResult SerializeAsBCF30(const BCF& bcf) {
  return SerializeVersion(bcf, Version::BCF30);
}

SerializeResult WriterImpl::Serialize(const BCF& bcf, Version version) const {
  return SerializeVersion(bcf, version);
}

WriteStatus WriterImpl::Write(const BCF& bcf, const std::wstring& path,
                              Version version) const {
  return WriteVersion(bcf, path, version);
}

WriteStatus WriterImpl::Write(const BCF& bcf, const std::string& path,
                              Version version) const {
  return WriteVersion(bcf, std::filesystem::path(path), version);
}

}  // namespace bcf30
