// Topic: one issue of a BCF 3.0 archive: its identity, title,
// classification (type, status, priority, labels, stage), people and dates,
// description, links, snippet, document and file references, related
// topics, comments and viewpoints.
//
// A topic keeps a plain pointer to the root that owns it; the root's
// extension lists restrict what its list-restricted setters accept, taken
// at the time of each call. A topic is changed by one thread at a time; the
// writing tasks only read it (and, through the owner, the root's lists).

#ifndef BCF_BCF30_TOPIC_H_
#define BCF_BCF30_TOPIC_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "bcf/common/FileMap.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf10 {
class BCF;
class Topic;
}  // namespace bcf10

namespace bcf20 {
class BCF;
class Topic;
}  // namespace bcf20

namespace bcf21 {
class BCF;
class Topic;
}  // namespace bcf21

namespace bcf30 {

class Comment;
class DocumentReference;
class FileReference;
class Snippet;
class Viewpoint;
struct StoredDocumentInfo;

using CommentMap =
    std::unordered_map<bcfcommon::Guid, std::unique_ptr<Comment>>;
using ViewpointMap =
    std::unordered_map<bcfcommon::Guid, std::unique_ptr<Viewpoint>>;

class Topic {
 public:
  // Null unless, tested in this order: guid is not nil; title is not
  // blank; topicType is in the owner's "TopicTypes" list; topicStatus is in
  // "TopicStatuses"; creationDate is set; creationAuthor is in "Users".
  // Otherwise a topic with these values and every other member at its
  // default. owner must not be null.
  static std::unique_ptr<Topic> Create(BCF* owner, const bcfcommon::Guid& guid,
                                       const std::string& title,
                                       const std::string& topicType,
                                       const std::string& topicStatus,
                                       const bcfcommon::DateTime& creationDate,
                                       const std::string& creationAuthor);

  virtual ~Topic() = default;

  // There is no setter: the Guid comes from Create, a file or a copy.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual const std::string& GetTitle() const = 0;
  // A blank title is refused (false, unchanged).
  virtual bool SetTitle(const std::string& title) = 0;

  // Indexed lists: Add returns the count before the call (the new index);
  // Set and Remove return false for an index that is not below the count;
  // Remove keeps the order of the remaining entries.
  virtual const std::vector<std::string>& GetReferenceLinks() const = 0;
  virtual uint32_t AddReferenceLink(const std::string& link) = 0;
  virtual bool SetReferenceLink(uint32_t index, const std::string& link) = 0;
  virtual bool RemoveReferenceLink(uint32_t index) = 0;

  virtual std::optional<std::string> GetServerAssignedId() const = 0;
  // No value clears (true); a blank id is refused (false).
  virtual bool SetServerAssignedId(const std::optional<std::string>& id) = 0;

  virtual const std::string& GetTopicType() const = 0;
  // Refused unless the owner's "TopicTypes" list holds the type.
  virtual bool SetTopicType(const std::string& topicType) = 0;

  virtual const std::string& GetTopicStatus() const = 0;
  // Refused unless the owner's "TopicStatuses" list holds the status.
  virtual bool SetTopicStatus(const std::string& topicStatus) = 0;

  virtual std::optional<std::string> GetPriority() const = 0;
  // No value clears (true); a value needs the owner's "Priorities" list.
  virtual bool SetPriority(const std::optional<std::string>& priority) = 0;

  virtual std::optional<int32_t> GetIndex() const = 0;
  // No value clears; any number is stored.
  virtual void SetIndex(const std::optional<int32_t>& index) = 0;

  virtual const std::vector<std::string>& GetLabels() const = 0;
  // No value (nothing added) when the owner's "TopicLabels" list does not
  // hold the label; otherwise the label's new index.
  virtual std::optional<uint32_t> AddLabel(const std::string& label) = 0;
  // False when the label is not listed or the index is out of range.
  virtual bool SetLabel(uint32_t index, const std::string& label) = 0;
  virtual bool RemoveLabel(uint32_t index) = 0;

  virtual const bcfcommon::DateTime& GetCreationDate() const = 0;
  // The unset date is refused.
  virtual bool SetCreationDate(const bcfcommon::DateTime& date) = 0;

  virtual const std::string& GetCreationAuthor() const = 0;
  // Refused unless the owner's "Users" list holds the author (no blank
  // test).
  virtual bool SetCreationAuthor(const std::string& author) = 0;

  virtual std::optional<bcfcommon::DateTime> GetModifiedDate() const = 0;
  // No value clears; the unset date is ignored; any other date is stored.
  virtual void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetModifiedAuthor() const = 0;
  // No value clears (true); a value needs the owner's "Users" list.
  virtual bool SetModifiedAuthor(const std::optional<std::string>& author) = 0;

  virtual std::optional<bcfcommon::DateTime> GetDueDate() const = 0;
  // As SetModifiedDate.
  virtual void SetDueDate(const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetAssignedTo() const = 0;
  // No value clears (true); a value needs the owner's "Users" list.
  virtual bool SetAssignedTo(const std::optional<std::string>& person) = 0;

  virtual std::optional<std::string> GetStage() const = 0;
  // No value clears (true); a value needs the owner's "Stages" list.
  virtual bool SetStage(const std::optional<std::string>& stage) = 0;

  virtual std::optional<std::string> GetDescription() const = 0;
  // No value clears (true); a blank text is refused (false).
  virtual bool SetDescription(const std::optional<std::string>& text) = 0;

  // May be null.
  virtual const std::unique_ptr<Snippet>& GetBimSnippet() const = 0;
  // Null removes the snippet; otherwise a copy is stored (keeping the
  // source's owner). The previous snippet is destroyed.
  virtual void SetBimSnippet(const Snippet* snippet) = 0;

  virtual const std::vector<std::unique_ptr<DocumentReference>>&
  GetDocumentReferences() const = 0;
  // Appends a copy; returns the new index.
  virtual uint32_t AddDocumentReference(const DocumentReference& reference) = 0;
  virtual bool RemoveDocumentReference(uint32_t index) = 0;

  // Guids of related topics; nothing is tested (nil is accepted).
  virtual const std::vector<bcfcommon::Guid>& GetRelatedTopics() const = 0;
  virtual uint32_t AddRelatedTopic(const bcfcommon::Guid& guid) = 0;
  virtual bool SetRelatedTopic(uint32_t index, const bcfcommon::Guid& guid) = 0;
  virtual bool RemoveRelatedTopic(uint32_t index) = 0;

  // The header's model files.
  virtual const std::vector<std::unique_ptr<FileReference>>& GetFiles()
      const = 0;
  // Appends a copy; returns the new index.
  virtual uint32_t AddFile(const FileReference& file) = 0;
  virtual bool RemoveFile(uint32_t index) = 0;

  virtual const CommentMap& GetComments() const = 0;
  // Stores a copy (keeping the source's owner) under the comment's Guid
  // unless that Guid is held already; the held comment then stays. Returns
  // the Guid in both cases.
  virtual bcfcommon::Guid AddComment(const Comment& comment) = 0;
  // False when no comment has that Guid.
  virtual bool RemoveComment(const bcfcommon::Guid& guid) = 0;

  virtual const ViewpointMap& GetViewpoints() const = 0;
  // As AddComment, with a deep copy of the viewpoint.
  virtual bcfcommon::Guid AddViewpoint(const Viewpoint& viewpoint) = 0;
  virtual bool RemoveViewpoint(const bcfcommon::Guid& guid) = 0;

  // Data the library's users attach; never created, copied, read or
  // written by the library.
  virtual ClientDataHolder& GetClientData() = 0;

  // The root whose lists restrict this topic's values and against which
  // writers test them; not owned, may be null.
  virtual BCF* GetOwner() const = 0;

 protected:
  Topic() = default;
  Topic(const Topic&) = default;
  Topic& operator=(const Topic&) = default;
};

class TopicImpl : public Topic {
 public:
  // A topic of owner with every member at its default: nil Guid, empty
  // title, "Unknown" type, status and creation author, the unset creation
  // date, everything else absent or empty.
  explicit TopicImpl(BCF* owner);
  // A topic of owner with these values, taken unchecked, and every other
  // member at its default.
  TopicImpl(BCF* owner, const bcfcommon::Guid& guid, const std::string& title,
            const std::string& topicType, const std::string& topicStatus,
            const bcfcommon::DateTime& creationDate,
            const std::string& creationAuthor);
  // Deep copies: the same owner pointer, every value, and copies of the
  // snippet, references, comments and viewpoints (each keeping the owner
  // of its source); the copy has no client data.
  TopicImpl(const TopicImpl& other);
  // The same through the interface, owner included.
  explicit TopicImpl(const Topic& other);
  // A 2.1 topic of root, for owner, every value as it is (no setter or
  // list test): a type or status it lacks becomes "Unknown"; no
  // server-assigned id. Its snippet and comments are converted for owner,
  // its document references with root's stored bytes (see the document
  // reference's constructor from 2.1, which also fills documents), its
  // files and viewpoints converted, under the same keys and in the same
  // order, null entries staying null.
  TopicImpl(const bcf21::Topic& topic, BCF* owner, const bcf21::BCF& root,
            DocumentMap* documents = nullptr);
  // The same for a 2.0 topic of root, which has one reference link (the
  // only entry of ReferenceLinks when it is set), no due date and no stage,
  // and may lack its creation date (the unset date then) and creation
  // author ("Unknown" then).
  TopicImpl(const bcf20::Topic& topic, BCF* owner, const bcf20::BCF& root,
            DocumentMap* documents = nullptr);
  // A 1.0 topic of root, for owner: its Guid, title, its one reference link
  // (when set), its header files (see the file reference's constructor
  // from 1.0, which also fills files) and comments converted, and its one
  // viewpoint, when it has one, keyed by the topic's Guid. 1.0 has no type,
  // status or creation author ("Unknown" each) and no creation date (the
  // unset date); everything else is absent or empty.
  TopicImpl(const bcf10::Topic& topic, BCF* owner, const bcf10::BCF& root,
            bcfcommon::FileMap* files = nullptr);
  // Copies as the copy constructor does, except the owner pointer and the
  // client data, which stay as they were.
  TopicImpl& operator=(const TopicImpl& other);
  ~TopicImpl() override;

  BCF* GetOwner() const override { return owner_; }

  const bcfcommon::Guid& GetGuid() const override { return guid_; }

  const std::string& GetTitle() const override { return title_; }
  bool SetTitle(const std::string& title) override;

  const std::vector<std::string>& GetReferenceLinks() const override {
    return reference_links_;
  }
  uint32_t AddReferenceLink(const std::string& link) override;
  bool SetReferenceLink(uint32_t index, const std::string& link) override;
  bool RemoveReferenceLink(uint32_t index) override;

  std::optional<std::string> GetServerAssignedId() const override {
    return server_assigned_id_;
  }
  bool SetServerAssignedId(const std::optional<std::string>& id) override;

  const std::string& GetTopicType() const override { return topic_type_; }
  bool SetTopicType(const std::string& topicType) override;

  const std::string& GetTopicStatus() const override { return topic_status_; }
  bool SetTopicStatus(const std::string& topicStatus) override;

  std::optional<std::string> GetPriority() const override { return priority_; }
  bool SetPriority(const std::optional<std::string>& priority) override;

  std::optional<int32_t> GetIndex() const override { return index_; }
  void SetIndex(const std::optional<int32_t>& index) override {
    index_ = index;
  }

  const std::vector<std::string>& GetLabels() const override { return labels_; }
  std::optional<uint32_t> AddLabel(const std::string& label) override;
  bool SetLabel(uint32_t index, const std::string& label) override;
  bool RemoveLabel(uint32_t index) override;

  const bcfcommon::DateTime& GetCreationDate() const override {
    return creation_date_;
  }
  bool SetCreationDate(const bcfcommon::DateTime& date) override;

  const std::string& GetCreationAuthor() const override {
    return creation_author_;
  }
  bool SetCreationAuthor(const std::string& author) override;

  std::optional<bcfcommon::DateTime> GetModifiedDate() const override {
    return modified_date_;
  }
  void SetModifiedDate(const std::optional<bcfcommon::DateTime>& date) override;

  std::optional<std::string> GetModifiedAuthor() const override {
    return modified_author_;
  }
  bool SetModifiedAuthor(const std::optional<std::string>& author) override;

  std::optional<bcfcommon::DateTime> GetDueDate() const override {
    return due_date_;
  }
  void SetDueDate(const std::optional<bcfcommon::DateTime>& date) override;

  std::optional<std::string> GetAssignedTo() const override {
    return assigned_to_;
  }
  bool SetAssignedTo(const std::optional<std::string>& person) override;

  std::optional<std::string> GetStage() const override { return stage_; }
  bool SetStage(const std::optional<std::string>& stage) override;

  std::optional<std::string> GetDescription() const override {
    return description_;
  }
  bool SetDescription(const std::optional<std::string>& text) override;

  const std::unique_ptr<Snippet>& GetBimSnippet() const override {
    return bim_snippet_;
  }
  void SetBimSnippet(const Snippet* snippet) override;

  const std::vector<std::unique_ptr<DocumentReference>>& GetDocumentReferences()
      const override {
    return document_references_;
  }
  uint32_t AddDocumentReference(const DocumentReference& reference) override;
  bool RemoveDocumentReference(uint32_t index) override;

  const std::vector<bcfcommon::Guid>& GetRelatedTopics() const override {
    return related_topics_;
  }
  uint32_t AddRelatedTopic(const bcfcommon::Guid& guid) override;
  bool SetRelatedTopic(uint32_t index, const bcfcommon::Guid& guid) override;
  bool RemoveRelatedTopic(uint32_t index) override;

  const std::vector<std::unique_ptr<FileReference>>& GetFiles() const override {
    return files_;
  }
  uint32_t AddFile(const FileReference& file) override;
  bool RemoveFile(uint32_t index) override;

  const CommentMap& GetComments() const override { return comments_; }
  bcfcommon::Guid AddComment(const Comment& comment) override;
  bool RemoveComment(const bcfcommon::Guid& guid) override;

  const ViewpointMap& GetViewpoints() const override { return viewpoints_; }
  bcfcommon::Guid AddViewpoint(const Viewpoint& viewpoint) override;
  bool RemoveViewpoint(const bcfcommon::Guid& guid) override;

  ClientDataHolder& GetClientData() override { return client_data_; }

  // Reads the "Markup" element of a markup file into a new topic of owner;
  // entries are the archive's, for the snippet file, the stored documents'
  // descriptions and the viewpoint files and images, which are looked up
  // in the folder of markupEntry (the markup file's entry name) first and
  // then in the folder the topic's Guid names (only there when markupEntry
  // is empty). The file's values are stored as they stand, without the
  // setters' tests; a missing required part leaves its default and clears
  // ok. documents, when given, is "documents.xml" read beforehand (else it
  // is read here once); with claims, the snippet's, snapshots' and
  // bitmaps' bytes are claimed there rather than copied.
  static bcfcommon::ReadResult<TopicImpl> ReadXml(
      const bcfcommon::FileMap& entries, const pugi::xml_node& markup,
      BCF* owner, const std::string& markupEntry = std::string(),
      const StoredDocumentInfo* documents = nullptr,
      bcfcommon::EntryClaims* claims = nullptr);

  // Appends "Header" and "Topic" to markup; see WriteMarkup.
  bcfcommon::WrittenEntries WriteXml(pugi::xml_node markup) const;

 private:
  // Copies every member but the owner and the client data from other.
  void Assign(const Topic& other);

  BCF* owner_;  // not owned
  bcfcommon::Guid guid_;
  std::string title_;
  std::vector<std::string> reference_links_;
  std::optional<std::string> server_assigned_id_;
  std::string topic_type_ = "Unknown";
  std::string topic_status_ = "Unknown";
  std::optional<std::string> priority_;
  std::optional<int32_t> index_;
  std::vector<std::string> labels_;
  bcfcommon::DateTime creation_date_;
  std::string creation_author_ = "Unknown";
  std::optional<bcfcommon::DateTime> modified_date_;
  std::optional<std::string> modified_author_;
  std::optional<bcfcommon::DateTime> due_date_;
  std::optional<std::string> assigned_to_;
  std::optional<std::string> stage_;
  std::optional<std::string> description_;
  std::unique_ptr<Snippet> bim_snippet_;
  std::vector<std::unique_ptr<DocumentReference>> document_references_;
  std::vector<bcfcommon::Guid> related_topics_;
  std::vector<std::unique_ptr<FileReference>> files_;
  CommentMap comments_;
  ViewpointMap viewpoints_;
  ClientDataHolder client_data_;
};

// Appends "Header" and "Topic" for any topic, read through its interface,
// to markup (an empty "Markup" element) in the published schema's order,
// and returns the entries the snippet and the viewpoints bring along.
// Values refused by the topic owner's lists are left out (some of them
// clearing ok, as the markup file's rules say).
bcfcommon::WrittenEntries WriteMarkup(pugi::xml_node markup,
                                      const Topic& topic);

}  // namespace bcf30

#endif  // BCF_BCF30_TOPIC_H_
