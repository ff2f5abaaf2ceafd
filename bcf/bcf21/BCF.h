// BCF: the in-memory form of one whole BCF 2.1 archive: the DetailedVersion
// of its "bcf.version", its project, its topics, its seven extension lists
// and the bytes of the documents and header files that its topics refer to
// inside the archive.
//
// A root is not locked. Readers and the conversion from 3.0 fill it on
// their calling thread; writers' tasks only read it, so it must not change
// while a writer serialises it.

#ifndef BCF_BCF21_BCF_H_
#define BCF_BCF21_BCF_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bcf/bcf21/Extension.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"

namespace bcf21 {

class Project;
class Topic;

using TopicMap = std::unordered_map<bcfcommon::Guid, std::unique_ptr<Topic>>;

class BCF {
 public:
  // A new root: no DetailedVersion, no project, lists or topics, no stored
  // documents or files.
  static std::unique_ptr<BCF> Create();

  BCF() = default;
  BCF(const BCF&) = delete;
  BCF& operator=(const BCF&) = delete;
  virtual ~BCF() = default;

  // The DetailedVersion of the "bcf.version" the archive was read with; no
  // value for a root built for export.
  virtual std::optional<std::string> GetDetailedVersion() const = 0;

  // The project holder (may be empty). The modifiable holder is the
  // project's only setter: what is assigned to it is owned by the root.
  virtual std::unique_ptr<Project>& GetProject() = 0;
  virtual const std::unique_ptr<Project>& GetProject() const = 0;

  // The seven extension lists in kind order, each possibly empty. A getter
  // gives the holder itself (the modifiable one may be assigned to); a
  // setter stores a deep copy of the given list with the list's own kind,
  // whatever its slot, and null removes the list.
  virtual std::unique_ptr<Extension>& GetTopicTypes() = 0;
  virtual const std::unique_ptr<Extension>& GetTopicTypes() const = 0;
  virtual void SetTopicTypes(const Extension* list) = 0;
  virtual std::unique_ptr<Extension>& GetTopicStatuses() = 0;
  virtual const std::unique_ptr<Extension>& GetTopicStatuses() const = 0;
  virtual void SetTopicStatuses(const Extension* list) = 0;
  virtual std::unique_ptr<Extension>& GetPriorities() = 0;
  virtual const std::unique_ptr<Extension>& GetPriorities() const = 0;
  virtual void SetPriorities(const Extension* list) = 0;
  virtual std::unique_ptr<Extension>& GetTopicLabels() = 0;
  virtual const std::unique_ptr<Extension>& GetTopicLabels() const = 0;
  virtual void SetTopicLabels(const Extension* list) = 0;
  virtual std::unique_ptr<Extension>& GetUsers() = 0;
  virtual const std::unique_ptr<Extension>& GetUsers() const = 0;
  virtual void SetUsers(const Extension* list) = 0;
  virtual std::unique_ptr<Extension>& GetSnippetTypes() = 0;
  virtual const std::unique_ptr<Extension>& GetSnippetTypes() const = 0;
  virtual void SetSnippetTypes(const Extension* list) = 0;
  virtual std::unique_ptr<Extension>& GetStages() = 0;
  virtual const std::unique_ptr<Extension>& GetStages() const = 0;
  virtual void SetStages(const Extension* list) = 0;

  // The topics by Guid. Whoever inserts through the modifiable map keys
  // each topic by its own Guid.
  virtual TopicMap& GetTopics() = 0;
  virtual const TopicMap& GetTopics() const = 0;

  // Stores a deep copy of topic (keeping the topic's owner pointer) under
  // its Guid unless that Guid is already held; the held topic then stays.
  // Returns the Guid in both cases.
  virtual bcfcommon::Guid AddTopic(const Topic& topic) = 0;

  // Destroys the topic of that Guid; false when there is none.
  virtual bool RemoveTopic(const bcfcommon::Guid& guid) = 0;

  // A copy of the bytes of the document stored under the topic's folder
  // and name (the path its reference gives, as bcfcommon::MakeEntryPath
  // joins them); no value when none is stored there.
  virtual std::optional<std::vector<uint8_t>> GetDocument(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const = 0;

  // A value stores (or replaces) the document's bytes (true); no value
  // removes them and says whether they were stored.
  virtual bool SetDocument(
      const bcfcommon::Guid& topic, const std::filesystem::path& name,
      const std::optional<std::vector<uint8_t>>& bytes) = 0;

  // The same for the header files of the topics' markup.
  virtual std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const = 0;
  virtual bool SetFile(const bcfcommon::Guid& topic,
                       const std::filesystem::path& name,
                       const std::optional<std::vector<uint8_t>>& bytes) = 0;

  // The stored bytes of GetDocument and GetFile where they lie, for a
  // writer that reads them there; valid while the root is unchanged. Null
  // when none are stored, or when the implementation hands out copies
  // only.
  virtual const std::vector<uint8_t>* GetDocumentData(
      const bcfcommon::Guid& /*topic*/,
      const std::filesystem::path& /*name*/) const {
    return nullptr;
  }
  virtual const std::vector<uint8_t>* GetFileData(
      const bcfcommon::Guid& /*topic*/,
      const std::filesystem::path& /*name*/) const {
    return nullptr;
  }
};

// The root as the readers and the conversion from 3.0 build it and the
// writers read it. Besides the operations of BCF it gives the archive code
// the DetailedVersion, the lists by kind and the stored bytes directly.
class BCFImpl : public BCF {
 public:
  BCFImpl();
  ~BCFImpl() override;

  std::optional<std::string> GetDetailedVersion() const override {
    return detailed_version_;
  }
  // Stores the text as read, without a test; no value clears it.
  void SetDetailedVersion(const std::optional<std::string>& text) {
    detailed_version_ = text;
  }

  std::unique_ptr<Project>& GetProject() override { return project_; }
  const std::unique_ptr<Project>& GetProject() const override {
    return project_;
  }

  std::unique_ptr<Extension>& GetTopicTypes() override { return topic_types_; }
  const std::unique_ptr<Extension>& GetTopicTypes() const override {
    return topic_types_;
  }
  void SetTopicTypes(const Extension* list) override;
  std::unique_ptr<Extension>& GetTopicStatuses() override {
    return topic_statuses_;
  }
  const std::unique_ptr<Extension>& GetTopicStatuses() const override {
    return topic_statuses_;
  }
  void SetTopicStatuses(const Extension* list) override;
  std::unique_ptr<Extension>& GetPriorities() override { return priorities_; }
  const std::unique_ptr<Extension>& GetPriorities() const override {
    return priorities_;
  }
  void SetPriorities(const Extension* list) override;
  std::unique_ptr<Extension>& GetTopicLabels() override {
    return topic_labels_;
  }
  const std::unique_ptr<Extension>& GetTopicLabels() const override {
    return topic_labels_;
  }
  void SetTopicLabels(const Extension* list) override;
  std::unique_ptr<Extension>& GetUsers() override { return users_; }
  const std::unique_ptr<Extension>& GetUsers() const override {
    return users_;
  }
  void SetUsers(const Extension* list) override;
  std::unique_ptr<Extension>& GetSnippetTypes() override {
    return snippet_types_;
  }
  const std::unique_ptr<Extension>& GetSnippetTypes() const override {
    return snippet_types_;
  }
  void SetSnippetTypes(const Extension* list) override;
  std::unique_ptr<Extension>& GetStages() override { return stages_; }
  const std::unique_ptr<Extension>& GetStages() const override {
    return stages_;
  }
  void SetStages(const Extension* list) override;

  // The holder of the list of a kind (TopicType ... Stage), the same one
  // that kind's getter returns; an always empty holder for any other kind.
  const std::unique_ptr<Extension>& GetList(ExtensionKind kind) const;
  // Takes list over as the list of kind (null removes it), whatever the
  // list's own kind. False, and nothing stored, for a kind outside
  // TopicType ... Stage.
  bool SetList(ExtensionKind kind, std::unique_ptr<Extension> list);

  TopicMap& GetTopics() override { return topics_; }
  const TopicMap& GetTopics() const override { return topics_; }
  bcfcommon::Guid AddTopic(const Topic& topic) override;
  bool RemoveTopic(const bcfcommon::Guid& guid) override;

  std::optional<std::vector<uint8_t>> GetDocument(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const override;
  const std::vector<uint8_t>* GetDocumentData(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const override;
  const std::vector<uint8_t>* GetFileData(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const override;
  bool SetDocument(const bcfcommon::Guid& topic,
                   const std::filesystem::path& name,
                   const std::optional<std::vector<uint8_t>>& bytes) override;
  // Keyed as bcfcommon::MakeEntryPath builds the names.
  const bcfcommon::FileMap& GetDocuments() const { return documents_; }
  bcfcommon::FileMap& MutableDocuments() { return documents_; }

  std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const override;
  bool SetFile(const bcfcommon::Guid& topic, const std::filesystem::path& name,
               const std::optional<std::vector<uint8_t>>& bytes) override;
  const bcfcommon::FileMap& GetFiles() const { return files_; }
  bcfcommon::FileMap& MutableFiles() { return files_; }
  // The worker that read each topic (TopicWorkers), noted by a reader that
  // was handed its entries, so that the upgrade can free each topic on the
  // thread that allocated it; empty otherwise.
  bcfcommon::TopicWorkers& MutableTopicWorkers() { return topic_workers_; }

 private:
  std::optional<std::string> detailed_version_;
  std::unique_ptr<Project> project_;
  TopicMap topics_;
  std::unique_ptr<Extension> topic_types_;
  std::unique_ptr<Extension> topic_statuses_;
  std::unique_ptr<Extension> priorities_;
  std::unique_ptr<Extension> topic_labels_;
  std::unique_ptr<Extension> users_;
  std::unique_ptr<Extension> snippet_types_;
  std::unique_ptr<Extension> stages_;
  bcfcommon::FileMap documents_;  // internal documents under topic folders
  bcfcommon::FileMap files_;      // header files under topic folders
  bcfcommon::TopicWorkers topic_workers_;
};

// A new map with the same keys and deep copies of the topics (each keeping
// its owner pointer); null stays null.
TopicMap CopyTopics(const TopicMap& source);

// Clears target and fills it with deep copies of source's topics.
void AssignTopics(TopicMap& target, const TopicMap& source);

}  // namespace bcf21

#endif  // BCF_BCF21_BCF_H_
