// FileReference: one "File" of a BCF 2.0 markup header, a model file the
// topic refers to (inside the archive, relative to the topic folder, or
// outside it), with the IFC project and spatial element it holds.
//
// A file reference is changed by one thread at a time; the writing tasks
// only read it.

#ifndef BCF_BCF20_FILEREFERENCE_H_
#define BCF_BCF20_FILEREFERENCE_H_

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/ReferenceXml.h"

namespace bcf30 {
class FileReference;
}  // namespace bcf30

namespace bcf20 {

class FileReference {
 public:
  // Null when either Guid is present and nil; otherwise a reference with
  // the two Guids and the flag as given and nothing else.
  static std::unique_ptr<FileReference> Create(
      const std::optional<bcfcommon::Guid>& ifcProject,
      const std::optional<bcfcommon::Guid>& ifcSpatialStructureElement,
      bool isExternal);

  virtual ~FileReference() = default;

  virtual std::optional<std::string> GetFilename() const = 0;
  // Stores the text as given, or clears it for no value; always true.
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

  // The model file's path relative to the topic folder, or an outside
  // location.
  virtual std::optional<std::string> GetReference() const = 0;
  // As SetFilename.
  virtual bool SetReference(const std::optional<std::string>& reference) = 0;

  // True when the model file is outside the archive.
  virtual bool GetIsExternal() const = 0;
  virtual void SetIsExternal(bool isExternal) = 0;

 protected:
  FileReference() = default;
  FileReference(const FileReference&) = default;
  FileReference& operator=(const FileReference&) = default;
};

class FileReferenceImpl : public FileReference {
 public:
  // Everything absent, external.
  FileReferenceImpl() = default;
  FileReferenceImpl(const FileReferenceImpl&) = default;
  FileReferenceImpl& operator=(const FileReferenceImpl&) = default;
  // Copies all six values through the interface.
  explicit FileReferenceImpl(const FileReference& other);
  // The 3.0 reference's six values, as they stand.
  explicit FileReferenceImpl(const bcf30::FileReference& other);
  // What a file's element holds, taken as it stands.
  explicit FileReferenceImpl(const bcfcommon::FileReferenceValues& values);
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
  std::optional<std::string> GetReference() const override {
    return reference_;
  }
  bool SetReference(const std::optional<std::string>& reference) override;
  bool GetIsExternal() const override { return is_external_; }
  void SetIsExternal(bool isExternal) override { is_external_ = isExternal; }

  // Reads a File element of a markup header; every part is optional, so
  // ok is always true.
  static bcfcommon::ReadResult<FileReference> ReadXml(
      const pugi::xml_node& element);

 private:
  template <class Source>
  void Assign(const Source& other);

  std::optional<std::string> filename_;
  std::optional<bcfcommon::Guid> ifc_project_;
  std::optional<bcfcommon::Guid> ifc_spatial_structure_element_;
  std::optional<bcfcommon::DateTime> date_;
  std::optional<std::string> reference_;
  bool is_external_ = true;
};

// Appends a File element to parent (the markup's Header) for any file
// reference (bcf/common/ReferenceXml.h says what it holds).
void WriteFileReference(pugi::xml_node parent, const FileReference& file);

}  // namespace bcf20

#endif  // BCF_BCF20_FILEREFERENCE_H_
