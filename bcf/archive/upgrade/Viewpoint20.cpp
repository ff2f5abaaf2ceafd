// A 2.0 viewpoint in the 3.0 model.

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf20/VisualizationInfo.h"

namespace bcf30 {

ViewpointImpl::ViewpointImpl(const bcf20::Viewpoint& viewpoint)
    : guid_(viewpoint.GetGuid()),
      visualization_info_(ConvertViewOf<bcf20::ViewpointImpl>(viewpoint)),
      // 2.0 names every snapshot as PNG; the bytes are kept as they are.
      format_(kSnapshotFormatPng),
      snapshot_(viewpoint.GetSnapshot()) {}

}  // namespace bcf30
