/*
 * Holds one header file entry in memory and converts it to and from its "File" element. Create
 * goes through the Guid setters and so applies their refusals, whereas ReadXml and the copy from
 * the interface fill the fields directly and keep values that a setter would refuse. Writing uses
 * only the getters of the interface, so it works for an entry of any implementation.
 */
#include "bcf/bcf30/FileReference.h"

#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

std::unique_ptr<FileReference> FileReference::Create(
    const std::optional<bcfcommon::Guid>& ifcProject,
    const std::optional<bcfcommon::Guid>& ifcSpatialStructureElement,
    bool isExternal) {
  auto created = std::make_unique<FileReferenceImpl>();
  // A refusal by either setter ends the creation, and the partly filled object is destroyed with
  // the pointer. Absent Guids pass, so a reference with neither is valid.
  if (!created->SetIfcProject(ifcProject) ||
      !created->SetIfcSpatialStructureElement(ifcSpatialStructureElement)) {
    return nullptr;
  }
  created->SetIsExternal(isExternal);
  return created;
}

FileReferenceImpl::FileReferenceImpl(const FileReference& other)
    : filename_(other.GetFilename()),
      ifc_project_(other.GetIfcProject()),
      ifc_spatial_structure_element_(other.GetIfcSpatialStructureElement()),
      date_(other.GetDate()),
      reference_(other.GetReference()),
      is_external_(other.GetIsExternal()) {}

bool FileReferenceImpl::SetFilename(
    const std::optional<std::string>& filename) {
  return bcfcommon::SetOptionalString(filename_, filename);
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
  // Nothing is returned, so a caller can't tell an ignored unset date from a stored one except by
  // reading it back.
  bcfcommon::SetOptionalDate(date_, date);
}

bool FileReferenceImpl::SetReference(
    const std::optional<std::string>& reference) {
  return bcfcommon::SetOptionalString(reference_, reference);
}

bcfcommon::ReadResult<FileReferenceImpl> FileReferenceImpl::ReadXml(
    const pugi::xml_node& element) {
  // Nothing below changes ok; the ReadResult form matches the other readers, so the topic reader
  // can fold it like theirs.
  bcfcommon::ReadResult<FileReferenceImpl> result{
      std::make_unique<FileReferenceImpl>(), true};
  FileReferenceImpl& file = *result.object;
  file.ifc_project_ =
      bcfcommon::ReadOptionalGuidAttribute(element, "IfcProject");
  file.ifc_spatial_structure_element_ =
      bcfcommon::ReadOptionalGuidAttribute(element,
                                           "IfcSpatialStructureElement");
  // The condition tests whether a flag was found, not its value: a found false still enters the
  // block and is stored, while no flag leaves the member at its default of true.
  if (std::optional<bool> external = bcfcommon::ReadIsExternal(element)) {
    file.is_external_ = *external;
  }
  file.filename_ = bcfcommon::ReadOptionalText(element, "Filename");
  file.date_ = bcfcommon::ReadOptionalDate(element, "Date");
  file.reference_ = bcfcommon::ReadOptionalText(element, "Reference");
  return result;
}

void FileReferenceImpl::WriteXml(pugi::xml_node parent) const {
  WriteFileReference(parent, *this);
}

void WriteFileReference(pugi::xml_node parent, const FileReference& file) {
  // The element is appended before any value is looked at, so an external reference with
  // everything absent still gives an empty "File" and is not lost on the next read.
  pugi::xml_node element = parent.append_child("File");
  bcfcommon::AppendOptionalIfcGuidAttribute(element, "IfcProject",
                                            file.GetIfcProject());
  bcfcommon::AppendOptionalIfcGuidAttribute(
      element, "IfcSpatialStructureElement",
      file.GetIfcSpatialStructureElement());
  // True is the schema's default, so only an internal file says so.
  if (!file.GetIsExternal()) {
    bcfcommon::AppendBoolAttribute(element, "IsExternal", false);
  }
  bcfcommon::AppendOptionalText(element, "Filename", file.GetFilename());
  bcfcommon::AppendOptionalDate(element, "Date", file.GetDate());
  bcfcommon::AppendOptionalText(element, "Reference", file.GetReference());
}

}  // namespace bcf30
