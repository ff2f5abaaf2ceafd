// Component: one model element of a BCF 1.0 view, named by its IFC GUID,
// with the texts that say which system and tool it comes from.
//
// A component is used by one task at a time; the list functions keep no
// state.

#ifndef BCF_BCF10_COMPONENT_H_
#define BCF_BCF10_COMPONENT_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {
class Component;
}  // namespace bcf30

namespace bcf10 {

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
  // No value clears; any text, blank ones too, is stored; always true.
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

using ComponentList = std::vector<std::unique_ptr<Component>>;

class ComponentImpl : public Component {
 public:
  // Nil IFC GUID, neither text.
  ComponentImpl() = default;
  ComponentImpl(const ComponentImpl&) = default;
  ComponentImpl& operator=(const ComponentImpl&) = default;
  // Copies the three values through the interface, unchecked.
  explicit ComponentImpl(const Component& other);
  // The IFC GUID and both texts of a 3.0 component, unchecked.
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

  // Reads a Component element: a missing IfcGuid clears ok (a text that
  // is no Guid gives nil without a report); present texts are kept as they
  // are, empty ones too.
  static bcfcommon::ReadResult<Component> ReadXml(
      const pugi::xml_node& element);

 private:
  bcfcommon::Guid ifc_guid_;
  std::optional<std::string> originating_system_;
  std::optional<std::string> authoring_tool_id_;
};

// Appends one Component to parent (the viewpoint file's Components) for
// any component, read through its interface: the element every version
// writes alike. A nil IFC GUID is left out (the element stays) and makes
// the result false; present texts are written as they are, blank ones too.
[[nodiscard]] bool WriteComponent(pugi::xml_node parent,
                                  const Component& component);

}  // namespace bcf10

#endif  // BCF_BCF10_COMPONENT_H_
