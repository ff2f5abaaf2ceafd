#include "bcf/bcf21/ViewSetupHints.h"

namespace bcf21 {

std::unique_ptr<ViewSetupHints> ViewSetupHints::Create() {
  return std::make_unique<ViewSetupHintsImpl>();
}

ViewSetupHintsImpl::ViewSetupHintsImpl(const ViewSetupHints& other)
    : spaces_visible_(other.GetSpacesVisible()),
      space_boundaries_visible_(other.GetSpaceBoundariesVisible()),
      openings_visible_(other.GetOpeningsVisible()) {}

ViewSetupHintsImpl::ViewSetupHintsImpl(const bcf30::ViewSetupHints& source)
    : spaces_visible_(source.GetSpacesVisible()),
      space_boundaries_visible_(source.GetSpaceBoundariesVisible()),
      openings_visible_(source.GetOpeningsVisible()) {}

}  // namespace bcf21
