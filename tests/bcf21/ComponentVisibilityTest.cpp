/*
 * Exercises the 2.1 visibility and view setup hint models in three ways: as plain stores of
 * values, as copies of each other and as results of converting their 3.0 counterparts. Each test
 * builds its own objects, so no state passes between tests. The conversions go through
 * constructors that take a bcf30 object, and the results are then read back through the getters.
 * Exceptions are held by pointer, which is why the copy checks look at addresses as well as
 * values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bcf/bcf21/ComponentVisibility.h"
#include "bcf/bcf21/ViewSetupHints.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/ViewSetupHints.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;

TEST(Bcf21ComponentVisibilityTest, DefaultsAndExceptions) {
  std::unique_ptr<ComponentVisibility> visibility =
      ComponentVisibility::Create();
  EXPECT_FALSE(visibility->GetDefaultVisibility());
  EXPECT_TRUE(visibility->GetExceptions().empty());
  visibility->SetDefaultVisibility(true);
  EXPECT_TRUE(visibility->GetDefaultVisibility());
  ComponentImpl component(kGuidA, std::nullopt, std::nullopt);
  // AddException returns the index of the entry it appends. The same component added again is a
  // second entry, so the results are 0 and 1, and 2 is the first index that RemoveException
  // refuses.
  EXPECT_EQ(visibility->AddException(component), 0u);
  EXPECT_EQ(visibility->AddException(component), 1u);
  EXPECT_FALSE(visibility->RemoveException(2));
  EXPECT_TRUE(visibility->RemoveException(1));
  EXPECT_EQ(visibility->GetExceptions().size(), 1u);
}

TEST(Bcf21ComponentVisibilityTest, FromTheOtherVersionLeavesTheHintsOut) {
  bcf30::ComponentVisibilityImpl source;
  source.SetDefaultVisibility(true);
  bcf30::ComponentList exceptions;
  exceptions.push_back(std::make_unique<bcf30::ComponentImpl>(
      kGuidB, std::nullopt, std::nullopt));
  // A null entry must survive the conversion and the copies in its place: the size stays 2 and
  // index 1 is still null.
  exceptions.push_back(nullptr);
  source.SetExceptionList(std::move(exceptions));
  bcf30::ViewSetupHintsImpl hints(true, true, true);
  source.SetViewSetupHints(&hints);

  ComponentVisibilityImpl visibility(source);
  EXPECT_TRUE(visibility.GetDefaultVisibility());
  ASSERT_EQ(visibility.GetExceptions().size(), 2u);
  EXPECT_EQ(visibility.GetExceptions()[0]->GetIfcGuid(), kGuidB);
  EXPECT_EQ(visibility.GetExceptions()[1], nullptr);

  ComponentVisibilityImpl assigned;
  assigned = visibility;
  // The cast to the interface selects the constructor that takes a ComponentVisibility, not the
  // implicit or declared copy constructor of the Impl class.
  ComponentVisibilityImpl copy(static_cast<const ComponentVisibility&>(
      visibility));
  for (const ComponentVisibilityImpl* v : {&assigned, &copy}) {
    EXPECT_TRUE(v->GetDefaultVisibility());
    ASSERT_EQ(v->GetExceptions().size(), 2u);
    // Different addresses show that the components themselves were copied, so the copies share no
    // component with their source.
    EXPECT_NE(v->GetExceptions()[0].get(), visibility.GetExceptions()[0].get());
    EXPECT_EQ(v->GetExceptions()[1], nullptr);
  }
}

TEST(Bcf21ViewSetupHintsTest, ValuesAreStoredAndConverted) {
  std::unique_ptr<ViewSetupHints> hints = ViewSetupHints::Create();
  EXPECT_FALSE(hints->GetSpacesVisible());
  EXPECT_FALSE(hints->GetSpaceBoundariesVisible());
  EXPECT_FALSE(hints->GetOpeningsVisible());
  hints->SetSpaceBoundariesVisible(true);
  EXPECT_TRUE(ViewSetupHintsImpl(*hints).GetSpaceBoundariesVisible());

  struct Case {
    // Each case sets one flag and leaves two clear, so a conversion that swapped two of them would
    // fail. With {true, false, false}, exchanging spaces and boundaries would give false where
    // true is expected.
    bool spaces, boundaries, openings;
  } cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  for (const Case& c : cases) {
    ViewSetupHintsImpl converted(
        bcf30::ViewSetupHintsImpl(c.spaces, c.boundaries, c.openings));
    EXPECT_EQ(converted.GetSpacesVisible(), c.spaces);
    EXPECT_EQ(converted.GetSpaceBoundariesVisible(), c.boundaries);
    EXPECT_EQ(converted.GetOpeningsVisible(), c.openings);
  }
}

}  // namespace
}  // namespace bcf21
