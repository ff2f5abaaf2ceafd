/*
 * Holds the contents of a viewpoint file (components, cameras, lines, clipping planes and bitmaps)
 * and converts them to and from its XML document. Reading goes from an archive entry to a parsed
 * document, then to its root element, whose parts are each handed to their own reader; a failure
 * clears a flag but does not stop the remaining parts. Writing builds the document part by part,
 * serializes it at the end and returns it as an entry together with those of the bitmaps. The
 * camera setters keep one camera at a time, whereas copying, reading and writing accept both.
 */
#include "bcf/bcf30/VisualizationInfo.h"

#include <array>
#include <utility>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/bcf30/Components.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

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

// Replaces each part with a deep copy read through the interface, so any implementation can be the
// source. Parts that are null in the source are cleared here.
void VisualizationInfoImpl::Assign(const VisualizationInfo& other) {
  guid_ = other.GetGuid();
  AssignComponents(selection_, other.GetSelection());
  SetVisibility(other.GetVisibility().get());
  AssignComponentColorings(coloring_, other.GetColoring());
  // Both cameras are copied when both are set (files and older versions
  // can hold both); the setters would keep only one.
  orthogonal_camera_.reset();
  if (other.GetOrthogonalCamera()) {
    orthogonal_camera_ =
        std::make_unique<OrthogonalCameraImpl>(*other.GetOrthogonalCamera());
  }
  perspective_camera_.reset();
  if (other.GetPerspectiveCamera()) {
    perspective_camera_ =
        std::make_unique<PerspectiveCameraImpl>(*other.GetPerspectiveCamera());
  }
  bcfcommon::AssignLines(lines_, other.GetLines());
  bcfcommon::AssignClippingPlanes(clipping_planes_, other.GetClippingPlanes());
  AssignBitmaps(bitmaps_, other.GetBitmaps());
}

uint32_t VisualizationInfoImpl::AddSelection(const Component& component) {
  return AddComponent(selection_, component);
}

bool VisualizationInfoImpl::RemoveSelection(uint32_t index) {
  return bcfcommon::RemoveAt(selection_, index);
}

void VisualizationInfoImpl::SetVisibility(
    const ComponentVisibility* visibility) {
  if (visibility == nullptr) {
    visibility_.reset();
  } else {
    // Builds the new object before the old one is released, so the visibility already held here
    // can be passed in.
    visibility_ = std::make_unique<ComponentVisibilityImpl>(*visibility);
  }
}

uint32_t VisualizationInfoImpl::AddColoring(const ComponentColoring& coloring) {
  return bcfcommon::AddCopy<ComponentColoringImpl>(coloring_, coloring);
}

bool VisualizationInfoImpl::RemoveColoring(uint32_t index) {
  return bcfcommon::RemoveAt(coloring_, index);
}

void VisualizationInfoImpl::SetOrthogonalCamera(
    const OrthogonalCamera& camera) {
  // The copy comes first and the other camera is dropped afterwards. If copying throws, both
  // cameras are left as they were.
  orthogonal_camera_ = std::make_unique<OrthogonalCameraImpl>(camera);
  perspective_camera_.reset();
}

void VisualizationInfoImpl::SetPerspectiveCamera(
    const PerspectiveCamera& camera) {
  perspective_camera_ = std::make_unique<PerspectiveCameraImpl>(camera);
  orthogonal_camera_.reset();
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
    const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element, bcfcommon::EntryClaims* claims) {
  auto info = std::make_unique<VisualizationInfoImpl>();
  bool ok = true;
  info->guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", ok);
  // The order of these names fixes the indexes used below: parts[0] is Components and parts[5] is
  // Bitmaps. A name added or moved here needs the matching index changed, and the array size too
  // if the count changes.
  static constexpr const char* kParts[] = {
      "Components", "OrthogonalCamera", "PerspectiveCamera",
      "Lines",      "ClippingPlanes",   "Bitmaps"};
  const std::array<pugi::xml_node, 6> parts =
      bcfcommon::FindChildren(element, kParts);
  // A part that the element lacks is a null node, which tests false. Its fields then keep their
  // defaults and ok is not affected.
  if (pugi::xml_node components = parts[0]) {
    ComponentsContent content;
    if (!ReadComponents(components, content)) ok = false;
    info->selection_ = std::move(content.selection);
    info->visibility_ = std::move(content.visibility);
    info->coloring_ = std::move(content.coloring);
  }
  if (pugi::xml_node camera = parts[1]) {
    bcfcommon::ReadResult<OrthogonalCamera> read =
        OrthogonalCameraImpl::ReadXml(camera);
    if (!read.ok) ok = false;
    // The camera is stored even when its reader reported a problem, so the caller gets what could
    // be read along with the cleared ok.
    info->orthogonal_camera_ = std::move(read.object);
  }
  if (pugi::xml_node camera = parts[2]) {
    bcfcommon::ReadResult<PerspectiveCamera> read =
        PerspectiveCameraImpl::ReadXml(camera);
    if (!read.ok) ok = false;
    info->perspective_camera_ = std::move(read.object);
  }
  if (pugi::xml_node lines = parts[3]) {
    bcfcommon::ReadLines(lines, info->lines_, ok);
  }
  if (pugi::xml_node planes = parts[4]) {
    bcfcommon::ReadClippingPlanes(planes, info->clipping_planes_, ok);
  }
  if (pugi::xml_node bitmaps = parts[5]) {
    for (pugi::xml_node bitmap : bitmaps.children("Bitmap")) {
      bcfcommon::ReadResult<Bitmap> read =
          BitmapImpl::ReadXml(files, folders, bitmap, claims);
      if (!read.ok) ok = false;
      // A bitmap that read badly is still appended, which keeps the list in step with the order of
      // the elements in the file.
      info->bitmaps_.push_back(std::move(read.object));
    }
  }
  return {std::move(info), ok};
}

// The name is "Viewpoint_", the Guid's text and ".bcfv", without a folder; the writer adds the
// topic's folder when it makes the entry path.
std::string ViewpointFileName(const bcfcommon::Guid& guid) {
  return "Viewpoint_" + bcfcommon::FormatGuid(guid, false) + ".bcfv";
}

bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
    const std::string& entryName, bcfcommon::EntryClaims* claims) {
  return ReadVisualizationInfo(files, folders,
                               bcfcommon::FindEntry(files, entryName), claims);
}

bcfcommon::ReadResult<VisualizationInfo> ReadVisualizationInfo(
    const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
    const bcfcommon::EntryLookup& entry, bcfcommon::EntryClaims* claims) {
  // load owns the document and root is just a handle into it, so load has to live until ReadXml
  // has returned.
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entry);
  pugi::xml_node root =
      load.ok ? load.document.child("VisualizationInfo") : pugi::xml_node();
  // An entry that fails to load and a document with another root element end the same way: an
  // empty info with ok false, not a null object.
  if (!root) return {std::make_unique<VisualizationInfoImpl>(), false};
  return VisualizationInfoImpl::ReadXml(files, folders, root, claims);
}

bcfcommon::WrittenEntries WriteVisualizationInfo(
    const VisualizationInfo& info, const bcfcommon::Guid& topicGuid,
    const bcfcommon::Guid& viewpointGuid, pugi::xml_node viewpointElement) {
  bcfcommon::WrittenEntries written;
  // The viewpoint's Guid names the file, and the info's own Guid steps in when that one is nil.
  // The Guid attribute written below is the info's own in both cases.
  std::string fileName =
      ViewpointFileName(viewpointGuid.IsNil() ? info.GetGuid() : viewpointGuid);
  viewpointElement.text().set(fileName.c_str());

  pugi::xml_document document;
  bcfcommon::AddXmlDeclaration(document);
  pugi::xml_node root = document.append_child("VisualizationInfo");
  bcfcommon::AddSchemaNamespaces(root);
  bool ok = bcfcommon::AppendGuidAttribute(root, "Guid", info.GetGuid());

  // The call stands to the left of && so that it runs even when ok is already false. With the
  // operands swapped, one earlier failure would leave the components out of the file.
  ok = WriteComponents(root, info.GetSelection(), info.GetVisibility().get(),
                       info.GetColoring()) &&
       ok;
  // Two independent tests, not a choice: an info that was read or copied with both cameras is
  // written with both.
  if (info.GetOrthogonalCamera()) {
    ok = WriteOrthogonalCamera(root.append_child("OrthogonalCamera"),
                               *info.GetOrthogonalCamera()) &&
         ok;
  }
  if (info.GetPerspectiveCamera()) {
    ok = WritePerspectiveCamera(root.append_child("PerspectiveCamera"),
                                *info.GetPerspectiveCamera()) &&
         ok;
  }

  // The Lines element is appended before its content is known, so an empty list still leaves the
  // element in the document. ClippingPlanes and Bitmaps below behave the same way.
  ok = bcfcommon::AppendLines(root.append_child("Lines"), info.GetLines()) &&
       ok;
  ok = bcfcommon::AppendClippingPlanes(root.append_child("ClippingPlanes"),
                                       info.GetClippingPlanes()) &&
       ok;
  pugi::xml_node bitmaps = root.append_child("Bitmaps");
  for (const std::unique_ptr<Bitmap>& bitmap : info.GetBitmaps()) {
    // A null item in the list is skipped and reported through ok; the bitmaps after it are still
    // written.
    if (!bitmap) {
      ok = false;
      continue;
    }
    bcfcommon::MergeWrittenEntries(written,
                                   WriteBitmap(topicGuid, bitmaps, *bitmap));
  }

  // Serializing has to follow the last change to the document, since elements appended later would
  // be missing from the entry.
  bcfcommon::AddGeneratedEntry(written,
                               bcfcommon::MakeEntryPath(topicGuid, fileName),
                               bcfcommon::WriterData::SerializeXml(document));
  // Clears and does not assign, so that a failure merged in from a bitmap survives when the other
  // parts went well.
  if (!ok) written.ok = false;
  return written;
}

}  // namespace bcf30
