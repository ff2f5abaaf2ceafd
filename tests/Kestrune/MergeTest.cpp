// The merge of topics into entries: fields, people, comments, elements,
// parent links, contacts and a project without tag-set container.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Kestrune/BCFConverter.h"
#include "bcf/bcf30/Comment.h"
#include "host/ANX/MarkupEntrySet.h"
#include "host/OV/Assert.h"
#include "host/demo/DemoCallbacks.h"
#include "tests/Kestrune/ConverterTestSupport.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace kestrunetest {
namespace {

using BCFConverter::ImportMode;

// The parent cases compare these texts with ParentOf's result, so they must be spelled as
// FormatGuid writes them with its flag false, lower-case letters included.
constexpr char kA[] = "e1000000-0000-4000-8000-00000000000a";
constexpr char kB[] = "e1000000-0000-4000-8000-00000000000b";
constexpr char kC[] = "e1000000-0000-4000-8000-00000000000c";

// Gives the parent as text so that a case can list what it expects. "no entry" means the import
// made no entry for the topic; "-" means the entry is there but has no parent.
std::string ParentOf(const demo::DemoHost& host, const char* id) {
  const STW::Ref<ANX::MarkupEntry> entry = host.FindEntry(id);
  if (entry == nullptr) return "no entry";
  const STW::Ref<ANX::MarkupEntry>& parent = entry->GetParentEntry();
  if (parent == nullptr) return "-";
  return bcfcommon::FormatGuid(bcfcommon::ParseGuid(
                                   parent->GetIdForBCF().ToString().ToCStr()),
                               false);
}

// The topic named by from must have been added before, as at() throws for a missing key. The Guids
// in to are not looked up, so a case can relate a topic to one the model does not hold.
void Relate(bcf30::BCF& root, const char* from, std::initializer_list<const char*> to) {
  bcf30::Topic& topic = *root.GetTopics().at(bcfcommon::ParseGuid(from));
  for (const char* guid : to) (void)topic.AddRelatedTopic(bcfcommon::ParseGuid(guid));
}

class MergeTest : public testing::Test {
 protected:
  // Goes through a real archive: the model is written to disk and that file is imported, so the
  // tests cover writing and reading as well as the merge.
  ImportOutcome Import(demo::DemoHost& host, const bcf30::BCF& root,
                       ImportMode mode = ImportMode::Silent) {
    // The counter keeps the names apart when one test imports several times, as the four parent
    // cases do with archive0.bcf to archive3.bcf. GoogleTest builds a new fixture for each test,
    // so the count starts at 0 again.
    const fs::path path = dir_.path() / ("archive" + std::to_string(count_++) + ".bcf");
    WriteModel(root, path);
    return ImportFile(host, path, mode);
  }

  bcftest::TempDir dir_;
  int count_ = 0;
};

TEST_F(MergeTest, ParentLinksNeverMakeCycles) {
  struct Case {
    const char* name;
    std::function<void(bcf30::BCF&)> relate;
    // Left empty where the exact parents are open, as in the ring; then the number of links and
    // the absence of a cycle are checked instead.
    std::vector<std::string> parents;  // of A, B, C
  } cases[] = {
      {"two related topics: the second with an entry wins",
       [](bcf30::BCF& r) { Relate(r, kA, {kB, kC}); }, {kC, "-", "-"}},
      {"a related topic without entry is passed over",
       [](bcf30::BCF& r) {
         // No topic with the second Guid is added, so it has no entry. In the case above the later
         // related topic wins; here the later one does not count and A gets B.
         Relate(r, kA, {kB, "e1000000-0000-4000-8000-0000000000ff"});
       },
       {kB, "-", "-"}},
      {"a topic related to itself", [](bcf30::BCF& r) { Relate(r, kA, {kA}); },
       {"-", "-", "-"}},
      {"three in a ring",
       [](bcf30::BCF& r) {
         Relate(r, kA, {kB});
         Relate(r, kB, {kC});
         Relate(r, kC, {kA});
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    demo::DemoHost host(false);
    std::unique_ptr<bcf30::BCF> root = NewRoot();
    // The topics go in before relate runs, because Relate looks up the topic it starts from.
    for (const char* guid : {kA, kB, kC}) (void)AddTopic(*root, guid, guid);
    c.relate(*root);
    ASSERT_EQ(Import(host, *root).result, 0);
    std::vector<std::string> parents{ParentOf(host, kA), ParentOf(host, kB),
                                     ParentOf(host, kC)};
    if (!c.parents.empty()) {
      EXPECT_EQ(parents, c.parents);
      continue;
    }
    // Two of the ring's links are made, the one that would close it not.
    EXPECT_EQ(std::count(parents.begin(), parents.end(), "-"), 1);
    for (const char* id : {kA, kB, kC}) {
      STW::Ref<ANX::MarkupEntry> at = host.FindEntry(id);
      for (int steps = 0; at != nullptr; ++steps) {
        // Without a cycle a walk visits at most three entries: for A, B, C the steps are 0, 1 and
        // 2, then the parent is null and the loop ends. Reaching 3 proves a repeat, and ASSERT
        // leaves the test instead of walking on forever.
        ASSERT_LT(steps, 3) << "cycle through " << id;
        at = at->GetParentEntry();
      }
    }
  }
}

TEST_F(MergeTest, EntriesOfLeftOutTopicsKeepTheirParent) {
  demo::DemoHost host(true);
  // Entry 4 belongs to user 2: its topic is left out, so its entry keeps
  // no parent even though the topic names one.
  std::unique_ptr<bcf30::BCF> root = NewRoot();
  (void)AddTopic(*root, demo::kEntry4Guid, "Handrail height");
  (void)AddTopic(*root, demo::kEntry3Guid, "Check slab opening");
  Relate(*root, demo::kEntry4Guid, {demo::kEntry3Guid});
  // The model has no topic for entry 1, so this parent can be found only among the entries the
  // host already held.
  Relate(*root, demo::kEntry3Guid, {demo::kEntry1Guid});
  ASSERT_EQ(Import(host, *root).result, 0);
  EXPECT_TRUE(host.FindEntry(demo::kEntry4Guid)->GetParentEntry() == nullptr);
  EXPECT_TRUE(host.FindEntry(demo::kEntry3Guid)->GetParentEntry() ==
              host.FindEntry(demo::kEntry1Guid));
}

TEST_F(MergeTest, FieldsPeopleAndTimes) {
  demo::DemoHost host(true);
  // Fetched before the import and read after it, which works because the merge changes the
  // existing entry and does not put a new one in its place.
  const STW::Ref<ANX::MarkupEntry> e1 = host.FindEntry(demo::kEntry1Guid);
  const OVTime hostModified = demo::HostTime("2030-01-01T00:00:00Z");
  // 2030 lies after the topic's date of 2024-06-01, and the 2020 given to entry 3 lies before it,
  // so the two entries cover both outcomes of the comparison.
  e1->SetModificationTime(hostModified);
  const STW::Ref<ANX::MarkupEntry> e3 = host.FindEntry(demo::kEntry3Guid);
  e3->SetModificationTime(demo::HostTime("2020-01-01T00:00:00Z"));

  std::unique_ptr<bcf30::BCF> root = NewRoot({"Somebody Else", "A, B", "Lead Architect, Site Engineer"});
  bcf30::Topic& t1 = AddTopic(*root, demo::kEntry1Guid, "Renamed");
  t1.SetModifiedDate(bcftest::Date("2024-06-01T00:00:00Z"));
  // The setters report whether the value was taken. Asserting that here keeps a refused value from
  // showing up later as a wrong merge.
  ASSERT_TRUE(t1.SetAssignedTo(std::string("Lead Architect, Site Engineer")));
  ASSERT_TRUE(t1.SetPriority(std::string("Normal")));
  bcf30::Topic& t3 = AddTopic(*root, demo::kEntry3Guid, "Check slab opening");
  t3.SetModifiedDate(bcftest::Date("2024-06-01T00:00:00Z"));
  ASSERT_TRUE(t3.SetModifiedAuthor(std::string("Somebody Else")));
  ASSERT_TRUE(t3.SetAssignedTo(std::string("A, B")));
  ASSERT_EQ(Import(host, *root).result, 0);

  EXPECT_EQ(e1->GetName(), OV::UniString("Renamed"));
  EXPECT_EQ(e1->GetPriority()->GetValue(), OV::UniString("Normal"));
  // A later change in the host stays; an earlier one is replaced.
  EXPECT_EQ(e1->GetModificationTime(), hostModified);
  EXPECT_EQ(e3->GetModificationTime(), demo::HostTime("2024-06-01T00:00:00Z"));
  // Responsibles written by other tools with ", " are people too.
  EXPECT_EQ(e1->GetResponsiblesAsString(),
            OV::UniString("Lead Architect;Site Engineer"));
  EXPECT_EQ(e3->GetResponsiblesAsString(), OV::UniString("A;B"));
  // Names without a contact have no user Guid.
  EXPECT_EQ(e3->GetLastModifierFullName(), OV::UniString("Somebody Else"));
  EXPECT_TRUE(e3->GetLastModifierGuid().IsNull());
  EXPECT_EQ(e1->GetCreatorGuid(), OV::Guid(demo::kLeadArchitectGuid));
  // Labels are replaced, links and description kept when the topic has
  // none.
  EXPECT_TRUE(e1->GetLabels().IsEmpty());
  EXPECT_EQ(e1->GetReferenceLinks().GetSize(), 1u);
  EXPECT_EQ(e1->GetDescription(),
            OV::UniString("The wall stands 80 mm from the door frame."));
  EXPECT_EQ(e1->GetStage(), OV::UniString("Design"));
}

TEST_F(MergeTest, CommentsAreAddedOnceOldestFirst) {
  demo::DemoHost host(true);
  std::unique_ptr<bcf30::BCF> root = NewRoot();
  bcf30::Topic& t1 = AddTopic(*root, demo::kEntry1Guid, "Wall too close to door");
  const auto comment = [&](const char* guid, const char* date, const char* text) {
    (void)t1.AddComment(*bcf30::Comment::Create(root.get(), bcfcommon::ParseGuid(guid),
                                                bcftest::Date(date),
                                                demo::kSiteEngineer,
                                                std::string(text)));
  };
  // This Guid belongs to a comment the entry already has. The match is by Guid, so the new text
  // must not get in and no second copy may appear.
  comment(demo::kComment1Guid, "2024-03-05T14:10:00Z", "changed text");
  // The later comment is added first, so the order expected below cannot come from the order of
  // adding.
  comment("f1000000-0000-4000-8000-000000000002", "2024-07-02T00:00:00Z", "second");
  comment("f1000000-0000-4000-8000-000000000001", "2024-07-01T00:00:00Z", "first");
  ASSERT_EQ(Import(host, *root).result, 0);
  const STW::Ref<ANX::MarkupEntry> e1 = host.FindEntry(demo::kEntry1Guid);
  const STW::RefList<ANX::EntryComment>& comments = e1->GetCommentList();
  // Two comments held before and two new ones make four. This is asserted because the lines below
  // index up to 3.
  ASSERT_EQ(comments.GetSize(), 4u);
  // The comment the entry held is not changed.
  EXPECT_EQ(comments[0]->GetText(), OV::UniString("Please check the clearance."));
  EXPECT_EQ(comments[2]->GetText(), OV::UniString("first"));
  EXPECT_EQ(comments[3]->GetText(), OV::UniString("second"));
  EXPECT_EQ(comments[3]->GetAuthor(), OV::UniString(demo::kSiteEngineer));
  // The name comes from the comment, but the Guid is not that of the named person: the author is
  // the Site Engineer, the Guid the Lead Architect's.
  EXPECT_EQ(comments[3]->GetAuthorGuid(), OV::Guid(demo::kLeadArchitectGuid));
  EXPECT_EQ(comments[3]->GetStatus(), 3);
  EXPECT_EQ(comments[3]->GetCreationTime(), demo::HostTime("2024-07-02T00:00:00Z"));
  EXPECT_EQ(comments[3]->GetIdForBCF(), OV::Guid("F1000000-0000-4000-8000-000000000002"));
}

// A view builder that gives the entry one view of its own Guid.
class OneViewCameras : public demo::DemoCameraOperation {
 public:
  using DemoCameraOperation::DemoCameraOperation;
  // The generated Guid matches no viewpoint, so views and viewpoints cannot be paired by Guid. The
  // second half of the next test needs just that.
  int CreateEntryViews(STW::Ref<ANX::MarkupEntry> entry,
                       BCFConverter::IVisualizationDescriptor&,
                       BCFConverter::IElementQuery&) override {
    if (entry->GetEntryViews().IsEmpty()) {
      (void)entry->AddEntryView(OV::Guid::Generate(), STW::Ref<VDK::CaptureData>());
    }
    return 0;
  }
};

class OneViewHost : public demo::DemoHost {
 public:
  using DemoHost::DemoHost;
  std::unique_ptr<BCFConverter::ICameraOperation> MakeCameras(bool) override {
    return std::make_unique<OneViewCameras>(*this);
  }
};

TEST_F(MergeTest, SelectedElementsReplaceTheEntrysAndGoToTheView) {
  std::unique_ptr<bcf30::BCF> root = NewRoot();
  bcf30::Topic& t1 = AddTopic(*root, demo::kEntry1Guid, "Wall too close to door");
  AddViewpoint(t1, "a2000000-0000-4000-8000-000000000001",
               {demo::kElements[2].ifcGuid});
  // Three IFC Guids are selected in the two viewpoints, but the checks below expect two elements:
  // the second Guid here finds none in the demo project and must be passed over without failing
  // the import.
  AddViewpoint(t1, "a2000000-0000-4000-8000-000000000002",
               {demo::kElements[3].ifcGuid, "3$$$$$$$$$$$$$$$$$$$$$"});
  {
    // With one view per viewpoint, each view gets its own selection.
    demo::DemoHost host(true);
    ASSERT_EQ(Import(host, *root).result, 0);
    const STW::Ref<ANX::MarkupEntry> e1 = host.FindEntry(demo::kEntry1Guid);
    EXPECT_EQ(e1->GetRelatedElements().GetSize(), 2u);  // the wall and door went
    ASSERT_EQ(e1->GetEntryViews().GetSize(), 2u);
    for (const STW::Ref<ANX::EntryView>& view : e1->GetEntryViews()) {
      EXPECT_EQ(view->GetElementsByComponentType(1).GetSize(), 1u);
    }
  }
  {
    // With one view whatever its Guid, it gets every viewpoint's.
    OneViewHost host(true);
    ASSERT_EQ(Import(host, *root).result, 0);
    const STW::Ref<ANX::MarkupEntry> e1 = host.FindEntry(demo::kEntry1Guid);
    ASSERT_EQ(e1->GetEntryViews().GetSize(), 1u);
    // One element from each viewpoint, 1 + 1, both on the single view.
    EXPECT_EQ(e1->GetEntryViews()[0]->GetElementsByComponentType(1).GetSize(), 2u);
  }
}

TEST_F(MergeTest, ContactRowsWithoutContactAreSkipped) {
  demo::DemoHost host(false);
  BCFConverter::UserContacts contacts;
  // The row without a contact goes in before the host's own rows. The creator check at the end
  // shows that the rows after it are still used.
  contacts.Add(OV::UniString("00000000-0000-4000-8000-000000000009"),
               OV::Ref<const CWKC::Mailbox::UserContact>());
  for (const auto& row : host.GetContacts()) contacts.Add(row.first, row.second);
  std::unique_ptr<bcf30::BCF> root = NewRoot();
  (void)AddTopic(*root, kA, "A");
  const fs::path path = dir_.path() / "contacts.bcf";
  WriteModel(*root, path);
  STW::RefList<ANX::MarkupEntry> touched;
  bool skipped = true;
  // Calls the converter directly because the test has to pass its own contact list.
  ASSERT_EQ(BCFConverter::Import(PWY::Location(path), host.GetProject(),
                                 ImportMode::Silent, {}, {}, host.Provider(), touched,
                                 contacts, skipped),
            0);
  ASSERT_EQ(touched.GetSize(), 1u);
  EXPECT_EQ(touched[0]->GetCreatorGuid(), OV::Guid(demo::kLeadArchitectGuid));
}

TEST_F(MergeTest, WithoutTagSetContainer) {
  std::unique_ptr<bcf30::BCF> root = NewRoot();
  bcf30::Topic& a = AddTopic(*root, kA, "A");
  (void)a.AddComment(*bcf30::Comment::Create(root.get(), bcfcommon::ParseGuid(kB),
                                             bcftest::Date("2024-05-02T00:00:00Z"),
                                             demo::kLeadArchitect,
                                             std::string("note")));
  for (bool cowork : {false, true}) {
    SCOPED_TRACE(cowork);
    demo::DemoHost host(false);
    host.GetEntrySet()->SetTagSetContainer(STW::Ref<ANX::TagSetContainer>());
    ANX::MarkupEditabilityChecker& checker = *host.GetEntrySet()->GetHostChecker();
    checker.SetCoworkProject(cowork);
    checker.SetGrantedPermissions(ANX::GetIssueOperationPermissions(26));
    (void)OV::TakeAssertReports();
    const ImportOutcome outcome = Import(host, *root, ImportMode::Interactive);
    // A skipped topic is no error: the result is 0 in both runs, and the skipped flag tells them
    // apart.
    ASSERT_EQ(outcome.result, 0);
    // The reports were also taken just before the import, with the result dropped, so what is read
    // here comes from this import alone. Otherwise the report of the first run could turn up in
    // the second, which expects none.
    const std::vector<std::string> reports = OV::TakeAssertReports();
    if (cowork) {
      // Nobody owns a missing container, and every value counts as
      // missing: the topic is skipped.
      EXPECT_TRUE(outcome.skipped);
      EXPECT_TRUE(outcome.touched.IsEmpty());
      EXPECT_TRUE(host.GetEntries().IsEmpty());
      EXPECT_TRUE(reports.empty());
      continue;
    }
    // The entry is made and gets its comments, but keeps its fields; the
    // assert channel says so.
    EXPECT_FALSE(outcome.skipped);
    ASSERT_EQ(outcome.touched.GetSize(), 1u);
    EXPECT_EQ(outcome.touched[0]->GetCommentList().GetSize(), 1u);
    EXPECT_TRUE(outcome.touched[0]->GetStatus() == nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Kestrune/Assert: Markup <-> BCF conversion error "
                              "assertion failed at Kestrune/KestruneAssert:"),
              std::string::npos)
        << reports[0];
  }
}

}  // namespace
}  // namespace kestrunetest
