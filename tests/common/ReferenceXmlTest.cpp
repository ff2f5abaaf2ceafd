/*
 * Reads and writes the XML elements for file references, document references and BIM snippets, and
 * compares the results field by field and as exact text. Reference tests parse an element into
 * values and hand those to the matching Fill function, so defaults, empty texts and nil Guids are
 * checked in both directions. Snippet tests also cover stored bytes: reading looks them up in a
 * map of archive entries under the topic's folder, and writing returns the entries to store. Each
 * snippet case names the expected success flag apart from the expected data or text, because a
 * failed write still leaves an element behind.
 */
#include "bcf/common/ReferenceXml.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "bcf/common/Xml.h"
#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
// The text of kTopic plus a slash. Entry names in the snippet tests are this prefix followed by a
// path relative to the topic, such as "sub/element.ifc".
const char* const kFolder = "d9428888-122b-11e1-b85c-61cd3cbb3210/";

// The returned node belongs to the document, and load_string discards what the document held
// before. A node from an earlier call is therefore invalid after the next one, so the tests reuse
// one document only after the values have been read out of it.
pugi::xml_node Parse(pugi::xml_document& document, const std::string& text) {
  EXPECT_TRUE(document.load_string(text.c_str()));
  return document.document_element();
}

// The element written into a fresh parent, as text without indentation.
template <typename Fill>
std::string Written(const char* name, Fill&& fill) {
  pugi::xml_document document;
  pugi::xml_node element = document.append_child(name);
  // The callback gets an element that has a name and nothing else, so each attribute and child in
  // the result was put there by the function under test.
  fill(element);
  std::ostringstream out;
  // Raw format adds no line breaks, tabs or space before "/>", and the declaration is left out, so
  // an expected string holds the element alone.
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

TEST(ReferenceXmlTest, FileReferences) {
  pugi::xml_document document;
  FileReferenceValues bare = ReadFileReferenceElement(Parse(document, "<File/>"));
  // A File without the attribute counts as external. The writer relies on the same default: it
  // writes nothing for true and isExternal="false" for false, so the bare element comes back
  // unchanged.
  EXPECT_TRUE(bare.isExternal);
  EXPECT_FALSE(bare.filename || bare.ifcProject || bare.date || bare.reference);
  EXPECT_EQ(Written("File", [&](pugi::xml_node e) {
              FillFileReferenceElement(e, bare);
            }),
            "<File/>");

  FileReferenceValues full = ReadFileReferenceElement(Parse(
      document,
      "<File IfcProject=\"0M6o7Znnv7hxsbWgeu7oQq\" IfcSpatialStructureElement="
      "\"no guid\" isExternal=\"false\"><Filename></Filename>"
      "<Date>2014-02-25T11:50:32</Date><Reference>../a.ifc</Reference></File>"));
  EXPECT_FALSE(full.isExternal);
  // The 22-character IFC form is accepted and is also the form written back, unlike the hyphenated
  // form used for document references.
  EXPECT_EQ(full.ifcProject, ParseGuid("0M6o7Znnv7hxsbWgeu7oQq"));
  // A text that is no Guid is kept as a present nil, which is not written.
  EXPECT_EQ(full.ifcSpatialStructureElement, Guid());
  // An empty element is read as a present empty string, not as absent, and so is written again as
  // an open and close pair.
  EXPECT_EQ(full.filename, "");
  EXPECT_EQ(full.reference, "../a.ifc");
  // The text differs from the input in three places: the nil IfcSpatialStructureElement is gone,
  // the date without a zone has gained a "Z", and isExternal follows the attribute that remains.
  EXPECT_EQ(Written("File", [&](pugi::xml_node e) {
              FillFileReferenceElement(e, full);
            }),
            "<File IfcProject=\"0M6o7Znnv7hxsbWgeu7oQq\" isExternal=\"false\">"
            "<Filename></Filename><Date>2014-02-25T11:50:32Z</Date>"
            "<Reference>../a.ifc</Reference></File>");

  // The 3.0 spelling of the flag is read too; the unset date is not written.
  FileReferenceValues other =
      ReadFileReferenceElement(Parse(document, "<File IsExternal=\"false\"/>"));
  EXPECT_FALSE(other.isExternal);
  // The optional now holds a value, yet that value is the one that stands for an unset date, so no
  // Date element may appear. The flag is written in the lower-case spelling although it was read
  // as "IsExternal".
  other.date = DefaultDateTime();
  EXPECT_EQ(Written("File", [&](pugi::xml_node e) {
              FillFileReferenceElement(e, other);
            }),
            "<File isExternal=\"false\"/>");
}

TEST(ReferenceXmlTest, DocumentReferences) {
  pugi::xml_document document;
  DocumentReferenceValues bare =
      ReadDocumentReferenceElement(Parse(document, "<DocumentReference/>"));
  // The default is the opposite of that for a File: without the attribute a document reference is
  // internal, and the attribute is written just for true.
  EXPECT_FALSE(bare.isExternal);
  EXPECT_FALSE(bare.guid || bare.referencedDocument || bare.description);
  EXPECT_EQ(Written("DocumentReference", [&](pugi::xml_node e) {
              FillDocumentReferenceElement(e, bare);
            }),
            "<DocumentReference/>");

  DocumentReferenceValues url = ReadDocumentReferenceElement(Parse(
      document,
      "<DocumentReference Guid=\"3F2504E0-4F89-11D3-9A0C-0305E82C3301\" "
      "isExternal=\"true\"><ReferencedDocument>https://x</ReferencedDocument>"
      "<Description></Description></DocumentReference>"));
  EXPECT_TRUE(url.isExternal);
  EXPECT_EQ(url.description, "");
  // The Guid was read in upper case and is written in lower case; the empty Description survives
  // as a present text.
  EXPECT_EQ(Written("DocumentReference", [&](pugi::xml_node e) {
              FillDocumentReferenceElement(e, url);
            }),
            "<DocumentReference Guid=\"3f2504e0-4f89-11d3-9a0c-0305e82c3301\" "
            "isExternal=\"true\"><ReferencedDocument>https://x"
            "</ReferencedDocument><Description></Description>"
            "</DocumentReference>");
  // A nil Guid is present in the optional but must not reach the text. The search covers the whole
  // output, which works because no other part of this element contains "Guid".
  url.guid = Guid();
  url.isExternal = false;
  EXPECT_EQ(Written("DocumentReference",
                    [&](pugi::xml_node e) {
                      FillDocumentReferenceElement(e, url);
                    })
                .find("Guid"),
            std::string::npos);
}

TEST(ReferenceXmlTest, ReadingSnippets) {
  FileMap entries;
  // The first entry lies inside the topic's folder. The second exists in the archive but outside
  // that folder, so the case with "../other/element.ifc" fails because of its path and not because
  // the entry is absent.
  entries[std::string(kFolder) + "sub/element.ifc"] = {1, 2, 3};
  entries["other/element.ifc"] = {9};
  struct Case {
    const char* name;
    const char* element;
    bool ok;
    // What the values hold after the call, checked for failed reads too: these must leave no bytes
    // behind.
    std::optional<std::vector<uint8_t>> data;
  };
  const Case cases[] = {
      {"external without file",
       "<BimSnippet SnippetType=\"JSON\" isExternal=\"true\"><Reference>http://x"
       "</Reference><ReferenceSchema>s</ReferenceSchema></BimSnippet>",
       true, std::nullopt},
      {"internal, backslash",
       "<BimSnippet SnippetType=\"JSON\"><Reference>sub\\element.ifc"
       "</Reference><ReferenceSchema>s</ReferenceSchema></BimSnippet>",
       true, std::vector<uint8_t>{1, 2, 3}},
      {"internal, file missing",
       "<BimSnippet SnippetType=\"JSON\" isExternal=\"false\"><Reference>x.ifc"
       "</Reference><ReferenceSchema>s</ReferenceSchema></BimSnippet>",
       false, std::nullopt},
      // Names are built as the writer builds them: nothing outside the
      // topic's folder is found.
      {"leaves the folder",
       "<BimSnippet SnippetType=\"JSON\"><Reference>../other/element.ifc"
       "</Reference><ReferenceSchema>s</ReferenceSchema></BimSnippet>",
       false, std::nullopt},
      {"no type", "<BimSnippet isExternal=\"true\"><Reference>r</Reference>"
                  "<ReferenceSchema>s</ReferenceSchema></BimSnippet>",
       false, std::nullopt},
      {"no schema", "<BimSnippet SnippetType=\"t\" isExternal=\"true\">"
                    "<Reference>r</Reference></BimSnippet>",
       false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    // Fresh for each case, so that bytes found by the backslash case cannot show up in a later
    // one.
    SnippetValues values;
    // For the backslash case, "sub\element.ifc" is looked up as the folder plus "sub/element.ifc"
    // and yields {1, 2, 3}. The external case succeeds although no entry matches its reference.
    EXPECT_EQ(ReadSnippetElement(entries, TopicFolders(kTopic),
                                 Parse(document, c.element), values),
              c.ok);
    EXPECT_EQ(values.data, c.data);
  }
}

TEST(ReferenceXmlTest, WritingSnippets) {
  struct Case {
    const char* name;
    // Passed to the writer as a flag beside the type "T". When it is false, SnippetType is left
    // out and the write is not ok, but the bytes still get their entry.
    bool listed;
    std::string reference;
    std::optional<std::vector<uint8_t>> data;
    // Expected even when ok is false: a refused reference is still written into the element as
    // given, and just its entry is withheld.
    const char* element;
    const char* entry;  // null: none
    bool ok;
  };
  const std::vector<uint8_t> bytes = {4, 5};
  const Case cases[] = {
      {"internal", true, "sub\\a.ifc", bytes,
       "<BimSnippet SnippetType=\"T\"><Reference>sub\\a.ifc</Reference>"
       "<ReferenceSchema>S</ReferenceSchema></BimSnippet>",
       "sub/a.ifc", true},
      // An external snippet is whole: there is nothing to store.
      {"external", true, "http://x", std::nullopt,
       "<BimSnippet SnippetType=\"T\" isExternal=\"true\"><Reference>http://x"
       "</Reference><ReferenceSchema>S</ReferenceSchema></BimSnippet>",
       nullptr, true},
      {"type not listed", false, "a.ifc", bytes,
       "<BimSnippet><Reference>a.ifc</Reference><ReferenceSchema>S"
       "</ReferenceSchema></BimSnippet>",
       "a.ifc", false},
      {"leaves the folder", true, "../a.ifc", bytes,
       "<BimSnippet SnippetType=\"T\"><Reference>../a.ifc</Reference>"
       "<ReferenceSchema>S</ReferenceSchema></BimSnippet>",
       nullptr, false},
      {"blank reference", true, " ", bytes,
       "<BimSnippet SnippetType=\"T\"><Reference> </Reference>"
       "<ReferenceSchema>S</ReferenceSchema></BimSnippet>",
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrittenEntries written;
    std::string element = Written("BimSnippet", [&](pugi::xml_node e) {
      // Written returns just the text, so the entries leave the callback through the captured
      // variable.
      written = FillSnippetElement(kTopic, e, "T", c.listed, c.reference, "S",
                                   c.data);
    });
    EXPECT_EQ(element, c.element);
    EXPECT_EQ(written.ok, c.ok);
    EXPECT_TRUE(written.generated.empty());
    if (c.entry == nullptr) {
      EXPECT_TRUE(written.referenced.empty());
    } else {
      // An assertion that ends the test, since the lines below dereference begin(), which is not
      // allowed on an empty container.
      ASSERT_EQ(written.referenced.size(), 1u);
      // The separator changes in the entry name alone: the element keeps "sub\a.ifc" while the
      // entry is the folder plus "sub/a.ifc".
      EXPECT_EQ(written.referenced.begin()->first,
                std::string(kFolder) + c.entry);
      EXPECT_EQ(written.referenced.begin()->second, bytes);
    }
  }
}

}  // namespace
}  // namespace bcfcommon
