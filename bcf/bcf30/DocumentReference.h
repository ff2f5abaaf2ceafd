// DocumentReference: one "DocumentReference" of a BCF 3.0 topic, naming
// either a document stored in the archive (by its Guid, with the file name
// and description that "documents.xml" gives it) or an outside URL.
//
// A document reference is changed by one thread at a time; the reading
// tasks build their own and only read the shared entries.

#ifndef BCF_BCF30_DOCUMENTREFERENCE_H_
#define BCF_BCF30_DOCUMENTREFERENCE_H_

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include <pugixml.hpp>

#include "bcf/bcf30/BCF.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {

// What "documents.xml" says of the stored documents, read once for all
// the references of an archive.
struct StoredDocumentInfo {
  struct Document {
    std::string filename;
    std::optional<std::string> description;
    size_t position = 0;  // among the file's Document elements
  };
  bool loaded = false;  // false when the file is missing or unreadable
  // The first Document of each Guid.
  std::unordered_map<bcfcommon::Guid, Document> documents;
  // The position of the first Document without a readable Guid, if any.
  std::optional<size_t> firstUnreadable;

  // The file name and description of document into filename and
  // description when listed. False when the file was not loaded, or a
  // Document without a readable Guid comes before document's (anywhere in
  // the file when document is not listed).
  bool Describe(const bcfcommon::Guid& document,
                std::optional<std::string>& filename,
                std::optional<std::string>& description) const;
};

// Reads "documents.xml" of entries.
StoredDocumentInfo ReadStoredDocumentInfo(const bcfcommon::FileMap& entries);

}  // namespace bcf30

namespace bcf20 {
class BCF;
class DocumentReference;
}  // namespace bcf20

namespace bcf21 {
class BCF;
class DocumentReference;
}  // namespace bcf21

namespace bcf30 {

// Where a referenced document is: the Guid of a stored document, or a URL.
using DocumentLocation = std::variant<bcfcommon::Guid, std::string>;

class DocumentReference {
 public:
  virtual ~DocumentReference() = default;

  // The reference's own Guid; there is no setter.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  // The stored document's Guid when one is held, else the URL when one is
  // held, else no value.
  virtual std::optional<DocumentLocation> GetDocumentGuidOrUrl() const = 0;
  // No value clears both (true). A Guid is stored as the document's Guid
  // (the nil Guid is refused: false, unchanged); a text is stored as the
  // URL (a blank text is refused). The other member is left as it was.
  virtual bool SetDocumentGuidOrUrl(
      const std::optional<DocumentLocation>& value) = 0;

  // The stored document's file name (from "documents.xml").
  virtual std::optional<std::string> GetFilename() const = 0;
  // No value clears (true); a blank text is refused (false, unchanged).
  virtual bool SetFilename(const std::optional<std::string>& filename) = 0;

  // The reference's own description.
  virtual std::optional<std::string> GetDescription() const = 0;
  // As SetFilename.
  virtual bool SetDescription(const std::optional<std::string>& text) = 0;

  // The stored document's description (from "documents.xml").
  virtual std::optional<std::string> GetDocumentDescription() const = 0;
  // As SetFilename.
  virtual bool SetDocumentDescription(
      const std::optional<std::string>& text) = 0;

 protected:
  DocumentReference() = default;
  DocumentReference(const DocumentReference&) = default;
  DocumentReference& operator=(const DocumentReference&) = default;
};

class DocumentReferenceImpl : public DocumentReference {
 public:
  // A nil Guid and everything absent.
  DocumentReferenceImpl() = default;
  DocumentReferenceImpl(const DocumentReferenceImpl&) = default;
  DocumentReferenceImpl& operator=(const DocumentReferenceImpl&) = default;
  // A DocumentReferenceImpl is copied whole; any other reference through
  // its getters (which show the document's Guid or the URL, not both).
  explicit DocumentReferenceImpl(const DocumentReference& other);
  // A 2.1 reference of root's topic whose Guid is topic. Its Guid, or
  // when it has none the Guid of the MD5 digest of the ReferencedDocument,
  // "#" and the description (each empty when absent); its description. An
  // internal ReferencedDocument gives the file name (the text after its
  // last '/' or '\') and the Guid of the MD5 digest of the bytes that root
  // stores for it (of no bytes when root stores none); an external one
  // gives the URL. No document description. When documents is given and
  // root stores bytes for the reference, those bytes (the very bytes the
  // document's Guid was digested from) go into documents under that Guid
  // unless it holds the Guid already: the first stays. Throws
  // std::out_of_range when no digest can be made.
  DocumentReferenceImpl(const bcf21::DocumentReference& reference,
                        const bcf21::BCF& root, const bcfcommon::Guid& topic,
                        DocumentMap* documents = nullptr);
  // The same for a 2.0 reference of a 2.0 root.
  DocumentReferenceImpl(const bcf20::DocumentReference& reference,
                        const bcf20::BCF& root, const bcfcommon::Guid& topic,
                        DocumentMap* documents = nullptr);
  ~DocumentReferenceImpl() override = default;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  std::optional<DocumentLocation> GetDocumentGuidOrUrl() const override;
  bool SetDocumentGuidOrUrl(
      const std::optional<DocumentLocation>& value) override;
  std::optional<std::string> GetFilename() const override { return filename_; }
  bool SetFilename(const std::optional<std::string>& filename) override;
  std::optional<std::string> GetDescription() const override {
    return description_;
  }
  bool SetDescription(const std::optional<std::string>& text) override;
  std::optional<std::string> GetDocumentDescription() const override {
    return document_description_;
  }
  bool SetDocumentDescription(const std::optional<std::string>& text) override;

  // Reads a "DocumentReference" element as the file holds it. For a
  // stored document, "documents.xml" of entries gives its file name and
  // description. A missing "Guid" attribute, a missing or unreadable
  // "documents.xml", or a "Document" there without a readable Guid gives
  // ok false; the reference is returned in every case.
  static bcfcommon::ReadResult<DocumentReferenceImpl> ReadXml(
      const bcfcommon::FileMap& entries, const pugi::xml_node& element);
  // The same with "documents.xml" read beforehand.
  static bcfcommon::ReadResult<DocumentReferenceImpl> ReadXml(
      const StoredDocumentInfo& documents, const pugi::xml_node& element);

  // Appends "DocumentReference" to parent (the "DocumentReferences" node):
  // the Guid, then the document's Guid or else the URL, then the
  // description. A nil Guid is left out and gives false. The file name and
  // the document's description belong to "documents.xml" and are not
  // written here.
  [[nodiscard]] bool WriteXml(pugi::xml_node parent) const;

 private:
  bcfcommon::Guid guid_;
  std::optional<bcfcommon::Guid> document_guid_;
  std::optional<std::string> url_;
  std::optional<std::string> filename_;
  std::optional<std::string> description_;
  std::optional<std::string> document_description_;
};

// Appends a DocumentReference element to parent for any reference, read
// through its interface (as DocumentReferenceImpl::WriteXml).
[[nodiscard]] bool WriteDocumentReference(pugi::xml_node parent,
                            const DocumentReference& reference);

}  // namespace bcf30

#endif  // BCF_BCF30_DOCUMENTREFERENCE_H_
