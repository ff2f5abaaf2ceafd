// The references of a 2.1 topic in the 3.0 model: header files, document
// references with the Guids their digests give, and the snippet.

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Snippet.h"

namespace bcf30 {

FileReferenceImpl::FileReferenceImpl(const bcf21::FileReference& file)
    : reference_(file.GetReference()), is_external_(file.GetIsExternal()) {
  AssignFileValues(file, filename_, ifc_project_,
                   ifc_spatial_structure_element_, date_);
}

DocumentReferenceImpl::DocumentReferenceImpl(
    const bcf21::DocumentReference& reference, const bcf21::BCF& root,
    const bcfcommon::Guid& topic, DocumentMap* documents)
    : description_(reference.GetDescription()) {
  UpgradeDocumentReference(reference, root, topic, documents, guid_,
                           document_guid_, url_, filename_);
}

SnippetImpl::SnippetImpl(const bcf21::Snippet& snippet, BCF* owner)
    : owner_(owner) {
  AssignSnippetValues(snippet, reference_, reference_schema_, snippet_type_,
                      snippet_data_, is_external_);
}

}  // namespace bcf30
