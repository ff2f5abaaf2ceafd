/*
 * Checks the XML helpers by building small documents and comparing the serialized bytes, and by
 * reading hand-written elements back. The writing helpers report refused values through their
 * result, while the reading helpers clear a shared ok flag when something required is missing.
 * Number formatting and parsing are tested under a decimal-comma locale as well, since the files
 * must not depend on the process's settings.
 */
#include "bcf/common/Xml.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "bcf/common/NumberText.h"
#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

std::string Serialize(const pugi::xml_document& doc) {
  std::vector<unsigned char> bytes = WriterData::SerializeXml(doc);
  return std::string(bytes.begin(), bytes.end());
}

TEST(XmlTest, DocumentFrameBytes) {
  pugi::xml_document doc;
  AddXmlDeclaration(doc);
  pugi::xml_node root = doc.append_child("Markup");
  AddSchemaNamespaces(root);
  // With no children yet, the root closes itself with " />". The same document is serialized again
  // below once it has a child, which switches it to the indented form.
  EXPECT_EQ(Serialize(doc),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<Markup xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" />\n");

  pugi::xml_node topic = root.append_child("Topic");
  AppendText(topic, "Title", "a < b & c");
  EXPECT_EQ(Serialize(doc),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<Markup xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
            "\t<Topic>\n"
            "\t\t<Title>a &lt; b &amp; c</Title>\n"
            "\t</Topic>\n"
            "</Markup>\n");

  // The escaped title must come back as the plain text that was put in.
  std::vector<unsigned char> bytes = WriterData::SerializeXml(doc);
  pugi::xml_document back;
  ASSERT_TRUE(back.load_buffer(bytes.data(), bytes.size()));
  EXPECT_STREQ(back.child("Markup").child("Topic").child("Title").text().as_string(),
               "a < b & c");
}

TEST(XmlTest, WritingHelpersLeaveOutWhatTheRulesRefuse) {
  pugi::xml_document doc;
  pugi::xml_node n = doc.append_child("E");
  EXPECT_FALSE(AppendRequiredText(n, "Blank", " \t"));
  EXPECT_TRUE(AppendRequiredText(n, "Text", "x"));
  AppendOptionalText(n, "Absent", std::nullopt);
  AppendOptionalText(n, "BlankOptional", std::string(" "));
  EXPECT_FALSE(AppendGuidAttribute(n, "Nil", Guid()));
  // The first argument fills the low end of the Guid, as the trailing 1 in the expected text
  // shows; this is the smallest change that makes it differ from nil.
  EXPECT_TRUE(AppendGuidAttribute(n, "Guid", Guid(1, 0)));
  EXPECT_FALSE(AppendDate(n, "Unset", DefaultDateTime()));
  EXPECT_TRUE(AppendDate(n, "Date", *ParseDateTime("2019-05-24T07:25:45Z")));
  // NaN and the infinities are refused and leave no element or attribute behind.
  EXPECT_FALSE(AppendDouble(n, "NaN", std::nan("")));
  EXPECT_FALSE(AppendDouble(n, "Inf", std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(AppendDoubleAttribute(n, "InfAttr",
                                     -std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(AppendDouble(n, "X", 1.0));
  AppendInt(n, "Index", -3);
  // Added last but printed in the start tag, since attributes do not share the order of child
  // elements.
  AppendBoolAttribute(n, "Flag", false);
  // No declaration was added to this document, so pugixml puts its own short one in front.
  EXPECT_EQ(Serialize(doc),
            "<?xml version=\"1.0\"?>\n"
            "<E Guid=\"00000000-0000-0000-0000-000000000001\" Flag=\"false\">\n"
            "\t<Text>x</Text>\n"
            "\t<Date>2019-05-24T07:25:45Z</Date>\n"
            "\t<X>1.000000</X>\n"
            "\t<Index>-3</Index>\n"
            "</E>\n");
}

TEST(XmlTest, ReadingHelpers) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<E Guid='3f2504e0-4f89-11d3-9a0c-0305e82c3301' Bad='x'>"
      "<Text>first</Text><Text>second</Text><Empty/>"
      "<Date>nonsense</Date><X> -2.5e1 </X><Y>+3</Y><Z>abc</Z></E>"));
  pugi::xml_node e = doc.child("E");
  bool ok = true;
  EXPECT_EQ(ReadGuidAttribute(e, "Guid", ok),
            ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
  // An attribute that is present but malformed gives a nil Guid and leaves ok alone; only the
  // missing one below clears it.
  EXPECT_TRUE(ReadGuidAttribute(e, "Bad", ok).IsNil());
  EXPECT_TRUE(ok);
  EXPECT_TRUE(ReadGuidAttribute(e, "Missing", ok).IsNil());
  EXPECT_FALSE(ok);

  // The first of several children with the same name wins.
  EXPECT_EQ(ReadOptionalText(e, "Text"), "first");
  EXPECT_EQ(ReadOptionalText(e, "Empty"), "");
  EXPECT_EQ(ReadOptionalText(e, "text"), std::nullopt);

  // Set again because the missing Guid cleared it, and the helpers do not set it back to true.
  ok = true;
  // Starts as a real date, so that the unset result shows that unreadable text overwrites the old
  // value.
  DateTime date = *ParseDateTime("2001-01-01T00:00:00Z");
  ReadRequiredDate(e, "Date", date, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(IsUnsetDate(date));
  ReadRequiredDate(e, "Missing", date, ok);
  EXPECT_FALSE(ok);

  // White space around the number and a leading plus sign are accepted, text that is no number
  // gives 0, and a missing node gives the caller's default.
  EXPECT_DOUBLE_EQ(ReadDouble(e.child("X")), -25.0);
  EXPECT_DOUBLE_EQ(ReadDouble(e.child("Y")), 3.0);
  EXPECT_DOUBLE_EQ(ReadDouble(e.child("Z")), 0.0);
  EXPECT_DOUBLE_EQ(ReadDouble(e.child("Missing"), 7.0), 7.0);
}

TEST(XmlTest, FindChildrenFindsWhatChildFinds) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<E>text<Author>a</Author><AssignedTo>b</AssignedTo><Author>c</Author>"
      "<Authored>d</Authored><A>e</A></E>"));
  pugi::xml_node e = doc.child("E");
  // "A" and "Auth" are prefixes of names in the element, so a lookup that compared only the
  // leading characters would return the wrong child. "Auth" itself must find nothing.
  static constexpr const char* kNames[] = {"Author", "AssignedTo", "A",
                                           "Auth", "Missing"};
  const std::array<pugi::xml_node, 5> found = FindChildren(e, kNames);
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i], e.child(kNames[i])) << kNames[i];
  }
  EXPECT_EQ(found[0].text().as_string(), std::string("a"));
  EXPECT_FALSE(found[3]);
  // A null parent gives null nodes.
  EXPECT_FALSE(FindChildren(pugi::xml_node(), kNames)[0]);

  // The longer IfcGuidX stands before IfcGuid, so a prefix match would stop at the wrong
  // attribute.
  ASSERT_TRUE(doc.load_string("<C IfcGuidX='1' IfcGuid='2' Ifc='3'/>"));
  pugi::xml_node c = doc.child("C");
  for (const char* name : {"IfcGuid", "Ifc", "IfcGuidX", "Missing"}) {
    EXPECT_EQ(FindAttribute(c, name), c.attribute(name)) << name;
  }
}

TEST(XmlTest, NumbersIgnoreTheProcessLocale) {
  bcftest::DecimalCommaLocale locale;
  if (!locale.ok()) GTEST_SKIP() << "no decimal-comma locale on this machine";
  char probe[32];
  std::snprintf(probe, sizeof(probe), "%f", 1.5);
  ASSERT_STREQ(probe, "1,500000");  // the locale is really in force

  EXPECT_EQ(FormatDouble(1.5), "1.500000");
  EXPECT_EQ(FormatDouble(-2.5), "-2.500000");
  // Six decimals are kept, so 0.0000004 rounds to zero. Large values are written in full without
  // an exponent, and negative zero keeps its sign.
  EXPECT_EQ(FormatDouble(0.0000004), "0.000000");
  EXPECT_EQ(FormatDouble(1e20), "100000000000000000000.000000");
  EXPECT_EQ(FormatDouble(-0.0), "-0.000000");
  EXPECT_DOUBLE_EQ(ParseDouble("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(ParseDouble("1,5"), 1.0);  // the comma ends the number
  // Out of range as strtod reads it: overflow is infinite, underflow 0.
  EXPECT_EQ(ParseDouble("1e999"), HUGE_VAL);
  EXPECT_EQ(ParseDouble("-1e999"), -HUGE_VAL);
  EXPECT_EQ(ParseDouble("1e-999"), 0.0);
  // Out of range through digits and not through an exponent: this is 1e-401, and the next line is
  // 1e400, beyond the largest double of about 1.8e308.
  EXPECT_EQ(ParseDouble(("0." + std::string(400, '0') + "1").c_str()), 0.0);
  EXPECT_EQ(ParseDouble(("1" + std::string(400, '0')).c_str()), HUGE_VAL);

  pugi::xml_document doc;
  pugi::xml_node n = doc.append_child("P");
  EXPECT_TRUE(AppendDouble(n, "X", 1234.5678));
  EXPECT_TRUE(AppendDoubleAttribute(n, "a", 0.25));
  EXPECT_EQ(Serialize(doc),
            "<?xml version=\"1.0\"?>\n<P a=\"0.250000\">\n\t<X>1234.567800</X>\n</P>\n");
  EXPECT_DOUBLE_EQ(ReadDouble(n.child("X")), 1234.5678);
  EXPECT_DOUBLE_EQ(ReadDouble(n.attribute("a")), 0.25);

  // Dates are locale-free too.
  EXPECT_EQ(FormatDateTime(*ParseDateTime("2019-05-24T07:25:45.5Z")),
            "2019-05-24T07:25:45Z");
}

TEST(XmlTest, FormatDoubleMatchesPrintfInTheCLocale) {
  // 0.0000005 and 0.0000015 lie next to a rounding tie at the sixth decimal, where the exact
  // binary value decides. 4503599627370497 is 2^52 + 1, which a double still holds exactly, so a
  // lost last digit would show.
  const double values[] = {0.0, 1.0, -1.0, 0.1, 1.0 / 3.0, 123456.7890125,
                           0.0000005, 0.0000015, 2.5e-7, 9.9999995, 1e15,
                           -98765.4321, 4503599627370497.0};
  for (double v : values) {
    char expected[400];
    // snprintf follows the process locale, so the comparison holds only while that locale uses a
    // decimal point.
    std::snprintf(expected, sizeof(expected), "%f", v);
    EXPECT_EQ(FormatDouble(v), expected) << v;
  }
}

}  // namespace
}  // namespace bcfcommon
