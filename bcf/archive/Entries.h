// Naming, finding, loading and storing the entries of an archive in
// memory. Lookup is case-insensitive by construction: unzipping lower-cases
// every name once, and FindEntry lower-cases the name it is asked for.
//
// Every function here is safe to call from several threads at once on one
// shared const FileMap; none throws for a missing entry.

#ifndef BCF_ARCHIVE_ENTRIES_H_
#define BCF_ARCHIVE_ENTRIES_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bcf/archive/FileMap.h"
#include "bcf/common/Guid.h"

namespace bcfcommon {

// The topic's lower-case Guid text, '/', then name, appended as a path
// (an empty name leaves a trailing '/', an absolute name replaces the
// folder), in UTF-8 with every '\' turned into '/'.
std::string MakeEntryPath(const Guid& topic, const std::filesystem::path& name);

struct EntryPathParts {
  std::string rest;  // the path after the first element, '/'-separated
  Guid topic;        // the first element as a Guid, nil when it is none
};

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

struct EntryLookup {
  const std::vector<uint8_t>& bytes;  // an empty vector when not found
  bool found;
};

// Looks up the lower-cased name exactly. The bytes stay valid as long as
// the map's element does; when not found they are one empty vector that
// lives for the whole run.
EntryLookup FindEntry(const FileMap& map, const std::string& name);

struct XmlLoad {
  pugi::xml_document document;  // empty unless ok
  bool ok = false;
};

// Parses the entry found by FindEntry (pugixml's default options,
// automatic encoding). ok is false, with an empty document, when the entry
// is missing or is not well-formed XML.
XmlLoad LoadEntryXml(const FileMap& map, const std::string& name);

}  // namespace bcfcommon

#endif  // BCF_ARCHIVE_ENTRIES_H_
