/*
 * Holds, copies, converts, reads and writes the content of one view. Copies of 2.1 objects run
 * through Assign, which reads the other object by its interface and clones each part, so nothing
 * owned is shared. Reading loads the viewpoint file, walks "Components" in document order and then
 * collects cameras, lines, planes and bitmaps from the root element. Writing builds a new document
 * in the same sequence and returns it as an entry beside the bitmap images. Both directions carry
 * on after a failure and report it through ok.
 */
#include "bcf/bcf21/VisualizationInfo.h"

#include <cstring>
#include <utility>

#include "bcf/common/Lists.h"
#include "bcf/common/ViewXml.h"
#include "bcf/common/Xml.h"

namespace bcf21 {

namespace {

// A copy into this version's implementation; null for null.
template <typename Impl, typename T>
std::unique_ptr<Impl> CopyOf(const T* object) {
  // The type of object picks the constructor of Impl: a 2.1 interface in Assign and the setters, a
  // 3.0 interface in the converting constructor.
  return object != nullptr ? std::make_unique<Impl>(*object) : nullptr;
}

// Shown unless listed: what a view holds when it says nothing of
// visibility.
constexpr bool kShowEverything = true;

}  // namespace

std::unique_ptr<VisualizationInfo> VisualizationInfo::Create(
    const bcfcommon::Guid& guid) {
  if (guid.IsNil()) return nullptr;
  return std::make_unique<VisualizationInfoImpl>(guid);
}

VisualizationInfoImpl::VisualizationInfoImpl()
    : visibility_(kShowEverything) {}

VisualizationInfoImpl::VisualizationInfoImpl(const bcfcommon::Guid& guid)
    : guid_(guid), visibility_(kShowEverything) {}

VisualizationInfoImpl::VisualizationInfoImpl(const VisualizationInfoImpl& other)
    : VisualizationInfo() {
  Assign(other);
}

VisualizationInfoImpl& VisualizationInfoImpl::operator=(
    const VisualizationInfoImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

VisualizationInfoImpl::VisualizationInfoImpl(const VisualizationInfo& other) {
  Assign(other);
}

VisualizationInfoImpl::VisualizationInfoImpl(
    const bcf30::VisualizationInfo& source, bool shareBytes)
    : guid_(source.GetGuid()),
      selection_(ConvertComponents(source.GetSelection())),
      visibility_(kShowEverything),
      coloring_(bcfcommon::ConvertList<ComponentColoringImpl, ComponentColoring>(
          source.GetColoring())),
      orthogonal_camera_(
          CopyOf<OrthogonalCameraImpl>(source.GetOrthogonalCamera().get())),
      perspective_camera_(
          CopyOf<PerspectiveCameraImpl>(source.GetPerspectiveCamera().get())),
      lines_(bcfcommon::CopyLines(source.GetLines())),
      clipping_planes_(bcfcommon::CopyClippingPlanes(source.GetClippingPlanes())),
      bitmaps_(bcfcommon::ConvertList<BitmapImpl, Bitmap>(source.GetBitmaps(),
                                                      shareBytes)) {
  // In 3.0 the hints belong to the visibility, here to the view itself, so both come out of the
  // same source object. Without it the hints stay null and the visibility keeps kShowEverything
  // from the initializer list.
  if (const bcf30::ComponentVisibility* visibility =
          source.GetVisibility().get()) {
    view_setup_hints_ =
        CopyOf<ViewSetupHintsImpl>(visibility->GetViewSetupHints().get());
    visibility_ = ComponentVisibilityImpl(*visibility);
  }
}

void VisualizationInfoImpl::Assign(const VisualizationInfo& other) {
  guid_ = other.GetGuid();
  view_setup_hints_ =
      CopyOf<ViewSetupHintsImpl>(other.GetViewSetupHints().get());
  bcfcommon::AssignList<ComponentImpl>(selection_, other.GetSelection());
  // The other object offers just the interface, so a temporary of the concrete class is built from
  // it and then assigned to the member, which is held by value.
  visibility_ = ComponentVisibilityImpl(other.GetVisibility());
  bcfcommon::AssignList<ComponentColoringImpl>(coloring_, other.GetColoring());
  orthogonal_camera_ =
      CopyOf<OrthogonalCameraImpl>(other.GetOrthogonalCamera().get());
  perspective_camera_ =
      CopyOf<PerspectiveCameraImpl>(other.GetPerspectiveCamera().get());
  bcfcommon::AssignLines(lines_, other.GetLines());
  bcfcommon::AssignClippingPlanes(clipping_planes_, other.GetClippingPlanes());
  bcfcommon::AssignList<BitmapImpl>(bitmaps_, other.GetBitmaps());
}

void VisualizationInfoImpl::SetViewSetupHints(const ViewSetupHints* hints) {
  view_setup_hints_ = CopyOf<ViewSetupHintsImpl>(hints);
}

uint32_t VisualizationInfoImpl::AddSelection(const Component& component) {
  return bcfcommon::AddCopy<ComponentImpl>(selection_, component);
}

// Removal shifts later entries down, so indexes returned by AddSelection go stale: after removing
// 0 from three entries, the one added as 2 is found at 1. The other lists behave alike.
bool VisualizationInfoImpl::RemoveSelection(uint32_t index) {
  return bcfcommon::RemoveAt(selection_, index);
}

uint32_t VisualizationInfoImpl::AddColoring(const ComponentColoring& coloring) {
  return bcfcommon::AddCopy<ComponentColoringImpl>(coloring_, coloring);
}

bool VisualizationInfoImpl::RemoveColoring(uint32_t index) {
  return bcfcommon::RemoveAt(coloring_, index);
}

void VisualizationInfoImpl::SetOrthogonalCamera(
    const OrthogonalCamera* camera) {
  orthogonal_camera_ = CopyOf<OrthogonalCameraImpl>(camera);
}

void VisualizationInfoImpl::SetPerspectiveCamera(
    const PerspectiveCamera* camera) {
  perspective_camera_ = CopyOf<PerspectiveCameraImpl>(camera);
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
    const pugi::xml_node& element, bcfcommon::EntryClaims* claims) {
  auto info = std::make_unique<VisualizationInfoImpl>();
  bool ok = true;
  info->guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", ok);
  // Without "Components" pugixml gives a null node, whose children are an empty range, so the loop
  // does not run and the defaults from the constructor remain. A child with a name not tested
  // below is skipped without clearing ok.
  for (pugi::xml_node child : element.child("Components").children()) {
    const char* name = child.name();
    if (std::strcmp(name, "ViewSetupHints") == 0) {
      info->view_setup_hints_ =
          bcfcommon::Fold(ViewSetupHintsImpl::ReadXml(child), ok);
    } else if (std::strcmp(name, "Selection") == 0) {
      ComponentList selection;
      ReadComponentList(child, selection, ok);
      // An empty Selection does not undo one read before it.
      if (!selection.empty()) info->selection_ = std::move(selection);
    } else if (std::strcmp(name, "Visibility") == 0) {
      // Replaces the earlier value even when the new one lists no exceptions, unlike the two
      // lists. The result is dereferenced unchecked, so ComponentVisibilityImpl::ReadXml has to
      // return an object even when it reports a failure.
      info->visibility_ =
          std::move(*bcfcommon::Fold(ComponentVisibilityImpl::ReadXml(child), ok));
    } else if (std::strcmp(name, "Coloring") == 0) {
      // Collected apart so that a later element replaces the list instead of extending it: three
      // colours followed by an element with one leave one, and followed by an empty element leave
      // three.
      ComponentColoringList coloring;
      for (pugi::xml_node color : child.children("Color")) {
        coloring.push_back(
            bcfcommon::Fold(ComponentColoringImpl::ReadXml(color), ok));
      }
      if (!coloring.empty()) info->coloring_ = std::move(coloring);
    }
  }
  // These parts are looked up under the root element, not under "Components". The template
  // arguments name the 2.1 classes to create, and the members are passed to be filled in place.
  bcfcommon::ReadViewParts<OrthogonalCameraImpl, PerspectiveCameraImpl,
                           BitmapImpl>(
      entries, folders, element, "Bitmap", info->orthogonal_camera_,
      info->perspective_camera_, info->lines_, info->clipping_planes_,
      info->bitmaps_, ok, claims);
  return {std::move(info), ok};
}

std::string ViewpointFileName(const bcfcommon::Guid& guid) {
  return bcfcommon::ViewpointFileNameFor(guid);
}

bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const std::string& entryName, bcfcommon::EntryClaims* claims) {
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, entryName);
  // A failed load and a missing root element both end as a null node, so the single test below
  // covers them. The root points into load.document, so load must stay alive until ReadXml
  // returns.
  pugi::xml_node root =
      load.ok ? load.document.child("VisualizationInfo") : pugi::xml_node();
  if (!root) return {std::make_unique<VisualizationInfoImpl>(), false};
  return VisualizationInfoImpl::ReadXml(entries, folders, root, claims);
}

namespace {

// Appends "Components": the hints when set, the selection when it has an
// entry, the visibility always (the schema requires it), the colourings
// when there is one.
bool WriteComponents(pugi::xml_node root, const VisualizationInfo& info) {
  pugi::xml_node components = root.append_child("Components");
  bool ok = true;
  if (const std::unique_ptr<ViewSetupHints>& hints = info.GetViewSetupHints()) {
    // The call stands left of && so that it runs even when ok is already false; the other way
    // round, one failure would suppress the parts after it. The same order is kept in the
    // statements below and in WriteVisualizationInfo.
    ok = WriteViewSetupHints(components, *hints) && ok;
  }
  // Tested before append_child, since the call itself would already leave an empty element in the
  // document.
  if (!info.GetSelection().empty()) {
    ok = WriteComponentList(components.append_child("Selection"),
                            info.GetSelection()) &&
         ok;
  }
  ok = WriteComponentVisibility(components, info.GetVisibility()) && ok;
  if (!info.GetColoring().empty()) {
    pugi::xml_node coloring = components.append_child("Coloring");
    ok = bcfcommon::WriteEach(info.GetColoring(),
                              [&](const ComponentColoring& color) {
                                return WriteComponentColoring(coloring, color);
                              }) &&
         ok;
  }
  return ok;
}

}  // namespace

bcfcommon::WrittenEntries WriteVisualizationInfo(
    const VisualizationInfo& info, const bcfcommon::Guid& topic,
    const bcfcommon::Guid& viewpointGuid, pugi::xml_node viewpointElement) {
  bcfcommon::WrittenEntries written;
  // The viewpoint's Guid decides the file name even where info carries another one; the Guid
  // attribute written below remains that of info.
  const std::string fileName =
      ViewpointFileName(viewpointGuid.IsNil() ? info.GetGuid() : viewpointGuid);
  // Just the bare file name goes into the markup. The topic is given separately when the entry is
  // added, and the reader looks the name up through the topic's folders.
  viewpointElement.text().set(fileName.c_str());

  pugi::xml_document document;
  pugi::xml_node root =
      bcfcommon::StartDocument(document, "VisualizationInfo");
  bool ok = bcfcommon::AppendGuidAttribute(root, "Guid", info.GetGuid());
  ok = WriteComponents(root, info) && ok;
  // Bitmap images are gathered in written while the elements are appended. The lambda supplies the
  // topic, which WriteBitmap needs besides the node and the bitmap.
  ok = bcfcommon::WriteViewParts(
           root, info, written, WriteOrthogonalCamera, WritePerspectiveCamera,
           [&topic](pugi::xml_node parent, const Bitmap& bitmap) {
             return WriteBitmap(topic, parent, bitmap);
           }) &&
       ok;
  // Has to follow the last change to document, which is local to this call and holds the whole
  // file.
  bcfcommon::AddViewpointFile(written, topic, fileName, document);
  bcfcommon::Fold(ok, written.ok);
  return written;
}

}  // namespace bcf21
