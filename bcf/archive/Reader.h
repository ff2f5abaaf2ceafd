// Reader: the door through which archives come in. It unzips an archive,
// finds out which BCF version it is written in, runs that version's
// archive reader and hands back a BCF 3.0 root.
//
// A reader keeps no state; one object may serve any number of calls, also
// from several threads. Damaged zip data ends Read and GetVersion with the
// zip layer's std::runtime_error.

#ifndef BCF_ARCHIVE_READER_H_
#define BCF_ARCHIVE_READER_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf30/BCF.h"

namespace bcf30 {

enum class Version : uint32_t {
  BCF10 = 0,
  BCF20 = 1,
  BCF21 = 2,
  BCF30 = 3,
};

enum class ReadStatus : uint32_t {
  Success = 0,
  CannotReadFile = 1,
  EmptyArchive = 2,
  InvalidVersionFile = 3,
  UnsupportedVersion = 4,
  PartiallyRead = 5,  // a model was built, but some part failed to read
};

struct [[nodiscard]] ReadResult {
  std::unique_ptr<BCF> bcf;  // null unless Success or PartiallyRead
  ReadStatus status = ReadStatus::Success;
};

struct [[nodiscard]] VersionResult {
  std::optional<Version> version;
  ReadStatus status = ReadStatus::Success;
};

class Reader {
 public:
  static std::unique_ptr<Reader> Create();

  Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  virtual ~Reader() = default;

  // Reads the archive file at path (CannotReadFile when it cannot be read).
  virtual ReadResult Read(const std::string& path) const = 0;

  // Reads an archive held in memory.
  virtual ReadResult Read(const std::vector<uint8_t>& archive) const = 0;

  // Probes the version of the archive file at path.
  virtual VersionResult GetVersion(const std::string& path) const = 0;

  // Probes the version from the entry named exactly "bcf.version" alone:
  // an archive without it probes as BCF10.
  virtual VersionResult GetVersion(
      const std::vector<uint8_t>& archive) const = 0;
};

// The body of Read (bytes): unzip, detect the version, read, upgrade.
ReadResult ReadAndUpgrade(const std::vector<uint8_t>& archive);

}  // namespace bcf30

namespace bcfcommon {

// Shared base of every version's reader; no data, no operations.
class ReaderBase {};

}  // namespace bcfcommon

namespace bcf30 {

class ReaderImpl : public Reader, public bcfcommon::ReaderBase {
 public:
  ReadResult Read(const std::string& path) const override;
  ReadResult Read(const std::vector<uint8_t>& archive) const override;
  VersionResult GetVersion(const std::string& path) const override;
  VersionResult GetVersion(const std::vector<uint8_t>& archive) const override;
};

}  // namespace bcf30

#endif  // BCF_ARCHIVE_READER_H_
