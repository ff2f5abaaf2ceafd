/*
 * Exercises a topic's reference to a document, which is located either by the Guid of a document
 * stored in the archive or by a URL. Reading takes the reference's XML together with the archive's
 * file map, because the filename and description of a stored document come from documents.xml and
 * not from the reference itself. Location and texts are set through setters that refuse nil or
 * blank values and keep the old ones. Writing gives back only what belongs to the reference, and
 * its flag reports missing required parts.
 */
#include "bcf/bcf30/DocumentReference.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using bcf30::DocumentLocation;
using bcf30::DocumentReference;
using bcf30::DocumentReferenceImpl;
using bcf30test::Compact;
using bcf30test::Parse;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// Used as the reference's own Guid, and also as a document Guid that kTwoDocuments does not list.
const char kGuidText[] = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
const Guid kGuid = ParseGuid(kGuidText);
const Guid kFirstDocument = ParseGuid("b1d1b7f0-60b9-457d-ad12-16e0fb997bc5");
const Guid kSecondDocument = ParseGuid("20ad2ff7-ceac-4d4b-b288-ad92a0f65182");

// Builds an archive whose sole entry is documents.xml, which is enough for the lookup of a stored
// document.
bcfcommon::FileMap WithDocuments(const std::string& documentsXml) {
  bcfcommon::FileMap entries;
  entries["documents.xml"] = bcftest::AsBytes(documentsXml);
  return entries;
}

// Only the second document has a Description, so the tests can tell an absent description from one
// taken from the wrong entry.
const std::string kTwoDocuments =
    "<DocumentInfo><Documents>"
    "<Document Guid=\"b1d1b7f0-60b9-457d-ad12-16e0fb997bc5\">"
    "<Filename>first.txt</Filename></Document>"
    "<Document Guid=\"20ad2ff7-ceac-4d4b-b288-ad92a0f65182\">"
    "<Filename>second.pdf</Filename><Description>The second</Description>"
    "</Document></Documents></DocumentInfo>";

// The XML document is local and ends with this call, so the object returned must not keep nodes of
// it. It has to hold copies of the texts.
bcfcommon::ReadResult<DocumentReferenceImpl> Read(
    const bcfcommon::FileMap& entries, const std::string& xml) {
  pugi::xml_document document;
  Parse(document, xml);
  return DocumentReferenceImpl::ReadXml(entries, document.first_child());
}

// Builds a reference that is complete in itself, so in the tests using it a false flag on reading
// must come from documents.xml.
std::string Reference(const std::string& documentGuid) {
  return std::string("<DocumentReference Guid=\"") + kGuidText +
         "\"><DocumentGuid>" + documentGuid + "</DocumentGuid>"
         "</DocumentReference>";
}

TEST(DocumentReferenceTest, SetDocumentGuidOrUrl) {
  struct Case {
    const char* name;
    // Two kinds of emptiness are kept apart: no value is a request to clear the location and is
    // accepted, while a nil Guid or blank text inside the variant is refused.
    std::optional<DocumentLocation> value;
    bool accepted;
  };
  const Case cases[] = {
      {"guid", DocumentLocation(kFirstDocument), true},
      {"nil guid", DocumentLocation(Guid()), false},
      {"url", DocumentLocation(std::string("https://example.com/a")), true},
      {"blank url", DocumentLocation(std::string(" ")), false},
      {"empty url", DocumentLocation(std::string()), false},
      {"nothing", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentReferenceImpl reference;
    // Starting from a known URL makes a refusal visible, since the getter must still return it.
    reference.SetDocumentGuidOrUrl(
        DocumentLocation(std::string("https://example.com/old")));
    EXPECT_EQ(reference.SetDocumentGuidOrUrl(c.value), c.accepted);
    // An accepted "nothing" is expected to read back as no value, not as the old URL.
    const auto expected =
        c.accepted ? c.value
                   : std::optional<DocumentLocation>(
                         std::string("https://example.com/old"));
    EXPECT_EQ(reference.GetDocumentGuidOrUrl(), expected);
  }
}

TEST(DocumentReferenceTest, TheDocumentGuidWinsOverTheUrlUntilCleared) {
  DocumentReferenceImpl reference;
  ASSERT_TRUE(reference.SetDocumentGuidOrUrl(DocumentLocation(kFirstDocument)));
  // The URL is accepted although the getter goes on returning the Guid. A true result therefore
  // means that the value was valid, not that it is now the visible location.
  EXPECT_TRUE(reference.SetDocumentGuidOrUrl(
      DocumentLocation(std::string("https://example.com/a"))));
  EXPECT_EQ(reference.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(kFirstDocument));
  pugi::xml_document document;
  // The reference has no Guid of its own, which is an omission.
  EXPECT_FALSE(reference.WriteXml(document.append_child("DocumentReferences")));
  pugi::xml_node written = document.first_child().first_child();
  EXPECT_TRUE(written.child("DocumentGuid"));
  // Only one location is written even though both are stored, and it is the one that the getter
  // reports.
  EXPECT_FALSE(written.child("Url"));

  // A copy keeps both, so clearing still shows the same in the copy.
  DocumentReferenceImpl copy(static_cast<const DocumentReference&>(reference));
  // Clearing removes both stored locations. If only the Guid went, the URL set earlier would
  // appear in its place.
  EXPECT_TRUE(reference.SetDocumentGuidOrUrl(std::nullopt));
  EXPECT_EQ(reference.GetDocumentGuidOrUrl(), std::nullopt);
  EXPECT_EQ(copy.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(kFirstDocument));
}

// The three texts follow one rule: the refused blank leaves the value from the call before it. For
// the filename, "a.pdf" is set, "" is refused, and "a.pdf" is still returned.
TEST(DocumentReferenceTest, TextSettersRefuseBlanks) {
  DocumentReferenceImpl reference;
  EXPECT_TRUE(reference.SetFilename(std::string("a.pdf")));
  EXPECT_FALSE(reference.SetFilename(std::string("")));
  EXPECT_TRUE(reference.SetDescription(std::string("Why")));
  EXPECT_FALSE(reference.SetDescription(std::string("\t")));
  EXPECT_TRUE(reference.SetDocumentDescription(std::string("What")));
  EXPECT_FALSE(reference.SetDocumentDescription(std::string(" ")));
  EXPECT_EQ(reference.GetFilename(), "a.pdf");
  EXPECT_EQ(reference.GetDescription(), "Why");
  EXPECT_EQ(reference.GetDocumentDescription(), "What");
  // Passing no value is how a text is removed, since an empty string is refused.
  EXPECT_TRUE(reference.SetFilename(std::nullopt));
  EXPECT_EQ(reference.GetFilename(), std::nullopt);
}

TEST(DocumentReferenceTest, ReadsTheStoredDocumentFromDocumentsXml) {
  struct Case {
    const char* name;
    std::optional<std::string> documents;  // no value: no documents.xml
    std::string documentGuid;
    bool ok;
    // No value means that no matching document was found. A document that is listed without a
    // Filename gives an empty string instead, as in the "no filename" case.
    std::optional<std::string> filename;
    std::optional<std::string> description;
  };
  // A document that is not listed is no error, but a documents.xml that is absent or cannot be
  // parsed is one. An entry without Guid also lowers the flag, yet the search goes on: in "first
  // has no guid" the second entry is still found and gives "second.pdf".
  const Case cases[] = {
      {"first", kTwoDocuments, "b1d1b7f0-60b9-457d-ad12-16e0fb997bc5", true,
       "first.txt", std::nullopt},
      {"second", kTwoDocuments, "20ad2ff7-ceac-4d4b-b288-ad92a0f65182", true,
       "second.pdf", "The second"},
      {"not listed", kTwoDocuments, kGuidText, true, std::nullopt,
       std::nullopt},
      {"first has no guid",
       "<DocumentInfo><Documents><Document><Filename>x</Filename></Document>"
       "<Document Guid=\"20ad2ff7-ceac-4d4b-b288-ad92a0f65182\">"
       "<Filename>second.pdf</Filename></Document></Documents></DocumentInfo>",
       "20ad2ff7-ceac-4d4b-b288-ad92a0f65182", false, "second.pdf",
       std::nullopt},
      {"no filename",
       "<DocumentInfo><Documents>"
       "<Document Guid=\"20ad2ff7-ceac-4d4b-b288-ad92a0f65182\"/>"
       "</Documents></DocumentInfo>",
       "20ad2ff7-ceac-4d4b-b288-ad92a0f65182", true, "", std::nullopt},
      {"no documents.xml", std::nullopt,
       "20ad2ff7-ceac-4d4b-b288-ad92a0f65182", false, std::nullopt,
       std::nullopt},
      {"broken documents.xml", std::string("<DocumentInfo><Documents>"),
       "20ad2ff7-ceac-4d4b-b288-ad92a0f65182", false, std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bcfcommon::FileMap entries;
    // Without a value the map stays empty, which stands for an archive that has no documents.xml.
    if (c.documents) entries = WithDocuments(*c.documents);
    auto read = Read(entries, Reference(c.documentGuid));
    ASSERT_NE(read.object, nullptr);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetGuid(), kGuid);
    // The location survives a failed lookup, so a reference to an unavailable document still shows
    // which one it meant.
    EXPECT_EQ(read.object->GetDocumentGuidOrUrl(),
              std::optional<DocumentLocation>(ParseGuid(c.documentGuid)));
    EXPECT_EQ(read.object->GetFilename(), c.filename);
    EXPECT_EQ(read.object->GetDocumentDescription(), c.description);
  }
}

TEST(DocumentReferenceTest, ReadOfUrlAndOfMissingParts) {
  // A URL reference needs no documents.xml.
  auto url = Read({},
                  "<DocumentReference Guid=\"3f2504e0-4f89-11d3-9a0c-"
                  "0305e82c3301\"><Url>https://example.com/a</Url>"
                  "<Description>About</Description></DocumentReference>");
  EXPECT_TRUE(url.ok);
  EXPECT_EQ(url.object->GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(
                std::string("https://example.com/a")));
  EXPECT_EQ(url.object->GetDescription(), "About");

  // The missing Guid attribute lowers the flag, but the URL is still read.
  auto noGuid = Read({}, "<DocumentReference><Url>u</Url></DocumentReference>");
  EXPECT_FALSE(noGuid.ok);
  EXPECT_EQ(noGuid.object->GetGuid(), Guid());
  EXPECT_EQ(noGuid.object->GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(std::string("u")));

  // The attribute is present here, and text that is no Guid does not lower the flag. The absence
  // of any location is not reported by the reader either.
  auto empty = Read({}, "<DocumentReference Guid=\"x\"/>");
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(empty.object->GetDocumentGuidOrUrl(), std::nullopt);
}

TEST(DocumentReferenceTest, WriteGivesGuidLocationAndDescription) {
  // The DocumentGuid is in upper case while documents.xml has it in lower case. They must match as
  // Guid values, since a comparison of the texts would miss the entry.
  auto read = Read(WithDocuments(kTwoDocuments),
                   std::string("<DocumentReference Guid=\"") + kGuidText +
                       "\"><DocumentGuid>20AD2FF7-CEAC-4D4B-B288-AD92A0F65182"
                       "</DocumentGuid><Description>Why</Description>"
                       "</DocumentReference>");
  EXPECT_TRUE(read.ok);
  pugi::xml_document document;
  pugi::xml_node parent = document.append_child("DocumentReferences");
  EXPECT_TRUE(read.object->WriteXml(parent));
  // The Guid is written in lower case whatever the input had. The filename and the document's own
  // description do not appear, because they belong to documents.xml.
  EXPECT_EQ(Compact(parent.first_child()),
            std::string("<DocumentReference Guid=\"") + kGuidText +
                "\"><DocumentGuid>20ad2ff7-ceac-4d4b-b288-ad92a0f65182"
                "</DocumentGuid><Description>Why</Description>"
                "</DocumentReference>");

  // The stored document's description travels with copies.
  DocumentReferenceImpl copy(*read.object);
  EXPECT_EQ(copy.GetDocumentDescription(), "The second");
  EXPECT_EQ(copy.GetFilename(), "second.pdf");

  // A default reference has neither Guid nor location. Writing reports that but still adds an
  // empty element, so a false result does not mean that the parent is unchanged.
  DocumentReferenceImpl nothing;
  pugi::xml_document out;
  EXPECT_FALSE(nothing.WriteXml(out.append_child("DocumentReferences")));
  EXPECT_EQ(Compact(out.first_child()),
            "<DocumentReferences><DocumentReference/></DocumentReferences>");
}

TEST(DocumentReferenceTest, WrittenReferencesValidateInsideMarkup) {
  // Validation needs an external tool and the schema files, so the test is skipped when either is
  // missing.
  if (!bcftest::HaveXmllint()) GTEST_SKIP() << "xmllint missing";
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  auto internal = Read(WithDocuments(kTwoDocuments),
                       Reference("b1d1b7f0-60b9-457d-ad12-16e0fb997bc5"));
  // The reader would also have accepted a Description. Setting it here puts text into one
  // reference and leaves the other without.
  internal.object->SetDescription(std::string("Inside"));
  auto external =
      Read({}, std::string("<DocumentReference Guid=\"") +
                   "20ad2ff7-ceac-4d4b-b288-ad92a0f65182\"><Url>"
                   "https://example.com/a</Url></DocumentReference>");
  // A reference cannot be validated alone, because the schema describes a whole markup file. The
  // minimal markup supplies the surrounding elements.
  bcf30test::MinimalMarkup markup;
  pugi::xml_node references = markup.topic.append_child("DocumentReferences");
  // Both forms of location go under one parent, so a single validation covers DocumentGuid and
  // Url.
  EXPECT_TRUE(internal.object->WriteXml(references));
  EXPECT_TRUE(external.object->WriteXml(references));
  // Bytes must be taken after both references have been added, as it delivers the markup to be
  // validated.
  EXPECT_EQ(bcftest::ValidateWithSchema(markup.Bytes(),
                                        *dir / "schemas/3.0/markup.xsd"),
            "");
}

}  // namespace
