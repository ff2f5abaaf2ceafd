/*
 * Checks the colour rule of a 2.0 component, its defaults and setters, and how it is converted and
 * copied. Colour and IFC Guid are validated, and a refused value leaves the old one in place. The
 * texts for originating system and authoring tool accept anything, including no value. The
 * constructors that take another component carry its values over without repeating the setter
 * checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf20/Component.h"
#include "bcf/bcf30/Component.h"
#include "bcf/common/Guid.h"

namespace bcf20 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// ParseGuid also reads the 22 character form that IFC uses for its identifiers.
const Guid kWall = ParseGuid("1bbI761TbBCOoIa5Kt6PXt");

TEST(ComponentTest, ColorRule) {
  // A colour is one or more hex digits in either case. The length is free, so "f" and a 16 digit
  // text both pass, while a leading "#", a space or a trailing newline is refused.
  struct Case {
    const char* color;
    bool accepted;
  } cases[] = {
      {"abc", true},
      {"0123456789ABCDEF", true},
      {"f", true},
      {"FF0000", true},
      {"80ff00AA", true},
      {"", false},
      {"#FF0000", false},
      {"FF 000", false},
      {"zz", false},
      {"FF0000\n", false},
  };
  for (const Case& c : cases) {
    ComponentImpl component;
    // Starts from a known colour, so that a refused text can be seen to leave "1" in place.
    ASSERT_TRUE(component.SetColor("1"));
    EXPECT_EQ(component.SetColor(c.color), c.accepted) << c.color;
    EXPECT_EQ(component.GetColor(), c.accepted ? c.color : "1") << c.color;
    // The free function has to agree with the setter on each row.
    EXPECT_EQ(IsComponentColorText(c.color), c.accepted) << c.color;
  }
}

TEST(ComponentTest, DefaultsAndSetters) {
  ComponentImpl component;
  EXPECT_TRUE(component.GetIfcGuid().IsNil());
  EXPECT_FALSE(component.GetSelected());
  EXPECT_TRUE(component.GetVisible());
  EXPECT_EQ(component.GetColor(), "");
  EXPECT_FALSE(component.GetOriginatingSystem());

  EXPECT_FALSE(component.SetIfcGuid(Guid()));
  EXPECT_TRUE(component.SetIfcGuid(kWall));
  EXPECT_FALSE(component.SetIfcGuid(Guid()));
  EXPECT_EQ(component.GetIfcGuid(), kWall);
  // Texts are stored as given, the empty and blank ones too.
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(""), std::optional<std::string>(" "),
        std::optional<std::string>("Modeller"), std::optional<std::string>()}) {
    // Both setters succeed on every text here, and an empty text stays distinct from no value.
    EXPECT_TRUE(component.SetOriginatingSystem(text));
    EXPECT_EQ(component.GetOriginatingSystem(), text);
    EXPECT_TRUE(component.SetAuthoringToolId(text));
    EXPECT_EQ(component.GetAuthoringToolId(), text);
  }
  component.SetSelected(true);
  component.SetVisible(false);
  EXPECT_TRUE(component.GetSelected());
  EXPECT_FALSE(component.GetVisible());

  // Create refuses the nil Guid with a null result, although a default constructed ComponentImpl
  // holds one.
  EXPECT_FALSE(Component::Create(Guid()));
  std::unique_ptr<Component> created = Component::Create(kWall);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->GetIfcGuid(), kWall);
  EXPECT_TRUE(created->GetVisible());
  EXPECT_FALSE(created->GetSelected());
}

TEST(ComponentTest, FromBCF30AndCopies) {
  // The nil Guid is kept by the conversion, even though SetIfcGuid would refuse it.
  bcf30::ComponentImpl source(Guid(), std::string(""), std::string("42"));
  ComponentImpl converted(source);
  EXPECT_TRUE(converted.GetIfcGuid().IsNil());
  EXPECT_EQ(converted.GetOriginatingSystem(), "");
  EXPECT_EQ(converted.GetAuthoringToolId(), "42");
  // Selection, visibility and colour come out with the defaults of a new component.
  EXPECT_FALSE(converted.GetSelected());
  EXPECT_TRUE(converted.GetVisible());
  EXPECT_EQ(converted.GetColor(), "");

  converted.SetSelected(true);
  converted.SetVisible(false);
  ASSERT_TRUE(converted.SetColor("abc"));
  // The interface type selects the constructor that takes a Component instead of the copy
  // constructor. That one must copy all fields too, so non-default values are set first.
  const Component& asInterface = converted;
  ComponentImpl copy(asInterface);
  EXPECT_TRUE(copy.GetSelected());
  EXPECT_FALSE(copy.GetVisible());
  EXPECT_EQ(copy.GetColor(), "abc");
  EXPECT_EQ(copy.GetAuthoringToolId(), "42");
}

}  // namespace
}  // namespace bcf20
