#include "bcf/archive/Writer.h"

#include <filesystem>

#include "bcf/archive/Versions.h"
#include "bcf/archive/FileIo.h"
#include "bcf/archive/Zip.h"

namespace bcf30 {

namespace {

SerializeResult Zipped(const bcfcommon::FileMap& entries, bool ok) {
  SerializeResult result;
  if (!bcfcommon::WriteZip(result.archive, entries)) {
    return SerializeResult{{}, WriteStatus::CannotCreateArchive};
  }
  result.status = ok ? WriteStatus::Success : WriteStatus::PartiallyWritten;
  return result;
}

// The archive of bcf in version, through the version table.
SerializeResult SerializeVersion(const BCF& bcf, Version version) {
  const VersionRow* row = FindVersion(version);
  if (row == nullptr || row->write == nullptr) {
    return SerializeResult{{}, WriteStatus::UnsupportedVersion};
  }
  bcfcommon::WriteResult written = row->write(bcf);
  return Zipped(written.entries, written.ok);
}

bool Writable(WriteStatus status) {
  return status == WriteStatus::Success ||
         status == WriteStatus::PartiallyWritten;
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
  SerializeResult result = Serialize(bcf, version);
  if (!Writable(result.status)) return result.status;
  if (!bcfcommon::WriteFile(path, result.archive)) {
    return WriteStatus::CannotWriteFile;
  }
  return result.status;
}

WriteStatus WriterImpl::Write(const BCF& bcf, const std::string& path,
                              Version version) const {
  SerializeResult result = Serialize(bcf, version);
  if (!Writable(result.status)) return result.status;
  if (!bcfcommon::WriteFile(std::filesystem::path(path), result.archive)) {
    return WriteStatus::CannotWriteFile;
  }
  return result.status;
}

}  // namespace bcf30
