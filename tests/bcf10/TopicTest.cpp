/*
 * Checks that a 1.0 topic owns what it is given and refuses only a nil Guid or a second comment of
 * a Guid it holds. The smaller tests cover creation, text fields, files by index, comments by Guid
 * and the viewpoint. MakeTopic and ExpectMadeTopic belong together: one fills a topic, the other
 * checks the same values, and the copy test uses them to show that changes to the source reach
 * none of its copies. A value changed in one must be changed in the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/common/Guid.h"
#include "tests/support/ModelFixtures.h"

namespace bcf10 {
namespace {

using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcftest::Date;

const Guid kTopic = ParseGuid("d9428888-122b-11e1-b85c-61cd3cbb3210");
const Guid kFirst = ParseGuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
const Guid kSecond = ParseGuid("7c9e6679-7a25-40de-944b-e07fc1f90ae7");

// The caller owns the result. Where it is dereferenced inside a call to AddComment, it is
// destroyed at the end of that statement, so the topic has to keep a copy.
std::unique_ptr<Comment> MakeComment(const Guid& guid,
                                     const std::string& text) {
  return Comment::Create(guid, kTopic, Date("2021-03-15T10:47:00Z"),
                         "alice@example.com", text);
}

FileReferenceImpl MakeFile(const std::string& name) {
  FileReferenceImpl file;
  file.SetFilename(name);
  return file;
}

// A topic with a value in every field.
TopicImpl MakeTopic() {
  TopicImpl topic(kTopic);
  topic.SetTitle("Wall clash");
  topic.SetReferenceLink(std::string("https://example.com/1"));
  topic.AddFile(MakeFile("model.ifc"));
  topic.AddFile(MakeFile("site.ifc"));
  topic.AddComment(*MakeComment(kFirst, "First"));
  topic.AddComment(*MakeComment(kSecond, "Second"));
  ViewpointImpl viewpoint;
  viewpoint.SetSnapshot(std::vector<uint8_t>{1, 2, 3});
  VisualizationInfoImpl info;
  info.AddComponent(ComponentImpl());
  // Both info and viewpoint are locals passed by pointer. They are gone when the function returns,
  // so the returned topic is only usable because each setter copies.
  viewpoint.SetVisualizationInfo(&info);
  topic.SetViewpoint(&viewpoint);
  return topic;
}

// The sizes and pointers are asserted before they are used. A failed ASSERT leaves only this
// function, so the calling test goes on with its next topic.
void ExpectMadeTopic(const Topic& topic) {
  EXPECT_EQ(topic.GetGuid(), kTopic);
  EXPECT_EQ(topic.GetTitle(), "Wall clash");
  EXPECT_EQ(topic.GetReferenceLink(), "https://example.com/1");
  ASSERT_EQ(topic.GetFiles().size(), 2u);
  EXPECT_EQ(topic.GetFiles()[0]->GetFilename(), "model.ifc");
  EXPECT_EQ(topic.GetFiles()[1]->GetFilename(), "site.ifc");
  ASSERT_EQ(topic.GetComments().size(), 2u);
  EXPECT_EQ(topic.GetComments().at(kFirst)->GetComment(), "First");
  EXPECT_EQ(topic.GetComments().at(kSecond)->GetComment(), "Second");
  ASSERT_TRUE(topic.GetViewpoint());
  EXPECT_EQ(topic.GetViewpoint()->GetSnapshot(),
            (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(topic.GetViewpoint()->GetVisualizationInfo());
  EXPECT_EQ(
      topic.GetViewpoint()->GetVisualizationInfo()->GetComponents().size(), 1u);
}

TEST(TopicTest, CreateNeedsAGuidAndTakesAnyTitle) {
  EXPECT_EQ(Topic::Create(Guid(), "Title"), nullptr);
  auto topic = Topic::Create(kTopic, "");
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->GetGuid(), kTopic);
  EXPECT_EQ(topic->GetTitle(), "");
  EXPECT_EQ(topic->GetReferenceLink(), std::nullopt);
  EXPECT_TRUE(topic->GetFiles().empty());
  EXPECT_TRUE(topic->GetComments().empty());
  EXPECT_FALSE(topic->GetViewpoint());
}

TEST(TopicTest, TextSettersTakeAnyText) {
  for (const std::string text : {"", " ", "\t", "Wall clash"}) {
    SCOPED_TRACE("'" + text + "'");
    TopicImpl topic(kTopic);
    EXPECT_TRUE(topic.SetTitle(text));
    EXPECT_EQ(topic.GetTitle(), text);
    EXPECT_TRUE(topic.SetReferenceLink(text));
    EXPECT_EQ(topic.GetReferenceLink(), text);
    // Clearing differs from setting an empty text: "" is kept as a value, while nullopt takes the
    // link away.
    EXPECT_TRUE(topic.SetReferenceLink(std::nullopt));
    EXPECT_EQ(topic.GetReferenceLink(), std::nullopt);
  }
}

TEST(TopicTest, FilesAreAppendedAndRemovedByIndex) {
  TopicImpl topic(kTopic);
  EXPECT_EQ(topic.AddFile(MakeFile("a.ifc")), 0u);
  EXPECT_EQ(topic.AddFile(MakeFile("b.ifc")), 1u);
  EXPECT_EQ(topic.AddFile(MakeFile("c.ifc")), 2u);
  // With three files the valid indexes are 0 to 2, so 3 is just past the end and must remove
  // nothing.
  EXPECT_FALSE(topic.RemoveFile(3));
  // Removing index 1 closes the gap: "c.ifc" moves from 2 to 1, so indexes returned earlier by
  // AddFile no longer hold for later files.
  EXPECT_TRUE(topic.RemoveFile(1));
  ASSERT_EQ(topic.GetFiles().size(), 2u);
  EXPECT_EQ(topic.GetFiles()[0]->GetFilename(), "a.ifc");
  EXPECT_EQ(topic.GetFiles()[1]->GetFilename(), "c.ifc");
}

TEST(TopicTest, ACommentOfAHeldGuidLeavesTheHeldOne) {
  TopicImpl topic(kTopic);
  CommentInsertion first = topic.AddComment(*MakeComment(kFirst, "First"));
  EXPECT_TRUE(first.second);
  EXPECT_EQ(first.first->first, kFirst);
  CommentInsertion again = topic.AddComment(*MakeComment(kFirst, "Again"));
  EXPECT_FALSE(again.second);
  // On a duplicate the returned iterator points at the comment already held, whose text must still
  // be "First".
  EXPECT_EQ(again.first->second->GetComment(), "First");
  EXPECT_EQ(topic.GetComments().size(), 1u);

  EXPECT_FALSE(topic.RemoveComment(kSecond));
  EXPECT_TRUE(topic.RemoveComment(kFirst));
  EXPECT_TRUE(topic.GetComments().empty());
}

TEST(TopicTest, ViewpointIsACopyAndNullClearsIt) {
  TopicImpl topic(kTopic);
  ViewpointImpl viewpoint;
  viewpoint.SetSnapshot(std::vector<uint8_t>{7});
  topic.SetViewpoint(&viewpoint);
  // The original changes after it was handed over; the topic must still show {7}.
  viewpoint.SetSnapshot(std::vector<uint8_t>{8});
  ASSERT_TRUE(topic.GetViewpoint());
  EXPECT_EQ(topic.GetViewpoint()->GetSnapshot(), (std::vector<uint8_t>{7}));
  topic.SetViewpoint(nullptr);
  EXPECT_FALSE(topic.GetViewpoint());
}

TEST(TopicTest, CopiesAreDeep) {
  TopicImpl source = MakeTopic();
  TopicImpl copy(source);
  TopicImpl through(static_cast<const Topic&>(source));
  // This topic starts with another Guid and a file of its own. Assignment has to replace both,
  // since the check expects kTopic and exactly two files.
  TopicImpl assigned(kFirst);
  assigned.AddFile(MakeFile("other.ifc"));
  assigned = source;
  TopicImpl self = MakeTopic();
  TopicImpl& alias = self;
  // A self-assignment by way of a reference. An assignment that cleared its target before reading
  // the source would lose the files and comments here.
  self = alias;

  source.SetTitle("Changed");
  // The source is changed at each level, down to the components inside the visualization info,
  // because a copy that shared any one of these objects would show the change.
  source.GetFiles()[0]->SetFilename(std::string("changed.ifc"));
  source.GetComments().at(kFirst)->SetComment("Changed");
  source.GetViewpoint()->SetSnapshot(std::vector<uint8_t>{9});
  source.GetViewpoint()->GetVisualizationInfo()->AddComponent(ComponentImpl());
  source.RemoveFile(1);

  for (const TopicImpl* c : {&copy, &through, &assigned, &self}) {
    ExpectMadeTopic(*c);
  }
  EXPECT_NE(copy.GetViewpoint().get(), source.GetViewpoint().get());
}

}  // namespace
}  // namespace bcf10
