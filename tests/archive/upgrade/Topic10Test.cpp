#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Viewpoint.h"
#include "tests/archive/upgrade/Upgrade21TestSupport.h"
#include "tests/archive/upgrade/UpgradeOlderTestSupport.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/ModelFixtures.h"

namespace bcf30 {
namespace {

using bcf21test::kGuidA;
using bcf21test::kGuidB;
using bcf21test::kGuidC;
using bcfcommon::Guid;
using bcftest::Date;
using upgrade21test::Bytes;
using upgradeoldertest::Root10;

using upgradeoldertest::kIfcProject;
using upgradeoldertest::kIfcStorey;

// A 1.0 comment of topic A with these values.
bcf10::CommentImpl OlderComment(const Guid& guid, const char* author,
                                const char* text) {
  bcf10::CommentImpl comment(guid);
  EXPECT_TRUE(comment.SetTopic(kGuidA));
  EXPECT_TRUE(comment.SetDate(Date("2024-03-04T05:06:07Z")));
  EXPECT_TRUE(comment.SetAuthor(author));
  EXPECT_TRUE(comment.SetComment(text));
  return comment;
}

// One row of the 1.0 column of the topic mapping: what the 1.0 topic
// holds, and what the 3.0 topic must then hold.
struct FieldRow {
  const char* field;
  std::function<void(bcf10::TopicImpl&)> older;
  std::function<void(TopicImpl&, BCFImpl&)> expected;
};

const std::vector<FieldRow>& FieldRows() {
  static const std::vector<FieldRow> rows = {
      {"title", [](auto& t) { t.SetTitle("Wall clash"); },
       [](auto& e, auto&) { ASSERT_TRUE(e.SetTitle("Wall clash")); }},
      {"the one reference link",
       [](auto& t) { t.SetReferenceLink("https://example.com/a"); },
       [](auto& e, auto&) { e.AddReferenceLink("https://example.com/a"); }},
      {"comments without their 1.0 status, verbal status and topic",
       [](auto& t) {
         bcf10::CommentImpl error = OlderComment(kGuidB, "alice", "Wrong");
         error.SetStatus(bcf10::kCommentStatusError);
         error.SetVerbalStatus("Open");
         t.AddComment(error);
         t.AddComment(OlderComment(kGuidC, "bob", ""));
       },
       [](auto& e, auto& root) {
         e.AddComment(CommentImpl(&root, kGuidB, Date("2024-03-04T05:06:07Z"),
                                  "alice", "Wrong"));
         // The text is present, also when empty.
         e.AddComment(CommentImpl(&root, kGuidC, Date("2024-03-04T05:06:07Z"),
                                  "bob", std::string()));
       }},
      {"the one viewpoint, under the topic's Guid",
       [](auto& t) {
         bcf10::ViewpointImpl viewpoint;
         ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("\x89PNG")));
         t.SetViewpoint(&viewpoint);
       },
       [](auto& e, auto&) {
         ViewpointImpl viewpoint(kGuidA);
         viewpoint.SetSnapshotFormat(kSnapshotFormatPng);
         ASSERT_TRUE(viewpoint.SetSnapshot(Bytes("\x89PNG")));
         e.AddViewpoint(viewpoint);
       }},
  };
  return rows;
}

// A 1.0 topic holds no type, status, creation date or author: 3.0 gives
// "Unknown", the unset date and "Unknown"; everything 1.0 does not have
// stays absent or empty.
TEST(Upgrade10TopicTest, EachFieldAloneAndAllTogether) {
  std::vector<std::vector<const FieldRow*>> runs = {{}};
  std::vector<const FieldRow*> all;
  for (const FieldRow& row : FieldRows()) {
    runs.push_back({&row});
    all.push_back(&row);
  }
  runs.push_back(all);
  for (const auto& rows : runs) {
    Root10 older;
    bcf10::TopicImpl& topic = older.AddTopic(kGuidA);
    BCFImpl expectedRoot;
    using bcftest::SetValues;
    SetValues(expectedRoot, ExtensionKind::User, {"alice", "bob"});
    TopicImpl expected(&expectedRoot, kGuidA, "", "Unknown", "Unknown",
                       bcfcommon::DefaultDateTime(), "Unknown");
    for (const FieldRow* row : rows) {
      SCOPED_TRACE(row->field);
      row->older(topic);
      row->expected(expected, expectedRoot);
    }

    std::unique_ptr<BCF> upgraded = older.Upgrade();
    const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
    SCOPED_TRACE(rows.size());
    bcftest::ExpectSameTopic(expected, converted);
    EXPECT_EQ(converted.GetOwner(), upgraded.get());
    for (const auto& [guid, comment] : converted.GetComments()) {
      EXPECT_EQ(comment->GetOwner(), upgraded.get());
    }
  }
}

// A header file whose Filename names an entry of the topic's folder is the
// archive's own: internal, its Reference the 1.0 Filename, its Filename
// the last component, its bytes under the topic folder and that
// Reference. A file the archive lacks names one outside.
TEST(Upgrade10TopicTest, HeaderFilesTheArchiveHoldsStayInIt) {
  struct Case {
    const char* name;
    std::optional<std::string> filename;  // the 1.0 one
    const char* stored;       // the bytes the 1.0 root holds, or null
    Guid storedUnder;         // the topic whose folder holds them
    bool expectedInternal;
    std::optional<std::string> expectedFilename;
  };
  const Case cases[] = {
      {"in the topic's folder", "model.ifc", "model", kGuidA, true,
       "model.ifc"},
      {"in a folder of the topic's folder", "models\\local.ifc", "local",
       kGuidA, true, "local.ifc"},
      {"not in the archive", "outside.ifc", nullptr, kGuidA, false,
       "outside.ifc"},
      {"in another topic's folder", "other.ifc", "other", kGuidB, false,
       "other.ifc"},
      {"without Filename", std::nullopt, nullptr, kGuidA, false, std::nullopt},
  };
  Root10 older;
  bcf10::TopicImpl& topic = older.AddTopic(kGuidA);
  for (const Case& c : cases) {
    bcf10::FileReferenceImpl file;
    file.SetFilename(c.filename);
    ASSERT_TRUE(file.SetIfcProject(kIfcProject));
    ASSERT_TRUE(file.SetIfcSpatialStructureElement(kIfcStorey));
    file.SetDate(Date("2023-05-06T07:08:09Z"));
    topic.AddFile(file);
    if (c.stored != nullptr) {
      ASSERT_TRUE(older.impl.SetFile(c.storedUnder, *c.filename,
                                     Bytes(c.stored)));
    }
  }

  std::unique_ptr<BCF> upgraded = older.Upgrade();
  const Topic& converted = upgrade21test::TopicOf(*upgraded, kGuidA);
  ASSERT_EQ(converted.GetFiles().size(), std::size(cases));
  const std::string folder = bcfcommon::FormatGuid(kGuidA, false);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const FileReference& file = *converted.GetFiles()[i];
    EXPECT_EQ(file.GetIsExternal(), !c.expectedInternal);
    EXPECT_EQ(file.GetFilename(), c.expectedFilename);
    EXPECT_EQ(file.GetReference(),
              c.expectedInternal ? c.filename : std::nullopt);
    EXPECT_EQ(file.GetIfcProject(), kIfcProject);
    EXPECT_EQ(file.GetIfcSpatialStructureElement(), kIfcStorey);
    EXPECT_TRUE(
        bcfcommon::SameInstant(file.GetDate(), Date("2023-05-06T07:08:09Z")));
    if (c.expectedInternal) {
      EXPECT_EQ(upgraded->GetFile(kGuidA, *c.filename), Bytes(c.stored));
    }
  }
  const bcfcommon::FileMap expectedFiles = {
      {folder + "/model.ifc", Bytes("model")},
      {folder + "/models/local.ifc", Bytes("local")},
  };
  EXPECT_EQ(upgraded->GetFiles(), expectedFiles);

  // Written as 3.0, the files the archive held are in it again.
  auto& root = dynamic_cast<BCFImpl&>(*upgraded);
  AddRequiredExtensions(root);
  CollectExtensionValues(root);
  bcfcommon::WriteResult written = WriteArchive(*upgraded);
  EXPECT_EQ(written.entries.count(MarkupEntryName(kGuidA)), 1u);
  ASSERT_EQ(written.entries.count(folder + "/model.ifc"), 1u);
  EXPECT_EQ(written.entries.at(folder + "/model.ifc"), Bytes("model"));
  ASSERT_EQ(written.entries.count(folder + "/models/local.ifc"), 1u);
  EXPECT_EQ(written.entries.count(folder + "/outside.ifc"), 0u);
}

// The constructor alone: without a place for the bytes the file is still
// internal when the root holds them; with one, a key already held keeps
// its bytes.
TEST(Upgrade10TopicTest, FileReferenceConstructorAlone) {
  bcf10::BCFImpl root;
  ASSERT_TRUE(root.SetFile(kGuidA, "model.ifc", Bytes("model")));
  bcf10::FileReferenceImpl older;
  older.SetFilename("model.ifc");

  const FileReferenceImpl alone(older, root, kGuidA);
  EXPECT_FALSE(alone.GetIsExternal());
  EXPECT_EQ(alone.GetReference(), "model.ifc");

  const std::string key = bcfcommon::MakeEntryPath(kGuidA, "model.ifc");
  bcfcommon::FileMap files = {{key, Bytes("held before")}};
  const FileReferenceImpl converted(older, root, kGuidA, &files);
  EXPECT_FALSE(converted.GetIsExternal());
  EXPECT_EQ(files.size(), 1u);
  EXPECT_EQ(files.at(key), Bytes("held before"));

  const FileReferenceImpl elsewhere(older, root, kGuidB, &files);
  EXPECT_TRUE(elsewhere.GetIsExternal());
  EXPECT_EQ(elsewhere.GetReference(), std::nullopt);
  EXPECT_EQ(files.size(), 1u);
}

}  // namespace
}  // namespace bcf30
