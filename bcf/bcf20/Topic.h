// Topic: one issue of a BCF 2.0 archive: its identity, title, one
// reference link, classification (type, status, priority, labels), people
// and dates, description, snippet, document and file references, related
// topics, comments and viewpoints. 2.0 has no due date and no stage, and
// its creation date and author are optional.
//
// A topic keeps a plain pointer to the root that owns it; the root's
// extension lists restrict what its list-restricted setters accept, taken
// at the time of each call. A topic is changed by one thread at a time;
// the writing tasks only read it (and, through the owner, the root's
// lists).

#ifndef BCF_BCF20_TOPIC_H_
#define BCF_BCF20_TOPIC_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "bcf/bcf20/BCF.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class Topic;
}  // namespace bcf30

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf20 {

class Comment;
class DocumentReference;
class FileReference;
class Snippet;
class Viewpoint;

using CommentMap =
    std::unordered_map<bcfcommon::Guid, std::unique_ptr<Comment>>;
using ViewpointMap =
    std::unordered_map<bcfcommon::Guid, std::unique_ptr<Viewpoint>>;

class Topic {
 public:
  // Null unless, tested in this order: guid is not nil; topicType is in
  // the owner's "TopicType" list; topicStatus is in "TopicStatus".
  // Otherwise a topic of owner with these values (the title as given) and
  // every other member at its default.
  static std::unique_ptr<Topic> Create(BCF* owner, const bcfcommon::Guid& guid,
                                       const std::string& title,
                                       const std::string& topicType,
                                       const std::string& topicStatus);

  virtual ~Topic() = default;

  // There is no setter: the Guid comes from Create, a file or a copy.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual const std::string& GetTitle() const = 0;
  // Stores any text; always true.
  virtual bool SetTitle(const std::string& title) = 0;

  virtual std::optional<std::string> GetReferenceLink() const = 0;
  // Stores any text, or clears for no value; always true.
  virtual bool SetReferenceLink(const std::optional<std::string>& link) = 0;

  virtual std::optional<std::string> GetTopicType() const = 0;
  // No value clears (true); a value is refused (false, unchanged) unless
  // the owner's "TopicType" list holds it.
  virtual bool SetTopicType(const std::optional<std::string>& topicType) = 0;

  virtual std::optional<std::string> GetTopicStatus() const = 0;
  // As SetTopicType, with the owner's "TopicStatus" list.
  virtual bool SetTopicStatus(
      const std::optional<std::string>& topicStatus) = 0;

  virtual std::optional<std::string> GetPriority() const = 0;
  // As SetTopicType, with the owner's "Priority" list.
  virtual bool SetPriority(const std::optional<std::string>& priority) = 0;

  virtual std::optional<int32_t> GetIndex() const = 0;
  // No value clears; any number is stored.
  virtual void SetIndex(const std::optional<int32_t>& index) = 0;

  // Indexed lists: Add returns the count before the call (the new index);
  // Set and Remove return false for an index that is not below the count;
  // Remove keeps the order of the remaining entries.
  virtual const std::vector<std::string>& GetLabels() const = 0;
  // No value (nothing added) when the owner's "TopicLabel" list does not
  // hold the label; otherwise the label's new index.
  virtual std::optional<uint32_t> AddLabel(const std::string& label) = 0;
  // False when the label is not listed, then when the index is out of
  // range.
  virtual bool SetLabel(uint32_t index, const std::string& label) = 0;
  virtual bool RemoveLabel(uint32_t index) = 0;

  virtual std::optional<bcfcommon::DateTime> GetCreationDate() const = 0;
  // No value clears; the unset date is ignored; any other date is stored.
  virtual void SetCreationDate(
      const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetCreationAuthor() const = 0;
  // No value clears (true); a value is refused (false, unchanged) unless
  // the owner's "UserIdType" list holds it.
  virtual bool SetCreationAuthor(const std::optional<std::string>& author) = 0;

  virtual std::optional<bcfcommon::DateTime> GetModifiedDate() const = 0;
  // As SetCreationDate.
  virtual void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetModifiedAuthor() const = 0;
  // As SetCreationAuthor.
  virtual bool SetModifiedAuthor(const std::optional<std::string>& author) = 0;

  virtual std::optional<std::string> GetAssignedTo() const = 0;
  // As SetCreationAuthor.
  virtual bool SetAssignedTo(const std::optional<std::string>& person) = 0;

  virtual std::optional<std::string> GetDescription() const = 0;
  // Stores any text, or clears for no value; always true.
  virtual bool SetDescription(const std::optional<std::string>& text) = 0;

  // May be null.
  virtual const std::unique_ptr<Snippet>& GetBimSnippet() const = 0;
  // Null removes the snippet; otherwise a copy is stored (keeping the
  // argument's owner). The previous snippet is destroyed.
  virtual void SetBimSnippet(const Snippet* snippet) = 0;

  virtual const std::vector<std::unique_ptr<DocumentReference>>&
  GetDocumentReferences() const = 0;
  // Appends a copy, nothing tested; returns the new index.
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
  // Appends a copy, nothing tested; returns the new index.
  virtual uint32_t AddFile(const FileReference& file) = 0;
  virtual bool RemoveFile(uint32_t index) = 0;

  virtual const CommentMap& GetComments() const = 0;
  // Stores a copy (keeping the argument's owner and every value, its
  // Topic Guid too) under the comment's Guid, nil included, unless that
  // Guid is held already; the held comment then stays. Returns the Guid
  // in both cases.
  virtual bcfcommon::Guid AddComment(const Comment& comment) = 0;
  // False when no comment has that Guid.
  virtual bool RemoveComment(const bcfcommon::Guid& guid) = 0;

  virtual const ViewpointMap& GetViewpoints() const = 0;
  // As AddComment, with a deep copy of the viewpoint.
  virtual bcfcommon::Guid AddViewpoint(const Viewpoint& viewpoint) = 0;
  virtual bool RemoveViewpoint(const bcfcommon::Guid& guid) = 0;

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
  // title, everything else absent or empty.
  explicit TopicImpl(BCF* owner);
  // A topic of owner with these values, taken unchecked (type and status
  // present), and every other member at its default.
  TopicImpl(BCF* owner, const bcfcommon::Guid& guid, const std::string& title,
            const std::string& topicType, const std::string& topicStatus);
  // Deep copies: the same owner pointer, every value, and copies of the
  // snippet, references, files, comments and viewpoints (each keeping the
  // owner of its source; null entries stay null).
  TopicImpl(const TopicImpl& other);
  // The same through the interface, owner included.
  explicit TopicImpl(const Topic& other);
  // Copies as the copy constructor does, except the owner pointer, which
  // stays.
  TopicImpl& operator=(const TopicImpl& other);
  // A topic of owner from a 3.0 topic, taken without any setter test: the
  // first reference link only; type, status, creation date and author
  // always present, as the 3.0 topic holds them; the snippet, references,
  // files, comments (belonging to this topic) and viewpoints converted,
  // under the same keys. Due date, stage and server id have no place in
  // 2.0 and are dropped. With shareBytes the snippet, snapshots and
  // bitmaps borrow the bytes other stores (see their conversions): other
  // must then outlive this topic and stay unchanged.
  TopicImpl(const bcf30::Topic& other, BCF* owner, bool shareBytes = false);
  ~TopicImpl() override;

  BCF* GetOwner() const override { return owner_; }

  const bcfcommon::Guid& GetGuid() const override { return guid_; }

  const std::string& GetTitle() const override { return title_; }
  bool SetTitle(const std::string& title) override;

  std::optional<std::string> GetReferenceLink() const override {
    return reference_link_;
  }
  bool SetReferenceLink(const std::optional<std::string>& link) override;

  std::optional<std::string> GetTopicType() const override {
    return topic_type_;
  }
  bool SetTopicType(const std::optional<std::string>& topicType) override;
  std::optional<std::string> GetTopicStatus() const override {
    return topic_status_;
  }
  bool SetTopicStatus(const std::optional<std::string>& topicStatus) override;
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

  std::optional<bcfcommon::DateTime> GetCreationDate() const override {
    return creation_date_;
  }
  void SetCreationDate(const std::optional<bcfcommon::DateTime>& date) override;
  std::optional<std::string> GetCreationAuthor() const override {
    return creation_author_;
  }
  bool SetCreationAuthor(const std::optional<std::string>& author) override;
  std::optional<bcfcommon::DateTime> GetModifiedDate() const override {
    return modified_date_;
  }
  void SetModifiedDate(const std::optional<bcfcommon::DateTime>& date) override;
  std::optional<std::string> GetModifiedAuthor() const override {
    return modified_author_;
  }
  bool SetModifiedAuthor(const std::optional<std::string>& author) override;
  std::optional<std::string> GetAssignedTo() const override {
    return assigned_to_;
  }
  bool SetAssignedTo(const std::optional<std::string>& person) override;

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

  // Reads the Markup element of a topic's markup file, which lies at
  // markupEntry, as the file holds it (no setter or list test), for
  // owner: the first Topic with its snippet, references and related
  // topics, the Header's files, the comments and the viewpoints (the first
  // of a Guid is kept). The files the markup names are looked up beside
  // it first, then in the folder its Guid names. A required part that is
  // missing ("Guid", "Title"), or a part not read whole, clears ok; the
  // published schema makes type, status, creation date and author
  // optional. The topic is returned in every case.
  static bcfcommon::ReadResult<TopicImpl> ReadXml(
      const bcfcommon::FileMap& entries, const pugi::xml_node& markup,
      BCF* owner, const std::string& markupEntry,
      bcfcommon::EntryClaims* claims = nullptr);

 private:
  // Copies every member but the owner from other.
  void Assign(const Topic& other);

  BCF* owner_;  // not owned
  bcfcommon::Guid guid_;
  std::string title_;
  std::optional<std::string> reference_link_;
  std::optional<std::string> topic_type_;
  std::optional<std::string> topic_status_;
  std::optional<std::string> priority_;
  std::optional<int32_t> index_;
  std::vector<std::string> labels_;
  std::optional<bcfcommon::DateTime> creation_date_;
  std::optional<std::string> creation_author_;
  std::optional<bcfcommon::DateTime> modified_date_;
  std::optional<std::string> modified_author_;
  std::optional<std::string> assigned_to_;
  std::optional<std::string> description_;
  std::unique_ptr<Snippet> bim_snippet_;
  std::vector<std::unique_ptr<DocumentReference>> document_references_;
  std::vector<bcfcommon::Guid> related_topics_;
  std::vector<std::unique_ptr<FileReference>> files_;
  CommentMap comments_;
  ViewpointMap viewpoints_;
};

}  // namespace bcf20

#endif  // BCF_BCF20_TOPIC_H_
