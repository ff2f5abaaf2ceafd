// The steps that build a BCF 2.0 or 2.1 root from a 3.0 root and that
// both versions share: topics converted in parallel tasks, and the stored
// documents and header files that the converted topics refer to, each
// under a name that its reference finds and that no other entry takes.
//
// The templates read the 3.0 root through its interface (GetTopics,
// GetDocument, GetFile, and the topics' document references with
// GetDocumentGuidOrUrl and GetFilename) and fill the older root's maps.
// They run on the calling thread, the topic tasks aside, which only read
// their source topic.

#ifndef BCF_COMMON_ARCHIVECONVERSION_H_
#define BCF_COMMON_ARCHIVECONVERSION_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon {

// The entries at the archive's root and in the documents' folders that
// stored files and documents have claimed, by lower-cased name (as the
// reader compares names). The files the writer names itself ("bcf.version",
// "project.bcfp", "extensions.xsd") are claimed by nothing and never
// shared.
class ClaimedNames {
 public:
  ClaimedNames();

  // True when entry is free, or is claimed by the same document, or by
  // the same bytes; a free entry is then claimed. bytes (null for a
  // document that is not stored) must outlive this object.
  bool Claim(const std::string& entry, const std::optional<Guid>& document,
             const std::vector<uint8_t>* bytes);

 private:
  struct Claimant {
    std::optional<Guid> document;                 // none for a header file
    const std::vector<uint8_t>* bytes = nullptr;  // null when none
  };
  std::unordered_map<std::string, Claimant> claims_;
};

// Where a document without a usable file name goes.
enum class UnnamedDocuments {
  // Into the entry "documents/<its Guid>", named by nothing else.
  kOwnEntry,
  // Nowhere: its reference gets the empty path and its bytes are not
  // stored, so that writing it reports the omission.
  kLeftOut,
};

// The path from topicFolder to the entry of a document: "../" and its file
// name when that names an entry at the archive's root that no other
// document or bytes took, else an entry in "documents/<document Guid>/"
// under the file name's last component; without a usable file name, as
// unnamed says. Every path it gives names one document.
std::string DocumentPath(const std::string& topicFolder,
                         const std::optional<std::string>& filename,
                         const Guid& document,
                         const std::vector<uint8_t>* bytes,
                         ClaimedNames& claimed, UnnamedDocuments unnamed);

// The file name that the 3.0 topic's first reference to document with a
// file name gives; no value when the topic is not in source or none has
// one.
template <class Source>
std::optional<std::string> DocumentFilename(const Source& source,
                                            const Guid& topic,
                                            const Guid& document) {
  auto found = source.GetTopics().find(topic);
  if (found == source.GetTopics().end() || !found->second) return std::nullopt;
  for (const auto& reference : found->second->GetDocumentReferences()) {
    if (!reference) continue;
    auto location = reference->GetDocumentGuidOrUrl();
    const Guid* guid = location ? std::get_if<Guid>(&*location) : nullptr;
    if (guid == nullptr || *guid != document) continue;
    if (std::optional<std::string> filename = reference->GetFilename()) {
      return filename;
    }
  }
  return std::nullopt;
}

// "../" and DocumentFilename with backslashes turned into '/'; the empty
// text when there is none.
template <class Source>
std::string RootDocumentPath(const Source& source, const Guid& topic,
                             const Guid& document) {
  std::optional<std::string> filename =
      DocumentFilename(source, topic, document);
  if (!filename) return std::string();
  return "../" + ToForwardSlashes(*filename);
}

// The path of a name as the roots' GetFile and GetDocument take it.
inline std::filesystem::path AsStoredPath(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The internal header files of the converted topics, with their bytes
// from source (GetFile), stored into files under the topic's folder and
// the reference; each claims its entry.
template <class TopicMap, class Source>
void ConvertStoredFiles(const TopicMap& topics, FileMap& files,
                        const Source& source, ClaimedNames& claimed) {
  for (const auto& [guid, topic] : topics) {
    if (!topic) continue;
    for (const auto& file : topic->GetFiles()) {
      if (!file || file->GetIsExternal()) continue;
      std::optional<std::string> reference = file->GetReference();
      if (!reference || reference->empty()) continue;
      const std::string key = MakeEntryPath(guid, AsStoredPath(*reference));
      if (files.count(key) != 0) continue;
      std::optional<std::vector<uint8_t>> bytes =
          source.GetFile(guid, AsStoredPath(*reference));
      if (!bytes) continue;
      auto stored = files.emplace(key, std::move(*bytes));
      if (std::optional<std::string> entry = StoredKeyEntryName(key)) {
        static_cast<void>(
            claimed.Claim(*entry, std::nullopt, &stored.first->second));
      }
    }
  }
}

// Every internal document reference of the converted topics names its
// document by Guid text (as the converting constructors leave it); it gets
// the path of an entry of its own (DocumentPath), and the document's bytes
// from source (GetDocument) are stored into documents under the topic's
// folder and that path.
template <class TopicMap, class Source>
void ConvertStoredDocuments(const TopicMap& topics, FileMap& documents,
                            const Source& source, ClaimedNames& claimed,
                            UnnamedDocuments unnamed) {
  // Each document's bytes are taken from source once.
  std::unordered_map<Guid, std::optional<std::vector<uint8_t>>> bytesOf;
  // The path each (topic, document) pair resolved to.
  std::unordered_map<std::string, std::string> paths;
  for (const auto& [topicGuid, topic] : topics) {
    if (!topic) continue;
    const std::string folder = FormatGuid(topicGuid, false);
    for (const auto& reference : topic->GetDocumentReferences()) {
      if (!reference || reference->GetIsExternal()) continue;
      std::optional<std::string> text = reference->GetReferencedDocument();
      if (!text) continue;
      const Guid document = ParseGuid(*text);
      auto known = bytesOf.find(document);
      if (known == bytesOf.end()) {
        known = bytesOf.emplace(document, source.GetDocument(document)).first;
      }
      const std::optional<std::vector<uint8_t>>& bytes = known->second;
      const std::string pair = folder + '/' + FormatGuid(document, false);
      auto resolved = paths.find(pair);
      if (resolved == paths.end()) {
        const std::string path =
            DocumentPath(folder, DocumentFilename(source, topicGuid, document),
                         document, bytes ? &*bytes : nullptr, claimed, unnamed);
        resolved = paths.emplace(pair, path).first;
        if (bytes && !path.empty()) {
          documents.try_emplace(MakeEntryPath(topicGuid, AsStoredPath(path)),
                                *bytes);
        }
      }
      static_cast<void>(reference->SetReferencedDocument(resolved->second));
    }
  }
}

// A new map under source's keys with, per entry, a new Impl built from the
// source topic and owner, each in a task of its own: the conversion copies
// every snapshot and bitmap unless Impl borrows them (the conversions for
// writing do, from a source that outlives the copy). A task only reads its
// source topic; null stays null.
template <class Impl, class Topic, class SourceTopic, class Owner>
GuidMap<Topic> ConvertTopicsInTasks(const GuidMap<SourceTopic>& source,
                                    Owner* owner) {
  TaskList<std::unique_ptr<Topic>> tasks;
  std::vector<Guid> guids;
  guids.reserve(source.size());
  for (const auto& [guid, topic] : source) {
    guids.push_back(guid);
    const SourceTopic* from = topic.get();
    tasks.Start([from, owner]() -> std::unique_ptr<Topic> {
      if (from == nullptr) return nullptr;
      return std::make_unique<Impl>(*from, owner);
    });
  }
  GuidMap<Topic> topics;
  topics.reserve(source.size());
  for (size_t i = 0; i < guids.size(); ++i) {
    topics.emplace(guids[i], tasks.Take(i));
  }
  return topics;
}

// A version's TopicImpl built with the stored bytes of its source topic
// borrowed, not copied, as the conversions for writing build it (their
// source outlives the converted root and stays unchanged).
template <class TopicImpl>
class SharingTopic final : public TopicImpl {
 public:
  template <class SourceTopic, class Owner>
  SharingTopic(const SourceTopic& source, Owner* owner)
      : TopicImpl(source, owner, /*shareBytes=*/true) {}
};

// A list of the version's ExtensionImpl built from a 3.0 list; null for
// null.
template <class ExtensionImpl, class Source>
std::unique_ptr<ExtensionImpl> ConvertListOf(const Source* list) {
  return list != nullptr ? std::make_unique<ExtensionImpl>(*list) : nullptr;
}

// Fills root (a 2.0 or 2.1 BCFImpl) from a 3.0 root: the project as a
// ProjectImpl; the lists of types, statuses, priorities, labels, users and
// snippet types, each as an ExtensionImpl under the version's Kind of that
// name (the 3.0 stages are the version's business); every topic as a
// TopicImpl for root (ConvertTopicsInTasks, moved in, not copied again);
// then the stored header files and documents that the topics refer to,
// each under a name of its own (ConvertStoredFiles, then
// ConvertStoredDocuments with unnamed).
template <class ProjectImpl, class ExtensionImpl, class TopicImpl, class Topic,
          class Kind, class Root, class Source>
void ConvertRoot(Root& root, const Source& source, UnnamedDocuments unnamed) {
  if (const auto& project = source.GetProject()) {
    root.GetProject() = std::make_unique<ProjectImpl>(*project);
  }
  root.SetList(Kind::TopicType,
               ConvertListOf<ExtensionImpl>(source.GetTopicTypes().get()));
  root.SetList(Kind::TopicStatus,
               ConvertListOf<ExtensionImpl>(source.GetTopicStatuses().get()));
  root.SetList(Kind::Priority,
               ConvertListOf<ExtensionImpl>(source.GetPriorities().get()));
  root.SetList(Kind::TopicLabel,
               ConvertListOf<ExtensionImpl>(source.GetTopicLabels().get()));
  root.SetList(Kind::User,
               ConvertListOf<ExtensionImpl>(source.GetUsers().get()));
  root.SetList(Kind::SnippetType,
               ConvertListOf<ExtensionImpl>(source.GetSnippetTypes().get()));
  root.GetTopics() =
      ConvertTopicsInTasks<TopicImpl, Topic>(source.GetTopics(), &root);
  ClaimedNames claimed;
  ConvertStoredFiles(root.GetTopics(), root.MutableFiles(), source, claimed);
  ConvertStoredDocuments(root.GetTopics(), root.MutableDocuments(), source,
                         claimed, unnamed);
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_ARCHIVECONVERSION_H_
