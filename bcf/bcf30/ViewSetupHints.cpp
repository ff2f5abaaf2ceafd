/*
 * Stores three display flags and moves them to and from the attributes of one XML element. Reading
 * builds a ViewSetupHintsImpl straight from the element. Writing goes through the abstract
 * interface, so the member WriteXml just hands itself to WriteViewSetupHints, which serves other
 * implementations too.
 */
#include "bcf/bcf30/ViewSetupHints.h"

namespace bcf30 {

namespace {

// A hint is written only when it is true: false is the schema's default.
void AppendTrueAttribute(pugi::xml_node element, const char* name, bool value) {
  if (value) element.append_attribute(name) = "true";
}

}  // namespace

std::unique_ptr<ViewSetupHints> ViewSetupHints::Create() {
  return std::make_unique<ViewSetupHintsImpl>();
}

ViewSetupHintsImpl::ViewSetupHintsImpl(const ViewSetupHints& other)
    : spaces_visible_(other.GetSpacesVisible()),
      space_boundaries_visible_(other.GetSpaceBoundariesVisible()),
      openings_visible_(other.GetOpeningsVisible()) {}

bcfcommon::ReadResult<ViewSetupHints> ViewSetupHintsImpl::ReadXml(
    const pugi::xml_node& element) {
  // pugixml's as_bool goes by the first character: "true" and "1" give true, "false" and "0" give
  // false, and a missing attribute gives the default passed here.
  return {std::make_unique<ViewSetupHintsImpl>(
              element.attribute("SpacesVisible").as_bool(false),
              element.attribute("SpaceBoundariesVisible").as_bool(false),
              element.attribute("OpeningsVisible").as_bool(false)),
          true};
}

bool ViewSetupHintsImpl::WriteXml(pugi::xml_node parent) const {
  return WriteViewSetupHints(parent, *this);
}

bool WriteViewSetupHints(pugi::xml_node parent, const ViewSetupHints& hints) {
  pugi::xml_node element = parent.append_child("ViewSetupHints");
  AppendTrueAttribute(element, "SpacesVisible", hints.GetSpacesVisible());
  AppendTrueAttribute(element, "SpaceBoundariesVisible",
                      hints.GetSpaceBoundariesVisible());
  AppendTrueAttribute(element, "OpeningsVisible", hints.GetOpeningsVisible());
  return true;
}

}  // namespace bcf30
