// BCF: the in-memory form of one whole BCF archive in the 3.0 model: its
// project, topics, seven extension lists, stored documents and the stored
// files that topics refer to.
//
// A root is not locked. Readers fill it on their calling thread; writers'
// tasks only read it, so it must not change while a writer serialises it.

#ifndef BCF_BCF30_BCF_H_
#define BCF_BCF30_BCF_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "bcf/common/FileMap.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"

namespace bcf30 {

class Extension;
class Project;
class Topic;

// The holder of data that the library's users attach; never filled, read,
// copied or written by the library.
class ClientData {
 public:
  virtual ~ClientData() = default;
};
using ClientDataHolder = std::unique_ptr<ClientData>;

using TopicMap = std::unordered_map<bcfcommon::Guid, std::unique_ptr<Topic>>;

// The bytes of the documents stored in an archive, by document Guid.
using DocumentMap = std::unordered_map<bcfcommon::Guid, std::vector<uint8_t>>;

// The number of extension kinds, TopicType (1) to Stage (7).
inline constexpr size_t kExtensionKindCount = 7;

class BCF {
 public:
  // A new root holding a copy of project's id and name (none when project
  // is null), with no lists, topics, documents or files.
  static std::unique_ptr<BCF> Create(const Project* project);

  BCF() = default;
  BCF(const BCF&) = delete;
  BCF& operator=(const BCF&) = delete;
  virtual ~BCF() = default;

  // The project (may be empty); there is no setter.
  virtual const std::unique_ptr<Project>& GetProject() const = 0;

  // The seven extension lists, each possibly empty. A setter stores a deep
  // copy of the given list with the list's own kind, whatever its slot;
  // null removes the list.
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
  virtual const std::unique_ptr<Extension>& GetStages() const = 0;
  virtual void SetStages(const Extension* list) = 0;

  // The holder of the list of a kind (TopicType ... Stage), the same one
  // that kind's getter returns; an always empty holder for any other kind.
  virtual const std::unique_ptr<Extension>& GetList(
      ExtensionKind kind) const = 0;

  virtual const TopicMap& GetTopics() const = 0;

  // Stores a deep copy of topic under its Guid unless that Guid is already
  // held (the stored topic then stays as it was). Returns the Guid.
  virtual bcfcommon::Guid AddTopic(const Topic& topic) = 0;

  // Destroys the topic of that Guid; false when there is none.
  virtual bool RemoveTopic(const bcfcommon::Guid& guid) = 0;

  // A copy of the stored document's bytes; no value for nil or unknown.
  virtual std::optional<std::vector<uint8_t>> GetDocument(
      const bcfcommon::Guid& documentGuid) const = 0;

  // Stores (or replaces) the document's bytes; no value removes it. False
  // for the nil Guid and for removing what is not stored.
  virtual bool SetDocument(
      const bcfcommon::Guid& documentGuid,
      const std::optional<std::vector<uint8_t>>& bytes) = 0;

  // A copy of the stored file's bytes under the topic folder; no value when
  // absent.
  virtual std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const = 0;

  // Stores (or replaces) a file under the topic folder; no value removes
  // it. False for removing what is not stored.
  virtual bool SetFile(const bcfcommon::Guid& topic,
                       const std::filesystem::path& name,
                       const std::optional<std::vector<uint8_t>>& bytes) = 0;

  // Every stored document, and every stored file keyed by its topic's
  // folder and reference as SetFile names it: what writers serialise.
  virtual const DocumentMap& GetDocuments() const = 0;
  virtual const bcfcommon::FileMap& GetFiles() const = 0;

  virtual ClientDataHolder& GetClientData1() = 0;
  virtual ClientDataHolder& GetClientData2() = 0;
  virtual ClientDataHolder& GetClientData3() = 0;
};

// The root as the readers build it and the writers read it. Besides the
// operations of BCF it gives the archive code direct access to what it
// fills and serialises: the project, the lists by kind, the topic map, the
// stored documents and the stored files.
class BCFImpl : public BCF {
 public:
  // An empty root: no project, no lists, no topics, documents or files.
  BCFImpl();
  ~BCFImpl() override;

  const std::unique_ptr<Project>& GetProject() const override {
    return project_;
  }
  // Takes the project over (null removes it); used by the readers.
  void SetProject(std::unique_ptr<Project> project);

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
  const std::unique_ptr<Extension>& GetStages() const override {
    return lists_.Get(ExtensionKind::Stage);
  }
  void SetStages(const Extension* list) override;

  const std::unique_ptr<Extension>& GetList(
      ExtensionKind kind) const override {
    return lists_.Get(kind);
  }
  // Takes list over as the list of kind (null removes it), whatever the
  // list's own kind. False, and nothing stored, for a kind outside
  // TopicType ... Stage.
  bool SetList(ExtensionKind kind, std::unique_ptr<Extension> list);

  const TopicMap& GetTopics() const override { return topics_; }
  // The topic map itself, for readers and upgrades that insert topics
  // they built (the first of a Guid is theirs to keep).
  TopicMap& MutableTopics() { return topics_; }
  bcfcommon::Guid AddTopic(const Topic& topic) override;
  bool RemoveTopic(const bcfcommon::Guid& guid) override;

  std::optional<std::vector<uint8_t>> GetDocument(
      const bcfcommon::Guid& documentGuid) const override;
  bool SetDocument(const bcfcommon::Guid& documentGuid,
                   const std::optional<std::vector<uint8_t>>& bytes) override;
  const DocumentMap& GetDocuments() const override { return documents_; }
  DocumentMap& MutableDocuments() { return documents_; }

  std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const override;
  bool SetFile(const bcfcommon::Guid& topic, const std::filesystem::path& name,
               const std::optional<std::vector<uint8_t>>& bytes) override;
  // Keyed as bcfcommon::MakeEntryPath builds the names.
  const bcfcommon::FileMap& GetFiles() const override { return files_; }
  bcfcommon::FileMap& MutableFiles() { return files_; }

  ClientDataHolder& GetClientData1() override { return client_data1_; }
  ClientDataHolder& GetClientData2() override { return client_data2_; }
  ClientDataHolder& GetClientData3() override { return client_data3_; }

 private:
  std::unique_ptr<Project> project_;
  TopicMap topics_;
  bcfcommon::ListsByKind<Extension, ExtensionKind, kExtensionKindCount> lists_;
  DocumentMap documents_;
  bcfcommon::FileMap files_;  // header files stored under topic folders
  ClientDataHolder client_data1_;
  ClientDataHolder client_data2_;
  ClientDataHolder client_data3_;
};

// A new map with the same keys and deep copies of the topics (null stays
// null).
TopicMap CopyTopics(const TopicMap& source);

// Clears target and fills it with deep copies of source's topics.
void AssignTopics(TopicMap& target, const TopicMap& source);

}  // namespace bcf30

#endif  // BCF_BCF30_BCF_H_
