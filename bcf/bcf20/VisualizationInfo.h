// VisualizationInfo: the content of one BCF 2.0 viewpoint file (".bcfv"):
// one list of components, each with its own selected, visible and colour
// state, the cameras, the lines, the clipping planes and the bitmaps of
// one view.
//
// Owned by its viewpoint and used by one task at a time.

#ifndef BCF_BCF20_VISUALIZATIONINFO_H_
#define BCF_BCF20_VISUALIZATIONINFO_H_

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf20/Component.h"
#include "bcf/bcf20/OrthogonalCamera.h"
#include "bcf/bcf20/PerspectiveCamera.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class VisualizationInfo;
}  // namespace bcf30

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf20 {

// Every Add appends a new 2.0 object holding every member of its argument
// unchanged (no setter rule applies) and returns the list's length before
// the append; every Remove returns false when the index is not below the
// list's length and otherwise destroys that entry and closes the gap.
class VisualizationInfo {
 public:
  // Empty for the nil Guid; otherwise an object with that Guid, empty
  // lists and no camera.
  static std::unique_ptr<VisualizationInfo> Create(const bcfcommon::Guid& guid);

  virtual ~VisualizationInfo() = default;

  // There is no setter: the Guid comes from Create, the markup or a copy.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual const ComponentList& GetComponents() const = 0;
  virtual uint32_t AddComponent(const Component& component) = 0;
  virtual bool RemoveComponent(uint32_t index) = 0;

  // Both cameras may be set at once; each setter stores a copy (null
  // clears) and leaves the other camera as it is.
  virtual const std::unique_ptr<OrthogonalCamera>& GetOrthogonalCamera()
      const = 0;
  virtual void SetOrthogonalCamera(const OrthogonalCamera* camera) = 0;
  virtual const std::unique_ptr<PerspectiveCamera>& GetPerspectiveCamera()
      const = 0;
  // The copy follows the camera's copy rule: a field of view out of range
  // becomes 60.0.
  virtual void SetPerspectiveCamera(const PerspectiveCamera* camera) = 0;

  virtual const bcfcommon::LineList& GetLines() const = 0;
  virtual uint32_t AddLine(const bcfcommon::Line& line) = 0;
  virtual bool RemoveLine(uint32_t index) = 0;

  virtual const bcfcommon::ClippingPlaneList& GetClippingPlanes() const = 0;
  virtual uint32_t AddClippingPlane(const bcfcommon::ClippingPlane& plane) = 0;
  virtual bool RemoveClippingPlane(uint32_t index) = 0;

  virtual const BitmapList& GetBitmaps() const = 0;
  // The image bytes are copied too.
  virtual uint32_t AddBitmap(const Bitmap& bitmap) = 0;
  virtual bool RemoveBitmap(uint32_t index) = 0;

 protected:
  VisualizationInfo() = default;
  VisualizationInfo(const VisualizationInfo&) = default;
  VisualizationInfo& operator=(const VisualizationInfo&) = default;
};

class VisualizationInfoImpl : public VisualizationInfo {
 public:
  // Nil Guid, empty lists, no camera.
  VisualizationInfoImpl() = default;
  explicit VisualizationInfoImpl(const bcfcommon::Guid& guid) : guid_(guid) {}
  // Deep copies of every field, both cameras included when both are set;
  // null entries stay null.
  VisualizationInfoImpl(const VisualizationInfoImpl& other);
  VisualizationInfoImpl& operator=(const VisualizationInfoImpl& other);
  explicit VisualizationInfoImpl(const VisualizationInfo& other);
  // The 2.0 view of a 3.0 visualization info, read through its interface.
  // Every 3.0 component that the visibility's exceptions, the selection or
  // the colourings list becomes a 2.0 component, one per IFC GUID in the
  // order first met (exceptions, selection, colourings): an exception is
  // visible when the default visibility is false and hidden when it is
  // true, a selected one is selected, and a coloured one takes the colour
  // of the last colouring listing it whose colour passes the 2.0 colour
  // rule. A component without IFC GUID names no element that another entry
  // could be the same as, so each one becomes a component of its own.
  // Components listed nowhere, the default visibility itself and the view
  // setup hints have no place in 2.0. Cameras (both when both are set),
  // lines, clipping planes and bitmaps are converted as they are; with
  // shareBytes the bitmaps borrow their images from other (BitmapImpl's
  // conversion).
  explicit VisualizationInfoImpl(const bcf30::VisualizationInfo& other,
                                 bool shareBytes = false);
  ~VisualizationInfoImpl() override = default;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  const ComponentList& GetComponents() const override { return components_; }
  uint32_t AddComponent(const Component& component) override;
  bool RemoveComponent(uint32_t index) override;
  const std::unique_ptr<OrthogonalCamera>& GetOrthogonalCamera()
      const override {
    return orthogonal_camera_;
  }
  void SetOrthogonalCamera(const OrthogonalCamera* camera) override;
  const std::unique_ptr<PerspectiveCamera>& GetPerspectiveCamera()
      const override {
    return perspective_camera_;
  }
  void SetPerspectiveCamera(const PerspectiveCamera* camera) override;
  const bcfcommon::LineList& GetLines() const override { return lines_; }
  uint32_t AddLine(const bcfcommon::Line& line) override;
  bool RemoveLine(uint32_t index) override;
  const bcfcommon::ClippingPlaneList& GetClippingPlanes() const override {
    return clipping_planes_;
  }
  uint32_t AddClippingPlane(const bcfcommon::ClippingPlane& plane) override;
  bool RemoveClippingPlane(uint32_t index) override;
  const BitmapList& GetBitmaps() const override { return bitmaps_; }
  uint32_t AddBitmap(const Bitmap& bitmap) override;
  bool RemoveBitmap(uint32_t index) override;

  // Reads the VisualizationInfo element of a viewpoint file as the file
  // holds it, for the view guid (2.0's file carries no Guid of its own; the
  // markup's viewpoint names it): every Component of "Components", the
  // first camera of each kind, the lines, the clipping planes and every
  // "Bitmaps" element with its image. A part read with omissions clears
  // ok and is kept.
  static bcfcommon::ReadResult<VisualizationInfo> ReadXml(
      const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, const bcfcommon::Guid& guid,
      bcfcommon::EntryClaims* claims = nullptr);

 private:
  void Assign(const VisualizationInfo& other);

  bcfcommon::Guid guid_;
  ComponentList components_;
  std::unique_ptr<OrthogonalCamera> orthogonal_camera_;
  std::unique_ptr<PerspectiveCamera> perspective_camera_;
  bcfcommon::LineList lines_;
  bcfcommon::ClippingPlaneList clipping_planes_;
  BitmapList bitmaps_;
};

// Reads the viewpoint file entryName (the entry's full name) for the view
// guid. An entry that is missing, is not well-formed XML or has no
// "VisualizationInfo" gives an object holding guid and nothing else, and
// ok false.
bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const std::string& entryName, const bcfcommon::Guid& guid,
    bcfcommon::EntryClaims* claims = nullptr);

// Writes info, read through its interface, as the viewpoint file of the
// viewpoint viewpointGuid (named after info's Guid when that is nil) in
// topic's folder, and sets viewpointElement's text to the file's name. The
// root carries no Guid (the 2.0 schema has none); "Components" and
// "Lines" are written when they hold an entry (the schema wants one in
// each). The file comes back as a generated entry, the bitmaps' images as
// referenced ones. What the rules refuse is left out and clears ok.
bcfcommon::WrittenEntries WriteVisualizationInfo(
    const VisualizationInfo& info, const bcfcommon::Guid& topic,
    const bcfcommon::Guid& viewpointGuid, pugi::xml_node viewpointElement);

}  // namespace bcf20

#endif  // BCF_BCF20_VISUALIZATIONINFO_H_
