// Component: one model element of a BCF 3.0 viewpoint, named by its IFC
// GUID, with the texts that say which system and tool it comes from. The
// selection, the visibility exceptions and the colourings are lists of
// components.
//
// A component is used by one task at a time; the list functions keep no
// state.

#ifndef BCF_BCF30_COMPONENT_H_
#define BCF_BCF30_COMPONENT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"

namespace bcf30 {

class Component {
 public:
  // Empty for the nil Guid; otherwise a component with that IFC GUID and
  // neither text.
  static std::unique_ptr<Component> Create(const bcfcommon::Guid& ifcGuid);

  virtual ~Component() = default;

  virtual const bcfcommon::Guid& GetIfcGuid() const = 0;
  // Refuses the nil Guid (false, unchanged).
  virtual bool SetIfcGuid(const bcfcommon::Guid& guid) = 0;

  virtual std::optional<std::string> GetOriginatingSystem() const = 0;
  // No value clears (true); a blank text is refused (false, unchanged).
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
  ComponentImpl() = default;
  // Stores the three values as given, unchecked.
  ComponentImpl(const bcfcommon::Guid& ifcGuid,
                const std::optional<std::string>& originatingSystem,
                const std::optional<std::string>& authoringToolId)
      : ifc_guid_(ifcGuid),
        originating_system_(originatingSystem),
        authoring_tool_id_(authoringToolId) {}
  // The same, taking the texts over.
  ComponentImpl(const bcfcommon::Guid& ifcGuid,
                std::optional<std::string>&& originatingSystem,
                std::optional<std::string>&& authoringToolId)
      : ifc_guid_(ifcGuid),
        originating_system_(std::move(originatingSystem)),
        authoring_tool_id_(std::move(authoringToolId)) {}
  ComponentImpl(const ComponentImpl&) = default;
  ComponentImpl& operator=(const ComponentImpl&) = default;
  // Copies the three members through the interface, unchecked.
  explicit ComponentImpl(const Component& other);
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
  // no Guid gives nil without a report; present texts are kept as they are.
  static bcfcommon::ReadResult<Component> ReadXml(
      const pugi::xml_node& element);

  // Appends one Component to parent. A nil IFC GUID is left out and makes
  // the result false; absent or blank texts are left out silently.
  [[nodiscard]] bool WriteXml(pugi::xml_node parent) const;

 private:
  bcfcommon::Guid ifc_guid_;
  std::optional<std::string> originating_system_;
  std::optional<std::string> authoring_tool_id_;
};

// A new list of ComponentImpl copies; null stays null.
ComponentList CopyComponents(const ComponentList& source);

// Replaces target's entries by copies of source's.
void AssignComponents(ComponentList& target, const ComponentList& source);

// Appends a copy and returns the list's length before the append.
uint32_t AddComponent(ComponentList& list, const Component& component);

// As CopyComponents, for a list of any model whose components answer
// GetIfcGuid, GetOriginatingSystem and GetAuthoringToolId; each entry is
// read only through those operations, unchecked. Null stays null.
template <typename OtherList>
ComponentList CloneComponents(const OtherList& source) {
  ComponentList copy;
  copy.reserve(source.size());
  for (const auto& entry : source) {
    if (entry) {
      copy.push_back(std::make_unique<ComponentImpl>(
          entry->GetIfcGuid(), entry->GetOriginatingSystem(),
          entry->GetAuthoringToolId()));
    } else {
      copy.push_back(nullptr);
    }
  }
  return copy;
}

// Reads the Component children of element in document order; every
// component read goes into the list, and each one not read whole clears
// ok.
void ReadComponentList(const pugi::xml_node& element, ComponentList& out,
                       bool& ok);

// Writes each component of list into element, in order; a null entry or a
// component not written whole clears the result.
[[nodiscard]] bool WriteComponentList(pugi::xml_node element, const ComponentList& list);

}  // namespace bcf30

#endif  // BCF_BCF30_COMPONENT_H_
