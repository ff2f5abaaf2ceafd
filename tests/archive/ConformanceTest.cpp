// Every published 3.0 sample archive reads, writes back into an archive
// whose XML validates against the published schemas, and reads again into
// the same model.

#include <string>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "tests/archive/ConformanceSamples.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

namespace fs = std::filesystem;

TEST(ConformanceTest, Samples30ReadWriteAndValidate) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  std::vector<fs::path> samples =
      bcftest::FilesBelow(*dir / "samples/3.0", {".bcf", ".bcfzip"});
  if (samples.empty()) GTEST_SKIP() << "no 3.0 samples";
  // Without xmllint the round trip still runs; only the schema check is dropped.
  const bool validate = bcftest::HaveXmllint();
  std::unique_ptr<Reader> reader = Reader::Create();
  std::unique_ptr<Writer> writer = Writer::Create();
  for (const fs::path& sample : samples) {
    SCOPED_TRACE(sample.string());
    ReadResult read = reader->Read(bcftest::ReadBytes(sample));
    // Fatal checks, because the lines below dereference read.bcf. One sample that fails here also
    // ends the loop for the samples after it.
    ASSERT_TRUE(read.status == ReadStatus::Success ||
                read.status == ReadStatus::PartiallyRead)
        << static_cast<int>(read.status);
    ASSERT_NE(read.bcf, nullptr);
    EXPECT_FALSE(read.bcf->GetTopics().empty());

    SerializeResult written = writer->Serialize(*read.bcf, Version::BCF30);
    // A partial write is accepted too, so the model comparison at the end of the loop is what
    // shows whether something in the model was lost.
    ASSERT_TRUE(written.status == WriteStatus::Success ||
                written.status == WriteStatus::PartiallyWritten);
    bcfcommon::ZipReadResult entries = bcfcommon::ReadZip(written.archive);
    ASSERT_TRUE(entries.ok);
    if (validate) {
      for (const auto& [name, bytes] : entries.entries) {
        std::string schema = bcftest::Schema30For(name);
        // Entries without a schema, such as images, are passed over.
        if (schema.empty()) continue;
        // An empty string is the validator's answer for a valid entry; any other text is printed
        // as the mismatch, along with the entry name.
        EXPECT_EQ(bcftest::ValidateWithSchema(bytes,
                                              *dir / "schemas/3.0" / schema),
                  "")
            << name;
      }
    }

    ReadResult again = reader->Read(written.archive);
    ASSERT_NE(again.bcf, nullptr);
    // Compares the model of the sample with that of the rewritten archive, not the archive bytes,
    // which may differ.
    bcftest::ExpectSameModel(*read.bcf, *again.bcf);
  }
}

}  // namespace
}  // namespace bcf30
