// The zip layer's own archive writer: entries deflated at level 9 in
// parallel tasks, each put in place (local header, then its data) as soon
// as every entry before it has been deflated, then the central directory
// and the end records, with the zip64 records where a count, size or
// offset needs them. Nothing is held but the entries being deflated and
// those waiting for an earlier one, so an archive goes to a file without
// an image of it in memory.
//
// One call writes one archive; several calls may run at once.

#ifndef BCF_ARCHIVE_ZIPWRITE_H_
#define BCF_ARCHIVE_ZIPWRITE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bcfcommon::zip {

// One entry to write. When own is not null it holds the bytes (data and
// size point into it) and is let go as soon as they are deflated.
struct WriteItem {
  const std::string* name = nullptr;
  const uint8_t* data = nullptr;
  size_t size = 0;
  std::vector<uint8_t>* own = nullptr;
};

// Where an archive goes: pieces of bytes put one after another at an
// offset.
class ArchiveSink {
 public:
  virtual ~ArchiveSink() = default;

  // True when Put may run on several tasks at once (for ranges that do
  // not overlap); otherwise Put is called for one range after the other,
  // each starting where the last ended.
  virtual bool Parallel() const = 0;

  // Puts pieces one after another starting at offset; false when that
  // failed.
  [[nodiscard]] virtual bool Put(
      uint64_t offset, std::span<const std::span<const uint8_t>> pieces) = 0;
};

// Writes the archive of items, in their order, to sink. Every name is
// checked before anything is put: one that would be unsafe to extract
// throws "write error", and so does a failure of zlib. False when the sink
// failed; the sink then holds a part of an archive. Names are stored as
// they are, flagged as UTF-8 when they are valid UTF-8 that is not plain
// ASCII; entries carry the current local time.
[[nodiscard]] bool WriteItems(std::vector<WriteItem>& items,
                              ArchiveSink& sink);

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPWRITE_H_
