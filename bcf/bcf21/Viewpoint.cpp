#include "bcf/bcf21/Viewpoint.h"

#include "bcf/common/Lists.h"

namespace bcf21 {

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

ViewpointImpl::ViewpointImpl(const bcf30::Viewpoint& source)
    : guid_(source.GetGuid()),
      index_(source.GetIndex()),
      snapshot_(source.GetSnapshot()) {
  if (const bcf30::VisualizationInfo* info =
          source.GetVisualizationInfo().get()) {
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
    visualization_info_ = std::make_unique<VisualizationInfoImpl>(*info);
  }
}

bool ViewpointImpl::SetSnapshot(
    const std::optional<std::vector<uint8_t>>& snapshot) {
  return bcfcommon::SetOptionalBytes(snapshot_, snapshot);
}

}  // namespace bcf21
