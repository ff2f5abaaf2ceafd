/*
 * Covers the 1.0 component: its IFC Guid can start out nil but cannot be set to nil, its two texts
 * are optional and unchecked, and copies take all three values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bcf/bcf10/Component.h"
#include "bcf/common/Guid.h"

namespace bcf10 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// ParseGuid also reads the 22 character IFC form, which is used here instead of the hyphenated
// one.
const Guid kElement = ParseGuid("0uH3Yy8TL8ZO_Ldh9$6k2z");

TEST(ComponentTest, IfcGuidIsNeverSetToNil) {
  EXPECT_EQ(Component::Create(Guid()), nullptr);
  auto component = Component::Create(kElement);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetIfcGuid(), kElement);
  EXPECT_EQ(component->GetOriginatingSystem(), std::nullopt);

  // The refused call must leave the earlier Guid untouched, not clear it.
  EXPECT_FALSE(component->SetIfcGuid(Guid()));
  EXPECT_EQ(component->GetIfcGuid(), kElement);
}

TEST(ComponentTest, TextSettersTakeAnyText) {
  for (const std::string text : {"", " ", "Tool"}) {
    SCOPED_TRACE("'" + text + "'");
    ComponentImpl component;
    EXPECT_TRUE(component.SetOriginatingSystem(text));
    EXPECT_EQ(component.GetOriginatingSystem(), text);
    EXPECT_TRUE(component.SetAuthoringToolId(text));
    EXPECT_EQ(component.GetAuthoringToolId(), text);
    // Clearing needs std::nullopt: an empty text is a value and is returned as one.
    EXPECT_TRUE(component.SetOriginatingSystem(std::nullopt));
    EXPECT_TRUE(component.SetAuthoringToolId(std::nullopt));
    EXPECT_EQ(component.GetOriginatingSystem(), std::nullopt);
    EXPECT_EQ(component.GetAuthoringToolId(), std::nullopt);
  }
}

TEST(ComponentTest, CopiesTakeTheThreeValues) {
  ComponentImpl source;
  source.SetIfcGuid(kElement);
  source.SetOriginatingSystem(std::string("System"));
  source.SetAuthoringToolId(std::string("42"));
  // Through the cast the source is seen as a Component, so the constructor taking the interface
  // runs instead of the copy constructor.
  ComponentImpl through(static_cast<const Component&>(source));
  ComponentImpl assigned;
  assigned = source;
  for (const ComponentImpl* c : {&through, &assigned}) {
    EXPECT_EQ(c->GetIfcGuid(), kElement);
    EXPECT_EQ(c->GetOriginatingSystem(), "System");
    EXPECT_EQ(c->GetAuthoringToolId(), "42");
  }
}

}  // namespace
}  // namespace bcf10
