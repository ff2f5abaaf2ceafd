/*
 * Copies, converts, reads and writes the one view of a 1.0 topic. Copying goes through Assign,
 * which reads its source by the interface alone, so another implementation can be the source.
 * Reading and writing handle the visualization info and the snapshot as independent halves: either
 * may be absent, and only the visualization info can make ok false. WriteViewpoint is built on
 * WriteViewpointEntries and differs in handing out copied bytes.
 */
#include "bcf/bcf10/Viewpoint.h"

#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/ArchiveReading.h"

#include <utility>

namespace bcf10 {

ViewpointImpl::ViewpointImpl(const ViewpointImpl& other) : Viewpoint() {
  Assign(other);
}

ViewpointImpl::ViewpointImpl(const Viewpoint& other) { Assign(other); }

ViewpointImpl& ViewpointImpl::operator=(const ViewpointImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

ViewpointImpl& ViewpointImpl::operator=(const Viewpoint& other) {
  if (this != &other) Assign(other);
  return *this;
}

// When shareBytes is false, or the source has no stored bytes to point at, the pointer is null and
// the lambda supplies a copy instead.
ViewpointImpl::ViewpointImpl(const bcf30::Viewpoint& other, bool shareBytes)
    : snapshot_(bcfcommon::StoredBytes::BorrowOr(
          shareBytes ? other.GetSnapshotData() : nullptr,
          [&other] { return other.GetSnapshot(); })) {
  if (other.GetVisualizationInfo()) {
    visualization_info_ =
        std::make_unique<VisualizationInfoImpl>(*other.GetVisualizationInfo());
  }
}

// GetSnapshot yields a copy, so this viewpoint owns its bytes even when other merely borrows them.
void ViewpointImpl::Assign(const Viewpoint& other) {
  SetVisualizationInfo(other.GetVisualizationInfo().get());
  snapshot_.Set(other.GetSnapshot());
}

void ViewpointImpl::SetVisualizationInfo(const VisualizationInfo* info) {
  if (info == nullptr) {
    visualization_info_.reset();
  } else {
    visualization_info_ = std::make_unique<VisualizationInfoImpl>(*info);
  }
}

bool ViewpointImpl::SetSnapshot(
    const std::optional<std::vector<uint8_t>>& snapshot) {
  return snapshot_.SetUnlessEmpty(snapshot);
}

bcfcommon::ReadResult<Viewpoint> ViewpointImpl::ReadXml(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    bcfcommon::EntryClaims* claims) {
  auto viewpoint = std::make_unique<ViewpointImpl>();
  bool ok = true;
  viewpoint->visualization_info_ =
      bcfcommon::Fold(ReadVisualizationInfo(entries, folders), ok);
  bcfcommon::EntryLookup snapshot = folders.Find(entries, kSnapshotFileName);
  if (snapshot.found && !snapshot.bytes.empty()) {
    const std::vector<uint8_t>* source = nullptr;
    bcfcommon::CopyOrBorrow(snapshot.bytes, claims != nullptr,
                            viewpoint->snapshot_.Owned(), source);
    bcfcommon::ClaimInto(claims, source, viewpoint->snapshot_.Owned());
  }
  // A folder holding only a zero-byte snapshot ends here with null and ok true. An unreadable
  // viewpoint file without a snapshot also gives null, but with ok false, so the loss still
  // reaches the caller.
  if (!viewpoint->visualization_info_ &&
      viewpoint->snapshot_.Get() == nullptr) {
    return {nullptr, ok};
  }
  return {std::move(viewpoint), ok};
}

bcfcommon::WriteEntriesResult WriteViewpointEntries(
    const Viewpoint& viewpoint, const bcfcommon::Guid& topic) {
  bcfcommon::WriteEntriesResult written;
  if (const std::unique_ptr<VisualizationInfo>& info =
          viewpoint.GetVisualizationInfo()) {
    bcfcommon::WriteResult file = WriteVisualizationInfo(*info, topic);
    written.entries = bcfcommon::OwnedEntries(std::move(file.entries));
    written.ok = file.ok;
  }
  std::optional<bcfcommon::EntryBytes> snapshot = bcfcommon::BorrowOrCopy(
      viewpoint.GetSnapshotData(), [&] { return viewpoint.GetSnapshot(); });
  // An empty snapshot gets no entry, in line with ReadXml, which takes a zero-byte one as absent.
  if (snapshot && !snapshot->empty()) {
    written.entries.emplace(bcfcommon::MakeEntryPath(topic, kSnapshotFileName),
                            std::move(*snapshot));
  }
  return written;
}

bcfcommon::WriteResult WriteViewpoint(const Viewpoint& viewpoint,
                                      const bcfcommon::Guid& topic) {
  bcfcommon::WriteEntriesResult written =
      WriteViewpointEntries(viewpoint, topic);
  return {bcfcommon::CopiedEntries(std::move(written.entries)), written.ok};
}

}  // namespace bcf10
