/*
 * Creates, copies, converts, reads and writes the three visibility flags of a view's setup hints.
 * Copies and the writer go through the getters, so they accept any implementation of the
 * interface, while a 3.0 object is taken over flag by flag.
 */
#include "bcf/bcf21/ViewSetupHints.h"

#include "bcf/common/Xml.h"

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

bcfcommon::ReadResult<ViewSetupHints> ViewSetupHintsImpl::ReadXml(
    const pugi::xml_node& element) {
  // In pugixml the argument of as_bool counts just for a missing attribute. A present one is
  // judged by its first character, so "true" and "1" give true, "false" and "0" give false. No
  // value is reported as an error, hence the constant true.
  return {std::make_unique<ViewSetupHintsImpl>(
              element.attribute("SpacesVisible").as_bool(false),
              element.attribute("SpaceBoundariesVisible").as_bool(false),
              element.attribute("OpeningsVisible").as_bool(false)),
          true};
}

bool WriteViewSetupHints(pugi::xml_node parent, const ViewSetupHints& hints) {
  pugi::xml_node element = parent.append_child("ViewSetupHints");
  bcfcommon::AppendBoolAttribute(element, "SpacesVisible",
                                 hints.GetSpacesVisible());
  bcfcommon::AppendBoolAttribute(element, "SpaceBoundariesVisible",
                                 hints.GetSpaceBoundariesVisible());
  bcfcommon::AppendBoolAttribute(element, "OpeningsVisible",
                                 hints.GetOpeningsVisible());
  return true;
}

}  // namespace bcf21
