#include "bcf/bcf30/FileReference.h"

#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

namespace {

// No value clears (true); nil is refused (false); otherwise assigns.
bool SetOptionalGuid(std::optional<bcfcommon::Guid>& member,
                     const std::optional<bcfcommon::Guid>& value) {
  if (value && value->IsNil()) return false;
  member = value;
  return true;
}

void AppendOptionalIfcGuid(pugi::xml_node node, const char* name,
                           const std::optional<bcfcommon::Guid>& guid) {
  if (guid && !guid->IsNil()) {
    node.append_attribute(name).set_value(
        bcfcommon::FormatIfcGuid(*guid).c_str());
  }
}

}  // namespace

std::unique_ptr<FileReference> FileReference::Create(
    const std::optional<bcfcommon::Guid>& ifcProject,
    const std::optional<bcfcommon::Guid>& ifcSpatialStructureElement,
    bool isExternal) {
  auto created = std::make_unique<FileReferenceImpl>();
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
  return SetOptionalGuid(ifc_project_, guid);
}

bool FileReferenceImpl::SetIfcSpatialStructureElement(
    const std::optional<bcfcommon::Guid>& guid) {
  return SetOptionalGuid(ifc_spatial_structure_element_, guid);
}

void FileReferenceImpl::SetDate(
    const std::optional<bcfcommon::DateTime>& date) {
  bcfcommon::SetOptionalDate(date_, date);
}

bool FileReferenceImpl::SetReference(
    const std::optional<std::string>& reference) {
  return bcfcommon::SetOptionalString(reference_, reference);
}

bcfcommon::ReadResult<FileReferenceImpl> FileReferenceImpl::ReadXml(
    const pugi::xml_node& element) {
  bcfcommon::ReadResult<FileReferenceImpl> result{
      std::make_unique<FileReferenceImpl>(), true};
  FileReferenceImpl& file = *result.object;
  file.ifc_project_ =
      bcfcommon::ReadOptionalGuidAttribute(element, "IfcProject");
  file.ifc_spatial_structure_element_ =
      bcfcommon::ReadOptionalGuidAttribute(element,
                                           "IfcSpatialStructureElement");
  // The published schema spells the attribute "IsExternal"; some writers
  // spell it "isExternal", which is read when the other is absent.
  pugi::xml_attribute external = element.attribute("IsExternal");
  if (!external) external = element.attribute("isExternal");
  if (external) file.is_external_ = external.as_bool(false);
  file.filename_ = bcfcommon::ReadOptionalText(element, "Filename");
  file.date_ = bcfcommon::ReadOptionalDate(element, "Date");
  file.reference_ = bcfcommon::ReadOptionalText(element, "Reference");
  return result;
}

void FileReferenceImpl::WriteXml(pugi::xml_node parent) const {
  pugi::xml_node file = parent.append_child("File");
  AppendOptionalIfcGuid(file, "IfcProject", ifc_project_);
  AppendOptionalIfcGuid(file, "IfcSpatialStructureElement",
                        ifc_spatial_structure_element_);
  // True is the schema's default, so only an internal file says so.
  if (!is_external_) bcfcommon::AppendBoolAttribute(file, "IsExternal", false);
  bcfcommon::AppendOptionalText(file, "Filename", filename_);
  bcfcommon::AppendOptionalDate(file, "Date", date_);
  bcfcommon::AppendOptionalText(file, "Reference", reference_);
}

}  // namespace bcf30
