// Building a BCF 2.1 root from a 3.0 root for export: project, lists and
// topics converted element by element, then the stored documents and
// header files that the converted topics refer to, each under a name that
// its reference finds and no other entry takes.

#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Entries.h"
#include "bcf/common/ProjectFile.h"
#include "bcf/common/Tasks.h"

namespace bcf21 {

namespace {

using bcfcommon::Guid;

std::unique_ptr<Extension> ConvertList(const bcf30::Extension* source) {
  if (source == nullptr) return nullptr;
  return std::make_unique<ExtensionImpl>(*source);
}

std::filesystem::path AsPath(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The entries at the archive's root and in the documents' folders that
// stored files and documents have claimed, by lower-cased name (as the
// reader compares names). The files the writer names itself are claimed
// by nothing and never shared.
class ClaimedNames {
 public:
  ClaimedNames() {
    for (const char* name : {"bcf.version", bcfcommon::kProjectFileName,
                             bcfcommon::kExtensionSchemaName}) {
      claims_.emplace(name, Claimant{});
    }
  }

  // True when entry is free, or is claimed by the same document, or by
  // the same bytes; a free entry is then claimed. bytes (null for a
  // document that is not stored) must outlive this object.
  bool Claim(const std::string& entry, const std::optional<Guid>& document,
             const std::vector<uint8_t>* bytes) {
    auto [claim, added] =
        claims_.emplace(bcfcommon::ToLower(entry), Claimant{document, bytes});
    if (added) return true;
    const Claimant& owner = claim->second;
    if (document && owner.document == document) return true;
    return owner.bytes != nullptr && bytes != nullptr && *owner.bytes == *bytes;
  }

 private:
  struct Claimant {
    std::optional<Guid> document;             // none for a header file
    const std::vector<uint8_t>* bytes = nullptr;  // null when none
  };
  std::unordered_map<std::string, Claimant> claims_;
};

// The last component of a file name with either separator; empty when it
// names no file ("", ".", "..").
std::string LastComponent(const std::string& name) {
  const std::string slashed = bcfcommon::ToForwardSlashes(name);
  const size_t slash = slashed.rfind('/');
  std::string last =
      slash == std::string::npos ? slashed : slashed.substr(slash + 1);
  if (last == "." || last == "..") return std::string();
  return last;
}

// The file name that topic's first reference to document with a file name
// gives; no value when there is none.
std::optional<std::string> DocumentFilename(const bcf30::BCF& source,
                                            const Guid& topic,
                                            const Guid& document) {
  auto found = source.GetTopics().find(topic);
  if (found == source.GetTopics().end() || !found->second) return std::nullopt;
  for (const std::unique_ptr<bcf30::DocumentReference>& reference :
       found->second->GetDocumentReferences()) {
    if (!reference) continue;
    std::optional<bcf30::DocumentLocation> location =
        reference->GetDocumentGuidOrUrl();
    const Guid* guid = location ? std::get_if<Guid>(&*location) : nullptr;
    if (guid == nullptr || *guid != document) continue;
    if (std::optional<std::string> filename = reference->GetFilename()) {
      return filename;
    }
  }
  return std::nullopt;
}

// The path from topicFolder to the entry of a document: "../" and its file
// name when that names an entry at the archive's root that no other
// document or bytes took, else an entry in "documents/<document Guid>/"
// under the file name's last component, or that folder's name alone when
// there is no usable file name. Every path it gives names one document.
std::string DocumentPath(const std::string& topicFolder,
                         const std::optional<std::string>& filename,
                         const Guid& document,
                         const std::vector<uint8_t>* bytes,
                         ClaimedNames& claimed) {
  if (filename) {
    const std::string wanted = "../" + bcfcommon::ToForwardSlashes(*filename);
    std::optional<std::string> entry =
        bcfcommon::StoredEntryName(topicFolder, wanted);
    // A name with folders of its own could land in a topic's folder.
    if (entry && entry->find('/') == std::string::npos &&
        claimed.Claim(*entry, document, bytes)) {
      return wanted;
    }
  }
  const std::string folder =
      "documents/" + bcfcommon::FormatGuid(document, false);
  const std::string file = filename ? LastComponent(*filename) : std::string();
  if (!file.empty()) {
    const std::string entry = folder + '/' + file;
    if (bcfcommon::StoredEntryName(topicFolder, "../" + entry) &&
        claimed.Claim(entry, document, bytes)) {
      return "../" + entry;
    }
  }
  static_cast<void>(claimed.Claim(folder, document, bytes));
  return "../" + folder;
}

// The internal header files of the converted topics, with their bytes
// from source, stored under the topic's folder and the reference.
void ConvertFiles(BCFImpl& root, const bcf30::BCF& source,
                  ClaimedNames& claimed) {
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (!topic) continue;
    for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
      if (!file || file->GetIsExternal()) continue;
      std::optional<std::string> reference = file->GetReference();
      if (!reference || reference->empty()) continue;
      const std::string key = bcfcommon::MakeEntryPath(guid, AsPath(*reference));
      if (root.GetFiles().count(key) != 0) continue;
      std::optional<std::vector<uint8_t>> bytes =
          source.GetFile(guid, AsPath(*reference));
      if (!bytes) continue;
      auto stored = root.MutableFiles().emplace(key, std::move(*bytes));
      if (std::optional<std::string> entry = bcfcommon::StoredKeyEntryName(key)) {
        static_cast<void>(
            claimed.Claim(*entry, std::nullopt, &stored.first->second));
      }
    }
  }
}

// Every internal document reference of the converted topics names its
// document by Guid text; it gets the path of an entry of its own, and the
// document's bytes are stored under the topic's folder and that path.
void ConvertDocuments(BCFImpl& root, const bcf30::BCF& source,
                      ClaimedNames& claimed) {
  // Each document's bytes are taken from source once.
  std::unordered_map<Guid, std::optional<std::vector<uint8_t>>> documents;
  // The path each (topic, document) pair resolved to.
  std::unordered_map<std::string, std::string> paths;
  for (const auto& [topicGuid, topic] : root.GetTopics()) {
    if (!topic) continue;
    for (const std::unique_ptr<DocumentReference>& reference :
         topic->GetDocumentReferences()) {
      if (!reference || reference->GetIsExternal()) continue;
      std::optional<std::string> text = reference->GetReferencedDocument();
      if (!text) continue;
      const Guid document = bcfcommon::ParseGuid(*text);
      auto known = documents.find(document);
      if (known == documents.end()) {
        known = documents.emplace(document, source.GetDocument(document)).first;
      }
      const std::optional<std::vector<uint8_t>>& bytes = known->second;
      const std::string pair = bcfcommon::FormatGuid(topicGuid, false) + '/' +
                               bcfcommon::FormatGuid(document, false);
      auto resolved = paths.find(pair);
      if (resolved == paths.end()) {
        const std::string path = DocumentPath(
            bcfcommon::FormatGuid(topicGuid, false),
            DocumentFilename(source, topicGuid, document), document,
            bytes ? &*bytes : nullptr, claimed);
        resolved = paths.emplace(pair, path).first;
        if (bytes) {
          root.MutableDocuments().try_emplace(
              bcfcommon::MakeEntryPath(topicGuid, AsPath(path)), *bytes);
        }
      }
      static_cast<void>(reference->SetReferencedDocument(resolved->second));
    }
  }
}

}  // namespace

std::unique_ptr<BCF> ConvertFromBCF30(const bcf30::BCF& source) {
  auto root = std::make_unique<BCFImpl>();
  root->SetList(ExtensionKind::Stage, ConvertList(source.GetStages().get()));
  ConvertBCF(*root, source);
  return root;
}

void ConvertBCF(BCFImpl& root, const bcf30::BCF& source) {
  if (const std::unique_ptr<bcf30::Project>& project = source.GetProject()) {
    root.GetProject() = std::make_unique<ProjectImpl>(*project);
  }
  root.SetList(ExtensionKind::TopicType,
               ConvertList(source.GetTopicTypes().get()));
  root.SetList(ExtensionKind::TopicStatus,
               ConvertList(source.GetTopicStatuses().get()));
  root.SetList(ExtensionKind::Priority,
               ConvertList(source.GetPriorities().get()));
  root.SetList(ExtensionKind::TopicLabel,
               ConvertList(source.GetTopicLabels().get()));
  root.SetList(ExtensionKind::User, ConvertList(source.GetUsers().get()));
  root.SetList(ExtensionKind::SnippetType,
               ConvertList(source.GetSnippetTypes().get()));
  // The converted topics are moved in, not copied again.
  root.GetTopics() = ConvertTopics(source.GetTopics(), &root);
  ClaimedNames claimed;
  ConvertFiles(root, source, claimed);
  ConvertDocuments(root, source, claimed);
}

TopicMap ConvertTopics(const bcf30::TopicMap& source, BCF* owner) {
  // Each topic is converted in a task of its own: the conversion copies
  // every snapshot and bitmap, which is the bulk of an export's work
  // before serialising. A task only reads its source topic.
  bcfcommon::TaskList<std::unique_ptr<Topic>> tasks;
  std::vector<Guid> guids;
  guids.reserve(source.size());
  for (const auto& [guid, topic] : source) {
    guids.push_back(guid);
    const bcf30::Topic* from = topic.get();
    tasks.Start([from, owner]() -> std::unique_ptr<Topic> {
      if (from == nullptr) return nullptr;
      return std::make_unique<TopicImpl>(*from, owner);
    });
  }
  TopicMap topics;
  topics.reserve(source.size());
  for (size_t i = 0; i < guids.size(); ++i) {
    topics.emplace(guids[i], tasks.Take(i));
  }
  return topics;
}

std::string ResolveDocumentPath(const bcf30::BCF& source, const Guid& topic,
                                const Guid& document) {
  std::optional<std::string> filename =
      DocumentFilename(source, topic, document);
  if (!filename) return std::string();
  return "../" + bcfcommon::ToForwardSlashes(*filename);
}

}  // namespace bcf21
