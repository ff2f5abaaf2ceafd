#include "bcf/bcf10/FromBCF30.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Entries.h"

namespace bcf10 {

namespace {

// The entries a 1.0 topic writes itself; a header file never takes their
// names, or a reader would take the file for the topic's own.
constexpr const char* kTopicOwnNames[] = {"markup.bcf", "viewpoint.bcfv",
                                          "snapshot.png"};

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The text after the last '/' or '\'.
std::string LastComponent(const std::string& reference) {
  const size_t slash = reference.find_last_of("/\\");
  return slash == std::string::npos ? reference : reference.substr(slash + 1);
}

// name with " (number)" before its extension (from its last '.', unless
// that is its first character).
std::string NumberedName(const std::string& name, size_t number) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = name.size();
  return name.substr(0, dot) + " (" + std::to_string(number) + ")" +
         name.substr(dot);
}

// The names of the header files stored in one topic's folder.
class StoredNames {
 public:
  explicit StoredNames(const bcfcommon::Guid& topic)
      : topic_(topic), folder_(bcfcommon::FormatGuid(topic, false)) {
    for (const char* own : kTopicOwnNames) taken_.insert(own);
  }

  // The name under which the file that reference names is stored in the
  // folder; no value when its last component names no entry there.
  std::optional<std::string> NameFor(const std::string& reference) {
    const std::string file = FileOf(reference);
    auto named = by_file_.find(file);
    if (named != by_file_.end()) return named->second;
    std::optional<std::string> name = FreeName(LastComponent(reference));
    if (name) {
      taken_.insert(bcfcommon::ToLower(*name));
      by_file_.emplace(file, *name);
    }
    return name;
  }

 private:
  // What tells two references to one stored file apart from references
  // to two files: the entry a 3.0 archive holds it under, else (for a
  // reference that leaves the archive) the key of the 3.0 root.
  std::string FileOf(const std::string& reference) const {
    std::optional<std::string> entry =
        bcfcommon::StoredEntryName(folder_, reference);
    return entry ? *entry : bcfcommon::MakeEntryPath(topic_, PathOf(reference));
  }

  // True when name is one component that, in the folder, is an entry as
  // it stands.
  bool Storable(const std::string& name) const {
    std::optional<std::string> normal =
        bcfcommon::NormalizeRelativeEntryName(name);
    return normal && *normal == name &&
           bcfcommon::IsSafeEntryName(folder_ + '/' + name);
  }

  bool Free(const std::string& name) const {
    return taken_.count(bcfcommon::ToLower(name)) == 0;
  }

  std::optional<std::string> FreeName(const std::string& last) const {
    if (!Storable(last)) return std::nullopt;
    if (Free(last)) return last;
    // Each taken name blocks at most one number, so one of the numbers up
    // to the count of taken names plus one is free.
    for (size_t number = 2; number <= taken_.size() + 1; ++number) {
      std::string numbered = NumberedName(last, number);
      if (!Storable(numbered)) return std::nullopt;  // too long
      if (Free(numbered)) return numbered;
    }
    return std::nullopt;
  }

  bcfcommon::Guid topic_;
  std::string folder_;                     // the Guid's lower-case text
  std::unordered_set<std::string> taken_;  // lower-cased names
  std::unordered_map<std::string, std::string> by_file_;  // file -> name
};

// Gives the header files of topic their stored names and copies the bytes
// source holds for them into files. False when a file lost its name.
bool StoreHeaderFiles(Topic& topic, const bcf30::BCF& source,
                      bcfcommon::FileMap& files) {
  bool ok = true;
  StoredNames names(topic.GetGuid());
  for (const std::unique_ptr<FileReference>& file : topic.GetFiles()) {
    if (!file) continue;
    const std::optional<std::string> reference = file->GetFilename();
    if (!reference || reference->empty()) continue;
    std::optional<std::string> name = names.NameFor(*reference);
    file->SetFilename(name);
    if (!name) {
      ok = false;
      continue;
    }
    // Looked up where the 3.0 root keeps it (BCF::GetFile's key), without
    // copying the bytes before they are needed.
    const bcfcommon::FileMap& stored = source.GetFiles();
    auto bytes = stored.find(
        bcfcommon::MakeEntryPath(topic.GetGuid(), PathOf(*reference)));
    if (bytes == stored.end()) continue;
    files.try_emplace(bcfcommon::MakeEntryPath(topic.GetGuid(), PathOf(*name)),
                      bytes->second);
  }
  return ok;
}

}  // namespace

TopicMap ConvertTopics(const bcf30::TopicMap& topics, bool shareBytes) {
  TopicMap converted;
  converted.reserve(topics.size());
  for (const auto& [guid, topic] : topics) {
    if (topic) converted.emplace(guid, std::make_unique<TopicImpl>(*topic, shareBytes));
  }
  return converted;
}

bool ConvertBCF(BCFImpl& target, const bcf30::BCF& source, bool shareBytes) {
  bool ok = true;
  target.MutableTopics() = ConvertTopics(source.GetTopics(), shareBytes);
  for (auto& [guid, topic] : target.MutableTopics()) {
    if (!StoreHeaderFiles(*topic, source, target.MutableFiles())) ok = false;
  }
  return ok;
}

bcfcommon::ReadResult<BCF> ConvertFromBCF30(const bcf30::BCF& source) {
  auto root = std::make_unique<BCFImpl>();
  const bool ok = ConvertBCF(*root, source);
  return {std::move(root), ok};
}

bcfcommon::ReadResult<BCF> ConvertForWriting(const bcf30::BCF& source) {
  auto root = std::make_unique<BCFImpl>();
  const bool ok = ConvertBCF(*root, source, /*shareBytes=*/true);
  return {std::move(root), ok};
}

}  // namespace bcf10
