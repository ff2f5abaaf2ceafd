#include "bcf/bcf30/Snippet.h"

#include "bcf/common/Entries.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

SnippetImpl::SnippetImpl(const Snippet& other)
    : owner_(nullptr),
      reference_(other.GetReference()),
      reference_schema_(other.GetReferenceSchema()),
      snippet_type_(other.GetSnippetType()),
      snippet_data_(other.GetSnippetData()),
      is_external_(!snippet_data_.has_value()) {
  if (auto* impl = dynamic_cast<const SnippetImpl*>(&other)) {
    owner_ = impl->owner_;
    is_external_ = impl->is_external_;
  }
}

bool SnippetImpl::SetReference(const std::string& reference) {
  return bcfcommon::SetStringIfNotBlank(reference_, reference);
}

bool SnippetImpl::SetReferenceSchema(const std::string& schema) {
  return bcfcommon::SetStringIfNotBlank(reference_schema_, schema);
}

bool SnippetImpl::SetSnippetType(const std::string& type) {
  return bcfcommon::SetListedString(
      snippet_type_, type, OwnerList(owner_, ExtensionKind::SnippetType));
}

void SnippetImpl::SetSnippetData(
    const std::optional<std::vector<uint8_t>>& data) {
  bcfcommon::SetOptionalBytes(snippet_data_, data);
  is_external_ = !data.has_value();
}

bcfcommon::ReadResult<SnippetImpl> SnippetImpl::ReadXml(
    const bcfcommon::FileMap& entries, const bcfcommon::Guid& topic,
    const pugi::xml_node& element, BCF* owner) {
  bcfcommon::ReadResult<SnippetImpl> result{
      std::make_unique<SnippetImpl>(owner), true};
  SnippetImpl& snippet = *result.object;
  if (pugi::xml_attribute type = element.attribute("SnippetType")) {
    snippet.snippet_type_ = type.as_string("");
  } else {
    result.ok = false;
  }
  bcfcommon::ReadRequiredText(element, "Reference", snippet.reference_,
                              result.ok);
  bcfcommon::ReadRequiredText(element, "ReferenceSchema",
                              snippet.reference_schema_, result.ok);
  // The published schema spells the attribute "IsExternal" and makes
  // internal the default; some writers spell it "isExternal".
  pugi::xml_attribute external = element.attribute("IsExternal");
  if (!external) external = element.attribute("isExternal");
  snippet.is_external_ = external ? external.as_bool(false) : false;
  if (snippet.is_external_) return result;

  // The name is built as the writer builds it, so that what is written
  // reads back; a name that would leave the topic folder finds nothing.
  std::optional<std::string> name =
      bcfcommon::TopicEntryName(topic, snippet.reference_);
  if (!name) {
    result.ok = false;
    return result;
  }
  bcfcommon::EntryLookup lookup = bcfcommon::FindEntry(entries, *name);
  if (lookup.found) {
    snippet.snippet_data_ = lookup.bytes;
  } else {
    result.ok = false;
  }
  return result;
}

bcfcommon::WrittenEntries SnippetImpl::WriteXml(const bcfcommon::Guid& topic,
                                                pugi::xml_node parent) const {
  bcfcommon::WrittenEntries written;
  pugi::xml_node element = parent.append_child("BimSnippet");
  if (bcfcommon::IsNotInExtension(
          snippet_type_, OwnerList(owner_, ExtensionKind::SnippetType))) {
    written.ok = false;
  } else {
    element.append_attribute("SnippetType").set_value(snippet_type_.c_str());
  }
  // Internal is the schema's default, so only an external snippet says so.
  if (is_external_) bcfcommon::AppendBoolAttribute(element, "IsExternal", true);
  if (!bcfcommon::AppendRequiredText(element, "Reference", reference_)) {
    written.ok = false;
  }
  if (!bcfcommon::AppendRequiredText(element, "ReferenceSchema",
                                     reference_schema_)) {
    written.ok = false;
  }
  // An external snippet lives outside the archive: there is nothing to
  // store and nothing is missing.
  if (is_external_) return written;

  std::optional<std::string> name;
  if (!bcfcommon::IsBlank(reference_)) {
    name = bcfcommon::TopicEntryName(topic, reference_);
  }
  if (!name || !snippet_data_ || snippet_data_->empty()) {
    written.ok = false;
    return written;
  }
  bcfcommon::AddReferencedEntry(written, *name, *snippet_data_);
  return written;
}

}  // namespace bcf30
