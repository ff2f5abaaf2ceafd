/*
 * Checks how a 2.1 document reference is created, how its setters treat empty texts, and how it is
 * built from a 3.0 reference. The 3.0 model holds one location that is either a document Guid or a
 * URL, while 2.1 has a text and an external flag, so the conversion has to derive both from that
 * one value. A table of cases runs the three states of the location, and a last check fixes the
 * exact text of a converted Guid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf30/DocumentReference.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace bcf21 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcfcommon::Guid;

TEST(Bcf21DocumentReferenceTest, FactoryAndDefaults) {
  // Guid() is a nil Guid held as a value and is refused with a null pointer. The empty braces in
  // the next call mean no Guid at all, which is allowed and leaves the reference without one.
  EXPECT_EQ(DocumentReference::Create(Guid()), nullptr);
  std::unique_ptr<DocumentReference> none = DocumentReference::Create({});
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->GetGuid());
  EXPECT_FALSE(none->GetIsExternal());
  EXPECT_FALSE(none->GetReferencedDocument());
  EXPECT_FALSE(none->GetDescription());
  EXPECT_EQ(DocumentReference::Create(kGuidA)->GetGuid(), kGuidA);
}

TEST(Bcf21DocumentReferenceTest, SettersStoreEveryText) {
  DocumentReferenceImpl reference;
  // Empty and blank texts count as values and stay distinct from no value, which is set with
  // nullopt after the loop.
  for (const char* text : {"", " ", "../a.pdf"}) {
    EXPECT_TRUE(reference.SetReferencedDocument(std::string(text)));
    EXPECT_EQ(reference.GetReferencedDocument(),
              std::optional<std::string>(text));
    EXPECT_TRUE(reference.SetDescription(std::string(text)));
    EXPECT_EQ(reference.GetDescription(), std::optional<std::string>(text));
  }
  EXPECT_TRUE(reference.SetReferencedDocument(std::nullopt));
  EXPECT_FALSE(reference.GetReferencedDocument());
  reference.SetIsExternal(true);
  EXPECT_TRUE(DocumentReferenceImpl(
                  static_cast<const DocumentReference&>(reference))
                  .GetIsExternal());
}

TEST(Bcf21DocumentReferenceTest, FromTheOtherVersion) {
  // A stored document becomes its Guid's text with the flag clear, a URL becomes its own text with
  // the flag set, and no location gives no text with the flag clear.
  struct Case {
    const char* name;
    std::optional<bcf30::DocumentLocation> location;
    std::optional<std::string> referencedDocument;
    bool external;
  } cases[] = {
      {"stored document", bcf30::DocumentLocation(kGuidB),
       bcfcommon::FormatGuid(kGuidB, false), false},
      {"url", bcf30::DocumentLocation(std::string("https://example.com/a")),
       std::string("https://example.com/a"), true},
      {"neither", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    bcf30::DocumentReferenceImpl source;
    // The "neither" case skips the setter, so its source keeps the location it was constructed
    // with.
    if (c.location) {
      ASSERT_TRUE(source.SetDocumentGuidOrUrl(c.location));
    }
    ASSERT_TRUE(source.SetDescription("Plan"));
    DocumentReferenceImpl reference(source);
    EXPECT_EQ(reference.GetGuid(), std::optional<Guid>(source.GetGuid()))
        << c.name;
    EXPECT_EQ(reference.GetReferencedDocument(), c.referencedDocument)
        << c.name;
    EXPECT_EQ(reference.GetIsExternal(), c.external) << c.name;
    EXPECT_EQ(reference.GetDescription(), "Plan") << c.name;
  }
  // The lower-case canonical text, whatever case the Guid was parsed from.
  bcf30::DocumentReferenceImpl upper;
  ASSERT_TRUE(upper.SetDocumentGuidOrUrl(bcf30::DocumentLocation(
      bcfcommon::ParseGuid("0FB1C0D2-8A1E-4F55-9D3C-2B7E5A6F1C09"))));
  // The expected text is spelled out instead of being made with FormatGuid, so a change in the
  // formatter's letter case fails here.
  EXPECT_EQ(DocumentReferenceImpl(upper).GetReferencedDocument(),
            "0fb1c0d2-8a1e-4f55-9d3c-2b7e5a6f1c09");
}

}  // namespace
}  // namespace bcf21
