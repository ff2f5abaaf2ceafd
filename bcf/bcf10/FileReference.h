// FileReference: one "File" of a BCF 1.0 markup header, a model file of
// the topic with the IFC project and spatial element it holds. Its
// Filename names the file stored in the topic's folder; 1.0 has no
// Reference and no external flag.
//
// A file reference is changed by one thread at a time; the writing tasks
// only read it.

#ifndef BCF_BCF10_FILEREFERENCE_H_
#define BCF_BCF10_FILEREFERENCE_H_

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class FileReference;
}  // namespace bcf30

namespace bcf10 {

class FileReference {
 public:
  virtual ~FileReference() = default;

  // The stored file's name, relative to the topic's folder.
  virtual std::optional<std::string> GetFilename() const = 0;
  // No value clears; any text, blank ones too, is stored; always true.
  virtual bool SetFilename(const std::optional<std::string>& filename) = 0;

  virtual std::optional<bcfcommon::Guid> GetIfcProject() const = 0;
  // No value clears (true); the nil Guid is refused (false, unchanged).
  virtual bool SetIfcProject(const std::optional<bcfcommon::Guid>& guid) = 0;

  virtual std::optional<bcfcommon::Guid> GetIfcSpatialStructureElement()
      const = 0;
  // As SetIfcProject.
  virtual bool SetIfcSpatialStructureElement(
      const std::optional<bcfcommon::Guid>& guid) = 0;

  virtual std::optional<bcfcommon::DateTime> GetDate() const = 0;
  // No value clears; the unset date is ignored; any other date is stored.
  virtual void SetDate(const std::optional<bcfcommon::DateTime>& date) = 0;

 protected:
  FileReference() = default;
  FileReference(const FileReference&) = default;
  FileReference& operator=(const FileReference&) = default;
};

class FileReferenceImpl : public FileReference {
 public:
  // Everything absent.
  FileReferenceImpl() = default;
  FileReferenceImpl(const FileReferenceImpl&) = default;
  FileReferenceImpl& operator=(const FileReferenceImpl&) = default;
  // Copies the four values through the interface.
  explicit FileReferenceImpl(const FileReference& other);
  // What 1.0 holds of a 3.0 header file: the 3.0 Reference as Filename
  // (not the 3.0 Filename, which only names the file for display), the
  // date and both Guids as they are (nil ones too). A file without a
  // Reference, or with an empty one (a model kept outside the archive),
  // keeps its 3.0 Filename instead, so that its name is not lost. The
  // external flag is dropped.
  explicit FileReferenceImpl(const bcf30::FileReference& other);
  ~FileReferenceImpl() override = default;

  std::optional<std::string> GetFilename() const override { return filename_; }
  bool SetFilename(const std::optional<std::string>& filename) override;
  std::optional<bcfcommon::Guid> GetIfcProject() const override {
    return ifc_project_;
  }
  bool SetIfcProject(const std::optional<bcfcommon::Guid>& guid) override;
  std::optional<bcfcommon::Guid> GetIfcSpatialStructureElement()
      const override {
    return ifc_spatial_structure_element_;
  }
  bool SetIfcSpatialStructureElement(
      const std::optional<bcfcommon::Guid>& guid) override;
  std::optional<bcfcommon::DateTime> GetDate() const override { return date_; }
  void SetDate(const std::optional<bcfcommon::DateTime>& date) override;

  // Reads a File element of the markup header as it stands: the
  // attributes "IfcProject" and "IfcSpatialStructureElement" (a text that
  // is no Guid is kept as nil) and the children "Filename" and "Date".
  // Every part is optional, as in the schemas that kept this element, so
  // the result is always complete. What later versions added ("Reference",
  // "isExternal") is not 1.0's and is passed over.
  static bcfcommon::ReadResult<FileReference> ReadXml(
      const pugi::xml_node& element);

 private:
  std::optional<std::string> filename_;
  std::optional<bcfcommon::Guid> ifc_project_;
  std::optional<bcfcommon::Guid> ifc_spatial_structure_element_;
  std::optional<bcfcommon::DateTime> date_;
};

// Appends a File element to header (the markup's Header) for any file
// reference: the IFC Guids as 22-character texts when present and not
// nil, then "Filename" when present (the empty text too) and "Date" unless
// unset. Every part is optional, so nothing left out is an omission.
void WriteFileReference(pugi::xml_node header, const FileReference& file);

}  // namespace bcf10

#endif  // BCF_BCF10_FILEREFERENCE_H_
