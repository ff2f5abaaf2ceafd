// No 1.0 sample is published; three published 2.0 samples keep the 1.0
// layout ("viewpoint.bcfv" and "snapshot.png" in each topic's folder).
// Without their "bcf.version" the reader takes them down the 1.0 road:
// they read whole, each topic with its comments and its view, and the
// lists hold what the topics use.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Entries.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

TEST(Conformance10Test, TwoZeroSamplesOfTheOneZeroLayoutReadAsOneZero) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  const char* const samples[] = {
      "samples/2.0/Markup/CommentsWithoutViewpoints/"
      "CommentsWithoutViewpoints.bcfzip",
      "samples/2.0/Visualization/ComponentColoring/ComponentColoring.bcfzip",
      "samples/2.0/Markup/MultipleTopics/MultipleTopics.bcfzip",
  };
  std::unique_ptr<Reader> reader = Reader::Create();
  for (const char* sample : samples) {
    SCOPED_TRACE(sample);
    bcfcommon::ZipReadResult unzipped =
        bcfcommon::ReadZip(bcftest::ReadBytes(*dir / sample));
    ASSERT_EQ(unzipped.entries.erase("bcf.version"), 1u);
    std::vector<std::string> markups =
        bcfcommon::FindEntriesBySuffix(unzipped.entries, "/markup.bcf");
    size_t views = 0;
    for (const std::string& markup : markups) {
      const std::string folder = markup.substr(0, markup.rfind('/') + 1);
      if (unzipped.entries.count(folder + "viewpoint.bcfv") != 0) ++views;
    }
    std::vector<uint8_t> archive;
    ASSERT_TRUE(bcfcommon::WriteZip(archive, unzipped.entries));

    ReadResult read = reader->Read(archive);
    ASSERT_EQ(read.status, ReadStatus::Success);
    ASSERT_EQ(read.bcf->GetTopics().size(), markups.size());
    size_t viewpoints = 0;
    for (const auto& [guid, topic] : read.bcf->GetTopics()) {
      // 1.0 keeps no type or status; the upgrade gives "Unknown", listed.
      EXPECT_EQ(topic->GetTopicType(), "Unknown");
      EXPECT_EQ(topic->GetTopicStatus(), "Unknown");
      EXPECT_EQ(read.bcf->GetTopicTypes()->GetValues().count("Unknown"), 1u);
      for (const auto& [key, comment] : topic->GetComments()) {
        EXPECT_EQ(read.bcf->GetUsers()->GetValues().count(comment->GetAuthor()),
                  1u);
      }
      for (const auto& [key, viewpoint] : topic->GetViewpoints()) {
        ++viewpoints;
        EXPECT_EQ(viewpoint->GetGuid(), guid);
        EXPECT_EQ(viewpoint->GetSnapshotFormat(), kSnapshotFormatPng);
      }
    }
    EXPECT_EQ(viewpoints, views);

    // Written as 1.0 again, the archive reads back into the same model.
    SerializeResult written =
        Writer::Create()->Serialize(*read.bcf, Version::BCF10);
    ASSERT_EQ(written.status, WriteStatus::Success);
    ReadResult again = reader->Read(written.archive);
    ASSERT_EQ(again.status, ReadStatus::Success);
    bcftest::ExpectSameModel(*read.bcf, *again.bcf);
  }
}

}  // namespace
}  // namespace bcf30
