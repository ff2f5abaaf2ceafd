/*
 * Tests reading and writing project.bcfp, the archive entry with the project's id, name and
 * extension schema. ReadProjectFile takes a map of entries and WriteProjectFile returns one, so
 * written output can be read straight back. Whether a missing id counts as an omission depends on
 * the ProjectSchema argument. Output is also validated against the published schemas when those
 * and xmllint are available.
 */
#include "bcf/common/ProjectFile.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

TEST(ProjectFileTest, Reading) {
  struct Case {
    const char* name;
    const char* file;  // null: no entry
    // Tells whether the entry parsed as XML, whatever its root is. Broken XML is not present and
    // not ok, while a missing entry is not present but ok.
    bool present;
    const char* projectId;
    // No value means that no name was read; an empty string means that there was a Name element
    // without text.
    std::optional<std::string> projectName;
    const char* schema;
    // False for an omission, though what could be read is still returned: the Project without id
    // keeps its name N.
    bool ok;
  };
  const Case cases[] = {
      // The published schemas make the file optional.
      {"no file", nullptr, false, "", std::nullopt, "", true},
      {"not XML", "<ProjectExtension>", false, "", std::nullopt, "", false},
      {"no ProjectExtension", "<Other/>", true, "", std::nullopt, "", false},
      {"no Project", "<ProjectExtension><ExtensionSchema>e.xsd</ExtensionSchema>"
                     "</ProjectExtension>",
       true, "", std::nullopt, "e.xsd", true},
      {"Project without id",
       "<ProjectExtension><Project><Name>N</Name></Project></ProjectExtension>",
       true, "", "N", "", false},
      {"empty name, no schema",
       "<ProjectExtension><Project ProjectId=\"p\"><Name/></Project>"
       "</ProjectExtension>",
       true, "p", "", "", true},
      {"whole",
       "<?xml version=\"1.0\"?><ProjectExtension xmlns:xsi=\"x\">"
       "<Project ProjectId=\"F338\"><Name>Tower</Name></Project>"
       "<ExtensionSchema>extensions.xsd</ExtensionSchema></ProjectExtension>",
       true, "F338", "Tower", "extensions.xsd", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileMap entries;
    if (c.file != nullptr) entries["project.bcfp"] = bcftest::AsBytes(c.file);
    ProjectFileRead read = ReadProjectFile(entries);
    EXPECT_EQ(read.present, c.present);
    EXPECT_EQ(read.projectId, c.projectId);
    EXPECT_EQ(read.name, c.projectName);
    EXPECT_EQ(read.extensionSchema, c.schema);
    EXPECT_EQ(read.ok, c.ok);
  }
}

// With the default schema a name cannot be stored without an id: the last case writes neither a
// Project nor the name Tower.
TEST(ProjectFileTest, WritingKeepsTheRequiredId) {
  struct Case {
    const char* name;
    std::string projectId;
    std::optional<std::string> projectName;
    // The text between the root's opening tag and ExtensionSchema, with its exact tabs and line
    // breaks. The rest of the file is the same for each case.
    const char* body;
  };
  const Case cases[] = {
      {"id and name", "p-1", "Tower",
       "\t<Project ProjectId=\"p-1\">\n\t\t<Name>Tower</Name>\n\t</Project>\n"},
      {"empty name", "p-1", "", "\t<Project ProjectId=\"p-1\">\n\t\t<Name></Name>\n\t</Project>\n"},
      {"no name", "p-1", std::nullopt, "\t<Project ProjectId=\"p-1\" />\n"},
      // Without an id there is no Project: the schema requires the id.
      {"no id", "", "Tower", ""},
  };
  std::optional<std::filesystem::path> conformance = bcftest::ConformanceDir();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileMap entries = WriteProjectFile(c.projectId, c.projectName, "extensions.xsd");
    ASSERT_EQ(entries.count("project.bcfp"), 1u);
    // The assertion above comes first because operator[] would otherwise insert an empty entry and
    // hide that the file is missing.
    const std::vector<uint8_t>& bytes = entries["project.bcfp"];
    EXPECT_EQ(bcftest::AsText(bytes),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" "
                          "standalone=\"no\"?>\n<ProjectExtension "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/"
                          "XMLSchema-instance\">\n") +
                  c.body +
                  "\t<ExtensionSchema>extensions.xsd</ExtensionSchema>\n"
                  "</ProjectExtension>\n");
    ProjectFileRead read = ReadProjectFile(entries);
    // Even the file without a Project reads back as ok, with an empty id and no sign that a name
    // was dropped.
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.projectId, c.projectId);
    if (conformance && bcftest::HaveXmllint()) {
      for (const char* version : {"2.0", "2.1"}) {
        SCOPED_TRACE(version);
        std::string messages = bcftest::ValidateWithSchema(
            bytes, *conformance / "schemas" / version / "project.xsd");
        // 2.0 requires a Project; 2.1 does not.
        if (c.projectId.empty() && std::string(version) == "2.0") {
          // Empty messages mean a valid file, so this expects the default form without a Project
          // to be rejected by 2.0. The kProjectRequired mode tested below is the one that
          // satisfies that schema.
          EXPECT_NE(messages, "");
        } else {
          EXPECT_EQ(messages, "");
        }
      }
    }
  }
}

// 2.0's schema requires "Project" and makes its "ProjectId" optional: a
// Project without id is no omission, and one is written without id.
TEST(ProjectFileTest, ProjectRequiredSchema) {
  FileMap entries;
  entries["project.bcfp"] = bcftest::AsBytes(
      "<ProjectExtension><Project><Name>N</Name></Project>"
      "<ExtensionSchema>e.xsd</ExtensionSchema></ProjectExtension>");
  ProjectFileRead read =
      ReadProjectFile(entries, ProjectSchema::kProjectRequired);
  EXPECT_TRUE(read.ok);
  EXPECT_TRUE(read.present);
  EXPECT_EQ(read.projectId, "");
  EXPECT_EQ(read.name, "N");
  // The same entries fail under the default schema, where a Project must have an id.
  EXPECT_FALSE(ReadProjectFile(entries).ok);

  std::optional<std::filesystem::path> conformance = bcftest::ConformanceDir();
  for (const char* id : {"", "p-1"}) {
    SCOPED_TRACE(id);
    FileMap written = WriteProjectFile(id, std::nullopt, "extensions.xsd",
                                       ProjectSchema::kProjectRequired);
    const std::string text = bcftest::AsText(written.at("project.bcfp"));
    // *id is the first character and so is false for the empty string. In that case the Project
    // element must still be written, without the attribute rather than with an empty one.
    EXPECT_NE(text.find(*id ? "<Project ProjectId=\"p-1\" />" : "<Project />"),
              std::string::npos)
        << text;
    ProjectFileRead again =
        ReadProjectFile(written, ProjectSchema::kProjectRequired);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.projectId, id);
    if (conformance && bcftest::HaveXmllint()) {
      EXPECT_EQ(bcftest::ValidateWithSchema(
                    written.at("project.bcfp"),
                    *conformance / "schemas" / "2.0" / "project.xsd"),
                "");
    }
  }
}

}  // namespace
}  // namespace bcfcommon
