/*
 * Holds the content of one 2.0 viewpoint file and converts, copies, reads and writes it. A 3.0
 * view is turned around on conversion: its exceptions, selection and colourings are separate lists
 * there, and ComponentGatherer folds them into one list whose components carry the state
 * themselves. ReadVisualizationInfo finds the root element and hands it to ReadXml, while
 * WriteVisualizationInfo builds the document and adds it to the entries. Reading and writing carry
 * an ok flag along, so a refused part is reported without stopping the rest.
 */
#include "bcf/bcf20/VisualizationInfo.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ViewXml.h"
#include "bcf/common/Xml.h"

namespace bcf20 {

namespace {

// Gathers the 2.0 components of a 3.0 view, one per IFC GUID, in the
// order first met. A 3.0 component without IFC GUID is only ever its own:
// sharing the nil Guid says nothing about being the same element, and
// merging such components would give one element the state of all of
// them.
class ComponentGatherer {
 public:
  // The 2.0 component standing for source, made from it when new.
  ComponentImpl& For(const bcf30::Component& source) {
    const bcfcommon::Guid& guid = source.GetIfcGuid();
    if (!guid.IsNil()) {
      // The position is taken before the push below, so it is the index the new component will
      // get: with two components gathered, a new GUID maps to 2. A GUID met before leaves the map
      // as it is and gives back the earlier component, so state set by an earlier list is kept and
      // the next setter adds to it.
      auto [it, inserted] = index_.try_emplace(guid, components_.size());
      if (!inserted) return *components_[it->second];
    }
    components_.push_back(std::make_unique<ComponentImpl>(source));
    return *components_.back();
  }

  // Moves the pointers over one by one, so no component is copied. The index is cleared with the
  // list, since its positions would otherwise refer to entries that are gone.
  ComponentList Take() {
    ComponentList list;
    list.reserve(components_.size());
    for (std::unique_ptr<ComponentImpl>& component : components_) {
      list.push_back(std::move(component));
    }
    components_.clear();
    index_.clear();
    return list;
  }

 private:
  // Held by pointer, so that a reference returned by For stays valid when the vector grows.
  std::vector<std::unique_ptr<ComponentImpl>> components_;
  std::unordered_map<bcfcommon::Guid, size_t> index_;  // IFC GUID -> entry
};

}  // namespace

std::unique_ptr<VisualizationInfo> VisualizationInfo::Create(
    const bcfcommon::Guid& guid) {
  if (guid.IsNil()) return nullptr;
  return std::make_unique<VisualizationInfoImpl>(guid);
}

VisualizationInfoImpl::VisualizationInfoImpl(const VisualizationInfoImpl& other)
    : VisualizationInfo() {
  Assign(other);
}

VisualizationInfoImpl::VisualizationInfoImpl(const VisualizationInfo& other) {
  Assign(other);
}

VisualizationInfoImpl& VisualizationInfoImpl::operator=(
    const VisualizationInfoImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

// The three lists go through one gatherer, so an element in several of them ends up as one
// component with all its states. With default visibility true, exception A, selection A and B, and
// a colouring of B, the result is A, hidden and selected, then B, selected and coloured. The order
// of the loops fixes the order of the components, and null entries are passed over.
VisualizationInfoImpl::VisualizationInfoImpl(
    const bcf30::VisualizationInfo& other, bool shareBytes)
    : guid_(other.GetGuid()) {
  ComponentGatherer gatherer;
  if (const std::unique_ptr<bcf30::ComponentVisibility>& visibility =
          other.GetVisibility()) {
    const bool exceptionsVisible = !visibility->GetDefaultVisibility();
    for (const std::unique_ptr<bcf30::Component>& component :
         visibility->GetExceptions()) {
      if (component) gatherer.For(*component).SetVisible(exceptionsVisible);
    }
  }
  for (const std::unique_ptr<bcf30::Component>& component :
       other.GetSelection()) {
    if (component) gatherer.For(*component).SetSelected(true);
  }
  for (const std::unique_ptr<bcf30::ComponentColoring>& coloring :
       other.GetColoring()) {
    if (!coloring) continue;
    const std::string& color = coloring->GetColor();
    // A component in several colourings gets SetColor once for each, so the last accepted colour
    // stays.
    for (const std::unique_ptr<bcf30::Component>& component :
         coloring->GetComponents()) {
      // A colour the 2.0 rule refuses leaves the component as it was; the
      // component is listed all the same.
      if (component) static_cast<void>(gatherer.For(*component).SetColor(color));
    }
  }
  components_ = gatherer.Take();

  if (const std::unique_ptr<bcf30::OrthogonalCamera>& camera =
          other.GetOrthogonalCamera()) {
    orthogonal_camera_ = std::make_unique<OrthogonalCameraImpl>(*camera);
  }
  if (const std::unique_ptr<bcf30::PerspectiveCamera>& camera =
          other.GetPerspectiveCamera()) {
    perspective_camera_ = std::make_unique<PerspectiveCameraImpl>(*camera);
  }
  lines_ = bcfcommon::CopyLines(other.GetLines());
  clipping_planes_ = bcfcommon::CopyClippingPlanes(other.GetClippingPlanes());
  // The reserved size counts null entries too, so it is an upper bound. Nulls are dropped here,
  // which can shift positions: a list of bitmap, null, bitmap becomes two entries, and the second
  // bitmap moves from index 2 to 1.
  bitmaps_.reserve(other.GetBitmaps().size());
  for (const std::unique_ptr<bcf30::Bitmap>& bitmap : other.GetBitmaps()) {
    if (bitmap) {
      bitmaps_.push_back(std::make_unique<BitmapImpl>(*bitmap, shareBytes));
    }
  }
}

// Replaces every field, so nothing of the earlier content remains. The cameras go through the
// setters, which clear a camera that other does not have. Since only the interface is used, the
// source can be any implementation; operator= keeps an object from being assigned to itself.
void VisualizationInfoImpl::Assign(const VisualizationInfo& other) {
  guid_ = other.GetGuid();
  bcfcommon::AssignList<ComponentImpl>(components_, other.GetComponents());
  SetOrthogonalCamera(other.GetOrthogonalCamera().get());
  SetPerspectiveCamera(other.GetPerspectiveCamera().get());
  bcfcommon::AssignLines(lines_, other.GetLines());
  bcfcommon::AssignClippingPlanes(clipping_planes_, other.GetClippingPlanes());
  bcfcommon::AssignList<BitmapImpl>(bitmaps_, other.GetBitmaps());
}

uint32_t VisualizationInfoImpl::AddComponent(const Component& component) {
  return bcfcommon::AddCopy<ComponentImpl>(components_, component);
}

bool VisualizationInfoImpl::RemoveComponent(uint32_t index) {
  return bcfcommon::RemoveAt(components_, index);
}

// The new camera is made before the old one is released, so camera may point to the one stored
// here.
void VisualizationInfoImpl::SetOrthogonalCamera(
    const OrthogonalCamera* camera) {
  orthogonal_camera_ = camera != nullptr
                           ? std::make_unique<OrthogonalCameraImpl>(*camera)
                           : nullptr;
}

void VisualizationInfoImpl::SetPerspectiveCamera(
    const PerspectiveCamera* camera) {
  perspective_camera_ = camera != nullptr
                            ? std::make_unique<PerspectiveCameraImpl>(*camera)
                            : nullptr;
}

uint32_t VisualizationInfoImpl::AddLine(const bcfcommon::Line& line) {
  return bcfcommon::AddLine(lines_, line);
}

bool VisualizationInfoImpl::RemoveLine(uint32_t index) {
  return bcfcommon::RemoveAt(lines_, index);
}

uint32_t VisualizationInfoImpl::AddClippingPlane(
    const bcfcommon::ClippingPlane& plane) {
  return bcfcommon::AddClippingPlane(clipping_planes_, plane);
}

bool VisualizationInfoImpl::RemoveClippingPlane(uint32_t index) {
  return bcfcommon::RemoveAt(clipping_planes_, index);
}

uint32_t VisualizationInfoImpl::AddBitmap(const Bitmap& bitmap) {
  return bcfcommon::AddCopy<BitmapImpl>(bitmaps_, bitmap);
}

bool VisualizationInfoImpl::RemoveBitmap(uint32_t index) {
  return bcfcommon::RemoveAt(bitmaps_, index);
}

bcfcommon::ReadResult<VisualizationInfo> VisualizationInfoImpl::ReadXml(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element, const bcfcommon::Guid& guid,
    bcfcommon::EntryClaims* claims) {
  auto info = std::make_unique<VisualizationInfoImpl>(guid);
  bool ok = true;
  ComponentList components;
  // When "Components" is absent, child gives a null node whose children are an empty range, so the
  // loop does nothing and ok stays true.
  for (pugi::xml_node child :
       element.child("Components").children("Component")) {
    // Fold hands the component on and records its outcome in ok, so a component read with
    // omissions is kept and the loop goes on to the next.
    components.push_back(bcfcommon::Fold(ComponentImpl::ReadXml(child), ok));
  }
  info->components_ = std::move(components);
  bcfcommon::ReadViewParts<OrthogonalCameraImpl, PerspectiveCameraImpl,
                           BitmapImpl>(
      entries, folders, element, "Bitmaps", info->orthogonal_camera_,
      info->perspective_camera_, info->lines_, info->clipping_planes_,
      info->bitmaps_, ok, claims);
  return {std::move(info), ok};
}

bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const std::string& entryName, const bcfcommon::Guid& guid,
    bcfcommon::EntryClaims* claims) {
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, entryName);
  pugi::xml_node root =
      load.ok ? load.document.child("VisualizationInfo") : pugi::xml_node();
  // The root is null both when loading failed and when the document has no such element. The
  // result still holds an object with the view's guid, so a caller gets something to store along
  // with the false.
  if (!root) return {std::make_unique<VisualizationInfoImpl>(guid), false};
  return VisualizationInfoImpl::ReadXml(entries, folders, root, guid, claims);
}

bcfcommon::WrittenEntries WriteVisualizationInfo(
    const VisualizationInfo& info, const bcfcommon::Guid& topic,
    const bcfcommon::Guid& viewpointGuid, pugi::xml_node viewpointElement) {
  bcfcommon::WrittenEntries written;
  // One name serves both the element's text and the entry added at the end. They have to match, or
  // the markup would point to a file that is not in the archive.
  const std::string fileName = bcfcommon::ViewpointFileNameFor(
      viewpointGuid.IsNil() ? info.GetGuid() : viewpointGuid);
  viewpointElement.text().set(fileName.c_str());

  pugi::xml_document document;
  pugi::xml_node root = bcfcommon::StartDocument(document, "VisualizationInfo");
  bool ok = true;
  if (!info.GetComponents().empty()) {
    pugi::xml_node components = root.append_child("Components");
    bcfcommon::Fold(bcfcommon::WriteEach(info.GetComponents(),
                                         [&](const Component& component) {
                                           return WriteComponent(components,
                                                                 component);
                                         }),
                    ok);
  }
  bcfcommon::Fold(
      bcfcommon::WriteViewParts(
          root, info, written, WriteOrthogonalCamera, WritePerspectiveCamera,
          [&topic](pugi::xml_node parent, const Bitmap& bitmap) {
            return WriteBitmap(topic, parent, bitmap);
          }),
      ok);
  // Comes after all the parts, because the file is made from document, which has to be complete by
  // then. The earlier call was given written as well, so the bitmap images and this file are
  // returned together.
  bcfcommon::AddViewpointFile(written, topic, fileName, document);
  bcfcommon::Fold(ok, written.ok);
  return written;
}

}  // namespace bcf20
