// The zip layer: archive bytes in memory or archive files to entries, and
// entries to archive bytes or straight to an archive file.
//
// ReadZip, ReadZipFile, ReadZipEntry, WriteZip and WriteZipFile may be
// called from several threads at once; each call uses its own archive
// objects and runs its inflate or deflate work on the task pool. A ZipArchive is used by one thread at a
// time. Every failure is thrown as std::runtime_error with one of the
// messages "bad zip", "didn't find end of central directory signature",
// "not found", "file couldn't be read", "write error" or "fail".
//
// The layer's parts, private to it, live beside this file: ZipDirectory
// lists an archive (its records read through the bounded ZipCursor, with
// libzip for archives that are not plainly laid out), ZipExtract inflates
// entries, ZipDeflate deflates them, ZipWrite writes whole archives,
// ZipSources holds the libzip handles and sources, ZipLimits the limits
// below, and ZipInternal.h what they share.

#ifndef BCF_ARCHIVE_ZIP_H_
#define BCF_ARCHIVE_ZIP_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/common/EntryFill.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/WriteEntries.h"

namespace bcfcommon {

struct [[nodiscard]] ZipReadResult {
  FileMap entries;
  bool ok = false;  // false exactly when the archive lists no entries
  // The lower-cased names of the entries left out because they could not
  // be extracted, in central-directory order; empty for a whole read.
  std::vector<std::string> omitted;
  // Set by the refilling reads: read the entries with it in effect
  // (ScopedEntryFill). Destroyed before the entries.
  std::unique_ptr<EntryFill> fill;
};

// Every entry of the archive keyed by its lower-cased name; of names that
// are equal once lower-cased, the first in central-directory order wins.
// Entry sizes are checked against the limits below before any memory is
// spent; each entry's buffer is allocated once at its declared size and
// not zero-filled, so a size that lies costs only the bytes that really
// inflate. An entry that cannot be extracted (encrypted, an unknown
// method, sizes that cannot be true, data that does not inflate to
// exactly its declared size and CRC) is left out and named in omitted.
// Damage to the listing itself throws: "bad zip" for zero bytes, an
// archive that cannot be opened, one beyond the limits or one whose
// records' data overlap, and "didn't find end of central directory
// signature" for bytes without an end record.
ZipReadResult ReadZip(const std::vector<uint8_t>& archive);
// The same over bytes held elsewhere; they must stay valid for the call.
ZipReadResult ReadZip(const uint8_t* data, size_t size);

// The same for the archive file at path (a native narrow name). A plainly
// laid out archive is read from its end: its central directory, then
// every entry's data read in pieces at its offset and inflated straight
// into its own buffer, in parallel tasks; the file is never held whole.
// Any other archive is read whole and unzipped as ReadZip does. No value
// when the file cannot be opened or read (a missing file, a directory, an
// I/O error); throws as ReadZip for damaged archives.
std::optional<ZipReadResult> ReadZipFile(const std::string& path);

// ReadZipFile and ReadZip for the archive readers: the result's fill lets
// the markup and viewpoint files go once they are parsed and extracts
// them again for a reader that asks later (EntryFill.h). The file stays
// open, and the bytes must stay valid, until the result goes. An archive
// file that is not plainly laid out is read whole, without a fill.
std::optional<ZipReadResult> ReadZipFileRefilling(const std::string& path);
ZipReadResult ReadZipRefilling(const uint8_t* data, size_t size);

// The bytes of the first entry whose stored name equals name byte for byte
// (case matters); nullopt when no listed name is equal. Throws as ReadZip.
std::optional<std::vector<uint8_t>> ReadZipEntry(
    const std::vector<uint8_t>& archive, const std::string& name);
std::optional<std::vector<uint8_t>> ReadZipEntry(const uint8_t* data,
                                                 size_t size,
                                                 const std::string& name);

// One entry of an archive file read by ReadZipFileEntry.
struct ZipFileEntry {
  bool readable = false;  // false when the file cannot be opened or read
  std::optional<std::vector<uint8_t>> bytes;  // no value when not listed
};

// ReadZipEntry for the archive file at path: a plainly laid out archive is
// listed from its end and only that entry's data is read; any other is
// read whole. Throws as ReadZipEntry for damaged archives.
ZipFileEntry ReadZipFileEntry(const std::string& path, const std::string& name);

// Replaces the content of out with an archive of one deflated entry per
// element of entries, in the map's iteration order. Names are stored as
// they are. A name that would be unsafe to extract (empty, beginning with
// '/', with a drive prefix such as "c:", holding '\' or a zero byte, or
// with a ".." segment) throws "write error". More than 65535 entries or
// 4 GiB are written with the zip64 records. Returns true; every failure
// is thrown.
bool WriteZip(std::vector<uint8_t>& out, const FileMap& entries);
// The same over entries that may borrow their bytes, in the map's
// iteration order; the bytes an entry holds itself are let go (left
// empty) as soon as they are deflated.
bool WriteZip(std::vector<uint8_t>& out, WriteEntries& entries);

// Writes the archive that WriteZip would make straight to the file open
// for writing at fd, from its start: entries are deflated in parallel and
// each one goes to the file as soon as those before it have, so that
// neither the archive nor all of its deflated entries are held at once.
// The bytes an entry holds itself are let go once deflated. False when the
// file could not be written (errno tells why); throws as WriteZip, before
// anything is written for an unsafe name.
[[nodiscard]] bool WriteZipFile(int fd, WriteEntries& entries);
[[nodiscard]] bool WriteZipFile(int fd, FileMap& entries);

// Throws "write error" when an entry's name would be unsafe to extract
// (see WriteZip), as writing the entries would; so a caller can find out
// before it creates anything.
void CheckEntryNames(const WriteEntries& entries);
void CheckEntryNames(const FileMap& entries);

// What reading accepts from the sizes an archive declares. The defaults
// bound what a damaged or hostile archive can make the reader allocate.
struct ZipLimits {
  uint64_t maxEntrySize = uint64_t{1} << 30;   // per entry, uncompressed
  uint64_t maxTotalSize = uint64_t{4} << 30;   // all entries, uncompressed
  uint64_t maxEntryCount = 1000000;
  // What loading an XML entry may cost (bcfcommon::XmlLimits): its size,
  // its '<' count, and the '<' of all entries being parsed at once.
  uint64_t maxXmlEntrySize = uint64_t{256} << 20;
  uint64_t maxXmlElements = uint64_t{16} << 20;
  uint64_t xmlElementBudget = uint64_t{32} << 20;
};

// The limits in force for every reader of the process.
ZipLimits GetZipLimits();

// Replaces the limits; meant for tests. Takes effect for archives opened
// afterwards.
void SetZipLimits(const ZipLimits& limits);

// The record of one entry, from the archive's central directory.
struct ZipEntryInfo {
  std::string filename;
  int year = 1980;  // modification time, local time
  int month = 0;
  int day = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  std::string comment;
  uint16_t create_version = 0;
  uint16_t extract_version = 0;
  uint16_t flag_bits = 0;
  uint32_t internal_attr = 0;
  uint32_t external_attr = 0;
  size_t header_offset = 0;
  uint32_t crc = 0;
  size_t compress_size = 0;
  size_t file_size = 0;
};

// An archive image in memory with one of four modes: idle (the image is
// an empty archive), reading, writing and writing finalised. Not copied.
class ZipArchive {
 public:
  // An empty archive, idle.
  ZipArchive();

  // A copy of archive, its comment cut off (RemoveComment) and opened for
  // reading (StartRead). Throws as those two.
  explicit ZipArchive(const std::vector<uint8_t>& archive);

  // Ends whatever mode the archive is in; an unfinished writer's entries
  // are dropped.
  ~ZipArchive();

  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Ends the current mode and leaves the archive idle with an empty image
  // and an empty comment. A writer's entries are dropped unsaved, since
  // the image they would go into is replaced; so Reset never fails.
  void Reset();

  // Moves the archive comment of the image into the comment member and
  // cuts it out of the image. An empty image is left alone. Throws
  // "didn't find end of central directory signature" when the image holds
  // no end-record signature. An end record that does not fit in the image,
  // or whose comment would run past its end, is left alone (opening such
  // an image throws "bad zip").
  void RemoveComment();

  // Opens the image for reading; a writer is finalised first. Throws
  // "bad zip" when the image cannot be opened or exceeds the limits, and
  // "write error" when a writer cannot be finalised.
  void StartRead();

  // Opens a writer. From reading, the entries read so far are kept ("fail"
  // when they cannot be taken over); otherwise the writer starts an empty
  // archive ("bad zip" when it cannot be opened).
  void StartWrite();

  // Adds an entry, deflated at level 9, opening a writer first when the
  // archive is not writing. Throws "write error" for an unsafe name (see
  // WriteZip) or when the entry cannot be added.
  void Add(const std::string& name, const std::vector<uint8_t>& bytes);

  // The record of the index-th entry in central-directory order; opens
  // the image for reading first. Throws "not found" for an index that is
  // not below the entry count.
  ZipEntryInfo GetInfo(uint32_t index);

  // Every record, in central-directory order; opens for reading first.
  std::vector<ZipEntryInfo> GetInfoList();

  // Every entry name, in central-directory order.
  std::vector<std::string> GetNameList();

  // The uncompressed bytes of the first entry whose name equals
  // info.filename ignoring ASCII case. Does not change the mode. Throws
  // "file couldn't be read" when the archive is not reading, no entry has
  // the name, or the entry cannot be extracted whole.
  std::string Read(const ZipEntryInfo& info);

  // The archive image: what was loaded, or what the last finalised writer
  // produced. Valid until the next call that changes the mode.
  const std::vector<uint8_t>& Image() const;

  // The archive comment that RemoveComment cut off the image.
  std::string comment;

 private:
  struct State;
  std::unique_ptr<State> state_;  // libzip's handles and the image
};

}  // namespace bcfcommon

#endif  // BCF_ARCHIVE_ZIP_H_
