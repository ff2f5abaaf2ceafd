#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf30/DocumentReference.h"
#include "tests/archive/upgrade/Upgrade21TestSupport.h"
#include "tests/archive/upgrade/UpgradeOlderTestSupport.h"

namespace bcf30 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcfcommon::Guid;
using upgrade21test::Bytes;
using upgrade21test::DigestGuid;
using upgradeoldertest::Root20;
using OptionalText = std::optional<std::string>;

// The digests below are those of any MD5 tool (md5sum) for the texts and
// bytes named beside them.
const Guid kDigestOfNothing = DigestGuid("d41d8cd98f00b204e9800998ecf8427e");

// A reference of topic, with the bytes root stores for it (none when
// bytes is absent).
void AddReference(Root20& root, bcf20::TopicImpl& topic,
                  const std::optional<Guid>& guid, const OptionalText& path,
                  const OptionalText& description, bool external,
                  const OptionalText& bytes) {
  bcf20::DocumentReferenceImpl reference(guid);
  reference.SetReferencedDocument(path);
  reference.SetDescription(description);
  reference.SetIsExternal(external);
  topic.AddDocumentReference(reference);
  if (bytes) {
    ASSERT_TRUE(path);
    ASSERT_TRUE(root.impl.SetDocument(topic.GetGuid(), *path, Bytes(*bytes)));
  }
}

// Each document gets the Guid of the digest of the very bytes stored for
// its reference, and those bytes are stored under it: a name that ends
// with another's ("data.pdf", "a.pdf") or shares its file name with
// another's in another folder ("x/a.pdf", "y/a.pdf") never takes the
// other's bytes.
TEST(Upgrade20DocumentTest, DocumentsAreTheirOwnBytesUnderTheirDigest) {
  struct Case {
    const char* name;
    std::optional<Guid> guid;  // the 2.0 reference's own
    OptionalText path;
    OptionalText description;
    bool external;
    OptionalText stored;  // the bytes the 2.0 root holds for the path
    Guid expectedGuid;
    OptionalText expectedFilename;
    std::optional<DocumentLocation> expectedLocation;
  };
  const Case cases[] = {
      {"a name that ends with the next one", std::nullopt, "data.pdf",
       std::nullopt, false, "bytes of data",
       DigestGuid("6bb86711cbb4e6856a55c67891f54daf"),  // data.pdf#
       "data.pdf",
       DigestGuid("9fe2c6fe11256831bd12143b60adb375")},  // bytes of data
      {"the shorter name, with a description", std::nullopt, "a.pdf", "Plan",
       false, "bytes of a",
       DigestGuid("e0d6ccc70bd18be511266f6ba54cecdb"),  // a.pdf#Plan
       "a.pdf",
       DigestGuid("cc48596321f886a8ecb7334ddf50f924")},  // bytes of a
      {"a file name in one folder", std::nullopt, "x/a.pdf", std::nullopt,
       false, "bytes of x",
       DigestGuid("5f07322a8476a8cfaebb3401a8a28b68"),  // x/a.pdf#
       "a.pdf",
       DigestGuid("a910ceee4cb2649624821148c4b2bb62")},  // bytes of x
      {"the same file name in another folder", kGuidB, "y\\a.pdf",
       std::nullopt, false, "bytes of y", kGuidB, "a.pdf",
       DigestGuid("133cc79f25abc21ddc4a8ceb3f61432d")},  // bytes of y
      {"stored document missing", std::nullopt, "gone/a.pdf", std::nullopt,
       false, std::nullopt,
       DigestGuid("53cf26767d7d5fe392fb716db04f7632"),  // gone/a.pdf#
       "a.pdf", kDigestOfNothing},
      {"external", std::nullopt, "https://example.com/a.pdf", std::nullopt,
       true, std::nullopt,
       DigestGuid("478e25dfe865dc7fd4f9a1a1db5d5e17"),  // ...a.pdf#
       std::nullopt, std::string("https://example.com/a.pdf")},
  };

  Root20 older;
  bcf20::TopicImpl& topic = older.AddTopic(kGuidA);
  for (const Case& c : cases) {
    AddReference(older, topic, c.guid, c.path, c.description, c.external,
                 c.stored);
  }
  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
  ASSERT_EQ(converted.GetDocumentReferences().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const DocumentReference& reference = *converted.GetDocumentReferences()[i];
    EXPECT_EQ(reference.GetGuid(), c.expectedGuid);
    EXPECT_EQ(reference.GetFilename(), c.expectedFilename);
    EXPECT_EQ(reference.GetDocumentGuidOrUrl(), c.expectedLocation);
    EXPECT_EQ(reference.GetDescription(), c.description);
    EXPECT_FALSE(reference.GetDocumentDescription());
    if (c.stored) {
      const Guid& document = std::get<Guid>(*c.expectedLocation);
      EXPECT_EQ(upgraded->GetDocument(document), Bytes(*c.stored));
    }
  }
  // One entry per stored document; the missing and the external one store
  // nothing.
  EXPECT_EQ(upgraded->GetDocuments().size(), 4u);
  EXPECT_FALSE(upgraded->GetDocument(kDigestOfNothing));
}

// The same bytes give the same document, stored once, whichever topics
// refer to them and under whatever names.
TEST(Upgrade20DocumentTest, EqualBytesShareOneDocument) {
  Root20 older;
  bcf20::TopicImpl& first = older.AddTopic(kGuidA);
  bcf20::TopicImpl& second = older.AddTopic(kGuidB);
  AddReference(older, first, std::nullopt, "../shared.pdf", "Spec", false,
               "shared bytes");
  AddReference(older, second, std::nullopt, "copy/other.pdf", std::nullopt,
               false, "shared bytes");

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const std::optional<DocumentLocation> shared(
      DigestGuid("6cd5eb0419507c53a9d89fee8507fd4b"));  // shared bytes
  for (const Guid& topic : {kGuidA, kGuidB}) {
    const auto& references =
        upgrade21test::TopicOf(*upgraded, topic).GetDocumentReferences();
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0]->GetDocumentGuidOrUrl(), shared);
  }
  ASSERT_EQ(upgraded->GetDocuments().size(), 1u);
  EXPECT_EQ(upgraded->GetDocument(std::get<Guid>(*shared)),
            Bytes("shared bytes"));
}

// The constructor alone, as 2.1's: without a place for the bytes it only
// names the document; the root's bytes are those of the reference's own
// topic.
TEST(Upgrade20DocumentTest, ConstructorAlone) {
  bcf20::BCFImpl root;
  ASSERT_TRUE(root.SetDocument(kGuidA, "docs/a.pdf", Bytes("bytes of a")));
  bcf20::DocumentReferenceImpl reference(std::nullopt);
  reference.SetReferencedDocument("docs/a.pdf");
  reference.SetDescription("Plan");
  const Guid document = DigestGuid("cc48596321f886a8ecb7334ddf50f924");

  const DocumentReferenceImpl alone(reference, root, kGuidA);
  EXPECT_EQ(alone.GetGuid(),
            DigestGuid("a8fe6a967a38f451b2323293e547cac0"));  // docs/a.pdf#Plan
  EXPECT_EQ(alone.GetFilename(), "a.pdf");
  EXPECT_EQ(alone.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(document));

  DocumentMap documents;
  const DocumentReferenceImpl elsewhere(reference, root, kGuidB, &documents);
  EXPECT_EQ(elsewhere.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(kDigestOfNothing));
  EXPECT_TRUE(documents.empty());
}

}  // namespace
}  // namespace bcf30
