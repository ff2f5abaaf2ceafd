/*
 * Builds the inputs of the 2.0 file tests and judges their output. MakeRichRoot assembles a model
 * from the small Make helpers, with the bytes its references name stored in the root. For reading
 * tests, the text from MarkupText goes into ArchiveWith, and Rezip turns entries into what a
 * reader would get. For writing tests, Validate collects schema refusals, WithoutKeptDeviations
 * drops the accepted ones and Describe turns the rest into a message. Results of the model's
 * setters are discarded here, so a refused value shows up as a missing one in the test that uses
 * it.
 */
#include "tests/bcf20/FilesTestSupport.h"

#include <sstream>

#include "bcf/archive/Zip.h"
#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "tests/bcf20/ModelTestSupport.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf20test {

using namespace bcf20;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcfcommon::PointImpl;

namespace {

// Byte i is seed + 5 * i modulo 256. Bytes(100, 200) starts 100, 105, 110, reaches 255 at index 31
// and wraps to 4 at index 32. Different seeds give the stored files different contents, so
// mixed-up entries are noticed.
std::vector<uint8_t> Bytes(uint8_t seed, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>(seed + i * 5);
  return bytes;
}

// A null color leaves the colour unset, which differs from passing an empty text to SetColor.
ComponentImpl MakeComponent(const char* ifcGuid, bool selected, bool visible,
                            const char* color) {
  ComponentImpl component;
  static_cast<void>(component.SetIfcGuid(ParseGuid(ifcGuid)));
  component.SetSelected(selected);
  component.SetVisible(visible);
  if (color != nullptr) static_cast<void>(component.SetColor(color));
  return component;
}

// Without full, the view ends after the components and the perspective camera. The four components
// cover a plain one, a selected one, a hidden one and a visible one whose colour has eight digits
// instead of six.
std::unique_ptr<VisualizationInfo> MakeView(const Guid& guid, bool full) {
  auto info = std::make_unique<VisualizationInfoImpl>(guid);
  ComponentImpl shown =
      MakeComponent("0fdpeZZEX3FwJ7x0ox5kzF", false, true, nullptr);
  static_cast<void>(shown.SetOriginatingSystem(std::string("Modeller")));
  static_cast<void>(shown.SetAuthoringToolId(std::string("wall-12")));
  info->AddComponent(shown);
  info->AddComponent(
      MakeComponent("1OpjQ1Nlv4sQuTxfUC_8zS", true, true, "FF0000"));
  info->AddComponent(
      MakeComponent("3DvyPxGIn8qR0KDwbL_9r1", false, false, nullptr));
  info->AddComponent(
      MakeComponent("0cSRUx$EX1NRjqiKcYQ$a0", false, true, "3498DB80"));
  // The last argument, a field of view of 50, lies within the 45 to 60 that the published schema
  // accepts, so this camera does not rely on the kept deviation.
  std::unique_ptr<PerspectiveCamera> perspective =
      PerspectiveCamera::Create(PointImpl(-17.301674, 1.865906, 4.59586),
                                PointImpl(0.874342, -0.444609, -0.19455),
                                PointImpl(0.169996, -0.094899, 0.980865), 50.0);
  // Just the raw pointer is handed over. The local unique_ptr still owns the camera and destroys
  // it on return; the orthogonal camera below is handled the same way.
  info->SetPerspectiveCamera(perspective.get());
  if (!full) return info;
  std::unique_ptr<OrthogonalCamera> orthogonal = OrthogonalCamera::Create(
      PointImpl(1, 2, 3), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 12.5);
  info->SetOrthogonalCamera(orthogonal.get());
  info->AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(0, 0, 1)));
  info->AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 1), PointImpl(1.5, 1, 1)));
  info->AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(0, 0, 2), PointImpl(0, 0, 1)));
  BitmapImpl bitmap;
  bitmap.SetFormat(kBitmapFormatPng);
  static_cast<void>(bitmap.SetReference("bitmaps\\logo.png"));
  bitmap.SetLocation(PointImpl(10, -10, 7));
  static_cast<void>(bitmap.SetNormal(PointImpl(0, 1, 0)));
  static_cast<void>(bitmap.SetUp(PointImpl(0, 0, 1)));
  bitmap.SetHeight(5);
  static_cast<void>(bitmap.SetBitmapData(Bytes(3, 64)));
  info->AddBitmap(bitmap);
  // The same object is changed and added again: format, reference and bytes are new, while
  // location, normal, up and height carry over from the first bitmap.
  bitmap.SetFormat(kBitmapFormatJpeg);
  static_cast<void>(bitmap.SetReference("photo.jpg"));
  static_cast<void>(bitmap.SetBitmapData(Bytes(9, 80)));
  info->AddBitmap(bitmap);
  return info;
}

CommentImpl MakeComment(BCF* owner, const char* guid, const char* date,
                        const char* author, const char* text) {
  CommentImpl comment(owner, ParseGuid(guid), kTopic, bcftest::Date(date),
                      author, text);
  return comment;
}

}  // namespace

// The topic is filled completely before it is moved into the root's map, because the local pointer
// is null afterwards. Comments and snippet get the root as owner, so the root has to exist first.
// The project name, the topic title and the reference link contain &, < or >, which makes the
// writer escape them and the reader undo it.
std::unique_ptr<BCFImpl> MakeRichRoot() {
  std::unique_ptr<BCFImpl> root = MakeListedRoot();
  auto project = std::make_unique<ProjectImpl>("F338B6F0-A93E-40FF");
  static_cast<void>(project->SetName("Tower & Annex"));
  root->TakeProject(std::move(project));

  auto topic = std::make_unique<TopicImpl>(
      root.get(), kTopic, "Pipe <through> beam", "Clash", "Open");
  static_cast<void>(topic->SetReferenceLink(
      std::string("https://example.com/issues/1?a=1&b=2")));
  static_cast<void>(topic->SetPriority(std::string("High")));
  // A negative index checks that the sign survives writing and reading.
  topic->SetIndex(-3);
  static_cast<void>(topic->AddLabel("Architecture"));
  static_cast<void>(topic->AddLabel("Structure"));
  topic->SetCreationDate(bcftest::Date("2015-06-21T12:00:00Z"));
  static_cast<void>(topic->SetCreationAuthor(std::string("alice@example.com")));
  topic->SetModifiedDate(bcftest::Date("2015-06-21T14:22:47Z"));
  static_cast<void>(topic->SetModifiedAuthor(std::string("bob@example.com")));
  static_cast<void>(topic->SetAssignedTo(std::string("bob@example.com")));
  static_cast<void>(topic->SetDescription(std::string("Line one\nline two")));

  SnippetImpl snippet(root.get());
  static_cast<void>(snippet.SetReference("snippets/element.ifc"));
  static_cast<void>(
      snippet.SetReferenceSchema("http://www.buildingsmart-tech.org/ifc"));
  static_cast<void>(snippet.SetSnippetType("IFC2X3"));
  static_cast<void>(snippet.SetSnippetData(Bytes(40, 30)));
  // The address of a local object is passed, so the snippet has to be complete before this call.
  topic->SetBimSnippet(&snippet);

  DocumentReferenceImpl stored(
      ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
  static_cast<void>(
      stored.SetReferencedDocument(std::string("../Requirements.pdf")));
  static_cast<void>(stored.SetDescription(std::string("Requirements")));
  topic->AddDocumentReference(stored);
  DocumentReferenceImpl url(std::nullopt);
  url.SetIsExternal(true);
  static_cast<void>(
      url.SetReferencedDocument(std::string("https://example.com/standard")));
  topic->AddDocumentReference(url);
  topic->AddRelatedTopic(kOtherTopic);

  // Three files cover the kinds of reference: one at the archive's root, one in a folder below the
  // topic, and one outside the archive. The last does not call SetIsExternal, as a new file
  // reference is already external.
  FileReferenceImpl model;
  model.SetIsExternal(false);
  static_cast<void>(model.SetFilename(std::string("IfcPile_01.ifc")));
  static_cast<void>(model.SetIfcProject(ParseGuid("0M6o7Znnv7hxsbWgeu7oQq")));
  static_cast<void>(
      model.SetIfcSpatialStructureElement(ParseGuid("23B$bNeGHFQuMYJzvUX0FD")));
  model.SetDate(bcftest::Date("2014-10-27T16:27:27Z"));
  static_cast<void>(model.SetReference(std::string("../IfcPile_01.ifc")));
  topic->AddFile(model);
  FileReferenceImpl local;
  local.SetIsExternal(false);
  static_cast<void>(local.SetReference(std::string("models/local.ifc")));
  topic->AddFile(local);
  FileReferenceImpl outside;
  static_cast<void>(
      outside.SetReference(std::string("https://example.com/model.ifc")));
  topic->AddFile(outside);

  // Each of these Guids names both a viewpoint and the visualization info inside it. The first
  // comment refers to viewA before that viewpoint is added to the topic.
  const Guid viewA = ParseGuid("4ab7514b-b216-4d56-98d2-45cf8500ff5a");
  const Guid viewB = ParseGuid("fc4019d7-365e-47f3-b6d0-b39fc48f15fc");
  CommentImpl first =
      MakeComment(root.get(), "07ccdba0-1736-47e1-807d-67dc6f3addaa",
                  "2015-08-31T12:40:17Z", "alice@example.com", "Looks wrong");
  static_cast<void>(first.SetVerbalStatus(std::string("Open")));
  static_cast<void>(first.SetStatus("Open"));
  first.SetViewpoint(viewA);
  topic->AddComment(first);
  // The reply has an empty text and the unknown status, two values that could easily be lost as if
  // they were absent. It takes the Guid of the first comment, so that one must be made before it.
  CommentImpl reply =
      MakeComment(root.get(), "0b843a5c-c3bf-41ef-be98-52a9f7bd9790",
                  "2015-08-31T15:42:58Z", "bob@example.com", "");
  static_cast<void>(reply.SetStatus(kUnknownStatus));
  reply.SetReplyToComment(first.GetGuid());
  reply.SetModifiedDate(bcftest::Date("2015-08-31T16:07:11Z"));
  static_cast<void>(reply.SetModifiedAuthor(std::string("alice@example.com")));
  topic->AddComment(reply);

  ViewpointImpl one(viewA);
  std::unique_ptr<VisualizationInfo> infoA = MakeView(viewA, true);
  one.SetVisualizationInfo(infoA.get());
  static_cast<void>(one.SetSnapshot(Bytes(100, 200)));
  topic->AddViewpoint(one);
  // This viewpoint has no snapshot and a view that is not full, so the absence of optional parts
  // is covered as well.
  ViewpointImpl two(viewB);
  std::unique_ptr<VisualizationInfo> infoB = MakeView(viewB, false);
  two.SetVisualizationInfo(infoB.get());
  topic->AddViewpoint(two);
  root->MutableTopics().emplace(kTopic, std::move(topic));

  // Only what 2.0 requires: Guid and title.
  auto other = std::make_unique<TopicImpl>(root.get(), kOtherTopic,
                                           "Referenced topic", "Issue", "Open");
  // The constructor takes a type and a status, so they are cleared afterwards to leave both
  // absent.
  static_cast<void>(other->SetTopicType(std::nullopt));
  static_cast<void>(other->SetTopicStatus(std::nullopt));
  root->MutableTopics().emplace(kOtherTopic, std::move(other));

  // The names repeat the references given above letter by letter, as they connect the bytes with
  // the document or file. "../" leads from the topic's folder to the archive's root. The two
  // references to https addresses get no bytes.
  static_cast<void>(
      root->SetDocument(kTopic, "../Requirements.pdf", Bytes(1, 500)));
  static_cast<void>(root->SetFile(kTopic, "../IfcPile_01.ifc", Bytes(2, 700)));
  static_cast<void>(root->SetFile(kTopic, "models/local.ifc", Bytes(5, 90)));
  return root;
}

// The pieces are joined without escaping, so each argument must already be well-formed XML, and a
// test can put in whatever elements it needs.
std::string MarkupText(const std::string& guid, const std::string& extra,
                       const std::string& after, const std::string& header) {
  return "<?xml version=\"1.0\"?><Markup>" + header + "<Topic Guid=\"" + guid +
         "\" TopicType=\"Issue\" TopicStatus=\"Open\"><Title>T</Title>" +
         extra + "</Topic>" + after + "</Markup>";
}

bcfcommon::FileMap ArchiveWith(const std::string& markupName,
                               const std::string& markup) {
  // The extension schema in the form several 2.0 tools write: the XML
  // Schema namespace as the default one.
  std::string types;
  // Naming the pair type in the first element lets the others be bare braces, since the list's
  // element type is deduced from it.
  for (const auto& [name, value] :
       {std::pair<const char*, const char*>{"TopicType", "Issue"},
        {"TopicStatus", "Open"},
        {"UserIdType", "alice@example.com"}}) {
    // Inside a redefine a type has to restrict itself, hence the same name for type and base. The
    // first round gives a TopicType restricting TopicType with the one value "Issue".
    types += std::string("<simpleType name=\"") + name +
             "\"><restriction base=\"" + name + "\"><enumeration value=\"" +
             value + "\"/></restriction></simpleType>";
  }
  return {
      {"bcf.version",
       bcftest::AsBytes("<Version VersionId=\"2.0\"><DetailedVersion>2.0"
                        "</DetailedVersion></Version>")},
      {"project.bcfp",
       bcftest::AsBytes("<ProjectExtension><Project ProjectId=\"p-1\"/>"
                        "<ExtensionSchema>extensions.xsd</ExtensionSchema>"
                        "</ProjectExtension>")},
      {"extensions.xsd",
       bcftest::AsBytes("<schema xmlns=\"http://www.w3.org/2001/XMLSchema\">"
                        "<redefine schemaLocation=\"markup.xsd\">" +
                        types + "</redefine></schema>")},
      {markupName, bcftest::AsBytes(markup)}};
}

// Neither the result of writing nor that of reading is reported, just the entries, so a caller has
// to notice a failure by what they hold.
bcfcommon::FileMap Rezip(const bcfcommon::FileMap& entries) {
  std::vector<uint8_t> zipped;
  static_cast<void>(bcfcommon::WriteZip(zipped, entries));
  return bcfcommon::ReadZip(zipped).entries;
}

// The path is put together without checking that the folder exists.
std::optional<std::filesystem::path> Schemas20() {
  std::optional<std::filesystem::path> dir = bcftest::ConformanceDir();
  if (!dir) return std::nullopt;
  return *dir / "schemas" / "2.0";
}

// Entries are chosen by exact, case-sensitive names, and those matching no branch, such as
// snapshots and bitmaps, are passed over. An empty text from the schema check means the entry was
// accepted.
std::vector<Refusal> Validate(const bcfcommon::FileMap& entries,
                              const std::filesystem::path& schemas) {
  std::vector<Refusal> refusals;
  auto check = [&](const std::string& entry, const std::vector<uint8_t>& bytes,
                   const std::filesystem::path& schema) {
    std::string messages = bcftest::ValidateWithSchema(bytes, schema);
    if (!messages.empty()) refusals.push_back({entry, std::move(messages)});
  };
  // The written extension schema redefines the published markup schema,
  // which it names as a file beside it.
  bcftest::TempDir dir;
  // A missing extension schema is itself a refusal. The markup files are then still checked
  // against the published schema, but not against the extensions.
  auto extensions = entries.find("extensions.xsd");
  if (extensions == entries.end()) {
    refusals.push_back({"extensions.xsd", "missing"});
  } else {
    bcftest::WriteBytes(dir.path() / "extensions.xsd", extensions->second);
    // The copy must be in place before the loop, as compiling the extension schema looks for it.
    // copy_file throws if the published schema cannot be found.
    std::filesystem::copy_file(schemas / "markup.xsd",
                               dir.path() / "markup.xsd");
  }
  for (const auto& [name, bytes] : entries) {
    if (name == "bcf.version") {
      check(name, bytes, schemas / "version.xsd");
    } else if (name == "project.bcfp") {
      check(name, bytes, schemas / "project.xsd");
    } else if (name.ends_with("/markup.bcf")) {
      std::string text = bcftest::AsText(bytes);
      if (text.find("<Header>") == std::string::npos) {
        refusals.push_back({name, "no Header"});
        // The search for '>' starts at "<Markup" so that it does not stop at the end of the XML
        // declaration. In <?xml version="1.0"?><Markup><Topic the tag starts at 21 and its '>' is
        // at 28, so the Header goes in at 29, before Topic.
        const size_t markup = text.find('>', text.find("<Markup"));
        text.insert(markup + 1, "<Header><File /></Header>");
      }
      const std::vector<uint8_t> whole = bcftest::AsBytes(text);
      check(name, whole, schemas / "markup.xsd");
      if (extensions != entries.end()) {
        // The suffix tells this refusal from the one the published schema may give for the same
        // entry. Both checks see the text with the Header put in.
        check(name + " (extensions.xsd)", whole, dir.path() / "extensions.xsd");
      }
    } else if (name.ends_with(".bcfv")) {
      check(name, bytes, schemas / "visinfo.xsd");
    }
  }
  return refusals;
}

// Decides per refusal, not per line: one error line that is not a kept deviation keeps the entire
// message, including its harmless lines. A message of two errors, one on 'FieldOfView' and one on
// another element, therefore stays whole. "no Header" has no line with "error" in it and is
// dropped.
std::vector<Refusal> WithoutKeptDeviations(std::vector<Refusal> refusals) {
  std::vector<Refusal> left;
  for (Refusal& refusal : refusals) {
    std::istringstream lines(refusal.message);
    std::string line;
    bool other = false;
    while (std::getline(lines, line)) {
      if (line.find("error") == std::string::npos) continue;
      const bool fieldOfView = line.find("'FieldOfView'") != std::string::npos;
      const bool noHeader =
          line.find(
              "Element 'Topic': This element is not expected. "
              "Expected is ( Header )") != std::string::npos;
      if (!fieldOfView && !noHeader) other = true;
    }
    // The parameter is taken by value, so its messages can be moved out without touching the
    // caller's list.
    if (other) left.push_back(std::move(refusal));
  }
  return left;
}

// No refusals give an empty text; otherwise every refusal starts a new line with its entry's name.
std::string Describe(const std::vector<Refusal>& refusals) {
  std::string text;
  for (const Refusal& refusal : refusals) {
    text += refusal.entry + ": " + refusal.message + "\n";
  }
  return text;
}

}  // namespace bcf20test
