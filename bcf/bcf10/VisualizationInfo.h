// VisualizationInfo: the content of a BCF 1.0 topic's "viewpoint.bcfv":
// its components (1.0 has no separate selection, visibility or
// colouring), at most one orthogonal and one perspective camera, lines and
// clipping planes. It has no Guid and no bitmaps.
//
// Owned by its viewpoint and used by one task at a time.

#ifndef BCF_BCF10_VISUALIZATIONINFO_H_
#define BCF_BCF10_VISUALIZATIONINFO_H_

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "bcf/bcf10/Component.h"
#include "bcf/bcf10/OrthogonalCamera.h"
#include "bcf/bcf10/PerspectiveCamera.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class VisualizationInfo;
}  // namespace bcf30

namespace bcf10 {

// Every Add appends a copy of its argument and returns the list's length
// before the append; every Remove returns false when the index is not
// below the list's length and otherwise destroys that entry and closes the
// gap.
class VisualizationInfo {
 public:
  virtual ~VisualizationInfo() = default;

  virtual const ComponentList& GetComponents() const = 0;
  virtual uint32_t AddComponent(const Component& component) = 0;
  virtual bool RemoveComponent(uint32_t index) = 0;

  // Both cameras may be set; each setter leaves the other kind as it is.
  // May be empty.
  virtual const std::unique_ptr<OrthogonalCamera>& GetOrthogonalCamera()
      const = 0;
  // Null clears; otherwise stores a copy.
  virtual void SetOrthogonalCamera(const OrthogonalCamera* camera) = 0;
  virtual const std::unique_ptr<PerspectiveCamera>& GetPerspectiveCamera()
      const = 0;
  virtual void SetPerspectiveCamera(const PerspectiveCamera* camera) = 0;

  virtual const bcfcommon::LineList& GetLines() const = 0;
  virtual uint32_t AddLine(const bcfcommon::Line& line) = 0;
  virtual bool RemoveLine(uint32_t index) = 0;

  virtual const bcfcommon::ClippingPlaneList& GetClippingPlanes() const = 0;
  virtual uint32_t AddClippingPlane(const bcfcommon::ClippingPlane& plane) = 0;
  virtual bool RemoveClippingPlane(uint32_t index) = 0;

 protected:
  VisualizationInfo() = default;
  VisualizationInfo(const VisualizationInfo&) = default;
  VisualizationInfo& operator=(const VisualizationInfo&) = default;
};

class VisualizationInfoImpl : public VisualizationInfo {
 public:
  // Empty lists, no camera.
  VisualizationInfoImpl() = default;
  // Deep copies of every field (null list entries stay null).
  VisualizationInfoImpl(const VisualizationInfoImpl& other);
  explicit VisualizationInfoImpl(const VisualizationInfo& other);
  VisualizationInfoImpl& operator=(const VisualizationInfoImpl& other);
  VisualizationInfoImpl& operator=(const VisualizationInfo& other);
  // What 1.0 holds of a 3.0 visualization info: the selected components,
  // in selection order, one per IFC GUID with the first occurrence's texts
  // (components without an IFC GUID are each kept: they name no element,
  // so nothing says two of them are one); both cameras (converted); copies
  // of the lines and clipping planes. The Guid, the visibility, the
  // colourings and the bitmaps are dropped.
  explicit VisualizationInfoImpl(const bcf30::VisualizationInfo& other);
  ~VisualizationInfoImpl() override = default;

  const ComponentList& GetComponents() const override { return components_; }
  // The list itself, for a conversion that takes it over entry by entry.
  ComponentList& MutableComponents() { return components_; }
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

  // Reads the VisualizationInfo element of a viewpoint file as the file
  // holds it: every Component of "Components", the first of each camera,
  // every Line of "Lines" and ClippingPlane of "ClippingPlanes", each in
  // document order. Every container is optional; a part not read whole is
  // kept all the same and clears ok.
  static bcfcommon::ReadResult<VisualizationInfo> ReadXml(
      const pugi::xml_node& element);

 private:
  void Assign(const VisualizationInfo& other);

  ComponentList components_;
  std::unique_ptr<OrthogonalCamera> orthogonal_camera_;
  std::unique_ptr<PerspectiveCamera> perspective_camera_;
  bcfcommon::LineList lines_;
  bcfcommon::ClippingPlaneList clipping_planes_;
};

// The name of a topic's viewpoint file in its folder.
inline constexpr const char* kViewpointFileName = "viewpoint.bcfv";

// Reads the topic's "viewpoint.bcfv", found beside its markup first, then
// in its Guid's folder (case-insensitively). No entry gives no object and
// ok true: a topic need not have a view. An entry that is not well-formed
// XML gives no object and ok false; one without "VisualizationInfo" gives
// an empty object and ok false.
bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders);

// The viewpoint file of info, read through its interface, as the one
// entry "<topic's lower-case Guid text>/viewpoint.bcfv". "VisualizationInfo"
// has no Guid in 1.0; "Components", "Lines" and "ClippingPlanes" are
// always written, empty ones too. A null entry, or a part the rules leave
// out, makes ok false; everything else is written.
bcfcommon::WriteResult WriteVisualizationInfo(const VisualizationInfo& info,
                                              const bcfcommon::Guid& topic);

}  // namespace bcf10

#endif  // BCF_BCF10_VISUALIZATIONINFO_H_
