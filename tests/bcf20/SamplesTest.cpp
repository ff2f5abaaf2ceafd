// The published 2.0 samples and schemas: every sample reads, survives a
// 2.0 write and read with its values, and what the writer produces for it
// and for a rich model validates against the published 2.0 schemas (but
// for the field of view outside 45 to 60 that 2.0 keeps).

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "bcf/archive/VersionFile.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "tests/bcf20/FilesTestSupport.h"
#include "tests/bcf20/ModelCompare20.h"
#include "tests/support/TestSupport.h"

namespace bcf20 {
namespace {

namespace fs = std::filesystem;
using bcfcommon::FileMap;
using bcfcommon::ParseGuid;

struct Sample {
  std::string name;
  FileMap entries;
  std::string detailedVersion;
};

std::vector<Sample> Samples20(const fs::path& conformance) {
  std::vector<Sample> samples;
  for (const fs::path& file : bcftest::FilesBelow(
           conformance / "samples" / "2.0", {".bcf", ".bcfzip"})) {
    bcfcommon::ZipReadResult zip = bcfcommon::ReadZip(bcftest::ReadBytes(file));
    bcfcommon::VersionInfo version = bcfcommon::ReadVersionFile(zip.entries);
    EXPECT_EQ(version.id, bcfcommon::VersionId::BCF20) << file;
    samples.push_back(
        {file.stem().string(), std::move(zip.entries), version.detailedVersion});
  }
  return samples;
}

const Sample& Find(const std::vector<Sample>& samples, const std::string& name) {
  for (const Sample& sample : samples) {
    if (sample.name == name) return sample;
  }
  ADD_FAILURE() << "no sample " << name;
  return samples.front();
}

// Each sample reads (whole unless it names a file it lacks), is written as
// 2.0 with what it holds, validates, and reads back with the same values.
TEST(Bcf20SamplesTest, ReadWriteReadAndValidate) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  ASSERT_TRUE(bcftest::HaveXmllint());
  std::vector<Sample> samples = Samples20(*dir);
  ASSERT_EQ(samples.size(), 8u);
  const fs::path schemas = *dir / "schemas" / "2.0";
  struct Case {
    const char* sample;
    bool readWhole;    // every part the sample's files need is there
    bool writtenWhole; // and every value it holds is written
  };
  // MultipleTopics names an extension schema it does not hold. The camera
  // samples have no project file and components without colour, which 2.0
  // makes optional.
  const Case cases[] = {
      {"CommentsWithoutViewpoints", true, true},
      {"ComponentColoring", true, true},
      {"ExtensionSchema", true, true},
      {"MaximumInformation", true, true},
      {"MinimumInformation", true, true},
      {"MultipleTopics", false, true},
      {"OrthogonalCamera", true, true},
      {"PerspectiveCamera", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    const Sample& sample = Find(samples, c.sample);
    bcfcommon::ReadResult<BCF> read =
        ReadArchive(sample.entries, sample.detailedVersion);
    ASSERT_NE(read.object, nullptr);
    EXPECT_EQ(read.ok, c.readWhole);

    bcfcommon::WriteResult written = WriteArchive(*read.object);
    EXPECT_EQ(written.ok, c.writtenWhole);
    std::vector<bcf20test::Refusal> refusals =
        bcf20test::WithoutKeptDeviations(
            bcf20test::Validate(written.entries, schemas));
    EXPECT_TRUE(refusals.empty()) << bcf20test::Describe(refusals);

    bcfcommon::ReadResult<BCF> again =
        ReadArchive(bcf20test::Rezip(written.entries), "2.0");
    EXPECT_TRUE(again.ok);
    bcf20test::ExpectSameModel(*read.object, *again.object);
  }
}

}  // namespace
}  // namespace bcf20
