/*
 * Tests a single component and the helpers that convert and copy component lists. The factory and
 * the GUID setter refuse nil, while conversion from bcf30 carries a nil GUID over. List helpers
 * keep the length, the order and the null entries, and build new objects, so editing a copy leaves
 * its source alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf21/Component.h"
#include "bcf/bcf30/Component.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcfcommon::Guid;
using OptionalText = std::optional<std::string>;

TEST(Bcf21ComponentTest, FactoryRefusesNil) {
  EXPECT_EQ(Component::Create(Guid()), nullptr);
  std::unique_ptr<Component> component = Component::Create(kGuidA);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetIfcGuid(), kGuidA);
  EXPECT_FALSE(component->GetOriginatingSystem());
  EXPECT_FALSE(component->GetAuthoringToolId());
}

TEST(Bcf21ComponentTest, Setters) {
  ComponentImpl component;
  EXPECT_TRUE(component.SetIfcGuid(kGuidA));
  // A refused nil GUID leaves the earlier one in place.
  EXPECT_FALSE(component.SetIfcGuid(Guid()));
  EXPECT_EQ(component.GetIfcGuid(), kGuidA);

  using Set = bool (Component::*)(const OptionalText&);
  using Get = OptionalText (Component::*)() const;
  // Pointers to members let both optional texts run through the same checks.
  const std::pair<Set, Get> texts[] = {
      {&Component::SetOriginatingSystem, &Component::GetOriginatingSystem},
      {&Component::SetAuthoringToolId, &Component::GetAuthoringToolId}};
  for (auto [set, get] : texts) {
    for (const char* text : {"", " \t", "Modeller"}) {
      // Empty and blank texts are stored as given; only nullopt means absent, so "" must read back
      // as a present value.
      EXPECT_TRUE((component.*set)(std::string(text)));
      EXPECT_EQ((component.*get)(), OptionalText(text));
    }
    EXPECT_TRUE((component.*set)(std::nullopt));
    EXPECT_FALSE((component.*get)());
  }
}

TEST(Bcf21ComponentTest, FromTheOtherVersionAndListsKeepEveryValueAndNullEntries) {
  // The nil GUID and the blank text pass through unchanged, since conversion does no checking.
  bcf30::ComponentImpl source(Guid(), std::string(" "), std::string("tool"));
  ComponentImpl component(source);
  EXPECT_TRUE(component.GetIfcGuid().IsNil());
  EXPECT_EQ(component.GetOriginatingSystem(), " ");
  EXPECT_EQ(component.GetAuthoringToolId(), "tool");

  bcf30::ComponentList list30;
  list30.push_back(std::make_unique<bcf30::ComponentImpl>(
      kGuidA, std::nullopt, std::nullopt));
  // The null sits between two real entries, so dropping it would shift the last one and fail the
  // index checks below.
  list30.push_back(nullptr);
  list30.push_back(std::make_unique<bcf30::ComponentImpl>(
      kGuidB, std::string("a"), std::nullopt));
  ComponentList list = ConvertComponents(list30);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->GetIfcGuid(), kGuidA);
  EXPECT_EQ(list[1], nullptr);
  EXPECT_EQ(list[2]->GetOriginatingSystem(), "a");

  ComponentList copy = CopyComponents(list);
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_NE(copy[0].get(), list[0].get());
  EXPECT_EQ(copy[1], nullptr);
  // Editing the copy and rereading the original shows that the two lists share no component.
  copy[2]->SetOriginatingSystem(std::string("b"));
  EXPECT_EQ(list[2]->GetOriginatingSystem(), "a");
}

}  // namespace
}  // namespace bcf21
