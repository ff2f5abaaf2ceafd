/*
 * Checks a project's id and name through creation, copying, reading and writing. An id must not be
 * blank when a project is created, but the reader also yields projects without one, and those can
 * be written only with a failure reported. Client data hangs on a single object and takes no part
 * in copies. The last test passes the written file to xmllint and is skipped when that tool is
 * missing.
 */
#include "bcf/bcf30/Project.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "bcf/common/Xml.h"
#include "tests/support/TestSupport.h"

namespace {

using bcf30::Project;
using bcf30::ProjectImpl;
using bcf30test::Compact;
using bcf30test::Parse;

// Has no content; its only use is to give a project client data that is not null.
struct Marker : bcf30::ClientData {};

TEST(ProjectTest, CreateNeedsANonBlankId) {
  for (const char* blank : {"", " ", "\t\n"}) {
    EXPECT_EQ(Project::Create(blank), nullptr) << '"' << blank << '"';
  }
  auto project = Project::Create("x");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->GetProjectId(), "x");
  EXPECT_EQ(project->GetName(), std::nullopt);
  EXPECT_EQ(project->GetClientData(), nullptr);
}

TEST(ProjectTest, SetNameRefusesBlankAndClearsWithNoValue) {
  auto project = Project::Create("x");
  EXPECT_TRUE(project->SetName("Tower"));
  // A refused name leaves the earlier one in place; only an empty optional clears it.
  EXPECT_FALSE(project->SetName(" "));
  EXPECT_FALSE(project->SetName(""));
  EXPECT_EQ(project->GetName(), "Tower");
  EXPECT_TRUE(project->SetName(std::nullopt));
  EXPECT_EQ(project->GetName(), std::nullopt);
}

TEST(ProjectTest, CopiesLeaveClientDataBehind) {
  ProjectImpl source("id");
  source.SetName("Tower");
  // GetClientData gives a reference to the owning pointer, so assigning to it attaches the data.
  source.GetClientData() = std::make_unique<Marker>();
  ProjectImpl copy(source);
  EXPECT_EQ(copy.GetProjectId(), "id");
  EXPECT_EQ(copy.GetName(), "Tower");
  EXPECT_EQ(copy.GetClientData(), nullptr);
  // The cast selects construction from the interface instead of the copy constructor, and both
  // must leave the client data out.
  ProjectImpl through(static_cast<const Project&>(source));
  EXPECT_EQ(through.GetProjectId(), "id");
  EXPECT_EQ(through.GetClientData(), nullptr);

  ProjectImpl target("other");
  target.GetClientData() = std::make_unique<Marker>();
  // The raw address is noted before the assignment, so the check below can tell that the target
  // still holds the very same object, neither cleared nor replaced.
  bcf30::ClientData* kept = target.GetClientData().get();
  target = source;
  EXPECT_EQ(target.GetProjectId(), "id");
  EXPECT_EQ(target.GetName(), "Tower");
  EXPECT_EQ(target.GetClientData().get(), kept);
}

TEST(ProjectTest, ReadFlagsMissingRequiredParts) {
  struct Case {
    const char* name;
    const char* xml;
    bool ok;
    std::string id;
    std::optional<std::string> projectName;
  };
  // A missing Project element is acceptable and gives an empty id, but a Project without its
  // ProjectId clears the flag. An empty Name element reads as an empty string and not as no value,
  // although SetName would refuse that text. With Project as the root, nothing is read from it, so
  // "p1" does not turn up.
  const Case cases[] = {
      {"complete",
       "<ProjectInfo><Project ProjectId=\"p1\"><Name>Tower</Name></Project>"
       "</ProjectInfo>",
       true, "p1", "Tower"},
      {"no name", "<ProjectInfo><Project ProjectId=\"p1\"/></ProjectInfo>",
       true, "p1", std::nullopt},
      {"empty name",
       "<ProjectInfo><Project ProjectId=\"p1\"><Name/></Project></ProjectInfo>",
       true, "p1", ""},
      {"no project id",
       "<ProjectInfo><Project><Name>Tower</Name></Project></ProjectInfo>",
       false, "", "Tower"},
      {"no project", "<ProjectInfo/>", true, "", std::nullopt},
      {"no project info", "<Project ProjectId=\"p1\"/>", false, "",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    Parse(document, c.xml);
    auto read = ProjectImpl::ReadXml(document);
    // Even a failed read must give an object, as the checks after this use it.
    ASSERT_NE(read.object, nullptr);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetProjectId(), c.id);
    EXPECT_EQ(read.object->GetName(), c.projectName);
  }
}

TEST(ProjectTest, WriteGivesNamespacesFirstAndLeavesOutBlanks) {
  ProjectImpl project("p1");
  project.SetName("Tower & <Annex>");
  pugi::xml_document document;
  EXPECT_TRUE(project.WriteXml(document));
  pugi::xml_node info = document.child("ProjectInfo");
  ASSERT_TRUE(info);
  EXPECT_STREQ(info.first_attribute().name(), "xmlns:xsd");
  EXPECT_STREQ(info.first_attribute().next_attribute().name(), "xmlns:xsi");
  // Only the Project element is compared, which keeps the namespace attributes of its parent out
  // of the expected text.
  EXPECT_EQ(Compact(info.child("Project")),
            "<Project ProjectId=\"p1\"><Name>Tower &amp; &lt;Annex&gt;</Name>"
            "</Project>");

  auto read = ProjectImpl::ReadXml(document);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetName(), "Tower & <Annex>");
}

TEST(ProjectTest, ProjectWithoutIdIsWrittenWithoutAttributeAndReported) {
  pugi::xml_document file;
  Parse(file, "<ProjectInfo><Project/></ProjectInfo>");
  auto read = ProjectImpl::ReadXml(file);
  EXPECT_FALSE(read.ok);
  pugi::xml_document document;
  EXPECT_FALSE(read.object->WriteXml(document));
  // The attribute is left out altogether, not written with an empty value.
  EXPECT_EQ(Compact(document.child("ProjectInfo").child("Project")),
            "<Project/>");
}

TEST(ProjectTest, WrittenProjectFileValidatesAgainstSchema) {
  if (!bcftest::HaveXmllint()) GTEST_SKIP() << "xmllint missing";
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  // Name is optional, so the file must be valid both with and without it.
  for (bool named : {true, false}) {
    ProjectImpl project("de894a86-3a08-4ea0-b2d1-6c222b5602d1");
    if (named) project.SetName("BCF 3.0 test cases");
    pugi::xml_document document;
    // An XML declaration may stand only at the start of a document, so it goes in before the root
    // element.
    bcfcommon::AddXmlDeclaration(document);
    ASSERT_TRUE(project.WriteXml(document));
    std::vector<unsigned char> bytes =
        bcfcommon::WriterData::SerializeXml(document);
    EXPECT_EQ(bcftest::ValidateWithSchema(
                  std::vector<uint8_t>(bytes.begin(), bytes.end()),
                  *dir / "schemas/3.0/project.xsd"),
              "")
        << named;
  }
}

}  // namespace
