// Component: one model element of a BCF 2.1 viewpoint, named by its IFC
// GUID, with the texts that say which system and tool it comes from. The
// selection, the visibility exceptions and the colourings are lists of
// components.
//
// A component is used by one task at a time.

#ifndef BCF_BCF21_COMPONENT_H_
#define BCF_BCF21_COMPONENT_H_

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/bcf30/Component.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {

class Component {
 public:
  // Null for the nil Guid; otherwise a component with that IFC GUID and
  // neither text.
  static std::unique_ptr<Component> Create(const bcfcommon::Guid& ifcGuid);

  virtual ~Component() = default;

  virtual const bcfcommon::Guid& GetIfcGuid() const = 0;
  // Refuses the nil Guid (false, unchanged).
  virtual bool SetIfcGuid(const bcfcommon::Guid& guid) = 0;

  virtual std::optional<std::string> GetOriginatingSystem() const = 0;
  // No value clears; any text is stored, the empty and blank ones too;
  // always true.
  virtual bool SetOriginatingSystem(
      const std::optional<std::string>& value) = 0;

  virtual std::optional<std::string> GetAuthoringToolId() const = 0;
  // As SetOriginatingSystem.
  virtual bool SetAuthoringToolId(const std::optional<std::string>& value) = 0;

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;
};

using ComponentList = bcfcommon::OwnerList<Component>;

class ComponentImpl : public Component {
 public:
  ComponentImpl() = default;
  // Stores the three values as given, unchecked.
  ComponentImpl(const bcfcommon::Guid& ifcGuid,
                const std::optional<std::string>& originatingSystem,
                const std::optional<std::string>& authoringToolId)
      : ifc_guid_(ifcGuid),
        originating_system_(originatingSystem),
        authoring_tool_id_(authoringToolId) {}
  ComponentImpl(const ComponentImpl&) = default;
  ComponentImpl& operator=(const ComponentImpl&) = default;
  // Copies the three values through the interface, unchecked.
  explicit ComponentImpl(const Component& other);
  // The three values of a 3.0 component, unchecked.
  explicit ComponentImpl(const bcf30::Component& source);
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

  // Reads a Component element: a missing IfcGuid clears ok; a text that is
  // no Guid gives nil without a report; present texts are kept as they
  // are, empty ones too.
  static bcfcommon::ReadResult<Component> ReadXml(
      const pugi::xml_node& element);

 private:
  bcfcommon::Guid ifc_guid_;
  std::optional<std::string> originating_system_;
  std::optional<std::string> authoring_tool_id_;
};

// A new list of ComponentImpl copies; null stays null.
ComponentList CopyComponents(const ComponentList& source);

// A new list converted from a 3.0 list, entry by entry; null stays null.
ComponentList ConvertComponents(const bcf30::ComponentList& source);

// Appends one Component for any component, read through its interface. A
// nil IFC GUID is left out (the element stays) and makes the result false;
// present texts are written as they are, blank ones too.
[[nodiscard]] bool WriteComponent(pugi::xml_node parent,
                                  const Component& component);

// Reads every Component child of element in document order into out; each
// one not read whole clears ok and is kept all the same.
void ReadComponentList(const pugi::xml_node& element, ComponentList& out,
                       bool& ok);

// Writes each component of list into element, in order; a null entry or a
// component not written whole makes the result false.
[[nodiscard]] bool WriteComponentList(pugi::xml_node element,
                                      const ComponentList& list);

}  // namespace bcf21

#endif  // BCF_BCF21_COMPONENT_H_
