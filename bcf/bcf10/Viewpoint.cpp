#include "bcf/bcf10/Viewpoint.h"

#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Lists.h"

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

ViewpointImpl::ViewpointImpl(const bcf30::Viewpoint& other)
    : snapshot_(other.GetSnapshot()) {
  if (other.GetVisualizationInfo()) {
    visualization_info_ =
        std::make_unique<VisualizationInfoImpl>(*other.GetVisualizationInfo());
  }
}

void ViewpointImpl::Assign(const Viewpoint& other) {
  SetVisualizationInfo(other.GetVisualizationInfo().get());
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

}  // namespace bcf10
