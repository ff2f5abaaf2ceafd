#include "bcf/bcf20/Viewpoint.h"

#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Lists.h"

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

ViewpointImpl::ViewpointImpl(const bcf30::Viewpoint& other)
    : guid_(other.GetGuid()), snapshot_(other.GetSnapshot()) {
  if (const std::unique_ptr<bcf30::VisualizationInfo>& info =
          other.GetVisualizationInfo()) {
    visualization_info_ = std::make_unique<VisualizationInfoImpl>(*info);
  }
}

void ViewpointImpl::Assign(const Viewpoint& other) {
  guid_ = other.GetGuid();
  SetVisualizationInfo(other.GetVisualizationInfo().get());
  snapshot_ = other.GetSnapshot();
}

void ViewpointImpl::SetVisualizationInfo(const VisualizationInfo* info) {
  visualization_info_ =
      info != nullptr ? std::make_unique<VisualizationInfoImpl>(*info)
                      : nullptr;
}

bool ViewpointImpl::SetSnapshot(
    const std::optional<std::vector<uint8_t>>& snapshot) {
  return bcfcommon::SetOptionalBytes(snapshot_, snapshot);
}

}  // namespace bcf20
