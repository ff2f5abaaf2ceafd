/*
 * Checks how a file reference is created, changed, read from a File element and written back.
 * ReadFile turns XML text into an object and WriteFile turns an object into compact text, so most
 * tests compare short strings or getters. Two different rules are pinned: the factory and the
 * setters refuse nil guids and blank text, while the reader keeps such values and leaves it to the
 * writer to drop them. The last test places written elements in a whole markup document and
 * validates that against the schema.
 */
#include "bcf/bcf30/FileReference.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using bcf30::FileReference;
using bcf30::FileReferenceImpl;
using bcf30test::Compact;
using bcf30test::Date;
using bcf30test::Parse;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

const Guid kProject = ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
const Guid kStorey = ParseGuid("20ad2ff7-ceac-4d4b-b288-ad92a0f65182");

// Returns a copy, because the parsed document ends with this function. The expectation on ok
// limits it to input that the reader accepts, which includes malformed guids and dates.
FileReferenceImpl ReadFile(const std::string& xml) {
  pugi::xml_document document;
  Parse(document, xml);
  auto read = FileReferenceImpl::ReadXml(document.first_child());
  EXPECT_TRUE(read.ok);
  return *read.object;
}

// WriteXml appends a File element to the node it is given, so a Files parent is made first and its
// only child is what gets compared.
std::string WriteFile(const FileReferenceImpl& file) {
  pugi::xml_document document;
  pugi::xml_node files = document.append_child("Files");
  file.WriteXml(files);
  return Compact(files.first_child());
}

TEST(FileReferenceTest, CreateRefusesPresentNilGuids) {
  EXPECT_EQ(FileReference::Create(Guid(), std::nullopt, true), nullptr);
  EXPECT_EQ(FileReference::Create(std::nullopt, Guid(), true), nullptr);
  // One nil guid is enough for a refusal, even beside a valid project guid. An absent guid
  // (nullopt) is fine, as the next case shows.
  EXPECT_EQ(FileReference::Create(kProject, Guid(), false), nullptr);

  auto bare = FileReference::Create(std::nullopt, std::nullopt, false);
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->GetIsExternal());
  EXPECT_EQ(bare->GetIfcProject(), std::nullopt);
  EXPECT_EQ(bare->GetFilename(), std::nullopt);
  auto full = FileReference::Create(kProject, kStorey, true);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->GetIfcProject(), kProject);
  EXPECT_EQ(full->GetIfcSpatialStructureElement(), kStorey);
  EXPECT_TRUE(full->GetIsExternal());
}

TEST(FileReferenceTest, SettersRefuseNilBlankAndUnsetValues) {
  FileReferenceImpl file;
  EXPECT_TRUE(file.SetIfcProject(kProject));
  // A refused call returns false and keeps the earlier value; only nullopt clears it.
  EXPECT_FALSE(file.SetIfcProject(Guid()));
  EXPECT_EQ(file.GetIfcProject(), kProject);
  EXPECT_TRUE(file.SetIfcProject(std::nullopt));
  EXPECT_EQ(file.GetIfcProject(), std::nullopt);
  EXPECT_FALSE(file.SetIfcSpatialStructureElement(Guid()));
  EXPECT_TRUE(file.SetIfcSpatialStructureElement(kStorey));

  EXPECT_TRUE(file.SetFilename(std::string("model.ifc")));
  EXPECT_FALSE(file.SetFilename(std::string(" ")));
  EXPECT_EQ(file.GetFilename(), "model.ifc");
  EXPECT_TRUE(file.SetReference(std::string("https://example.com/m.ifc")));
  EXPECT_FALSE(file.SetReference(std::string("")));
  EXPECT_EQ(file.GetReference(), "https://example.com/m.ifc");

  file.SetDate(Date("2021-03-15T10:47:00Z"));
  // The default date is ignored, so the date set one line earlier survives. Passing nullopt is the
  // way to clear it.
  file.SetDate(bcfcommon::DefaultDateTime());
  ASSERT_TRUE(file.GetDate());
  EXPECT_TRUE(bcfcommon::SameInstant(*file.GetDate(),
                                     Date("2021-03-15T10:47:00Z")));
  file.SetDate(std::nullopt);
  EXPECT_EQ(file.GetDate(), std::nullopt);

  // The cast selects the constructor that takes the interface; without it the ordinary copy
  // constructor would run instead.
  FileReferenceImpl copy(static_cast<const FileReference&>(file));
  EXPECT_EQ(copy.GetFilename(), "model.ifc");
  EXPECT_EQ(copy.GetIfcSpatialStructureElement(), kStorey);
  EXPECT_TRUE(copy.GetIsExternal());
}

// The published schema names the attribute "IsExternal"; files that spell
// it "isExternal" are read too, the published spelling winning.
TEST(FileReferenceTest, ReadsBothSpellingsOfIsExternal) {
  struct Case {
    const char* name;
    const char* xml;
    bool external;
  };
  // The two rows with both spellings list them in opposite order, so the published one has to win
  // by name and not by position. ISEXTERNAL matches neither and leaves the default, true.
  const Case cases[] = {
      {"absent", "<File/>", true},
      {"published false", "<File IsExternal=\"false\"/>", false},
      {"published true", "<File IsExternal=\"true\"/>", true},
      {"published zero", "<File IsExternal=\"0\"/>", false},
      {"other spelling false", "<File isExternal=\"false\"/>", false},
      {"other spelling true", "<File isExternal=\"true\"/>", true},
      {"both, published wins",
       "<File IsExternal=\"true\" isExternal=\"false\"/>", true},
      {"both, published wins false",
       "<File isExternal=\"true\" IsExternal=\"false\"/>", false},
      {"other case only", "<File ISEXTERNAL=\"false\"/>", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFile(c.xml).GetIsExternal(), c.external) << c.name;
  }
}

// The writer emits the flag only when it is false, since true is what a reader assumes for a bare
// File element. Either spelling comes back out in the published one.
TEST(FileReferenceTest, InternalFlagAloneRoundTrips) {
  for (const char* xml :
       {"<File IsExternal=\"false\"/>", "<File isExternal=\"false\"/>"}) {
    FileReferenceImpl file = ReadFile(xml);
    EXPECT_FALSE(file.GetIsExternal());
    EXPECT_EQ(file.GetFilename(), std::nullopt);
    EXPECT_EQ(file.GetIfcProject(), std::nullopt);
    EXPECT_EQ(file.GetDate(), std::nullopt);
    EXPECT_EQ(WriteFile(file), "<File IsExternal=\"false\"/>");
  }
  FileReferenceImpl external;
  EXPECT_EQ(WriteFile(external), "<File/>");
  EXPECT_TRUE(ReadFile(WriteFile(external)).GetIsExternal());
}

TEST(FileReferenceTest, ReadsBothGuidFormsAndWritesIfcText) {
  // The project is given in the 22-character IFC form and the storey in the hyphenated form; both
  // are written in the IFC form.
  const std::string ifcProject = bcfcommon::FormatIfcGuid(kProject);
  FileReferenceImpl file = ReadFile(
      "<File IfcProject=\"" + ifcProject +
      "\" IfcSpatialStructureElement=\"20ad2ff7-ceac-4d4b-b288-ad92a0f65182\""
      " IsExternal=\"false\"><Filename>model &amp; more.ifc</Filename>"
      "<Date>2021-03-15T10:47:00Z</Date><Reference>../model.ifc</Reference>"
      "</File>");
  EXPECT_EQ(file.GetIfcProject(), kProject);
  EXPECT_EQ(file.GetIfcSpatialStructureElement(), kStorey);
  EXPECT_EQ(file.GetFilename(), "model & more.ifc");
  EXPECT_EQ(file.GetReference(), "../model.ifc");
  EXPECT_EQ(WriteFile(file),
            "<File IfcProject=\"" + ifcProject +
                "\" IfcSpatialStructureElement=\"" +
                bcfcommon::FormatIfcGuid(kStorey) +
                "\" IsExternal=\"false\"><Filename>model &amp; more.ifc"
                "</Filename><Date>2021-03-15T10:47:00Z</Date>"
                "<Reference>../model.ifc</Reference></File>");
}

TEST(FileReferenceTest, ReadKeepsWhatTheFileHoldsAndWriteLeavesItOut) {
  // Present but unusable values differ from absent ones: "bad" becomes a nil guid, the empty
  // Filename an empty string and "never" an unset date. CDATA keeps the single blank, which
  // pugixml by default drops from plain text.
  FileReferenceImpl file = ReadFile(
      "<File IfcProject=\"bad\"><Filename/><Date>never</Date>"
      "<Reference><![CDATA[ ]]></Reference></File>");
  EXPECT_EQ(file.GetIfcProject(), Guid());
  EXPECT_EQ(file.GetFilename(), "");
  EXPECT_EQ(file.GetReference(), " ");
  ASSERT_TRUE(file.GetDate());
  EXPECT_TRUE(bcfcommon::IsUnsetDate(*file.GetDate()));
  EXPECT_EQ(WriteFile(file), "<File/>");
}

TEST(FileReferenceTest, WrittenFilesValidateInsideMarkup) {
  if (!bcftest::HaveXmllint()) GTEST_SKIP() << "xmllint missing";
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  bcf30test::MinimalMarkup markup;
  auto full = FileReference::Create(kProject, kStorey, false);
  full->SetFilename(std::string("model.ifc"));
  full->SetDate(Date("2021-03-15T10:47:00Z"));
  full->SetReference(std::string("https://example.com/model.ifc"));
  static_cast<FileReferenceImpl&>(*full).WriteXml(markup.files);
  // A default object writes a bare File element, so the schema sees both the fullest and the
  // barest form.
  FileReferenceImpl().WriteXml(markup.files);
  EXPECT_EQ(bcftest::ValidateWithSchema(markup.Bytes(),
                                        *dir / "schemas/3.0/markup.xsd"),
            "");
}

}  // namespace
