// Topic: one issue of a BCF 2.1 archive, the markup of one topic folder:
// its identity, title, classification (type, status, priority, labels,
// stage), people and dates, description, links, snippet, document and
// header file references, related topics, comments and viewpoints.
//
// A topic keeps a plain pointer to the root that owns it; the root's
// extension lists restrict what its list-restricted setters accept, taken
// at the time of each call. A topic is changed by one thread at a time;
// the writing tasks only read it (and, through the owner, the root's
// lists).

#ifndef BCF_BCF21_TOPIC_H_
#define BCF_BCF21_TOPIC_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf21 {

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
  // Null for the nil Guid; otherwise a topic of owner with that Guid and
  // every other member at its default (see TopicImpl).
  static std::unique_ptr<Topic> Create(BCF* owner, const bcfcommon::Guid& guid);

  virtual ~Topic() = default;

  // There is no setter: the Guid comes from Create, a file, a copy or the
  // conversion.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual const std::string& GetTitle() const = 0;
  // Stores any text, the empty and blank ones too; always true.
  virtual bool SetTitle(const std::string& title) = 0;

  // Indexed lists: Add returns the count before the call (the new index);
  // Set and Remove return false for an index that is not below the count;
  // Remove keeps the order of the remaining entries.
  virtual const std::vector<std::string>& GetReferenceLinks() const = 0;
  // Any text.
  virtual uint32_t AddReferenceLink(const std::string& link) = 0;
  virtual bool SetReferenceLink(uint32_t index, const std::string& link) = 0;
  virtual bool RemoveReferenceLink(uint32_t index) = 0;

  // The optional list-restricted values: no value clears (true); a value
  // is refused (false, unchanged) unless the owner's list of its kind
  // holds it.
  virtual std::optional<std::string> GetTopicType() const = 0;
  virtual bool SetTopicType(const std::optional<std::string>& topicType) = 0;
  virtual std::optional<std::string> GetTopicStatus() const = 0;
  virtual bool SetTopicStatus(
      const std::optional<std::string>& topicStatus) = 0;
  virtual std::optional<std::string> GetPriority() const = 0;
  virtual bool SetPriority(const std::optional<std::string>& priority) = 0;

  virtual std::optional<int32_t> GetIndex() const = 0;
  // No value clears; any number is stored.
  virtual void SetIndex(const std::optional<int32_t>& index) = 0;

  virtual const std::vector<std::string>& GetLabels() const = 0;
  // No value (nothing added) unless the owner's labels list holds the
  // label; otherwise the label's new index (repeated labels too).
  virtual std::optional<uint32_t> AddLabel(const std::string& label) = 0;
  // False when the label is not listed, then when the index is out of
  // range.
  virtual bool SetLabel(uint32_t index, const std::string& label) = 0;
  virtual bool RemoveLabel(uint32_t index) = 0;

  virtual const bcfcommon::DateTime& GetCreationDate() const = 0;
  // The unset date is refused.
  virtual bool SetCreationDate(const bcfcommon::DateTime& date) = 0;

  virtual const std::string& GetCreationAuthor() const = 0;
  // Refused unless the owner's users list holds the author (no blank
  // test).
  virtual bool SetCreationAuthor(const std::string& author) = 0;

  virtual std::optional<bcfcommon::DateTime> GetModifiedDate() const = 0;
  // No value clears; the unset date is ignored; any other date is stored.
  virtual void SetModifiedDate(
      const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetModifiedAuthor() const = 0;
  // As SetTopicType, with the users list.
  virtual bool SetModifiedAuthor(const std::optional<std::string>& author) = 0;

  virtual std::optional<bcfcommon::DateTime> GetDueDate() const = 0;
  // As SetModifiedDate.
  virtual void SetDueDate(const std::optional<bcfcommon::DateTime>& date) = 0;

  virtual std::optional<std::string> GetAssignedTo() const = 0;
  // As SetTopicType, with the users list.
  virtual bool SetAssignedTo(const std::optional<std::string>& person) = 0;

  virtual std::optional<std::string> GetStage() const = 0;
  // As SetTopicType, with the stages list.
  virtual bool SetStage(const std::optional<std::string>& stage) = 0;

  virtual std::optional<std::string> GetDescription() const = 0;
  // No value clears; any text is stored, blank ones too; always true.
  virtual bool SetDescription(const std::optional<std::string>& text) = 0;

  // May be null.
  virtual const std::unique_ptr<Snippet>& GetBimSnippet() const = 0;
  // Null removes the snippet; otherwise a copy is stored (keeping the
  // source's owner). The previous snippet is destroyed.
  virtual void SetBimSnippet(const Snippet* snippet) = 0;

  virtual const std::vector<std::unique_ptr<DocumentReference>>&
  GetDocumentReferences() const = 0;
  // Appends a copy, untested; returns the new index.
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
  // Appends a copy, untested; returns the new index.
  virtual uint32_t AddFile(const FileReference& file) = 0;
  virtual bool RemoveFile(uint32_t index) = 0;

  virtual const CommentMap& GetComments() const = 0;
  // Stores a copy (keeping the source's owner, values untested) under the
  // comment's Guid unless that Guid is held already; the held comment then
  // stays. Returns the Guid in both cases.
  virtual bcfcommon::Guid AddComment(const Comment& comment) = 0;
  // False when no comment has that Guid.
  virtual bool RemoveComment(const bcfcommon::Guid& guid) = 0;

  virtual const ViewpointMap& GetViewpoints() const = 0;
  // As AddComment, with a deep copy of the viewpoint.
  virtual bcfcommon::Guid AddViewpoint(const Viewpoint& viewpoint) = 0;
  virtual bool RemoveViewpoint(const bcfcommon::Guid& guid) = 0;

 protected:
  Topic() = default;
  Topic(const Topic&) = default;
  Topic& operator=(const Topic&) = default;
};

class TopicImpl : public Topic {
 public:
  // A topic of owner with every member at its default: nil Guid, empty
  // title, no type, status or priority, creation author "Unknown", the
  // unset creation date, everything else absent or empty.
  explicit TopicImpl(BCF* owner);
  TopicImpl(BCF* owner, const bcfcommon::Guid& guid);
  // Deep copies: the same owner pointer, every value, and copies of the
  // snippet, references, comments and viewpoints (each keeping the owner
  // of its source); null entries stay null.
  TopicImpl(const TopicImpl& other);
  // The same through the interface; the owner is other's when other is a
  // TopicImpl, null otherwise.
  explicit TopicImpl(const Topic& other);
  // Copies as the copy constructor does, except the owner pointer, which
  // stays as it was.
  TopicImpl& operator=(const TopicImpl& other);
  // A 3.0 topic for owner, every value as it is (no setter or list test):
  // its type and status become present values, its snippet, references,
  // comments (for owner) and viewpoints are converted under the same keys
  // and in the same order, null entries staying null. Its server-assigned
  // id has no place in 2.1 and is left behind. With shareBytes the
  // snippet, snapshots and bitmaps borrow the bytes source stores (see
  // their conversions): source must then outlive this topic and stay
  // unchanged.
  TopicImpl(const bcf30::Topic& source, BCF* owner, bool shareBytes = false);
  ~TopicImpl() override;

  // The root whose lists restrict this topic's values (not owned).
  BCF* GetOwner() const { return owner_; }

  const bcfcommon::Guid& GetGuid() const override { return guid_; }

  const std::string& GetTitle() const override { return title_; }
  bool SetTitle(const std::string& title) override;

  const std::vector<std::string>& GetReferenceLinks() const override {
    return reference_links_;
  }
  uint32_t AddReferenceLink(const std::string& link) override;
  bool SetReferenceLink(uint32_t index, const std::string& link) override;
  bool RemoveReferenceLink(uint32_t index) override;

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

  // Reads the Markup element of a topic's markup file, which lies at
  // markupEntry, as the file holds it (no setter or list test), for
  // owner: the first Topic with its snippet, references and related
  // topics, the Header's files, the comments and the viewpoints (the first
  // of a Guid is kept). The files the markup names are looked up beside
  // it first, then in the folder its Guid names. A part that is missing or
  // not read whole clears ok; the topic is returned in every case.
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
  std::vector<std::string> reference_links_;
  std::optional<std::string> topic_type_;
  std::optional<std::string> topic_status_;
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
};

}  // namespace bcf21

#endif  // BCF_BCF21_TOPIC_H_
