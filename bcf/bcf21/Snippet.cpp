/*
 * Holds a topic's snippet: a reference, its schema, a type and the data bytes. Only SetSnippetType
 * tests the type against the owner's list; the constructors, assignment and ReadXml write the
 * fields directly, so a type that is not listed survives copying, conversion and reading. The
 * bytes sit in a store that can either own them or borrow them from a 3.0 snippet.
 */
#include "bcf/bcf21/Snippet.h"

#include "bcf/bcf21/Extension.h"
#include "bcf/common/ArchiveReading.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ReferenceXml.h"

namespace bcf21 {

std::unique_ptr<Snippet> Snippet::Create(BCF* owner) {
  return std::make_unique<SnippetImpl>(owner);
}

// Copies through the interface, which has no getter for the owner. The cast finds it when other is
// a SnippetImpl; for any other implementation the owner stays null.
SnippetImpl::SnippetImpl(const Snippet& other)
    : owner_(nullptr),
      reference_(other.GetReference()),
      reference_schema_(other.GetReferenceSchema()),
      snippet_type_(other.GetSnippetType()),
      snippet_data_(other.GetSnippetData()) {
  if (auto* impl = dynamic_cast<const SnippetImpl*>(&other)) {
    owner_ = impl->owner_;
  }
}

SnippetImpl::SnippetImpl(const SnippetImpl& other)
    : Snippet(),
      owner_(other.owner_),
      reference_(other.reference_),
      reference_schema_(other.reference_schema_),
      snippet_type_(other.snippet_type_),
      snippet_data_(other.GetSnippetData()) {}

// The owner is left as it was, so later calls of SetSnippetType still use this snippet's own root.
SnippetImpl& SnippetImpl::operator=(const SnippetImpl& other) {
  if (this == &other) return *this;
  reference_ = other.reference_;
  reference_schema_ = other.reference_schema_;
  snippet_type_ = other.snippet_type_;
  snippet_data_.Set(other.GetSnippetData());
  return *this;
}

// With shareBytes the store is offered the bytes source holds, and source must then outlive this
// snippet unchanged. Without it the pointer is null and the data comes from the lambda.
SnippetImpl::SnippetImpl(const bcf30::Snippet& source, BCF* owner,
                         bool shareBytes)
    : owner_(owner),
      reference_(source.GetReference()),
      reference_schema_(source.GetReferenceSchema()),
      snippet_type_(source.GetSnippetType()),
      snippet_data_(bcfcommon::StoredBytes::BorrowOr(
          shareBytes ? source.GetSnippetBytes() : nullptr,
          [&source] { return source.GetSnippetData(); })) {}

bool SnippetImpl::SetReference(const std::string& reference) {
  reference_ = reference;
  return true;
}

bool SnippetImpl::SetReferenceSchema(const std::string& schema) {
  reference_schema_ = schema;
  return true;
}

bool SnippetImpl::SetSnippetType(const std::string& type) {
  return bcfcommon::SetListedString(
      snippet_type_, type, OwnerList(owner_, ExtensionKind::SnippetType));
}

bool SnippetImpl::SetSnippetData(
    const std::optional<std::vector<uint8_t>>& data) {
  return snippet_data_.SetUnlessEmpty(data);
}

bcfcommon::ReadResult<Snippet> SnippetImpl::ReadXml(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element, BCF* owner,
    bcfcommon::EntryClaims* claims) {
  bcfcommon::SnippetValues values;
  bool ok = bcfcommon::ReadSnippetElement(entries, folders, element, values,
                                          claims != nullptr);
  auto snippet = std::make_unique<SnippetImpl>(owner);
  snippet->reference_ = std::move(values.reference);
  snippet->reference_schema_ = std::move(values.referenceSchema);
  snippet->snippet_type_ = std::move(values.snippetType);
  snippet->snippet_data_.Set(std::move(values.data));
  // Must follow Set: values.data has been moved from by now, and the claim has to refer to the
  // bytes in the snippet's own store.
  bcfcommon::ClaimInto(claims, values.source, snippet->snippet_data_.Owned());
  return {std::move(snippet), ok};
}

bcfcommon::WrittenEntries WriteSnippet(const bcfcommon::Guid& topic,
                                       pugi::xml_node parent,
                                       const Snippet& snippet,
                                       const BCF* owner) {
  return bcfcommon::AppendSnippet(topic, parent, snippet,
                                  OwnerList(owner, ExtensionKind::SnippetType));
}

}  // namespace bcf21
