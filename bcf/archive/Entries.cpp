/*
 * Builds and splits the entry names of an in-memory archive, and stores, finds and parses entries
 * by those names. LoadEntryXml goes through FindEntry, which folds the requested name with
 * ToLowerUtf8 and then needs an exact match. SetFileData and FindEntriesBySuffix take their text
 * as given, so a key stored with upper-case letters is out of FindEntry's reach. The only state
 * kept between calls is one constant empty vector.
 */
#include "bcf/archive/Entries.h"

#include <algorithm>
#include <climits>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace bcfcommon {

namespace {

// The path's text in UTF-8 with '/' as the only separator.
std::string EntryText(const std::filesystem::path& path) {
  std::u8string utf8 = path.u8string();
  std::string text(utf8.begin(), utf8.end());
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

char LowerAsciiByte(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string MakeEntryPath(const Guid& topic,
                          const std::filesystem::path& name) {
  return EntryText(std::filesystem::path(FormatGuid(topic, false)) / name);
}

EntryPathParts SplitEntryPath(const std::string& entry) {
  EntryPathParts parts;
  const std::filesystem::path path(
      std::u8string(entry.begin(), entry.end()));
  auto element = path.begin();
  if (element == path.end()) return parts;
  parts.topic = ParseGuid(EntryText(*element));
  std::filesystem::path rest;
  // Starts at the second element: for "<guid>/a/b.png" rest grows from "a" to "a/b.png"; with a
  // single element it stays empty.
  for (++element; element != path.end(); ++element) rest /= *element;
  parts.rest = EntryText(rest);
  return parts;
}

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

std::string ToLowerUtf8(const std::string& text) {
  // ICU's UTF-8 macros index with int32_t, so a longer text gets only its ASCII letters lowered.
  if (text.size() > static_cast<size_t>(INT32_MAX)) return ToLowerAscii(text);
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
    const int32_t start = i;
    UChar32 c = 0;
    // Moves i past the whole sequence, or past the ill-formed bytes, in which case c is negative.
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
    // The lower case can take fewer bytes than the original, as U+212A (three bytes) becomes "k"
    // (one), so the result is built in a separate string.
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

std::vector<std::string> FindEntriesBySuffix(const FileMap& map,
                                             const std::string& suffix) {
  std::vector<std::string> keys;
  for (const auto& [key, bytes] : map) {
    if (key.ends_with(suffix)) keys.push_back(key);
  }
  return keys;
}

EntryLookup FindEntry(const FileMap& map, const std::string& name) {
  // Static because EntryLookup holds a reference, which must still be valid after the return.
  static const std::vector<uint8_t> kNone;
  auto it = map.find(ToLowerUtf8(name));
  if (it == map.end()) return EntryLookup{kNone, false};
  return EntryLookup{it->second, true};
}

XmlLoad LoadEntryXml(const FileMap& map, const std::string& name) {
  XmlLoad load;
  EntryLookup entry = FindEntry(map, name);
  if (!entry.found) return load;
  // load_buffer parses a private copy, so the map's bytes stay unchanged and need not outlive the
  // document.
  pugi::xml_parse_result parsed =
      load.document.load_buffer(entry.bytes.data(), entry.bytes.size(),
                                pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    // After a parse error pugixml keeps the nodes read so far; they are dropped so that no caller
    // sees half a tree.
    load.document.reset();
    return load;
  }
  load.ok = true;
  return load;
}

}  // namespace bcfcommon
