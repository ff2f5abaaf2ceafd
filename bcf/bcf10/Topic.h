// Topic: one issue of a BCF 1.0 archive: its Guid, title and one reference
// link, the model files of its markup header, its comments and its one
// viewpoint (the folder's "viewpoint.bcfv" and "snapshot.png").
//
// A topic is changed by one thread at a time; the writing tasks only read
// it.

#ifndef BCF_BCF10_TOPIC_H_
#define BCF_BCF10_TOPIC_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class Topic;
}  // namespace bcf30

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf10 {

class Comment;
class FileReference;
class Viewpoint;

using CommentMap =
    std::unordered_map<bcfcommon::Guid, std::unique_ptr<Comment>>;
using FileReferenceList = std::vector<std::unique_ptr<FileReference>>;

// What AddComment hands back: the map entry of the Guid, and whether the
// copy went in (false: the held comment stayed).
using CommentInsertion = std::pair<CommentMap::iterator, bool>;

class Topic {
 public:
  // Null for the nil Guid; otherwise a topic with that Guid and title (any
  // title, blank ones too) and nothing else.
  static std::unique_ptr<Topic> Create(const bcfcommon::Guid& guid,
                                       const std::string& title);

  virtual ~Topic() = default;

  // There is no setter: the Guid comes from Create, a file, the
  // construction from 3.0 or a copy.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual const std::string& GetTitle() const = 0;
  // Stores any title, blank ones too; always true.
  virtual bool SetTitle(const std::string& title) = 0;

  virtual std::optional<std::string> GetReferenceLink() const = 0;
  // No value clears; any text, blank ones too, is stored; always true.
  virtual bool SetReferenceLink(const std::optional<std::string>& link) = 0;

  // The markup header's model files, in file order; an entry is null only
  // when a null entry was copied in.
  virtual const FileReferenceList& GetFiles() const = 0;
  // Appends a deep copy; returns the count before the call (the new index).
  virtual uint32_t AddFile(const FileReference& file) = 0;
  // Destroys the entry and closes the gap; false when index is not below
  // the count.
  virtual bool RemoveFile(uint32_t index) = 0;

  virtual const CommentMap& GetComments() const = 0;
  // Stores a deep copy under the comment's Guid unless that Guid is held
  // already (the held comment then stays). Returns the map entry and
  // whether the copy was inserted.
  virtual CommentInsertion AddComment(const Comment& comment) = 0;
  // False when no comment has that Guid.
  virtual bool RemoveComment(const bcfcommon::Guid& guid) = 0;

  // The topic's one viewpoint; empty when it has none.
  virtual const std::unique_ptr<Viewpoint>& GetViewpoint() const = 0;
  // Null clears; otherwise replaces the viewpoint by a deep copy.
  virtual void SetViewpoint(const Viewpoint* viewpoint) = 0;

 protected:
  Topic() = default;
  Topic(const Topic&) = default;
  Topic& operator=(const Topic&) = default;
};

class TopicImpl : public Topic {
 public:
  // Nil Guid, empty title, nothing else.
  TopicImpl();
  // A topic with that Guid, taken unchecked, and nothing else.
  explicit TopicImpl(const bcfcommon::Guid& guid);
  // Deep copies: every value, and copies of the files, comments and the
  // viewpoint (null entries stay null).
  TopicImpl(const TopicImpl& other);
  explicit TopicImpl(const Topic& other);
  TopicImpl& operator=(const TopicImpl& other);
  TopicImpl& operator=(const Topic& other);
  // What a 1.0 topic can hold of a 3.0 topic, read through its interface:
  // the Guid, the title, the first reference link, the header files and
  // the comments (converted), and the viewpoint of the smallest Guid (as
  // Guids order, so "0..." before "a..."). Everything else is dropped. The
  // files keep the whole 3.0 Reference as their Filename; the root's
  // construction (ConvertBCF) gives them their stored names. With
  // shareBytes the snapshot borrows the bytes other stores (see the
  // viewpoint's conversion): other must then outlive this topic and stay
  // unchanged.
  explicit TopicImpl(const bcf30::Topic& other, bool shareBytes = false);
  ~TopicImpl() override;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  const std::string& GetTitle() const override { return title_; }
  bool SetTitle(const std::string& title) override;
  std::optional<std::string> GetReferenceLink() const override {
    return reference_link_;
  }
  bool SetReferenceLink(const std::optional<std::string>& link) override;
  const FileReferenceList& GetFiles() const override { return files_; }
  uint32_t AddFile(const FileReference& file) override;
  bool RemoveFile(uint32_t index) override;
  const CommentMap& GetComments() const override { return comments_; }
  CommentInsertion AddComment(const Comment& comment) override;
  bool RemoveComment(const bcfcommon::Guid& guid) override;
  const std::unique_ptr<Viewpoint>& GetViewpoint() const override {
    return viewpoint_;
  }
  void SetViewpoint(const Viewpoint* viewpoint) override;

  // Reads the Markup element of a topic's markup file, which lies at
  // markupEntry, as the file holds it (no setter test): the Topic's Guid,
  // title and first reference link, the Header's files, the comments (the
  // first of a Guid is kept) and the view of the topic's folder, looked up
  // beside the markup first, then in the folder its Guid names. A part
  // that is missing or not read whole clears ok; the topic is returned in
  // every case, with the nil Guid when "Topic" is missing.
  static bcfcommon::ReadResult<TopicImpl> ReadXml(
      const bcfcommon::FileMap& entries, const pugi::xml_node& markup,
      const std::string& markupEntry,
      bcfcommon::EntryClaims* claims = nullptr);

 private:
  // Copies every member from other; everything is copied before anything
  // is replaced, so that assigning a topic to itself keeps its content.
  void Assign(const Topic& other);

  bcfcommon::Guid guid_;
  std::string title_;
  std::optional<std::string> reference_link_;
  FileReferenceList files_;
  CommentMap comments_;
  std::unique_ptr<Viewpoint> viewpoint_;
};

}  // namespace bcf10

#endif  // BCF_BCF10_TOPIC_H_
