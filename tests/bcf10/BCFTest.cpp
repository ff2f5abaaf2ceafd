/*
 * Exercises the 1.0 root: its topic map, its file map and the copying of whole topic maps.
 * AddTopic stores a topic under its Guid, and GetTopics exposes the map that the checks read.
 * SetFile and GetFile work on a separate map whose string keys join the topic's Guid and the file
 * name, so files need no held topic. Each test builds its own root and shares only the Guid
 * constants.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bcf/bcf10/BCF.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/common/Guid.h"

namespace bcf10 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using Bytes = std::vector<uint8_t>;

// Upper case on purpose: the file test expects the folder in lower case, so the key must come from
// the parsed Guid and not from this text.
const Guid kTopic = ParseGuid("D9428888-122B-11E1-B85C-61CD3CBB3210");
const Guid kOther = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");

TEST(BCFTest, ATopicOfAHeldGuidLeavesTheHeldOne) {
  auto root = BCF::Create();
  EXPECT_TRUE(root->GetTopics().empty());
  EXPECT_TRUE(root->GetFiles().empty());

  TopicImpl topic(kTopic);
  topic.SetTitle("First");
  TopicInsertion first = root->AddTopic(topic);
  EXPECT_TRUE(first.second);
  EXPECT_EQ(first.first->first, kTopic);
  topic.SetTitle("Second");
  TopicInsertion again = root->AddTopic(topic);
  EXPECT_FALSE(again.second);
  EXPECT_EQ(again.first->second->GetTitle(), "First");
  ASSERT_EQ(root->GetTopics().size(), 1u);
  // The root holds its own object, which is why retitling the local topic left the held title at
  // "First".
  EXPECT_NE(root->GetTopics().at(kTopic).get(), &topic);

  EXPECT_FALSE(root->RemoveTopic(kOther));
  EXPECT_TRUE(root->RemoveTopic(kTopic));
  EXPECT_TRUE(root->GetTopics().empty());
}

TEST(BCFTest, FilesAreKeptUnderTheTopicFolderAndName) {
  auto root = BCF::Create();
  EXPECT_TRUE(root->SetFile(kTopic, "model.ifc", Bytes{1, 2}));
  EXPECT_EQ(root->GetFile(kTopic, "model.ifc"), (Bytes{1, 2}));
  EXPECT_EQ(
      root->GetFiles().count("d9428888-122b-11e1-b85c-61cd3cbb3210/model.ifc"),
      1u);
  // The lookup is exact: another topic, another case or another spelling
  // of the path names another file.
  EXPECT_EQ(root->GetFile(kOther, "model.ifc"), std::nullopt);
  EXPECT_EQ(root->GetFile(kTopic, "Model.ifc"), std::nullopt);
  EXPECT_EQ(root->GetFile(kTopic, "./model.ifc"), std::nullopt);

  EXPECT_TRUE(root->SetFile(kTopic, "model.ifc", Bytes{3}));
  EXPECT_EQ(root->GetFile(kTopic, "model.ifc"), (Bytes{3}));
  // Backslashes are stored as '/', so both spellings find the file.
  EXPECT_TRUE(root->SetFile(kTopic, "sub\\site.ifc", Bytes{4}));
  EXPECT_EQ(root->GetFile(kTopic, "sub/site.ifc"), (Bytes{4}));

  EXPECT_TRUE(root->SetFile(kTopic, "model.ifc", std::nullopt));
  // The result tells whether an entry was there to remove: the first call erases it, the second
  // finds nothing.
  EXPECT_FALSE(root->SetFile(kTopic, "model.ifc", std::nullopt));
  EXPECT_EQ(root->GetFile(kTopic, "model.ifc"), std::nullopt);
}

TEST(BCFTest, TopicMapCopiesAreDeepAndKeepNullEntries) {
  TopicMap source;
  source.emplace(kTopic, std::make_unique<TopicImpl>(kTopic));
  source.emplace(kOther, nullptr);
  TopicMap copy = CopyTopics(source);
  ASSERT_EQ(copy.size(), 2u);
  ASSERT_TRUE(copy.at(kTopic));
  EXPECT_NE(copy.at(kTopic).get(), source.at(kTopic).get());
  EXPECT_EQ(copy.at(kTopic)->GetGuid(), kTopic);
  EXPECT_FALSE(copy.at(kOther));

  BCFImpl root;
  root.MutableTopics().emplace(kOther, std::make_unique<TopicImpl>(kOther));
  // Assigning replaces and does not merge: the topic held under kOther gives way to the null entry
  // of the source.
  AssignTopics(root.MutableTopics(), source);
  EXPECT_EQ(root.GetTopics().size(), 2u);
  EXPECT_FALSE(root.GetTopics().at(kOther));
  // Target and source are the same map here, so clearing the target before copying would lose both
  // entries.
  AssignTopics(root.MutableTopics(), root.GetTopics());
  ASSERT_EQ(root.GetTopics().size(), 2u);
  EXPECT_EQ(root.GetTopics().at(kTopic)->GetGuid(), kTopic);
}

}  // namespace
}  // namespace bcf10
