/*
 * Holds a 2.1 document reference, in which one text field names either a stored document or an
 * outside location and a flag tells which. Converting from 3.0 splits that model's Guid-or-URL
 * value into this pair, so text and flag must be kept in step; the setters change each on its own
 * and check nothing.
 */
#include "bcf/bcf21/DocumentReference.h"

#include <utility>
#include <variant>

#include "bcf/common/Text.h"

namespace bcf21 {

std::unique_ptr<DocumentReference> DocumentReference::Create(
    const std::optional<bcfcommon::Guid>& guid) {
  // Having no Guid is allowed; only a Guid that is present and nil is refused.
  if (guid && guid->IsNil()) return nullptr;
  return std::make_unique<DocumentReferenceImpl>(guid);
}

DocumentReferenceImpl::DocumentReferenceImpl(const DocumentReference& other)
    : guid_(other.GetGuid()),
      is_external_(other.GetIsExternal()),
      referenced_document_(other.GetReferencedDocument()),
      description_(other.GetDescription()) {}

DocumentReferenceImpl::DocumentReferenceImpl(
    const bcf30::DocumentReference& source)
    : guid_(source.GetGuid()), description_(source.GetDescription()) {
  // Kept in a local because the pointer taken from it below points into this object.
  std::optional<bcf30::DocumentLocation> location =
      source.GetDocumentGuidOrUrl();
  if (!location) return;
  // get_if gives null when the location holds the URL, which selects the else branch, where
  // std::get cannot throw.
  if (const bcfcommon::Guid* document =
          std::get_if<bcfcommon::Guid>(&*location)) {
    referenced_document_ = bcfcommon::FormatGuid(*document, false);
  } else {
    referenced_document_ = std::get<std::string>(*location);
    // Set only for a URL; the stored-document branch and the early return both rely on the
    // member's default of false.
    is_external_ = true;
  }
}

DocumentReferenceImpl::DocumentReferenceImpl(
    bcfcommon::DocumentReferenceValues&& values)
    : guid_(values.guid),
      is_external_(values.isExternal),
      referenced_document_(std::move(values.referencedDocument)),
      description_(std::move(values.description)) {}

bool DocumentReferenceImpl::SetReferencedDocument(
    const std::optional<std::string>& document) {
  return bcfcommon::AssignOptionalString(referenced_document_, document);
}

bool DocumentReferenceImpl::SetDescription(
    const std::optional<std::string>& text) {
  return bcfcommon::AssignOptionalString(description_, text);
}

bcfcommon::ReadResult<DocumentReference> DocumentReferenceImpl::ReadXml(
    const pugi::xml_node& element) {
  return bcfcommon::ReadDocumentReferenceAs<DocumentReferenceImpl,
                                            DocumentReference>(element);
}

// Returns nothing, unlike the component writers: a nil Guid is left out without the caller being
// told.
void WriteDocumentReference(pugi::xml_node parent,
                            const DocumentReference& reference) {
  bcfcommon::WriteDocumentReferenceElement(
      parent.append_child("DocumentReference"), reference);
}

}  // namespace bcf21
