// Writer: the door through which archives go out. It takes a BCF 3.0 root
// and a target version, builds that version's model when it is not 3.0,
// serialises it into archive entries, zips them and writes the file.
//
// A writer keeps no state; the root must not change while it is written.

#ifndef BCF_ARCHIVE_WRITER_H_
#define BCF_ARCHIVE_WRITER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bcf/archive/Reader.h"
#include "bcf/bcf30/BCF.h"

namespace bcf30 {

enum class WriteStatus : uint32_t {
  Success = 0,
  PartiallyWritten = 1,  // written, but some part failed to serialise
  UnsupportedVersion = 3,
  CannotWriteFile = 4,
  CannotCreateArchive = 5,
};

struct [[nodiscard]] SerializeResult {
  std::vector<uint8_t> archive;  // empty unless Success or PartiallyWritten
  WriteStatus status = WriteStatus::Success;
};

class Writer {
 public:
  static std::unique_ptr<Writer> Create();

  Writer() = default;
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  virtual ~Writer() = default;

  // Serialises bcf in version and writes the archive to path, each entry
  // going to the file as soon as it and those before it are deflated. No
  // file is touched unless serialising gave Success or PartiallyWritten;
  // an existing file is replaced only when the new one was written whole.
  virtual WriteStatus Write(const BCF& bcf, const std::wstring& path,
                            Version version) const = 0;
  virtual WriteStatus Write(const BCF& bcf, const std::string& path,
                            Version version) const = 0;

  // The archive's bytes in version.
  virtual SerializeResult Serialize(const BCF& bcf, Version version) const = 0;
};

SerializeResult SerializeAsBCF10(const BCF& bcf);
SerializeResult SerializeAsBCF20(const BCF& bcf);
SerializeResult SerializeAsBCF21(const BCF& bcf);
SerializeResult SerializeAsBCF30(const BCF& bcf);

}  // namespace bcf30

namespace bcfcommon {

// Shared base of every version's writer; no data, no operations.
class WriterBase {};

}  // namespace bcfcommon

namespace bcf30 {

class WriterImpl : public Writer, public bcfcommon::WriterBase {
 public:
  WriteStatus Write(const BCF& bcf, const std::wstring& path,
                    Version version) const override;
  WriteStatus Write(const BCF& bcf, const std::string& path,
                    Version version) const override;
  SerializeResult Serialize(const BCF& bcf, Version version) const override;
};

}  // namespace bcf30

#endif  // BCF_ARCHIVE_WRITER_H_
