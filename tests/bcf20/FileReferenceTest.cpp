/*
 * Checks the setters, the factory and the converting constructors of the 2.0 header file
 * reference. Values go in through setters that either store them or refuse them and keep the old
 * state, and the tests read them back after both outcomes. The second test passes one set of
 * values from a 3.0 object to a 2.0 one and on through the interface to a copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "tests/support/ModelFixtures.h"

namespace bcf20 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::Date;

const Guid kProject = ParseGuid("0b9c8f2c-3d3b-4a3e-9c59-6c1a0c4a6f10");
const Guid kReference = ParseGuid("11111111-2222-3333-4444-555555555555");

TEST(FileReferenceTest, SettersAndFactory) {
  FileReferenceImpl file;
  // A new file reference starts as external, whereas a document reference starts as not external.
  EXPECT_TRUE(file.GetIsExternal());
  EXPECT_FALSE(file.GetFilename());
  EXPECT_FALSE(file.GetReference());

  // Texts are stored as given, blank ones too.
  for (const std::string& text : {std::string(""), std::string("  "),
                                  std::string("../Estructura.ifc")}) {
    EXPECT_TRUE(file.SetFilename(text));
    EXPECT_EQ(file.GetFilename(), text);
    EXPECT_TRUE(file.SetReference(text));
    EXPECT_EQ(file.GetReference(), text);
  }
  EXPECT_TRUE(file.SetReference(std::nullopt));
  EXPECT_FALSE(file.GetReference());

  // The nil Guid is refused both while the field is empty and once it holds a value, and the
  // refused call leaves kProject in place. Clearing takes std::nullopt, which is accepted.
  EXPECT_FALSE(file.SetIfcProject(Guid()));
  EXPECT_TRUE(file.SetIfcProject(kProject));
  EXPECT_FALSE(file.SetIfcProject(Guid()));
  EXPECT_EQ(file.GetIfcProject(), kProject);
  EXPECT_TRUE(file.SetIfcProject(std::nullopt));
  EXPECT_FALSE(file.GetIfcProject());
  EXPECT_FALSE(file.SetIfcSpatialStructureElement(Guid()));
  EXPECT_FALSE(file.GetIfcSpatialStructureElement());

  // The default date is ignored: it neither fills an empty field nor clears one, so the date of
  // 2020 set next is still there after the second call.
  file.SetDate(bcfcommon::DefaultDateTime());
  EXPECT_FALSE(file.GetDate());
  file.SetDate(Date("2020-01-01T00:00:00Z"));
  file.SetDate(bcfcommon::DefaultDateTime());
  EXPECT_TRUE(file.GetDate());

  // A nil Guid in either position makes the factory return no object, while std::nullopt in the
  // same position is accepted.
  EXPECT_FALSE(FileReference::Create(Guid(), std::nullopt, true));
  EXPECT_FALSE(FileReference::Create(std::nullopt, Guid(), true));
  auto created = FileReference::Create(kProject, std::nullopt, false);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->GetIfcProject(), kProject);
  EXPECT_FALSE(created->GetIsExternal());
}

TEST(FileReferenceTest, FromBCF30AndCopies) {
  bcf30::FileReferenceImpl source;
  ASSERT_TRUE(source.SetFilename("Estructura.ifc"));
  ASSERT_TRUE(source.SetIfcProject(kProject));
  ASSERT_TRUE(source.SetIfcSpatialStructureElement(kReference));
  source.SetDate(Date("2020-01-01T00:00:00Z"));
  ASSERT_TRUE(source.SetReference("../Estructura.ifc"));
  source.SetIsExternal(false);
  FileReferenceImpl file(source);
  EXPECT_EQ(file.GetFilename(), "Estructura.ifc");
  EXPECT_EQ(file.GetIfcProject(), kProject);
  EXPECT_EQ(file.GetIfcSpatialStructureElement(), kReference);
  // Stops the test when there is no date, since the next check dereferences it.
  ASSERT_TRUE(file.GetDate());
  EXPECT_TRUE(bcfcommon::SameInstant(*file.GetDate(),
                                     Date("2020-01-01T00:00:00Z")));
  EXPECT_EQ(file.GetReference(), "../Estructura.ifc");
  EXPECT_FALSE(file.GetIsExternal());

  // Binding to the interface selects the constructor that takes a FileReference; passing file
  // itself would select the ordinary copy constructor instead.
  const FileReference& asInterface = file;
  FileReferenceImpl copy(asInterface);
  EXPECT_EQ(copy.GetReference(), "../Estructura.ifc");
  EXPECT_EQ(copy.GetIfcSpatialStructureElement(), kReference);
  EXPECT_FALSE(copy.GetIsExternal());
}

}  // namespace
}  // namespace bcf20
