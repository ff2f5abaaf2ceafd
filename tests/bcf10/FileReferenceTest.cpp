/*
 * Checks how a 1.0 file reference treats its four optional values: two Guids, a file name and a
 * date. All four can be cleared with std::nullopt, but they differ in how they meet unusable
 * input. The Guid setters return false for nil, the file name accepts whatever it is given, and
 * the date setter ignores the unset date. In both refusing cases the earlier value stays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "bcf/bcf10/FileReference.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "tests/support/ModelFixtures.h"

namespace bcf10 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::Date;

const Guid kProject = ParseGuid("0uH3Yy8TL8ZO_Ldh9$6k2z");
const Guid kStorey = ParseGuid("2nV3uP2XrAsf3ym2T$ye4F");

TEST(FileReferenceTest, GuidSettersRefuseNilAndClearOnNoValue) {
  using Getter = std::function<std::optional<Guid>(const FileReferenceImpl&)>;
  using Setter =
      std::function<bool(FileReferenceImpl&, const std::optional<Guid>&)>;
  // One row per Guid property, so both run through the same steps. std::function turns the member
  // pointers into calls that take the object as first argument, as in f.get(file).
  struct Field {
    const char* name;
    Getter get;
    Setter set;
  } fields[] = {
      {"IfcProject", &FileReferenceImpl::GetIfcProject,
       &FileReferenceImpl::SetIfcProject},
      {"IfcSpatialStructureElement",
       &FileReferenceImpl::GetIfcSpatialStructureElement,
       &FileReferenceImpl::SetIfcSpatialStructureElement},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    FileReferenceImpl file;
    EXPECT_EQ(f.get(file), std::nullopt);
    EXPECT_TRUE(f.set(file, kProject));
    EXPECT_EQ(f.get(file), kProject);
    // Nil is not a way to clear the value: it is refused and kProject stays, while std::nullopt
    // below does clear it.
    EXPECT_FALSE(f.set(file, Guid()));
    EXPECT_EQ(f.get(file), kProject);
    EXPECT_TRUE(f.set(file, std::nullopt));
    EXPECT_EQ(f.get(file), std::nullopt);
  }
}

TEST(FileReferenceTest, FilenameTakesAnyTextAndDateIgnoresTheUnsetDate) {
  FileReferenceImpl file;
  // Paths are not normalised either: "sub/../model.ifc" comes back unchanged.
  for (const std::string text : {"", " ", "model.ifc", "sub/../model.ifc"}) {
    EXPECT_TRUE(file.SetFilename(text));
    EXPECT_EQ(file.GetFilename(), text);
  }
  EXPECT_TRUE(file.SetFilename(std::nullopt));
  EXPECT_EQ(file.GetFilename(), std::nullopt);

  file.SetDate(Date("2020-01-01T12:00:00Z"));
  // Ignored, so the date of the line before must survive.
  file.SetDate(bcfcommon::DefaultDateTime());
  ASSERT_TRUE(file.GetDate());
  EXPECT_TRUE(
      bcfcommon::SameInstant(*file.GetDate(), Date("2020-01-01T12:00:00Z")));
  file.SetDate(std::nullopt);
  EXPECT_EQ(file.GetDate(), std::nullopt);
}

TEST(FileReferenceTest, CopiesTakeTheFourValues) {
  FileReferenceImpl source;
  source.SetFilename(std::string("model.ifc"));
  source.SetIfcProject(kProject);
  source.SetIfcSpatialStructureElement(kStorey);
  source.SetDate(Date("2020-01-01T12:00:00Z"));
  FileReferenceImpl through(static_cast<const FileReference&>(source));
  EXPECT_EQ(through.GetFilename(), "model.ifc");
  EXPECT_EQ(through.GetIfcProject(), kProject);
  EXPECT_EQ(through.GetIfcSpatialStructureElement(), kStorey);
  EXPECT_TRUE(bcfcommon::SameInstant(through.GetDate(), source.GetDate()));
}

}  // namespace
}  // namespace bcf10
