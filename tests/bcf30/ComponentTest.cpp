/*
 * Exercises a single component and the list helpers built on it: creation, setters, writing to and
 * reading from pugixml nodes, and copying. The setters refuse a nil Guid and blank texts, but
 * constructed and read components can still hold such values, so several tests begin in states
 * that no setter would produce. Writing and reading each report completeness through a flag, and
 * an incomplete component lowers that flag without stopping the work on the rest of a list. Lists
 * may contain null entries, which copying must preserve and writing must skip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf30/Component.h"
#include "tests/bcf30/VisualizationTestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

const Guid kOne = ParseGuid("00000000-0000-0000-0000-000000000001");
// This is the 22-character IFC spelling, while kOne uses the hyphenated one. ParseGuid takes both,
// so tests can compare values without caring which spelling the XML had.
const Guid kWall = ParseGuid("1bbI761TbBCOoIa5Kt6PXt");

TEST(ComponentTest, FactoryAndGuidSetterRefuseNil) {
  EXPECT_EQ(Component::Create(Guid()), nullptr);
  std::unique_ptr<Component> component = Component::Create(kWall);
  ASSERT_TRUE(component);
  EXPECT_EQ(component->GetIfcGuid(), kWall);
  EXPECT_EQ(component->GetOriginatingSystem(), std::nullopt);
  EXPECT_EQ(component->GetAuthoringToolId(), std::nullopt);
  // A refused nil must leave the earlier Guid in place, which the next check confirms. Otherwise a
  // failed call would turn a complete component into one that cannot be written completely.
  EXPECT_FALSE(component->SetIfcGuid(Guid()));
  EXPECT_EQ(component->GetIfcGuid(), kWall);
  EXPECT_TRUE(component->SetIfcGuid(kOne));
  EXPECT_EQ(component->GetIfcGuid(), kOne);
}

TEST(ComponentTest, OptionalTextSetters) {
  struct Case {
    const char* name;
    std::optional<std::string> value;
    bool accepted;
    // What both fields hold after the call. Each starts at "old", so "old" here means that the
    // refused value changed nothing.
    std::optional<std::string> after;
  } cases[] = {
      {"text", "Modeller", true, "Modeller"},
      {"one space", " ", false, "old"},
      {"empty", "", false, "old"},
      {"tabs and line feeds", "\t\n", false, "old"},
      {"absent clears", std::nullopt, true, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case needs a new component, since the value left by one case would hide a refusal in
    // the next.
    ComponentImpl component;
    ASSERT_TRUE(component.SetOriginatingSystem("old"));
    ASSERT_TRUE(component.SetAuthoringToolId("old"));
    EXPECT_EQ(component.SetOriginatingSystem(c.value), c.accepted) << c.name;
    EXPECT_EQ(component.GetOriginatingSystem(), c.after) << c.name;
    EXPECT_EQ(component.SetAuthoringToolId(c.value), c.accepted) << c.name;
    EXPECT_EQ(component.GetAuthoringToolId(), c.after) << c.name;
  }
}

TEST(ComponentTest, Writing) {
  pugi::xml_document doc;
  pugi::xml_node parent = doc.append_child("Selection");

  ComponentImpl nil;
  // A nil Guid makes the write report failure, and the attribute is left out rather than filled
  // with a nil value.
  EXPECT_FALSE(nil.WriteXml(parent));
  EXPECT_FALSE(parent.last_child().attribute("IfcGuid"));

  ComponentImpl full(kOne, std::string("Sys"), std::string("42"));
  EXPECT_TRUE(full.WriteXml(parent));
  pugi::xml_node written = parent.last_child();
  // Written Guids take the IFC spelling whatever text they were parsed from. The number 1 in 22
  // base-64 digits is 21 zeros followed by a 1.
  EXPECT_STREQ(written.attribute("IfcGuid").value(), "0000000000000000000001");
  EXPECT_EQ(ChildNames(written),
            (std::vector<std::string>{"OriginatingSystem", "AuthoringToolId"}));
  EXPECT_STREQ(written.child("AuthoringToolId").text().get(), "42");

  // Blank texts that only a reader can store are left out silently.
  ComponentImpl blank(kOne, std::string(""), std::string("  "));
  // The result stays true because the two texts are optional, in contrast to the missing IfcGuid
  // above.
  EXPECT_TRUE(blank.WriteXml(parent));
  EXPECT_TRUE(ChildNames(parent.last_child()).empty());
}

TEST(ComponentTest, Reading) {
  struct Case {
    const char* name;
    const char* xml;
    // Only an absent attribute counts as an error. Text that is no Guid, such as "not a guid",
    // reads as nil with ok still true, so a caller who needs a usable Guid must test for nil as
    // well.
    bool ok;
    Guid guid;
    std::optional<std::string> system;
    std::optional<std::string> tool;
  } cases[] = {
      {"IFC text", "<Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"/>", true,
       kWall, std::nullopt, std::nullopt},
      {"canonical text",
       "<Component IfcGuid=\"00000000-0000-0000-0000-000000000001\"/>", true,
       kOne, std::nullopt, std::nullopt},
      {"no Guid text", "<Component IfcGuid=\"not a guid\"/>", true, Guid(),
       std::nullopt, std::nullopt},
      {"attribute missing", "<Component/>", false, Guid(), std::nullopt,
       std::nullopt},
      {"empty texts kept",
       "<Component IfcGuid=\"1bbI761TbBCOoIa5Kt6PXt\"><OriginatingSystem/>"
       "<AuthoringToolId> </AuthoringToolId></Component>",
       true, kWall, std::string(""),
       std::string("")},  // white space only is no text to the parser
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    bcfcommon::ReadResult<Component> read =
        ComponentImpl::ReadXml(ParseXml(doc, c.xml));
    // An object comes back even when ok is false, so a caller can keep what was readable.
    ASSERT_TRUE(read.object) << c.name;
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_EQ(read.object->GetIfcGuid(), c.guid) << c.name;
    EXPECT_EQ(read.object->GetOriginatingSystem(), c.system) << c.name;
    EXPECT_EQ(read.object->GetAuthoringToolId(), c.tool) << c.name;
  }
}

TEST(ComponentTest, ListWritingReportsNullAndIncompleteEntries) {
  ComponentList list;
  // The four entries are complete, null, without Guid, and complete. Both middle ones make the
  // write return false, but only the null one produces no element.
  AddComponent(list, bcf30test::WithGuid(kWall));
  list.push_back(nullptr);
  AddComponent(list, ComponentImpl());
  AddComponent(list, bcf30test::WithGuid(kOne));
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("Exceptions");
  EXPECT_FALSE(WriteComponentList(element, list));
  EXPECT_EQ(ChildNames(element).size(), 3u);  // the null entry is skipped

  // The flag is passed in as true and lowered by the reader.
  bool ok = true;
  ComponentList read;
  ReadComponentList(element, read, ok);
  EXPECT_FALSE(ok);  // the component without IfcGuid
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0]->GetIfcGuid(), kWall);
  EXPECT_TRUE(read[1]->GetIfcGuid().IsNil());
  // Skipping the null moves later entries forward: kOne was at index 3 in the list and comes back
  // at index 2. Indexes therefore do not survive a round trip when a list has null entries.
  EXPECT_EQ(read[2]->GetIfcGuid(), kOne);
}

// A component of another model: only the three getters are asked.
struct ForeignComponent {
  // There is no common base class with Component, so CloneComponents can rely only on the names
  // and results of these getters.
  Guid GetIfcGuid() const { return kOne; }
  std::optional<std::string> GetOriginatingSystem() const { return " "; }
  std::optional<std::string> GetAuthoringToolId() const { return "x"; }
};

TEST(ComponentTest, CopiesAndClonesAreDeep) {
  ComponentList list;
  EXPECT_EQ(AddComponent(list, ComponentImpl(kWall, "a", std::nullopt)), 0u);
  list.push_back(nullptr);
  // AddComponent returns the index of the new entry. The null at index 1 occupies a place, so this
  // one gets 2.
  EXPECT_EQ(AddComponent(list, ComponentImpl(kOne, std::nullopt, "b")), 2u);

  ComponentList copy = CopyComponents(list);
  bcf30test::ExpectSameComponents(copy, list);
  // Equal content is not enough: the entries must be separate objects, or the change below would
  // show through in the source list.
  EXPECT_NE(copy[0].get(), list[0].get());
  copy[0]->SetOriginatingSystem("changed");
  EXPECT_EQ(list[0]->GetOriginatingSystem(), "a");

  ComponentList target = CopyComponents(list);
  target.push_back(nullptr);
  // The target starts with four entries, one more than the source, so assignment has to drop the
  // surplus as well as copy the values.
  AssignComponents(target, list);
  bcf30test::ExpectSameComponents(target, list);

  std::vector<std::unique_ptr<ForeignComponent>> foreign;
  foreign.push_back(std::make_unique<ForeignComponent>());
  foreign.push_back(nullptr);
  ComponentList cloned = CloneComponents(foreign);
  ASSERT_EQ(cloned.size(), 2u);
  EXPECT_EQ(cloned[1], nullptr);
  EXPECT_EQ(cloned[0]->GetIfcGuid(), kOne);
  EXPECT_EQ(cloned[0]->GetOriginatingSystem(), " ");  // kept unchecked
  EXPECT_EQ(cloned[0]->GetAuthoringToolId(), "x");
}

}  // namespace
}  // namespace bcf30
