/*
 * Keeps one viewpoint of a topic in memory and converts it between its markup element and the
 * archive entries that element names. Reading resolves the two file names through the topic's
 * folders, loads the visualization info and the image, and collects problems in a flag while still
 * returning what was found. Writing works through the abstract interface: it fills the element and
 * returns the entries to store, with names derived from the viewpoint's Guid. The copy operations
 * share Assign, which leaves client data alone.
 */
#include "bcf/bcf30/Viewpoint.h"

#include <utility>

#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

std::unique_ptr<Viewpoint> Viewpoint::Create(const bcfcommon::Guid& guid) {
  if (guid.IsNil()) return nullptr;
  return std::make_unique<ViewpointImpl>(guid);
}

ViewpointImpl::ViewpointImpl(const ViewpointImpl& other) : Viewpoint() {
  Assign(other);
}

ViewpointImpl::ViewpointImpl(const Viewpoint& other) { Assign(other); }

ViewpointImpl& ViewpointImpl::operator=(const ViewpointImpl& other) {
  // The guard spares a self-assignment the deep copy of the visualization info and the image.
  if (this != &other) Assign(other);
  return *this;
}

ViewpointImpl& ViewpointImpl::operator=(const Viewpoint& other) {
  if (this != &other) Assign(other);
  return *this;
}

void ViewpointImpl::Assign(const Viewpoint& other) {
  guid_ = other.GetGuid();
  SetVisualizationInfo(other.GetVisualizationInfo().get());
  index_ = other.GetIndex();
  // Assigned directly rather than through SetSnapshot, which refuses an empty vector: a present
  // but empty snapshot stays present in the copy.
  snapshot_ = other.GetSnapshot();
  format_ = other.GetSnapshotFormat();
}

void ViewpointImpl::SetVisualizationInfo(const VisualizationInfo* info) {
  if (info == nullptr) {
    visualization_info_.reset();
  } else {
    // The copy is complete before the old object is released, so info may point to the
    // visualization info already held here.
    visualization_info_ = std::make_unique<VisualizationInfoImpl>(*info);
  }
}

bool ViewpointImpl::SetSnapshot(
    const std::optional<std::vector<uint8_t>>& snapshot) {
  return bcfcommon::SetOptionalBytes(snapshot_, snapshot);
}

bool ViewpointImpl::SetSnapshot(std::vector<uint8_t>&& snapshot) {
  if (snapshot.empty()) return false;
  snapshot_ = std::move(snapshot);
  return true;
}

bcfcommon::ReadResult<Viewpoint> ViewpointImpl::ReadXml(
    const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element, bcfcommon::EntryClaims* claims) {
  auto viewpoint = std::make_unique<ViewpointImpl>();
  bool ok = true;
  viewpoint->guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", ok);

  std::string file = element.child("Viewpoint").text().as_string();
  if (!file.empty()) {
    // Entries are looked up under the names the writers give them, so a
    // name that leaves the topic's folder finds nothing.
    bcfcommon::EntryLookup entry = folders.Find(files, file);
    if (entry.found) {
      viewpoint->visualization_info_ = bcfcommon::Fold(
          ReadVisualizationInfo(files, folders, entry, claims), ok);
    } else {
      // The element names a file that was not found. The viewpoint still gets an empty
      // visualization info, so callers can tell this from an element that names no file, where it
      // stays null.
      ok = false;
      viewpoint->visualization_info_ =
          std::make_unique<VisualizationInfoImpl>();
    }
  }

  std::string snapshot = element.child("Snapshot").text().as_string();
  if (!snapshot.empty()) {
    bcfcommon::EntryLookup image = folders.Find(files, snapshot);
    if (image.found) {
      // The callbacks hold the address of the heap object, which does not change when the
      // unique_ptr is moved into the result.
      ViewpointImpl* target = viewpoint.get();
      bcfcommon::ClaimOrCopy(
          claims, image.bytes,
          [target](std::vector<uint8_t>&& bytes) {
            static_cast<void>(target->SetSnapshot(std::move(bytes)));
          },
          [target](const std::vector<uint8_t>& bytes) {
            target->snapshot_ = bytes;
          });
      viewpoint->format_ = bcfcommon::ImageFormatOfName(snapshot);
      // The bytes stay in the viewpoint even when the name gives no known format, but
      // WriteViewpoint leaves out a snapshot whose format is none.
      if (viewpoint->format_ == kSnapshotFormatNone) ok = false;
    } else {
      ok = false;
    }
  }

  viewpoint->index_ = bcfcommon::ReadOptionalInt(element, "Index");
  return {std::move(viewpoint), ok};
}

bcfcommon::WrittenEntries ViewpointImpl::WriteXml(
    const bcfcommon::Guid& topicGuid, pugi::xml_node element) const {
  return WriteViewpoint(topicGuid, element, *this);
}

bcfcommon::WrittenEntries WriteViewpoint(const bcfcommon::Guid& topicGuid,
                                         pugi::xml_node element,
                                         const Viewpoint& viewpoint) {
  bcfcommon::WrittenEntries written;
  const bcfcommon::Guid& guid = viewpoint.GetGuid();
  bool ok = bcfcommon::AppendGuidAttribute(element, "Guid", guid);
  // Children in the order of the published schema: Viewpoint, Snapshot,
  // Index.
  if (const std::unique_ptr<VisualizationInfo>& info =
          viewpoint.GetVisualizationInfo()) {
    // The viewpoint's Guid is passed along to name the file, so the info may carry a different
    // Guid of its own.
    bcfcommon::MergeWrittenEntries(
        written, WriteVisualizationInfo(*info, topicGuid, guid,
                                        element.append_child("Viewpoint")));
  }
  const SnapshotFormat format = viewpoint.GetSnapshotFormat();
  // The snapshot's bytes are borrowed from the viewpoint where it hands
  // them out.
  std::optional<bcfcommon::EntryBytes> snapshot = bcfcommon::BorrowOrCopy(
      viewpoint.GetSnapshotData(), [&] { return viewpoint.GetSnapshot(); });
  if (snapshot && !snapshot->empty() && format != kSnapshotFormatNone) {
    // An unknown format is reported but does not stop the write: format 7, say, clears ok, and the
    // image is still stored under a name without extension. Format 0 skips the snapshot and leaves
    // ok as it was.
    if (!bcfcommon::IsKnownImageFormat(format)) ok = false;
    std::string name = SnapshotFileName(guid, format);
    bcfcommon::AppendText(element, "Snapshot", name);
    bcfcommon::AddGeneratedEntry(written,
                                 bcfcommon::MakeEntryPath(topicGuid, name),
                                 std::move(*snapshot));
  }
  if (std::optional<int32_t> index = viewpoint.GetIndex()) {
    bcfcommon::AppendInt(element, "Index", *index);
  }
  // The flag is cleared here and not assigned, so a failure merged in from the visualization info
  // is kept.
  if (!ok) written.ok = false;
  return written;
}

std::string SnapshotFileName(const bcfcommon::Guid& guid,
                             SnapshotFormat format) {
  return "Snapshot_" + bcfcommon::FormatGuid(guid, false) +
         bcfcommon::ImageExtension(format);
}

}  // namespace bcf30
