// ComponentColoring: model elements that a BCF 3.0 view shows in one
// colour, given as six or eight hexadecimal digits (RGB or ARGB).
//
// Owned by its visualization info and used by one task at a time; the
// colour test keeps no state.

#ifndef BCF_BCF30_COMPONENTCOLORING_H_
#define BCF_BCF30_COMPONENTCOLORING_H_

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bcf/bcf30/Component.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {
class ComponentColoring;
}  // namespace bcf21

namespace bcf30 {

class ComponentColoring {
 public:
  virtual ~ComponentColoring() = default;

  virtual const ComponentList& GetComponents() const = 0;
  // Appends a copy; returns the list's length before the append.
  virtual uint32_t AddComponent(const Component& component) = 0;
  // False when index is not below the length; otherwise destroys that
  // entry and closes the gap.
  virtual bool RemoveComponent(uint32_t index) = 0;

  virtual const std::string& GetColor() const = 0;
  // Stores the text when bcfcommon::IsColorText holds (true); otherwise false and the
  // old colour stays.
  virtual bool SetColor(const std::string& color) = 0;

 protected:
  ComponentColoring() = default;
  ComponentColoring(const ComponentColoring&) = default;
  ComponentColoring& operator=(const ComponentColoring&) = default;
};

using ComponentColoringList = std::vector<std::unique_ptr<ComponentColoring>>;

class ComponentColoringImpl : public ComponentColoring {
 public:
  ComponentColoringImpl() = default;
  // Stores the colour unchecked, with no components.
  explicit ComponentColoringImpl(std::string color)
      : color_(std::move(color)) {}
  // Deep copies; the colour is copied as it is, without the colour test.
  ComponentColoringImpl(const ComponentColoringImpl& other);
  ComponentColoringImpl& operator=(const ComponentColoringImpl& other);
  explicit ComponentColoringImpl(const ComponentColoring& other);
  // A 2.1 colouring: its components in order (null stays null) and its
  // colour without the colour test.
  explicit ComponentColoringImpl(const bcf21::ComponentColoring& coloring);
  ~ComponentColoringImpl() override = default;

  const ComponentList& GetComponents() const override { return components_; }
  uint32_t AddComponent(const Component& component) override;
  bool RemoveComponent(uint32_t index) override;
  const std::string& GetColor() const override { return color_; }
  bool SetColor(const std::string& color) override;

  // Replaces the components by the given list as it is (readers and
  // conversions).
  void SetComponentList(ComponentList components) {
    components_ = std::move(components);
  }

  // Reads a Color element. The attribute Color is required (kept without
  // the colour test). The components are read from the Components wrapper
  // as the published schema nests them, and also from Component children
  // standing directly in Color, as some writers put them.
  static bcfcommon::ReadResult<ComponentColoring> ReadXml(
      const pugi::xml_node& element);

  // Appends Color to parent (the Coloring element): the attribute Color
  // when the text passes the colour test, then Components holding one
  // Component per component. A colour left out, or a null or incomplete
  // component, makes the result false.
  [[nodiscard]] bool WriteXml(pugi::xml_node parent) const;

 private:
  ComponentList components_;
  std::string color_;
};

// Appends Color for any colouring, read through the interface (as
// ComponentColoringImpl::WriteXml).
[[nodiscard]] bool WriteComponentColoring(pugi::xml_node parent,
                            const ComponentColoring& coloring);

// Deep copies, entry by entry; null stays null.
ComponentColoringList CopyComponentColorings(
    const ComponentColoringList& source);

// Replaces target's entries by copies of source's.
void AssignComponentColorings(ComponentColoringList& target,
                              const ComponentColoringList& source);

}  // namespace bcf30

#endif  // BCF_BCF30_COMPONENTCOLORING_H_
