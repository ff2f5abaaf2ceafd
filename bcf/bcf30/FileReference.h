// FileReference: one "File" of a BCF 3.0 markup header, a model file the
// topic refers to, with the IFC project and spatial element it holds.
//
// A file reference is changed by one thread at a time; the writing tasks
// only read it.

#ifndef BCF_BCF30_FILEREFERENCE_H_
#define BCF_BCF30_FILEREFERENCE_H_

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/common/DateTime.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf10 {
class BCF;
class FileReference;
}  // namespace bcf10

namespace bcf20 {
class FileReference;
}  // namespace bcf20

namespace bcf21 {
class FileReference;
}  // namespace bcf21

namespace bcf30 {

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
  // No value clears (true); a blank text is refused (false, unchanged).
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
  // All six values of a 2.1 file reference, as they are.
  explicit FileReferenceImpl(const bcf21::FileReference& file);
  // All six values of a 2.0 file reference, as they are.
  explicit FileReferenceImpl(const bcf20::FileReference& file);
  // A header file of root's topic whose Guid is topic: its Filename, IFC
  // project, spatial element and date as they are. When root stores bytes
  // in the topic's folder under that Filename (bcf10::BCF::GetFile), the
  // file is internal, its Reference the 1.0 Filename and its Filename the
  // last component of it (after the last '/' or '\'); when files is
  // given, those bytes go into it under the key of the topic's folder and
  // that Reference (bcfcommon::MakeEntryPath) unless the key is held
  // already. Otherwise it is external, without Reference, as 1.0 names
  // model files the archive does not hold.
  FileReferenceImpl(const bcf10::FileReference& file, const bcf10::BCF& root,
                    const bcfcommon::Guid& topic,
                    bcfcommon::FileMap* files = nullptr);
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

  // Reads a "File" element as the file holds it. Every part is optional,
  // so ok is always true. The flag is read from "IsExternal", or from
  // "isExternal" when that is absent; with neither it stays true.
  static bcfcommon::ReadResult<FileReferenceImpl> ReadXml(
      const pugi::xml_node& element);

  // Appends "File" to parent (the "Files" node). Absent, nil, blank and
  // unset values are left out; "IsExternal" is written only as "false".
  void WriteXml(pugi::xml_node parent) const;

 private:
  std::optional<std::string> filename_;
  std::optional<bcfcommon::Guid> ifc_project_;
  std::optional<bcfcommon::Guid> ifc_spatial_structure_element_;
  std::optional<bcfcommon::DateTime> date_;
  std::optional<std::string> reference_;
  bool is_external_ = true;
};

// Appends a File element to parent (the Files element) for any file
// reference, read through its interface (as FileReferenceImpl::WriteXml).
void WriteFileReference(pugi::xml_node parent, const FileReference& file);

}  // namespace bcf30

#endif  // BCF_BCF30_FILEREFERENCE_H_
