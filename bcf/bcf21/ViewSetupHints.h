// ViewSetupHints: whether a BCF 2.1 view shows spaces, space boundaries and
// openings. Owned by the visualization info. A plain value used by one
// task at a time.

#ifndef BCF_BCF21_VIEWSETUPHINTS_H_
#define BCF_BCF21_VIEWSETUPHINTS_H_

#include <memory>

#include <pugixml.hpp>

#include "bcf/bcf30/ViewSetupHints.h"
#include "bcf/common/ReadResult.h"

namespace bcf21 {

class ViewSetupHints {
 public:
  // All three false.
  static std::unique_ptr<ViewSetupHints> Create();

  virtual ~ViewSetupHints() = default;

  // The setters store the value as given.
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
  // The three values of 3.0 hints.
  explicit ViewSetupHintsImpl(const bcf30::ViewSetupHints& source);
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

  // Reads a ViewSetupHints element: each of "SpacesVisible",
  // "SpaceBoundariesVisible" and "OpeningsVisible" is false when absent,
  // which the published schema allows; never incomplete.
  static bcfcommon::ReadResult<ViewSetupHints> ReadXml(
      const pugi::xml_node& element);

 private:
  bool spaces_visible_ = false;
  bool space_boundaries_visible_ = false;
  bool openings_visible_ = false;
};

// Appends a ViewSetupHints element with its three attributes, "true" or
// "false", for any hints; always true.
[[nodiscard]] bool WriteViewSetupHints(pugi::xml_node parent,
                                       const ViewSetupHints& hints);

}  // namespace bcf21

#endif  // BCF_BCF21_VIEWSETUPHINTS_H_
