// DocumentReference: one DocumentReference of a BCF 2.1 topic: a document
// stored in the archive (ReferencedDocument is then a path relative to the
// topic's folder) or an outside location such as a URL.
//
// A document reference is changed by one thread at a time; the writing
// tasks only read it.

#ifndef BCF_BCF21_DOCUMENTREFERENCE_H_
#define BCF_BCF21_DOCUMENTREFERENCE_H_

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/bcf30/DocumentReference.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/ReferenceXml.h"

namespace bcf21 {

class DocumentReference {
 public:
  // Null for a present nil Guid; otherwise a reference with that Guid (or
  // none), internal, with nothing else.
  static std::unique_ptr<DocumentReference> Create(
      const std::optional<bcfcommon::Guid>& guid);

  virtual ~DocumentReference() = default;

  // The reference's own Guid, when it has one; there is no setter.
  virtual std::optional<bcfcommon::Guid> GetGuid() const = 0;

  // True when ReferencedDocument names something outside the archive.
  virtual bool GetIsExternal() const = 0;
  virtual void SetIsExternal(bool isExternal) = 0;

  virtual std::optional<std::string> GetReferencedDocument() const = 0;
  // Stores the text, or clears it for no value, without any test; always
  // true.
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
  // No Guid, internal, nothing else.
  DocumentReferenceImpl() = default;
  explicit DocumentReferenceImpl(const std::optional<bcfcommon::Guid>& guid)
      : guid_(guid) {}
  DocumentReferenceImpl(const DocumentReferenceImpl&) = default;
  DocumentReferenceImpl& operator=(const DocumentReferenceImpl&) = default;
  // Copies all four values through the interface.
  explicit DocumentReferenceImpl(const DocumentReference& other);
  // A 3.0 reference: its Guid and description; a stored document's Guid
  // becomes the ReferencedDocument as lower-case canonical text (internal),
  // a URL becomes the ReferencedDocument as it is (external); with neither
  // there is no ReferencedDocument (internal). The root conversion then
  // turns the Guid text into the path of the document's entry.
  explicit DocumentReferenceImpl(const bcf30::DocumentReference& source);
  // The values a file held, unchecked (a nil Guid too).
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

  // Reads a DocumentReference element as it stands (every part optional;
  // a Guid that does not parse is kept as nil). Never incomplete.
  static bcfcommon::ReadResult<DocumentReference> ReadXml(
      const pugi::xml_node& element);

 private:
  std::optional<bcfcommon::Guid> guid_;
  bool is_external_ = false;
  std::optional<std::string> referenced_document_;
  std::optional<std::string> description_;
};

// Appends a DocumentReference element to parent (the markup's Topic) for
// any reference: "Guid" when present and not nil, "isExternal" only when
// true, then "ReferencedDocument" and "Description" when present.
void WriteDocumentReference(pugi::xml_node parent,
                            const DocumentReference& reference);

}  // namespace bcf21

#endif  // BCF_BCF21_DOCUMENTREFERENCE_H_
