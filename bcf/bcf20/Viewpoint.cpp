/*
 * Holds one view of a 2.0 topic and moves it between the markup, memory and the 3.0 model. Copying
 * goes through Assign, which reads the source by its interface; ReadXml builds a viewpoint from
 * archive entries and WriteViewpoint turns one back into entries. The visualization info has two
 * slots, the viewpoint's own and an upgraded 3.0 one, and SetVisualizationInfo empties the second
 * so that the two cannot disagree.
 */
#include "bcf/bcf20/Viewpoint.h"

#include <utility>

#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/ArchiveReading.h"
#include "bcf/common/ViewXml.h"

namespace bcf20 {

std::unique_ptr<Viewpoint> Viewpoint::Create(const bcfcommon::Guid& guid) {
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

ViewpointImpl::~ViewpointImpl() = default;

// Without shareBytes, BorrowOr is handed null and the bytes come from the GetSnapshot fallback.
// The same happens when other has no stored bytes to point at.
ViewpointImpl::ViewpointImpl(const bcf30::Viewpoint& other, bool shareBytes)
    : guid_(other.GetGuid()),
      snapshot_(bcfcommon::StoredBytes::BorrowOr(
          shareBytes ? other.GetSnapshotData() : nullptr,
          [&other] { return other.GetSnapshot(); })) {
  if (const std::unique_ptr<bcf30::VisualizationInfo>& info =
          other.GetVisualizationInfo()) {
    visualization_info_ =
        std::make_unique<VisualizationInfoImpl>(*info, shareBytes);
  }
}

void ViewpointImpl::Assign(const Viewpoint& other) {
  guid_ = other.GetGuid();
  SetVisualizationInfo(other.GetVisualizationInfo().get());
  snapshot_.Set(other.GetSnapshot());
  // The interface gives no access to an upgraded info, so only another ViewpointImpl can pass one
  // on. This has to follow SetVisualizationInfo, which resets upgraded_info_.
  const auto* own = dynamic_cast<const ViewpointImpl*>(&other);
  if (own != nullptr && own->upgraded_info_) {
    upgraded_info_ =
        std::make_unique<bcf30::VisualizationInfoImpl>(*own->upgraded_info_);
  }
}

// The copy is finished before the old info is destroyed, so info may be the one this viewpoint
// already holds.
void ViewpointImpl::SetVisualizationInfo(const VisualizationInfo* info) {
  upgraded_info_.reset();
  visualization_info_ =
      info != nullptr ? std::make_unique<VisualizationInfoImpl>(*info)
                      : nullptr;
}

void ViewpointImpl::HoldUpgradedInfo(
    std::unique_ptr<bcf30::VisualizationInfo> info) {
  upgraded_info_ = std::move(info);
}

std::unique_ptr<bcf30::VisualizationInfo> ViewpointImpl::ReleaseUpgradedInfo() {
  return std::move(upgraded_info_);
}

bool ViewpointImpl::SetSnapshot(
    const std::optional<std::vector<uint8_t>>& snapshot) {
  return snapshot_.SetUnlessEmpty(snapshot);
}

bcfcommon::ReadResult<Viewpoint> ViewpointImpl::ReadXml(
    const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
    const pugi::xml_node& element, bcfcommon::EntryClaims* claims) {
  // 2.0's viewpoint file has no Guid of its own: the view takes the
  // viewpoint's, also when its file is missing.
  bcfcommon::ViewpointParts<VisualizationInfo> parts =
      bcfcommon::ReadViewpointParts<VisualizationInfo>(
          entries, folders, element,
          [&](const std::string& file, const bcfcommon::Guid& guid) {
            return ReadVisualizationInfo(entries, folders, file, guid, claims);
          },
          [](const bcfcommon::Guid& guid) {
            return std::make_unique<VisualizationInfoImpl>(guid);
          },
          claims != nullptr);
  // Built directly and not through Create, which would return null for a nil Guid and lose the
  // parts that were read.
  auto viewpoint = std::make_unique<ViewpointImpl>(parts.guid);
  viewpoint->visualization_info_ = std::move(parts.info);
  viewpoint->snapshot_.Set(std::move(parts.snapshot));
  // Claimed after Set, because the claim is given the bytes as the viewpoint holds them; those in
  // parts have been moved away by then.
  bcfcommon::ClaimInto(claims, parts.snapshotSource,
                       viewpoint->snapshot_.Owned());
  return {std::move(viewpoint), parts.ok};
}

bcfcommon::WrittenEntries WriteViewpoint(const bcfcommon::Guid& topic,
                                         pugi::xml_node element,
                                         const Viewpoint& viewpoint) {
  return bcfcommon::WriteViewpointEntry(
      topic, element, viewpoint,
      [&topic](const VisualizationInfo& info, const bcfcommon::Guid& guid,
               pugi::xml_node file) {
        return WriteVisualizationInfo(info, topic, guid, file);
      });
}

}  // namespace bcf20
