#include "bcf/bcf10/FileReference.h"

#include "bcf/bcf30/FileReference.h"
#include <utility>

#include "bcf/common/Lists.h"
#include "bcf/common/ReferenceXml.h"
#include "bcf/common/Text.h"

namespace bcf10 {

FileReferenceImpl::FileReferenceImpl(const FileReference& other)
    : filename_(other.GetFilename()),
      ifc_project_(other.GetIfcProject()),
      ifc_spatial_structure_element_(other.GetIfcSpatialStructureElement()),
      date_(other.GetDate()) {}

namespace {

// The 1.0 name of a 3.0 header file: its Reference, by which stored bytes
// are found; a file without one (a model kept outside the archive) keeps
// its file name, which 1.0 has the place for.
std::optional<std::string> OneZeroFilename(const bcf30::FileReference& file) {
  std::optional<std::string> reference = file.GetReference();
  if (reference && !reference->empty()) return reference;
  std::optional<std::string> filename = file.GetFilename();
  return filename ? filename : reference;
}

}  // namespace

FileReferenceImpl::FileReferenceImpl(const bcf30::FileReference& other)
    : filename_(OneZeroFilename(other)),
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

bcfcommon::ReadResult<FileReference> FileReferenceImpl::ReadXml(
    const pugi::xml_node& element) {
  bcfcommon::FileReferenceValues values =
      bcfcommon::ReadFileReferenceElement(element);
  auto file = std::make_unique<FileReferenceImpl>();
  file->filename_ = std::move(values.filename);
  file->ifc_project_ = values.ifcProject;
  file->ifc_spatial_structure_element_ = values.ifcSpatialStructureElement;
  file->date_ = values.date;
  return {std::move(file), true};
}

void WriteFileReference(pugi::xml_node header, const FileReference& file) {
  // No Reference, and the external flag at its default (not written): a
  // 1.0 File names its model by Filename alone.
  bcfcommon::FillFileReferenceElement(
      header.append_child("File"),
      bcfcommon::FileReferenceValues{
          file.GetFilename(), file.GetIfcProject(),
          file.GetIfcSpatialStructureElement(), file.GetDate(), std::nullopt,
          true});
}

}  // namespace bcf10
