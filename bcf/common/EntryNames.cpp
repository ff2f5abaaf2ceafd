#include "bcf/common/EntryNames.h"

#include <unordered_set>
#include <utility>

#include "bcf/archive/Entries.h"

namespace bcfcommon {

std::optional<std::string> NormalizeRelativeEntryName(
    const std::string& relativeName) {
  if (relativeName.empty()) return std::nullopt;
  std::string name = relativeName;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  // An absolute name leaves the folder; a zero byte would cut the name
  // short in the zip layer.
  if (name.front() == '/' || name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::vector<std::string> parts;
  size_t begin = 0;
  while (begin <= name.size()) {
    size_t end = name.find('/', begin);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(begin, end - begin);
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    begin = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  // A drive ("c:") at the start of the normal form makes the name absolute
  // for whoever extracts the archive; a colon elsewhere is part of a name.
  const std::string& first = parts.front();
  if (first.size() >= 2 && first[1] == ':' &&
      ((first[0] >= 'a' && first[0] <= 'z') ||
       (first[0] >= 'A' && first[0] <= 'Z'))) {
    return std::nullopt;
  }
  std::string normal = parts.front();
  for (size_t i = 1; i < parts.size(); ++i) {
    normal += '/';
    normal += parts[i];
  }
  // The whole entry name, topic folder included, must fit a zip record.
  if (normal.size() > kMaxRelativeEntryName) return std::nullopt;
  return normal;
}

bool IsSafeEntryName(const std::string& relativeName) {
  return NormalizeRelativeEntryName(relativeName).has_value();
}

std::optional<std::string> TopicEntryName(const Guid& topic,
                                          const std::string& reference) {
  std::optional<std::string> normal = NormalizeRelativeEntryName(reference);
  if (!normal) return std::nullopt;
  return MakeEntryPath(topic, std::filesystem::path(*normal));
}

void AddGeneratedEntry(WrittenEntries& written, const std::string& name,
                       std::vector<uint8_t> bytes) {
  if (!written.generated.emplace(name, std::move(bytes)).second) {
    written.ok = false;
  }
}

void AddReferencedEntry(WrittenEntries& written, const std::string& name,
                        std::vector<uint8_t> bytes) {
  auto [known, added] = written.referencedNames.emplace(ToLower(name), name);
  if (!added) {
    if (written.referenced.at(known->second) != bytes) written.ok = false;
    return;
  }
  written.referenced.emplace(name, std::move(bytes));
}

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

bool JoinWrittenEntries(WrittenEntries&& written, FileMap& out) {
  bool ok = written.ok;
  std::unordered_set<std::string> taken;
  for (const auto& [name, bytes] : out) taken.insert(ToLower(name));
  for (auto& [name, bytes] : written.generated) {
    if (!taken.insert(ToLower(name)).second) {
      ok = false;
      continue;
    }
    out.emplace(name, std::move(bytes));
  }
  // A reference that names one of the topic's own files is left out: the
  // file the topic writes itself must not be replaced by other bytes.
  for (auto& [name, bytes] : written.referenced) {
    if (!taken.insert(ToLower(name)).second) {
      ok = false;
      continue;
    }
    out.emplace(name, std::move(bytes));
  }
  written.generated.clear();
  written.referenced.clear();
  written.referencedNames.clear();
  written.ok = ok;
  return ok;
}

}  // namespace bcfcommon
