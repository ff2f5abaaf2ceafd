/*
 * Exercises the visibility part of a viewpoint's components: a default flag, optional view setup
 * hints and a list of exceptions. Values go through the setters or constructors, out to a pugixml
 * element and back through ReadXml, and the tests compare both ends. False flags are expressed by
 * leaving the attribute out, so absence and false read back alike. Copies own their hints and
 * exceptions, so later changes to the source must not reach them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bcf/bcf30/ComponentVisibility.h"
#include "tests/bcf30/VisualizationTestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::ParseGuid;

const bcfcommon::Guid kA = ParseGuid("1bbI761TbBCOoIa5Kt6PXt");
const bcfcommon::Guid kB = ParseGuid("1m5wAJelDFdhn6qBdOGjos");

TEST(ViewSetupHintsTest, OnlyTrueHintsAreWrittenAndReadBack) {
  struct Case {
    bool spaces, boundaries, openings;
    std::vector<std::string> attributes;
  } cases[] = {
      {true, false, true, {"SpacesVisible", "OpeningsVisible"}},
      {false, false, false, {}},
      {true,
       true,
       true,
       {"SpacesVisible", "SpaceBoundariesVisible", "OpeningsVisible"}},
  };
  // For {true, false, true} two attributes are written, and the missing third one must come back
  // as false.
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ViewSetupHintsImpl hints(c.spaces, c.boundaries, c.openings);
    EXPECT_TRUE(hints.WriteXml(doc.append_child("Visibility")));
    pugi::xml_node element = doc.first_child().child("ViewSetupHints");
    std::vector<std::string> attributes;
    for (pugi::xml_attribute a : element.attributes()) {
      attributes.push_back(a.name());
      EXPECT_STREQ(a.value(), "true");
    }
    // Comparing vectors fixes the order of the attributes as well as their names.
    EXPECT_EQ(attributes, c.attributes);
    bcfcommon::ReadResult<ViewSetupHints> read =
        ViewSetupHintsImpl::ReadXml(element);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.object->GetSpacesVisible(), c.spaces);
    EXPECT_EQ(read.object->GetSpaceBoundariesVisible(), c.boundaries);
    EXPECT_EQ(read.object->GetOpeningsVisible(), c.openings);
  }
}

TEST(ViewSetupHintsTest, BooleanTexts) {
  pugi::xml_document doc;
  // Reading is more lenient than writing, which produces just "true". Here "True" and "yes" count
  // as true and "0" as false, and the unusual spellings do not lower ok.
  bcfcommon::ReadResult<ViewSetupHints> read = ViewSetupHintsImpl::ReadXml(
      ParseXml(doc,
               "<ViewSetupHints SpacesVisible=\"True\" "
               "SpaceBoundariesVisible=\"0\" OpeningsVisible=\"yes\"/>"));
  EXPECT_TRUE(read.ok);
  EXPECT_TRUE(read.object->GetSpacesVisible());
  EXPECT_FALSE(read.object->GetSpaceBoundariesVisible());
  EXPECT_TRUE(read.object->GetOpeningsVisible());
}

TEST(ComponentVisibilityTest, EmptyVisibilityWritesEmptyExceptions) {
  std::unique_ptr<ComponentVisibility> visibility =
      ComponentVisibility::Create();
  // A new visibility hides by default and has no hints object at all, which differs from hints
  // whose three flags are false.
  EXPECT_FALSE(visibility->GetDefaultVisibility());
  EXPECT_FALSE(visibility->GetViewSetupHints());
  pugi::xml_document doc;
  // The implementation is built from the interface, so it has to fetch everything through the
  // public getters.
  ComponentVisibilityImpl impl(*visibility);
  EXPECT_TRUE(impl.WriteXml(doc.append_child("Components")));
  pugi::xml_node element = doc.first_child().child("Visibility");
  // The default of false is written as no attribute, in the same way as a false hint.
  EXPECT_FALSE(element.first_attribute());
  EXPECT_EQ(ChildNames(element), std::vector<std::string>{"Exceptions"});
  // The Exceptions element is present even with nothing to put in it, whereas ViewSetupHints is
  // left out when there are no hints.
  EXPECT_FALSE(element.child("Exceptions").first_child());

  bcfcommon::ReadResult<ComponentVisibility> read =
      ComponentVisibilityImpl::ReadXml(element);
  EXPECT_TRUE(read.ok);
  EXPECT_FALSE(read.object->GetDefaultVisibility());
  EXPECT_TRUE(read.object->GetExceptions().empty());
}

TEST(ComponentVisibilityTest, FullVisibilityRoundTrip) {
  ComponentVisibilityImpl visibility;
  visibility.SetDefaultVisibility(true);
  ViewSetupHintsImpl hints(true, false, false);
  // The argument points to a local variable, so the setter cannot take ownership of it and has to
  // keep hints of its own.
  visibility.SetViewSetupHints(&hints);
  // The return value is the index of the added exception, here 0 and then 1.
  EXPECT_EQ(visibility.AddException(ComponentImpl(kA, "Sys", std::nullopt)),
            0u);
  EXPECT_EQ(visibility.AddException(ComponentImpl(kB, std::nullopt, "7")), 1u);

  pugi::xml_document doc;
  EXPECT_TRUE(visibility.WriteXml(doc.append_child("Components")));
  pugi::xml_node element = doc.first_child().child("Visibility");
  EXPECT_STREQ(element.attribute("DefaultVisibility").value(), "true");
  // The order of the children is part of the check: hints come before exceptions, although a
  // caller may set them in either order.
  EXPECT_EQ(ChildNames(element),
            (std::vector<std::string>{"ViewSetupHints", "Exceptions"}));
  bcfcommon::ReadResult<ComponentVisibility> read =
      ComponentVisibilityImpl::ReadXml(element);
  EXPECT_TRUE(read.ok);
  bcf30test::ExpectSameVisibility(read.object.get(), &visibility);
}

TEST(ComponentVisibilityTest, ReadingKeepsIncompleteExceptions) {
  pugi::xml_document doc;
  // The first Component lacks its IfcGuid. That lowers ok for the whole visibility, but the
  // default flag and both entries are still delivered.
  bcfcommon::ReadResult<ComponentVisibility> read =
      ComponentVisibilityImpl::ReadXml(
          ParseXml(doc,
                   "<Visibility DefaultVisibility=\"true\"><Exceptions>"
                   "<Component/><Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/>"
                   "</Exceptions></Visibility>"));
  EXPECT_FALSE(read.ok);
  EXPECT_TRUE(read.object->GetDefaultVisibility());
  EXPECT_FALSE(read.object->GetViewSetupHints());
  ASSERT_EQ(read.object->GetExceptions().size(), 2u);
  // The incomplete entry keeps index 0, so the complete one stays at index 1 as in the XML.
  EXPECT_EQ(read.object->GetExceptions()[1]->GetIfcGuid(), kA);
}

TEST(ComponentVisibilityTest, RemoveAndCopy) {
  ComponentVisibilityImpl visibility;
  visibility.AddException(bcf30test::WithGuid(kA));
  visibility.AddException(bcf30test::WithGuid(kB));
  // With two exceptions the valid indexes are 0 and 1. Index 2 equals the size and is refused
  // without changing the list.
  EXPECT_FALSE(visibility.RemoveException(2));
  EXPECT_EQ(visibility.GetExceptions().size(), 2u);

  ViewSetupHintsImpl hints(false, true, false);
  visibility.SetViewSetupHints(&hints);
  ComponentVisibilityImpl copy(visibility);
  // Comparing addresses shows that the hints were cloned. Sharing them would tie the copy to later
  // changes in the source.
  EXPECT_NE(copy.GetViewSetupHints().get(),
            visibility.GetViewSetupHints().get());
  bcf30test::ExpectSameVisibility(&copy, &visibility);

  // Removing index 0 moves kB from index 1 to 0, so a caller removing several entries must allow
  // for the shift. The copy still has both.
  EXPECT_TRUE(visibility.RemoveException(0));
  ASSERT_EQ(visibility.GetExceptions().size(), 1u);
  EXPECT_EQ(visibility.GetExceptions()[0]->GetIfcGuid(), kB);
  EXPECT_EQ(copy.GetExceptions().size(), 2u);

  // A null pointer is the way to remove the hints.
  visibility.SetViewSetupHints(nullptr);
  EXPECT_FALSE(visibility.GetViewSetupHints());
  EXPECT_TRUE(copy.GetViewSetupHints());

  // The copy now has more than its source, two exceptions against one and hints against none.
  // Assignment must take these away, not merge the two states.
  copy = visibility;
  bcf30test::ExpectSameVisibility(&copy, &visibility);
}

}  // namespace
}  // namespace bcf30
