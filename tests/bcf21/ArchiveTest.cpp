// Reading and writing whole 2.1 archives, and the 2.1 root built from a
// 3.0 root.

#include "bcf/bcf21/Archive.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/bcf21/Bitmap.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf21/VisualizationInfo.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "tests/bcf21/FilesTestSupport.h"
#include "tests/bcf21/ModelCompare21.h"
#include "tests/bcf21/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::ArchiveWith;
using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::MarkupText;
using bcf21test::Rezip;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcftest::AsBytes;
using bcftest::AsText;

// Serves both as the name of the topic's folder and, once parsed, as the key under which the topic
// is found in the model.
const std::string kGuid = bcf21test::kTopicText;
const std::string kMarkup = kGuid + "/markup.bcf";

// ---- Reading ----

TEST(Bcf21ReadArchiveTest, ProjectAndLists) {
  // The second argument is the detailed version, which the root has to pass on unchanged.
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(ArchiveWith(kMarkup, MarkupText(kGuid)), "2.1 draft");
  EXPECT_TRUE(read.ok);
  const BCF& root = *read.object;
  EXPECT_EQ(root.GetDetailedVersion(), "2.1 draft");
  ASSERT_NE(root.GetProject(), nullptr);
  EXPECT_EQ(root.GetProject()->GetProjectId(), "p-1");
  EXPECT_EQ(root.GetProject()->GetName(), "Tower");
  ASSERT_NE(root.GetTopicTypes(), nullptr);
  EXPECT_EQ(root.GetTopicTypes()->GetValues().count("Issue"), 1u);
  // Nothing listed is told by a null pointer, not by an empty list, so callers have to test it
  // before use.
  EXPECT_EQ(root.GetPriorities(), nullptr);
  EXPECT_EQ(root.GetTopics().size(), 1u);
}

// "project.bcfp" is optional in 2.1: without it the archive reads whole,
// the values in use still make their lists, and a root with values gets
// the project "Unknown".
TEST(Bcf21ReadArchiveTest, WithoutProjectFile) {
  FileMap entries =
      ArchiveWith(kMarkup, MarkupText(kGuid, "<Priority>P</Priority>"));
  // Without this entry nothing names the extension schema any more, so values can reach the lists
  // only through the markup.
  entries.erase("project.bcfp");
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
  EXPECT_TRUE(read.ok);
  const BCF& root = *read.object;
  ASSERT_NE(root.GetProject(), nullptr);
  EXPECT_EQ(root.GetProject()->GetProjectId(), "Unknown");
  // No schema was named, so the lists hold only what is in use.
  ASSERT_NE(root.GetUsers(), nullptr);
  EXPECT_EQ(root.GetUsers()->GetValues(),
            std::unordered_set<std::string>{"alice@example.com"});
  // The topic's own "P" is what makes this list; stages and labels are used nowhere and stay null.
  ASSERT_NE(root.GetPriorities(), nullptr);
  ASSERT_NE(root.GetTopicTypes(), nullptr);
  EXPECT_EQ(root.GetStages(), nullptr);
  EXPECT_EQ(root.GetTopicLabels(), nullptr);

  // Only the version file is left. With no topic there are no values in use, and so the project
  // "Unknown" is not made up either.
  FileMap none;
  none["bcf.version"] = entries["bcf.version"];
  read = ReadArchive(none, std::nullopt);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetProject(), nullptr);
  EXPECT_TRUE(read.object->GetTopics().empty());
}

TEST(Bcf21ReadArchiveTest, ProjectFileCases) {
  // ok and lists vary separately: a schema that is not named at all is no fault, one that is named
  // but cannot be found is.
  struct Case {
    const char* name;
    const char* project;
    bool ok;
    bool lists;  // the extension schema was read
  };
  // The last case asks for "Extensions.XSD" while the entry is "extensions.xsd", so entry names
  // are matched without regard to case. In the first case the project file cannot be parsed; the
  // read reports it and still returns the topics.
  const Case cases[] = {
      {"not XML", "<ProjectExtension>", false, false},
      {"no ExtensionSchema",
       "<ProjectExtension><Project ProjectId=\"p\"/></ProjectExtension>", true,
       false},
      {"empty ExtensionSchema",
       "<ProjectExtension><ExtensionSchema/></ProjectExtension>", true, false},
      {"schema that is not there",
       "<ProjectExtension><ExtensionSchema>other.xsd</ExtensionSchema>"
       "</ProjectExtension>",
       false, false},
      {"schema name in another case",
       "<ProjectExtension><ExtensionSchema>Extensions.XSD</ExtensionSchema>"
       "</ProjectExtension>",
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileMap entries = ArchiveWith(kMarkup, MarkupText(kGuid));
    entries["project.bcfp"] = AsBytes(c.project);
    // A list that no topic uses shows whether the schema was read.
    entries["extensions.xsd"] = AsBytes(
        "<schema><redefine><simpleType name=\"Priority\"><restriction>"
        "<enumeration value=\"Low\"/></restriction></simpleType></redefine>"
        "</schema>");
    bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
    EXPECT_EQ(read.ok, c.ok);
    // The object is there even when ok is false, so it is read without a check. "Low" comes from
    // the schema alone, as this markup names no priority.
    EXPECT_EQ(read.object->GetPriorities() != nullptr, c.lists);
    // The values in use are collected in every case.
    ASSERT_NE(read.object->GetTopicTypes(), nullptr);
    EXPECT_EQ(read.object->GetTopicTypes()->GetValues().count("Issue"), 1u);
  }
}

// The extension schema in every form that tools write reads alike; names
// that are no list's are dropped and reported.
TEST(Bcf21ReadArchiveTest, ExtensionSchemaForms) {
  struct Case {
    const char* name;
    std::string schema;
    bool ok;
    // An empty set means that no list is expected at all, that is a null pointer.
    std::unordered_set<std::string> priorities;
  };
  // Puts the types inside a redefine element, and that inside whatever root element open and close
  // give. The prefix p, either empty or with its colon as in "xs:", goes before the element's name
  // at both ends.
  auto wrap = [](const std::string& open, const std::string& p,
                 const std::string& close, const std::string& types) {
    return open + "<" + p + "redefine schemaLocation=\"markup.xsd\">" + types +
           "</" + p + "redefine>" + close;
  };
  // Builds one list: a simple type of the given name around a restriction that holds the values.
  // The values must already carry the same prefix as p, since they are inserted as they are.
  auto type = [](const std::string& p, const std::string& name,
                 const std::string& values) {
    return "<" + p + "simpleType name=\"" + name + "\"><" + p +
           "restriction base=\"" + name + "\">" + values + "</" + p +
           "restriction></" + p + "simpleType>";
  };
  const std::string low = "<xs:enumeration value=\"Low\"/>";
  // When a type occurs twice, the later one replaces the earlier one whole: "Low" is gone and only
  // the second type's values stay. An enumeration without a value counts as an empty string, which
  // makes two values there. List names are matched exactly, so "priority" is dropped and ok turns
  // false, while a root element that is no schema gives no lists and no complaint.
  const Case cases[] = {
      {"prefixed",
       wrap("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">", "xs:",
            "</xs:schema>", type("xs:", "Priority", low)),
       true, {"Low"}},
      {"default namespace",
       wrap("<schema xmlns=\"http://www.w3.org/2001/XMLSchema\">", "",
            "</schema>",
            type("", "Priority", "<enumeration value=\"Low\"/>")),
       true, {"Low"}},
      {"no namespace",
       wrap("<schema>", "", "</schema>",
            type("", "Priority", "<enumeration value=\"Low\"/>")),
       true, {"Low"}},
      {"the later of two wins",
       wrap("<xs:schema xmlns:xs=\"x\">", "xs:", "</xs:schema>",
            type("xs:", "Priority", low) +
                type("xs:", "Priority", "<xs:enumeration value=\"High\"/>"
                                        "<xs:enumeration/>")),
       true, {"High", ""}},
      {"a name in another case",
       wrap("<xs:schema xmlns:xs=\"x\">", "xs:", "</xs:schema>",
            type("xs:", "priority", low)),
       false, {}},
      {"no schema", "<Extensions/>", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no markup among these entries, so a priority can only come from the schema.
    FileMap entries;
    entries["project.bcfp"] = AsBytes(
        "<ProjectExtension><Project ProjectId=\"p\"/><ExtensionSchema>"
        "extensions.xsd</ExtensionSchema></ProjectExtension>");
    entries["extensions.xsd"] = AsBytes(c.schema);
    bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
    EXPECT_EQ(read.ok, c.ok);
    const std::unique_ptr<Extension>& priorities = read.object->GetPriorities();
    EXPECT_EQ(priorities != nullptr, !c.priorities.empty());
    // The checks inside need a list; its absence was already compared above.
    if (priorities) {
      EXPECT_EQ(priorities->GetKind(), ExtensionKind::Priority);
      EXPECT_EQ(priorities->GetValues(), c.priorities);
    }
  }
}

TEST(Bcf21ReadArchiveTest, TopicsAndTheirFiles) {
  // Two markups of one Guid: one topic is kept and the read has an
  // omission.
  FileMap entries = ArchiveWith(kMarkup, MarkupText(kGuid));
  // The folder differs but the Guid inside the markup is the same, and topics are keyed by that
  // Guid.
  entries["copy/markup.bcf"] = entries[kMarkup];
  // Stays in the archive for both reads. The second one is ok, which shows that an entry merely
  // ending in ".bcf" is neither read as a topic nor reported.
  entries["not-a-topic.bcf"] = AsBytes("<Markup/>");
  bcfcommon::ReadResult<BCF> read = ReadArchive(entries, std::nullopt);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.object->GetTopics().size(), 1u);
  entries.erase("copy/markup.bcf");
  EXPECT_TRUE(ReadArchive(entries, std::nullopt).ok);

  // Documents and header files: beside the markup, at the root, outside
  // (a URL starts nothing), missing, or without a path.
  struct Case {
    const char* name;
    std::string reference;  // inside Topic or Header
    bool header;
    bool ok;
  };
  // Paths start at the markup's folder: from "folder", "../Requirements.pdf" leads to
  // "Requirements.pdf" at the root and matches "requirements.pdf" in spite of the case. One more
  // step up leaves the archive and is reported. A document reference that says nothing about being
  // external counts as internal, so an empty one is reported for its missing path.
  const Case cases[] = {
      {"document at the root",
       "<DocumentReference><ReferencedDocument>../Requirements.pdf"
       "</ReferencedDocument></DocumentReference>",
       false, true},
      {"URL", "<DocumentReference isExternal=\"true\"><ReferencedDocument>"
              "https://x</ReferencedDocument></DocumentReference>",
       false, true},
      {"document missing",
       "<DocumentReference><ReferencedDocument>gone.pdf</ReferencedDocument>"
       "</DocumentReference>",
       false, false},
      {"internal without path", "<DocumentReference/>", false, false},
      {"above the archive",
       "<DocumentReference><ReferencedDocument>../../Requirements.pdf"
       "</ReferencedDocument></DocumentReference>",
       false, false},
      {"file beside the markup",
       "<File isExternal=\"false\"><Reference>model.ifc</Reference></File>",
       true, true},
      {"external file", "<File><Reference>model.ifc</Reference></File>", true,
       true},
      {"internal file without path", "<File isExternal=\"false\"/>", true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // MarkupText takes the content of the topic, then what follows the topic, then the header;
    // each case fills just one of the outer two.
    FileMap files = ArchiveWith(
        "folder/markup.bcf",
        MarkupText(kGuid, c.header ? "" : c.reference, "",
                   c.header ? "<Header>" + c.reference + "</Header>" : ""));
    // Both files are there in every case, so a failed read is down to the reference and not to the
    // archive.
    files["requirements.pdf"] = {1};
    files["folder/model.ifc"] = {2};
    bcfcommon::ReadResult<BCF> result = ReadArchive(files, std::nullopt);
    EXPECT_EQ(result.ok, c.ok);
  }
  // The folder is not named after the topic's Guid, and the document's path uses a backslash,
  // which has to work as a separator too.
  FileMap files = ArchiveWith(
      "folder/markup.bcf",
      MarkupText(kGuid,
                 "<DocumentReference><ReferencedDocument>..\\Requirements.pdf"
                 "</ReferencedDocument></DocumentReference>",
                 "",
                 "<Header><File isExternal=\"false\"><Reference>model.ifc"
                 "</Reference></File></Header>"));
  files["requirements.pdf"] = {1};
  files["folder/model.ifc"] = {2};
  read = ReadArchive(files, std::nullopt);
  EXPECT_TRUE(read.ok);
  // Stored under the topic's Guid and the path as the reference gives it.
  const Guid guid = bcfcommon::ParseGuid(kGuid);
  EXPECT_EQ(read.object->GetDocument(guid, "..\\Requirements.pdf"),
            std::vector<uint8_t>{1});
  EXPECT_EQ(read.object->GetFile(guid, "model.ifc"), std::vector<uint8_t>{2});
}

// One image named by two viewpoints, by the bitmap of the first one's
// viewpoint file, by the snippet and by a header file; a third viewpoint
// repeats the first one's Guid and is dropped, with its claim. Borrowed or
// handed over, every element that names the image holds its bytes.
TEST(Bcf21ReadArchiveTest, AnEntryNamedByManyElementsReachesEachOfThem) {
  const std::string first = "c0ffee00-0000-4000-8000-000000000001";
  const std::string second = "c0ffee00-0000-4000-8000-000000000002";
  // A viewpoint element that always names shot.png; file adds the element for its viewpoint file
  // or is empty.
  auto view = [](const std::string& guid, const std::string& file) {
    return "<Viewpoints Guid=\"" + guid + "\">" + file +
           "<Snapshot>shot.png</Snapshot></Viewpoints>";
  };
  FileMap entries = ArchiveWith(
      kMarkup,
      MarkupText(kGuid,
                 "<BimSnippet SnippetType=\"Part\"><Reference>shot.png"
                 "</Reference><ReferenceSchema>s.xsd</ReferenceSchema>"
                 "</BimSnippet>",
                 view(first, "<Viewpoint>view.bcfv</Viewpoint>") +
                     view(second, "") + view(first, ""),
                 "<Header><File isExternal=\"false\"><Reference>shot.png"
                 "</Reference></File></Header>"));
  // Two bitmaps: the first shares shot.png with the other elements, the second is the only one to
  // name own.png. That difference matters for the buffer check at the end.
  entries[kGuid + "/view.bcfv"] = AsBytes(
      "<VisualizationInfo Guid=\"" + first +
      "\"><Bitmap><Bitmap>PNG</Bitmap><Reference>shot.png</Reference>"
      "<Location><X>0</X><Y>0</Y><Z>0</Z></Location>"
      "<Normal><X>0</X><Y>0</Y><Z>1</Z></Normal>"
      "<Up><X>0</X><Y>1</Y><Z>0</Z></Up><Height>1</Height></Bitmap>"
      "<Bitmap><Bitmap>PNG</Bitmap><Reference>own.png</Reference>"
      "<Location><X>0</X><Y>0</Y><Z>0</Z></Location>"
      "<Normal><X>0</X><Y>0</Y><Z>1</Z></Normal>"
      "<Up><X>0</X><Y>1</Y><Z>0</Z></Up><Height>1</Height></Bitmap>"
      "</VisualizationInfo>");
  entries[kGuid + "/shot.png"] = AsBytes("shared image");
  entries[kGuid + "/own.png"] = AsBytes("own image");
  const std::vector<uint8_t> image = AsBytes("shared image");
  // Looks at all the places that should hold the shared bytes: two snapshots, one bitmap, the
  // snippet and the header file. If the bytes were moved to the first of them instead of copied,
  // the others would come out empty.
  auto expectShared = [&](const BCF& root) {
    const Guid guid = bcfcommon::ParseGuid(kGuid);
    const Topic& topic = *root.GetTopics().at(guid);
    // Three viewpoints stand in the markup, two are left after the repeated Guid is dropped. A
    // failed ASSERT in here ends only this lambda, not the test.
    ASSERT_EQ(topic.GetViewpoints().size(), 2u);
    for (const auto& [viewpointGuid, viewpoint] : topic.GetViewpoints()) {
      EXPECT_EQ(viewpoint->GetSnapshot(), image);
    }
    const auto& info = topic.GetViewpoints()
                           .at(bcfcommon::ParseGuid(first))
                           ->GetVisualizationInfo();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->GetBitmaps().size(), 2u);
    EXPECT_EQ(info->GetBitmaps()[0]->GetBitmapData(), image);
    EXPECT_EQ(info->GetBitmaps()[1]->GetBitmapData(), AsBytes("own image"));
    ASSERT_TRUE(topic.GetBimSnippet());
    EXPECT_EQ(topic.GetBimSnippet()->GetSnippetData(), image);
    EXPECT_EQ(root.GetFile(guid, "shot.png"), image);
  };
  // Passed as an lvalue, so the entries stay whole and can be copied for the second read.
  bcfcommon::ReadResult<BCF> borrowed = ReadArchive(entries, std::nullopt);
  expectShared(*borrowed.object);
  // A copy of its own, because the second read takes over the map it is given.
  FileMap handed = entries;
  // An image named once moves: the model holds the entry's own buffer.
  const uint8_t* own = handed.at(kGuid + "/own.png").data();
  bcfcommon::ReadResult<BCF> owned =
      ReadArchive(std::move(handed), std::nullopt);
  // Only agreement between the two reads is asked for; the value of ok itself is left open here.
  EXPECT_EQ(owned.ok, borrowed.ok);
  expectShared(*owned.object);
  EXPECT_EQ(owned.object->GetTopics()
                .at(bcfcommon::ParseGuid(kGuid))
                ->GetViewpoints()
                .at(bcfcommon::ParseGuid(first))
                ->GetVisualizationInfo()
                ->GetBitmaps()[1]
                ->GetBitmapData()
                .data(),
            own);
  bcf21test::ExpectSameModel(*borrowed.object, *owned.object);
}

// ---- Writing ----

FileMap Write(const BCF& root, bool* ok = nullptr) {
  bcfcommon::WriteResult written = WriteArchive(root);
  if (ok != nullptr) *ok = written.ok;
  return std::move(written.entries);
}

TEST(Bcf21WriteArchiveTest, VersionFile) {
  struct Case {
    std::optional<std::string> detailed;
    const char* written;
  };
  // Text made up of blanks counts as no detailed version, and then "2.1" is written in its place.
  // VersionId is the same in each case, whatever the detailed text says.
  const Case cases[] = {{std::nullopt, "2.1"}, {" \t", "2.1"}, {"2.1 RC", "2.1 RC"}};
  for (const Case& c : cases) {
    BCFImpl root;
    root.SetDetailedVersion(c.detailed);
    FileMap entries = Write(root);
    pugi::xml_document document;
    // Were the entry missing, operator[] would add an empty one and the parse would fail here, so
    // this also checks that the file was written.
    ASSERT_TRUE(document.load_buffer(entries["bcf.version"].data(),
                                     entries["bcf.version"].size()));
    EXPECT_STREQ(document.child("Version").attribute("VersionId").as_string(),
                 "2.1");
    EXPECT_STREQ(document.child("Version").child("DetailedVersion").text().as_string(),
                 c.written);
  }
}

// "project.bcfp" goes with a project or a list, so that the lists' schema
// is named; its Project only with an id, which the schema requires.
TEST(Bcf21WriteArchiveTest, ProjectFile) {
  struct Case {
    const char* name;
    std::optional<std::string> projectId;  // no value: no project
    bool list;
    bool file;
    bool projectElement;
  };
  // An empty id still makes the root one with a project, so the file is written, but without its
  // Project element.
  const Case cases[] = {
      {"nothing", std::nullopt, false, false, false},
      {"a list only", std::nullopt, true, true, false},
      {"an empty id", "", false, true, false},
      {"a project", "p-1", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BCFImpl root;
    if (c.projectId) root.GetProject() = Project::Create(*c.projectId);
    if (c.list) bcf21test::SetValues(root, ExtensionKind::Stage, {"Design"});
    bool ok = false;
    FileMap entries = Write(root, &ok);
    EXPECT_TRUE(ok);
    // Written in each case, even when the root has neither project nor list.
    EXPECT_EQ(entries.count("extensions.xsd"), 1u);
    ASSERT_EQ(entries.count("project.bcfp"), c.file ? 1u : 0u);
    if (!c.file) continue;
    const std::string text = AsText(entries["project.bcfp"]);
    // The space at the end of the searched text matters: without it the root element,
    // ProjectExtension, would match as well.
    EXPECT_EQ(text.find("<Project ") != std::string::npos, c.projectElement);
    EXPECT_NE(text.find("<ExtensionSchema>extensions.xsd</ExtensionSchema>"),
              std::string::npos);
    // What is written reads back with its lists.
    bcfcommon::ReadResult<BCF> read = ReadArchive(Rezip(entries), std::nullopt);
    EXPECT_TRUE(read.ok);
    // The list can only come back through the schema, as this root has no topic that uses a stage.
    EXPECT_EQ(read.object->GetStages() != nullptr, c.list);
  }
}

TEST(Bcf21WriteArchiveTest, StoredFiles) {
  struct Case {
    const char* name;
    const char* first;   // a stored file's reference
    const char* second;  // another topic's, or null
    std::vector<uint8_t> secondBytes;
    bool ok;
  };
  // From either topic's folder "../a.ifc" leads to "a.ifc" at the root, so two topics meet in one
  // entry. With equal bytes they share it, even when one writes the name in capitals; with
  // different bytes one entry cannot serve both and ok is false. The last two cases need no second
  // topic, since the first reference alone cannot be given an entry.
  const Case cases[] = {
      {"shared name, same bytes", "../a.ifc", "../A.IFC", {1}, true},
      {"shared name, other bytes", "../a.ifc", "../a.ifc", {2}, false},
      // A topic's own files keep their bytes.
      {"takes the markup's name", "markup.bcf", nullptr, {}, false},
      {"leaves the archive", "../../a.ifc", nullptr, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<BCFImpl> root = bcf21test::MakeListedRoot();
    // Adds a topic with one internal header file and stores bytes for it. The root keeps file
    // bytes by topic Guid and reference, so SetFile must get exactly the text that the reference
    // holds.
    auto add = [&](const Guid& guid, const char* reference,
                   std::vector<uint8_t> bytes) {
      // The topic is built with this root as its owner, which is why the root is made first and
      // outlives the topic it holds.
      auto topic = std::make_unique<TopicImpl>(root.get(), guid);
      static_cast<void>(topic->SetCreationDate(bcftest::Date("2024-01-02T03:04:05Z")));
      static_cast<void>(topic->SetCreationAuthor("alice@example.com"));
      FileReferenceImpl file;
      file.SetIsExternal(false);
      static_cast<void>(file.SetReference(std::string(reference)));
      topic->AddFile(file);
      root->GetTopics().emplace(guid, std::move(topic));
      static_cast<void>(root->SetFile(guid, reference, bytes));
    };
    add(kGuidA, c.first, {1});
    if (c.second != nullptr) add(kGuidB, c.second, c.secondBytes);
    bool ok = false;
    FileMap entries = Write(*root, &ok);
    EXPECT_EQ(ok, c.ok);
    // Nothing the zip layer would refuse is handed to it.
    for (const auto& [name, bytes] : entries) {
      EXPECT_TRUE(bcfcommon::IsSafeEntryName(name)) << name;
    }
    EXPECT_NO_THROW(static_cast<void>(Rezip(entries)));
    const std::string markup = bcfcommon::FormatGuid(kGuidA, false) + "/markup.bcf";
    // In the case that stores a file as "markup.bcf" the entry must still hold the topic's XML and
    // not the single byte of that file.
    EXPECT_NE(AsText(entries.at(markup)).find("<Markup"), std::string::npos);
  }
}

// ---- From 3.0 ----

class FromBcf30Test : public ::testing::Test {
 protected:
  // Adds a complete topic to source_ and returns it for further filling. The reference stays valid
  // for as long as source_ holds the topic.
  bcf30::Topic& AddTopic(const Guid& guid) {
    auto topic = std::make_unique<bcf30::TopicImpl>(
        &source_, guid, "T", "Issue", "Open",
        bcftest::Date("2024-01-02T03:04:05Z"), "alice@example.com");
    // Taken before the move. Moving the unique_ptr hands over the pointer only, so the topic stays
    // at its address and the reference remains good.
    bcf30::Topic& held = *topic;
    source_.MutableTopics().emplace(guid, std::move(topic));
    return held;
  }

  // A reference to the stored document of that Guid, with a file name
  // when one is given.
  static bcf30::DocumentReferenceImpl Reference(
      const Guid& document, const std::optional<std::string>& filename) {
    bcf30::DocumentReferenceImpl reference;
    static_cast<void>(reference.SetDocumentGuidOrUrl(document));
    static_cast<void>(reference.SetFilename(filename));
    return reference;
  }

  // The converted root written, read again, and the bytes each internal
  // document reference of topic finds there.
  std::vector<std::vector<uint8_t>> ReadBack(const Guid& topic) {
    std::unique_ptr<BCF> converted = ConvertFromBCF30(source_);
    bcfcommon::WriteResult written = WriteArchive(*converted);
    EXPECT_TRUE(written.ok);
    bcfcommon::ReadResult<BCF> read =
        ReadArchive(Rezip(written.entries), std::nullopt);
    EXPECT_TRUE(read.ok);
    // Whatever the conversion produced has to survive writing and reading, beyond the document
    // bytes returned below.
    bcf21test::ExpectSameModel(*converted, *read.object);
    std::vector<std::vector<uint8_t>> found;
    for (const auto& reference :
         read.object->GetTopics().at(topic)->GetDocumentReferences()) {
      // External references have no bytes here, so positions in the result count internal
      // references only.
      if (reference->GetIsExternal()) continue;
      found.push_back(read.object
                          ->GetDocument(topic, *reference->GetReferencedDocument())
                          .value_or(std::vector<uint8_t>{}));
    }
    return found;
  }

  // Google Test makes a new fixture for each test, so each one starts from an empty root.
  bcf30::BCFImpl source_;
};

TEST_F(FromBcf30Test, ProjectListsAndTopics) {
  source_.SetProject(bcf30::Project::Create("p-1"));
  bcftest::SetValues(source_, bcf30::ExtensionKind::TopicType, {"Issue"});
  bcftest::SetValues(source_, bcf30::ExtensionKind::User, {"alice@example.com"});
  AddTopic(kGuidA);
  // A null topic is carried over as null under its Guid; the conversion neither drops nor follows
  // it.
  source_.MutableTopics().emplace(kGuidB, nullptr);
  std::unique_ptr<BCF> root = ConvertFromBCF30(source_);
  EXPECT_FALSE(root->GetDetailedVersion());
  ASSERT_NE(root->GetProject(), nullptr);
  EXPECT_EQ(root->GetProject()->GetProjectId(), "p-1");
  ASSERT_NE(root->GetTopicTypes(), nullptr);
  EXPECT_EQ(root->GetTopicTypes()->GetKind(), ExtensionKind::TopicType);
  EXPECT_EQ(root->GetStages(), nullptr);
  ASSERT_EQ(root->GetTopics().size(), 2u);
  EXPECT_EQ(root->GetTopics().at(kGuidB), nullptr);
  // The cast gives access to GetOwner. Cast to a reference, it throws if the converted topic is of
  // another type, which fails the test.
  const auto& topic = dynamic_cast<const TopicImpl&>(*root->GetTopics().at(kGuidA));
  // The owner has to be the new root; a topic still tied to the old one would refer to a root of
  // another version.
  EXPECT_EQ(topic.GetOwner(), root.get());
  EXPECT_EQ(topic.GetTopicType(), "Issue");

  // The list is added to the source after the first conversion, and a second conversion has to
  // pick it up.
  bcftest::SetValues(source_, bcf30::ExtensionKind::Stage, {"Design"});
  EXPECT_NE(ConvertFromBCF30(source_)->GetStages(), nullptr);
}

// A 3.0 root without project still writes the file that names its lists.
TEST_F(FromBcf30Test, ListsWithoutProjectSurvive) {
  // The type, status and user that the topic uses are all listed. Reading collects the values in
  // use, so an unlisted one would appear in the model read back and not in the converted one, and
  // the comparison in ReadBack would fail. "High" and "Low" are used by no topic and so have to
  // travel through the schema.
  bcftest::SetValues(source_, bcf30::ExtensionKind::TopicType, {"Issue"});
  bcftest::SetValues(source_, bcf30::ExtensionKind::TopicStatus, {"Open"});
  bcftest::SetValues(source_, bcf30::ExtensionKind::User, {"alice@example.com"});
  bcftest::SetValues(source_, bcf30::ExtensionKind::Priority, {"High", "Low"});
  AddTopic(kGuidA);
  // The topic has no documents, hence the empty result; the test proper is the comparison of
  // models inside ReadBack.
  EXPECT_TRUE(ReadBack(kGuidA).empty());
}

// Each stored document gets an entry of its own that its reference names:
// at the archive's root under its file name, or in its own folder when
// that name is taken by other bytes, unusable or missing.
TEST_F(FromBcf30Test, EveryDocumentHasAnEntryOfItsOwn) {
  const Guid docA = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000001");
  const Guid docB = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000002");
  const Guid docC = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000003");
  const Guid docD = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000004");
  const Guid docE = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000005");
  const Guid docF = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000006");
  // Lists what the topics use, so that the model read back equals the converted one.
  bcftest::SetValues(source_, bcf30::ExtensionKind::TopicType, {"Issue"});
  bcftest::SetValues(source_, bcf30::ExtensionKind::TopicStatus, {"Open"});
  bcftest::SetValues(source_, bcf30::ExtensionKind::User, {"alice@example.com"});
  // Each document holds a single byte cut from its own Guid. The Guids differ in their last digit,
  // so the bytes tell which document a reference really reached.
  for (const Guid& doc : {docA, docB, docC, docD, docE, docF}) {
    static_cast<void>(source_.SetDocument(
        doc, std::vector<uint8_t>{static_cast<uint8_t>(doc.low)}));
  }
  bcf30::Topic& topic = AddTopic(kGuidA);
  topic.AddDocumentReference(Reference(docA, "a.pdf"));
  topic.AddDocumentReference(Reference(docB, "A.PDF"));     // another case
  topic.AddDocumentReference(Reference(docC, std::nullopt));  // no name
  // The name under which the writer puts the lists' schema, so a document cannot have it at the
  // root.
  topic.AddDocumentReference(Reference(docD, "extensions.xsd"));
  topic.AddDocumentReference(Reference(docE, "sub/b.pdf"));  // has a folder
  topic.AddDocumentReference(Reference(docA, std::nullopt));  // docA again
  bcf30::Topic& other = AddTopic(kGuidB);
  other.AddDocumentReference(Reference(docA, "a.pdf"));  // the same document
  other.AddDocumentReference(Reference(docF, "a.pdf"));  // another one

  std::unique_ptr<BCF> converted = ConvertFromBCF30(source_);
  const auto& references =
      converted->GetTopics().at(kGuidA)->GetDocumentReferences();
  ASSERT_EQ(references.size(), 6u);
  // The first to claim "a.pdf" gets it at the root, written as seen from a topic's folder.
  EXPECT_EQ(references[0]->GetReferencedDocument(), "../a.pdf");
  // "A.PDF" differs from "a.pdf" only in case, which counts as the same name, and the bytes
  // differ. It moves to a folder named by its Guid and keeps its file name there.
  EXPECT_EQ(references[1]->GetReferencedDocument(),
            "../documents/" + bcfcommon::FormatGuid(docB, false) + "/A.PDF");
  // With no file name to use, the Guid itself is the name of the entry.
  EXPECT_EQ(references[2]->GetReferencedDocument(),
            "../documents/" + bcfcommon::FormatGuid(docC, false));
  // This reference gives no name, but the document already has an entry from the first reference
  // and is not stored twice.
  EXPECT_EQ(references[5]->GetReferencedDocument(), "../a.pdf");
  // The path belongs to the document and not to the topic, so a second topic that names docA gets
  // the same one.
  EXPECT_EQ(converted->GetTopics()
                .at(kGuidB)
                ->GetDocumentReferences()[0]
                ->GetReferencedDocument(),
            "../a.pdf");

  // The same byte that was stored for the document above.
  auto byte = [](const Guid& doc) {
    return std::vector<uint8_t>{static_cast<uint8_t>(doc.low)};
  };
  // docD and docE, whose paths are not spelled out above, are covered here: after a full round
  // trip each reference must find the bytes of its own document. docA appears twice because it is
  // named twice.
  EXPECT_EQ(ReadBack(kGuidA),
            (std::vector<std::vector<uint8_t>>{byte(docA), byte(docB),
                                               byte(docC), byte(docD),
                                               byte(docE), byte(docA)}));
  // docF asks for "a.pdf" from another topic and must not come back with the bytes of docA.
  EXPECT_EQ(ReadBack(kGuidB),
            (std::vector<std::vector<uint8_t>>{byte(docA), byte(docF)}));
}

// A header file at the archive's root takes its name first; a document of
// other bytes then goes to its own folder, one of the same bytes shares it.
TEST_F(FromBcf30Test, HeaderFilesAndDocumentsShareTheRoot) {
  const Guid docA = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000001");
  const Guid docB = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000002");
  bcftest::SetValues(source_, bcf30::ExtensionKind::TopicType, {"Issue"});
  bcftest::SetValues(source_, bcf30::ExtensionKind::TopicStatus, {"Open"});
  bcftest::SetValues(source_, bcf30::ExtensionKind::User, {"alice@example.com"});
  bcf30::Topic& topic = AddTopic(kGuidA);
  std::unique_ptr<bcf30::FileReference> file =
      bcf30::FileReference::Create(std::nullopt, std::nullopt, false);
  static_cast<void>(file->SetReference(std::string("../model.ifc")));
  topic.AddFile(*file);
  // From the topic's folder this is "model.ifc" at the root, the very name that both documents ask
  // for.
  static_cast<void>(source_.SetFile(kGuidA, "../model.ifc", std::vector<uint8_t>{7}));
  // Byte 8 differs from the header file's 7, so docA cannot share the entry.
  static_cast<void>(source_.SetDocument(docA, std::vector<uint8_t>{8}));
  // The same byte as the header file, so docB can share its entry although it is a document and
  // not a header file.
  static_cast<void>(source_.SetDocument(docB, std::vector<uint8_t>{7}));
  topic.AddDocumentReference(Reference(docA, "model.ifc"));
  topic.AddDocumentReference(Reference(docB, "model.ifc"));
  std::unique_ptr<BCF> converted = ConvertFromBCF30(source_);
  const auto& references =
      converted->GetTopics().at(kGuidA)->GetDocumentReferences();
  // docA is the first document but still comes second to the header file, and so gets the folder.
  EXPECT_EQ(references[0]->GetReferencedDocument(),
            "../documents/" + bcfcommon::FormatGuid(docA, false) + "/model.ifc");
  EXPECT_EQ(references[1]->GetReferencedDocument(), "../model.ifc");
  EXPECT_EQ(ReadBack(kGuidA),
            (std::vector<std::vector<uint8_t>>{{8}, {7}}));
}

TEST_F(FromBcf30Test, ResolveDocumentPath) {
  const Guid doc = bcfcommon::ParseGuid("aaaaaaaa-0000-4000-8000-000000000001");
  bcf30::Topic& topic = AddTopic(kGuidA);
  topic.AddDocumentReference(Reference(doc, std::nullopt));
  // The topic does refer to the document, but without a file name there is no path to build.
  EXPECT_EQ(ResolveDocumentPath(source_, kGuidA, doc), "");
  topic.AddDocumentReference(Reference(doc, "dir\\x.pdf"));
  topic.AddDocumentReference(Reference(doc, "y.pdf"));
  // The nameless reference is passed over and the first one with a name decides, so "y.pdf" plays
  // no part. The backslash comes out as a forward slash, and "../" leads from the topic's folder
  // to the root.
  EXPECT_EQ(ResolveDocumentPath(source_, kGuidA, doc), "../dir/x.pdf");
  // source_ holds no topic of this Guid; the answer is an empty path and no exception.
  EXPECT_EQ(ResolveDocumentPath(source_, kGuidB, doc), "");
  // Here the topic exists but none of its references names a document with this Guid.
  EXPECT_EQ(ResolveDocumentPath(source_, kGuidA, kGuidB), "");
}

}  // namespace
}  // namespace bcf21
