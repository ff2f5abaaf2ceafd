/*
 * Tests a colour paired with a list of components, through the setters, the XML writer and reader,
 * and the copy functions. SetColor and WriteXml apply the colour rule, while the constructor, the
 * reader and copying take the text as it is. An object may therefore hold a colour that it cannot
 * write, and several tests build one on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/common/Text.h"
#include "tests/bcf30/VisualizationTestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::ParseGuid;

// Given in the 22-character IFC form, the same text the IfcGuid attributes use in the reading
// cases below.
const bcfcommon::Guid kA = ParseGuid("1bbI761TbBCOoIa5Kt6PXt");
const bcfcommon::Guid kB = ParseGuid("1m5wAJelDFdhn6qBdOGjos");

// Accepted are exactly 6 or 8 hexadecimal digits in either case. The refused rows include the
// lengths 5, 7 and 10, a leading "#", and blanks at either end, as nothing is trimmed.
TEST(ComponentColoringTest, ColorRule) {
  struct Case {
    std::string color;
    bool accepted;
  } cases[] = {
      {"FF00AA", true},
      {"ff00aa", true},
      {"80FF00AA", true},
      {"09afAF", true},
      {"#FF00AA", false},
      {"FF00A", false},
      {"FF00AA0", false},
      {"FF00AA0011", false},
      {"", false},
      {"GG00AA", false},
      {"FF00AA ", false},
      {" FF00AA", false},
      {"red", false},
      {std::string("FF00A\0", 6), false},
      {std::string(200000, 'F'), false},
  };
  for (const Case& c : cases) {
    ComponentColoringImpl coloring;
    // Starting from a known valid colour makes a refusal visible: the old value must still be
    // there afterwards.
    ASSERT_TRUE(coloring.SetColor("000000"));
    // The message is cut to 12 characters because one case is 200000 characters long.
    EXPECT_EQ(coloring.SetColor(c.color), c.accepted) << c.color.substr(0, 12);
    EXPECT_EQ(coloring.GetColor(), c.accepted ? c.color : "000000");
    EXPECT_EQ(bcfcommon::IsColorText(c.color), c.accepted);
  }
}

TEST(ComponentColoringTest, WritesThePublishedNesting) {
  ComponentColoringImpl coloring;
  ASSERT_TRUE(coloring.SetColor("FF0000"));
  coloring.AddComponent(bcf30test::WithGuid(kA));
  coloring.AddComponent(bcf30test::WithGuid(kB));
  pugi::xml_document doc;
  // The writer is given the Coloring parent and creates the Color element itself, whereas ReadXml
  // below expects that Color element.
  EXPECT_TRUE(coloring.WriteXml(doc.append_child("Coloring")));
  pugi::xml_node color = doc.first_child().child("Color");
  EXPECT_STREQ(color.attribute("Color").value(), "FF0000");
  EXPECT_EQ(ChildNames(color), std::vector<std::string>{"Components"});
  EXPECT_EQ(ChildNames(color.child("Components")),
            (std::vector<std::string>{"Component", "Component"}));

  bcfcommon::ReadResult<ComponentColoring> read =
      ComponentColoringImpl::ReadXml(color);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetColor(), "FF0000");
  bcf30test::ExpectSameComponents(read.object->GetComponents(),
                                  coloring.GetComponents());
}

TEST(ComponentColoringTest, InvalidColorIsLeftOutButComponentsAreWritten) {
  // The constructor does not check the text, unlike SetColor, which would refuse "red".
  ComponentColoringImpl coloring("red");  // as a reader may hold it
  coloring.AddComponent(bcf30test::WithGuid(kA));
  pugi::xml_document doc;
  EXPECT_FALSE(coloring.WriteXml(doc.append_child("Coloring")));
  pugi::xml_node color = doc.first_child().child("Color");
  EXPECT_FALSE(color.attribute("Color"));
  // A refused colour costs only the attribute. The components are still written, though the result
  // is false.
  EXPECT_TRUE(color.child("Components").child("Component"));

  ComponentColoringImpl withNull;
  ASSERT_TRUE(withNull.SetColor("00FF00"));
  ComponentList list;
  // A null entry cannot be written as a component, so the write reports failure even though the
  // colour is valid.
  list.push_back(nullptr);
  withNull.SetComponentList(std::move(list));
  EXPECT_FALSE(withNull.WriteXml(doc.first_child()));
}

TEST(ComponentColoringTest, ReadsBothNestings) {
  struct Case {
    const char* name;
    const char* xml;
    // False when the colour or an IfcGuid is missing. An invalid colour such as "red" is kept and
    // not flagged.
    bool ok;
    std::string color;
    // Incomplete components count too: one without IfcGuid clears ok but stays in the list.
    size_t components;
  } cases[] = {
      {"published wrapper",
       "<Color Color=\"FF00AA\"><Components>"
       "<Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/>"
       "<Component IfcGuid=\"1m5wAJelDFdhn6qBdOGjos\"/>"
       "</Components></Color>",
       true, "FF00AA", 2},
      {"components directly in Color",
       "<Color Color=\"ff00aa\">"
       "<Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/></Color>",
       true, "ff00aa", 1},
      {"colour kept unchecked",
       "<Color Color=\"red\"><Components>"
       "<Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/></Components></Color>",
       true, "red", 1},
      {"colour missing",
       "<Color><Components><Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/>"
       "</Components></Color>",
       false, "", 1},
      {"component without IfcGuid",
       "<Color Color=\"FF00AA\"><Components><Component/></Components></Color>",
       false, "FF00AA", 1},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    bcfcommon::ReadResult<ComponentColoring> read =
        ComponentColoringImpl::ReadXml(ParseXml(doc, c.xml));
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_EQ(read.object->GetColor(), c.color) << c.name;
    EXPECT_EQ(read.object->GetComponents().size(), c.components) << c.name;
  }
}

TEST(ComponentColoringTest, ListOperationsAndCopies) {
  ComponentColoringImpl coloring("bad");
  for (int i = 0; i < 3; ++i) {
    coloring.AddComponent(bcf30test::WithGuid(kA));
  }
  // The result is the zero-based position of the new component: after three additions the fourth
  // lands at 3.
  EXPECT_EQ(coloring.AddComponent(ComponentImpl(kB, std::nullopt, "t")), 3u);
  // With four components the valid positions are 0 to 3, so 4 is refused and nothing is removed.
  EXPECT_FALSE(coloring.RemoveComponent(4));
  EXPECT_TRUE(coloring.RemoveComponent(0));
  EXPECT_EQ(coloring.GetComponents().size(), 3u);

  ComponentColoringImpl copy(coloring);
  EXPECT_EQ(copy.GetColor(), "bad");  // copied without the colour rule
  bcf30test::ExpectSameComponents(copy.GetComponents(),
                                  coloring.GetComponents());
  // The copy owns its own components, so equal content must sit at different addresses.
  EXPECT_NE(copy.GetComponents()[0].get(), coloring.GetComponents()[0].get());

  ComponentColoringList list;
  list.push_back(std::make_unique<ComponentColoringImpl>(coloring));
  list.push_back(nullptr);
  ComponentColoringList listCopy = CopyComponentColorings(list);
  // The null slot is kept, so the copy has two entries as well. The size is asserted because the
  // next lines index into it.
  ASSERT_EQ(listCopy.size(), 2u);
  EXPECT_EQ(listCopy[1], nullptr);
  EXPECT_EQ(listCopy[0]->GetColor(), "bad");
  ComponentColoringList target;
  AssignComponentColorings(target, list);
  EXPECT_EQ(target.size(), 2u);
}

}  // namespace
}  // namespace bcf30
