/*
 * Lets libzip read and write zip data that stays in memory, by answering its source commands from
 * structs the caller owns. A reader works directly on the caller's bytes. A writer reads the old
 * image and builds the new one in a separate vector, and the entries added to it are sources of
 * finished deflate data that libzip pulls when the archive is closed. Read and write positions,
 * flags and the last error live in those structs, so they have to stay in place until the handle
 * is gone.
 */
#include "bcf/archive/ZipSources.h"

#include <algorithm>
#include <cstring>

#include "bcf/archive/ZipInternal.h"

namespace bcfcommon::zip {

namespace {

zip_int64_t PrecompressedSource(void* state, void* data, zip_uint64_t length,
                                zip_source_cmd_t command) {
  auto* entry = static_cast<PrecompressedEntry*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      if (entry->released) {
        // The data was handed over once already; a second pass would
        // write an entry without it.
        zip_error_set(&entry->error, ZIP_ER_INTERNAL, 0);
        return -1;
      }
      entry->position = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // position never passes the end, so the subtraction cannot wrap. Once all is read n is 0,
      // which libzip takes as the end of the data.
      const size_t n = static_cast<size_t>(
          std::min<zip_uint64_t>(length, entry->data.size() - entry->position));
      if (n > 0) std::memcpy(data, entry->data.data() + entry->position, n);
      entry->position += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      // Only a close after the last byte frees the data. After a partial read they stay, and the
      // next open starts again from the first byte.
      if (entry->position == entry->data.size()) {
        std::vector<uint8_t>().swap(entry->data);
        entry->released = true;
      }
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &entry->error);
      if (!stat) return -1;
      zip_stat_init(stat);
      // The method, sizes and CRC are marked valid together: from them libzip knows that the bytes
      // are already deflated and copies them without compressing again.
      stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                    ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
      stat->size = entry->size;
      stat->comp_size = entry->compressedSize;
      stat->comp_method = ZIP_CM_DEFLATE;
      stat->encryption_method = ZIP_EM_NONE;
      stat->crc = entry->crc;
      return sizeof(*stat);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&entry->error, data, length);
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
          ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
      zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// Writes length bytes at position, overwriting what is there and growing target for the rest; a
// gap before position is filled with zeros. With 10 bytes held, 5 bytes written at 8 overwrite 2
// and append 3, which leaves 13.
void WriteAt(std::vector<uint8_t>& target, uint64_t position,
             const uint8_t* data, size_t length) {
  const size_t at = static_cast<size_t>(position);
  if (at > target.size()) target.resize(at);
  const size_t overlap = std::min(length, target.size() - at);
  if (overlap > 0) std::memcpy(target.data() + at, data, overlap);
  target.insert(target.end(), data + overlap, data + length);
}

// Keeps two independent positions: reads go to original, writes to target. The two must be
// different vectors, because target is cleared when writing begins while kept entries are still to
// be copied from original.
zip_int64_t MemorySinkSource(void* state, void* data, zip_uint64_t length,
                             zip_source_cmd_t command) {
  auto* sink = static_cast<MemorySink*>(state);
  const uint64_t originalSize = sink->original ? sink->original->size() : 0;
  switch (command) {
    case ZIP_SOURCE_OPEN:
      sink->readPosition = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // A position at or past the end gives 0 instead of wrapping. A null original has size 0, so
      // it is never dereferenced.
      const uint64_t available =
          originalSize - std::min(originalSize, sink->readPosition);
      const size_t n = static_cast<size_t>(std::min(length, available));
      if (n > 0) {
        std::memcpy(data, sink->original->data() + sink->readPosition, n);
      }
      sink->readPosition += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &sink->error);
      if (!stat) return -1;
      zip_stat_init(stat);
      stat->valid = ZIP_STAT_SIZE;
      stat->size = originalSize;
      return sizeof(*stat);
    }
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t at = zip_source_seek_compute_offset(
          sink->readPosition, originalSize, data, length, &sink->error);
      if (at < 0) return -1;
      sink->readPosition = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(sink->readPosition);
    case ZIP_SOURCE_BEGIN_WRITE:
      sink->target->clear();
      sink->writePosition = 0;
      sink->committed = false;
      sink->removed = false;
      return 0;
    case ZIP_SOURCE_WRITE:
      WriteAt(*sink->target, sink->writePosition,
              static_cast<const uint8_t*>(data), static_cast<size_t>(length));
      sink->writePosition += length;
      return static_cast<zip_int64_t>(length);
    // libzip seeks back to complete a local header after its data, so writes are not purely
    // appended and WriteAt has to overwrite.
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t at = zip_source_seek_compute_offset(
          sink->writePosition, sink->target->size(), data, length,
          &sink->error);
      if (at < 0) return -1;
      sink->writePosition = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(sink->writePosition);
    case ZIP_SOURCE_COMMIT_WRITE:
      sink->committed = true;
      return 0;
    // committed is still false from the begin, so the caller can tell a dropped write from a
    // finished one.
    case ZIP_SOURCE_ROLLBACK_WRITE:
      sink->target->clear();
      return 0;
    case ZIP_SOURCE_REMOVE:
      sink->target->clear();
      sink->removed = true;
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&sink->error, data, length);
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
      zip_error_set(&sink->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

ZipPtr OpenReader(const uint8_t* data, size_t size) {
  if (size < kEndSize) Fail(kBadZip);
  zip_error_t error;
  zip_error_init(&error);
  // The 0 keeps libzip from freeing the bytes, which remain the caller's.
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error)
                      : nullptr;
  zip_error_fini(&error);
  if (!zip) {
    // An open that fails leaves the source with the caller; one that succeeds hands it to the zip
    // handle, which then frees it.
    if (source) zip_source_free(source);
    Fail(kBadZip);
  }
  return ZipPtr(zip);
}

zip_t* OpenWriter(MemorySink& sink, int flags) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source =
      zip_source_function_create(MemorySinkSource, &sink, &error);
  zip_t* zip = source ? zip_open_from_source(source, flags, &error) : nullptr;
  zip_error_fini(&error);
  if (!zip && source) zip_source_free(source);
  return zip;
}

bool AddPrecompressed(zip_t* zip, const std::string& name,
                      PrecompressedEntry& entry) {
  zip_source_t* source = zip_source_function(zip, PrecompressedSource, &entry);
  if (!source) return false;
  // Names are stored as they are, flagged as UTF-8 when they are valid
  // UTF-8 that is not plain ASCII.
  if (zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
    // The archive owns the source only once the add has succeeded, so a refused one is freed here.
    // entry itself is untouched by that.
    zip_source_free(source);
    return false;
  }
  return true;
}

}  // namespace bcfcommon::zip
