/*
 * Carries one viewpoint between memory, a 3.0 object and the entries of an archive. Reading takes
 * the Guid, then follows the file names in the element to the view file and the snapshot image;
 * writing goes the other way and returns the produced entries together. A failing part clears an
 * ok flag but does not stop the parts after it. The view is held by unique_ptr and copied deeply,
 * so two viewpoints never share one.
 */
#include "bcf/bcf21/Viewpoint.h"

#include <utility>

#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf21 {

std::unique_ptr<Viewpoint> Viewpoint::Create(const bcfcommon::Guid& guid) {
  // Stops callers from starting with a nil Guid. ReadXml does not pass through here: it begins
  // with a default object and fills the Guid in afterwards.
  if (guid.IsNil()) return nullptr;
  return std::make_unique<ViewpointImpl>(guid);
}

ViewpointImpl::ViewpointImpl(const ViewpointImpl& other) : Viewpoint() {
  Assign(other);
}

ViewpointImpl& ViewpointImpl::operator=(const ViewpointImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

ViewpointImpl::ViewpointImpl(const Viewpoint& other) { Assign(other); }

ViewpointImpl::ViewpointImpl(const bcf30::Viewpoint& source)
    : guid_(source.GetGuid()),
      index_(source.GetIndex()),
      snapshot_(source.GetSnapshot()) {
  if (const bcf30::VisualizationInfo* info =
          source.GetVisualizationInfo().get()) {
    // shareBytes stays at its default of false, so the new view does not borrow bitmap images from
    // source.
    visualization_info_ = std::make_unique<VisualizationInfoImpl>(*info);
  }
}

void ViewpointImpl::Assign(const Viewpoint& other) {
  guid_ = other.GetGuid();
  SetVisualizationInfo(other.GetVisualizationInfo().get());
  index_ = other.GetIndex();
  snapshot_ = other.GetSnapshot();
}

void ViewpointImpl::SetVisualizationInfo(const VisualizationInfo* info) {
  if (info == nullptr) {
    visualization_info_.reset();
  } else {
    // The copy is finished before the old view is released, so passing this viewpoint's own view
    // works.
    visualization_info_ = std::make_unique<VisualizationInfoImpl>(*info);
  }
}

bool ViewpointImpl::SetSnapshot(
    const std::optional<std::vector<uint8_t>>& snapshot) {
  return bcfcommon::SetOptionalBytes(snapshot_, snapshot);
}

bcfcommon::ReadResult<Viewpoint> ViewpointImpl::ReadXml(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element) {
  auto viewpoint = std::make_unique<ViewpointImpl>();
  bool ok = true;
  viewpoint->guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", ok);

  const std::string file = element.child("Viewpoint").text().as_string();
  if (!file.empty()) {
    // Just the entry's name is looked up here, because ReadVisualizationInfo loads the entry
    // itself and needs the folders again for the bitmaps.
    if (std::optional<std::string> entry = folders.Locate(entries, file)) {
      viewpoint->visualization_info_ =
          bcfcommon::Fold(ReadVisualizationInfo(entries, folders, *entry), ok);
    } else {
      // A file that is named but not found still yields a view, one with every default, just as an
      // unreadable file does. The pointer stays null, with ok untouched, when no file is named.
      ok = false;
      viewpoint->visualization_info_ =
          std::make_unique<VisualizationInfoImpl>();
    }
  }

  const std::string snapshot = element.child("Snapshot").text().as_string();
  if (!snapshot.empty()) {
    bcfcommon::EntryLookup image = folders.Find(entries, snapshot);
    if (image.found) {
      viewpoint->snapshot_ = image.bytes;
    } else {
      ok = false;
    }
  }

  viewpoint->index_ = bcfcommon::ReadOptionalInt(element, "Index");
  return {std::move(viewpoint), ok};
}

std::string SnapshotFileName(const bcfcommon::Guid& guid) {
  return "Snapshot_" + bcfcommon::FormatGuid(guid, false) + ".png";
}

bcfcommon::WrittenEntries WriteViewpoint(const bcfcommon::Guid& topic,
                                         pugi::xml_node element,
                                         const Viewpoint& viewpoint) {
  bcfcommon::WrittenEntries written;
  const bcfcommon::Guid& guid = viewpoint.GetGuid();
  bool ok = bcfcommon::AppendGuidAttribute(element, "Guid", guid);
  if (const std::unique_ptr<VisualizationInfo>& info =
          viewpoint.GetVisualizationInfo()) {
    bcfcommon::MergeWrittenEntries(
        written, WriteVisualizationInfo(*info, topic, guid,
                                        element.append_child("Viewpoint")));
  }
  // A local copy, so that its bytes can be moved into the entry below while the viewpoint keeps
  // its own.
  std::optional<std::vector<uint8_t>> snapshot = viewpoint.GetSnapshot();
  // An empty image counts as none: neither the element nor an entry is written, and ok is not
  // cleared.
  if (snapshot && !snapshot->empty()) {
    const std::string name = SnapshotFileName(guid);
    bcfcommon::AppendText(element, "Snapshot", name);
    bcfcommon::AddGeneratedEntry(written, bcfcommon::MakeEntryPath(topic, name),
                                 std::move(*snapshot));
  }
  if (std::optional<int32_t> index = viewpoint.GetIndex()) {
    bcfcommon::AppendInt(element, "Index", *index);
  }
  // Until here ok held just the result of the Guid; this joins it to the flag that the caller
  // receives.
  bcfcommon::Fold(ok, written.ok);
  return written;
}

}  // namespace bcf21
