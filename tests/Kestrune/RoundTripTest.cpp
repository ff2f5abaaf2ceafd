// The demo project exported as BCF 3.0 and imported again: the archive
// validates against the published schemas and holds every field, its
// import restores the entries, a second import changes nothing, and the
// restored project exports the same topics. Also run with TZ set to a
// zone half an hour off the hour, so that no step may read UTC texts as
// local time.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/DateTime.h"
#include "tests/Kestrune/ConverterTestSupport.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/TestSupport.h"

namespace kestrunetest {
namespace {

// Missing dates become "-" so that the table below can compare them as text. A plain DateTime
// converts to the optional, so required and optional dates both go through here.
std::string Date(const std::optional<bcfcommon::DateTime>& date) {
  return date ? bcfcommon::FormatDateTime(*date) : std::string("-");
}

// Keeps the order of the list, so comparing the result checks the order of the components as well
// as their Guids.
std::vector<std::string> IfcTexts(const bcf30::ComponentList& components) {
  std::vector<std::string> texts;
  for (const auto& c : components) texts.push_back(bcfcommon::FormatIfcGuid(c->GetIfcGuid()));
  return texts;
}

// ASSERT needs a void function, so a helper that returns a reference can only report with EXPECT
// and then goes on. The Guid must therefore be one the model holds; the callers check the number
// of topics or the import result beforehand.
const bcf30::Topic& TopicOf(const bcf30::BCF& root, const char* guid) {
  const auto it = root.GetTopics().find(bcfcommon::ParseGuid(guid));
  EXPECT_NE(it, root.GetTopics().end()) << guid;
  return *it->second;
}

// Has the same limit as TopicOf: a wrong count is reported but does not stop the test, so the
// topic must have at least one viewpoint. The reference points into the model and lasts no longer
// than it.
const bcf30::Viewpoint& OnlyViewpoint(const bcf30::Topic& topic) {
  EXPECT_EQ(topic.GetViewpoints().size(), 1u) << topic.GetTitle();
  return *topic.GetViewpoints().begin()->second;
}

// Clears what differs between two hosts by nature: the time of the
// export in the header file, the database ids of the elements, the
// modification time, which a new entry takes from its creation in the
// host when that is later than the topic's, and the view a comment
// shows, which the import does not tie again.
void ClearHostValues(bcf30::Topic& topic) {
  // The topic is changed in place, so this must run on models read for comparison and after any
  // check that needs the cleared values.
  for (const auto& file : topic.GetFiles()) file->SetDate(std::nullopt);
  topic.SetModifiedDate(std::nullopt);
  for (const auto& [guid, comment] : topic.GetComments()) {
    (void)comment->SetViewpoint(std::nullopt);
  }
  for (const auto& [guid, viewpoint] : topic.GetViewpoints()) {
    const auto& info = viewpoint->GetVisualizationInfo();
    // A viewpoint may come without visualization info, and the info without visibility; there is
    // nothing to clear then, and going on would use a null pointer.
    if (info == nullptr) continue;
    for (const auto& c : info->GetSelection()) (void)c->SetAuthoringToolId(std::nullopt);
    if (info->GetVisibility() == nullptr) continue;
    for (const auto& c : info->GetVisibility()->GetExceptions()) {
      (void)c->SetAuthoringToolId(std::nullopt);
    }
  }
}

class RoundTripTest : public testing::Test {
 protected:
  bcftest::TempDir dir_;
};

TEST_F(RoundTripTest, ExportValidatesAndCarriesEveryField) {
  demo::DemoHost host(true);
  const fs::path archive = dir_.path() / "demo.bcf";
  ASSERT_EQ(ExportAll(host, archive), 0);
  // The schema check runs only where both the conformance material and xmllint are present.
  // Without them the test still goes on to the field checks. ValidateArchive returns its
  // complaints as text, so an empty text means the archive passed.
  if (std::optional<fs::path> conformance = bcftest::ConformanceDir();
      conformance && bcftest::HaveXmllint()) {
    EXPECT_EQ(ValidateArchive(archive, *conformance / "schemas/3.0"), "");
  }
  const std::unique_ptr<bcf30::BCF> root = ReadModel(archive);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetProject()->GetProjectId(), demo::kProjectId);
  EXPECT_EQ(root->GetProject()->GetName(), std::string(demo::kProjectName));
  // The export takes entry 4 of the other user too, while an import into the same project leaves
  // it out. Asserted because the lookups below need the topics to be there.
  ASSERT_EQ(root->GetTopics().size(), 4u);

  const bcf30::Topic& t1 = TopicOf(*root, demo::kEntry1Guid);
  const bcf30::Topic& t2 = TopicOf(*root, demo::kEntry2Guid);
  const bcf30::Topic& t3 = TopicOf(*root, demo::kEntry3Guid);
  const bcf30::Topic& t4 = TopicOf(*root, demo::kEntry4Guid);
  // Every field is turned into text, with "-" for a missing value and "?" for a list of the wrong
  // length. One loop can then compare them, and a missing value shows as a failed row instead of a
  // crash.
  struct Row {
    const char* what;
    std::string got;
    std::string want;
  } rows[] = {
      {"title", t1.GetTitle(), "Wall too close to door"},
      {"type", t1.GetTopicType(), "Error"},
      {"status", t1.GetTopicStatus(), "Open"},
      {"priority", t1.GetPriority().value_or("-"), "High"},
      {"created", Date(t1.GetCreationDate()), "2024-03-05T14:07:09Z"},
      {"creator", t1.GetCreationAuthor(), "Lead Architect"},
      {"modified", Date(t1.GetModifiedDate()), "2024-03-06T08:30:00Z"},
      {"modifier", t1.GetModifiedAuthor().value_or("-"), "Site Engineer"},
      {"due", Date(t1.GetDueDate()), "2024-04-01T12:00:00Z"},
      {"assigned", t1.GetAssignedTo().value_or("-"), "Lead Architect,Site Engineer"},
      {"stage", t1.GetStage().value_or("-"), "Design"},
      {"labels", t1.GetLabels().size() == 2 ? t1.GetLabels()[0] + "," + t1.GetLabels()[1] : "?",
       "Architecture,Structure"},
      {"link", t1.GetReferenceLinks().empty() ? "-" : t1.GetReferenceLinks()[0],
       "https://example.com/issues/wall-door"},
      {"description", t1.GetDescription().value_or("-"),
       "The wall stands 80 mm from the door frame."},
      {"file name", t1.GetFiles().empty() ? "-" : t1.GetFiles()[0]->GetFilename().value_or("-"),
       demo::kProjectName},
      {"file project",
       t1.GetFiles().empty() ? "-"
                             : bcfcommon::FormatGuid(*t1.GetFiles()[0]->GetIfcProject(), true),
       demo::kIfcProjectGuid},
      {"t2 related", t2.GetRelatedTopics().size() == 1
                         ? bcfcommon::FormatGuid(t2.GetRelatedTopics()[0], true)
                         : "?",
       demo::kEntry1Guid},
      {"t2 priority", t2.GetPriority().value_or("-"), "-"},
      {"t2 assigned", t2.GetAssignedTo().value_or("-"), "-"},
      {"t1 related", std::to_string(t1.GetRelatedTopics().size()), "0"},
      {"t3 assigned", t3.GetAssignedTo().value_or("-"), "Site Engineer"},
      {"t4 creator", t4.GetCreationAuthor(), "Site Engineer"},
      {"t4 viewpoints", std::to_string(t4.GetViewpoints().size()), "0"},
  };
  // EXPECT, not ASSERT, so one run reports all the wrong fields, each with its name.
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.what;

  // Users: everybody named, the joined responsibles as one, nobody blank.
  std::vector<std::string> users(root->GetUsers()->GetValues().begin(),
                                 root->GetUsers()->GetValues().end());
  // Sorted because the test makes no claim about the order in which the users are stored.
  std::sort(users.begin(), users.end());
  EXPECT_EQ(users, (std::vector<std::string>{"Lead Architect",
                                             "Lead Architect,Site Engineer",
                                             "Site Engineer"}));
  ASSERT_NE(root->GetStages(), nullptr);
  EXPECT_EQ(root->GetStages()->GetValues().count("Design"), 1u);

  // Comments keep their viewpoint.
  ASSERT_EQ(t1.GetComments().size(), 2u);
  const bcf30::Comment& c1 =
      *t1.GetComments().at(bcfcommon::ParseGuid(demo::kComment1Guid));
  EXPECT_EQ(c1.GetAuthor(), "Lead Architect");
  EXPECT_EQ(c1.GetComment(), std::string("Please check the clearance."));
  EXPECT_EQ(Date(c1.GetDate()), "2024-03-05T14:10:00Z");
  // The comment points to its view by Guid. The view's Guid must therefore become the viewpoint's
  // Guid unchanged, which the check on v1 below confirms.
  EXPECT_EQ(c1.GetViewpoint(), bcfcommon::ParseGuid(demo::kView1Guid));
  const bcf30::Comment& c2 =
      *t1.GetComments().at(bcfcommon::ParseGuid(demo::kComment2Guid));
  EXPECT_EQ(c2.GetAuthor(), "Site Engineer");
  EXPECT_FALSE(c2.GetViewpoint().has_value());
  EXPECT_EQ(t2.GetComments().size(), 1u);

  // The 3D view: perspective camera, two planes, the selection, the
  // visible elements as exceptions, the snapshot squeezed to 1500 x 1500.
  const bcf30::Viewpoint& v1 = OnlyViewpoint(t1);
  EXPECT_EQ(v1.GetGuid(), bcfcommon::ParseGuid(demo::kView1Guid));
  const bcf30::VisualizationInfo& i1 = *v1.GetVisualizationInfo();
  // The Guid is held twice, by the viewpoint and by its visualization info, and the two must
  // agree.
  EXPECT_EQ(i1.GetGuid(), v1.GetGuid());
  ASSERT_NE(i1.GetPerspectiveCamera(), nullptr);
  EXPECT_EQ(i1.GetOrthogonalCamera(), nullptr);
  EXPECT_DOUBLE_EQ(i1.GetPerspectiveCamera()->GetFieldOfView(), 60.0);
  EXPECT_DOUBLE_EQ(i1.GetPerspectiveCamera()->GetCameraViewPoint().GetY(), -4.25);
  EXPECT_EQ(i1.GetClippingPlanes().size(), 2u);
  EXPECT_DOUBLE_EQ(i1.GetClippingPlanes()[1]->GetDirection().GetX(), -1.0);
  EXPECT_EQ(IfcTexts(i1.GetSelection()),
            (std::vector<std::string>{demo::kElements[0].ifcGuid,
                                      demo::kElements[1].ifcGuid}));
  EXPECT_EQ(i1.GetSelection()[0]->GetOriginatingSystem(),
            std::string(demo::kOriginatingSystem));
  ASSERT_NE(i1.GetVisibility(), nullptr);
  // With the default set to false the exceptions are the elements that are shown. Three are listed
  // but only two are selected, so visibility and selection are seen to be exported from separate
  // lists.
  EXPECT_FALSE(i1.GetVisibility()->GetDefaultVisibility());
  EXPECT_EQ(IfcTexts(i1.GetVisibility()->GetExceptions()),
            (std::vector<std::string>{demo::kElements[0].ifcGuid,
                                      demo::kElements[1].ifcGuid,
                                      demo::kElements[2].ifcGuid}));
  ASSERT_NE(i1.GetVisibility()->GetViewSetupHints(), nullptr);
  EXPECT_FALSE(i1.GetVisibility()->GetViewSetupHints()->GetSpacesVisible());
  EXPECT_TRUE(i1.GetVisibility()->GetViewSetupHints()->GetOpeningsVisible());
  EXPECT_EQ(PngSize(*v1.GetSnapshot()), std::make_pair(1500u, 1500u));

  // The plan view: orthogonal camera, everything visible, 800 x 600.
  const bcf30::VisualizationInfo& i2 = *OnlyViewpoint(t2).GetVisualizationInfo();
  ASSERT_NE(i2.GetOrthogonalCamera(), nullptr);
  EXPECT_EQ(i2.GetPerspectiveCamera(), nullptr);
  EXPECT_DOUBLE_EQ(i2.GetOrthogonalCamera()->GetViewToWorldScale(), 50.0);
  // The reverse of the first view: with the default true and no exceptions, nothing is hidden.
  EXPECT_TRUE(i2.GetVisibility()->GetDefaultVisibility());
  EXPECT_TRUE(i2.GetVisibility()->GetExceptions().empty());
  EXPECT_EQ(PngSize(*OnlyViewpoint(t2).GetSnapshot()), std::make_pair(800u, 600u));

  // The entry without views: a view rendered at 800 x 800 of its
  // highlighted element.
  const bcf30::Viewpoint& v3 = OnlyViewpoint(t3);
  const bcf30::VisualizationInfo& i3 = *v3.GetVisualizationInfo();
  EXPECT_EQ(IfcTexts(i3.GetSelection()),
            std::vector<std::string>{demo::kElements[2].ifcGuid});
  ASSERT_NE(i3.GetPerspectiveCamera(), nullptr);
  EXPECT_DOUBLE_EQ(i3.GetPerspectiveCamera()->GetFieldOfView(), 55.0);
  EXPECT_TRUE(i3.GetVisibility()->GetDefaultVisibility());
  EXPECT_EQ(PngSize(*v3.GetSnapshot()), std::make_pair(800u, 800u));
  // One capture for the whole export: only entry 3 needed a rendered image. The views of entries 1
  // and 2 bring their own, and entry 4 gets no viewpoint at all.
  EXPECT_EQ(host.records().captures, 1u);
}

TEST_F(RoundTripTest, ImportRestoresTheEntriesAndASecondChangesNothing) {
  const fs::path archive = dir_.path() / "demo.bcf";
  {
    // The source host lives only in this block, so what the target gets can come from nothing but
    // the archive.
    demo::DemoHost source(true);
    ASSERT_EQ(ExportAll(source, archive), 0);
  }
  demo::DemoHost target(false);
  const ImportOutcome first = ImportFile(target, archive);
  ASSERT_EQ(first.result, 0);
  EXPECT_FALSE(first.skipped);
  // All four, entry 4 of the other user included: this host had no entry of that Guid before, so
  // the topic is not left out as it is in the demo project.
  EXPECT_EQ(first.touched.GetSize(), 4u);
  ASSERT_EQ(target.GetEntries().GetSize(), 4u);

  // Field by field, in the source's terms.
  const STW::Ref<ANX::MarkupEntry> e1 = target.FindEntry(demo::kEntry1Guid);
  const STW::Ref<ANX::MarkupEntry> e2 = target.FindEntry(demo::kEntry2Guid);
  const STW::Ref<ANX::MarkupEntry> e3 = target.FindEntry(demo::kEntry3Guid);
  const STW::Ref<ANX::MarkupEntry> e4 = target.FindEntry(demo::kEntry4Guid);
  // Checked once for all four, since the lines below use the entries without further null checks.
  ASSERT_TRUE(e1 != nullptr && e2 != nullptr && e3 != nullptr && e4 != nullptr);
  EXPECT_EQ(e1->GetName(), OV::UniString("Wall too close to door"));
  EXPECT_EQ(e1->GetType()->GetValue(), OV::UniString("Error"));
  EXPECT_EQ(e1->GetPriority()->GetValue(), OV::UniString("High"));
  EXPECT_EQ(e1->GetCreationTime(), demo::HostTime("2024-03-05T14:07:09Z"));
  // A new entry was changed now, later than the topic says.
  EXPECT_GT(e1->GetModificationTime(), demo::HostTime("2024-03-06T08:30:00Z"));
  EXPECT_EQ(e1->GetDueDate().Get(), demo::HostTime("2024-04-01T12:00:00Z"));
  EXPECT_EQ(e1->GetCreatorFullName(), OV::UniString(demo::kLeadArchitect));
  EXPECT_EQ(e1->GetCreatorGuid(), OV::Guid(demo::kLeadArchitectGuid));
  EXPECT_EQ(e1->GetLastModifierGuid(), OV::Guid(demo::kSiteEngineerGuid));
  // Two people, as they were, not one named "Lead Architect,Site Engineer".
  EXPECT_EQ(e1->GetResponsibles().GetSize(), 2u);
  EXPECT_EQ(e1->GetResponsiblesAsString(),
            OV::UniString("Lead Architect;Site Engineer"));
  EXPECT_EQ(e1->GetStage(), OV::UniString("Design"));
  EXPECT_EQ(e1->GetLabels().GetSize(), 2u);
  // The parent is itself created by this import, so the link can be made only once both entries
  // exist.
  EXPECT_TRUE(e2->GetParentEntry() == e1);
  EXPECT_TRUE(e1->GetParentEntry() == nullptr);
  EXPECT_EQ(e1->GetCommentList().GetSize(), 2u);
  EXPECT_TRUE(e1->ContainsCommentGuid(OV::Guid(demo::kComment1Guid)));
  EXPECT_EQ(e1->GetCommentList()[0]->GetAuthor(), OV::UniString("Lead Architect"));
  EXPECT_EQ(e1->GetCommentList()[0]->GetCreationTime(),
            demo::HostTime("2024-03-05T14:10:00Z"));
  ASSERT_EQ(e1->GetEntryViews().GetSize(), 1u);
  const ANX::EntryView& view1 = *e1->GetEntryViews()[0];
  EXPECT_EQ(view1.GetGuid(), OV::Guid(demo::kView1Guid));
  EXPECT_EQ(view1.GetElementsByComponentType(1).GetSize(), 2u);
  const VDK::CaptureData& capture1 = *view1.GetCaptureDataOfEntryView();
  // The view with the perspective camera lands in the 3D group, and the one with the orthogonal
  // camera further down in the plan group.
  EXPECT_TRUE(capture1.GetViewGroup() == target.Get3DGroup());
  EXPECT_EQ(capture1.GetViewSetting()->GetPerspectiveCamera().Get(),
            demo::Entry1Camera());
  EXPECT_EQ(capture1.GetViewSetting()->GetClipPlanes(), demo::Entry1Planes());
  EXPECT_EQ(capture1.GetVisibleElements().GetSize(), 3u);
  // The width of the snapshot in the archive, which the export had squeezed, so the image comes
  // back at the exported size.
  EXPECT_EQ(capture1.GetImage().GetWidth(), 1500u);
  ASSERT_EQ(e2->GetEntryViews().GetSize(), 1u);
  const VDK::CaptureData& capture2 =
      *e2->GetEntryViews()[0]->GetCaptureDataOfEntryView();
  EXPECT_TRUE(capture2.GetViewGroup() == target.GetPlanGroup());
  EXPECT_EQ(capture2.GetViewSetting()->GetOrthogonalCamera().Get(),
            demo::Entry2Camera());
  EXPECT_EQ(capture2.GetImage().GetHeight(), 600u);
  // Entry 3 had no view of its own in the source. Its highlighted element travelled in the
  // selection of the rendered viewpoint and is back on the entry.
  EXPECT_EQ(e3->GetElementsByComponentType(1).GetSize(), 1u);
  EXPECT_EQ(e4->GetCreatorFullName(), OV::UniString(demo::kSiteEngineer));
  EXPECT_EQ(e4->GetEntryViews().GetSize(), 0u);

  // Taken before the second import, as the host is changed in place and there would be nothing
  // left to compare with.
  const std::vector<std::string> afterFirst = Describe(target);
  const ImportOutcome second = ImportFile(target, archive);
  ASSERT_EQ(second.result, 0);
  // Touched does not mean changed: the second import goes through all four entries again, yet the
  // description of the host stays the same.
  EXPECT_EQ(second.touched.GetSize(), 4u);
  EXPECT_EQ(Describe(target), afterFirst);

  // The restored entries export the same topics (entry 3 now has the view
  // that was rendered for it, so it is compared apart).
  const fs::path again = dir_.path() / "again.bcf";
  // Closes the circle from archive to host to archive. A loss that both the import and the checks
  // above miss would show as a difference between the two files.
  ASSERT_EQ(ExportAll(target, again), 0);
  std::unique_ptr<bcf30::BCF> a = ReadModel(archive);
  std::unique_ptr<bcf30::BCF> b = ReadModel(again);
  ASSERT_TRUE(a != nullptr && b != nullptr);
  for (const char* guid : {demo::kEntry1Guid, demo::kEntry2Guid, demo::kEntry4Guid}) {
    SCOPED_TRACE(guid);
    // Both models are cleared the same way. Clearing one side alone would make the comparison fail
    // on the very values it should ignore.
    for (bcf30::BCF* root : {a.get(), b.get()}) {
      ClearHostValues(*root->GetTopics().at(bcfcommon::ParseGuid(guid)));
    }
    bcftest::ExpectSameTopic(TopicOf(*a, guid), TopicOf(*b, guid));
  }
  const bcf30::Viewpoint& rendered = OnlyViewpoint(TopicOf(*a, demo::kEntry3Guid));
  const bcf30::Viewpoint& kept = OnlyViewpoint(TopicOf(*b, demo::kEntry3Guid));
  // The first export rendered this view and the second found it on the imported entry. Equal Guids
  // and snapshots show that it was kept and not rendered anew.
  EXPECT_EQ(rendered.GetGuid(), kept.GetGuid());
  EXPECT_EQ(rendered.GetSnapshot(), kept.GetSnapshot());
}

TEST_F(RoundTripTest, ImportIntoTheDemoProjectLeavesOtherUsersEntries) {
  const fs::path archive = dir_.path() / "demo.bcf";
  demo::DemoHost host(true);
  ASSERT_EQ(ExportAll(host, archive), 0);
  // Described after the export, so that a change made by exporting could not be blamed on the
  // import.
  const std::vector<std::string> before = Describe(host);
  const ImportOutcome outcome = ImportFile(host, archive);
  ASSERT_EQ(outcome.result, 0);
  // Entry 4 belongs to user 2: its topic is left out, and not as skipped.
  EXPECT_EQ(outcome.touched.GetSize(), 3u);
  EXPECT_FALSE(outcome.skipped);
  for (const STW::Ref<ANX::MarkupEntry>& entry : outcome.touched) {
    EXPECT_NE(entry->GetIdForBCF(), OV::Guid(demo::kEntry4Guid));
  }
  EXPECT_EQ(host.GetEntries().GetSize(), 4u);
  const std::vector<std::string> after = Describe(host);
  // Goes by position: the fourth description is taken to be that of entry 4. The other three are
  // not compared, since their entries are merged.
  EXPECT_EQ(after[3], before[3]);
  ASSERT_EQ(host.records().requests.size(), 1u);
  // Three pairs for the three touched entries; the topic that was left out adds none to the
  // request.
  EXPECT_EQ(host.records().requests[0].pairs.GetSize(), 3u);
  EXPECT_TRUE(host.records().requests[0].anyIfcProject);
  EXPECT_EQ(host.records().requests[0].pairs[0].second,
            GDM::IFCGuid(OV::Guid(demo::kIfcProjectGuid)).ToString());
}

}  // namespace
}  // namespace kestrunetest
