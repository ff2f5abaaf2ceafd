#include "bcf/bcf30/DocumentReference.h"

#include "bcf/common/Entries.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

StoredDocumentInfo ReadStoredDocumentInfo(const bcfcommon::FileMap& entries) {
  StoredDocumentInfo info;
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, "documents.xml");
  if (!load.ok) return info;
  info.loaded = true;
  size_t position = 0;
  for (pugi::xml_node document :
       load.document.child("DocumentInfo").child("Documents").children(
           "Document")) {
    const size_t at = position++;
    bcfcommon::Guid guid =
        bcfcommon::ParseGuid(document.attribute("Guid").as_string(""));
    if (guid.IsNil()) {
      if (!info.firstUnreadable) info.firstUnreadable = at;
      continue;
    }
    if (info.documents.contains(guid)) continue;
    info.documents.emplace(
        guid, StoredDocumentInfo::Document{
                  document.child("Filename").text().as_string(""),
                  bcfcommon::ReadOptionalText(document, "Description"), at});
  }
  return info;
}

bool StoredDocumentInfo::Describe(const bcfcommon::Guid& document,
                                  std::optional<std::string>& filename,
                                  std::optional<std::string>& description) const {
  if (!loaded) return false;
  auto found = documents.find(document);
  if (found == documents.end()) return !firstUnreadable.has_value();
  filename = found->second.filename;
  description = found->second.description;
  return !firstUnreadable || *firstUnreadable > found->second.position;
}


DocumentReferenceImpl::DocumentReferenceImpl(const DocumentReference& other)
    : guid_(other.GetGuid()),
      filename_(other.GetFilename()),
      description_(other.GetDescription()),
      document_description_(other.GetDocumentDescription()) {
  if (auto* impl = dynamic_cast<const DocumentReferenceImpl*>(&other)) {
    document_guid_ = impl->document_guid_;
    url_ = impl->url_;
    return;
  }
  std::optional<DocumentLocation> location = other.GetDocumentGuidOrUrl();
  if (!location) return;
  if (auto* guid = std::get_if<bcfcommon::Guid>(&*location)) {
    document_guid_ = *guid;
  } else {
    url_ = std::get<std::string>(*location);
  }
}

std::optional<DocumentLocation> DocumentReferenceImpl::GetDocumentGuidOrUrl()
    const {
  if (document_guid_) return DocumentLocation(*document_guid_);
  if (url_) return DocumentLocation(*url_);
  return std::nullopt;
}

bool DocumentReferenceImpl::SetDocumentGuidOrUrl(
    const std::optional<DocumentLocation>& value) {
  if (!value) {
    document_guid_.reset();
    url_.reset();
    return true;
  }
  if (auto* guid = std::get_if<bcfcommon::Guid>(&*value)) {
    if (guid->IsNil()) return false;
    document_guid_ = *guid;
    return true;
  }
  return bcfcommon::SetOptionalString(url_, std::get<std::string>(*value));
}

bool DocumentReferenceImpl::SetFilename(
    const std::optional<std::string>& filename) {
  return bcfcommon::SetOptionalString(filename_, filename);
}

bool DocumentReferenceImpl::SetDescription(
    const std::optional<std::string>& text) {
  return bcfcommon::SetOptionalString(description_, text);
}

bool DocumentReferenceImpl::SetDocumentDescription(
    const std::optional<std::string>& text) {
  return bcfcommon::SetOptionalString(document_description_, text);
}

bcfcommon::ReadResult<DocumentReferenceImpl> DocumentReferenceImpl::ReadXml(
    const bcfcommon::FileMap& entries, const pugi::xml_node& element) {
  return ReadXml(ReadStoredDocumentInfo(entries), element);
}

bcfcommon::ReadResult<DocumentReferenceImpl> DocumentReferenceImpl::ReadXml(
    const StoredDocumentInfo& documents, const pugi::xml_node& element) {
  bcfcommon::ReadResult<DocumentReferenceImpl> result{
      std::make_unique<DocumentReferenceImpl>(), true};
  DocumentReferenceImpl& reference = *result.object;
  reference.guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", result.ok);
  reference.document_guid_ = bcfcommon::ReadOptionalGuid(element, "DocumentGuid");
  reference.url_ = bcfcommon::ReadOptionalText(element, "Url");
  if (reference.document_guid_ &&
      !documents.Describe(*reference.document_guid_, reference.filename_,
                          reference.document_description_)) {
    result.ok = false;
  }
  reference.description_ = bcfcommon::ReadOptionalText(element, "Description");
  return result;
}

bool DocumentReferenceImpl::WriteXml(pugi::xml_node parent) const {
  return WriteDocumentReference(parent, *this);
}

bool WriteDocumentReference(pugi::xml_node parent,
                            const DocumentReference& reference) {
  pugi::xml_node element = parent.append_child("DocumentReference");
  bool ok = bcfcommon::AppendGuidAttribute(element, "Guid", reference.GetGuid());
  if (std::optional<DocumentLocation> location =
          reference.GetDocumentGuidOrUrl()) {
    if (const auto* guid = std::get_if<bcfcommon::Guid>(&*location)) {
      // A nil document Guid names nothing and is left out; the reference
      // itself is still whole.
      static_cast<void>(bcfcommon::AppendGuid(element, "DocumentGuid", *guid));
    } else {
      bcfcommon::AppendOptionalText(element, "Url",
                                    std::get<std::string>(*location));
    }
  }
  bcfcommon::AppendOptionalText(element, "Description",
                                reference.GetDescription());
  return ok;
}

}  // namespace bcf30
