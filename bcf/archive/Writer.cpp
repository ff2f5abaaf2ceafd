#include "bcf/archive/Writer.h"

#include <filesystem>

#include "bcf/bcf30/Archive.h"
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

// The older versions' writers are not part of this build; asking for them
// is answered as for any unsupported version.
SerializeResult NotAvailable() {
  return SerializeResult{{}, WriteStatus::UnsupportedVersion};
}

bool Writable(WriteStatus status) {
  return status == WriteStatus::Success ||
         status == WriteStatus::PartiallyWritten;
}

}  // namespace

std::unique_ptr<Writer> Writer::Create() {
  return std::make_unique<WriterImpl>();
}

SerializeResult SerializeAsBCF10(const BCF&) { return NotAvailable(); }
SerializeResult SerializeAsBCF20(const BCF&) { return NotAvailable(); }
SerializeResult SerializeAsBCF21(const BCF&) { return NotAvailable(); }

SerializeResult SerializeAsBCF30(const BCF& bcf) {
  bcfcommon::WriteResult written = WriteArchive(bcf);
  return Zipped(written.entries, written.ok);
}

SerializeResult WriterImpl::Serialize(const BCF& bcf, Version version) const {
  switch (version) {
    case Version::BCF10:
      return SerializeAsBCF10(bcf);
    case Version::BCF20:
      return SerializeAsBCF20(bcf);
    case Version::BCF21:
      return SerializeAsBCF21(bcf);
    case Version::BCF30:
      return SerializeAsBCF30(bcf);
  }
  return SerializeResult{{}, WriteStatus::UnsupportedVersion};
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
