// DocumentReference: one "DocumentReferences" element of a BCF 2.0 topic,
// naming a document either inside the archive (by a path relative to the
// topic folder; the root keeps its bytes) or outside it (a URL or any
// other location).
//
// A document reference is changed by one thread at a time; the writing
// tasks only read it.

#ifndef BCF_BCF20_DOCUMENTREFERENCE_H_
#define BCF_BCF20_DOCUMENTREFERENCE_H_

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/ReferenceXml.h"

namespace bcf30 {
class DocumentReference;
}  // namespace bcf30

namespace bcf20 {

class DocumentReference {
 public:
  // A reference with that Guid (no value for none; any Guid, nil too, as
  // files may hold it), internal, with neither text.
  static std::unique_ptr<DocumentReference> Create(
      const std::optional<bcfcommon::Guid>& guid);

  virtual ~DocumentReference() = default;

  // The reference's own Guid, when it has one; there is no setter.
  virtual std::optional<bcfcommon::Guid> GetGuid() const = 0;

  // True when the document is outside the archive.
  virtual bool GetIsExternal() const = 0;
  virtual void SetIsExternal(bool isExternal) = 0;

  // The document's path relative to the topic folder, or its outside
  // location.
  virtual std::optional<std::string> GetReferencedDocument() const = 0;
  // Stores the text as given, or clears it for no value; always true.
  virtual bool SetReferencedDocument(
      const std::optional<std::string>& document) = 0;

  virtual std::optional<std::string> GetDescription() const = 0;
  // As SetReferencedDocument.
  virtual bool SetDescription(const std::optional<std::string>& text) = 0;

 protected:
  DocumentReference() = default;
  DocumentReference(const DocumentReference&) = default;
  DocumentReference& operator=(const DocumentReference&) = default;
};

class DocumentReferenceImpl : public DocumentReference {
 public:
  // No Guid, internal, neither text.
  DocumentReferenceImpl() = default;
  explicit DocumentReferenceImpl(const std::optional<bcfcommon::Guid>& guid)
      : guid_(guid) {}
  DocumentReferenceImpl(const DocumentReferenceImpl&) = default;
  DocumentReferenceImpl& operator=(const DocumentReferenceImpl&) = default;
  // Copies all four values through the interface.
  explicit DocumentReferenceImpl(const DocumentReference& other);
  // The 3.0 reference's Guid and description; a stored document's Guid
  // becomes the referenced text (its lower-case canonical form, internal),
  // a URL the referenced text of an external reference, and no location
  // leaves the text absent (internal). The conversion of a whole root then
  // puts the document's path in place of an internal Guid's text.
  explicit DocumentReferenceImpl(const bcf30::DocumentReference& other);
  // What a file's element holds, taken as it stands.
  explicit DocumentReferenceImpl(bcfcommon::DocumentReferenceValues&& values);
  ~DocumentReferenceImpl() override = default;

  std::optional<bcfcommon::Guid> GetGuid() const override { return guid_; }
  bool GetIsExternal() const override { return is_external_; }
  void SetIsExternal(bool isExternal) override { is_external_ = isExternal; }
  std::optional<std::string> GetReferencedDocument() const override {
    return referenced_document_;
  }
  bool SetReferencedDocument(
      const std::optional<std::string>& document) override;
  std::optional<std::string> GetDescription() const override {
    return description_;
  }
  bool SetDescription(const std::optional<std::string>& text) override;

  // Reads a DocumentReferences element of a markup's Topic; every part is
  // optional, so ok is always true.
  static bcfcommon::ReadResult<DocumentReference> ReadXml(
      const pugi::xml_node& element);

 private:
  std::optional<bcfcommon::Guid> guid_;
  bool is_external_ = false;
  std::optional<std::string> referenced_document_;
  std::optional<std::string> description_;
};

// Appends one "DocumentReferences" element (2.0's name for a single
// reference) to parent (the markup's Topic) for any document reference
// (bcf/common/ReferenceXml.h says what it holds).
void WriteDocumentReference(pugi::xml_node parent,
                            const DocumentReference& reference);

}  // namespace bcf20

#endif  // BCF_BCF20_DOCUMENTREFERENCE_H_
