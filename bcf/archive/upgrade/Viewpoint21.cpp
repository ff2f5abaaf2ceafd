// A 2.1 viewpoint in the 3.0 model.

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf21/VisualizationInfo.h"

namespace bcf30 {

ViewpointImpl::ViewpointImpl(const bcf21::Viewpoint& viewpoint)
    : guid_(viewpoint.GetGuid()),
      visualization_info_(ConvertViewOf<bcf21::ViewpointImpl>(viewpoint)),
      index_(viewpoint.GetIndex()),
      // 2.1 names every snapshot as PNG; the bytes are kept as they are.
      format_(kSnapshotFormatPng),
      snapshot_(viewpoint.GetSnapshot()) {}

}  // namespace bcf30
