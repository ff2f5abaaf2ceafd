// Naming, finding, loading and storing the entries of an archive in
// memory, and the entries a topic's writers produce.
//
// Lookup is case-insensitive by construction: unzipping lower-cases every
// name once, and FindEntry lower-cases the name it is asked for.
//
// A name that comes from a file or from the caller is only ever used below
// the archive's root: a name that is absolute, starts with a drive ("c:")
// once in its normal form, holds a zero byte, is too long for a zip
// record, or whose lexically normal form leaves its folder gives no entry.
// Readers and writers build names with the same functions, so that what is
// written reads back. Names the writers build themselves (the markup,
// viewpoint files, snapshots) take precedence over names taken from
// references: a reference can never replace a topic's own file.
//
// Every function here is safe to call from several threads at once on one
// shared const FileMap; none throws for a missing entry.

#ifndef BCF_COMMON_ENTRIES_H_
#define BCF_COMMON_ENTRIES_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/WriteEntries.h"

namespace bcfcommon {

// The topic's lower-case Guid text, '/', then name, appended as a path
// (an empty name leaves a trailing '/', an absolute name replaces the
// folder), in UTF-8 with every '\' turned into '/'.
std::string MakeEntryPath(const Guid& topic, const std::filesystem::path& name);

struct EntryPathParts {
  std::string rest;  // the path after the first element, '/'-separated
  Guid topic;        // the first element as a Guid, nil when it is none
};

// The bytes that map keeps under MakeEntryPath(topic, name) (a root's
// stored documents and files), where they lie; null when there are none.
const std::vector<uint8_t>* FindStoredBytes(const FileMap& map,
                                            const Guid& topic,
                                            const std::filesystem::path& name);

// The inverse of MakeEntryPath: "<guid>/a/b.png" gives ("a/b.png", guid),
// "file.png" gives ("", nil).
EntryPathParts SplitEntryPath(const std::string& entry);

// A present value inserts or replaces key's bytes; an absent value erases
// key. False for an empty key, or when erasing a key that is absent.
bool SetFileData(FileMap& map, const std::string& key,
                 const std::optional<std::vector<uint8_t>>& value);

// Lower-cases the UTF-8 text code point by code point (ToLowerUtf8).
std::string ToLower(const std::string& text);

// Each well-formed code point mapped to its simple lower case; ill-formed
// bytes are kept as they are.
std::string ToLowerUtf8(const std::string& text);

// 'A'-'Z' become 'a'-'z'; every other byte stays, whatever the locale.
std::string ToLowerAscii(const std::string& text);

// The keys that end with suffix (byte for byte), in map iteration order;
// an empty suffix selects every key.
std::vector<std::string> FindEntriesBySuffix(const FileMap& map,
                                             const std::string& suffix);

struct [[nodiscard]] EntryLookup {
  const std::vector<uint8_t>& bytes;  // an empty vector when not found
  bool found;
};

// Looks up the lower-cased name exactly. The bytes stay valid as long as
// the map's element does; when not found they are one empty vector that
// lives for the whole run. With an entry fill in effect (EntryFill.h) the
// bytes are held for the caller, put back in place first if they were
// let go.
EntryLookup FindEntry(const FileMap& map, const std::string& name);

// Whether the map holds the lower-cased name, without holding its bytes.
bool HasEntry(const FileMap& map, const std::string& name);

struct [[nodiscard]] XmlLoad {
  pugi::xml_document document;  // empty unless ok
  bool ok = false;
};

// Parses the entry found by FindEntry (pugixml's default options,
// automatic encoding) within the XML limits (LoadXmlWithinLimits). ok is
// false, with an empty document, when the entry is missing, over a limit
// or not well-formed XML. The entry's bytes are let go afterwards when
// nobody else held them (EntryFill.h): the lookup's bytes are not to be
// read again.
XmlLoad LoadEntryXml(const FileMap& map, const std::string& name);

// The same for an entry already looked up.
XmlLoad LoadEntryXml(const EntryLookup& entry);


// ---- Names from references ----

// text with every '\' turned into '/': references may use either
// separator, archive entries use only '/'.
std::string ToForwardSlashes(std::string text);

// A zip record holds at most 65535 bytes of name.
inline constexpr size_t kMaxEntryName = 65535;
// The longest name inside a topic folder: the folder ("<36-character
// Guid>/") takes 37 bytes of the record.
inline constexpr size_t kMaxRelativeEntryName = kMaxEntryName - 37;

// The lexically normal form of a name relative to a folder: backslashes
// turned into '/', empty and "." components dropped, each ".." taking back
// the component before it. No value when the name is empty, starts with
// '/', holds a zero byte, starts with a drive ("c:") once normal, takes a
// ".." beyond its start, names the folder itself, or is longer than
// maxLength.
std::optional<std::string> NormalizeRelativeEntryName(
    const std::string& relativeName,
    size_t maxLength = kMaxRelativeEntryName);

// True when name can be stored as an entry as it stands and extracted on
// any platform without leaving the folder it is extracted into: not empty,
// at most kMaxEntryName bytes, no leading '/', no '\\', no zero byte, no
// drive ("c:") at its start and no ".." component. The zip layer writes no
// other name.
bool IsSafeEntryName(const std::string& name);

// The entry of reference inside the topic's folder: the topic's
// lower-case canonical Guid text, '/', and the normal form of reference.
// No value when the reference is not safe (NormalizeRelativeEntryName).
// Bitmaps, snippets, viewpoint files and snapshots are named this way.
std::optional<std::string> TopicEntryName(const Guid& topic,
                                          const std::string& reference);

// The entry of a stored file (a header file, a 2.x document) that folder
// (an archive folder such as a topic's, without the trailing '/') refers
// to by reference. Unlike TopicEntryName the name may leave the folder
// ("../model.ifc" names "model.ifc" at the archive's root), but never the
// archive: no value when the reference is empty, absolute, starts with a
// drive, holds a zero byte, or climbs above the root, or when the name
// would not fit a zip record. Readers look stored files up and writers
// name them with this one rule.
std::optional<std::string> StoredEntryName(const std::string& folder,
                                           const std::string& reference);

// The entry of a stored file kept under key (a topic folder, '/', and the
// reference as BCFImpl::SetFile keys it): StoredEntryName of the key's
// first component and the rest. No value when the key has no folder.
std::optional<std::string> StoredKeyEntryName(const std::string& key);

// Where the entries that one markup names are looked up. Most writers put
// a topic's files in the folder named by its Guid; some name the folder
// otherwise, so the markup entry's own folder is tried first, then the
// Guid's. Entries are always written under the Guid's folder.
class TopicFolders {
 public:
  // Both folders are the Guid's.
  TopicFolders(const Guid& topic);  // NOLINT: a Guid names its folder
  // The folder of markupEntry (its name up to the last '/'), then the
  // Guid's.
  TopicFolders(const std::string& markupEntry, const Guid& topic);

  const Guid& topic() const { return topic_; }

  // The entry that reference names under the TopicEntryName rule, in the
  // markup's folder, else in the Guid's. found is false when the
  // reference is unsafe or names nothing in either folder.
  EntryLookup Find(const FileMap& map, const std::string& reference) const;

  // The entry Find finds; when it finds none, the entry that reference
  // names from the archive's root (some writers give a bitmap's reference
  // as "<topic folder>/<file>"). The same safety rule holds at the root.
  EntryLookup FindOrAtRoot(const FileMap& map,
                           const std::string& reference) const;

  // The name of the entry that Find finds; no value when it finds none.
  std::optional<std::string> Locate(const FileMap& map,
                                    const std::string& reference) const;

  // The same under the StoredEntryName rule.
  EntryLookup FindStored(const FileMap& map,
                         const std::string& reference) const;

 private:
  EntryLookup FindIn(const FileMap& map,
                     const std::optional<std::string>& first,
                     const std::optional<std::string>& second) const;

  Guid topic_;
  std::string guid_folder_;    // the Guid's lower-case text
  std::string markup_folder_;  // as the entry map names it
};

// The entries that a topic's writers produce, kept apart by where their
// names come from until they are joined. Bytes the model stores
// (snapshots, bitmap images, snippet files) are borrowed from it, so the
// model must outlive the entries; the XML the writers produce is held.
struct [[nodiscard]] WrittenEntries {
  WriteEntries generated;   // names the writers build (markup, .bcfv, snapshots)
  WriteEntries referenced;  // names taken from references (bitmaps, snippets)
  bool ok = true;           // false when something was left out
  // The lower-cased names of referenced, kept by AddReferencedEntry, so
  // that a topic with thousands of bitmaps is not compared pair by pair.
  std::unordered_map<std::string, std::string> referencedNames;
};

// Adds an entry under a name the writer built. A name already generated
// keeps its first bytes and clears ok.
void AddGeneratedEntry(WrittenEntries& written, const std::string& name,
                       EntryBytes bytes);
inline void AddGeneratedEntry(WrittenEntries& written, const std::string& name,
                              std::vector<uint8_t> bytes) {
  AddGeneratedEntry(written, name, EntryBytes(std::move(bytes)));
}

// Adds an entry under a name taken from a reference. A name already
// referenced keeps its first bytes; ok is cleared only when the bytes
// differ (two bitmaps may well share one image file).
void AddReferencedEntry(WrittenEntries& written, const std::string& name,
                        EntryBytes bytes);
inline void AddReferencedEntry(WrittenEntries& written, const std::string& name,
                               std::vector<uint8_t> bytes) {
  AddReferencedEntry(written, name, EntryBytes(std::move(bytes)));
}

// Moves every entry of source into target by the two rules above and
// folds source's flag into target's.
void MergeWrittenEntries(WrittenEntries& target, WrittenEntries&& source);

// Moves the entries into out, once all of a topic's entries have been
// merged into written: every generated entry, then every referenced entry
// whose name no entry before it takes (names compared case-insensitively,
// as the archive reader compares them). An entry whose name is taken is
// left out, so the first bytes stay. Returns written.ok, cleared when an
// entry was left out. Borrowed bytes stay borrowed in a WriteEntries and
// are copied into a FileMap.
[[nodiscard]] bool JoinWrittenEntries(WrittenEntries&& written,
                                      WriteEntries& out);
[[nodiscard]] bool JoinWrittenEntries(WrittenEntries&& written, FileMap& out);

}  // namespace bcfcommon

#endif  // BCF_COMMON_ENTRIES_H_
