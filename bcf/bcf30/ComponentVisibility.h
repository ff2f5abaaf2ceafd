// ComponentVisibility: which model elements a BCF 3.0 view shows. Elements
// are shown when DefaultVisibility is true, and the exceptions are the
// elements for which the opposite holds; optional view setup hints say
// whether spaces, space boundaries and openings are shown.
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF30_COMPONENTVISIBILITY_H_
#define BCF_BCF30_COMPONENTVISIBILITY_H_

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <utility>

#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ViewSetupHints.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {
class ComponentVisibility;
}  // namespace bcf21

namespace bcf30 {

class ComponentVisibility {
 public:
  // No hints, no exceptions, DefaultVisibility false.
  static std::unique_ptr<ComponentVisibility> Create();

  virtual ~ComponentVisibility() = default;

  // May be empty.
  virtual const std::unique_ptr<ViewSetupHints>& GetViewSetupHints() const = 0;
  // Null clears; otherwise stores a copy of the three values.
  virtual void SetViewSetupHints(const ViewSetupHints* hints) = 0;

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
  ComponentVisibilityImpl() = default;
  // Deep copies: hints into a new object, exceptions entry by entry.
  ComponentVisibilityImpl(const ComponentVisibilityImpl& other);
  ComponentVisibilityImpl& operator=(const ComponentVisibilityImpl& other);
  explicit ComponentVisibilityImpl(const ComponentVisibility& other);
  // A 2.1 visibility: its exceptions in order (null stays null) and its
  // DefaultVisibility; no hints (2.1 keeps them in the visualization
  // info).
  explicit ComponentVisibilityImpl(
      const bcf21::ComponentVisibility& visibility);
  ~ComponentVisibilityImpl() override = default;

  const std::unique_ptr<ViewSetupHints>& GetViewSetupHints() const override {
    return view_setup_hints_;
  }
  void SetViewSetupHints(const ViewSetupHints* hints) override;
  const ComponentList& GetExceptions() const override { return exceptions_; }
  uint32_t AddException(const Component& component) override;
  bool RemoveException(uint32_t index) override;
  bool GetDefaultVisibility() const override { return default_visibility_; }
  void SetDefaultVisibility(bool value) override {
    default_visibility_ = value;
  }

  // Replaces the exceptions by the given list as it is (readers and
  // conversions, which keep null and incomplete entries).
  void SetExceptionList(ComponentList exceptions) {
    exceptions_ = std::move(exceptions);
  }

  // Reads a Visibility element: DefaultVisibility, ViewSetupHints and
  // Exceptions are optional; a component not read whole clears ok.
  static bcfcommon::ReadResult<ComponentVisibility> ReadXml(
      const pugi::xml_node& element);

  // Appends Visibility to parent: DefaultVisibility "true" only when true,
  // the hints when held, and Exceptions always. A null or incomplete
  // exception makes the result false.
  [[nodiscard]] bool WriteXml(pugi::xml_node parent) const;

 private:
  void Assign(const ComponentVisibility& other);

  std::unique_ptr<ViewSetupHints> view_setup_hints_;
  ComponentList exceptions_;
  bool default_visibility_ = false;
};

// Appends Visibility for any visibility, read through the interface (as
// ComponentVisibilityImpl::WriteXml).
[[nodiscard]] bool WriteComponentVisibility(pugi::xml_node parent,
                              const ComponentVisibility& visibility);

}  // namespace bcf30

#endif  // BCF_BCF30_COMPONENTVISIBILITY_H_
