// Archive entry names made from data (bitmap, snippet and snapshot
// references), and the entries a topic's writers produce.
//
// A name that comes from a file or from the caller is only ever used below
// its own topic's folder: a name that is absolute, starts with a drive
// ("c:") once in its normal form, holds a zero byte, is too long for a zip
// record, or whose lexically normal form leaves the folder gives no entry. Readers and writers build names with the same
// function, so that what is written reads back.
//
// Names the writers build themselves (the markup, viewpoint files,
// snapshots) take precedence over names taken from references: a reference
// can never replace a topic's own file.
//
// Pure functions over the values they are given; safe from any thread.

#ifndef BCF_COMMON_ENTRYNAMES_H_
#define BCF_COMMON_ENTRYNAMES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bcf/archive/FileMap.h"
#include "bcf/common/Guid.h"

namespace bcfcommon {

// The lexically normal form of a name relative to a folder: backslashes
// turned into '/', empty and "." components dropped, each ".." taking back
// the component before it. No value when the name is empty, starts with
// '/', holds a zero byte, starts with a drive once normal, takes a ".."
// beyond its start, names the folder itself, or is longer than
// kMaxRelativeEntryName.
// The longest name inside a topic folder: a zip record holds 65535 bytes of
// name, of which the folder ("<36-character Guid>/") takes 37.
inline constexpr size_t kMaxRelativeEntryName = 65535 - 37;

std::optional<std::string> NormalizeRelativeEntryName(
    const std::string& relativeName);

// True when NormalizeRelativeEntryName gives a value.
bool IsSafeEntryName(const std::string& relativeName);

// The entry of reference inside the topic's folder: the topic's
// lower-case canonical Guid text, '/', and the normal form of reference.
// No value when the reference is not safe (see above).
std::optional<std::string> TopicEntryName(const Guid& topic,
                                          const std::string& reference);

// The entries that a topic's writers produce, kept apart by where their
// names come from until they are joined.
struct WrittenEntries {
  FileMap generated;   // names the writers build (markup, .bcfv, snapshots)
  FileMap referenced;  // names taken from references (bitmaps, snippets)
  bool ok = true;      // false when something was left out
  // The lower-cased names of referenced, kept by AddReferencedEntry, so
  // that a topic with thousands of bitmaps is not compared pair by pair.
  std::unordered_map<std::string, std::string> referencedNames;
};

// Adds an entry under a name the writer built. A name already generated
// keeps its first bytes and clears ok.
void AddGeneratedEntry(WrittenEntries& written, const std::string& name,
                       std::vector<uint8_t> bytes);

// Adds an entry under a name taken from a reference. A name already
// referenced keeps its first bytes; ok is cleared only when the bytes
// differ (two bitmaps may well share one image file).
void AddReferencedEntry(WrittenEntries& written, const std::string& name,
                        std::vector<uint8_t> bytes);

// Moves every entry of source into target by the two rules above and
// folds source's flag into target's.
void MergeWrittenEntries(WrittenEntries& target, WrittenEntries&& source);

// Moves the entries into out, once all of a topic's entries have been
// merged into written: every generated entry, then every referenced entry
// whose name no entry before it takes (names compared case-insensitively,
// as the archive reader compares them). An entry whose name is taken is
// left out, so the first bytes stay. Returns written.ok, cleared when an
// entry was left out.
bool JoinWrittenEntries(WrittenEntries&& written, FileMap& out);

}  // namespace bcfcommon

#endif  // BCF_COMMON_ENTRYNAMES_H_
