/*
 * Exercises reading and writing of the Components element, which joins a selection, an optional
 * visibility and a list of colorings. ReadComponents fills one ComponentsContent from the child
 * elements in whatever order they occur, and WriteComponents produces them in a fixed order. Both
 * return a single flag that covers all parts. The tests concentrate on repeated, empty, unknown
 * and null parts, where the result is least obvious.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bcf/bcf30/Components.h"
#include "tests/bcf30/VisualizationTestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::ParseGuid;

const bcfcommon::Guid kA = ParseGuid("1bbI761TbBCOoIa5Kt6PXt");
const bcfcommon::Guid kB = ParseGuid("1m5wAJelDFdhn6qBdOGjos");
const bcfcommon::Guid kC = ParseGuid("3D9pjHJ0HCnggyepvsht8s");

// A repeated Selection or Coloring replaces the earlier one only if it has entries. With {kA, kB}
// first, an empty second element leaves {kA, kB}, while a second one holding kC leaves just {kC}
// and not all three.
TEST(ComponentsTest, RepeatedParts) {
  struct Case {
    const char* name;
    const char* xml;
    std::vector<bcfcommon::Guid> selection;
    std::vector<std::string> colors;
  } cases[] = {
      {"second Selection empty keeps the first",
       "<Components><Selection><Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/>"
       "<Component IfcGuid=\"1m5wAJelDFdhn6qBdOGjos\"/></Selection>"
       "<Selection/></Components>",
       {kA, kB},
       {}},
      {"second Selection replaces the first",
       "<Components><Selection><Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/>"
       "<Component IfcGuid=\"1m5wAJelDFdhn6qBdOGjos\"/></Selection>"
       "<Selection><Component IfcGuid=\"3D9pjHJ0HCnggyepvsht8s\"/>"
       "</Selection></Components>",
       {kC},
       {}},
      {"second Coloring empty keeps the first",
       "<Components><Coloring><Color Color=\"FF0000\"><Components>"
       "<Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/></Components></Color>"
       "</Coloring><Coloring/></Components>",
       {},
       {"FF0000"}},
      {"parts in any order, others ignored",
       "<Components><Coloring><Color Color=\"00FF00\"/>"
       "<Color Color=\"0000FF\"/></Coloring><Unknown/>"
       "<Selection><Component IfcGuid=\"3D9pjHJ0HCnggyepvsht8s\"/>"
       "</Selection></Components>",
       {kC},
       {"00FF00", "0000FF"}},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ComponentsContent content;
    // Neither repeated nor unknown elements count as errors, so every case expects true.
    EXPECT_TRUE(ReadComponents(ParseXml(doc, c.xml), content)) << c.name;
    // The sizes must match before the loop below may index both lists.
    ASSERT_EQ(content.selection.size(), c.selection.size()) << c.name;
    for (size_t i = 0; i < c.selection.size(); ++i) {
      EXPECT_EQ(content.selection[i]->GetIfcGuid(), c.selection[i]) << c.name;
    }
    ASSERT_EQ(content.coloring.size(), c.colors.size()) << c.name;
    for (size_t i = 0; i < c.colors.size(); ++i) {
      EXPECT_EQ(content.coloring[i]->GetColor(), c.colors[i]) << c.name;
    }
    // None of these inputs has a Visibility element, and the pointer stays null instead of
    // receiving a default object.
    EXPECT_FALSE(content.visibility) << c.name;
  }
}

TEST(ComponentsTest, LaterVisibilityReplacesAndFlagsJoin) {
  pugi::xml_document doc;
  ComponentsContent content;
  // The second Visibility holds a component without IfcGuid, which lowers the flag of the whole
  // read. The first one alone would be complete.
  EXPECT_FALSE(ReadComponents(
      ParseXml(doc,
               "<Components><Visibility DefaultVisibility=\"true\"/>"
               "<Visibility><Exceptions><Component/></Exceptions></Visibility>"
               "</Components>"),
      content));
  ASSERT_TRUE(content.visibility);
  // Nothing is carried over from the first Visibility: its "true" is lost because the second has
  // no DefaultVisibility attribute, which reads as false. This differs from Selection and
  // Coloring, where an empty repetition changes nothing.
  EXPECT_FALSE(content.visibility->GetDefaultVisibility());
  EXPECT_EQ(content.visibility->GetExceptions().size(), 1u);
}

TEST(ComponentsTest, WritingAlwaysHasSelectionAndColoring) {
  pugi::xml_document doc;
  // Empty lists still yield their elements and are no error. Only the visibility is optional, and
  // a null pointer leaves it out.
  EXPECT_TRUE(
      WriteComponents(doc.append_child("VisualizationInfo"), {}, nullptr, {}));
  pugi::xml_node components = doc.first_child().child("Components");
  EXPECT_EQ(ChildNames(components),
            (std::vector<std::string>{"Selection", "Coloring"}));

  ComponentList selection;
  AddComponent(selection, bcf30test::WithGuid(kA));
  ComponentVisibilityImpl visibility;
  ComponentColoringList coloring;
  coloring.push_back(std::make_unique<ComponentColoringImpl>("FF0000"));
  // The null entry produces no Color element but makes the write return false, so the caller
  // learns that the output is not the full list.
  coloring.push_back(nullptr);
  pugi::xml_document doc2;
  EXPECT_FALSE(WriteComponents(doc2.append_child("VisualizationInfo"),
                               selection, &visibility, coloring));
  components = doc2.first_child().child("Components");
  // Visibility belongs between the other two, whatever the order of the function's arguments or of
  // the calls that built them.
  EXPECT_EQ(ChildNames(components),
            (std::vector<std::string>{"Selection", "Visibility", "Coloring"}));
  EXPECT_EQ(ChildNames(components.child("Coloring")),
            std::vector<std::string>{"Color"});

  ComponentList withNull;
  withNull.push_back(nullptr);
  pugi::xml_document doc3;
  // Null entries in the selection lower the result in the same way as those in the coloring.
  EXPECT_FALSE(WriteComponents(doc3.append_child("V"), withNull, nullptr, {}));
}

}  // namespace
}  // namespace bcf30
