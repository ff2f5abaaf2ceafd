// Snippet: the "BimSnippet" of a BCF 3.0 topic, a block of data in a
// schema of its own, either held in the archive beside the topic's markup
// or referenced outside. A snippet keeps a pointer to the root that owns
// its topic, whose "SnippetTypes" list restricts its type.
//
// A snippet is changed by one thread at a time; the writing tasks only
// read it and the owner's lists.

#ifndef BCF_BCF30_SNIPPET_H_
#define BCF_BCF30_SNIPPET_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bcf/common/FileMap.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf20 {
class Snippet;
}  // namespace bcf20

namespace bcf21 {
class Snippet;
}  // namespace bcf21

namespace bcf30 {

class BCF;

class Snippet {
 public:
  virtual ~Snippet() = default;

  // The snippet file's name inside the topic folder, or a URL.
  virtual const std::string& GetReference() const = 0;
  // Refuses a blank text (false, unchanged).
  virtual bool SetReference(const std::string& reference) = 0;

  virtual const std::string& GetReferenceSchema() const = 0;
  // Refuses a blank text (false, unchanged).
  virtual bool SetReferenceSchema(const std::string& schema) = 0;

  virtual const std::string& GetSnippetType() const = 0;
  // Refused (false, unchanged) unless the owner's "SnippetTypes" list
  // holds the type.
  virtual bool SetSnippetType(const std::string& type) = 0;

  // The snippet file's bytes when the file is held in the archive.
  virtual std::optional<std::vector<uint8_t>> GetSnippetData() const = 0;
  // No value clears the bytes; an empty vector is refused (the bytes stay);
  // any other vector is stored. In every case the snippet then counts as
  // external exactly when no value was given.
  virtual void SetSnippetData(
      const std::optional<std::vector<uint8_t>>& data) = 0;

  // True when the snippet's file is outside the archive.
  virtual bool IsExternal() const = 0;

  // The root whose "SnippetTypes" list restricts the type and against
  // which writers test it; not owned, may be null.
  virtual BCF* GetOwner() const = 0;

  // The stored file's bytes themselves, for a writer that reads them where
  // they lie; valid while the snippet is unchanged. Null when no bytes are
  // stored, or when the implementation hands out copies only.
  virtual const std::vector<uint8_t>* GetSnippetBytes() const {
    return nullptr;
  }

 protected:
  Snippet() = default;
  Snippet(const Snippet&) = default;
  Snippet& operator=(const Snippet&) = default;
};

class SnippetImpl : public Snippet {
 public:
  // A snippet of owner: empty reference and schema, type "Unknown", no
  // bytes, external.
  explicit SnippetImpl(BCF* owner) : owner_(owner) {}
  // Same owner and all values.
  SnippetImpl(const SnippetImpl&) = default;
  SnippetImpl& operator=(const SnippetImpl&) = default;
  // Any snippet is copied through its getters, owner and flag included.
  explicit SnippetImpl(const Snippet& other);
  // A 2.1 snippet for owner: reference, schema, type and bytes as they are
  // (no list or blank test); external exactly when it holds no bytes.
  SnippetImpl(const bcf21::Snippet& snippet, BCF* owner);
  // The same for a 2.0 snippet.
  SnippetImpl(const bcf20::Snippet& snippet, BCF* owner);
  ~SnippetImpl() override = default;

  const std::string& GetReference() const override { return reference_; }
  bool SetReference(const std::string& reference) override;
  const std::string& GetReferenceSchema() const override {
    return reference_schema_;
  }
  bool SetReferenceSchema(const std::string& schema) override;
  const std::string& GetSnippetType() const override { return snippet_type_; }
  bool SetSnippetType(const std::string& type) override;
  std::optional<std::vector<uint8_t>> GetSnippetData() const override {
    return snippet_data_;
  }
  const std::vector<uint8_t>* GetSnippetBytes() const override {
    return snippet_data_ ? &*snippet_data_ : nullptr;
  }
  void SetSnippetData(
      const std::optional<std::vector<uint8_t>>& data) override;
  // As SetSnippetData with a present value, taking the bytes over instead
  // of copying them.
  void SetSnippetData(std::vector<uint8_t>&& data);

  bool IsExternal() const override { return is_external_; }
  BCF* GetOwner() const override { return owner_; }

  // Reads a "BimSnippet" element of a topic as the file holds it (no list
  // test). The flag comes from "IsExternal", or from "isExternal" when
  // that is absent; with neither the file is internal. An internal file is
  // looked up in the topic's folders under the name the writer gives it. A missing
  // "SnippetType", "Reference" or "ReferenceSchema", or an internal file
  // that entries do not hold, gives ok false; the snippet is returned in
  // every case. With claims, the file's bytes are claimed there rather
  // than copied.
  static bcfcommon::ReadResult<SnippetImpl> ReadXml(
      const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, BCF* owner,
      bcfcommon::EntryClaims* claims = nullptr);

  // Appends "BimSnippet" to parent (the "Topic" node) and returns the
  // snippet file as a referenced entry of topic's folder. An unlisted type,
  // a blank reference or schema, and an internal snippet without bytes are
  // left out and clear ok; so does a reference whose entry name would be
  // absolute, carry a drive or leave the topic folder (no entry is made
  // for it). An external snippet makes no entry and leaves ok as it is.
  bcfcommon::WrittenEntries WriteXml(const bcfcommon::Guid& topic,
                                     pugi::xml_node parent) const;

 private:
  BCF* owner_;  // not owned
  std::string reference_;
  std::string reference_schema_;
  std::string snippet_type_ = "Unknown";
  std::optional<std::vector<uint8_t>> snippet_data_;
  bool is_external_ = true;
};

// Appends "BimSnippet" for any snippet, read through its interface, testing
// its type against the snippet's owner (as SnippetImpl::WriteXml).
bcfcommon::WrittenEntries WriteSnippet(const bcfcommon::Guid& topic,
                                       pugi::xml_node parent,
                                       const Snippet& snippet);

}  // namespace bcf30

#endif  // BCF_BCF30_SNIPPET_H_
