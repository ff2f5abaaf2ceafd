// The issue module: entries and what they own, responsibles, exchange
// ids, tag sets and element attachment.

#include <gtest/gtest.h>

#include "host/ANX/MarkupEntry.h"
#include "host/ANX/MarkupEntrySet.h"
#include "host/ANX/Tags.h"
#include "host/MDL/Project.h"
#include "host/STW/Object.h"

namespace {

// Gives each test a project with two elements and an entry set, and checks afterwards that the
// shared database is back to its earlier object count. A test that creates an object owned by
// neither the set nor the project must delete it itself.
class IssueModuleTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must be counted before anything is created, as TearDown compares against it.
    before_ = STW::GetDatabase().GetObjectCount();
    project_ = STW::GetDatabase().Create<MDL::Project>(OV::UniString("P"));
    set_ = ANX::MarkupEntrySet::Create(project_);
    set_->SetTagSetContainer(STW::GetDatabase().Create<ANX::TagSetContainer>());
    // The wall has only the first IFC GUID, while the door has both, so lookups by the second one
    // can find the door alone.
    wall_ = project_->AddElement(OV::UniString("wall"),
                                 GDM::IFCGuid("0K7w7JNpL5Ag3D5Ks3C4Ww"),
                                 GDM::IFCGuid());
    door_ = project_->AddElement(OV::UniString("door"),
                                 GDM::IFCGuid("1Ru7Qkpz10ih1uB0r2nyWv"),
                                 GDM::IFCGuid("2hQ6Mm0Xz9Bh0dXhxk1T9a"));
  }
  void TearDown() override {
    STW::GetDatabase().Delete(set_.GetId());
    STW::GetDatabase().Delete(project_.GetId());
    // Everything the test made went with the set and the project.
    EXPECT_EQ(STW::GetDatabase().GetObjectCount(), before_);
  }

  // Adds an entry with a fresh Guid to the shared set, so a test may call this more than once.
  STW::Ref<ANX::MarkupEntry> NewEntry() {
    return ANX::MarkupEntrySet::CreateEntry(set_, OV::UniString("t"),
                                            OV::Guid::Generate(),
                                            OV::UniString("me"), 1);
  }

  size_t before_ = 0;
  STW::Ref<MDL::Project> project_;
  STW::Ref<ANX::MarkupEntrySet> set_;
  STW::Ref<MDL::GeneralElem> wall_;
  STW::Ref<MDL::GeneralElem> door_;
};

TEST_F(IssueModuleTest, ResponsiblesSplitAtTheSeparatorAndTrim) {
  struct Case {
    const char* text;
    const char* separator;
    const char* joined;
  } cases[] = {
      {"Lead Architect,Site Engineer", ",", "Lead Architect;Site Engineer"},
      {"Lead Architect, Site Engineer", ",", "Lead Architect;Site Engineer"},
      {" A ,, B ,A", ",", "A;B"},
      {"A;B", ";", "A;B"},
      {"", ",", ""},
      {"Solo", ",", "Solo"},
  };
  STW::Ref<ANX::MarkupEntry> entry = NewEntry();
  for (const Case& c : cases) {
    // One entry serves all the cases, so the names of the previous case are cleared first.
    entry->RemoveResponsibles();
    // For " A ,, B ,A" the pieces are trimmed to A, nothing, B and A. The empty piece and the
    // repeated A are dropped, leaving "A;B". The joined text uses a semicolon whatever the input
    // separator was.
    entry->SetResponsiblesFromString(OV::UniString(c.text),
                                     OV::UniString(c.separator));
    EXPECT_EQ(entry->GetResponsiblesAsString(), OV::UniString(c.joined)) << c.text;
  }
}

TEST_F(IssueModuleTest, ExchangeIdIsTheExternalIdWhenThereIsOne) {
  STW::Ref<ANX::MarkupEntry> entry = NewEntry();
  // Without an external id, the entry's own Guid is used for the exchange.
  EXPECT_EQ(entry->GetIdForBCF(), entry->GetGuid());
  const OV::Guid external = OV::Guid::Generate();
  entry->SetExternalId(external);
  EXPECT_EQ(entry->GetIdForBCF(), external);
  EXPECT_TRUE(ANX::MarkupEntrySet::Get(project_) == set_);
  EXPECT_TRUE(ANX::MarkupEntrySet::GetEntrySet(entry) == set_);
  EXPECT_EQ(set_->GetEntries().GetSize(), 1u);
}

TEST_F(IssueModuleTest, EntryOwnsCommentsViewsAndCaptures) {
  // Counted before the entry exists, so that deleting the entry must bring the count back to
  // exactly this.
  const size_t empty = STW::GetDatabase().GetObjectCount();
  STW::Ref<ANX::MarkupEntry> entry = NewEntry();
  STW::Ref<VDK::CaptureData> capture =
      STW::GetDatabase().Create<VDK::CaptureData>();
  capture->SetViewSetting(STW::GetDatabase().Create<WSX::ViewSetting>());
  STW::Ref<ANX::EntryView> view = entry->AddEntryView(OV::Guid::Generate(), capture);
  const OV::Guid commentGuid = OV::Guid::Generate();
  STW::Ref<ANX::EntryComment> comment = ANX::MarkupEntry::AddComment(
      entry, OV::Guid::Generate(), OV::UniString("x"), 3, OV::UniString(),
      commentGuid, OV::UniString("me"), 5);
  // Links the comment to the view, so that removing the view has a link to clear.
  comment->SetEntryView(view);
  EXPECT_TRUE(entry->ContainsCommentGuid(commentGuid));
  // Removing the view must also clear the comment's link to it and delete its capture, while the
  // comment itself stays. References to deleted objects compare equal to nullptr.
  entry->RemoveEntryView(view);
  EXPECT_TRUE(comment->GetEntryView() == nullptr);
  EXPECT_TRUE(capture == nullptr);
  STW::GetDatabase().Delete(entry.GetId());
  EXPECT_TRUE(comment == nullptr);
  // The entry, comment, view, capture and the capture's view setting must all be gone; one left
  // behind would raise the count.
  EXPECT_EQ(STW::GetDatabase().GetObjectCount(), empty);
  EXPECT_TRUE(set_->GetEntries().IsEmpty());
}

TEST_F(IssueModuleTest, TagsAreAddedOnce) {
  const STW::Ref<ANX::TagSet> statuses =
      set_->GetTagSetContainer()->GetStatusTagSet();
  EXPECT_TRUE(ANX::TagSet::AddTag(OV::UniString("Open"), statuses));
  // A tag that is already there still counts as success, but no second copy is stored.
  EXPECT_TRUE(ANX::TagSet::AddTag(OV::UniString("Open"), statuses));
  // AddValues skips the known "Open" and adds "Closed", so two values remain.
  ANX::TagSet::AddValues(statuses, {ANX::TagValue(OV::UniString("Open")),
                                    ANX::TagValue(OV::UniString("Closed"))});
  ASSERT_EQ(statuses->GetTagValues().GetSize(), 2u);
  EXPECT_TRUE(statuses->GetTagValueByString(OV::UniString("Closed")) != nullptr);
  // The lookup respects case.
  EXPECT_TRUE(statuses->GetTagValueByString(OV::UniString("closed")) == nullptr);
  EXPECT_FALSE(ANX::TagSet::AddTag(OV::UniString("x"), STW::Ref<ANX::TagSet>()));
}

TEST_F(IssueModuleTest, ElementsAttachToEntryAndViewAndDetach) {
  STW::Ref<ANX::MarkupEntry> entry = NewEntry();
  // A view can be made with an empty capture reference.
  STW::Ref<ANX::EntryView> view =
      entry->AddEntryView(OV::Guid::Generate(), STW::Ref<VDK::CaptureData>());
  const ANX::InPlanElementsByDesiredComponentTypes elements({wall_, door_});
  // A result of 0 means success. One call attaches both elements to the entry and to the view.
  EXPECT_EQ(ANX::ElementAttacher::AttachInPlanElementsByDesiredComponentTypesToEntry(
                set_, entry, elements, view, false, true),
            0);
  EXPECT_EQ(entry->GetElementsByComponentType(1).GetSize(), 2u);
  EXPECT_EQ(view->GetElementsByComponentType(1).GetSize(), 2u);
  // Only the entry is named, yet the wall must disappear from its view too, leaving the door in
  // both.
  ANX::DetachElementsFromEntry(entry, ANX::ElementSet{wall_}, nullptr);
  EXPECT_EQ(entry->GetRelatedElements().GetSize(), 1u);
  EXPECT_EQ(view->GetElementsByComponentType(1).GetSize(), 1u);
  // The project finds elements by either GUID.
  EXPECT_EQ(project_->FindByExternalIfcGuid(GDM::IFCGuid("2hQ6Mm0Xz9Bh0dXhxk1T9a"))
                .GetSize(),
            1u);
  // Looking up an empty GUID finds nothing, so elements without one are not returned by accident.
  EXPECT_TRUE(project_->FindByIfcGuid(GDM::IFCGuid()).IsEmpty());
}

TEST_F(IssueModuleTest, CoworkRightsFollowTheChecker) {
  ANX::MarkupEditabilityChecker* checker = set_->GetHostChecker();
  ASSERT_NE(checker, nullptr);
  EXPECT_FALSE(checker->GetCoworkHelper()->IsCoworkProject());
  const CWK::PermissionList needed = ANX::GetIssueOperationPermissions(26);
  // Nothing is granted at first, so even a project that isn't shared refuses the operation.
  EXPECT_FALSE(checker->CWKUserHasPermissions(needed, 0));
  checker->SetGrantedPermissions(needed);
  EXPECT_TRUE(checker->CWKUserHasPermissions(needed, 0));
  // The granted list was made for operation 26 and doesn't cover what operation 27 needs.
  EXPECT_FALSE(checker->CWKUserHasPermissions(ANX::GetIssueOperationPermissions(27), 0));
}

}  // namespace
