// Snippet: the "BimSnippet" of a BCF 2.0 topic, a block of data in a
// schema of its own, either held in the archive beside the topic's markup
// (its bytes are then held here) or referenced outside (no bytes). A
// snippet keeps a pointer to the root that owns its topic, whose
// "SnippetType" list restricts its type.
//
// A snippet is changed by one thread at a time; the writing tasks only
// read it and the owner's lists.

#ifndef BCF_BCF20_SNIPPET_H_
#define BCF_BCF20_SNIPPET_H_

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/StoredBytes.h"
#include "bcf/common/ReferenceXml.h"

namespace bcf30 {
class Snippet;
}  // namespace bcf30

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf20 {

class BCF;

class Snippet {
 public:
  virtual ~Snippet() = default;

  // The snippet file's path relative to the topic folder, or a URL.
  virtual const std::string& GetReference() const = 0;
  // Stores any text; always true.
  virtual bool SetReference(const std::string& reference) = 0;

  virtual const std::string& GetReferenceSchema() const = 0;
  // Stores any text; always true.
  virtual bool SetReferenceSchema(const std::string& schema) = 0;

  virtual const std::string& GetSnippetType() const = 0;
  // Refused (false, unchanged) unless the owner's "SnippetType" list holds
  // the type.
  virtual bool SetSnippetType(const std::string& type) = 0;

  // A copy of the snippet file's bytes; no value for an external snippet.
  virtual std::optional<std::vector<uint8_t>> GetSnippetData() const = 0;
  // No value clears the bytes (true); a present but empty vector is
  // refused (false, unchanged); any other vector is stored (true).
  virtual bool SetSnippetData(
      const std::optional<std::vector<uint8_t>>& data) = 0;

  // The root whose "SnippetType" list restricts the type; not owned, may
  // be null.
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
  // bytes.
  explicit SnippetImpl(BCF* owner) : owner_(owner) {}
  // Same owner and all values.
  // A copy owns its bytes, also of a snippet that borrows them.
  SnippetImpl(const SnippetImpl& other);
  // Copies the values; this snippet's owner stays.
  SnippetImpl& operator=(const SnippetImpl& other);
  // Any snippet through its getters, owner included.
  explicit SnippetImpl(const Snippet& other);
  // A snippet of owner with the 3.0 snippet's reference, schema, type and
  // bytes as they stand (the type is not tested against the list).
  // With shareBytes the bytes that other stores where they lie are
  // borrowed, not copied: other must then outlive this snippet and stay
  // unchanged.
  SnippetImpl(const bcf30::Snippet& other, BCF* owner,
              bool shareBytes = false);
  // A snippet of owner holding what a file's element holds, as it stands.
  SnippetImpl(BCF* owner, bcfcommon::SnippetValues&& values);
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
    return snippet_data_.Copy();
  }
  const std::vector<uint8_t>* GetSnippetBytes() const override {
    return snippet_data_.Get();
  }
  // Takes the file's bytes out when they are not empty (the snippet then
  // holds none); no value otherwise, the snippet unchanged. Borrowed bytes
  // come out as a copy.
  std::optional<std::vector<uint8_t>> ReleaseSnippetData() {
    // Taken whole, so that owned bytes move out instead of being copied.
    const std::vector<uint8_t>* bytes = snippet_data_.Get();
    if (bytes == nullptr || bytes->empty()) return std::nullopt;
    return snippet_data_.Take();
  }
  bool SetSnippetData(
      const std::optional<std::vector<uint8_t>>& data) override;
  BCF* GetOwner() const override { return owner_; }

  // Reads a BimSnippet element of a markup's Topic as the file holds it,
  // for owner: "SnippetType", "Reference" and "ReferenceSchema" (each
  // required), and for an internal snippet the bytes of the file its
  // reference names in the topic's folders. A missing part or file clears
  // ok; the snippet is returned in every case.
  static bcfcommon::ReadResult<Snippet> ReadXml(
      const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, BCF* owner,
      bcfcommon::EntryClaims* claims = nullptr);

 private:
  BCF* owner_;  // not owned
  std::string reference_;
  std::string reference_schema_;
  std::string snippet_type_ = "Unknown";
  // Owned, or borrowed from a 3.0 snippet.
  bcfcommon::StoredBytes snippet_data_;
};

// Appends a BimSnippet element to parent (the markup's Topic) for any
// snippet and returns its file as a referenced entry of topic's folder.
// The type is written when owner's "SnippetType" list holds it, else left
// out with the result's ok cleared; an external snippet (no bytes) says so
// and stores nothing (bcf/common/ReferenceXml.h).
bcfcommon::WrittenEntries WriteSnippet(const bcfcommon::Guid& topic,
                                       pugi::xml_node parent,
                                       const Snippet& snippet,
                                       const BCF* owner);

}  // namespace bcf20

#endif  // BCF_BCF20_SNIPPET_H_
