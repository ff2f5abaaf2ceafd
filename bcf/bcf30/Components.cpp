#include "bcf/bcf30/Components.h"

#include <cstring>

namespace bcf30 {

bool ReadComponents(const pugi::xml_node& components,
                    ComponentsContent& content) {
  bool ok = true;
  for (pugi::xml_node child : components.children()) {
    if (std::strcmp(child.name(), "Selection") == 0) {
      ComponentList selection;
      ReadComponentList(child, selection, ok);
      // An empty Selection does not undo one read before it.
      if (!selection.empty()) content.selection = std::move(selection);
    } else if (std::strcmp(child.name(), "Visibility") == 0) {
      bcfcommon::ReadResult<ComponentVisibility> read =
          ComponentVisibilityImpl::ReadXml(child);
      if (!read.ok) ok = false;
      content.visibility = std::move(read.object);
    } else if (std::strcmp(child.name(), "Coloring") == 0) {
      ComponentColoringList coloring;
      for (pugi::xml_node color : child.children("Color")) {
        bcfcommon::ReadResult<ComponentColoring> read =
            ComponentColoringImpl::ReadXml(color);
        if (!read.ok) ok = false;
        coloring.push_back(std::move(read.object));
      }
      if (!coloring.empty()) content.coloring = std::move(coloring);
    }
  }
  return ok;
}

bool WriteComponents(pugi::xml_node parent, const ComponentList& selection,
                     const ComponentVisibility* visibility,
                     const ComponentColoringList& coloring) {
  pugi::xml_node components = parent.append_child("Components");
  bool ok = WriteComponentList(components.append_child("Selection"), selection);
  if (visibility != nullptr) {
    ok = WriteComponentVisibility(components, *visibility) && ok;
  }
  pugi::xml_node coloringElement = components.append_child("Coloring");
  for (const std::unique_ptr<ComponentColoring>& entry : coloring) {
    if (!entry) {
      ok = false;
      continue;
    }
    ok = WriteComponentColoring(coloringElement, *entry) && ok;
  }
  return ok;
}

}  // namespace bcf30
