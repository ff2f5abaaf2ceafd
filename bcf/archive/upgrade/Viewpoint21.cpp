// A 2.1 viewpoint in the 3.0 model, and the viewpoints of a topic.

#include "bcf/archive/upgrade/Convert21.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Lists.h"

namespace bcf30 {

ViewpointImpl::ViewpointImpl(const bcf21::Viewpoint& viewpoint)
    : guid_(viewpoint.GetGuid()),
      visualization_info_(
          viewpoint.GetVisualizationInfo()
              ? std::make_unique<VisualizationInfoImpl>(
                    *viewpoint.GetVisualizationInfo())
              : nullptr),
      index_(viewpoint.GetIndex()),
      // 2.1 names every snapshot as PNG; the bytes are kept as they are.
      format_(kSnapshotFormatPng),
      snapshot_(viewpoint.GetSnapshot()) {}

std::unique_ptr<Viewpoint> ConvertViewpoint(const bcf21::Viewpoint& viewpoint) {
  return std::make_unique<ViewpointImpl>(viewpoint);
}

ViewpointMap ConvertViewpoints(const bcf21::ViewpointMap& viewpoints) {
  return bcfcommon::ConvertMap<ViewpointImpl, Viewpoint>(viewpoints);
}

}  // namespace bcf30
