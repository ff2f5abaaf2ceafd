/*
 * Builds the version entry and joins an archive's entries so that stored files never replace what
 * is already there. AddStoredFile fills one topic's map, comparing names exactly; ArchiveEntryJoin
 * merges the topics' own entries at once and holds their stored files back until Finish. There,
 * and in AddStoredFiles, TakenNames compares names without case. An unusable name clears the
 * shared ok flag and the work goes on.
 */
#include "bcf/common/ArchiveWriting.h"

#include <algorithm>
#include <pugixml.hpp>
#include <unordered_map>

#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

TakenNames::TakenNames(const WriteEntries& out,
                       std::initializer_list<const char*> reserved) {
  // Keeps pointers into out, so its entries must stay in place while this object is in use.
  for (const auto& [name, bytes] : out) names_.emplace(ToLower(name), &bytes);
  // These names are not lower-cased here, so they must be passed in lower case. One that out
  // already holds keeps its pointer, as emplace does not overwrite.
  for (const char* name : reserved) names_.emplace(name, nullptr);
}

void TakenNames::Add(WriteEntries& out, std::string name, EntryBytes bytes,
                     std::atomic<bool>& ok) {
  auto [known, added] = names_.emplace(ToLower(name), nullptr);
  if (!added) {
    // With "T/A.png" held, "t/a.PNG" with equal bytes is dropped silently; with other bytes it
    // also clears ok.
    if (known->second == nullptr || !(*known->second == bytes)) ClearFlag(ok);
    return;
  }
  auto inserted = out.emplace(std::move(name), std::move(bytes));
  known->second = &inserted.first->second;
}

void AddStoredFiles(const FileMap& files, WriteEntries& out,
                    std::initializer_list<const char*> reserved,
                    std::atomic<bool>& ok) {
  if (files.empty()) return;
  std::vector<const FileMap::value_type*> sorted;
  sorted.reserve(files.size());
  for (const FileMap::value_type& file : files) sorted.push_back(&file);
  std::sort(sorted.begin(), sorted.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  TakenNames taken(out, reserved);
  for (const FileMap::value_type* file : sorted) {
    std::optional<std::string> name = StoredKeyEntryName(file->first);
    if (!name || !IsSafeEntryName(*name)) {
      ClearFlag(ok);
      continue;
    }
    taken.Add(out, std::move(*name), EntryBytes::Borrow(file->second), ok);
  }
}

FileMap WriteVersionEntry(const char* versionId,
                          const std::optional<std::string>& detailed) {
  pugi::xml_document document;
  pugi::xml_node version = StartDocument(document, "Version");
  version.append_attribute("VersionId") = versionId;
  AppendText(
      version, "DetailedVersion",
      detailed && !IsBlank(*detailed) ? *detailed : std::string(versionId));
  return DocumentEntry("bcf.version", document);
}

void AddStoredFile(const Guid& topic, const std::string& path,
                   const StoredBytesGetter& get, WriteEntries& out,
                   std::atomic<bool>& ok) {
  std::optional<std::string> entry =
      StoredEntryName(FormatGuid(topic, false), path);
  if (!entry) {
    // The reference cannot be kept inside the archive: what it names is
    // lost to whoever reads the file.
    ClearFlag(ok);
    return;
  }
  // Tested before get, so a second reference to one document neither fetches its bytes again nor
  // clears ok.
  if (out.count(*entry) != 0) return;
  // Going through u8string makes the path read the text as UTF-8, whatever the platform's narrow
  // encoding.
  if (std::optional<EntryBytes> bytes =
          get(topic,
              std::filesystem::path(std::u8string(path.begin(), path.end())))) {
    out.emplace(std::move(*entry), std::move(*bytes));
  }
}

void ArchiveEntryJoin::AddEntries(WriteEntries&& entries) {
  for (auto& [name, bytes] : entries) out_.try_emplace(name, std::move(bytes));
  entries.clear();
}

void ArchiveEntryJoin::AddTopic(TopicEntries&& topic) {
  AddEntries(std::move(topic.entries));
  if (!topic.documents.empty() || !topic.files.empty()) {
    stored_.push_back(std::move(topic));
  }
}

WriteEntries ArchiveEntryJoin::Finish(std::atomic<bool>& ok) {
  if (!stored_.empty()) {
    // Stored files come after every task's entries and never replace one;
    // documents before header files, each in topic launch order.
    TakenNames taken(out_, {"bcf.version", "project.bcfp", "extensions.xsd"});
    // Two passes, so that a document of the last topic still wins a name over a header file of the
    // first.
    for (TopicEntries& entries : stored_) {
      for (auto& [name, bytes] : entries.documents) {
        taken.Add(out_, name, std::move(bytes), ok);
      }
    }
    for (TopicEntries& entries : stored_) {
      for (auto& [name, bytes] : entries.files) {
        taken.Add(out_, name, std::move(bytes), ok);
      }
    }
    stored_.clear();
  }
  // Leaves out_ moved from, so Finish must be the last call on a join.
  return std::move(out_);
}

}  // namespace bcfcommon
