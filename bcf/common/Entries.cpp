/*
 * Turns file references into archive entry names, finds entries by those names, and collects the
 * entries to be written. For reading, a reference is normalised, joined to a topic's folder,
 * lower-cased and looked up in the map. For writing, generated and referenced entries are gathered
 * apart, merged, and joined into the output, where the generated ones go first and so win a clash
 * of names. Clashes do not throw: they clear an ok flag that is carried along to the final result.
 */
#include "bcf/common/Entries.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_set>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "bcf/common/EntryFill.h"
#include "bcf/common/XmlLimits.h"

namespace bcfcommon {

namespace {

// The path's text in UTF-8 with '/' as the only separator.
std::string EntryText(const std::filesystem::path& path) {
  // u8string gives UTF-8 whatever the platform's native path encoding is; the copy only changes
  // char8_t to char.
  std::u8string utf8 = path.u8string();
  return ToForwardSlashes(std::string(utf8.begin(), utf8.end()));
}

char LowerAsciiByte(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// One byte of 0x80 or above leaves the high bit set in the OR of all bytes, so a single comparison
// at the end is enough.
bool IsAscii(const std::string& text) {
  unsigned char any = 0;
  for (const char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// Whether text is its own lower case without a look at ICU: ASCII with no
// capital. Nearly every name an archive or a reference gives is.
bool IsLowerAscii(const std::string& text) {
  // False does not mean that the text has capitals: a lower-case "ä" gives false too. That costs
  // the caller a conversion but never a wrong name.
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z')) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string MakeEntryPath(const Guid& topic,
                          const std::filesystem::path& name) {
  // The name has to be relative, since operator/ drops the topic folder when its right side is
  // absolute. Nothing is normalised here.
  return EntryText(std::filesystem::path(FormatGuid(topic, false)) / name);
}

EntryPathParts SplitEntryPath(const std::string& entry) {
  EntryPathParts parts;
  const std::filesystem::path path(
      std::u8string(entry.begin(), entry.end()));
  auto element = path.begin();
  // An empty entry has no first component to dereference; it gives the default parts.
  if (element == path.end()) return parts;
  parts.topic = ParseGuid(EntryText(*element));
  std::filesystem::path rest;
  // What follows the first component is put together again: "<guid>/a/b.png" gives the rest
  // "a/b.png", and a lone "<guid>" gives an empty rest.
  for (++element; element != path.end(); ++element) rest /= *element;
  parts.rest = EntryText(rest);
  return parts;
}

// A present but empty vector is stored as an empty file; only a missing value erases. Erasing a
// key that is not there returns false.
bool SetFileData(FileMap& map, const std::string& key,
                 const std::optional<std::vector<uint8_t>>& value) {
  if (key.empty()) return false;
  if (value) {
    map.insert_or_assign(key, *value);
    return true;
  }
  return map.erase(key) > 0;
}

std::string ToLower(const std::string& text) { return ToLowerUtf8(text); }

// Maps code point by code point with no locale. The result is built anew because lengths can
// change: the Kelvin sign U+212A has three bytes, its lower case "k" one.
std::string ToLowerUtf8(const std::string& text) {
  // ASCII goes by hand, all at once.
  if (text.size() > static_cast<size_t>(INT32_MAX) || IsAscii(text)) {
    // ICU's offsets are int32_t, so a longer text cannot be walked with them and has just its
    // ASCII letters lowered.
    return ToLowerAscii(text);
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  std::string lower;
  lower.reserve(text.size());
  int32_t i = 0;
  while (i < length) {
    if (bytes[i] < 0x80) {
      lower.push_back(LowerAsciiByte(text[i]));
      ++i;
      continue;
    }
    // U8_NEXT moves i past the whole sequence, so the start is kept to copy the original bytes if
    // they prove ill-formed.
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      // Ill-formed bytes carry no letter; they are kept so that the name
      // still finds the entry it came from.
      lower.append(text, static_cast<size_t>(start),
                   static_cast<size_t>(i - start));
      continue;
    }
    uint8_t encoded[U8_MAX_LENGTH];
    int32_t size = 0;
    // The macro does not check for room; the buffer must hold U8_MAX_LENGTH bytes, the longest
    // encoding.
    U8_APPEND_UNSAFE(encoded, size, u_tolower(c));
    lower.append(reinterpret_cast<const char*>(encoded),
                 static_cast<size_t>(size));
  }
  return lower;
}

std::string ToLowerAscii(const std::string& text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAsciiByte(c);
  return lower;
}

// Scans the whole map and compares case exactly, so the suffix must be in the case of the keys. An
// empty suffix matches every key.
std::vector<std::string> FindEntriesBySuffix(const FileMap& map,
                                             const std::string& suffix) {
  std::vector<std::string> keys;
  for (const auto& [key, bytes] : map) {
    if (key.ends_with(suffix)) keys.push_back(key);
  }
  return keys;
}

namespace {

EntryLookup NoEntry() {
  // Static, so that it outlives any result that refers to it.
  static const std::vector<uint8_t> kNone;
  return EntryLookup{kNone, false};
}

// Lowers the name but not the keys: the map is expected to be keyed by names as ToLowerUtf8 gives
// them.
FileMap::const_iterator Find(const FileMap& map, const std::string& name) {
  return IsLowerAscii(name) ? map.find(name) : map.find(ToLowerUtf8(name));
}

}  // namespace

// An entry whose bytes HoldEntryBytes cannot provide counts as not found. HasEntry looks at the
// name alone, so it can be true where this finds nothing.
EntryLookup FindEntry(const FileMap& map, const std::string& name) {
  auto it = Find(map, name);
  if (it == map.end() || !HoldEntryBytes(it->second)) return NoEntry();
  return EntryLookup{it->second, true};
}

bool HasEntry(const FileMap& map, const std::string& name) {
  return Find(map, name) != map.end();
}

XmlLoad LoadEntryXml(const FileMap& map, const std::string& name) {
  return LoadEntryXml(FindEntry(map, name));
}

XmlLoad LoadEntryXml(const EntryLookup& entry) {
  XmlLoad load;
  if (!entry.found) return load;
  load.ok = LoadXmlWithinLimits(load.document, entry.bytes.data(),
                                entry.bytes.size());
  // pugixml parsed its own copy.
  ReleaseEntryBytes(entry.bytes);
  return load;
}

namespace {

// Anything that starts with a letter and a colon counts, "c:x.png" as well as "c:"; "ab:c" does
// not.
bool IsDrive(const std::string& component) {
  return component.size() >= 2 && component[1] == ':' &&
         ((component[0] >= 'a' && component[0] <= 'z') ||
          (component[0] >= 'A' && component[0] <= 'Z'));
}

// The components of a '/'-separated name with empty and "." ones dropped;
// ".." takes back the component before it, or is kept when there is none
// (a leading climb). False for a zero byte.
bool NormalComponents(const std::string& name,
                      std::vector<std::string>& parts) {
  if (name.find('\0') != std::string::npos) return false;
  size_t begin = 0;
  // The "<=" admits a last, empty part after a trailing slash, which is then dropped. "a/./b/../c"
  // leaves a; a, b; a; a, c. In "../../x" both climbs are kept, so ".." can stand only at the
  // front of parts, which callers pass in empty.
  while (begin <= name.size()) {
    size_t end = name.find('/', begin);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(begin, end - begin);
    if (part == "..") {
      if (parts.empty() || parts.back() == "..") {
        parts.push_back(std::move(part));
      } else {
        parts.pop_back();
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    begin = end + 1;
  }
  return true;
}

std::string JoinComponents(const std::vector<std::string>& parts,
                           size_t first) {
  std::string joined;
  for (size_t i = first; i < parts.size(); ++i) {
    if (i > first) joined += '/';
    joined += parts[i];
  }
  return joined;
}

// The folder of an entry name: everything before its last '/'.
std::string FolderOf(const std::string& entry) {
  size_t slash = entry.rfind('/');
  // No slash gives an empty folder, which Find and Locate take as a sign to search the GUID folder
  // alone.
  return slash == std::string::npos ? std::string() : entry.substr(0, slash);
}

}  // namespace

std::string ToForwardSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// Gives the normal form of a name that stays inside its folder, or no value: "a\..\img.png"
// becomes "img.png", while "../img.png" is refused. The limit applies to the normal form, not to
// the text given.
std::optional<std::string> NormalizeRelativeEntryName(
    const std::string& relativeName, size_t maxLength) {
  if (relativeName.empty()) return std::nullopt;
  // A plain file name, as nearly every reference gives, is its own normal
  // form: one component that is neither "." nor "..", nor a drive.
  if (relativeName.find_first_of(std::string_view("/\\\0", 3)) ==
          std::string::npos &&
      relativeName != "." && relativeName != ".." && !IsDrive(relativeName)) {
    if (relativeName.size() > maxLength) return std::nullopt;
    return relativeName;
  }
  const std::string name = ToForwardSlashes(relativeName);
  // An absolute name leaves the folder; a zero byte would cut the name
  // short in the zip layer.
  if (name.front() == '/') return std::nullopt;
  std::vector<std::string> parts;
  if (!NormalComponents(name, parts)) return std::nullopt;
  // "a/.." comes down to nothing and names no file; "a/../../b" comes down to "../b" and leaves
  // the folder.
  if (parts.empty() || parts.front() == "..") return std::nullopt;
  // A drive ("c:") at the start of the normal form makes the name absolute
  // for whoever extracts the archive; a colon elsewhere is part of a name.
  if (IsDrive(parts.front())) return std::nullopt;
  std::string normal = JoinComponents(parts, 0);
  if (normal.size() > maxLength) return std::nullopt;
  return normal;
}

// Judges the name as it stands instead of resolving it: "a/../b" is refused although it would come
// down to "b".
bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name.size() > kMaxEntryName || name.front() == '/') {
    return false;
  }
  if (name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return false;
  }
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const size_t end = slash == std::string::npos ? name.size() : slash;
    const std::string component = name.substr(start, end - start);
    // Only the first component can be a drive, so "c:/x" is refused and "a/c:" is not.
    if (component == ".." || (start == 0 && IsDrive(component))) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// The reference must stay inside the topic's folder; StoredEntryName is the one that lets it climb
// out.
std::optional<std::string> TopicEntryName(const Guid& topic,
                                          const std::string& reference) {
  std::optional<std::string> normal = NormalizeRelativeEntryName(reference);
  if (!normal) return std::nullopt;
  return FormatGuid(topic, false) + '/' + *normal;
}

// Resolves a reference that may climb out of the folder but not above the archive's root. For
// folder "t" and "../docs/a.pdf", climb is 1, the base shrinks from {t} to {}, and the result is
// "docs/a.pdf"; "../../a.pdf" climbs 2 from a base of 1 and gives no value.
std::optional<std::string> StoredEntryName(const std::string& folder,
                                           const std::string& reference) {
  if (reference.empty()) return std::nullopt;
  const std::string name = ToForwardSlashes(reference);
  if (name.front() == '/') return std::nullopt;
  std::vector<std::string> parts;
  if (!NormalComponents(name, parts)) return std::nullopt;
  // A drive where the reference's own path begins makes it absolute.
  size_t climb = 0;
  while (climb < parts.size() && parts[climb] == "..") ++climb;
  // A reference made of climbs alone names no file. This test must come first, as parts[climb]
  // would then be past the end.
  if (climb == parts.size() || IsDrive(parts[climb])) return std::nullopt;
  std::vector<std::string> base;
  if (!NormalComponents(ToForwardSlashes(folder), base)) return std::nullopt;
  if (!base.empty() && base.front() == "..") return std::nullopt;
  if (climb > base.size()) return std::nullopt;  // above the archive's root
  // The check before keeps this subtraction from wrapping around.
  base.resize(base.size() - climb);
  for (size_t i = climb; i < parts.size(); ++i) base.push_back(parts[i]);
  // The base has a front here because at least one part was added. The second drive test is for a
  // folder that itself starts with one.
  if (IsDrive(base.front())) return std::nullopt;
  std::string entry = JoinComponents(base, 0);
  if (entry.size() > kMaxEntryName) return std::nullopt;
  return entry;
}

// Takes the first component as the folder and the remainder as the reference: "t/../docs/a.pdf"
// gives "docs/a.pdf". "t/" leaves an empty reference and "t//x" an absolute one, so both give no
// value.
std::optional<std::string> StoredKeyEntryName(const std::string& key) {
  const std::string slashed = ToForwardSlashes(key);
  const size_t slash = slashed.find('/');
  if (slash == std::string::npos || slash == 0) return std::nullopt;
  return StoredEntryName(slashed.substr(0, slash), slashed.substr(slash + 1));
}

TopicFolders::TopicFolders(const Guid& topic)
    : topic_(topic), guid_folder_(FormatGuid(topic, false)) {
  markup_folder_ = guid_folder_;
}

TopicFolders::TopicFolders(const std::string& markupEntry, const Guid& topic)
    : topic_(topic),
      guid_folder_(FormatGuid(topic, false)),
      markup_folder_(FolderOf(markupEntry)) {}

EntryLookup TopicFolders::FindIn(
    const FileMap& map, const std::optional<std::string>& first,
    const std::optional<std::string>& second) const {
  if (first) {
    EntryLookup lookup = FindEntry(map, *first);
    if (lookup.found) return lookup;
  }
  // Equal names are not looked up twice, as when the markup's folder is the GUID folder. The
  // second is also tried when the first exists but its bytes cannot be had.
  if (second && second != first) return FindEntry(map, *second);
  return NoEntry();
}

EntryLookup TopicFolders::Find(const FileMap& map,
                               const std::string& reference) const {
  std::optional<std::string> normal = NormalizeRelativeEntryName(reference);
  if (!normal) return NoEntry();
  std::optional<std::string> inMarkup;
  // Without this test a markup file at the root would give "/name", which matches no normalised
  // name.
  if (!markup_folder_.empty()) inMarkup = markup_folder_ + '/' + *normal;
  return FindIn(map, inMarkup, guid_folder_ + '/' + *normal);
}

// The root comes last, so a file in the topic's folders wins over one of the same name at the
// root.
EntryLookup TopicFolders::FindOrAtRoot(const FileMap& map,
                                       const std::string& reference) const {
  EntryLookup inFolders = Find(map, reference);
  if (inFolders.found) return inFolders;
  std::optional<std::string> normal = NormalizeRelativeEntryName(reference);
  if (!normal) return NoEntry();
  return FindEntry(map, *normal);
}

// Searches in the order of Find but by name alone. The result keeps the spelling of the folder and
// reference, which may differ in case from the map's key.
std::optional<std::string> TopicFolders::Locate(
    const FileMap& map, const std::string& reference) const {
  std::optional<std::string> normal = NormalizeRelativeEntryName(reference);
  if (!normal) return std::nullopt;
  if (!markup_folder_.empty()) {
    std::string inMarkup = markup_folder_ + '/' + *normal;
    if (HasEntry(map, inMarkup)) return inMarkup;
  }
  std::string inGuid = guid_folder_ + '/' + *normal;
  if (HasEntry(map, inGuid)) return inGuid;
  return std::nullopt;
}

// Unlike Find, follows leading ".." out of the folder, and resolves against the root when the
// markup's folder is empty.
EntryLookup TopicFolders::FindStored(const FileMap& map,
                                     const std::string& reference) const {
  return FindIn(map, StoredEntryName(markup_folder_, reference),
                StoredEntryName(guid_folder_, reference));
}

// Looks the name up exactly, without lowering it. The pointer leads into the map, so it must not
// be used once the entry is gone; null means there is none.
const std::vector<uint8_t>* FindStoredBytes(const FileMap& map,
                                            const Guid& topic,
                                            const std::filesystem::path& name) {
  auto found = map.find(MakeEntryPath(topic, name));
  return found == map.end() ? nullptr : &found->second;
}

// On a repeated name the first bytes stay, and even equal bytes clear ok. Names that differ only
// in case are caught later, in Join.
void AddGeneratedEntry(WrittenEntries& written, const std::string& name,
                       EntryBytes bytes) {
  if (!written.generated.emplace(name, std::move(bytes)).second) {
    written.ok = false;
  }
}

void AddReferencedEntry(WrittenEntries& written, const std::string& name,
                        EntryBytes bytes) {
  // Maps the lower-case name to the spelling stored first. "t/Img.png" and then "t/img.png" with
  // equal bytes share one entry; with other bytes the first stays and ok is cleared. Both maps
  // must be filled together, or at() throws.
  auto [known, added] = written.referencedNames.emplace(ToLower(name), name);
  if (!added) {
    if (!(written.referenced.at(known->second) == bytes)) written.ok = false;
    return;
  }
  written.referenced.emplace(name, std::move(bytes));
}

// Goes through the Add functions so that clashes between the two sets are noticed; on a clash the
// target's entry stays.
void MergeWrittenEntries(WrittenEntries& target, WrittenEntries&& source) {
  for (auto& [name, bytes] : source.generated) {
    AddGeneratedEntry(target, name, std::move(bytes));
  }
  for (auto& [name, bytes] : source.referenced) {
    AddReferencedEntry(target, name, std::move(bytes));
  }
  if (!source.ok) target.ok = false;
  source.generated.clear();
  source.referenced.clear();
  source.referencedNames.clear();
}

namespace {

// The entry as out holds it: as it is in a WriteEntries, as its own bytes
// in a FileMap.
void Put(WriteEntries& out, const std::string& name, EntryBytes&& bytes) {
  out.emplace(name, std::move(bytes));
}
void Put(FileMap& out, const std::string& name, EntryBytes&& bytes) {
  // Bytes the entry owns are moved; a null own() means they are not its to give away, so they are
  // copied.
  if (std::vector<uint8_t>* own = bytes.own()) {
    out.emplace(name, std::move(*own));
  } else {
    out.emplace(name, bytes.bytes());
  }
}

template <class Out>
bool Join(WrittenEntries&& written, Out& out) {
  bool ok = written.ok;
  std::unordered_set<std::string> taken;
  // Names are compared in lower case, and those already in out count as taken. After a generated
  // "t/markup.bcf", a referenced "t/Markup.BCF" fails to insert, is left out and makes the result
  // false.
  for (const auto& [name, bytes] : out) taken.insert(ToLower(name));
  for (auto& [name, bytes] : written.generated) {
    if (!taken.insert(ToLower(name)).second) {
      ok = false;
      continue;
    }
    Put(out, name, std::move(bytes));
  }
  // A reference that names one of the topic's own files is left out: the
  // file the topic writes itself must not be replaced by other bytes.
  for (auto& [name, bytes] : written.referenced) {
    if (!taken.insert(ToLower(name)).second) {
      ok = false;
      continue;
    }
    Put(out, name, std::move(bytes));
  }
  written.generated.clear();
  written.referenced.clear();
  written.referencedNames.clear();
  // The emptied set keeps the verdict, so it can still be read from written after the call.
  written.ok = ok;
  return ok;
}

}  // namespace

bool JoinWrittenEntries(WrittenEntries&& written, WriteEntries& out) {
  return Join(std::move(written), out);
}

bool JoinWrittenEntries(WrittenEntries&& written, FileMap& out) {
  return Join(std::move(written), out);
}

}  // namespace bcfcommon
