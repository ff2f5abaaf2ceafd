/*
 * Holds the components, cameras, lines and clipping planes of a 1.0 view and moves them between
 * objects and XML. Copies go through Assign and a conversion constructor narrows the 3.0 form. For
 * reading, ReadVisualizationInfo finds and parses the file, then passes its root element to
 * VisualizationInfoImpl::ReadXml. WriteVisualizationInfo builds the document back from the
 * interface. Both directions carry on after a part that fails and gather the outcome in one ok
 * flag.
 */
#include "bcf/bcf10/VisualizationInfo.h"

#include <unordered_set>
#include <utility>

#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/CameraXml.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf10 {

namespace {

// Impl is named by the caller and Camera is deduced from the pointer, so one template serves both
// camera kinds. The copy is complete before the caller's assignment destroys the old camera, so a
// setter may be given the camera already held.
template <class Impl, class Camera>
std::unique_ptr<Camera> CopyCamera(const Camera* camera) {
  if (camera == nullptr) return nullptr;
  return std::make_unique<Impl>(*camera);
}

}  // namespace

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

VisualizationInfoImpl& VisualizationInfoImpl::operator=(
    const VisualizationInfo& other) {
  if (this != &other) Assign(other);
  return *this;
}

VisualizationInfoImpl::VisualizationInfoImpl(
    const bcf30::VisualizationInfo& other)
    : lines_(bcfcommon::CopyLines(other.GetLines())),
      clipping_planes_(
          bcfcommon::CopyClippingPlanes(other.GetClippingPlanes())) {
  // Holds the IFC GUIDs taken so far. A selection with the GUIDs A, B, A, nil, nil becomes A, B,
  // nil, nil: the second A is dropped, while the nil ones never enter the set.
  std::unordered_set<bcfcommon::Guid> kept;
  for (const std::unique_ptr<bcf30::Component>& selected :
       other.GetSelection()) {
    // Null selection entries are dropped here, unlike in Assign, where null list entries stay
    // null.
    if (!selected) continue;
    const bcfcommon::Guid& guid = selected->GetIfcGuid();
    // The nil test must come first: if nil GUIDs were inserted too, every component without a GUID
    // after the first would be lost.
    if (!guid.IsNil() && !kept.insert(guid).second) continue;
    components_.push_back(std::make_unique<ComponentImpl>(*selected));
  }
  if (other.GetOrthogonalCamera()) {
    orthogonal_camera_ =
        std::make_unique<OrthogonalCameraImpl>(*other.GetOrthogonalCamera());
  }
  if (other.GetPerspectiveCamera()) {
    perspective_camera_ =
        std::make_unique<PerspectiveCameraImpl>(*other.GetPerspectiveCamera());
  }
}

void VisualizationInfoImpl::Assign(const VisualizationInfo& other) {
  bcfcommon::AssignList<ComponentImpl>(components_, other.GetComponents());
  orthogonal_camera_ =
      CopyCamera<OrthogonalCameraImpl>(other.GetOrthogonalCamera().get());
  perspective_camera_ =
      CopyCamera<PerspectiveCameraImpl>(other.GetPerspectiveCamera().get());
  bcfcommon::AssignLines(lines_, other.GetLines());
  bcfcommon::AssignClippingPlanes(clipping_planes_, other.GetClippingPlanes());
}

// With two components held this returns 2, the index that RemoveComponent takes for the new one
// until an earlier entry is removed.
uint32_t VisualizationInfoImpl::AddComponent(const Component& component) {
  return bcfcommon::AddCopy<ComponentImpl>(components_, component);
}

bool VisualizationInfoImpl::RemoveComponent(uint32_t index) {
  return bcfcommon::RemoveAt(components_, index);
}

void VisualizationInfoImpl::SetOrthogonalCamera(
    const OrthogonalCamera* camera) {
  orthogonal_camera_ = CopyCamera<OrthogonalCameraImpl>(camera);
}

void VisualizationInfoImpl::SetPerspectiveCamera(
    const PerspectiveCamera* camera) {
  perspective_camera_ = CopyCamera<PerspectiveCameraImpl>(camera);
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

bcfcommon::ReadResult<VisualizationInfo> VisualizationInfoImpl::ReadXml(
    const pugi::xml_node& element) {
  auto info = std::make_unique<VisualizationInfoImpl>();
  bool ok = true;
  // A missing "Components" gives pugixml's null node, whose children are an empty range, so the
  // loop does not run and ok stays as it is.
  for (pugi::xml_node component :
       element.child("Components").children("Component")) {
    info->components_.push_back(
        bcfcommon::Fold(ComponentImpl::ReadXml(component), ok));
  }
  bcfcommon::ReadCameras<OrthogonalCameraImpl, PerspectiveCameraImpl>(
      element, info->orthogonal_camera_, info->perspective_camera_, ok);
  bcfcommon::ReadLines(element.child("Lines"), info->lines_, ok);
  bcfcommon::ReadClippingPlanes(element.child("ClippingPlanes"),
                                info->clipping_planes_, ok);
  return {std::move(info), ok};
}

bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders) {
  std::optional<std::string> entry =
      folders.Locate(entries, kViewpointFileName);
  // An absent file is reported as success, which keeps it apart from the unreadable one below:
  // both give no object, but only the latter clears ok.
  if (!entry) return {nullptr, true};
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, *entry);
  // A file that is there but cannot be read loses the view it held.
  if (!load.ok) return {nullptr, false};
  pugi::xml_node root = load.document.child("VisualizationInfo");
  // The object is empty but not null, so ViewpointImpl::ReadXml still gives the topic a view, even
  // without a snapshot.
  if (!root) return {std::make_unique<VisualizationInfoImpl>(), false};
  return VisualizationInfoImpl::ReadXml(root);
}

bcfcommon::WriteResult WriteVisualizationInfo(const VisualizationInfo& info,
                                              const bcfcommon::Guid& topic) {
  pugi::xml_document document;
  pugi::xml_node root =
      bcfcommon::StartDocument(document, "VisualizationInfo");
  pugi::xml_node components = root.append_child("Components");
  bool ok = bcfcommon::WriteEach(info.GetComponents(),
                                 [&](const Component& component) {
                                   return WriteComponent(components, component);
                                 });
  // The camera elements 2.0 and 2.1 write too, with 1.0's bounds.
  ok = bcfcommon::AppendCameras(root, info, IsFieldOfViewInRange) && ok;
  // The append stands left of "&& ok" on purpose of order: with ok first, an earlier failure such
  // as a null component would short-circuit the call, and the lines or planes would be missing
  // from the file.
  ok = bcfcommon::AppendLines(root.append_child("Lines"), info.GetLines()) && ok;
  ok = bcfcommon::AppendClippingPlanes(root.append_child("ClippingPlanes"),
                                       info.GetClippingPlanes()) &&
       ok;
  return {bcfcommon::DocumentEntry(
              bcfcommon::MakeEntryPath(topic, kViewpointFileName), document),
          ok};
}

}  // namespace bcf10
