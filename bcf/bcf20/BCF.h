// BCF: the in-memory form of one whole BCF 2.0 archive: the version text it
// was read with, its project, topics, six extension lists, and the bytes of
// the documents and model files that its topics refer to inside the
// archive, each stored under its topic's folder and the path the
// reference gives.
//
// A root is not locked. Readers and the conversion from 3.0 fill it on the
// calling thread; writers' tasks only read it, so it must not change while
// a writer serialises it.

#ifndef BCF_BCF20_BCF_H_
#define BCF_BCF20_BCF_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bcf/bcf20/Extension.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"

namespace bcf20 {

class Project;
class Topic;

using TopicMap = std::unordered_map<bcfcommon::Guid, std::unique_ptr<Topic>>;

class BCF {
 public:
  // A new root: no version text, no project, no lists, no topics, no
  // documents and no files.
  static std::unique_ptr<BCF> Create();

  BCF() = default;
  BCF(const BCF&) = delete;
  BCF& operator=(const BCF&) = delete;
  virtual ~BCF() = default;

  // The DetailedVersion of the "bcf.version" the archive was read with;
  // no value for a root built in memory.
  virtual std::optional<std::string> GetDetailedVersion() const = 0;

  // The project (may be empty).
  virtual const std::unique_ptr<Project>& GetProject() const = 0;
  // Stores a copy of project's id and name; null removes the project.
  virtual void SetProject(const Project* project) = 0;

  // The six extension lists, each possibly empty. A setter stores a copy
  // of the given list with the list's own kind, whatever its slot (no kind
  // check); null removes the list.
  virtual const std::unique_ptr<Extension>& GetTopicTypes() const = 0;
  virtual void SetTopicTypes(const Extension* list) = 0;
  virtual const std::unique_ptr<Extension>& GetTopicStatuses() const = 0;
  virtual void SetTopicStatuses(const Extension* list) = 0;
  virtual const std::unique_ptr<Extension>& GetPriorities() const = 0;
  virtual void SetPriorities(const Extension* list) = 0;
  virtual const std::unique_ptr<Extension>& GetTopicLabels() const = 0;
  virtual void SetTopicLabels(const Extension* list) = 0;
  virtual const std::unique_ptr<Extension>& GetUsers() const = 0;
  virtual void SetUsers(const Extension* list) = 0;
  virtual const std::unique_ptr<Extension>& GetSnippetTypes() const = 0;
  virtual void SetSnippetTypes(const Extension* list) = 0;

  // The holder of the list of a kind (TopicType ... SnippetType), the same
  // one that kind's getter returns; an always empty holder for any other
  // kind.
  virtual const std::unique_ptr<Extension>& GetList(
      ExtensionKind kind) const = 0;

  virtual const TopicMap& GetTopics() const = 0;
  // Stores a deep copy of topic (keeping the topic's own owner pointer)
  // under its Guid unless that Guid is already held, in which case the
  // stored topic stays as it was. Returns the Guid in both cases.
  virtual bcfcommon::Guid AddTopic(const Topic& topic) = 0;
  // Destroys the topic of that Guid; false when there is none.
  virtual bool RemoveTopic(const bcfcommon::Guid& guid) = 0;

  // A copy of the bytes stored for the document that topic's reference
  // names by path (the topic's folder joined with path); no value when
  // none are stored.
  virtual std::optional<std::vector<uint8_t>> GetDocument(
      const bcfcommon::Guid& topic, const std::filesystem::path& path) const = 0;
  // Stores (or replaces) those bytes; no value removes them. False only
  // when removing what is not stored.
  virtual bool SetDocument(const bcfcommon::Guid& topic,
                           const std::filesystem::path& path,
                           const std::optional<std::vector<uint8_t>>& bytes) = 0;

  // The same for the model files of the topics' header entries.
  virtual std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid& topic, const std::filesystem::path& path) const = 0;
  virtual bool SetFile(const bcfcommon::Guid& topic,
                       const std::filesystem::path& path,
                       const std::optional<std::vector<uint8_t>>& bytes) = 0;

  // Every stored document and every stored file, keyed as
  // bcfcommon::MakeEntryPath builds the names from topic and path: what
  // writers serialise and upgrades look through.
  virtual const bcfcommon::FileMap& GetDocuments() const = 0;
  virtual const bcfcommon::FileMap& GetFiles() const = 0;

  // The stored bytes of GetDocument and GetFile where they lie, for a
  // writer that reads them there; valid while the root is unchanged. Null
  // when none are stored.
  const std::vector<uint8_t>* GetDocumentData(
      const bcfcommon::Guid& topic, const std::filesystem::path& path) const {
    return bcfcommon::FindStoredBytes(GetDocuments(), topic, path);
  }
  const std::vector<uint8_t>* GetFileData(
      const bcfcommon::Guid& topic, const std::filesystem::path& path) const {
    return bcfcommon::FindStoredBytes(GetFiles(), topic, path);
  }
};

// The root as readers and the conversion from 3.0 build it. Besides the
// operations of BCF it gives that code direct access to what it fills: the
// version text, the project, the lists by kind, the topic map, the stored
// documents and files.
class BCFImpl : public BCF {
 public:
  BCFImpl();
  ~BCFImpl() override;

  std::optional<std::string> GetDetailedVersion() const override {
    return detailed_version_;
  }
  void SetDetailedVersion(const std::optional<std::string>& version) {
    detailed_version_ = version;
  }

  const std::unique_ptr<Project>& GetProject() const override {
    return project_;
  }
  void SetProject(const Project* project) override;
  // Takes the project over (null removes it).
  void TakeProject(std::unique_ptr<Project> project);
  // The project holder itself, for readers and conversions: what is
  // assigned to it is owned by the root.
  std::unique_ptr<Project>& GetProject() { return project_; }

  const std::unique_ptr<Extension>& GetTopicTypes() const override {
    return lists_.Get(ExtensionKind::TopicType);
  }
  void SetTopicTypes(const Extension* list) override;
  const std::unique_ptr<Extension>& GetTopicStatuses() const override {
    return lists_.Get(ExtensionKind::TopicStatus);
  }
  void SetTopicStatuses(const Extension* list) override;
  const std::unique_ptr<Extension>& GetPriorities() const override {
    return lists_.Get(ExtensionKind::Priority);
  }
  void SetPriorities(const Extension* list) override;
  const std::unique_ptr<Extension>& GetTopicLabels() const override {
    return lists_.Get(ExtensionKind::TopicLabel);
  }
  void SetTopicLabels(const Extension* list) override;
  const std::unique_ptr<Extension>& GetUsers() const override {
    return lists_.Get(ExtensionKind::User);
  }
  void SetUsers(const Extension* list) override;
  const std::unique_ptr<Extension>& GetSnippetTypes() const override {
    return lists_.Get(ExtensionKind::SnippetType);
  }
  void SetSnippetTypes(const Extension* list) override;

  const std::unique_ptr<Extension>& GetList(
      ExtensionKind kind) const override {
    return lists_.Get(kind);
  }
  // Takes list over as the list of kind (null removes it), whatever the
  // list's own kind. False, and nothing stored, for a kind outside
  // TopicType ... SnippetType.
  bool SetList(ExtensionKind kind, std::unique_ptr<Extension> list);

  const TopicMap& GetTopics() const override { return topics_; }
  // The topic map itself, for readers and conversions that insert topics
  // they built.
  TopicMap& MutableTopics() { return topics_; }
  TopicMap& GetTopics() { return topics_; }
  bcfcommon::Guid AddTopic(const Topic& topic) override;
  bool RemoveTopic(const bcfcommon::Guid& guid) override;

  std::optional<std::vector<uint8_t>> GetDocument(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& path) const override;
  bool SetDocument(const bcfcommon::Guid& topic,
                   const std::filesystem::path& path,
                   const std::optional<std::vector<uint8_t>>& bytes) override;
  std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& path) const override;
  bool SetFile(const bcfcommon::Guid& topic, const std::filesystem::path& path,
               const std::optional<std::vector<uint8_t>>& bytes) override;

  const bcfcommon::FileMap& GetDocuments() const override { return documents_; }
  bcfcommon::FileMap& MutableDocuments() { return documents_; }
  const bcfcommon::FileMap& GetFiles() const override { return files_; }
  bcfcommon::FileMap& MutableFiles() { return files_; }
  // The worker that read each topic (TopicWorkers), noted by a reader that
  // was handed its entries, so that the upgrade can free each topic on the
  // thread that allocated it; empty otherwise.
  bcfcommon::TopicWorkers& MutableTopicWorkers() { return topic_workers_; }

 private:
  std::optional<std::string> detailed_version_;
  std::unique_ptr<Project> project_;
  TopicMap topics_;
  bcfcommon::ListsByKind<Extension, ExtensionKind, kExtensionKindCount> lists_;
  bcfcommon::FileMap documents_;  // internal documents, by topic folder
  bcfcommon::FileMap files_;      // internal model files, by topic folder
  bcfcommon::TopicWorkers topic_workers_;
};

// A new map with the same keys and deep copies of the topics (each keeping
// its owner pointer); null stays null.
TopicMap CopyTopics(const TopicMap& source);

// Clears target and fills it with deep copies of source's topics.
void AssignTopics(TopicMap& target, const TopicMap& source);

}  // namespace bcf20

#endif  // BCF_BCF20_BCF_H_
