#include "bcf/bcf10/FileReference.h"

#include "bcf/bcf30/FileReference.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"

namespace bcf10 {

FileReferenceImpl::FileReferenceImpl(const FileReference& other)
    : filename_(other.GetFilename()),
      ifc_project_(other.GetIfcProject()),
      ifc_spatial_structure_element_(other.GetIfcSpatialStructureElement()),
      date_(other.GetDate()) {}

FileReferenceImpl::FileReferenceImpl(const bcf30::FileReference& other)
    : filename_(other.GetReference()),
      ifc_project_(other.GetIfcProject()),
      ifc_spatial_structure_element_(other.GetIfcSpatialStructureElement()),
      date_(other.GetDate()) {}

bool FileReferenceImpl::SetFilename(
    const std::optional<std::string>& filename) {
  return bcfcommon::AssignOptionalString(filename_, filename);
}

bool FileReferenceImpl::SetIfcProject(
    const std::optional<bcfcommon::Guid>& guid) {
  return bcfcommon::SetOptionalGuid(ifc_project_, guid);
}

bool FileReferenceImpl::SetIfcSpatialStructureElement(
    const std::optional<bcfcommon::Guid>& guid) {
  return bcfcommon::SetOptionalGuid(ifc_spatial_structure_element_, guid);
}

void FileReferenceImpl::SetDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(date_, date);
}

}  // namespace bcf10
