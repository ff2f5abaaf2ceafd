/*
 * Builds 2.0 document references and stores their texts. A 3.0 location, either a stored
 * document's Guid or a URL, becomes a single text here, with is_external_ telling the two apart.
 */
#include "bcf/bcf20/DocumentReference.h"

#include <variant>

#include "bcf/bcf30/DocumentReference.h"
#include "bcf/common/Text.h"

namespace bcf20 {

std::unique_ptr<DocumentReference> DocumentReference::Create(
    const std::optional<bcfcommon::Guid>& guid) {
  return std::make_unique<DocumentReferenceImpl>(guid);
}

DocumentReferenceImpl::DocumentReferenceImpl(const DocumentReference& other)
    : guid_(other.GetGuid()),
      is_external_(other.GetIsExternal()),
      referenced_document_(other.GetReferencedDocument()),
      description_(other.GetDescription()) {}

DocumentReferenceImpl::DocumentReferenceImpl(
    const bcf30::DocumentReference& other)
    : guid_(other.GetGuid()), description_(other.GetDescription()) {
  std::optional<bcf30::DocumentLocation> location =
      other.GetDocumentGuidOrUrl();
  // The text stays absent and is_external_ keeps its initial false.
  if (!location) return;
  if (const auto* document = std::get_if<bcfcommon::Guid>(&*location)) {
    referenced_document_ = bcfcommon::FormatGuid(*document, false);
  } else {
    // std::get throws when the variant holds another type, so a further kind of location would
    // need its own branch before this one.
    referenced_document_ = std::get<std::string>(*location);
    is_external_ = true;
  }
}

bool DocumentReferenceImpl::SetReferencedDocument(
    const std::optional<std::string>& document) {
  return bcfcommon::AssignOptionalString(referenced_document_, document);
}

bool DocumentReferenceImpl::SetDescription(
    const std::optional<std::string>& text) {
  return bcfcommon::AssignOptionalString(description_, text);
}

}  // namespace bcf20
