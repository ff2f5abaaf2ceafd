/*
 * Checks BIM snippets, whose file either lies in the topic's folder of the archive or is external.
 * The fixture owns the list of snippet types, and each snippet points to that owner, so the list
 * in force when a type is set or written decides whether it is accepted. The reader takes bytes
 * from a map of entries, and the writer gives back an element together with the entries to store,
 * which the round trip tests feed to the reader again. Values that the setters refuse can still
 * arrive by reading or by a later change of the list, and the writer then leaves them out and
 * reports it.
 */
#include "bcf/bcf30/Snippet.h"

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MarkupTestSupport.h"
#include "bcf/common/Entries.h"
#include "tests/support/TestSupport.h"

namespace {

using bcf30::ExtensionKind;
using bcf30::Snippet;
using bcf30::SnippetImpl;
using bcf30test::Compact;
using bcf30test::ListRoot;
using bcf30test::Parse;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// The text form is needed too, because it is the name of the topic's folder in the entry paths.
const char kTopicText[] = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
const Guid kTopic = ParseGuid(kTopicText);
// The zero byte in the middle would cut the data to three bytes if it were ever handled as a C
// string.
const std::vector<uint8_t> kBytes = {'I', 'F', 'C', 0, 1};

// The attributes follow the type directly, so a text that is not empty must begin with a space.
// The result has the same form as Compact gives, which lets it serve both as input and as expected
// output.
std::string Element(const std::string& attributes,
                    const std::string& reference = "snippet.ifc") {
  return "<BimSnippet SnippetType=\"IFC\"" + attributes + "><Reference>" +
         reference + "</Reference><ReferenceSchema>https://example.com/ifc"
         "</ReferenceSchema></BimSnippet>";
}

class SnippetTest : public ::testing::Test {
 protected:
  // The blank entry is there on purpose: it shows that a type is judged by the list alone, even
  // when it is blank.
  SnippetTest() { root_.SetList(ExtensionKind::SnippetType, {"IFC", " "}); }

  bcfcommon::ReadResult<SnippetImpl> Read(const bcfcommon::FileMap& entries,
                                          const std::string& xml) {
    pugi::xml_document document;
    Parse(document, xml);
    return SnippetImpl::ReadXml(entries, kTopic, document.first_child(),
                                &root_);
  }

  // A listed, complete internal snippet with bytes.
  SnippetImpl Internal(const std::string& reference) {
    SnippetImpl snippet(&root_);
    // This works only while "IFC" is in the list of root_, so a test that changes the list must
    // mind when it calls this.
    snippet.SetSnippetType("IFC");
    snippet.SetReference(reference);
    snippet.SetReferenceSchema("https://example.com/ifc");
    // Giving bytes is what turns the new snippet, external by default, into an internal one.
    snippet.SetSnippetData(kBytes);
    return snippet;
  }

  // Snippets keep a pointer to this owner, so it has to outlive them; as a member of the fixture
  // it lasts until after the test body.
  ListRoot root_;
};

TEST_F(SnippetTest, NewSnippetHasTheDefaults) {
  SnippetImpl snippet(&root_);
  EXPECT_EQ(snippet.GetReference(), "");
  EXPECT_EQ(snippet.GetReferenceSchema(), "");
  // The default type is not in the list, so it can be held but not written.
  EXPECT_EQ(snippet.GetSnippetType(), "Unknown");
  EXPECT_EQ(snippet.GetSnippetData(), std::nullopt);
  EXPECT_TRUE(snippet.IsExternal());
  EXPECT_EQ(snippet.GetOwner(), &root_);
}

TEST_F(SnippetTest, SetSnippetDataDecidesWhereTheFileIs) {
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> data;
    std::optional<std::vector<uint8_t>> held;
    bool external;
  };
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  const Case cases[] = {
      {"bytes", kBytes, kBytes, false},
      {"empty bytes are refused", std::vector<uint8_t>(), old, false},
      {"no value", std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SnippetImpl snippet(&root_);
    // Starting from known bytes tells a refused value, which leaves "old" in place, from one that
    // clears the data.
    snippet.SetSnippetData(old);
    snippet.SetSnippetData(c.data);
    EXPECT_EQ(snippet.GetSnippetData(), c.held);
    EXPECT_EQ(snippet.IsExternal(), c.external);
  }
}

TEST_F(SnippetTest, TextSettersRefuseBlanksAndTypesMustBeListed) {
  SnippetImpl snippet(&root_);
  EXPECT_TRUE(snippet.SetReference("a.ifc"));
  EXPECT_FALSE(snippet.SetReference(" "));
  EXPECT_EQ(snippet.GetReference(), "a.ifc");
  EXPECT_TRUE(snippet.SetReferenceSchema("s"));
  EXPECT_FALSE(snippet.SetReferenceSchema(""));
  EXPECT_EQ(snippet.GetReferenceSchema(), "s");

  struct Case {
    const char* type;
    bool accepted;
  };
  // The match is exact, with no change of case and no trimming: "ifc" and " IFC" are refused
  // though "IFC" is listed.
  for (const Case& c : {Case{"IFC", true}, Case{"ifc", false},
                        Case{" IFC", false}, Case{" ", true}}) {
    SnippetImpl typed(&root_);
    EXPECT_EQ(typed.SetSnippetType(c.type), c.accepted) << c.type;
    EXPECT_EQ(typed.GetSnippetType(), c.accepted ? c.type : "Unknown");
  }
  root_.RemoveList(ExtensionKind::SnippetType);
  // With no list at all, no type is accepted, not even one that was valid a moment ago.
  EXPECT_FALSE(snippet.SetSnippetType("IFC"));
}

TEST_F(SnippetTest, CopiesKeepOwnerBytesAndPlace) {
  SnippetImpl source = Internal("a.ifc");
  SnippetImpl copy(source);
  // The cast makes this go through the constructor that takes the interface, which has to carry
  // over as much as the plain copy does.
  SnippetImpl through(static_cast<const Snippet&>(source));
  for (const SnippetImpl* s : {&copy, &through}) {
    EXPECT_EQ(s->GetOwner(), &root_);
    EXPECT_EQ(s->GetReference(), "a.ifc");
    EXPECT_EQ(s->GetSnippetType(), "IFC");
    EXPECT_EQ(s->GetSnippetData(), kBytes);
    EXPECT_FALSE(s->IsExternal());
  }
}

// The published schema names the attribute "IsExternal" (default false);
// files that spell it "isExternal" are read too.
TEST_F(SnippetTest, ReadsBothSpellingsOfIsExternal) {
  bcfcommon::FileMap entries;
  // The entry is present in each case, so whether the bytes are read depends on the attribute
  // alone.
  entries[std::string(kTopicText) + "/snippet.ifc"] = kBytes;
  struct Case {
    const char* name;
    const char* attributes;
    bool external;
  };
  // The last two cases put the spellings in opposite order, so the result cannot come from taking
  // the first or the last attribute. The last one also uses "0" and "1" as truth values.
  const Case cases[] = {
      {"absent", "", false},
      {"published true", " IsExternal=\"true\"", true},
      {"published false", " IsExternal=\"false\"", false},
      {"other spelling true", " isExternal=\"true\"", true},
      {"other spelling false", " isExternal=\"false\"", false},
      {"both, published wins", " IsExternal=\"false\" isExternal=\"true\"",
       false},
      {"both, published wins true", " isExternal=\"0\" IsExternal=\"1\"",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = Read(entries, Element(c.attributes));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.object->IsExternal(), c.external);
    // Only an internal snippet takes its bytes from the archive.
    EXPECT_EQ(read.object->GetSnippetData().has_value(), !c.external);
  }
}

TEST_F(SnippetTest, ReadFlagsMissingParts) {
  struct Case {
    const char* name;
    std::string xml;
    bool ok;
  };
  // The incomplete elements are marked external, so that the missing part is the only reason for
  // failure. The last two are complete but internal, and fail because the empty archive has no
  // file to give them.
  const Case cases[] = {
      {"complete external", Element(" IsExternal=\"true\""), true},
      {"no type",
       "<BimSnippet IsExternal=\"true\"><Reference>r</Reference>"
       "<ReferenceSchema>s</ReferenceSchema></BimSnippet>",
       false},
      {"no reference",
       "<BimSnippet SnippetType=\"IFC\" IsExternal=\"true\">"
       "<ReferenceSchema>s</ReferenceSchema></BimSnippet>",
       false},
      {"no schema",
       "<BimSnippet SnippetType=\"IFC\" IsExternal=\"true\">"
       "<Reference>r</Reference></BimSnippet>",
       false},
      {"internal file missing", Element(""), false},
      {"internal file outside the folder", Element("", "../snippet.ifc"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = Read({}, c.xml);
    ASSERT_NE(read.object, nullptr);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.object->GetSnippetData(), std::nullopt);
  }
  // The reader keeps a type that the list lacks and does not report it, although SetSnippetType
  // would refuse it. Only the writer objects.
  auto unlisted = Read({}, "<BimSnippet SnippetType=\"Other\" "
                           "IsExternal=\"true\"><Reference>r</Reference>"
                           "<ReferenceSchema>s</ReferenceSchema></BimSnippet>");
  EXPECT_TRUE(unlisted.ok);
  EXPECT_EQ(unlisted.object->GetSnippetType(), "Other");
}

TEST_F(SnippetTest, InternalSnippetRoundTripsWithItsBytes) {
  for (const char* stored : {"3f2504e0-4f89-11d3-9a0c-0305e82c3301/snippet.ifc",
                             "3f2504e0-4f89-11d3-9a0c-0305e82c3301/sub/s.ifc"}) {
    SCOPED_TRACE(stored);
    bcfcommon::FileMap entries;
    entries[stored] = kBytes;
    // The entry is found whatever the case of the reference.
    std::string reference = std::string(stored).substr(37);
    // The GUID has 36 characters and the slash is one more, so 37 are cut off and "sub/s.ifc"
    // becomes "SUB/S.IFC" here.
    for (char& c : reference) c = static_cast<char>(std::toupper(c));
    auto read = Read(entries, Element("", reference));
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.object->GetSnippetData(), kBytes);

    pugi::xml_document document;
    pugi::xml_node topic = document.append_child("Topic");
    bcfcommon::WrittenEntries written = read.object->WriteXml(kTopic, topic);
    EXPECT_TRUE(written.ok);
    // The reference is written as it was read, in capitals, and not replaced by the name of the
    // entry that was found.
    EXPECT_EQ(Compact(topic.first_child()), Element("", reference));
    EXPECT_TRUE(written.generated.empty());
    ASSERT_EQ(written.referenced.size(), 1u);
    // The new entry's name is built from the reference and so has its capitals; it equals the
    // stored name only in lower case.
    EXPECT_EQ(bcfcommon::ToLower(written.referenced.begin()->first), stored);
    EXPECT_EQ(written.referenced.begin()->second, kBytes);
  }
}

TEST_F(SnippetTest, WrittenNameReadsBack) {
  // Backslashes and "." parts are normalised the same way on both sides.
  SnippetImpl snippet = Internal("sub\\.\\s.ifc");
  pugi::xml_document document;
  bcfcommon::WrittenEntries written =
      snippet.WriteXml(kTopic, document.append_child("Topic"));
  EXPECT_TRUE(written.ok);
  ASSERT_EQ(written.referenced.size(), 1u);
  // The parts of "sub\.\s.ifc" are "sub", "." and "s.ifc"; the dot is dropped and the others are
  // joined by a slash.
  EXPECT_EQ(written.referenced.begin()->first,
            std::string(kTopicText) + "/sub/s.ifc");
  // The bytes are moved out of written, which must not be asked for its entries after this.
  const bcfcommon::FileMap entries =
      bcfcommon::CopiedEntries(std::move(written.referenced));
  // The first child of the document is Topic, and the first child of that is the written snippet.
  auto read = SnippetImpl::ReadXml(entries, kTopic,
                                   document.first_child().first_child(),
                                   &root_);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetSnippetData(), kBytes);
}

// These references are absolute, name a drive, climb out of the topic's folder or name no file. In
// "a/../../x.ifc" the first ".." only undoes "a" and the second leaves the folder. In
// "x/../d:/x.ifc" the drive comes first only after the parts are resolved.
TEST_F(SnippetTest, UnsafeReferencesMakeNoEntry) {
  for (const char* reference :
       {"/etc/passwd", "\\windows\\x.ifc", "c:/x.ifc", "C:x.ifc", "../x.ifc",
        "a/../../x.ifc", "..\\x.ifc", ".", "x/../d:/x.ifc"}) {
    SCOPED_TRACE(reference);
    SnippetImpl snippet = Internal(reference);
    pugi::xml_document document;
    pugi::xml_node topic = document.append_child("Topic");
    bcfcommon::WrittenEntries written = snippet.WriteXml(kTopic, topic);
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.referenced.empty());
    EXPECT_TRUE(written.generated.empty());
    // The reference itself is data and is still written.
    EXPECT_EQ(std::string(topic.child("BimSnippet").child_value("Reference")),
              reference);
  }
}

TEST_F(SnippetTest, WriteLeavesOutRefusedValues) {
  struct Case {
    const char* name;
    SnippetImpl snippet;
    bool ok;
    std::string xml;
    size_t entries;
  };
  // Has the listed type "IFC" and serves as the complete case.
  SnippetImpl unlisted = Internal("s.ifc");
  // "Other" is listed just long enough for the setter to take it. Once the list is cut back, the
  // snippet holds a type that the writer must refuse.
  root_.SetList(ExtensionKind::SnippetType, {"IFC", "Other"});
  SnippetImpl other = Internal("s.ifc");
  other.SetSnippetType("Other");
  root_.SetList(ExtensionKind::SnippetType, {"IFC"});
  SnippetImpl external(&root_);
  external.SetSnippetType("IFC");
  external.SetReference("https://example.com/s.ifc");
  external.SetReferenceSchema("https://example.com/ifc");
  SnippetImpl noBytes = Internal("s.ifc");
  noBytes.SetSnippetData(std::vector<uint8_t>());  // refused, bytes stay
  SnippetImpl internalWithout = SnippetImpl(external);
  // Empty bytes are not stored, but the call still makes the snippet internal. It thus ends up
  // with neither a file nor the external mark, and the writer reports that.
  internalWithout.SetSnippetData(std::vector<uint8_t>());

  // IsExternal is written only when true, since false is the schema's default. An unlisted type
  // costs only the attribute and the flag: the file of that snippet is still among the entries. In
  // the last case the type "Unknown" and the blank texts are all left out, and just the external
  // mark remains.
  const Case cases[] = {
      {"complete", unlisted, true, Element("", "s.ifc"), 1},
      {"unlisted type", other, false,
       "<BimSnippet><Reference>s.ifc</Reference><ReferenceSchema>"
       "https://example.com/ifc</ReferenceSchema></BimSnippet>",
       1},
      {"external", external, true,
       "<BimSnippet SnippetType=\"IFC\" IsExternal=\"true\"><Reference>"
       "https://example.com/s.ifc</Reference><ReferenceSchema>"
       "https://example.com/ifc</ReferenceSchema></BimSnippet>",
       0},
      {"empty bytes keep the old ones", noBytes, true, Element("", "s.ifc"), 1},
      {"internal without bytes", internalWithout, false,
       Element("", "https://example.com/s.ifc"), 0},
      {"defaults", SnippetImpl(&root_), false,
       "<BimSnippet IsExternal=\"true\"/>", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document document;
    pugi::xml_node topic = document.append_child("Topic");
    bcfcommon::WrittenEntries written = c.snippet.WriteXml(kTopic, topic);
    EXPECT_EQ(written.ok, c.ok);
    EXPECT_EQ(Compact(topic.first_child()), c.xml);
    EXPECT_EQ(written.referenced.size(), c.entries);
  }
}

TEST_F(SnippetTest, WrittenSnippetsValidateInsideMarkup) {
  if (!bcftest::HaveXmllint()) GTEST_SKIP() << "xmllint missing";
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  SnippetImpl external(&root_);
  external.SetSnippetType("IFC");
  external.SetReference("https://example.com/s.ifc");
  external.SetReferenceSchema("https://example.com/ifc");
  // The null pointer stands for the internal snippet, which is made inside the loop, so both kinds
  // go through the same checks.
  for (const SnippetImpl* snippet :
       {static_cast<const SnippetImpl*>(&external),
        static_cast<const SnippetImpl*>(nullptr)}) {
    SnippetImpl internal = Internal("s.ifc");
    // A fresh markup for each pass keeps the two snippets from ending up in the same topic.
    bcf30test::MinimalMarkup markup;
    EXPECT_TRUE((snippet ? *snippet : internal)
                    .WriteXml(kTopic, markup.topic)
                    .ok);
    EXPECT_EQ(bcftest::ValidateWithSchema(markup.Bytes(),
                                          *dir / "schemas/3.0/markup.xsd"),
              "");
  }
}

}  // namespace
