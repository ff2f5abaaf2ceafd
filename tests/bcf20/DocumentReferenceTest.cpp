/*
 * Checks 2.0 document references on their own and when built from a 3.0 one. The first test drives
 * the setters through the factory and the interface. The second runs a table of 3.0 sources
 * through the converting constructor and compares the result with the source and with each row's
 * expected values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/common/Guid.h"

namespace bcf20 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// Written in upper case here but expected in lower case in the conversion table, so the "stored
// document" row also pins how the Guid is spelled as text.
const Guid kDocument = ParseGuid("0F0E0D0C-0B0A-0908-0706-050403020100");

TEST(DocumentReferenceTest, SettersStoreAnyText) {
  auto reference = DocumentReference::Create(std::nullopt);
  ASSERT_TRUE(reference);
  EXPECT_FALSE(reference->GetGuid());
  EXPECT_FALSE(reference->GetIsExternal());
  // Empty and blank texts must come back as present values; just std::nullopt clears the field, as
  // the step after the loop shows.
  for (const std::string& text : {std::string(""), std::string(" "),
                                  std::string("../Requirements.pdf")}) {
    EXPECT_TRUE(reference->SetReferencedDocument(text));
    EXPECT_EQ(reference->GetReferencedDocument(), text);
    EXPECT_TRUE(reference->SetDescription(text));
    EXPECT_EQ(reference->GetDescription(), text);
  }
  EXPECT_TRUE(reference->SetReferencedDocument(std::nullopt));
  EXPECT_FALSE(reference->GetReferencedDocument());
  reference->SetIsExternal(true);
  EXPECT_TRUE(reference->GetIsExternal());
  // A file may hold the nil Guid; it is kept as a present value.
  EXPECT_EQ(DocumentReference::Create(Guid())->GetGuid(), Guid());
}

TEST(DocumentReferenceTest, FromBCF30) {
  struct Case {
    const char* name;
    std::optional<bcf30::DocumentLocation> location;
    std::optional<std::string> referenced;
    bool external;
  } cases[] = {
      {"stored document", bcf30::DocumentLocation(kDocument),
       "0f0e0d0c-0b0a-0908-0706-050403020100", false},
      {"url", bcf30::DocumentLocation(std::string("https://example.com/a.pdf")),
       "https://example.com/a.pdf", true},
      {"nothing", std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    bcf30::DocumentReferenceImpl source;
    // The "nothing" row skips the setter, so the source keeps its initial state without a
    // location. The result must then have no referenced document and not be external.
    if (c.location) {
      ASSERT_TRUE(source.SetDocumentGuidOrUrl(c.location)) << c.name;
    }
    ASSERT_TRUE(source.SetDescription("desc"));
    ASSERT_TRUE(source.SetFilename("a.pdf"));
    DocumentReferenceImpl reference(source);
    // The expected Guid is read from the source because the test sets none itself.
    EXPECT_EQ(reference.GetGuid(), source.GetGuid()) << c.name;
    EXPECT_EQ(reference.GetReferencedDocument(), c.referenced) << c.name;
    EXPECT_EQ(reference.GetIsExternal(), c.external) << c.name;
    EXPECT_EQ(reference.GetDescription(), "desc") << c.name;
  }
}

}  // namespace
}  // namespace bcf20
