// The one viewpoint of a 1.0 topic in the 3.0 model.

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/bcf10/VisualizationInfo.h"

namespace bcf30 {

ViewpointImpl::ViewpointImpl(const bcf10::Viewpoint& viewpoint,
                             const bcfcommon::Guid& topic)
    : guid_(topic),
      visualization_info_(ConvertVisualizationInfo(
          viewpoint.GetVisualizationInfo().get(), topic)),
      // 1.0's snapshot is "snapshot.png"; the bytes are kept as they are.
      format_(kSnapshotFormatPng),
      snapshot_(viewpoint.GetSnapshot()) {}

}  // namespace bcf30
