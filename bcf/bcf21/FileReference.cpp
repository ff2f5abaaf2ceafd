/*
 * Holds one file entry of a topic's header: two texts, two GUIDs, a date and an external flag. An
 * entry is filled by setters, copied through the getters of a 2.1 or 3.0 entry, or taken over from
 * a bundle of values. The rules for optional fields and the XML mapping sit in shared helpers,
 * while the class supplies the storage.
 */
#include "bcf/bcf21/FileReference.h"

#include <utility>

#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"

namespace bcf21 {

std::unique_ptr<FileReference> FileReference::Create() {
  return std::make_unique<FileReferenceImpl>();
}

FileReferenceImpl::FileReferenceImpl(const FileReference& other)
    : filename_(other.GetFilename()),
      ifc_project_(other.GetIfcProject()),
      ifc_spatial_structure_element_(other.GetIfcSpatialStructureElement()),
      date_(other.GetDate()),
      reference_(other.GetReference()),
      is_external_(other.GetIsExternal()) {}

FileReferenceImpl::FileReferenceImpl(const bcf30::FileReference& source)
    : filename_(source.GetFilename()),
      ifc_project_(source.GetIfcProject()),
      ifc_spatial_structure_element_(source.GetIfcSpatialStructureElement()),
      date_(source.GetDate()),
      reference_(source.GetReference()),
      is_external_(source.GetIsExternal()) {}

// The two texts are moved out, so the caller must not count on them in values afterwards; the rest
// is copied.
FileReferenceImpl::FileReferenceImpl(bcfcommon::FileReferenceValues&& values)
    : filename_(std::move(values.filename)),
      ifc_project_(values.ifcProject),
      ifc_spatial_structure_element_(values.ifcSpatialStructureElement),
      date_(values.date),
      reference_(std::move(values.reference)),
      is_external_(values.isExternal) {}

bool FileReferenceImpl::SetFilename(
    const std::optional<std::string>& filename) {
  return bcfcommon::AssignOptionalString(filename_, filename);
}

// Both GUID setters go through the same helper, so one rule decides what is stored and what is
// reported.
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

bool FileReferenceImpl::SetReference(
    const std::optional<std::string>& reference) {
  return bcfcommon::AssignOptionalString(reference_, reference);
}

// The topic reader folds the flag into its own and keeps the entry even when the flag is false.
bcfcommon::ReadResult<FileReference> FileReferenceImpl::ReadXml(
    const pugi::xml_node& element) {
  return bcfcommon::ReadFileReferenceAs<FileReferenceImpl, FileReference>(
      element);
}

void WriteFileReference(pugi::xml_node parent, const FileReference& file) {
  // A pugixml node is a handle, so appending to this by-value parent still changes the caller's
  // document.
  bcfcommon::WriteFileReferenceElement(parent.append_child("File"), file);
}

}  // namespace bcf21
