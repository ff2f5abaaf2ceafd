/*
 * Exercises reading the simple types of an XML schema as lists of values, and writing such a
 * schema. Reading goes by local names, so prefixes do not matter, and it lists the types inside
 * the redefine element before those at the top level. Writing begins with StartExtensionSchema,
 * whose nodes are handed to each AppendSchemaSimpleType call and decide where a type can go. The
 * document written is compared as text and then read back by the same reader.
 */
#include "bcf/common/ExtensionSchema.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/common/Xml.h"

namespace bcfcommon {
namespace {

// The types returned must hold their own names and values, because the document they were read
// from is destroyed on return. A text that does not parse marks the test as failed, but reading
// still goes on.
std::vector<SchemaSimpleType> Read(const std::string& text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text.c_str()));
  return ReadSchemaSimpleTypes(document);
}

// One schema in the forms that tools write: the published template's
// prefix, another prefix, the XML Schema namespace as default namespace,
// and no namespace at all. Each gives the same two lists.
TEST(ExtensionSchemaTest, ReadsEveryFormByLocalName) {
  struct Form {
    const char* name;
    const char* open;    // the root's start tag
    const char* prefix;  // of every element
    const char* close;
  };
  const Form forms[] = {
      {"xs prefix", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">",
       "xs:", "</xs:schema>"},
      {"xsd prefix",
       "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">", "xsd:",
       "</xsd:schema>"},
      {"default namespace",
       "<schema xmlns=\"http://www.w3.org/2001/XMLSchema\">", "", "</schema>"},
      {"no namespace", "<schema>", "", "</schema>"},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    const std::string p = form.prefix;
    // The second type has a restriction without values, and a comment stands before it. The type
    // must still be listed, with an empty list, and the comment must not count as a type.
    const std::string text =
        std::string("<?xml version=\"1.0\"?>") + form.open + "<" + p +
        "redefine schemaLocation=\"markup.xsd\">" + "<" + p +
        "simpleType name=\"TopicType\"><" + p +
        "restriction base=\"TopicType\"><" + p + "enumeration value=\"A\"/><" +
        p + "enumeration value=\"B\"/></" + p + "restriction></" + p +
        "simpleType><!-- a comment --><" + p + "simpleType name=\"Stage\"><" +
        p + "restriction base=\"Stage\"/></" + p + "simpleType></" + p +
        "redefine>" + form.close;
    std::vector<SchemaSimpleType> types = Read(text);
    // Stops the test here, because the checks below index two types.
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].name, "TopicType");
    EXPECT_EQ(types[0].values, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(types[1].name, "Stage");
    EXPECT_TRUE(types[1].values.empty());
  }
}

// SnippetType stands first in the text but comes second in the result: types inside redefine go
// first, whatever the order in the document.
TEST(ExtensionSchemaTest, TypesOfRedefineThenTopLevel) {
  std::vector<SchemaSimpleType> types = Read(
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
      "<xs:simpleType name=\"SnippetType\"><xs:restriction base=\"xs:string\">"
      "<xs:enumeration value=\"IFC2X3\"/></xs:restriction></xs:simpleType>"
      "<xs:redefine schemaLocation=\"markup.xsd\">"
      "<xs:simpleType><xs:restriction><xs:enumeration/>"
      "<xs:enumeration value=\"x\"/></xs:restriction>"
      "<xs:restriction><xs:enumeration value=\"second\"/></xs:restriction>"
      "</xs:simpleType></xs:redefine></xs:schema>");
  ASSERT_EQ(types.size(), 2u);
  // No name, an enumeration without value (the empty text), and only the
  // first restriction.
  EXPECT_FALSE(types[0].name);
  EXPECT_EQ(types[0].values, (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(types[1].name, "SnippetType");
  EXPECT_EQ(types[1].values, std::vector<std::string>{"IFC2X3"});
}

// A simpleType counts only below a schema root, so the one below Extensions is ignored. A document
// without any root gives an empty list as well, not a failure.
TEST(ExtensionSchemaTest, NoSchemaGivesNoTypes) {
  EXPECT_TRUE(Read("<Extensions><simpleType name=\"TopicType\"/></Extensions>")
                  .empty());
  pugi::xml_document empty;
  EXPECT_TRUE(ReadSchemaSimpleTypes(empty).empty());
}

// A kRedefined type goes into redefine and names itself as the base of its restriction; a kNew
// type goes to the top level with the base xs:string.
TEST(ExtensionSchemaTest, WritesThePublishedTemplatesForm) {
  pugi::xml_document document;
  ExtensionSchemaNodes nodes = StartExtensionSchema(document, "markup.xsd");
  // The values are written in sorted order, not as given: the empty text, then "Clash", then
  // "Issue". The empty value is kept.
  AppendSchemaSimpleType(nodes, "TopicType", SchemaTypePlace::kRedefined,
                         {"Issue", "Clash", ""});
  AppendSchemaSimpleType(nodes, "SnippetType", SchemaTypePlace::kNew,
                         {"IFC2X3"});
  // Without a name the type is written inside redefine although kNew is passed, and it gets
  // neither a name nor a base attribute.
  AppendSchemaSimpleType(nodes, nullptr, SchemaTypePlace::kNew, {"v"});
  std::vector<unsigned char> bytes = WriterData::SerializeXml(document);
  // The comparison is exact, so the declaration, the tabs, the space before each "/>" and the
  // final line break all belong to the form that is fixed here.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
            "\t<xs:redefine schemaLocation=\"markup.xsd\">\n"
            "\t\t<xs:simpleType name=\"TopicType\">\n"
            "\t\t\t<xs:restriction base=\"TopicType\">\n"
            "\t\t\t\t<xs:enumeration value=\"\" />\n"
            "\t\t\t\t<xs:enumeration value=\"Clash\" />\n"
            "\t\t\t\t<xs:enumeration value=\"Issue\" />\n"
            "\t\t\t</xs:restriction>\n"
            "\t\t</xs:simpleType>\n"
            "\t\t<xs:simpleType>\n"
            "\t\t\t<xs:restriction>\n"
            "\t\t\t\t<xs:enumeration value=\"v\" />\n"
            "\t\t\t</xs:restriction>\n"
            "\t\t</xs:simpleType>\n"
            "\t</xs:redefine>\n"
            "\t<xs:simpleType name=\"SnippetType\">\n"
            "\t\t<xs:restriction base=\"xs:string\">\n"
            "\t\t\t<xs:enumeration value=\"IFC2X3\" />\n"
            "\t\t</xs:restriction>\n"
            "\t</xs:simpleType>\n"
            "</xs:schema>\n");
  // And what is written reads back.
  std::vector<SchemaSimpleType> types = ReadSchemaSimpleTypes(document);
  ASSERT_EQ(types.size(), 3u);
  // SnippetType was appended second but is read last, because the unnamed type went into redefine,
  // which is read first.
  EXPECT_EQ(types[2].name, "SnippetType");
}

// Only the text up to the first colon is the prefix, so "a:b:c" gives "b:c", and a name without a
// colon is returned whole.
TEST(ExtensionSchemaTest, LocalNames) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("a:b:c");
  EXPECT_EQ(LocalName(root), "b:c");
  EXPECT_EQ(LocalName(root.append_child("plain")), "plain");
  root.append_child("x:first");
  pugi::xml_node second = root.append_child("y:first");
  // The first child in document order wins when two share a local name under different prefixes. A
  // name that is not there gives a null node, which tests as false.
  EXPECT_EQ(ChildByLocalName(root, "first"), root.child("x:first"));
  EXPECT_NE(ChildByLocalName(root, "first"), second);
  EXPECT_FALSE(ChildByLocalName(root, "missing"));
}

}  // namespace
}  // namespace bcfcommon
