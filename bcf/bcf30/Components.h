// The Components element of a BCF 3.0 viewpoint file: the selection, the
// visibility and the colourings of one view, read and written together by
// the visualization info.
//
// The functions keep no state and work on the nodes and lists they are
// given.

#ifndef BCF_BCF30_COMPONENTS_H_
#define BCF_BCF30_COMPONENTS_H_

#include <memory>
#include <pugixml.hpp>

#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"

namespace bcf30 {

// The three parts of a view's Components element.
struct ComponentsContent {
  ComponentList selection;
  std::unique_ptr<ComponentVisibility> visibility;  // may be empty
  ComponentColoringList coloring;
};

// Reads the children of a Components element in document order into
// content. A Selection or Coloring that holds at least one entry replaces
// the list read so far (an empty one leaves it); a Visibility replaces the
// visibility read so far; other children are ignored. Every flag of the
// parts read is folded into the result.
[[nodiscard]] bool ReadComponents(const pugi::xml_node& components,
                    ComponentsContent& content);

// Appends Components to parent holding Selection (always), Visibility
// (when held) and Coloring (always). A null entry, or a part not written
// whole, makes the result false.
[[nodiscard]] bool WriteComponents(pugi::xml_node parent, const ComponentList& selection,
                     const ComponentVisibility* visibility,
                     const ComponentColoringList& coloring);

}  // namespace bcf30

#endif  // BCF_BCF30_COMPONENTS_H_
