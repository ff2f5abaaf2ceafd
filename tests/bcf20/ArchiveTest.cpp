// Reading and writing whole 2.0 archives, and the 2.0 root built from a
// 3.0 root: the archive-level files, what 2.0 makes optional, the names
// of stored files, and the lookups of the files a markup names.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bcf/archive/Zip.h"
#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Entries.h"
#include "tests/bcf20/FilesTestSupport.h"
#include "tests/bcf20/ModelCompare20.h"
#include "tests/bcf20/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf20 {
namespace {

using bcf20test::kTopic;
using bcf20test::kTopicText;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::AsBytes;
using bcftest::AsText;

const std::string kMarkupName = std::string(kTopicText) + "/markup.bcf";

// The archive read again after it was written and zipped.
bcfcommon::ReadResult<BCF> WrittenAndRead(const BCF& root, bool writtenWhole) {
  bcfcommon::WriteResult written = WriteArchive(root);
  EXPECT_EQ(written.ok, writtenWhole);
  return ReadArchive(bcf20test::Rezip(written.entries), std::nullopt);
}

// ---- Reading ----

// What the published 2.0 schemas make optional reads whole: no
// "project.bcfp", a Project without ProjectId, a topic without type,
// status, creation date or author, a component without Selected or Color.
TEST(Bcf20ReadArchiveTest, OptionalPartsAreNoOmission) {
  struct Case {
    const char* name;
    const char* project;  // null: no "project.bcfp"
    const char* topicAttributes;
    const char* component;
    bool ok;
  };
  const Case cases[] = {
      {"whole",
       "<ProjectExtension><Project ProjectId=\"p\"/></ProjectExtension>",
       "TopicType=\"Issue\" TopicStatus=\"Open\"",
       "<Component IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\" Selected=\"true\" "
       "Color=\"FF0000\"/>",
       true},
      {"no project file", nullptr, "",
       "<Component IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\"/>", true},
      {"project without id",
       "<ProjectExtension><Project><Name>N</Name></Project></ProjectExtension>",
       "TopicStatus=\"Open\"",
       "<Component IfcGuid=\"0fdpeZZEX3FwJ7x0ox5kzF\"/>", true},
      {"no ProjectExtension", "<Other/>", "", "", false},
      {"component without IfcGuid", nullptr, "",
       "<Component Selected=\"true\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileMap entries;
    if (c.project != nullptr) entries["project.bcfp"] = AsBytes(c.project);
    entries[kMarkupName] = AsBytes(
        std::string("<Markup><Topic Guid=\"") + kTopicText + "\" " +
        c.topicAttributes + "><Title>T</Title></Topic><Viewpoints Guid=\"" +
        kTopicText + "\"><Viewpoint>v.bcfv</Viewpoint></Viewpoints></Markup>");
    entries[std::string(kTopicText) + "/v.bcfv"] =
        AsBytes(std::string("<VisualizationInfo><Components>") + c.component +
                "</Components></VisualizationInfo>");
    bcfcommon::ReadResult<BCF> read = ReadArchive(entries, "2.0");
    EXPECT_EQ(read.ok, c.ok);
    ASSERT_EQ(read.object->GetTopics().size(), 1u);
    const Topic& topic = *read.object->GetTopics().at(kTopic);
    EXPECT_FALSE(topic.GetCreationDate());
    EXPECT_FALSE(topic.GetCreationAuthor());
  }
}

TEST(Bcf20ReadArchiveTest, ProjectIdIsOptional) {
  FileMap entries;
  entries["project.bcfp"] = AsBytes(
      "<ProjectExtension><Project><Name>Tower</Name></Project>"
      "</ProjectExtension>");
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
  EXPECT_TRUE(read.ok);
  ASSERT_NE(read.object->GetProject(), nullptr);
  EXPECT_EQ(read.object->GetProject()->GetProjectId(), "");
  EXPECT_EQ(read.object->GetProject()->GetName(), "Tower");
}

// Without "project.bcfp" the values in use make their lists (a comment's
// verbal status goes to the statuses) and the root gets the project
// "Unknown"; without values there is neither.
TEST(Bcf20ReadArchiveTest, ValuesInUseMakeListsAndProject) {
  FileMap entries;
  entries[kMarkupName] = AsBytes(bcf20test::MarkupText(
      kTopicText, "",
      std::string(
          "<Comment Guid=\"07ccdba0-1736-47e1-807d-67dc6f3addaa\">"
          "<VerbalStatus>Reopened</VerbalStatus><Date>2015-08-31T12:40:17Z"
          "</Date><Author>bob</Author><Comment>c</Comment><Topic Guid=\"") +
          kTopicText + "\"/></Comment>"));
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
  EXPECT_TRUE(read.ok);
  const BCF& root = *read.object;
  ASSERT_NE(root.GetProject(), nullptr);
  EXPECT_EQ(root.GetProject()->GetProjectId(), "Unknown");
  ASSERT_NE(root.GetTopicStatuses(), nullptr);
  EXPECT_EQ(root.GetTopicStatuses()->GetValues(),
            (std::unordered_set<std::string>{"Open", "Reopened"}));
  EXPECT_EQ(root.GetUsers()->GetValues(),
            std::unordered_set<std::string>{"bob"});
  EXPECT_EQ(root.GetPriorities(), nullptr);

  FileMap bare;
  bare[kMarkupName] =
      AsBytes(std::string("<Markup><Topic Guid=\"") + kTopicText +
              "\"><Title>T</Title></Topic></Markup>");
  read = ReadArchive(bare, std::nullopt);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetProject(), nullptr);
  for (int kind = 1; kind <= 6; ++kind) {
    EXPECT_EQ(read.object->GetList(static_cast<ExtensionKind>(kind)), nullptr);
  }
}

// The extension schema in every form that tools write reads alike: the
// published prefix, a default namespace (as several samples), none; a
// type 2.0 does not have ("Stage") is dropped and reported.
TEST(Bcf20ReadArchiveTest, ExtensionSchemaForms) {
  struct Case {
    const char* name;
    const char* open;  // schema and redefine start tags
    const char* close;
    const char* prefix;
    bool ok;
  };
  const Case cases[] = {
      {"prefixed",
       "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
       "<xs:redefine schemaLocation=\"markup.xsd\">",
       "</xs:redefine></xs:schema>", "xs:", true},
      {"default namespace",
       "<schema xmlns=\"http://www.w3.org/2001/XMLSchema\">"
       "<redefine schemaLocation=\"markup.xsd\">",
       "</redefine></schema>", "", true},
      {"no namespace", "<schema><redefine schemaLocation=\"markup.xsd\">",
       "</redefine></schema>", "", true},
  };
  for (const Case& c : cases) {
    for (bool withStage : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (withStage ? ", with Stage" : ""));
      const std::string p = c.prefix;
      auto type = [&](const char* name, const char* value) {
        return "<" + p + "simpleType name=\"" + name + "\"><" + p +
               "restriction base=\"" + name + "\"><" + p +
               "enumeration value=\"" + value + "\"/></" + p +
               "restriction></" + p + "simpleType>";
      };
      FileMap entries = bcf20test::ArchiveWith(
          kMarkupName, bcf20test::MarkupText(kTopicText));
      entries["extensions.xsd"] = AsBytes(
          c.open + type("TopicType", "Issue") + type("TopicStatus", "Open") +
          (withStage ? type("Stage", "Design") : "") +
          type("Priority", "High") + c.close);
      bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
      EXPECT_EQ(read.ok, c.ok && !withStage);
      ASSERT_NE(read.object->GetPriorities(), nullptr);
      EXPECT_EQ(read.object->GetPriorities()->GetValues(),
                std::unordered_set<std::string>{"High"});
      EXPECT_EQ(read.object->GetTopicTypes()->GetKind(),
                ExtensionKind::TopicType);
    }
  }
}

// The files a markup names are found beside it when its folder is not
// named by its Guid, else in the Guid's folder; a bitmap whose reference
// names its entry from the archive's root ("<topic>/<file>") is found
// there when the topic's folder lacks it.
TEST(Bcf20ReadArchiveTest, FilesFoundBesideTheMarkupAndFromTheRoot) {
  const std::string folder = "otherfolder/";
  const std::string view =
      "<VisualizationInfo><Bitmaps><Bitmap>PNG</Bitmap><Reference>" +
      std::string(kTopicText) +
      "/bitmaps-1-0.png</Reference><Location><X>0</X><Y>0</Y><Z>0</Z>"
      "</Location><Normal><X>0</X><Y>0</Y><Z>1</Z></Normal><Up><X>0</X><Y>1"
      "</Y><Z>0</Z></Up><Height>1</Height></Bitmaps></VisualizationInfo>";
  FileMap entries = bcf20test::ArchiveWith(
      folder + "markup.bcf",
      bcf20test::MarkupText(
          kTopicText,
          "<BimSnippet SnippetType=\"JSON\"><Reference>s.json</Reference>"
          "<ReferenceSchema>x</ReferenceSchema></BimSnippet>"
          "<DocumentReferences><ReferencedDocument>doc.pdf</ReferencedDocument>"
          "</DocumentReferences>",
          "<Viewpoints Guid=\"4ab7514b-b216-4d56-98d2-45cf8500ff5a\">"
          "<Viewpoint>v.bcfv</Viewpoint><Snapshot>s.png</Snapshot>"
          "</Viewpoints>"));
  entries[folder + "v.bcfv"] = AsBytes(view);
  entries[folder + "s.png"] = {1};
  entries[folder + "s.json"] = {2};
  entries[std::string(kTopicText) + "/doc.pdf"] = {3};
  entries[std::string(kTopicText) + "/bitmaps-1-0.png"] = {4};
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
  EXPECT_TRUE(read.ok);
  const Topic& topic = *read.object->GetTopics().at(kTopic);
  EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(), std::vector<uint8_t>{2});
  EXPECT_EQ(read.object->GetDocument(kTopic, "doc.pdf"),
            std::vector<uint8_t>{3});
  const Viewpoint& viewpoint = *topic.GetViewpoints().begin()->second;
  EXPECT_EQ(viewpoint.GetSnapshot(), std::vector<uint8_t>{1});
  // The view takes the viewpoint's Guid: its file has none.
  EXPECT_EQ(viewpoint.GetVisualizationInfo()->GetGuid(), viewpoint.GetGuid());
  ASSERT_EQ(viewpoint.GetVisualizationInfo()->GetBitmaps().size(), 1u);
  EXPECT_EQ(viewpoint.GetVisualizationInfo()->GetBitmaps()[0]->GetBitmapData(),
            std::vector<uint8_t>{4});

  // Written, the bitmap lies where its reference names it from the topic's
  // folder, and reads back.
  bcfcommon::ReadResult<BCF> again = WrittenAndRead(*read.object, true);
  EXPECT_TRUE(again.ok);
  bcf20test::ExpectSameModel(*read.object, *again.object);
}

// ---- Writing ----

TEST(Bcf20WriteArchiveTest, VersionFile) {
  struct Case {
    std::optional<std::string> detailed;
    const char* written;
  };
  const Case cases[] = {
      {std::nullopt, "2.0"}, {" ", "2.0"}, {"2.0 RC", "2.0 RC"}};
  for (const Case& c : cases) {
    BCFImpl root;
    root.SetDetailedVersion(c.detailed);
    FileMap entries = WriteArchive(root).entries;
    const std::string text = AsText(entries.at("bcf.version"));
    EXPECT_NE(text.find("VersionId=\"2.0\""), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("<DetailedVersion>") + c.written +
                        "</DetailedVersion>"),
              std::string::npos)
        << text;
  }
}

// "project.bcfp" goes with a project or a list, so that the lists' schema
// is named, and always holds the Project that the 2.0 schema requires,
// with its id when it has one. Neither is an omission.
TEST(Bcf20WriteArchiveTest, ProjectFile) {
  struct Case {
    const char* name;
    std::optional<std::string> projectId;  // no value: no project
    bool list;
    bool file;
    const char* projectElement;
  };
  const Case cases[] = {
      {"nothing", std::nullopt, false, false, nullptr},
      {"a project", "p-1", false, true, "<Project ProjectId=\"p-1\" />"},
      {"an empty id", "", false, true, "<Project />"},
      {"a list only", std::nullopt, true, true, "<Project />"},
  };
  std::optional<std::filesystem::path> schemas = bcf20test::Schemas20();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BCFImpl root;
    if (c.projectId) root.TakeProject(Project::Create(*c.projectId));
    if (c.list) bcf20test::SetValues(root, ExtensionKind::Priority, {"High"});
    bcfcommon::WriteResult written = WriteArchive(root);
    EXPECT_TRUE(written.ok);
    ASSERT_EQ(written.entries.count("project.bcfp"), c.file ? 1u : 0u);
    EXPECT_EQ(written.entries.count("extensions.xsd"), 1u);
    if (!c.file) continue;
    const std::vector<uint8_t>& bytes = written.entries.at("project.bcfp");
    EXPECT_NE(AsText(bytes).find(c.projectElement), std::string::npos)
        << AsText(bytes);
    if (schemas && bcftest::HaveXmllint()) {
      EXPECT_EQ(bcftest::ValidateWithSchema(bytes, *schemas / "project.xsd"),
                "");
    }
    bcfcommon::ReadResult<BCF> read =
        ReadArchive(bcf20test::Rezip(written.entries), std::nullopt);
    EXPECT_TRUE(read.ok);
    bcf20test::ExpectSameModel(root, *read.object);
  }
}

// A rich root is written and read back with every value.
TEST(Bcf20WriteArchiveTest, RichRootRoundTrips) {
  std::unique_ptr<BCFImpl> root = bcf20test::MakeRichRoot();
  bcfcommon::WriteResult written = WriteArchive(*root);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.entries.count("ifcpile_01.ifc") +
                written.entries.count("IfcPile_01.ifc"),
            1u);
  EXPECT_EQ(written.entries.at("Requirements.pdf"),
            *root->GetDocument(kTopic, "../Requirements.pdf"));
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(bcf20test::Rezip(written.entries), "2.0");
  EXPECT_TRUE(read.ok);
  bcf20test::ExpectSameModel(*root, *read.object);
}

// A stored file whose name would leave the archive is left out and the
// write reports it, but completes: no name the zip layer refuses reaches
// it. An internal document reference without path stands for a document
// that is not in the archive.
TEST(Bcf20WriteArchiveTest, NamesThatCannotBeStoredAreLeftOut) {
  struct Case {
    const char* name;
    std::optional<std::string> file;      // a header file's reference
    std::optional<std::string> document;  // a document reference's path
  };
  const Case cases[] = {
      {"file above the root", "../../model.ifc", std::nullopt},
      {"absolute file", "/etc/model.ifc", std::nullopt},
      {"document above the root", std::nullopt, "../../../a.pdf"},
      {"document without path", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<BCFImpl> root = bcf20test::MakeListedRoot();
    auto topic =
        std::make_unique<TopicImpl>(root.get(), kTopic, "T", "Issue", "Open");
    if (c.file) {
      FileReferenceImpl file;
      file.SetIsExternal(false);
      static_cast<void>(file.SetReference(c.file));
      topic->AddFile(file);
      static_cast<void>(
          root->SetFile(kTopic, *c.file, std::vector<uint8_t>{1}));
    }
    if (c.document) {
      DocumentReferenceImpl reference(std::nullopt);
      static_cast<void>(reference.SetReferencedDocument(c.document));
      topic->AddDocumentReference(reference);
      static_cast<void>(
          root->SetDocument(kTopic, *c.document, std::vector<uint8_t>{2}));
    }
    root->MutableTopics().emplace(kTopic, std::move(topic));
    bcfcommon::WriteResult written = WriteArchive(*root);
    EXPECT_FALSE(written.ok);
    for (const auto& [name, bytes] : written.entries) {
      EXPECT_TRUE(bcfcommon::IsSafeEntryName(name)) << name;
      EXPECT_NE(bytes, std::vector<uint8_t>{1}) << name;
      EXPECT_NE(bytes, std::vector<uint8_t>{2}) << name;
    }
    std::vector<uint8_t> zipped;
    EXPECT_NO_THROW(
        static_cast<void>(bcfcommon::WriteZip(zipped, written.entries)));
  }
}

// ---- From 3.0 ----

class FromBcf30Test : public ::testing::Test {
 protected:
  FromBcf30Test() {
    bcftest::SetValues(source_, bcf30::ExtensionKind::TopicType, {"Issue"});
    bcftest::SetValues(source_, bcf30::ExtensionKind::TopicStatus, {"Open"});
    bcftest::SetValues(source_, bcf30::ExtensionKind::User,
                       {"alice@example.com"});
  }

  bcf30::Topic& Topic30(const Guid& guid) {
    auto& topics = source_.MutableTopics();
    if (topics.count(guid) == 0) {
      topics.emplace(guid, std::make_unique<bcf30::TopicImpl>(
                               &source_, guid, "T", "Issue", "Open",
                               bcftest::Date("2024-01-02T03:04:05Z"),
                               "alice@example.com"));
    }
    return *topics.at(guid);
  }

  // A reference of topic to a stored document of bytes, with a file name
  // when one is given.
  void Refer(const Guid& topic, const Guid& document,
             const std::optional<std::string>& filename,
             std::vector<uint8_t> bytes) {
    bcf30::DocumentReferenceImpl reference;
    static_cast<void>(reference.SetDocumentGuidOrUrl(document));
    static_cast<void>(reference.SetFilename(filename));
    Topic30(topic).AddDocumentReference(reference);
    static_cast<void>(source_.SetDocument(document, std::move(bytes)));
  }

  bcf30::BCFImpl source_;
};

TEST_F(FromBcf30Test, ProjectListsAndTopicsWithoutStages) {
  source_.SetProject(bcf30::Project::Create("p-1"));
  bcftest::SetValues(source_, bcf30::ExtensionKind::Stage, {"Design"});
  Topic30(kTopic);
  source_.MutableTopics().emplace(bcf20test::kOtherTopic, nullptr);
  std::unique_ptr<BCF> root = ConvertFromBCF30(source_);
  EXPECT_FALSE(root->GetDetailedVersion());
  ASSERT_NE(root->GetProject(), nullptr);
  EXPECT_EQ(root->GetProject()->GetProjectId(), "p-1");
  EXPECT_EQ(root->GetTopicTypes()->GetKind(), ExtensionKind::TopicType);
  ASSERT_EQ(root->GetTopics().size(), 2u);
  EXPECT_EQ(root->GetTopics().at(bcf20test::kOtherTopic), nullptr);
  EXPECT_EQ(root->GetTopics().at(kTopic)->GetOwner(), root.get());

  FileMap entries = WriteArchive(*root).entries;
  const std::string schema = AsText(entries.at("extensions.xsd"));
  EXPECT_EQ(schema.find("Stage"), std::string::npos) << schema;
  EXPECT_NE(AsText(entries.at("bcf.version"))
                .find("<DetailedVersion>2.0</DetailedVersion>"),
            std::string::npos);
}

// Each stored document gets an entry that its reference names and no other
// entry takes: its file name at the archive's root, or its own folder when
// that name is taken by other bytes (another topic's document, or one of
// the archive's own files). A document without file name is left out and
// the write reports it.
TEST_F(FromBcf30Test, DocumentNames) {
  const Guid docA = ParseGuid("aaaaaaaa-0000-4000-8000-000000000001");
  const Guid docB = ParseGuid("aaaaaaaa-0000-4000-8000-000000000002");
  const Guid docC = ParseGuid("aaaaaaaa-0000-4000-8000-000000000003");
  const Guid docD = ParseGuid("aaaaaaaa-0000-4000-8000-000000000004");
  const Guid other = bcf20test::kOtherTopic;
  Refer(kTopic, docA, "plan.pdf", {1});
  Refer(other, docB, "plan.pdf", {2});      // one file name, other bytes
  Refer(other, docA, "plan.pdf", {1});      // the same document
  Refer(kTopic, docC, "bcf.version", {3});  // one of the archive's files
  struct Expected {
    const Guid* topic;
    size_t index;
    std::vector<uint8_t> bytes;
    std::optional<std::string> path;  // no value: one of the two plans
  };
  const Expected expected[] = {
      {&kTopic, 0, {1}, std::nullopt},
      {&other, 0, {2}, std::nullopt},
      {&other, 1, {1}, std::nullopt},
      {&kTopic,
       1,
       {3},
       "../documents/" + bcfcommon::FormatGuid(docC, false) + "/bcf.version"},
  };
  for (bool unnamed : {false, true}) {
    SCOPED_TRACE(unnamed ? "with a document without file name" : "all named");
    if (unnamed) Refer(kTopic, docD, std::nullopt, {4});
    std::unique_ptr<BCF> converted = ConvertFromBCF30(source_);
    bcfcommon::WriteResult written = WriteArchive(*converted);
    EXPECT_EQ(written.ok, !unnamed);
    EXPECT_NE(
        AsText(written.entries.at("bcf.version")).find("VersionId=\"2.0\""),
        std::string::npos);
    bcfcommon::ReadResult<BCF> read =
        ReadArchive(bcf20test::Rezip(written.entries), std::nullopt);
    EXPECT_EQ(read.ok, !unnamed);
    bcf20test::ExpectSameModel(*converted, *read.object);
    std::set<std::vector<uint8_t>> rootNames;
    for (const Expected& e : expected) {
      const auto& references =
          read.object->GetTopics().at(*e.topic)->GetDocumentReferences();
      ASSERT_GT(references.size(), e.index);
      const std::string path = *references[e.index]->GetReferencedDocument();
      EXPECT_EQ(read.object->GetDocument(*e.topic, path), e.bytes) << path;
      if (e.path) {
        EXPECT_EQ(path, *e.path);
      } else if (path == "../plan.pdf") {
        rootNames.insert(e.bytes);
      } else {
        EXPECT_TRUE(path.starts_with("../documents/")) << path;
      }
    }
    // The topics' map order decides which of the two plans comes first;
    // that one keeps the root name alone.
    EXPECT_EQ(rootNames.size(), 1u);
    if (unnamed) {
      const auto& references =
          converted->GetTopics().at(kTopic)->GetDocumentReferences();
      EXPECT_EQ(references.back()->GetReferencedDocument(), "");
      for (const auto& [name, bytes] : written.entries) {
        EXPECT_NE(bytes, std::vector<uint8_t>{4}) << name;
      }
    }
  }
}

TEST_F(FromBcf30Test, HeaderFilesKeepTheirPaths) {
  std::unique_ptr<bcf30::FileReference> file =
      bcf30::FileReference::Create(std::nullopt, std::nullopt, false);
  static_cast<void>(file->SetReference(std::string("../Estructura.ifc")));
  Topic30(kTopic).AddFile(*file);
  static_cast<void>(
      source_.SetFile(kTopic, "../Estructura.ifc", std::vector<uint8_t>{9}));
  FileMap entries = WriteArchive(*ConvertFromBCF30(source_)).entries;
  EXPECT_EQ(entries.at("Estructura.ifc"), std::vector<uint8_t>{9});
  EXPECT_NE(AsText(entries.at(kMarkupName))
                .find("<Reference>../Estructura.ifc</Reference>"),
            std::string::npos);
}

TEST_F(FromBcf30Test, ResolveDocumentPath) {
  const Guid doc = ParseGuid("aaaaaaaa-0000-4000-8000-000000000001");
  Refer(kTopic, doc, std::nullopt, {1});
  EXPECT_EQ(ResolveDocumentPath(source_, kTopic, doc), "");
  Refer(kTopic, doc, "dir\\x.pdf", {1});
  EXPECT_EQ(ResolveDocumentPath(source_, kTopic, doc), "../dir/x.pdf");
  EXPECT_EQ(ResolveDocumentPath(source_, bcf20test::kOtherTopic, doc), "");
}

}  // namespace
}  // namespace bcf20
