// VisualizationInfo: the content of one BCF 3.0 viewpoint file (".bcfv"):
// the selected, shown, hidden and coloured components, the camera, the
// lines, the clipping planes and the bitmaps of one view; and the reader
// and writer of that file.
//
// Owned by its viewpoint and used by one task at a time. The file reader
// only reads the shared entry map; the writer fills entries of its own.

#ifndef BCF_BCF30_VISUALIZATIONINFO_H_
#define BCF_BCF30_VISUALIZATIONINFO_H_

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "bcf/common/FileMap.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf10 {
class VisualizationInfo;
class VisualizationInfoImpl;
}  // namespace bcf10

namespace bcf20 {
class VisualizationInfo;
}  // namespace bcf20

namespace bcf21 {
class VisualizationInfo;
class VisualizationInfoImpl;
}  // namespace bcf21

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf30 {

// Every Add appends a new 3.0 object copied from its argument and returns
// the list's length before the append; every Remove returns false when the
// index is not below the list's length and otherwise destroys that entry
// and closes the gap.
class VisualizationInfo {
 public:
  // Empty for the nil Guid; otherwise an object with that Guid, empty
  // lists and no visibility or camera.
  static std::unique_ptr<VisualizationInfo> Create(const bcfcommon::Guid& guid);

  virtual ~VisualizationInfo() = default;

  // There is no setter: the Guid comes from Create, a file or a copy.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  virtual const ComponentList& GetSelection() const = 0;
  virtual uint32_t AddSelection(const Component& component) = 0;
  virtual bool RemoveSelection(uint32_t index) = 0;

  // May be empty.
  virtual const std::unique_ptr<ComponentVisibility>& GetVisibility() const = 0;
  // Null clears; otherwise stores a deep copy.
  virtual void SetVisibility(const ComponentVisibility* visibility) = 0;

  virtual const ComponentColoringList& GetColoring() const = 0;
  // The colour is copied without the colour test.
  virtual uint32_t AddColoring(const ComponentColoring& coloring) = 0;
  virtual bool RemoveColoring(uint32_t index) = 0;

  // The setters keep at most one camera: each stores a copy and clears the
  // other kind. Files and older versions may leave both set.
  virtual const std::unique_ptr<OrthogonalCamera>& GetOrthogonalCamera()
      const = 0;
  virtual void SetOrthogonalCamera(const OrthogonalCamera& camera) = 0;
  virtual const std::unique_ptr<PerspectiveCamera>& GetPerspectiveCamera()
      const = 0;
  virtual void SetPerspectiveCamera(const PerspectiveCamera& camera) = 0;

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
  // Nil Guid, empty lists, no visibility or camera.
  VisualizationInfoImpl() = default;
  explicit VisualizationInfoImpl(const bcfcommon::Guid& guid) : guid_(guid) {}
  // Deep copies of every field, both cameras included when both are set.
  VisualizationInfoImpl(const VisualizationInfoImpl& other);
  VisualizationInfoImpl& operator=(const VisualizationInfoImpl& other);
  explicit VisualizationInfoImpl(const VisualizationInfo& other);
  // A 2.1 visualization info: its Guid, each camera it holds (both when
  // both are set), copies of its lines and clipping planes, its selection,
  // colourings and bitmaps converted in order (null stays null), and
  // always a visibility converted from its own, carrying its view setup
  // hints when it has them. Nothing is tested.
  explicit VisualizationInfoImpl(const bcf21::VisualizationInfo& info);
  // A 2.0 visualization info: its Guid, cameras, lines, clipping planes and
  // bitmaps as from 2.1; its one list of components, null entries skipped,
  // regrouped in their order: the selected ones become the selection, and
  // those whose colour passes the 3.0 colour test one colouring per exact
  // colour text (in the order the colours first appear). When a component
  // is hidden, the visibility shows everything but the hidden ones
  // (DefaultVisibility true, those as exceptions). When none is hidden and
  // one is listed only as visible (neither selected nor coloured), the
  // view shows only the listed ones (DefaultVisibility false, every listed
  // component as exception). Otherwise there is no visibility.
  explicit VisualizationInfoImpl(const bcf20::VisualizationInfo& info);
  // A 1.0 visualization info, which has no Guid of its own, under guid:
  // its cameras, lines and clipping planes as from 2.1, and its components,
  // null entries skipped, as the selection; no visibility, colouring or
  // bitmaps.
  VisualizationInfoImpl(const bcf10::VisualizationInfo& info,
                        const bcfcommon::Guid& guid);
  // The 2.1 and 1.0 conversions taking the older info over: its
  // components move into the new lists one by one, each older one freed
  // once it is converted; the older info is left without components.
  explicit VisualizationInfoImpl(bcf21::VisualizationInfoImpl&& info);
  VisualizationInfoImpl(bcf10::VisualizationInfoImpl&& info,
                        const bcfcommon::Guid& guid);
  ~VisualizationInfoImpl() override = default;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  const ComponentList& GetSelection() const override { return selection_; }
  uint32_t AddSelection(const Component& component) override;
  bool RemoveSelection(uint32_t index) override;
  const std::unique_ptr<ComponentVisibility>& GetVisibility() const override {
    return visibility_;
  }
  void SetVisibility(const ComponentVisibility* visibility) override;
  const ComponentColoringList& GetColoring() const override {
    return coloring_;
  }
  uint32_t AddColoring(const ComponentColoring& coloring) override;
  bool RemoveColoring(uint32_t index) override;
  const std::unique_ptr<OrthogonalCamera>& GetOrthogonalCamera()
      const override {
    return orthogonal_camera_;
  }
  void SetOrthogonalCamera(const OrthogonalCamera& camera) override;
  const std::unique_ptr<PerspectiveCamera>& GetPerspectiveCamera()
      const override {
    return perspective_camera_;
  }
  void SetPerspectiveCamera(const PerspectiveCamera& camera) override;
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

  // Reads a VisualizationInfo element (the root of a viewpoint file); see
  // ReadVisualizationInfo.
  static bcfcommon::ReadResult<VisualizationInfo> ReadXml(
      const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, bcfcommon::EntryClaims* claims = nullptr);

 private:
  // The view setup hints and the geometry of a 2.1 view, which both of its
  // conversions take alike.
  void ConvertHintsAndGeometry(const bcf21::VisualizationInfo& info);

  void Assign(const VisualizationInfo& other);

  bcfcommon::Guid guid_;
  ComponentList selection_;
  std::unique_ptr<ComponentVisibility> visibility_;
  ComponentColoringList coloring_;
  std::unique_ptr<OrthogonalCamera> orthogonal_camera_;
  std::unique_ptr<PerspectiveCamera> perspective_camera_;
  bcfcommon::LineList lines_;
  bcfcommon::ClippingPlaneList clipping_planes_;
  BitmapList bitmaps_;
};

// The name of the viewpoint file of a viewpoint: "Viewpoint_", the Guid in
// lower-case canonical text, ".bcfv".
std::string ViewpointFileName(const bcfcommon::Guid& guid);

// Reads the viewpoint file stored under entryName (looked up
// case-insensitively); bitmaps take their images from the topic's folders.
// A missing or unparsable entry gives an empty object (nil Guid) and ok
// false; incomplete parts are kept and clear ok. With claims, the bitmaps
// claim their images there instead of copying them.
bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
    const std::string& entryName, bcfcommon::EntryClaims* claims = nullptr);

// The same for an entry already looked up (a missing one gives the empty
// object and ok false).
bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
    const bcfcommon::EntryLookup& entry,
    bcfcommon::EntryClaims* claims = nullptr);

// Writes info as the viewpoint file of the viewpoint viewpointGuid (named
// after info's own Guid when viewpointGuid is nil) in the topic's folder,
// sets the text of viewpointElement (the markup's Viewpoint element) to
// the file's name, and returns the file among the generated entries and
// the bitmaps' images among the referenced ones. What cannot be written
// is left out and clears ok; the rest is written all the same.
bcfcommon::WrittenEntries WriteVisualizationInfo(
    const VisualizationInfo& info, const bcfcommon::Guid& topicGuid,
    const bcfcommon::Guid& viewpointGuid, pugi::xml_node viewpointElement);

}  // namespace bcf30

#endif  // BCF_BCF30_VISUALIZATIONINFO_H_
