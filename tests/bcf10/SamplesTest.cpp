// The published 2.0 samples that keep the 1.0 layout ("viewpoint.bcfv"
// and "snapshot.png" in the topic's folder), read as 1.0 archives once
// their "bcf.version" is taken out: what 1.0 holds of them is kept, and
// they read whole. What 1.0 has no place for (types, statuses, the
// Viewpoints element, colours, visibility) is passed over.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Zip.h"
#include "bcf/bcf10/Archive.h"
#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "tests/bcf10/FilesTestSupport.h"
#include "tests/support/TestSupport.h"

namespace bcf10 {
namespace {

namespace fs = std::filesystem;
using bcfcommon::FileMap;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;

// The sample's entries without its "bcf.version".
FileMap Sample(const fs::path& conformance, const char* area,
               const char* name) {
  const fs::path file = conformance / "samples" / "2.0" / area / name /
                        (std::string(name) + ".bcfzip");
  bcfcommon::ZipReadResult zip = bcfcommon::ReadZip(bcftest::ReadBytes(file));
  EXPECT_TRUE(zip.ok) << file;
  EXPECT_EQ(zip.entries.erase("bcf.version"), 1u);
  return std::move(zip.entries);
}

const Topic& OnlyTopic(const BCF& root) {
  EXPECT_EQ(root.GetTopics().size(), 1u);
  return *root.GetTopics().begin()->second;
}

// Every status of the comments, by comment Guid text.
std::map<std::string, CommentStatus> Statuses(const Topic& topic) {
  std::map<std::string, CommentStatus> statuses;
  for (const auto& [guid, comment] : topic.GetComments()) {
    statuses.emplace(bcfcommon::FormatGuid(guid, false), comment->GetStatus());
  }
  return statuses;
}

TEST(Bcf10SamplesTest, CommentsWithoutViewpoints) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(Sample(*dir, "Markup", "CommentsWithoutViewpoints"));
  // Its header File has neither Filename nor spatial element: that is no
  // omission.
  EXPECT_TRUE(read.ok);
  const Topic& topic = OnlyTopic(*read.object);
  EXPECT_EQ(topic.GetGuid(), ParseGuid("8ac78763-2e73-4b88-8549-a5bfb45f7133"));
  EXPECT_EQ(topic.GetTitle(), "Comments without a viewpoint");
  ASSERT_EQ(topic.GetFiles().size(), 1u);
  EXPECT_EQ(topic.GetFiles()[0]->GetIfcProject(),
            ParseGuid("2SugUv4EX5LAhcVpDp2dUH"));
  EXPECT_EQ(topic.GetFiles()[0]->GetFilename(), std::nullopt);
  EXPECT_EQ(topic.GetFiles()[0]->GetIfcSpatialStructureElement(),
            std::nullopt);
  EXPECT_TRUE(read.object->GetFiles().empty());
  EXPECT_EQ(Statuses(topic),
            (std::map<std::string, CommentStatus>{
                {"ab0016e8-016c-4bdb-a19f-a1b4957734b1", 3},
                {"3d56f8d1-149a-4cb5-86df-ec3049648169", 3},
                {"987dbb75-2d91-4c81-8a3c-aabeb5547f09", 0}}));
  const Comment& open = *topic.GetComments().at(
      ParseGuid("987dbb75-2d91-4c81-8a3c-aabeb5547f09"));
  EXPECT_EQ(open.GetVerbalStatus(), "Open");
  EXPECT_EQ(open.GetAuthor(), "blackhole@aconex.com");
  EXPECT_EQ(open.GetTopic(), topic.GetGuid());
  ASSERT_NE(topic.GetViewpoint(), nullptr);
  ASSERT_TRUE(topic.GetViewpoint()->GetSnapshot());
  EXPECT_FALSE(topic.GetViewpoint()->GetSnapshot()->empty());
  const VisualizationInfo& info = *topic.GetViewpoint()->GetVisualizationInfo();
  EXPECT_TRUE(info.GetComponents().empty());
  ASSERT_NE(info.GetPerspectiveCamera(), nullptr);
  EXPECT_EQ(info.GetPerspectiveCamera()->GetFieldOfView(), 45.0);
  EXPECT_EQ(info.GetPerspectiveCamera()->GetCameraViewPoint().GetX(),
            7.991648286369388);
}

TEST(Bcf10SamplesTest, ComponentColoring) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(Sample(*dir, "Visualization", "ComponentColoring"));
  // Its model file is kept outside the archive: no omission either.
  EXPECT_TRUE(read.ok);
  const Topic& topic = OnlyTopic(*read.object);
  EXPECT_EQ(topic.GetTitle(), "component coloring");
  ASSERT_EQ(topic.GetFiles().size(), 1u);
  const FileReference& file = *topic.GetFiles()[0];
  EXPECT_EQ(file.GetFilename(), "Architectural.ifc");
  EXPECT_TRUE(bcfcommon::SameInstant(
      file.GetDate(), *bcfcommon::ParseDateTime("2015-06-09T06:39:06Z")));
  EXPECT_TRUE(read.object->GetFiles().empty());
  EXPECT_EQ(Statuses(topic),
            (std::map<std::string, CommentStatus>{
                {"fc72d354-8534-44b4-9686-f7b9c4a19adf", 0}}));
  EXPECT_EQ(topic.GetComments().begin()->second->GetComment(), "");
  const VisualizationInfo& info = *topic.GetViewpoint()->GetVisualizationInfo();
  ASSERT_EQ(info.GetComponents().size(), 1u);
  EXPECT_EQ(info.GetComponents()[0]->GetIfcGuid(),
            ParseGuid("1mrgg_O_bBBv_tvdtVwK59"));
  EXPECT_EQ(info.GetComponents()[0]->GetOriginatingSystem(), "Allplan");
  EXPECT_EQ(info.GetComponents()[0]->GetAuthoringToolId(), std::nullopt);
  ASSERT_NE(info.GetPerspectiveCamera(), nullptr);
  EXPECT_EQ(info.GetPerspectiveCamera()->GetFieldOfView(), 60.0);
}

TEST(Bcf10SamplesTest, MultipleTopics) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  bcfcommon::ReadResult<BCF> read =
      ReadArchive(Sample(*dir, "Markup", "MultipleTopics"));
  EXPECT_TRUE(read.ok);
  const BCF& root = *read.object;
  struct Expected {
    const char* guid;
    const char* title;
    const char* link;
    const char* author;
  } topics[] = {
      {"f5d76cd4-46bc-450c-a513-c1f62ac24026", "Topic one",
       "http://www.referenceone.com", "user_one"},
      {"402d5148-88ef-4510-8b9d-e632602541c6", "Topic two",
       "http://www.referencetwo.com", "user_two"},
      {"33b0e849-72f1-434c-88e1-b7b3b8c27f38", "Topic three",
       "http://www.referencethree.com", "user three"},
  };
  ASSERT_EQ(root.GetTopics().size(), 3u);
  for (const Expected& e : topics) {
    SCOPED_TRACE(e.title);
    const Topic& topic = *root.GetTopics().at(ParseGuid(e.guid));
    EXPECT_EQ(topic.GetTitle(), e.title);
    EXPECT_EQ(topic.GetReferenceLink(), e.link);
    EXPECT_TRUE(topic.GetFiles().empty());
    ASSERT_EQ(topic.GetComments().size(), 1u);
    const Comment& comment = *topic.GetComments().begin()->second;
    EXPECT_EQ(comment.GetAuthor(), e.author);
    // "Comment", "Issue" and "Request" are no 1.0 statuses.
    EXPECT_EQ(comment.GetStatus(), kCommentStatusNone);
    ASSERT_NE(topic.GetViewpoint(), nullptr);
    EXPECT_TRUE(topic.GetViewpoint()->GetSnapshot());
    ASSERT_NE(topic.GetViewpoint()->GetVisualizationInfo(), nullptr);
    EXPECT_NE(topic.GetViewpoint()->GetVisualizationInfo()->GetPerspectiveCamera(),
              nullptr);
  }
}

// Entries handed over to the reader give the root that borrowed ones give,
// the snapshot and header files moved instead of copied.
TEST(Bcf10SamplesTest, HandedOverEntriesGiveTheSameRoot) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  const std::pair<const char*, const char*> samples[] = {
      {"Markup", "CommentsWithoutViewpoints"},
      {"Visualization", "ComponentColoring"},
      {"Markup", "MultipleTopics"}};
  for (const auto& [area, name] : samples) {
    SCOPED_TRACE(name);
    const FileMap entries = Sample(*dir, area, name);
    bcfcommon::ReadResult<BCF> borrowed = ReadArchive(entries);
    bcfcommon::ReadResult<BCF> owned = ReadArchive(FileMap(entries));
    EXPECT_EQ(owned.ok, borrowed.ok);
    bcf10test::ExpectSameRoot(*borrowed.object, *owned.object);
  }
}

// Each sample survives being written as 1.0 and read again, and what is
// written of it validates where the 2.0 schemas kept the 1.0 files.
TEST(Bcf10SamplesTest, SamplesWriteAndReadBack) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  ASSERT_TRUE(bcftest::HaveXmllint());
  const std::pair<const char*, const char*> samples[] = {
      {"Markup", "CommentsWithoutViewpoints"},
      {"Visualization", "ComponentColoring"},
      {"Markup", "MultipleTopics"}};
  for (const auto& [area, name] : samples) {
    SCOPED_TRACE(name);
    bcfcommon::ReadResult<BCF> read = ReadArchive(Sample(*dir, area, name));
    bcfcommon::WriteResult written = WriteArchive(*read.object);
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(written.entries.count("bcf.version"), 0u);
    bcfcommon::ReadResult<BCF> again =
        ReadArchive(bcf10test::Rezip(written.entries));
    EXPECT_TRUE(again.ok);
    bcf10test::ExpectSameRoot(*read.object, *again.object);
    // What the 1.0 layout writes all the same falls outside the 2.0
    // schemas only where they want an entry that the sample does not have:
    // MultipleTopics has no header files, so its Header is empty, and
    // these viewpoint files have no components or lines.
    std::istringstream messages(
        bcf10test::ValidateArchive(written.entries, *dir / "schemas" / "2.0"));
    for (std::string line; std::getline(messages, line);) {
      if (line.find("validity error") == std::string::npos) continue;
      const bool emptyContainer =
          line.find("Missing child element(s)") != std::string::npos &&
          (line.find("Element 'Header'") != std::string::npos ||
           line.find("Element 'Components'") != std::string::npos ||
           line.find("Element 'Lines'") != std::string::npos);
      EXPECT_TRUE(emptyContainer) << line;
    }
  }
}

}  // namespace
}  // namespace bcf10
