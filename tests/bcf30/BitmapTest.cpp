/*
 * Tests how a bitmap is written to a topic's folder and read back from it. WriteXml adds a Bitmap
 * element under the given parent and hands the image bytes back separately, as entries that Joined
 * turns into a file map. ReadXml takes that map, the topic's Guid and the element, and finds the
 * bytes again under the folder name plus the reference. Both report through an ok flag that
 * something was left out or missing, yet still deliver the rest, so the tests check the flag and
 * the content separately.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/bcf30/Bitmap.h"
#include "tests/bcf30/VisualizationTestSupport.h"

namespace bcf30 {
namespace {

using bcf30test::Bytes;
using bcf30test::ChildNames;
using bcf30test::ParseXml;
using bcfcommon::PointImpl;

const bcfcommon::Guid kTopic =
    bcfcommon::ParseGuid("0f8fad5b-d9cb-469f-a165-70867728950e");
// This is the text of kTopic plus a slash and forms the start of the expected entry names, so the
// two constants must change together.
const std::string kFolder = "0f8fad5b-d9cb-469f-a165-70867728950e/";

// Fills in every part the writer asks for, so that WriteXml succeeds on the unchanged result. A
// test that alters one value can then put a failed write down to that value.
BitmapImpl Logo() {
  BitmapImpl bitmap;
  bitmap.SetFormat(kBitmapFormatPng);
  EXPECT_TRUE(bitmap.SetReference("logo.png"));
  bitmap.SetLocation(PointImpl(1, 2, 3));
  EXPECT_TRUE(bitmap.SetNormal(PointImpl(0, 0, 1)));
  EXPECT_TRUE(bitmap.SetUp(PointImpl(0, 1, 0)));
  bitmap.SetHeight(2.5);
  EXPECT_TRUE(bitmap.SetBitmapData({1, 2, 3, 4, 5}));
  return bitmap;
}

// The entries as the topic writer joins them.
bcfcommon::FileMap Joined(bcfcommon::WrittenEntries written, bool* ok) {
  // The entries are moved into the join and must not be used afterwards, so a caller checks
  // written.ok first. The flag set here is the result of the join alone.
  bcfcommon::FileMap out;
  *ok = bcfcommon::JoinWrittenEntries(std::move(written), out);
  return out;
}

TEST(BitmapTest, WritesElementAndImageAndReadsBack) {
  BitmapImpl bitmap = Logo();
  pugi::xml_document doc;
  pugi::xml_node parent = doc.append_child("Bitmaps");
  bcfcommon::WrittenEntries written = bitmap.WriteXml(kTopic, parent);
  EXPECT_TRUE(written.ok);
  pugi::xml_node element = parent.child("Bitmap");
  // Comparing the whole list of names checks the order of the children as well as their presence,
  // and would also show an unexpected extra one.
  EXPECT_EQ(ChildNames(element),
            (std::vector<std::string>{"Format", "Reference", "Location",
                                      "Normal", "Up", "Height"}));
  EXPECT_STREQ(element.child("Format").text().get(), "png");
  EXPECT_STREQ(element.child("Reference").text().get(), "logo.png");
  // The height is written with six decimals, so 2.5 becomes 2.500000.
  EXPECT_STREQ(element.child("Height").text().get(), "2.500000");
  bool ok = false;
  bcfcommon::FileMap files = Joined(std::move(written), &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files.at(kFolder + "logo.png"),
            (std::vector<uint8_t>{1, 2, 3, 4, 5}));

  // The element is a handle into doc, which therefore has to stay alive until the read is done.
  bcfcommon::ReadResult<Bitmap> read =
      BitmapImpl::ReadXml(files, kTopic, element);
  EXPECT_TRUE(read.ok);
  bcf30test::ExpectSameBitmap(*read.object, bitmap);
}

// Each case spoils one aspect of a bitmap and expects ok to be false. What differs is the loss: a
// child element, the image entry, or in no case both.
TEST(BitmapTest, WriterOmissions) {
  struct Case {
    const char* name;
    void (*change)(BitmapImpl&);
    const char* missingChild;  // null: every child written
    // Tells whether the image is still expected among the referenced entries.
    bool entry;
  } cases[] = {
      {"format none", [](BitmapImpl& b) { b.SetFormat(kBitmapFormatNone); },
       "Format", true},
      {"format 7", [](BitmapImpl& b) { b.SetFormat(7); }, "Format", true},
      {"no bytes",
       [](BitmapImpl& b) {
         // SetBitmapData refuses an empty vector, so the bytes of Logo cannot be cleared. A new
         // bitmap that never had any replaces it instead.
         BitmapImpl empty;
         empty.SetFormat(kBitmapFormatJpeg);
         empty.SetReference("x.jpg");
         empty.SetNormal(PointImpl(0, 0, 1));
         empty.SetUp(PointImpl(0, 1, 0));
         b = empty;
       },
       nullptr, false},
      {"NaN height",
       [](BitmapImpl& b) {
         // The height setter takes NaN without a result to check; the writer is the one that drops
         // the Height child. The image entry is not affected.
         b.SetHeight(std::numeric_limits<double>::quiet_NaN());
       },
       "Height", true},
      {"reference leaving the folder",
       [](BitmapImpl& b) { b.SetReference("../other/logo.png"); }, nullptr,
       false},
      {"absolute reference", [](BitmapImpl& b) { b.SetReference("/logo.png"); },
       nullptr, false},
      {"drive reference", [](BitmapImpl& b) { b.SetReference("c:\\logo.png"); },
       nullptr, false},
  };
  for (const Case& c : cases) {
    BitmapImpl bitmap = Logo();
    c.change(bitmap);
    pugi::xml_document doc;
    pugi::xml_node parent = doc.append_child("Bitmaps");
    bcfcommon::WrittenEntries written = bitmap.WriteXml(kTopic, parent);
    EXPECT_FALSE(written.ok) << c.name;
    pugi::xml_node element = parent.child("Bitmap");
    if (c.missingChild) {
      EXPECT_FALSE(element.child(c.missingChild)) << c.name;
      // Just the named child is gone: 6 children less 1 leaves 5.
      EXPECT_EQ(ChildNames(element).size(), 5u) << c.name;
    } else {
      // References that lead outside the folder are still written as text, so all six children are
      // there and the loss is the image entry alone.
      EXPECT_EQ(ChildNames(element).size(), 6u) << c.name;
    }
    EXPECT_EQ(written.referenced.size(), c.entry ? 1u : 0u) << c.name;
    EXPECT_TRUE(written.generated.empty()) << c.name;
  }
}

// A zero vector gives no direction, so the writer drops Normal and Up and reports failure, while
// the default location and height are still written.
TEST(BitmapTest, ZeroNormalAndUpAreLeftOut) {
  BitmapImpl bitmap;  // defaults: zero vectors, no format, no reference
  pugi::xml_document doc;
  bcfcommon::WrittenEntries written =
      bitmap.WriteXml(kTopic, doc.append_child("Bitmaps"));
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(ChildNames(doc.first_child().child("Bitmap")),
            (std::vector<std::string>{"Location", "Height"}));
  EXPECT_TRUE(written.referenced.empty());
}

TEST(BitmapTest, Reading) {
  bcfcommon::FileMap files;  // names lower-cased, as unzipping gives them
  files[kFolder + "logo.png"] = Bytes("png");
  files[kFolder + "img/pic.jpg"] = Bytes("jpg");
  // This entry is what the reference "../other/logo.png" would reach if it were followed out of
  // the topic folder. The case for it expects no bytes, so following it would show up as "other".
  files["other/logo.png"] = Bytes("other");
  // Ends with the closing Bitmap tag, so a case that appends it must open the element and add just
  // its own Format and Reference.
  const std::string rest =
      "<Location><X>1</X><Y>0</Y><Z>0</Z></Location>"
      "<Normal><X>0</X><Y>0</Y><Z>1</Z></Normal>"
      "<Up><X>0</X><Y>1</Y><Z>0</Z></Up><Height>3</Height></Bitmap>";
  struct Case {
    const char* name;
    std::string xml;
    // False stands for a missing part or image. An unknown format such as "PNG" is not flagged: it
    // reads as kBitmapFormatNone with ok still true.
    bool ok;
    BitmapFormat format;
    std::string bytes;
  } cases[] = {
      {"png",
       "<Bitmap><Format>png</Format><Reference>logo.png</Reference>" + rest,
       true, kBitmapFormatPng, "png"},
      {"upper-case format",
       "<Bitmap><Format>PNG</Format><Reference>logo.png</Reference>" + rest,
       true, kBitmapFormatNone, "png"},
      {"reference in other case",
       "<Bitmap><Format>png</Format><Reference>LOGO.PNG</Reference>" + rest,
       true, kBitmapFormatPng, "png"},
      {"backslash reference",
       "<Bitmap><Format>jpg</Format><Reference>img\\pic.jpg</Reference>" + rest,
       true, kBitmapFormatJpeg, "jpg"},
      {"missing image",
       "<Bitmap><Format>png</Format><Reference>none.png</Reference>" + rest,
       false, kBitmapFormatPng, ""},
      {"reference leaving the folder",
       "<Bitmap><Format>png</Format>"
       "<Reference>../other/logo.png</Reference>" +
           rest,
       false, kBitmapFormatPng, ""},
      {"missing format", "<Bitmap><Reference>logo.png</Reference>" + rest,
       false, kBitmapFormatNone, "png"},
      {"missing reference", "<Bitmap><Format>png</Format>" + rest, false,
       kBitmapFormatPng, ""},
      {"missing placement",
       "<Bitmap><Format>png</Format><Reference>logo.png</Reference></Bitmap>",
       false, kBitmapFormatPng, "png"},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    // The lookup has to lower the case and turn backslashes into slashes: "LOGO.PNG" finds
    // logo.png, and "img\pic.jpg" finds img/pic.jpg.
    bcfcommon::ReadResult<Bitmap> read =
        BitmapImpl::ReadXml(files, kTopic, ParseXml(doc, c.xml));
    // An object comes back even when ok is false. The checks below dereference it, hence the
    // assertion.
    ASSERT_TRUE(read.object) << c.name;
    EXPECT_EQ(read.ok, c.ok) << c.name;
    EXPECT_EQ(read.object->GetFormat(), c.format) << c.name;
    EXPECT_EQ(read.object->GetBitmapData(), Bytes(c.bytes)) << c.name;
  }
}

TEST(BitmapTest, WrittenBackslashReferenceReadsBack) {
  BitmapImpl bitmap = Logo();
  ASSERT_TRUE(bitmap.SetReference("img\\Logo.png"));
  pugi::xml_document doc;
  pugi::xml_node parent = doc.append_child("Bitmaps");
  bool ok = false;
  bcfcommon::FileMap files = Joined(bitmap.WriteXml(kTopic, parent), &ok);
  EXPECT_TRUE(ok);
  // The entry name gets a forward slash but keeps its capital letter, so "img\Logo.png" is stored
  // as img/Logo.png.
  ASSERT_EQ(files.count(kFolder + "img/Logo.png"), 1u);
  // After a zip round trip the names are lower case.
  bcfcommon::FileMap unzipped;
  for (auto& [name, bytes] : files) {
    unzipped[bcfcommon::ToLower(name)] = bytes;
  }
  bcfcommon::ReadResult<Bitmap> read =
      BitmapImpl::ReadXml(unzipped, kTopic, parent.child("Bitmap"));
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.object->GetBitmapData(), bitmap.GetBitmapData());
}

// A refused call must leave the earlier value in place. The comparison with a new Logo after all
// five refusals covers this for every field at once.
TEST(BitmapTest, SettersRefuseAndKeep) {
  BitmapImpl bitmap = Logo();
  EXPECT_FALSE(bitmap.SetNormal(PointImpl(0, 0, 0)));
  // One NaN component is enough for a refusal, although the vector is not zero.
  EXPECT_FALSE(
      bitmap.SetUp(PointImpl(std::numeric_limits<double>::quiet_NaN(), 1, 0)));
  EXPECT_FALSE(bitmap.SetReference(""));
  EXPECT_FALSE(bitmap.SetReference("  "));
  EXPECT_FALSE(bitmap.SetBitmapData({}));
  bcf30test::ExpectSameBitmap(bitmap, Logo());

  BitmapList list;
  list.push_back(std::make_unique<BitmapImpl>(bitmap));
  // Null slots are copied as null, so the positions in the copy match those in the source.
  list.push_back(nullptr);
  BitmapList copy = CopyBitmaps(list);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[1], nullptr);
  bcf30test::ExpectSameBitmap(*copy[0], bitmap);
  BitmapList target;
  AssignBitmaps(target, list);
  EXPECT_EQ(target.size(), 2u);
}

}  // namespace
}  // namespace bcf30
