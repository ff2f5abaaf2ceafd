// The header files of a 1.0 topic in the 3.0 model. 1.0 names a model
// file only by its Filename in the topic's folder: one the archive holds
// is internal, with its bytes, so that a model taken to 1.0 and back keeps
// its model files; one it lacks names a file outside.

#include <utility>

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf10/BCF.h"
#include "bcf/bcf10/FileReference.h"

namespace bcf30 {

FileReferenceImpl::FileReferenceImpl(const bcf10::FileReference& file,
                                     const bcf10::BCF& root,
                                     const bcfcommon::Guid& topic,
                                     bcfcommon::FileMap* files) {
  AssignFileValues(file, filename_, ifc_project_,
                   ifc_spatial_structure_element_, date_);
  if (!filename_) return;
  std::optional<std::vector<uint8_t>> bytes = root.GetFile(topic, *filename_);
  if (!bytes) return;
  reference_ = filename_;
  filename_ = LastPathComponent(*reference_);
  is_external_ = false;
  if (files != nullptr) {
    files->try_emplace(bcfcommon::MakeEntryPath(topic, *reference_),
                       std::move(*bytes));
  }
}

}  // namespace bcf30
