/*
 * Tests the 2.1 file reference: its defaults, what each kind of setter accepts, and conversion
 * from 3.0 followed by a copy. The setters follow three different rules: texts are stored as
 * given, a nil Guid is refused with false, and an unset date is ignored without a result. In all
 * three, nullopt clears the value. The last test sends one filled 3.0 object through the
 * conversion and then copies the result, so a value lost at either step shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf30/FileReference.h"
#include "tests/bcf21/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcfcommon::Guid;
using bcftest::Date;

TEST(Bcf21FileReferenceTest, DefaultsAreExternalAndEmpty) {
  std::unique_ptr<FileReference> file = FileReference::Create();
  EXPECT_TRUE(file->GetIsExternal());
  EXPECT_FALSE(file->GetFilename());
  EXPECT_FALSE(file->GetIfcProject());
  EXPECT_FALSE(file->GetIfcSpatialStructureElement());
  EXPECT_FALSE(file->GetDate());
  EXPECT_FALSE(file->GetReference());
}

TEST(Bcf21FileReferenceTest, TextSettersStoreEverything) {
  FileReferenceImpl file;
  // Empty and blank texts are accepted and read back as values, so a caller that wants no text has
  // to pass nullopt.
  for (const char* text : {"", " ", "model.ifc"}) {
    EXPECT_TRUE(file.SetFilename(std::string(text)));
    EXPECT_EQ(file.GetFilename(), std::optional<std::string>(text));
    EXPECT_TRUE(file.SetReference(std::string(text)));
    EXPECT_EQ(file.GetReference(), std::optional<std::string>(text));
  }
  EXPECT_TRUE(file.SetFilename(std::nullopt));
  EXPECT_TRUE(file.SetReference(std::nullopt));
  EXPECT_FALSE(file.GetFilename());
  EXPECT_FALSE(file.GetReference());
}

TEST(Bcf21FileReferenceTest, GuidSettersRefuseNil) {
  using Set = bool (FileReference::*)(const std::optional<Guid>&);
  using Get = std::optional<Guid> (FileReference::*)() const;
  // Pointers to the interface's members let one sequence of calls test both Guid properties. The
  // calls are still dispatched to FileReferenceImpl.
  const std::pair<Set, Get> setters[] = {
      {&FileReference::SetIfcProject, &FileReference::GetIfcProject},
      {&FileReference::SetIfcSpatialStructureElement,
       &FileReference::GetIfcSpatialStructureElement}};
  for (auto [set, get] : setters) {
    FileReferenceImpl file;
    EXPECT_TRUE((file.*set)(kGuidA));
    // A refused nil Guid leaves the earlier value in place, so the getter still returns kGuidA.
    // Clearing takes nullopt.
    EXPECT_FALSE((file.*set)(Guid()));
    EXPECT_EQ((file.*get)(), kGuidA);
    EXPECT_TRUE((file.*set)(std::nullopt));
    EXPECT_FALSE((file.*get)());
  }
}

TEST(Bcf21FileReferenceTest, DateSetterIgnoresTheUnsetDate) {
  FileReferenceImpl file;
  file.SetDate(Date("2021-02-17T09:08:17Z"));
  // SetDate returns nothing, so the getter is the only sign that the default date was ignored and
  // the earlier one kept.
  file.SetDate(bcfcommon::DefaultDateTime());
  EXPECT_TRUE(file.GetDate());
  file.SetDate(std::nullopt);
  EXPECT_FALSE(file.GetDate());
}

TEST(Bcf21FileReferenceTest, FromTheOtherVersionAndCopiesTakeAllSixValues) {
  auto source = bcf30::FileReference::Create(kGuidA, kGuidB, false);
  // Create returns a pointer that may be null, so this must hold before source is used below.
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->SetFilename("model.ifc"));
  ASSERT_TRUE(source->SetReference("../model.ifc"));
  source->SetDate(Date("2021-02-17T09:08:17Z"));
  FileReferenceImpl file(*source);
  FileReferenceImpl copy(static_cast<const FileReference&>(file));
  for (const FileReference* f : {static_cast<FileReference*>(&file),
                                 static_cast<FileReference*>(&copy)}) {
    EXPECT_EQ(f->GetFilename(), "model.ifc");
    EXPECT_EQ(f->GetIfcProject(), kGuidA);
    EXPECT_EQ(f->GetIfcSpatialStructureElement(), kGuidB);
    EXPECT_TRUE(bcfcommon::SameInstant(f->GetDate(), source->GetDate()));
    EXPECT_EQ(f->GetReference(), "../model.ifc");
    // False is the telling value here: a new reference is external, so a conversion or copy that
    // dropped the flag would read true.
    EXPECT_FALSE(f->GetIsExternal());
  }
  // The opposite case: a 3.0 reference left at its defaults converts to an external one.
  EXPECT_TRUE(FileReferenceImpl(bcf30::FileReferenceImpl()).GetIsExternal());
}

}  // namespace
}  // namespace bcf21
