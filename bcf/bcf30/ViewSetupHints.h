// ViewSetupHints: whether a BCF 3.0 view shows spaces, space boundaries and
// openings. Part of a component visibility. A plain value used by one task
// at a time.

#ifndef BCF_BCF30_VIEWSETUPHINTS_H_
#define BCF_BCF30_VIEWSETUPHINTS_H_

#include <memory>
#include <pugixml.hpp>

#include "bcf/common/ReadResult.h"

namespace bcf21 {
class ViewSetupHints;
}  // namespace bcf21

namespace bcf30 {

class ViewSetupHints {
 public:
  // All three false.
  static std::unique_ptr<ViewSetupHints> Create();

  virtual ~ViewSetupHints() = default;

  virtual bool GetSpacesVisible() const = 0;
  virtual void SetSpacesVisible(bool value) = 0;
  virtual bool GetSpaceBoundariesVisible() const = 0;
  virtual void SetSpaceBoundariesVisible(bool value) = 0;
  virtual bool GetOpeningsVisible() const = 0;
  virtual void SetOpeningsVisible(bool value) = 0;

 protected:
  ViewSetupHints() = default;
  ViewSetupHints(const ViewSetupHints&) = default;
  ViewSetupHints& operator=(const ViewSetupHints&) = default;
};

class ViewSetupHintsImpl : public ViewSetupHints {
 public:
  ViewSetupHintsImpl() = default;
  ViewSetupHintsImpl(bool spaces, bool spaceBoundaries, bool openings)
      : spaces_visible_(spaces),
        space_boundaries_visible_(spaceBoundaries),
        openings_visible_(openings) {}
  ViewSetupHintsImpl(const ViewSetupHintsImpl&) = default;
  ViewSetupHintsImpl& operator=(const ViewSetupHintsImpl&) = default;
  explicit ViewSetupHintsImpl(const ViewSetupHints& other);
  // The three values of 2.1 hints.
  explicit ViewSetupHintsImpl(const bcf21::ViewSetupHints& hints);
  ~ViewSetupHintsImpl() override = default;

  bool GetSpacesVisible() const override { return spaces_visible_; }
  void SetSpacesVisible(bool value) override { spaces_visible_ = value; }
  bool GetSpaceBoundariesVisible() const override {
    return space_boundaries_visible_;
  }
  void SetSpaceBoundariesVisible(bool value) override {
    space_boundaries_visible_ = value;
  }
  bool GetOpeningsVisible() const override { return openings_visible_; }
  void SetOpeningsVisible(bool value) override { openings_visible_ = value; }

  // Reads a ViewSetupHints element; every attribute is optional (missing
  // is false) and ok is always true.
  static bcfcommon::ReadResult<ViewSetupHints> ReadXml(
      const pugi::xml_node& element);

  // Appends ViewSetupHints to parent with an attribute "true" for each
  // true value (false ones are left out). Always true.
  [[nodiscard]] bool WriteXml(pugi::xml_node parent) const;

 private:
  bool spaces_visible_ = false;
  bool space_boundaries_visible_ = false;
  bool openings_visible_ = false;
};

// Appends ViewSetupHints for any hints, read through the interface (as
// ViewSetupHintsImpl::WriteXml).
[[nodiscard]] bool WriteViewSetupHints(pugi::xml_node parent, const ViewSetupHints& hints);

}  // namespace bcf30

#endif  // BCF_BCF30_VIEWSETUPHINTS_H_
