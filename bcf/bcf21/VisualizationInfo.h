// VisualizationInfo: the content of one BCF 2.1 viewpoint file (".bcfv"):
// the view setup hints, the selected, shown, hidden and coloured
// components, the cameras (2.1 may hold both), the lines, the clipping
// planes and the bitmaps of one view.
//
// Owned by its viewpoint and used by one task at a time.

#ifndef BCF_BCF21_VISUALIZATIONINFO_H_
#define BCF_BCF21_VISUALIZATIONINFO_H_

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "bcf/bcf21/Bitmap.h"
#include "bcf/bcf21/Component.h"
#include "bcf/bcf21/ComponentColoring.h"
#include "bcf/bcf21/ComponentVisibility.h"
#include "bcf/bcf21/OrthogonalCamera.h"
#include "bcf/bcf21/PerspectiveCamera.h"
#include "bcf/bcf21/ViewSetupHints.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf21 {

// Every Add appends a new 2.1 object holding every value of its argument
// unchecked (a nil Guid, a refused colour, a blank reference, a zero
// vector, no bytes alike) and returns the list's length before the
// append; every Remove returns false when the index is not below the
// list's length and otherwise destroys that entry and closes the gap.
class VisualizationInfo {
 public:
  // Null for the nil Guid; otherwise an object with that Guid and the
  // defaults of VisualizationInfoImpl.
  static std::unique_ptr<VisualizationInfo> Create(const bcfcommon::Guid& guid);

  virtual ~VisualizationInfo() = default;

  // There is no setter: the Guid comes from Create, a file, a copy or the
  // conversion.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  // May be empty.
  virtual const std::unique_ptr<ViewSetupHints>& GetViewSetupHints() const = 0;
  // Null clears; otherwise stores a copy.
  virtual void SetViewSetupHints(const ViewSetupHints* hints) = 0;

  virtual const ComponentList& GetSelection() const = 0;
  virtual uint32_t AddSelection(const Component& component) = 0;
  virtual bool RemoveSelection(uint32_t index) = 0;

  // Always present; changed through the modifiable one.
  virtual const ComponentVisibility& GetVisibility() const = 0;
  virtual ComponentVisibility& GetVisibility() = 0;

  virtual const ComponentColoringList& GetColoring() const = 0;
  virtual uint32_t AddColoring(const ComponentColoring& coloring) = 0;
  virtual bool RemoveColoring(uint32_t index) = 0;

  // Each camera setter stores a copy (null clears) and leaves the other
  // camera as it is.
  virtual const std::unique_ptr<OrthogonalCamera>& GetOrthogonalCamera()
      const = 0;
  virtual void SetOrthogonalCamera(const OrthogonalCamera* camera) = 0;
  virtual const std::unique_ptr<PerspectiveCamera>& GetPerspectiveCamera()
      const = 0;
  // The copy keeps a field of view outside the bounds as 60.0.
  virtual void SetPerspectiveCamera(const PerspectiveCamera* camera) = 0;

  virtual const bcfcommon::LineList& GetLines() const = 0;
  virtual uint32_t AddLine(const bcfcommon::Line& line) = 0;
  virtual bool RemoveLine(uint32_t index) = 0;

  virtual const bcfcommon::ClippingPlaneList& GetClippingPlanes() const = 0;
  virtual uint32_t AddClippingPlane(const bcfcommon::ClippingPlane& plane) = 0;
  virtual bool RemoveClippingPlane(uint32_t index) = 0;

  virtual const BitmapList& GetBitmaps() const = 0;
  virtual uint32_t AddBitmap(const Bitmap& bitmap) = 0;
  virtual bool RemoveBitmap(uint32_t index) = 0;

 protected:
  VisualizationInfo() = default;
  VisualizationInfo(const VisualizationInfo&) = default;
  VisualizationInfo& operator=(const VisualizationInfo&) = default;
};

class VisualizationInfoImpl : public VisualizationInfo {
 public:
  // Nil Guid, no hints or cameras, empty lists, and a visibility that
  // shows every element (DefaultVisibility true, no exceptions): a view
  // that says nothing of visibility hides nothing.
  VisualizationInfoImpl();
  explicit VisualizationInfoImpl(const bcfcommon::Guid& guid);
  // Deep copies of every member, both cameras included when both are set.
  VisualizationInfoImpl(const VisualizationInfoImpl& other);
  VisualizationInfoImpl& operator=(const VisualizationInfoImpl& other);
  explicit VisualizationInfoImpl(const VisualizationInfo& other);
  // A 3.0 visualization info: its Guid, both cameras when both are set,
  // copies of its lines and clipping planes, its selection, colourings and
  // bitmaps converted entry by entry (null stays null), and its visibility
  // converted with the visibility's view setup hints becoming this
  // object's. Without a visibility the view shows every element, as a
  // default object does. With shareBytes the bitmaps borrow their images
  // from source (BitmapImpl's conversion).
  explicit VisualizationInfoImpl(const bcf30::VisualizationInfo& source,
                                 bool shareBytes = false);
  ~VisualizationInfoImpl() override = default;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  const std::unique_ptr<ViewSetupHints>& GetViewSetupHints() const override {
    return view_setup_hints_;
  }
  void SetViewSetupHints(const ViewSetupHints* hints) override;
  const ComponentList& GetSelection() const override { return selection_; }
  uint32_t AddSelection(const Component& component) override;
  bool RemoveSelection(uint32_t index) override;
  const ComponentVisibility& GetVisibility() const override {
    return visibility_;
  }
  ComponentVisibility& GetVisibility() override { return visibility_; }
  // The lists themselves, for a conversion that takes them over entry by
  // entry.
  ComponentList& MutableSelection() { return selection_; }
  ComponentVisibilityImpl& MutableVisibility() { return visibility_; }
  ComponentColoringList& MutableColoring() { return coloring_; }
  const ComponentColoringList& GetColoring() const override {
    return coloring_;
  }
  uint32_t AddColoring(const ComponentColoring& coloring) override;
  bool RemoveColoring(uint32_t index) override;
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
  // holds it: the Guid (required), the children of "Components" in
  // document order (hints, a Selection or Coloring holding at least one
  // entry, and a Visibility each replacing what was read before them), the
  // first of each camera, every line, clipping plane and bitmap (bitmap
  // images from the topic's folders). Without "Components" or "Visibility"
  // the view shows every element. A part not read whole clears ok.
  static bcfcommon::ReadResult<VisualizationInfo> ReadXml(
      const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, bcfcommon::EntryClaims* claims = nullptr);

 private:
  void Assign(const VisualizationInfo& other);

  bcfcommon::Guid guid_;
  std::unique_ptr<ViewSetupHints> view_setup_hints_;
  ComponentList selection_;
  ComponentVisibilityImpl visibility_;
  ComponentColoringList coloring_;
  std::unique_ptr<OrthogonalCamera> orthogonal_camera_;
  std::unique_ptr<PerspectiveCamera> perspective_camera_;
  bcfcommon::LineList lines_;
  bcfcommon::ClippingPlaneList clipping_planes_;
  BitmapList bitmaps_;
};

// "Viewpoint_", the Guid in lower-case canonical text, ".bcfv".
std::string ViewpointFileName(const bcfcommon::Guid& guid);

// Reads the viewpoint file entryName (the entry's full name). An entry
// that is missing, is not well-formed XML or has no "VisualizationInfo"
// gives an object with every default and ok false.
bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const std::string& entryName, bcfcommon::EntryClaims* claims = nullptr);

// Writes info, read through its interface, as the viewpoint file of the
// viewpoint viewpointGuid (named after info's Guid when that is nil) in
// topic's folder, and sets viewpointElement's text to the file's name. The
// file comes back as a generated entry, the bitmaps' images as referenced
// ones. Containers that the published schema wants a child in are left
// out when empty (a Selection, Exceptions, Coloring, Lines); "Components"
// with its "Visibility" is always written. What the rules refuse is left
// out and clears ok.
bcfcommon::WrittenEntries WriteVisualizationInfo(
    const VisualizationInfo& info, const bcfcommon::Guid& topic,
    const bcfcommon::Guid& viewpointGuid, pugi::xml_node viewpointElement);

}  // namespace bcf21

#endif  // BCF_BCF21_VISUALIZATIONINFO_H_
