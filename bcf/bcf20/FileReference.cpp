/*
 * Stores the values of one file reference and moves them between the 2.0 interface, a 3.0
 * reference and XML. The Guid setters can refuse a value, while the constructors store what they
 * are given without a test. A copied or converted reference can therefore hold a Guid that its own
 * setter would turn down.
 */
#include "bcf/bcf20/FileReference.h"

#include "bcf/bcf30/FileReference.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"

namespace bcf20 {

std::unique_ptr<FileReference> FileReference::Create(
    const std::optional<bcfcommon::Guid>& ifcProject,
    const std::optional<bcfcommon::Guid>& ifcSpatialStructureElement,
    bool isExternal) {
  auto created = std::make_unique<FileReferenceImpl>();
  // The first refusal skips the second setter, and the half-filled object is freed on return, so a
  // caller gets null and never a partial reference. Two absent Guids pass.
  if (!created->SetIfcProject(ifcProject) ||
      !created->SetIfcSpatialStructureElement(ifcSpatialStructureElement)) {
    return nullptr;
  }
  created->SetIsExternal(isExternal);
  return created;
}

// Serves both the 2.0 and the 3.0 source, which need only share these getter names. It fills the
// fields directly, because going through the setters would drop a nil Guid that came from a file.
template <class Source>
void FileReferenceImpl::Assign(const Source& other) {
  filename_ = other.GetFilename();
  ifc_project_ = other.GetIfcProject();
  ifc_spatial_structure_element_ = other.GetIfcSpatialStructureElement();
  date_ = other.GetDate();
  reference_ = other.GetReference();
  is_external_ = other.GetIsExternal();
}

FileReferenceImpl::FileReferenceImpl(const FileReference& other) {
  Assign(other);
}

FileReferenceImpl::FileReferenceImpl(const bcf30::FileReference& other) {
  Assign(other);
}

FileReferenceImpl::FileReferenceImpl(
    const bcfcommon::FileReferenceValues& values)
    : filename_(values.filename),
      ifc_project_(values.ifcProject),
      ifc_spatial_structure_element_(values.ifcSpatialStructureElement),
      date_(values.date),
      reference_(values.reference),
      is_external_(values.isExternal) {}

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

// Returns nothing, so only GetDate shows whether a date was stored or ignored.
void FileReferenceImpl::SetDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(date_, date);
}

bool FileReferenceImpl::SetReference(
    const std::optional<std::string>& reference) {
  return bcfcommon::AssignOptionalString(reference_, reference);
}

bcfcommon::ReadResult<FileReference> FileReferenceImpl::ReadXml(
    const pugi::xml_node& element) {
  return bcfcommon::ReadFileReferenceAs<FileReferenceImpl, FileReference>(
      element);
}

// The element goes after parent's existing children, so the order of calls is the order in the
// file.
void WriteFileReference(pugi::xml_node parent, const FileReference& file) {
  bcfcommon::WriteFileReferenceElement(parent.append_child("File"), file);
}

}  // namespace bcf20
