/*
 * Moves a topic's snippet between its XML element plus stored file and an object in memory.
 * Reading takes values as they stand, while the type setter and the writer test the type against
 * the owner's list, so a snippet read with ok true can still lose its type on writing. In both
 * directions the external flag decides whether an archive entry is expected. Bytes may be claimed
 * after reading or lent out on writing, so the snippet must stay alive and unchanged until then.
 */
#include "bcf/bcf30/Snippet.h"

#include <utility>

#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Entries.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

// The flag is copied on its own because the bytes do not settle it: an internal snippet whose file
// was not found holds none either.
SnippetImpl::SnippetImpl(const Snippet& other)
    : owner_(other.GetOwner()),
      reference_(other.GetReference()),
      reference_schema_(other.GetReferenceSchema()),
      snippet_type_(other.GetSnippetType()),
      snippet_data_(other.GetSnippetData()),
      is_external_(other.IsExternal()) {}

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
  // The flag follows whether a value was given, not whether bytes were stored: an empty vector
  // given to a new snippet makes it internal without bytes, which WriteSnippet reports through ok.
  is_external_ = !data.has_value();
}

void SnippetImpl::SetSnippetData(std::vector<uint8_t>&& data) {
  if (!data.empty()) snippet_data_ = std::move(data);
  is_external_ = false;
}

bcfcommon::ReadResult<SnippetImpl> SnippetImpl::ReadXml(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element, BCF* owner,
    bcfcommon::EntryClaims* claims) {
  bcfcommon::ReadResult<SnippetImpl> result{
      std::make_unique<SnippetImpl>(owner), true};
  SnippetImpl& snippet = *result.object;
  if (pugi::xml_attribute type = element.attribute("SnippetType")) {
    snippet.snippet_type_ = type.as_string("");
  } else {
    // The type keeps its default "Unknown"; an attribute that is present but empty gives an empty
    // type and leaves ok alone.
    result.ok = false;
  }
  bcfcommon::ReadRequiredText(element, "Reference", snippet.reference_,
                              result.ok);
  bcfcommon::ReadRequiredText(element, "ReferenceSchema",
                              snippet.reference_schema_, result.ok);
  // The published schema makes internal the default.
  snippet.is_external_ = bcfcommon::ReadIsExternal(element).value_or(false);
  // Must come before the lookup, as a failed lookup clears ok and an external file need not be in
  // the archive.
  if (snippet.is_external_) return result;

  // The name is built as the writer builds it, so that what is written
  // reads back; a name that would leave the topic folder finds nothing.
  bcfcommon::EntryLookup file = folders.Find(entries, snippet.reference_);
  if (file.found) {
    // A claim can run after this call, once the result has been moved; moving the unique_ptr
    // leaves the object in place, so this pointer still holds.
    SnippetImpl* target = &snippet;
    bcfcommon::ClaimOrCopy(
        claims, file.bytes,
        [target](std::vector<uint8_t>&& bytes) {
          target->SetSnippetData(std::move(bytes));
        },
        [target](const std::vector<uint8_t>& bytes) {
          target->snippet_data_ = bytes;
        });
  } else {
    result.ok = false;
  }
  return result;
}

bcfcommon::WrittenEntries SnippetImpl::WriteXml(const bcfcommon::Guid& topic,
                                                pugi::xml_node parent) const {
  return WriteSnippet(topic, parent, *this);
}

bcfcommon::WrittenEntries WriteSnippet(const bcfcommon::Guid& topic,
                                       pugi::xml_node parent,
                                       const Snippet& snippet) {
  bcfcommon::WrittenEntries written;
  pugi::xml_node element = parent.append_child("BimSnippet");
  const std::string& type = snippet.GetSnippetType();
  if (bcfcommon::IsNotInExtension(
          type, OwnerList(snippet.GetOwner(), ExtensionKind::SnippetType))) {
    // The element is already in parent, so a refused type costs only its attribute and the rest is
    // still written.
    written.ok = false;
  } else {
    element.append_attribute("SnippetType").set_value(type.c_str());
  }
  // Internal is the schema's default, so only an external snippet says so.
  const bool external = snippet.IsExternal();
  if (external) bcfcommon::AppendBoolAttribute(element, "IsExternal", true);
  const std::string& reference = snippet.GetReference();
  if (!bcfcommon::AppendRequiredText(element, "Reference", reference)) {
    written.ok = false;
  }
  if (!bcfcommon::AppendRequiredText(element, "ReferenceSchema",
                                     snippet.GetReferenceSchema())) {
    written.ok = false;
  }
  // An external snippet lives outside the archive: there is nothing to
  // store and nothing is missing.
  if (external) return written;

  std::optional<std::string> name;
  if (!bcfcommon::IsBlank(reference)) {
    name = bcfcommon::TopicEntryName(topic, reference);
  }
  // The entry borrows the file's bytes from the snippet where it hands
  // them out.
  std::optional<bcfcommon::EntryBytes> data = bcfcommon::BorrowOrCopy(
      snippet.GetSnippetBytes(), [&] { return snippet.GetSnippetData(); });
  // An internal snippet with reference "a.ifc" and no bytes ends here: its element keeps the
  // reference, but no entry is added.
  if (!name || !data || data->empty()) {
    written.ok = false;
    return written;
  }
  bcfcommon::AddReferencedEntry(written, *name, std::move(*data));
  return written;
}

}  // namespace bcf30
