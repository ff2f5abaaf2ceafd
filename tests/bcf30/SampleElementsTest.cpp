// The project, extension lists and markup elements of the published 3.0
// sample archives, read and written back.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "bcf/common/Entries.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"
#include "tests/support/TestSupport.h"

namespace {

using bcf30::ExtensionImpl;
using bcf30::ExtensionKind;
using bcf30test::ListRoot;

// One archive unpacked in memory. The name serves to find a certain sample and to label failures.
struct Sample {
  std::string name;  // the archive's file name
  bcfcommon::FileMap entries;
};

std::vector<Sample> SampleArchives() {
  std::vector<Sample> samples;
  auto dir = bcftest::ConformanceDir();
  // Without the conformance folder the list is empty, which makes the fixture skip its tests
  // instead of failing them.
  if (!dir) return samples;
  for (const std::filesystem::path& file :
       bcftest::FilesBelow(*dir / "samples/3.0", {".bcf", ".bcfzip"})) {
    bcfcommon::ZipReadResult zip = bcfcommon::ReadZip(bcftest::ReadBytes(file));
    samples.push_back({file.filename().string(), std::move(zip.entries)});
  }
  return samples;
}

// Matches the name exactly, including case, and gives null if there is none. The pointer goes into
// the caller's vector and is good only as long as that vector is left unchanged.
const Sample* Find(const std::vector<Sample>& samples, const char* name) {
  for (const Sample& sample : samples) {
    if (sample.name == name) return &sample;
  }
  return nullptr;
}

// Copies the bytes into the vector type that ValidateWithSchema takes.
std::vector<uint8_t> Serialize(const pugi::xml_document& document) {
  std::vector<unsigned char> bytes =
      bcfcommon::WriterData::SerializeXml(document);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The archive's lists, as its "extensions.xml" gives them.
void LoadLists(const bcfcommon::FileMap& entries, ListRoot& root) {
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, "extensions.xml");
  // If there is no Extensions element, child() gives a null node and the loop does not run, so
  // root is left without these lists.
  for (pugi::xml_node element : load.document.child("Extensions").children()) {
    auto read = ExtensionImpl::ReadXml(element);
    // A child that does not read as a complete list is passed over here;
    // ExtensionFilesReadAndWriteBackValid is the test that reports it.
    if (!read.ok) continue;
    // Only the lists that comments and snippets are checked against are needed: users for authors,
    // snippet types for the type of a snippet.
    switch (read.object->GetKind()) {
      case ExtensionKind::User:
        // The list itself belongs to read and is freed at the end of this pass, so the pointer
        // must not be used beyond it.
        root.SetUsers(read.object.get());
        break;
      case ExtensionKind::SnippetType:
        root.SetSnippetTypes(read.object.get());
        break;
      default:
        break;
    }
  }
}

// Unpacks the samples anew for each test, as the framework makes a fresh fixture every time. A
// skip in SetUp also keeps the test body from running, so the tests can rely on at least one
// sample.
class SampleElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    samples_ = SampleArchives();
    if (samples_.empty()) GTEST_SKIP() << "no 3.0 sample archives";
  }
  std::vector<Sample> samples_;
};

TEST_F(SampleElementsTest, ProjectFilesReadAndWriteBackValid) {
  int read = 0;
  for (const Sample& sample : samples_) {
    SCOPED_TRACE(sample.name);
    bcfcommon::XmlLoad load =
        bcfcommon::LoadEntryXml(sample.entries, "project.bcfp");
    // An archive may come without a project file. The counter makes sure that at least one was
    // read, since the loop would otherwise pass without checking anything.
    if (!load.ok) continue;
    ++read;
    auto project = bcf30::ProjectImpl::ReadXml(load.document);
    EXPECT_TRUE(project.ok);
    EXPECT_FALSE(bcfcommon::IsBlank(project.object->GetProjectId()));

    pugi::xml_document document;
    bcfcommon::AddXmlDeclaration(document);
    EXPECT_TRUE(project.object->WriteXml(document));
    // The second read is compared with the first, so a value lost or changed by the writer shows
    // up here.
    auto again = bcf30::ProjectImpl::ReadXml(document);
    EXPECT_EQ(again.object->GetProjectId(), project.object->GetProjectId());
    EXPECT_EQ(again.object->GetName(), project.object->GetName());
    if (bcftest::HaveXmllint()) {
      EXPECT_EQ(bcftest::ValidateWithSchema(
                    Serialize(document),
                    *bcftest::ConformanceDir() / "schemas/3.0/project.xsd"),
                "");
    }
  }
  EXPECT_GT(read, 0);

  // Comparing two reads would not notice a reader that is wrong in the same way twice, so one
  // known sample is also checked against fixed values.
  const Sample* internal = Find(samples_, "Document reference internal.bcf");
  ASSERT_NE(internal, nullptr);
  bcfcommon::XmlLoad load =
      bcfcommon::LoadEntryXml(internal->entries, "project.bcfp");
  auto project = bcf30::ProjectImpl::ReadXml(load.document);
  EXPECT_EQ(project.object->GetProjectId(),
            "de894a86-3a08-4ea0-b2d1-6c222b5602d1");
  EXPECT_EQ(project.object->GetName(), "BCF 3.0 test cases");
}

TEST_F(SampleElementsTest, ExtensionFilesReadAndWriteBackValid) {
  for (const Sample& sample : samples_) {
    SCOPED_TRACE(sample.name);
    bcfcommon::XmlLoad load =
        bcfcommon::LoadEntryXml(sample.entries, "extensions.xml");
    // Unlike the project file, this entry must be present in each sample.
    ASSERT_TRUE(load.ok);
    pugi::xml_document document;
    bcfcommon::AddXmlDeclaration(document);
    pugi::xml_node root = document.append_child("Extensions");
    bcfcommon::AddSchemaNamespaces(root);
    // Some samples give the lists in another order than their schema; the
    // archive writer puts them in kind order, as done here.
    std::unique_ptr<ExtensionImpl> byKind[8];
    int lists = 0;
    for (pugi::xml_node element :
         load.document.child("Extensions").children()) {
      // The children can also be comments or text, which are not lists.
      if (element.type() != pugi::node_element) continue;
      auto read = ExtensionImpl::ReadXml(element);
      EXPECT_TRUE(read.ok) << element.name();
      // The kind found by the reader must lead back to the element name it was read from.
      EXPECT_STREQ(bcf30::ExtensionListElementName(read.object->GetKind()),
                   element.name());
      // The kind's number is the slot, so walking the array later gives the lists in kind order
      // whatever order the file had. A second list of the same kind would replace the first.
      byKind[static_cast<int>(read.object->GetKind())] =
          std::move(read.object);
      ++lists;
    }
    EXPECT_GT(lists, 0);
    for (const auto& list : byKind) {
      // A slot stays null when the sample has no list of that kind.
      if (list) {
        EXPECT_TRUE(list->WriteXml(root));
      }
    }
    if (bcftest::HaveXmllint()) {
      EXPECT_EQ(bcftest::ValidateWithSchema(
                    Serialize(document),
                    *bcftest::ConformanceDir() / "schemas/3.0/extensions.xsd"),
                "");
    }
  }

  const Sample* internal = Find(samples_, "Document reference internal.bcf");
  ASSERT_NE(internal, nullptr);
  bcfcommon::XmlLoad load =
      bcfcommon::LoadEntryXml(internal->entries, "extensions.xml");
  pugi::xml_node extensions = load.document.child("Extensions");
  auto types = ExtensionImpl::ReadXml(extensions.child("TopicTypes"));
  EXPECT_EQ(types.object->GetKind(), ExtensionKind::TopicType);
  // Sets are compared, so the order of the entries in the file does not matter.
  EXPECT_EQ(types.object->GetValues(),
            (std::unordered_set<std::string>{"ERROR", "WARNING", "INFORMATION",
                                             "CLASH", "OTHER"}));
  auto users = ExtensionImpl::ReadXml(extensions.child("Users"));
  EXPECT_EQ(users.object->GetValues().size(), 3u);
  EXPECT_EQ(users.object->GetValues().count("Architect@example.com"), 1u);
  auto labels = ExtensionImpl::ReadXml(extensions.child("TopicLabels"));
  // A list without values is still complete.
  EXPECT_TRUE(labels.ok);
  EXPECT_TRUE(labels.object->GetValues().empty());
}

// Every File, Comment, DocumentReference and BimSnippet of the samples'
// markups reads complete and is written back inside a valid markup.
TEST_F(SampleElementsTest, MarkupElementsReadAndWriteBackValid) {
  // Totals over all samples, checked at the end so that loops that never ran do not count as
  // success. Snippets are not counted, so the test does not ask for a sample that has one.
  int files = 0, comments = 0, references = 0;
  for (const Sample& sample : samples_) {
    // Lists belong to one archive, so each sample starts with an empty root that its markups then
    // share.
    ListRoot root;
    LoadLists(sample.entries, root);
    for (const std::string& name :
         bcfcommon::FindEntriesBySuffix(sample.entries, "/markup.bcf")) {
      SCOPED_TRACE(sample.name + ": " + name);
      bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(sample.entries, name);
      ASSERT_TRUE(load.ok);
      pugi::xml_node markup = load.document.child("Markup");
      pugi::xml_node topic = markup.child("Topic");
      // An internal snippet is looked up in the folder of its topic, so the reader and the writer
      // both need this id.
      const bcfcommon::Guid topicGuid =
          bcfcommon::ParseGuid(topic.attribute("Guid").as_string());
      // Each markup gets its own output, which collects the written elements until it is validated
      // as a whole.
      bcf30test::MinimalMarkup out;

      // Missing Header or Files elements give null nodes, so a markup without them just has no
      // files to check.
      for (pugi::xml_node file :
           markup.child("Header").child("Files").children("File")) {
        auto read = bcf30::FileReferenceImpl::ReadXml(file);
        EXPECT_TRUE(read.ok);
        // Every sample file is outside the archive and says so.
        EXPECT_TRUE(read.object->GetIsExternal());
        // The attribute is optional and tests false when absent. When present it must survive the
        // way through the parsed id and back to the same text.
        if (pugi::xml_attribute ifc = file.attribute("IfcProject")) {
          ASSERT_TRUE(read.object->GetIfcProject());
          EXPECT_EQ(bcfcommon::FormatIfcGuid(*read.object->GetIfcProject()),
                    ifc.as_string());
        }
        read.object->WriteXml(out.files);
        ++files;
      }
      if (pugi::xml_node snippet = topic.child("BimSnippet")) {
        auto read = bcf30::SnippetImpl::ReadXml(sample.entries, topicGuid,
                                                snippet, &root);
        EXPECT_TRUE(read.ok);
        EXPECT_TRUE(read.object->WriteXml(topicGuid, out.topic).ok);
      }
      // Added even when the topic has no references, so an empty container can reach the schema
      // check too.
      pugi::xml_node outReferences =
          out.topic.append_child("DocumentReferences");
      for (pugi::xml_node reference :
           topic.child("DocumentReferences").children("DocumentReference")) {
        auto read =
            bcf30::DocumentReferenceImpl::ReadXml(sample.entries, reference);
        EXPECT_TRUE(read.ok);
        EXPECT_TRUE(read.object->GetDocumentGuidOrUrl());
        EXPECT_TRUE(read.object->WriteXml(outReferences));
        ++references;
      }
      pugi::xml_node outComments = out.topic.append_child("Comments");
      for (pugi::xml_node comment :
           topic.child("Comments").children("Comment")) {
        auto read = bcf30::CommentImpl::ReadXml(comment, &root);
        EXPECT_TRUE(read.ok);
        // Some samples' authors are missing from their own lists; the
        // writer needs them listed.
        if (!root.GetUsers()) root.SetList(ExtensionKind::User, {});
        // The list is copied, extended and set again, and this must happen before WriteXml, which
        // looks up the authors. The values form a set, so an author who is already listed does not
        // appear twice.
        bcf30::ExtensionImpl users(*root.GetUsers());
        users.AddValue(read.object->GetAuthor());
        if (auto modified = read.object->GetModifiedAuthor()) {
          users.AddValue(*modified);
        }
        root.SetUsers(&users);
        // The caller makes the Comment element for this writer, whereas a document reference is
        // handed its container.
        pugi::xml_node written = outComments.append_child("Comment");
        EXPECT_TRUE(read.object->WriteXml(written));
        // Wrapping one side in a string makes this compare the text and not two pointers.
        EXPECT_EQ(written.child_value("Comment"),
                  std::string(comment.child_value("Comment")));
        ++comments;
      }
      if (bcftest::HaveXmllint()) {
        EXPECT_EQ(bcftest::ValidateWithSchema(
                      out.Bytes(),
                      *bcftest::ConformanceDir() / "schemas/3.0/markup.xsd"),
                  "");
      }
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_GT(comments, 0);
  EXPECT_GT(references, 0);
}

TEST_F(SampleElementsTest, DocumentReferencesOfTheSamples) {
  const Sample* internal = Find(samples_, "Document reference internal.bcf");
  const Sample* external = Find(samples_, "document reference external.bcf");
  ASSERT_NE(internal, nullptr);
  ASSERT_NE(external, nullptr);

  // Reads the first document reference of a sample's first markup. With no markup, at(0) throws
  // and the test fails. The XML document is gone when this returns, so the checks below work only
  // on what the reader took from it.
  auto first = [](const Sample& sample) {
    auto names = bcfcommon::FindEntriesBySuffix(sample.entries, "/markup.bcf");
    bcfcommon::XmlLoad load =
        bcfcommon::LoadEntryXml(sample.entries, names.at(0));
    pugi::xml_node element = load.document.child("Markup")
                                 .child("Topic")
                                 .child("DocumentReferences")
                                 .child("DocumentReference");
    return bcf30::DocumentReferenceImpl::ReadXml(sample.entries, element);
  };

  auto stored = first(*internal);
  EXPECT_TRUE(stored.ok);
  EXPECT_EQ(stored.object->GetGuid(),
            bcfcommon::ParseGuid("048e898f-555f-47c3-a273-6c664fb2ef69"));
  // Spelling out the optional's type checks which alternative is held as well as its value: a GUID
  // for a document inside the archive, a string for a URL.
  EXPECT_EQ(stored.object->GetDocumentGuidOrUrl(),
            std::optional<bcf30::DocumentLocation>(bcfcommon::ParseGuid(
                "b1d1b7f0-60b9-457d-ad12-16e0fb997bc5")));
  EXPECT_EQ(stored.object->GetFilename(), "ThisIsADocument.txt");
  // The document's own description and that of the reference are separate values; here only the
  // latter is given.
  EXPECT_EQ(stored.object->GetDocumentDescription(), std::nullopt);
  EXPECT_EQ(stored.object->GetDescription(), "ThisIsADocument.txt");

  auto url = first(*external);
  EXPECT_TRUE(url.ok);
  ASSERT_TRUE(url.object->GetDocumentGuidOrUrl());
  EXPECT_TRUE(std::holds_alternative<std::string>(
      *url.object->GetDocumentGuidOrUrl()));
  EXPECT_EQ(url.object->GetDescription(), "BCFv1 Markup Schema");
}

}  // namespace
