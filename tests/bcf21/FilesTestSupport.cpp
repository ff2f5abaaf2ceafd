/*
 * Supplies the 2.1 file tests with data and with a judge for what they write. The root is built
 * from the inside out: parts are filled as local objects, handed to a topic or viewpoint, and the
 * finished topic is moved into the root, after which its file bytes are stored under the topic's
 * Guid and a reference text. The text helpers instead assemble markup and archive entries by hand,
 * for reading tests. The validator collects failures in one string, so a single run reports all it
 * finds.
 */
#include "tests/bcf21/FilesTestSupport.h"

#include <pugixml.hpp>

#include "bcf/archive/Zip.h"
#include "bcf/bcf21/Bitmap.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/ComponentColoring.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Geometry.h"
#include "tests/bcf21/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf21test {

using namespace bcf21;
using bcfcommon::Guid;
using bcfcommon::PointImpl;

namespace {

// Fills a buffer with a repeatable pattern that depends on the seed, so different files hold
// different bytes. Image(3, 64) starts 3, 10, 17. Sums past 255 wrap in the cast: with seed 100,
// index 23 gives 261, stored as 5. The bytes are no encoded picture.
std::vector<uint8_t> Image(uint8_t seed, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

// Both viewpoints of the rich topic use this, so apart from their Guids and the bitmaps they hold
// the same content.
std::unique_ptr<VisualizationInfo> MakeVisualization(const Guid& guid,
                                                     bool withBitmaps) {
  auto info = std::make_unique<VisualizationInfoImpl>(guid);
  ViewSetupHintsImpl hints(true, false, true);
  info->SetViewSetupHints(&hints);
  ComponentImpl a(bcfcommon::ParseGuid("0fdpeZZEX3FwJ7x0ox5kzF"), "Modeller",
                  "wall-12");
  // This component has a Guid and nothing else, which covers leaving out the two optional texts
  // that the first one has.
  ComponentImpl b(bcfcommon::ParseGuid("1OpjQ1Nlv4sQuTxfUC_8zS"), std::nullopt,
                  std::nullopt);
  info->AddSelection(a);
  info->AddSelection(b);
  info->GetVisibility().SetDefaultVisibility(false);
  info->GetVisibility().AddException(b);
  ComponentColoringImpl red("FF0000");
  red.AddComponent(a);
  // Eight digits, against six in the first colour, so both lengths are covered. Component a is in
  // both colourings.
  ComponentColoringImpl blue("3498DB80");
  blue.AddComponent(b);
  blue.AddComponent(a);
  info->AddColoring(red);
  info->AddColoring(blue);
  std::unique_ptr<OrthogonalCamera> orthogonal = OrthogonalCamera::Create(
      PointImpl(1, 2, 3), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 12.5);
  // The info gets an orthogonal and a perspective camera together, so both have to be kept side by
  // side.
  info->SetOrthogonalCamera(orthogonal.get());
  std::unique_ptr<PerspectiveCamera> perspective = PerspectiveCamera::Create(
      PointImpl(-17.301674, 1.865906, 4.59586),
      PointImpl(0.874342, -0.444609, -0.19455),
      PointImpl(0.169996, -0.094899, 0.980865), 50.0);
  info->SetPerspectiveCamera(perspective.get());
  info->AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(0, 0, 1)));
  info->AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 1), PointImpl(1.5, 1, 1)));
  info->AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(0, 0, 2), PointImpl(0, 0, 1)));
  if (withBitmaps) {
    BitmapImpl bitmap;
    bitmap.SetFormat(kBitmapFormatPng);
    // This reference has a subfolder and a backslash, the second one is a bare file name. The
    // casts to void discard the setters' success flags, here and in the rest of the fixture.
    static_cast<void>(bitmap.SetReference("bitmaps\\logo.png"));
    bitmap.SetLocation(PointImpl(10, -10, 7));
    static_cast<void>(bitmap.SetNormal(PointImpl(0, 1, 0)));
    static_cast<void>(bitmap.SetUp(PointImpl(0, 0, 1)));
    bitmap.SetHeight(5);
    static_cast<void>(bitmap.SetBitmapData(Image(3, 64)));
    info->AddBitmap(bitmap);
    // The same object is reused for the second bitmap: format, reference and data change, while
    // location, normal, up and height 5 carry over. This relies on AddBitmap not holding on to the
    // object it was given.
    bitmap.SetFormat(kBitmapFormatJpeg);
    static_cast<void>(bitmap.SetReference("photo.jpg"));
    static_cast<void>(bitmap.SetBitmapData(Image(9, 80)));
    info->AddBitmap(bitmap);
  }
  return info;
}

}  // namespace

// Starts from the root with filled lists because the writer leaves out values that the lists lack.
// The type, status, priority, stage, snippet type and people set below therefore have to be in the
// lists of MakeListedRoot; change them together.
std::unique_ptr<BCFImpl> MakeRichRoot() {
  std::unique_ptr<BCFImpl> root = MakeListedRoot();
  auto project = std::make_unique<ProjectImpl>("F338B6F0-A93E-40FF");
  // The ampersand here, the angle brackets in the title and the query of the second link are
  // characters that XML needs escaped, so they test that texts survive writing.
  static_cast<void>(project->SetName("Tower & Annex"));
  root->GetProject() = std::move(project);

  const Guid topicGuid = kGuidA;
  // The topic gets the root as its owner from the start, although it enters the root's map only at
  // the end.
  auto topic = std::make_unique<TopicImpl>(root.get(), topicGuid);
  static_cast<void>(topic->SetTitle("Pipe <through> beam"));
  topic->AddReferenceLink("https://example.com/issues/1");
  topic->AddReferenceLink("https://example.com/issues/2?a=1&b=2");
  static_cast<void>(topic->SetTopicType(std::string("Clash")));
  static_cast<void>(topic->SetTopicStatus(std::string("Open")));
  static_cast<void>(topic->SetPriority(std::string("High")));
  // A negative index, so the sign has to be kept too.
  topic->SetIndex(-3);
  static_cast<void>(topic->AddLabel("A"));
  static_cast<void>(topic->AddLabel("C"));
  static_cast<void>(topic->SetCreationDate(bcftest::Date("2015-06-21T12:00:00Z")));
  static_cast<void>(topic->SetCreationAuthor("alice@example.com"));
  topic->SetModifiedDate(bcftest::Date("2015-06-21T14:22:47Z"));
  static_cast<void>(topic->SetModifiedAuthor(std::string("bob@example.com")));
  topic->SetDueDate(bcftest::Date("2016-10-02T14:22:47Z"));
  static_cast<void>(topic->SetAssignedTo(std::string("bob@example.com")));
  static_cast<void>(topic->SetStage(std::string("Design")));
  // The line break has to stay inside the description's text.
  static_cast<void>(topic->SetDescription(std::string("Line one\nline two")));

  SnippetImpl snippet(root.get());
  static_cast<void>(snippet.SetReference("snippets/element.ifc"));
  static_cast<void>(snippet.SetReferenceSchema("http://www.buildingsmart-tech.org/ifc"));
  static_cast<void>(snippet.SetSnippetType("IFC2X3"));
  static_cast<void>(snippet.SetSnippetData(Image(40, 30)));
  topic->SetBimSnippet(&snippet);

  DocumentReferenceImpl stored(bcfcommon::ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
  // This text is the key that ties the reference to its bytes: SetDocument near the end uses the
  // same string, and changing one without the other would leave the reference without its
  // document.
  static_cast<void>(stored.SetReferencedDocument(std::string("../Requirements.pdf")));
  static_cast<void>(stored.SetDescription(std::string("Requirements")));
  topic->AddDocumentReference(stored);
  // The second document has no Guid and points outside, so no bytes are stored for it.
  DocumentReferenceImpl url(std::nullopt);
  url.SetIsExternal(true);
  static_cast<void>(url.SetReferencedDocument(std::string("https://example.com/standard")));
  topic->AddDocumentReference(url);
  // kGuidB is the second topic of this root, added further down, so the relation has a target.
  topic->AddRelatedTopic(kGuidB);

  FileReferenceImpl model;
  // New file references are external, so the two whose bytes are in the root must clear the flag.
  // The third, outside, keeps the default.
  model.SetIsExternal(false);
  static_cast<void>(model.SetFilename(std::string("IfcPile_01.ifc")));
  static_cast<void>(model.SetIfcProject(bcfcommon::ParseGuid("0M6o7Znnv7hxsbWgeu7oQq")));
  static_cast<void>(model.SetIfcSpatialStructureElement(
      bcfcommon::ParseGuid("23B$bNeGHFQuMYJzvUX0FD")));
  model.SetDate(bcftest::Date("2014-10-27T16:27:27Z"));
  // One step up from the topic's folder is the archive's root, whereas "models/local.ifc" stays
  // inside the folder.
  static_cast<void>(model.SetReference(std::string("../IfcPile_01.ifc")));
  topic->AddFile(model);
  FileReferenceImpl local;
  local.SetIsExternal(false);
  static_cast<void>(local.SetReference(std::string("models/local.ifc")));
  topic->AddFile(local);
  FileReferenceImpl outside;
  static_cast<void>(outside.SetReference(std::string("https://example.com/model.ifc")));
  topic->AddFile(outside);

  // The viewpoint Guids are fixed before the comments because the first comment refers to viewA,
  // while the viewpoint itself is added later.
  const Guid viewA = bcfcommon::ParseGuid("4ab7514b-b216-4d56-98d2-45cf8500ff5a");
  const Guid viewB = bcfcommon::ParseGuid("fc4019d7-365e-47f3-b6d0-b39fc48f15fc");
  CommentImpl first(root.get(), bcfcommon::ParseGuid("07ccdba0-1736-47e1-807d-67dc6f3addaa"));
  static_cast<void>(first.SetDate(bcftest::Date("2015-08-31T12:40:17Z")));
  static_cast<void>(first.SetAuthor("alice@example.com"));
  static_cast<void>(first.SetComment("Looks wrong"));
  first.SetViewpoint(viewA);
  topic->AddComment(first);
  CommentImpl second(root.get(), bcfcommon::ParseGuid("0b843a5c-c3bf-41ef-be98-52a9f7bd9790"));
  static_cast<void>(second.SetDate(bcftest::Date("2015-08-31T15:42:58Z")));
  static_cast<void>(second.SetAuthor("bob@example.com"));
  // An empty comment text, on a comment that also has a modified date and author; the first
  // comment has neither of those but has a viewpoint.
  static_cast<void>(second.SetComment(""));
  second.SetModifiedDate(bcftest::Date("2015-08-31T16:07:11Z"));
  static_cast<void>(second.SetModifiedAuthor(std::string("alice@example.com")));
  topic->AddComment(second);

  ViewpointImpl one(viewA);
  // Here the visualization's Guid differs from its viewpoint's, while the second viewpoint shares
  // viewB with its visualization. Code that took the two Guids for one would fail on the first.
  std::unique_ptr<VisualizationInfo> infoA = MakeVisualization(
      bcfcommon::ParseGuid("8dc86298-9737-40b4-a448-98a9e953293a"), true);
  one.SetVisualizationInfo(infoA.get());
  // Index and snapshot are given to this viewpoint and not to the second. Tests that look for them
  // in the markup depend on that.
  one.SetIndex(2);
  static_cast<void>(one.SetSnapshot(Image(100, 200)));
  topic->AddViewpoint(one);
  ViewpointImpl two(viewB);
  std::unique_ptr<VisualizationInfo> infoB = MakeVisualization(viewB, false);
  two.SetVisualizationInfo(infoB.get());
  topic->AddViewpoint(two);
  // The root owns the topic from here on and the local pointer is null, so the file bytes below
  // are stored through the root by Guid.
  root->GetTopics().emplace(topicGuid, std::move(topic));

  // A sparse topic with title, creation date and author, and no files, which makes it the case for
  // markup without a Header.
  auto other = std::make_unique<TopicImpl>(root.get(), kGuidB);
  static_cast<void>(other->SetTitle("Referenced topic"));
  static_cast<void>(other->SetCreationDate(bcftest::Date("2017-05-22T07:51:00Z")));
  static_cast<void>(other->SetCreationAuthor("bob@example.com"));
  root->GetTopics().emplace(kGuidB, std::move(other));

  // The references repeat the texts set on the document and file references above. The lengths
  // 500, 700 and 90 differ, so mixed-up contents are easy to tell apart.
  static_cast<void>(root->SetDocument(topicGuid, "../Requirements.pdf", Image(1, 500)));
  static_cast<void>(root->SetFile(topicGuid, "../IfcPile_01.ifc", Image(2, 700)));
  static_cast<void>(root->SetFile(topicGuid, "models/local.ifc", Image(5, 90)));
  return root;
}

// The parts are joined as they are, without escaping, so the arguments have to be XML fragments
// already. The header argument goes in front of Topic.
std::string MarkupText(const std::string& guid, const std::string& extra,
                       const std::string& after, const std::string& header) {
  return "<?xml version=\"1.0\"?><Markup>" + header + "<Topic Guid=\"" + guid +
         "\" TopicType=\"Issue\" TopicStatus=\"Open\"><Title>T</Title>" +
         "<CreationDate>2024-01-02T03:04:05Z</CreationDate>"
         "<CreationAuthor>alice@example.com</CreationAuthor>" +
         extra + "</Topic>" + after + "</Markup>";
}

bcfcommon::FileMap ArchiveWith(const std::string& markupName,
                               const std::string& markup) {
  bcfcommon::FileMap entries;
  entries["bcf.version"] = bcftest::AsBytes(
      "<Version VersionId=\"2.1\"><DetailedVersion>2.1</DetailedVersion>"
      "</Version>");
  entries["project.bcfp"] = bcftest::AsBytes(
      "<ProjectExtension><Project ProjectId=\"p-1\"><Name>Tower</Name>"
      "</Project><ExtensionSchema>extensions.xsd</ExtensionSchema>"
      "</ProjectExtension>");
  // Defines three lists: topic types, topic statuses and users. Each holds the one value that
  // MarkupText writes, so a new type, status or author there needs an enumeration here too.
  entries["extensions.xsd"] = bcftest::AsBytes(
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
      "<xs:redefine schemaLocation=\"markup.xsd\">"
      "<xs:simpleType name=\"TopicType\"><xs:restriction base=\"TopicType\">"
      "<xs:enumeration value=\"Issue\"/></xs:restriction></xs:simpleType>"
      "<xs:simpleType name=\"TopicStatus\"><xs:restriction base=\"TopicStatus\">"
      "<xs:enumeration value=\"Open\"/></xs:restriction></xs:simpleType>"
      "<xs:simpleType name=\"UserIdType\"><xs:restriction base=\"UserIdType\">"
      "<xs:enumeration value=\"alice@example.com\"/></xs:restriction>"
      "</xs:simpleType></xs:redefine></xs:schema>");
  // Added last, so a markup name equal to one of the fixed names would replace that entry.
  entries[markupName] = bcftest::AsBytes(markup);
  return entries;
}

// The archive stays in memory, so no temporary file is needed.
bcfcommon::FileMap Rezip(const bcfcommon::FileMap& entries) {
  std::vector<uint8_t> archive;
  static_cast<void>(bcfcommon::WriteZip(archive, entries));
  return bcfcommon::ReadZip(archive).entries;
}

// Appends "schemas" and the version to the conformance folder without testing that the result
// exists. No value means that there is no such folder at all.
std::optional<std::filesystem::path> SchemaDir(const char* version) {
  std::optional<std::filesystem::path> dir = bcftest::ConformanceDir();
  if (!dir) return std::nullopt;
  return *dir / "schemas" / version;
}

std::string ValidateArchive(const bcfcommon::FileMap& entries,
                            const std::filesystem::path& schemas) {
  std::string failures;
  // An empty message text means that the entry passed, so only failures are added, each with its
  // entry's name in front.
  auto check = [&](const std::string& name, const std::string& messages) {
    if (!messages.empty()) failures += name + ": " + messages + "\n";
  };
  // Holds the archive's extensions.xsd next to a copy of the published markup.xsd, because the
  // extension schema names that file by a relative location. It must live until the loop below has
  // validated the last markup file.
  bcftest::TempDir extensionDir;
  bool haveExtensions = false;
  auto extensions = entries.find("extensions.xsd");
  if (extensions == entries.end()) {
    failures += "no extensions.xsd\n";
  } else {
    pugi::xml_document document;
    // The load result is not looked at: without a root element the name is empty, and the
    // namespace check below records a failure.
    document.load_buffer(extensions->second.data(), extensions->second.size());
    pugi::xml_node root = document.document_element();
    const std::string name = root.name();
    // The part before the colon: "xs" for "xs:schema", empty for a plain "schema".
    const std::string prefix =
        name.find(':') == std::string::npos ? "" : name.substr(0, name.find(':'));
    // Finds the namespace the root's prefix is bound to, in "xmlns:xs" for the prefix "xs" or in
    // "xmlns" without one. A missing declaration reads as an empty text and fails the comparison.
    const std::string binding =
        root.attribute(prefix.empty() ? "xmlns" : ("xmlns:" + prefix).c_str())
            .as_string();
    // Skips the prefix and its colon before comparing: "xs:schema" is cut at 3 and leaves
    // "schema". Both the local name and the namespace have to match.
    if (name.substr(prefix.empty() ? 0 : prefix.size() + 1) != "schema" ||
        binding != "http://www.w3.org/2001/XMLSchema") {
      failures += "extensions.xsd: root not in the XML Schema namespace\n";
    }
    // Written even after a namespace failure, so the markup files are still tested against the
    // schema and add their own messages.
    bcftest::WriteBytes(extensionDir.path() / "extensions.xsd",
                        extensions->second);
    // This overload throws when the published schema cannot be copied, so a wrong schema folder
    // ends the call instead of giving a result.
    std::filesystem::copy_file(schemas / "markup.xsd",
                               extensionDir.path() / "markup.xsd");
    haveExtensions = true;
  }
  // Entries are told apart by exact, case-sensitive names. Names that match no branch, such as
  // images and documents, are passed over without a message.
  for (const auto& [name, bytes] : entries) {
    if (name == "bcf.version") {
      check(name, bcftest::ValidateWithSchema(bytes, schemas / "version.xsd"));
    } else if (name == "project.bcfp") {
      check(name, bcftest::ValidateWithSchema(bytes, schemas / "project.xsd"));
    } else if (name.ends_with("/markup.bcf")) {
      check(name, bcftest::ValidateWithSchema(bytes, schemas / "markup.xsd"));
      // The second pass tests the list values, which the published schema alone does not restrict.
      // It is skipped when there was no extension schema, which has already been recorded as a
      // failure.
      if (haveExtensions) {
        check(name + " (extensions.xsd)",
              bcftest::ValidateWithSchema(
                  bytes, extensionDir.path() / "extensions.xsd"));
      }
    } else if (name.ends_with(".bcfv")) {
      check(name, bcftest::ValidateWithSchema(bytes, schemas / "visinfo.xsd"));
    }
  }
  return failures;
}

}  // namespace bcf21test
