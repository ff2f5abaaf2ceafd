// The references of a 2.1 topic in the 3.0 model: header files, document
// references with the Guids their digests give, and the snippet.

#include <string>
#include <utility>

#include "bcf/archive/Md5.h"
#include "bcf/archive/upgrade/Convert21.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/common/Lists.h"

namespace bcf30 {

namespace {

// The Guid of the MD5 digest of bytes: the same bytes always give the same
// Guid. Throws std::out_of_range when no digest can be made (the text is
// then too short to take its hyphens).
bcfcommon::Guid DigestGuid(const std::vector<uint8_t>& bytes) {
  std::string digest = bcfcommon::ComputeMD5(bytes);
  return bcfcommon::GuidFromDigest(digest);
}

std::vector<uint8_t> TextBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The last component of a path that may use either separator.
std::string LastPathComponent(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

FileReferenceImpl::FileReferenceImpl(const bcf21::FileReference& file)
    : filename_(file.GetFilename()),
      ifc_project_(file.GetIfcProject()),
      ifc_spatial_structure_element_(file.GetIfcSpatialStructureElement()),
      date_(file.GetDate()),
      reference_(file.GetReference()),
      is_external_(file.GetIsExternal()) {}

DocumentReferenceImpl::DocumentReferenceImpl(
    const bcf21::DocumentReference& reference, const bcf21::BCF& root,
    const bcfcommon::Guid& topic, DocumentMap* documents)
    : description_(reference.GetDescription()) {
  const std::optional<std::string> referenced =
      reference.GetReferencedDocument();
  if (const std::optional<bcfcommon::Guid> own = reference.GetGuid()) {
    guid_ = *own;
  } else {
    // A reference without Guid is named by its text, so that reading the
    // same archive twice gives the same Guid.
    guid_ = DigestGuid(TextBytes(referenced.value_or(std::string()) + "#" +
                                 description_.value_or(std::string())));
  }
  if (!referenced) return;
  if (reference.GetIsExternal()) {
    url_ = *referenced;
    return;
  }
  filename_ = LastPathComponent(*referenced);
  std::optional<std::vector<uint8_t>> stored =
      root.GetDocument(topic, *referenced);
  const bcfcommon::Guid document =
      DigestGuid(stored ? *stored : std::vector<uint8_t>());
  document_guid_ = document;
  // The bytes that gave the Guid are the bytes stored under it; equal
  // Guids hold equal bytes, so the first is as good as any.
  if (documents != nullptr && stored) {
    documents->try_emplace(document, std::move(*stored));
  }
}

SnippetImpl::SnippetImpl(const bcf21::Snippet& snippet, BCF* owner)
    : owner_(owner),
      reference_(snippet.GetReference()),
      reference_schema_(snippet.GetReferenceSchema()),
      snippet_type_(snippet.GetSnippetType()),
      snippet_data_(snippet.GetSnippetData()),
      is_external_(!snippet_data_.has_value()) {}

std::vector<std::unique_ptr<FileReference>> ConvertFiles(
    const std::vector<std::unique_ptr<bcf21::FileReference>>& files) {
  return bcfcommon::ConvertList<FileReferenceImpl, FileReference>(files);
}

std::vector<std::unique_ptr<DocumentReference>> ConvertDocumentReferences(
    const std::vector<std::unique_ptr<bcf21::DocumentReference>>& references,
    const bcf21::BCF& root, const bcfcommon::Guid& topic,
    DocumentMap* documents) {
  return bcfcommon::ConvertList<DocumentReferenceImpl, DocumentReference>(
      references, root, topic, documents);
}

}  // namespace bcf30
