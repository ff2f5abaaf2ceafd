// ComponentVisibility: which model elements a BCF 2.1 view shows. Elements
// are shown when DefaultVisibility is true, and the exceptions are the
// elements for which the opposite holds. (The view setup hints of 2.1
// belong to the visualization info.)
//
// Held by value in its visualization info and used by one task at a time.

#ifndef BCF_BCF21_COMPONENTVISIBILITY_H_
#define BCF_BCF21_COMPONENTVISIBILITY_H_

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "bcf/bcf21/Component.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {

class ComponentVisibility {
 public:
  // No exceptions, DefaultVisibility false.
  static std::unique_ptr<ComponentVisibility> Create();

  virtual ~ComponentVisibility() = default;

  virtual const ComponentList& GetExceptions() const = 0;
  // Appends a copy; returns the list's length before the append.
  virtual uint32_t AddException(const Component& component) = 0;
  // False when index is not below the length; otherwise destroys that
  // entry and closes the gap.
  virtual bool RemoveException(uint32_t index) = 0;

  virtual bool GetDefaultVisibility() const = 0;
  virtual void SetDefaultVisibility(bool value) = 0;

 protected:
  ComponentVisibility() = default;
  ComponentVisibility(const ComponentVisibility&) = default;
  ComponentVisibility& operator=(const ComponentVisibility&) = default;
};

class ComponentVisibilityImpl : public ComponentVisibility {
 public:
  // No exceptions, DefaultVisibility false.
  ComponentVisibilityImpl() = default;
  // No exceptions and the given DefaultVisibility.
  explicit ComponentVisibilityImpl(bool defaultVisibility)
      : default_visibility_(defaultVisibility) {}
  // Deep copies, exceptions entry by entry.
  ComponentVisibilityImpl(const ComponentVisibilityImpl& other);
  ComponentVisibilityImpl& operator=(const ComponentVisibilityImpl& other);
  ComponentVisibilityImpl(ComponentVisibilityImpl&&) = default;
  ComponentVisibilityImpl& operator=(ComponentVisibilityImpl&&) = default;
  explicit ComponentVisibilityImpl(const ComponentVisibility& other);
  // A 3.0 visibility: its exceptions converted in order (null stays null)
  // and its DefaultVisibility; its view setup hints are not taken here.
  explicit ComponentVisibilityImpl(const bcf30::ComponentVisibility& source);
  ~ComponentVisibilityImpl() override = default;

  const ComponentList& GetExceptions() const override { return exceptions_; }
  // The list itself, for a conversion that takes it over entry by entry.
  ComponentList& MutableExceptions() { return exceptions_; }
  uint32_t AddException(const Component& component) override;
  bool RemoveException(uint32_t index) override;
  bool GetDefaultVisibility() const override { return default_visibility_; }
  void SetDefaultVisibility(bool value) override {
    default_visibility_ = value;
  }

  // Reads a Visibility element: "DefaultVisibility" (false when absent,
  // which the published schema allows) and the components of its
  // "Exceptions"; a component not read whole clears ok.
  static bcfcommon::ReadResult<ComponentVisibilityImpl> ReadXml(
      const pugi::xml_node& element);

 private:
  ComponentList exceptions_;
  bool default_visibility_ = false;
};

// Appends a Visibility element for any visibility, read through its
// interface: "DefaultVisibility" always, then "Exceptions" when there is
// at least one (the schema wants a component in it). A null entry or a
// component not written whole makes the result false.
[[nodiscard]] bool WriteComponentVisibility(
    pugi::xml_node parent, const ComponentVisibility& visibility);

}  // namespace bcf21

#endif  // BCF_BCF21_COMPONENTVISIBILITY_H_
