// Component: one model element of a BCF 2.0 view, named by its IFC GUID,
// with the texts that say which system and tool it comes from, and the
// view's state of it: selected, visible, and its colour. 2.0 has no
// separate selection, visibility or colouring lists; a visualization info
// holds one list of these components.
//
// A component is used by one task at a time; the colour test keeps no
// state.

#ifndef BCF_BCF20_COMPONENT_H_
#define BCF_BCF20_COMPONENT_H_

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class Component;
}  // namespace bcf30

namespace bcf20 {

// The colour rule of 2.0 components: the whole text is one or more
// hexadecimal digits of either case (the pattern [0-9A-Fa-f]+), any count.
bool IsComponentColorText(const std::string& text);

class Component {
 public:
  // Empty for the nil Guid; otherwise a component with that IFC GUID,
  // neither text, not selected, visible and without colour.
  static std::unique_ptr<Component> Create(const bcfcommon::Guid& ifcGuid);

  virtual ~Component() = default;

  virtual const bcfcommon::Guid& GetIfcGuid() const = 0;
  // Refuses the nil Guid (false, unchanged).
  virtual bool SetIfcGuid(const bcfcommon::Guid& guid) = 0;

  virtual std::optional<std::string> GetOriginatingSystem() const = 0;
  // Stores any text, or clears for no value; always true.
  virtual bool SetOriginatingSystem(
      const std::optional<std::string>& value) = 0;

  virtual std::optional<std::string> GetAuthoringToolId() const = 0;
  // As SetOriginatingSystem.
  virtual bool SetAuthoringToolId(const std::optional<std::string>& value) = 0;

  virtual bool GetSelected() const = 0;
  virtual void SetSelected(bool selected) = 0;

  virtual bool GetVisible() const = 0;
  virtual void SetVisible(bool visible) = 0;

  // Empty when no colour is set.
  virtual const std::string& GetColor() const = 0;
  // Stores the text when IsComponentColorText holds (true); otherwise
  // false and the old colour stays, so the empty text is never set.
  virtual bool SetColor(const std::string& color) = 0;

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;
};

using ComponentList = std::vector<std::unique_ptr<Component>>;

class ComponentImpl : public Component {
 public:
  // Nil IFC GUID, neither text, not selected, visible, no colour.
  ComponentImpl() = default;
  ComponentImpl(const ComponentImpl&) = default;
  ComponentImpl& operator=(const ComponentImpl&) = default;
  // Copies all six members through the interface, unchecked (a colour the
  // setter would refuse is copied too).
  explicit ComponentImpl(const Component& other);
  // The 3.0 component's IFC GUID and texts as they stand; not selected,
  // visible, no colour.
  explicit ComponentImpl(const bcf30::Component& other);
  ~ComponentImpl() override = default;

  const bcfcommon::Guid& GetIfcGuid() const override { return ifc_guid_; }
  bool SetIfcGuid(const bcfcommon::Guid& guid) override;
  std::optional<std::string> GetOriginatingSystem() const override {
    return originating_system_;
  }
  bool SetOriginatingSystem(const std::optional<std::string>& value) override;
  std::optional<std::string> GetAuthoringToolId() const override {
    return authoring_tool_id_;
  }
  bool SetAuthoringToolId(const std::optional<std::string>& value) override;
  bool GetSelected() const override { return selected_; }
  void SetSelected(bool selected) override { selected_ = selected; }
  bool GetVisible() const override { return visible_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  const std::string& GetColor() const override { return color_; }
  bool SetColor(const std::string& color) override;

  // Reads a Component element of a viewpoint file as the file holds it:
  // "IfcGuid" (its absence clears ok), "Selected" (default false),
  // "Visible" (default true), "Color" (kept as written, without the colour
  // test) and the two texts. The published schema makes the three states
  // optional, so a missing one is no omission.
  static bcfcommon::ReadResult<Component> ReadXml(
      const pugi::xml_node& element);

 private:
  bcfcommon::Guid ifc_guid_;
  std::optional<std::string> originating_system_;
  std::optional<std::string> authoring_tool_id_;
  bool selected_ = false;
  bool visible_ = true;
  std::string color_;
};

// Appends a Component element to parent for any component: "IfcGuid",
// "Selected", "Visible" and "Color", then the two texts. "Visible" is
// "false" for a hidden component and "true" for a shown one that is
// neither selected nor coloured, so that a peer sees it listed as shown;
// "Color" is written when IsComponentColorText holds. A nil IFC GUID or a
// colour that fails the test is left out and makes the result false; a
// component without colour is whole.
[[nodiscard]] bool WriteComponent(pugi::xml_node parent,
                                  const Component& component);

}  // namespace bcf20

#endif  // BCF_BCF20_COMPONENT_H_
