// Import: usage per archive kind, the paths through modes, tables and the
// host's answers, ownership and Cowork rights, and the provider's objects.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Kestrune/BCFConverter.h"
#include "bcf/archive/Reader.h"
#include "bcf/archive/Zip.h"
#include "host/ANX/MarkupEntrySet.h"
#include "tests/Kestrune/ConverterTestSupport.h"
#include "tests/support/TestSupport.h"

namespace kestrunetest {
namespace {

using BCFConverter::ImportMode;

// Doubles as the topic's GUID and as its folder name in the hand-built archives, where the markup
// entry is this text followed by "/markup.bcf".
constexpr char kTopicA[] = "d1000000-0000-4000-8000-00000000000a";
constexpr char kTopicB[] = "d1000000-0000-4000-8000-00000000000b";

// Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and so only compile in
// void functions. After a failed write the test is marked failed and goes on with whatever bytes
// there are.
std::vector<uint8_t> Zip(const bcfcommon::FileMap& entries) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(bcfcommon::WriteZip(bytes, entries));
  return bytes;
}

// The id goes unescaped into both the attribute and the element, so it must hold no XML markup
// characters. "2.1" gives VersionId="2.1" and a DetailedVersion of 2.1.
std::vector<uint8_t> VersionFile(const char* id) {
  return bcftest::AsBytes(std::string("<?xml version=\"1.0\"?><Version VersionId=\"") +
                          id + "\"><DetailedVersion>" + id +
                          "</DetailedVersion></Version>");
}

// Copies the texts out in the set's order, so a list taken before an import can be compared with
// one taken after it. Comparing two such lists checks order as well as content.
std::vector<std::string> TagValues(const STW::Ref<ANX::TagSet>& set) {
  std::vector<std::string> values;
  for (const auto& value : set->GetTagValues()) {
    values.push_back(value->GetValue().ToCStr());
  }
  return values;
}

// gtest builds a new fixture object for each test, so each has its own folder and file names need
// to be unique only within one test.
class ImportTest : public testing::Test {
 protected:
  fs::path Write(const char* name, const bcf30::BCF& root) {
    const fs::path path = dir_.path() / name;
    WriteModel(root, path);
    return path;
  }
  fs::path WriteBytes(const char* name, const std::vector<uint8_t>& bytes) {
    const fs::path path = dir_.path() / name;
    bcftest::WriteBytes(path, bytes);
    return path;
  }
  // The demo export of a fresh demo host.
  fs::path DemoArchive() {
    // The file serves as the cache: the first call in a test exports it and later calls return the
    // same path. A failed export is recorded, but the path is still returned.
    const fs::path path = dir_.path() / "demo.bcf";
    if (!fs::exists(path)) {
      demo::DemoHost host(true);
      EXPECT_EQ(ExportAll(host, path), 0);
    }
    return path;
  }

  bcftest::TempDir dir_;
};

// Imports each archive into an empty host and checks the one usage event it should add. A readable
// version counts in thousands, so 2.1 gives 2100, and a zip without a version file gives 1000. A
// version that is unreadable or unknown gives 0, while a file that is no zip records nothing.
TEST_F(ImportTest, UsageTellsTheArchiveVersion) {
  std::unique_ptr<bcf30::BCF> root = NewRoot();
  (void)AddTopic(*root, kTopicA, "A");
  const fs::path v30 = Write("v30.bcf", *root);
  // The other hand-built archives start as copies of this map, so they differ from it, and from
  // each other, only in bcf.version.
  bcfcommon::FileMap markupOnly;
  markupOnly.emplace(std::string(kTopicA) + "/markup.bcf",
                     bcftest::AsBytes("<Markup><Topic/></Markup>"));
  bcfcommon::FileMap v21 = markupOnly;
  v21.emplace("bcf.version", VersionFile("2.1"));
  bcfcommon::FileMap v20 = markupOnly;
  v20.emplace("bcf.version", VersionFile("2.0"));
  bcfcommon::FileMap broken = markupOnly;
  broken.emplace("bcf.version", bcftest::AsBytes("this is not XML"));
  bcfcommon::FileMap unknown = markupOnly;
  unknown.emplace("bcf.version", VersionFile("4.2"));
  struct Case {
    const char* name;
    fs::path file;
    std::optional<uint32_t> usage;  // none: nothing recorded
  } cases[] = {
      {"3.0", v30, 3000},
      {"2.1", WriteBytes("v21.bcf", Zip(v21)), 2100},
      {"2.0", WriteBytes("v20.bcf", Zip(v20)), 2000},
      {"no version file", WriteBytes("v10.bcf", Zip(markupOnly)), 1000},
      {"unreadable version file", WriteBytes("broken.bcf", Zip(broken)), 0},
      {"unknown version", WriteBytes("unknown.bcf", Zip(unknown)), 0},
      {"missing file", dir_.path() / "missing.bcf", std::nullopt},
      {"not a zip", WriteBytes("junk.bcf", bcftest::AsBytes("PK junk")), std::nullopt},
      {"empty file", WriteBytes("empty.bcf", {}), std::nullopt},
  };
  // Serves as the yardstick for the import result: the table does not say which archives can be
  // merged, the reader's own status does.
  std::unique_ptr<bcf30::Reader> reader = bcf30::Reader::Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    demo::DemoHost host(false);
    // Usage is checked by growth from this count, so events left by earlier cases do not matter.
    const size_t events = UsageEvents().size();
    const ImportOutcome outcome = ImportFile(host, c.file);
    const auto usage = UsageEvents();
    EXPECT_FALSE(outcome.skipped);
    // Without an event the import must also fail. The early continue keeps these files, one of
    // which does not exist, away from the reader check below.
    if (!c.usage) {
      EXPECT_EQ(usage.size(), events);
      EXPECT_EQ(outcome.result, BCFConverter::ConversionError);
      continue;
    }
    // Must be an ASSERT, since back() on an empty list is undefined.
    ASSERT_EQ(usage.size(), events + 1);
    EXPECT_EQ(usage.back(), std::make_pair(0u, *c.usage));
    // Whatever the reader reads is merged; anything else fails.
    const bcf30::ReadStatus status = reader->Read(bcftest::ReadBytes(c.file)).status;
    // A partial read counts as readable, so such an archive is expected to import with result 0.
    const bool readable = status == bcf30::ReadStatus::Success ||
                          status == bcf30::ReadStatus::PartiallyRead;
    EXPECT_EQ(outcome.result, readable ? 0 : BCFConverter::ConversionError);
    if (!readable) {
      EXPECT_TRUE(host.GetEntries().IsEmpty());
    }
  }
}

// Runs the same archive through each mode, with and without tables. Only mode 0 without tables
// asks the host for relationships. Mode 1 also leaves out the duplicate report, while mode 2
// reports duplicates but asks nothing.
TEST_F(ImportTest, ModesTablesAndAnswersChooseThePath) {
  // One project with a single containment pair is enough: the cases turn on whether tables are
  // passed at all.
  BCFConverter::RelationshipTables given;
  BCFConverter::IFCRelationshipData data;
  data.containmentTable.Add(GDM::IFCGuid("0K7w7JNpL5Ag3D5Ks3C4Ww"),
                            GDM::IFCGuid("1Ru7Qkpz10ih1uB0r2nyWv"));
  given.Add(GDM::IFCGuid(OV::Guid(demo::kIfcProjectGuid)), data);
  struct Case {
    const char* name;
    // Held as a number and cast at the call, so that mode 2 can be listed beside the others.
    int mode;
    bool tables;
    bool answer;
    size_t requests;
    size_t duplicateReports;
    bool merged;
  } cases[] = {
      {"interactive", 0, false, true, 1, 1, true},
      {"interactive with tables", 0, true, true, 0, 1, true},
      {"interactive, cancelled", 0, false, false, 1, 1, false},
      {"silent", 1, false, true, 0, 0, true},
      {"silent with tables", 1, true, true, 0, 0, true},
      {"mode 2", 2, false, true, 0, 1, true},
      {"mode 2 with tables", 2, true, true, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    demo::DemoHost host(true);
    // A second entry with entry 3's BCF id: both are reported.
    STW::Ref<ANX::MarkupEntry> twin = ANX::MarkupEntrySet::CreateEntry(
        host.GetEntrySet(), OV::UniString("Twin"), OV::Guid(demo::kLeadArchitectGuid),
        OV::UniString(demo::kLeadArchitect), demo::kLeadArchitectId);
    twin->SetExternalId(OV::Guid(demo::kEntry3Guid));
    host.options().answerRequests = c.answer;
    // Taken after the twin is added, so the cancelled case can demand exactly this state again.
    const std::vector<std::string> before = Describe(host);
    ImportOutcome outcome;
    // The outputs start with telling values. A cancelled import must leave this one entry in the
    // list, and skipped starts as true so that a false afterwards shows Import has set it.
    STW::Ref<ANX::MarkupEntry> sentinel = host.FindEntry(demo::kEntry1Guid);
    outcome.touched.Push(sentinel);
    outcome.skipped = true;
    outcome.result = BCFConverter::Import(
        PWY::Location(DemoArchive()), host.GetProject(),
        static_cast<ImportMode>(c.mode),
        c.tables ? OV::Optional<BCFConverter::RelationshipTables>(given)
                 : OV::Optional<BCFConverter::RelationshipTables>(),
        OV::Optional<bool>(), host.Provider(), outcome.touched,
        host.GetContacts(), outcome.skipped);
    // Holds for the cancelled case too: a refusal by the host is no error.
    EXPECT_EQ(outcome.result, 0);
    EXPECT_FALSE(outcome.skipped);
    EXPECT_EQ(host.records().requests.size(), c.requests);
    // An ASSERT, because the first report is indexed next. The cancelled case expects a report as
    // well, so duplicates are reported whatever the host answers.
    ASSERT_EQ(host.records().duplicates.size(), c.duplicateReports);
    if (c.duplicateReports != 0) {
      const auto& reported = host.records().duplicates[0];
      ASSERT_EQ(reported.GetSize(), 2u);
      EXPECT_TRUE(reported[0] == host.FindEntry(demo::kEntry3Guid));
      EXPECT_TRUE(reported[1] == twin);
    }
    if (!c.merged) {
      EXPECT_EQ(Describe(host), before);
      ASSERT_EQ(outcome.touched.GetSize(), 1u);  // left as it was
      EXPECT_TRUE(outcome.touched[0] == sentinel);
      EXPECT_TRUE(host.records().cameraFlags.empty());
      continue;
    }
    // The topic updates the first of the entries with its id.
    EXPECT_EQ(outcome.touched.GetSize(), 3u);
    EXPECT_EQ(twin->GetEntryViews().GetSize(), 0u);
    EXPECT_EQ(host.FindEntry(demo::kEntry3Guid)->GetEntryViews().GetSize(), 1u);
    // This call passed no camera flag, so the request must say that none was given and still carry
    // the default, true.
    if (c.requests != 0) {
      const demo::RelationshipRequestSeen& request = host.records().requests[0];
      EXPECT_EQ(request.pairs.GetSize(), 3u);  // entry 4's topic went first
      EXPECT_TRUE(request.anyIfcProject);
      EXPECT_TRUE(request.flagNotGiven);
      EXPECT_TRUE(request.cameraFlag);
    }
  }
}

// The flag in effect is the caller's, or true if there is none, and the host can then turn it
// round. Given true and flipped, it ends as false; not given and not flipped, it stays true.
TEST_F(ImportTest, CameraFlagIsGivenOrTrueAndTheHostMayChangeIt) {
  struct Case {
    OV::Optional<bool> flag;
    bool flip;
    bool want;
  } cases[] = {
      {OV::Optional<bool>(), false, true},
      {OV::Optional<bool>(false), false, false},
      {OV::Optional<bool>(true), true, false},
      {OV::Optional<bool>(), true, false},
  };
  for (const Case& c : cases) {
    demo::DemoHost host(false);
    host.options().flipCameraFlag = c.flip;
    // Interactive without tables, so that a request is made: the last check reads the first one.
    const ImportOutcome outcome =
        ImportFile(host, DemoArchive(), ImportMode::Interactive, {}, c.flag);
    ASSERT_EQ(outcome.result, 0);
    ASSERT_EQ(host.records().cameraFlags.size(), 1u);
    EXPECT_EQ(host.records().cameraFlags[0], c.want);
    // Tells a flag left out from one passed, whatever its value: an explicit false counts as
    // given.
    EXPECT_EQ(host.records().requests[0].flagNotGiven, !c.flag.HasValue());
  }
}

TEST_F(ImportTest, MissingProviderObjectsChangeNothing) {
  // An archive with list values the host lacks, so that a tag-set update
  // would show.
  std::unique_ptr<bcf30::BCF> root = NewRoot({}, {"Reopened", "Deferred"});
  bcf30::Topic& topic = AddTopic(*root, kTopicA, "A");
  ASSERT_TRUE(topic.SetTopicStatus("Reopened"));
  const fs::path archive = Write("new-values.bcf", *root);
  struct Case {
    const char* name;
    // Switches off one provider object per case, leaving the others in place.
    std::function<void(demo::DemoHost::Options&)> set;
  } cases[] = {
      {"no operation utility", [](auto& o) { o.nullUtility = true; }},
      {"no feedback", [](auto& o) { o.nullFeedback = true; }},
      {"no camera operation", [](auto& o) { o.nullCameras = true; }},
      {"no IFC id operation", [](auto& o) { o.nullIfcIds = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    demo::DemoHost host(true);
    c.set(host.options());
    const std::vector<std::string> before = Describe(host);
    // Recorded beside Describe so that the status list is compared directly. "Reopened" or
    // "Deferred" showing up here would mean the tag sets were changed before the missing object
    // was noticed.
    const std::vector<std::string> statuses =
        TagValues(host.GetEntrySet()->GetTagSetContainer()->GetStatusTagSet());
    const ImportOutcome outcome = ImportFile(host, archive);
    EXPECT_EQ(outcome.result, BCFConverter::ConversionError);
    EXPECT_FALSE(outcome.skipped);
    EXPECT_EQ(Describe(host), before);
    EXPECT_EQ(TagValues(host.GetEntrySet()->GetTagSetContainer()->GetStatusTagSet()),
              statuses);
  }
}

// The archive offers "Reopened" and "Deferred", but topic A uses only "Reopened". With permission
// 1092 and an own container both are added; otherwise at most the used one is. Where even that is
// not allowed, topic A is skipped and topic B is still merged.
TEST_F(ImportTest, TagSetsGrowByRightsAndOwnership) {
  std::unique_ptr<bcf30::BCF> root = NewRoot({}, {"Reopened", "Deferred"});
  bcf30::Topic& a = AddTopic(*root, kTopicA, "Uses a new status");
  ASSERT_TRUE(a.SetTopicStatus("Reopened"));
  (void)AddTopic(*root, kTopicB, "Uses known values");
  const fs::path archive = Write("rights.bcf", *root);
  struct Case {
    const char* name;
    bool cowork;
    bool permissions;       // of the tag-set operation, in Cowork
    short containerOwner;   // Cowork user id is 1
    bool permission1092;
    bool skipped;
    std::vector<std::string> statuses;
  } cases[] = {
      {"plain project, permission 1092", false, false, 1, true, false,
       {"Open", "Closed", "Reopened", "Deferred"}},
      {"plain project, no permission 1092", false, false, 1, false, false,
       {"Open", "Closed", "Reopened"}},
      {"plain project, container of another user", false, false, 2, true, false,
       {"Open", "Closed", "Reopened"}},
      {"Cowork without the permissions", true, false, 1, false, true,
       {"Open", "Closed"}},
      {"Cowork, container of another user", true, true, 2, false, true,
       {"Open", "Closed"}},
      {"Cowork with the permissions, own container", true, true, 1, false, false,
       {"Open", "Closed", "Reopened"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    demo::DemoHost host(false);
    host.options().mayExtendTagSets = c.permission1092;
    // A reference into the host's own entry set, so these settings have to be made before
    // ImportFile runs.
    ANX::MarkupEditabilityChecker& checker = *host.GetEntrySet()->GetHostChecker();
    checker.SetCoworkProject(c.cowork);
    checker.SetCoworkUserId(demo::kLeadArchitectId);
    if (c.permissions) checker.SetGrantedPermissions(ANX::GetIssueOperationPermissions(26));
    host.GetEntrySet()->GetTagSetContainer()->SetOwnerUser(c.containerOwner);
    const ImportOutcome outcome = ImportFile(host, archive);
    // A skipped topic does not fail the import; it shows only in the skipped flag and in the
    // shorter touched list.
    ASSERT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.skipped, c.skipped);
    EXPECT_EQ(outcome.touched.GetSize(), c.skipped ? 1u : 2u);
    EXPECT_EQ(TagValues(host.GetEntrySet()->GetTagSetContainer()->GetStatusTagSet()),
              c.statuses);
  }
}

TEST_F(ImportTest, NonzeroViewBuilderResultEndsTheImport) {
  demo::DemoHost host(false);
  host.options().viewBuilderResult = 42;
  ImportOutcome outcome;
  // A null reference as a marker: finding it alone afterwards shows that the failed import did not
  // write to the caller's list.
  outcome.touched.Push(STW::Ref<ANX::MarkupEntry>());
  outcome.result = BCFConverter::Import(
      PWY::Location(DemoArchive()), host.GetProject(), ImportMode::Silent, {}, {},
      host.Provider(), outcome.touched, host.GetContacts(), outcome.skipped);
  // The builder's number comes back unchanged, not as ConversionError.
  EXPECT_EQ(outcome.result, 42);
  EXPECT_EQ(outcome.touched.GetSize(), 1u);  // left as it was
  EXPECT_TRUE(outcome.touched[0].IsNull());
  // The first topic was merged up to its views, and the builder was asked
  // once.
  EXPECT_EQ(host.records().entryViews.size(), 1u);
  // The entry made before the failure stays in the project: the import stops there but undoes
  // nothing.
  EXPECT_EQ(host.GetEntries().GetSize(), 1u);
}

TEST_F(ImportTest, ProjectWithoutEntrySetChangesNothing) {
  demo::DemoHost host(false);
  STW::Ref<MDL::Project> other =
      STW::GetDatabase().Create<MDL::Project>(OV::UniString("Other"));
  STW::RefList<ANX::MarkupEntry> touched;
  // Starts as true so that the check for false shows it is reset even when the import fails early.
  bool skipped = true;
  EXPECT_EQ(BCFConverter::Import(PWY::Location(DemoArchive()), other,
                                 ImportMode::Interactive, {}, {}, host.Provider(),
                                 touched, host.GetContacts(), skipped),
            BCFConverter::ConversionError);
  EXPECT_FALSE(skipped);
  // Interactive without tables would normally ask the host, so an empty list shows that the import
  // gave up before that point.
  EXPECT_TRUE(host.records().requests.empty());
  // A null project must give the same error as one without an entry set.
  EXPECT_EQ(BCFConverter::Import(PWY::Location(DemoArchive()),
                                 STW::Ref<MDL::Project>(), ImportMode::Interactive,
                                 {}, {}, host.Provider(), touched,
                                 host.GetContacts(), skipped),
            BCFConverter::ConversionError);
  // The project was created directly in the database, so the test removes it itself. The checks
  // above are EXPECTs, which do not return early, so a failed one still lets this line run.
  STW::GetDatabase().Delete(other.GetId());
}

}  // namespace
}  // namespace kestrunetest
