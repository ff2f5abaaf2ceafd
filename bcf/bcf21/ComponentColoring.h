// ComponentColoring: model elements that a BCF 2.1 view shows in one
// colour, given as six or eight hexadecimal digits (RGB or ARGB).
//
// Owned by its visualization info and used by one task at a time; the
// colour test keeps no state.

#ifndef BCF_BCF21_COMPONENTCOLORING_H_
#define BCF_BCF21_COMPONENTCOLORING_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "bcf/bcf21/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {

class ComponentColoring {
 public:
  // Null unless the colour is six or eight hexadecimal digits; otherwise
  // a colouring of that colour without components.
  static std::unique_ptr<ComponentColoring> Create(const std::string& color);

  virtual ~ComponentColoring() = default;

  virtual const ComponentList& GetComponents() const = 0;
  // Appends a copy; returns the list's length before the append.
  virtual uint32_t AddComponent(const Component& component) = 0;
  // False when index is not below the length; otherwise destroys that
  // entry and closes the gap.
  virtual bool RemoveComponent(uint32_t index) = 0;

  virtual const std::string& GetColor() const = 0;
  // Stores the text when the whole text is six or eight hexadecimal digits
  // of either case (true); otherwise false and the old colour stays.
  virtual bool SetColor(const std::string& color) = 0;

 protected:
  ComponentColoring() = default;
  ComponentColoring(const ComponentColoring&) = default;
  ComponentColoring& operator=(const ComponentColoring&) = default;
};

using ComponentColoringList = bcfcommon::OwnerList<ComponentColoring>;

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
  // A 3.0 colouring: its components converted in order (null stays null)
  // and its colour without the colour test.
  explicit ComponentColoringImpl(const bcf30::ComponentColoring& source);
  ~ComponentColoringImpl() override = default;

  const ComponentList& GetComponents() const override { return components_; }
  // The list itself, for a conversion that takes it over entry by entry.
  ComponentList& MutableComponents() { return components_; }
  uint32_t AddComponent(const Component& component) override;
  bool RemoveComponent(uint32_t index) override;
  const std::string& GetColor() const override { return color_; }
  bool SetColor(const std::string& color) override;

  // Reads a Color element: its "Color" attribute as it stands (no colour
  // test; a missing one clears ok) and every Component child in order.
  static bcfcommon::ReadResult<ComponentColoring> ReadXml(
      const pugi::xml_node& element);

 private:
  ComponentList components_;
  std::string color_;
};

// Appends a Color element for any colouring, read through its interface:
// the attribute "Color" when the colour passes the colour test (else left
// out, false), then one Component per component (a null entry or one not
// written whole makes the result false).
[[nodiscard]] bool WriteComponentColoring(pugi::xml_node parent,
                                          const ComponentColoring& coloring);

}  // namespace bcf21

#endif  // BCF_BCF21_COMPONENTCOLORING_H_
