/*
 * Checks that a 2.1 project takes any id, that its name can hold any text or be cleared, and that
 * building one from a 3.0 project or from another 2.1 project carries both values over without
 * linking the two objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf21/Project.h"
#include "bcf/bcf30/Project.h"

namespace bcf21 {
namespace {

TEST(Bcf21ProjectTest, CreateTakesAnyIdAndNoName) {
  for (const char* id : {"", " ", "8f3c-project"}) {
    std::unique_ptr<Project> project = Project::Create(id);
    ASSERT_NE(project, nullptr) << id;
    EXPECT_EQ(project->GetProjectId(), id);
    EXPECT_FALSE(project->GetName());
  }
}

TEST(Bcf21ProjectTest, NameSetterStoresEveryTextAndClears) {
  ProjectImpl project("p");
  for (const char* name : {"", " \t", "Tower"}) {
    EXPECT_TRUE(project.SetName(std::string(name)));
    EXPECT_EQ(project.GetName(), std::optional<std::string>(name));
  }
  EXPECT_TRUE(project.SetName(std::nullopt));
  EXPECT_FALSE(project.GetName());
}

TEST(Bcf21ProjectTest, FromTheOtherVersionKeepsIdAndName) {
  bcf30::ProjectImpl source("0b7a-project");
  ASSERT_TRUE(source.SetName("Tower"));
  ProjectImpl project(source);
  EXPECT_EQ(project.GetProjectId(), "0b7a-project");
  EXPECT_EQ(project.GetName(), "Tower");

  bcf30::ProjectImpl unnamed("x");
  // A source without a name gives no name here either, not an empty text.
  EXPECT_FALSE(ProjectImpl(unnamed).GetName());
}

TEST(Bcf21ProjectTest, CopiesAreIndependent) {
  ProjectImpl project("p");
  project.SetName("a");
  // The cast makes this a copy from the interface type rather than from a ProjectImpl.
  ProjectImpl copy(static_cast<const Project&>(project));
  copy.SetName("b");
  EXPECT_EQ(copy.GetProjectId(), "p");
  EXPECT_EQ(project.GetName(), "a");
}

}  // namespace
}  // namespace bcf21
