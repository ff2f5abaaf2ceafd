/*
 * Tests a colour paired with a list of components. The colour is checked by the setter and the
 * factory but not by the constructors, so converted or copied objects may hold text that SetColor
 * would refuse. Components are stored as copies in order and addressed by index, and null entries
 * survive conversion and copying.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bcf/bcf21/ComponentColoring.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;

TEST(Bcf21ComponentColoringTest, ColourSetterAndFactoryTakeSixOrEightHexDigits) {
  // Length and digits both count: "FFAA000" fails with seven digits, "GGAA00" on its letters, and
  // "#FFAA00" and " FFAA00" because nothing is stripped. Either letter case passes and is kept as
  // written.
  struct Case {
    const char* color;
    bool accepted;
  } cases[] = {
      {"FFAA00", true},    {"80FFAA00", true},  {"ffaa00", true},
      {"0a1B2c", true},    {"#FFAA00", false},  {"FFAA0", false},
      {"FFAA000", false},  {"FFAA0000FF", false}, {"red", false},
      {"GGAA00", false},   {"", false},         {" FFAA00", false},
  };
  for (const Case& c : cases) {
    // Starting from a known colour shows that a refused value leaves the old one untouched.
    ComponentColoringImpl coloring("000000");
    EXPECT_EQ(coloring.SetColor(c.color), c.accepted) << c.color;
    EXPECT_EQ(coloring.GetColor(), c.accepted ? c.color : "000000") << c.color;
    EXPECT_EQ(ComponentColoring::Create(c.color) != nullptr, c.accepted)
        << c.color;
  }
}

TEST(Bcf21ComponentColoringTest, ComponentsAreCopiedIn) {
  ComponentColoringImpl coloring;
  ComponentImpl component(kGuidA, std::nullopt, std::nullopt);
  EXPECT_EQ(coloring.AddComponent(component), 0u);
  // AddComponent returns the new index and accepts a component with a nil GUID.
  EXPECT_EQ(coloring.AddComponent(ComponentImpl()), 1u);
  // Changing the source after adding must not alter the stored copy.
  component.SetIfcGuid(kGuidB);
  EXPECT_EQ(coloring.GetComponents()[0]->GetIfcGuid(), kGuidA);
  EXPECT_TRUE(coloring.GetComponents()[1]->GetIfcGuid().IsNil());
  // With two entries the valid indexes are 0 and 1, so 2 is just past the end.
  EXPECT_FALSE(coloring.RemoveComponent(2));
  EXPECT_TRUE(coloring.RemoveComponent(0));
  EXPECT_EQ(coloring.GetComponents().size(), 1u);
}

TEST(Bcf21ComponentColoringTest, FromTheOtherVersionKeepsTheTextAndNullEntries) {
  bcf30::ComponentColoringImpl source("red");
  bcf30::ComponentList components;
  components.push_back(nullptr);
  components.push_back(std::make_unique<bcf30::ComponentImpl>(
      kGuidA, std::nullopt, std::nullopt));
  source.SetComponentList(std::move(components));
  ComponentColoringImpl coloring(source);
  EXPECT_EQ(coloring.GetColor(), "red");
  ASSERT_EQ(coloring.GetComponents().size(), 2u);
  EXPECT_EQ(coloring.GetComponents()[0], nullptr);
  EXPECT_EQ(coloring.GetComponents()[1]->GetIfcGuid(), kGuidA);

  ComponentColoringImpl copy(coloring);
  ComponentColoringImpl assigned;
  assigned = coloring;
  // Copy construction and assignment must both clone the components, keeping the null at index 0.
  for (const ComponentColoringImpl* c : {&copy, &assigned}) {
    EXPECT_EQ(c->GetColor(), "red");
    ASSERT_EQ(c->GetComponents().size(), 2u);
    EXPECT_EQ(c->GetComponents()[0], nullptr);
    EXPECT_NE(c->GetComponents()[1].get(), coloring.GetComponents()[1].get());
  }
}

}  // namespace
}  // namespace bcf21
