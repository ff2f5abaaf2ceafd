#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf30/DocumentReference.h"
#include "tests/archive/upgrade/Upgrade21TestSupport.h"
#include "tests/archive/upgrade/UpgradeOlderTestSupport.h"

// The rule that 2.0 and 2.1 share, one code for both: each document
// reference's Guid and its document's, which is the Guid of the digest of
// the very bytes stored for that reference, under which those bytes are
// stored once.

namespace bcf30 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::kGuidC;
using bcfcommon::Guid;
using upgrade21test::Bytes;
using upgrade21test::DigestGuid;
using OptionalText = std::optional<std::string>;

// The versions whose document references the upgrade converts.
struct TwoOne {
  using Fixture = upgrade21test::Root21;
  using RootImpl = bcf21::BCFImpl;
  using Reference = bcf21::DocumentReferenceImpl;
  static bcf21::TopicImpl& AddTopic(Fixture& root, const Guid& guid) {
    return upgrade21test::AddTopic(root.impl, guid);
  }
};
struct TwoZero {
  using Fixture = upgradeoldertest::Root20;
  using RootImpl = bcf20::BCFImpl;
  using Reference = bcf20::DocumentReferenceImpl;
  static bcf20::TopicImpl& AddTopic(Fixture& root, const Guid& guid) {
    return root.AddTopic(guid);
  }
};

template <class Version>
class UpgradeDocumentTest : public testing::Test {};
using Versions = testing::Types<TwoOne, TwoZero>;
TYPED_TEST_SUITE(UpgradeDocumentTest, Versions);

// The digests below are those of any MD5 tool (md5sum) for the texts and
// bytes named beside them.
const Guid kDigestOfNothing = DigestGuid("d41d8cd98f00b204e9800998ecf8427e");

// A reference of topic, with the bytes root stores for it (none when
// bytes is absent).
template <class Version, class Topic>
void AddReference(typename Version::Fixture& root, Topic& topic,
                  const std::optional<Guid>& guid, const OptionalText& path,
                  const OptionalText& description, bool external,
                  const OptionalText& bytes) {
  upgradeoldertest::AddDocumentReference<typename Version::Reference>(
      root.impl, topic, guid, path, description, external, bytes);
}

// The Guids of the references and of their documents, as the digests give
// them, and the bytes stored under each document Guid.
TYPED_TEST(UpgradeDocumentTest, GuidsFileNamesAndStoredBytes) {
  struct Case {
    const char* name;
    std::optional<Guid> guid;  // the older reference's own
    OptionalText path;
    OptionalText description;
    bool external;
    OptionalText stored;  // the bytes the older root holds for the path
    Guid expectedGuid;
    OptionalText expectedFilename;
    std::optional<DocumentLocation> expectedLocation;
  };
  const Case cases[] = {
      {"digest of path, '#' and description", std::nullopt, "x/a.pdf", "Plan",
       false, "bytes of x",
       DigestGuid("a4eb8185ef7afbaec2cfcde7ceb485ad"),  // x/a.pdf#Plan
       "a.pdf",
       DigestGuid("a910ceee4cb2649624821148c4b2bb62")},  // bytes of x
      {"same file name in another folder", std::nullopt, "y/a.pdf",
       std::nullopt, false, "bytes of y",
       DigestGuid("16665cd5971f440e4bbf72c577542f60"),  // y/a.pdf#
       "a.pdf",
       DigestGuid("133cc79f25abc21ddc4a8ceb3f61432d")},  // bytes of y
      {"a name that ends with another", std::nullopt, "plan_a.pdf",
       std::nullopt, false, "bytes of plan",
       DigestGuid("4c2a13957cd41ca891242252947f7573"),  // plan_a.pdf#
       "plan_a.pdf",
       DigestGuid("8418285c343876a39cf573a7b0b85bce")},  // bytes of plan
      {"the shorter name", std::nullopt, "a.pdf", std::nullopt, false,
       "bytes of a",
       DigestGuid("30f669917cb33afe6d70820a5d8fa469"),  // a.pdf#
       "a.pdf",
       DigestGuid("cc48596321f886a8ecb7334ddf50f924")},  // bytes of a
      {"own Guid and backslashes", kGuidC, "docs\\sub\\b.pdf", std::nullopt,
       false, "bytes of a", kGuidC, "b.pdf",
       DigestGuid("cc48596321f886a8ecb7334ddf50f924")},
      {"stored document missing", kGuidB, "gone.pdf", std::nullopt, false,
       std::nullopt, kGuidB, "gone.pdf", kDigestOfNothing},
      {"external", std::nullopt, "https://example.com/a.pdf#Plan", std::nullopt,
       true, std::nullopt,
       DigestGuid("c36b4fe2b273b7bcc7aca36ca06e3135"),  // ...Plan#
       std::nullopt, std::string("https://example.com/a.pdf#Plan")},
      {"no document at all", std::nullopt, std::nullopt, std::nullopt, false,
       std::nullopt,
       DigestGuid("01abfc750a0c942167651c40d088531d"),  // #
       std::nullopt, std::nullopt},
  };

  typename TypeParam::Fixture older;
  auto& topic = TypeParam::AddTopic(older, kGuidA);
  for (const Case& c : cases) {
    AddReference<TypeParam>(older, topic, c.guid, c.path, c.description,
                            c.external, c.stored);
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
    // Each document Guid holds the very bytes it was digested from.
    if (c.stored) {
      const Guid& document = std::get<Guid>(*c.expectedLocation);
      EXPECT_EQ(upgraded->GetDocument(document), Bytes(*c.stored));
    }
  }
  // One entry per distinct content: the missing document and the external
  // one store nothing.
  EXPECT_EQ(upgraded->GetDocuments().size(), 4u);
  EXPECT_FALSE(upgraded->GetDocument(kDigestOfNothing));
}

// An external reference's Url is its text; the bytes the root may hold
// under that name are not its document.
TYPED_TEST(UpgradeDocumentTest, ExternalReferenceStoresNothing) {
  typename TypeParam::Fixture older;
  auto& topic = TypeParam::AddTopic(older, kGuidA);
  AddReference<TypeParam>(older, topic, kGuidB, "plan.pdf", "Plan", true,
                          "bytes");
  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const DocumentReference& reference =
      *upgrade21test::TopicOf(*upgraded, kGuidA).GetDocumentReferences()[0];
  EXPECT_EQ(reference.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(std::string("plan.pdf")));
  EXPECT_FALSE(reference.GetFilename());
  EXPECT_TRUE(upgraded->GetDocuments().empty());
}

// The same text gives the same Guid, and the same bytes the same document:
// stored once, wherever and however often they are referenced.
TYPED_TEST(UpgradeDocumentTest, EqualContentSharesOneGuid) {
  typename TypeParam::Fixture older;
  auto& first = TypeParam::AddTopic(older, kGuidA);
  auto& second = TypeParam::AddTopic(older, kGuidB);
  AddReference<TypeParam>(older, first, std::nullopt, "../shared.pdf", "Spec",
                          false, "shared bytes");
  AddReference<TypeParam>(older, first, std::nullopt, "../shared.pdf", "Spec",
                          false, std::nullopt);
  AddReference<TypeParam>(older, second, std::nullopt, "copy/shared.pdf",
                          std::nullopt, false, "shared bytes");

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const auto& inFirst =
      upgrade21test::TopicOf(*upgraded, kGuidA).GetDocumentReferences();
  const auto& inSecond =
      upgrade21test::TopicOf(*upgraded, kGuidB).GetDocumentReferences();
  ASSERT_EQ(inFirst.size(), 2u);
  ASSERT_EQ(inSecond.size(), 1u);
  EXPECT_EQ(inFirst[0]->GetGuid(), inFirst[1]->GetGuid());
  const std::optional<DocumentLocation> shared(
      DigestGuid("6cd5eb0419507c53a9d89fee8507fd4b"));  // shared bytes
  EXPECT_EQ(inFirst[0]->GetDocumentGuidOrUrl(), shared);
  EXPECT_EQ(inFirst[1]->GetDocumentGuidOrUrl(), shared);
  EXPECT_EQ(inSecond[0]->GetDocumentGuidOrUrl(), shared);
  ASSERT_EQ(upgraded->GetDocuments().size(), 1u);
  EXPECT_EQ(upgraded->GetDocument(std::get<Guid>(*shared)),
            Bytes("shared bytes"));
}

// The constructor alone: without a place for the bytes it only names the
// document; with one, the first bytes of a Guid stay.
TYPED_TEST(UpgradeDocumentTest, FirstBytesOfAGuidStay) {
  typename TypeParam::RootImpl root;
  ASSERT_TRUE(root.SetDocument(kGuidA, "a.pdf", Bytes("bytes of a")));
  typename TypeParam::Reference reference(kGuidB);
  reference.SetReferencedDocument("a.pdf");
  const Guid document = DigestGuid("cc48596321f886a8ecb7334ddf50f924");

  DocumentReferenceImpl alone(reference, root, kGuidA);
  EXPECT_EQ(alone.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(document));

  DocumentMap documents;
  documents[document] = Bytes("held before");
  DocumentReferenceImpl converted(reference, root, kGuidA, &documents);
  EXPECT_EQ(converted.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(document));
  EXPECT_EQ(documents.size(), 1u);
  EXPECT_EQ(documents[document], Bytes("held before"));

  // The root's bytes are looked up under the topic the reference is of.
  DocumentMap others;
  DocumentReferenceImpl elsewhere(reference, root, kGuidC, &others);
  EXPECT_EQ(elsewhere.GetDocumentGuidOrUrl(),
            std::optional<DocumentLocation>(kDigestOfNothing));
  EXPECT_TRUE(others.empty());
}

}  // namespace
}  // namespace bcf30
