// Export: the version table, the failures that end an export, the views,
// and the entry fields, on the demo project changed per case.

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Kestrune/BCFConverter.h"
#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Text.h"
#include "host/OV/Assert.h"
#include "host/PXM/Image.h"
#include "host/demo/DemoCallbacks.h"
#include "tests/Kestrune/ConverterTestSupport.h"
#include "tests/support/TestSupport.h"

namespace kestrunetest {
namespace {

using BCFConverter::Version;

// Keeps the list's order and its duplicates; the tests compare both.
std::vector<std::string> IfcTexts(const bcf30::ComponentList& components) {
  std::vector<std::string> texts;
  for (const auto& c : components) {
    texts.push_back(bcfcommon::FormatIfcGuid(c->GetIfcGuid()));
  }
  return texts;
}

// Expects exactly one viewpoint, so that the first is also the one meant. The result points into
// root, which must outlive it.
const bcf30::VisualizationInfo& InfoOf(const bcf30::BCF& root, const char* topic) {
  const bcf30::Topic& t = *root.GetTopics().at(bcfcommon::ParseGuid(topic));
  EXPECT_EQ(t.GetViewpoints().size(), 1u);
  return *t.GetViewpoints().begin()->second->GetVisualizationInfo();
}

// Takes the first viewpoint without checking how many there are; the result lives as long as root.
const bcf30::Viewpoint& ViewpointOf(const bcf30::BCF& root, const char* topic) {
  const bcf30::Topic& t = *root.GetTopics().at(bcfcommon::ParseGuid(topic));
  return *t.GetViewpoints().begin()->second;
}

// Gives the live setting of the first view, so a change made through it is what the next export
// reads. The entry needs a view with capture data and a setting.
WSX::ViewSetting& SettingOf(const STW::Ref<ANX::MarkupEntry>& entry) {
  return *entry->GetEntryViews()[0]->GetCaptureDataOfEntryView()->GetViewSetting();
}

// The index means the same element in demo::kElements and in the host's GetElements(), which lets
// a test attach an element and expect its GUID.
std::string ElementIfc(size_t i) { return demo::kElements[i].ifcGuid; }

// Notes which camera operations the export asked.
class RecordingCameras : public demo::DemoCameraOperation {
 public:
  // Holds a reference to the caller's list, so the notes remain after this object is gone; the
  // list must outlive it.
  RecordingCameras(demo::DemoHost& host, std::vector<std::string>& calls)
      : DemoCameraOperation(host), calls_(calls) {}
  std::unique_ptr<BCFConverter::IOrthogonalCamera> GetOrthogonalCamera(
      const STW::ConstRef<VDK::CaptureData>& c) override {
    // Each override notes the call and then lets the demo class answer, so the exported archive is
    // the same as without recording.
    calls_.push_back("orthogonal");
    return DemoCameraOperation::GetOrthogonalCamera(c);
  }
  std::unique_ptr<BCFConverter::IPerspectiveCamera> GetPerspectiveCamera(
      const STW::ConstRef<WSX::ViewSetting>& s) override {
    calls_.push_back("perspective");
    return DemoCameraOperation::GetPerspectiveCamera(s);
  }
  std::vector<std::unique_ptr<BCFConverter::IClippingPlane>> GetClippingPlanes(
      const STW::ConstRef<WSX::ViewSetting>& s) override {
    calls_.push_back("planes");
    return DemoCameraOperation::GetClippingPlanes(s);
  }
  std::unique_ptr<BCFConverter::IOrthogonalCamera> GetOrthogonalCameraOfView(
      const STW::ConstRef<VDK::CaptureData>& c,
      const STW::ConstRef<WSX::ViewSetting>& s) override {
    calls_.push_back("orthogonal of view");
    // The plan view of the demo does have a setting, yet on this path the export passes a null
    // one.
    EXPECT_TRUE(s.IsNull());
    return DemoCameraOperation::GetOrthogonalCameraOfView(c, s);
  }
  std::vector<std::unique_ptr<BCFConverter::IClippingPlane>>
  GetClippingPlanesOfView(const STW::ConstRef<VDK::CaptureData>& c) override {
    calls_.push_back("planes of view");
    return DemoCameraOperation::GetClippingPlanesOfView(c);
  }

 private:
  std::vector<std::string>& calls_;
};

class RecordingHost : public demo::DemoHost {
 public:
  explicit RecordingHost(bool withEntries) : DemoHost(withEntries) {}
  // Ignores its argument: the recorder is installed whatever kind of cameras was asked for.
  std::unique_ptr<BCFConverter::ICameraOperation> MakeCameras(bool) override {
    return std::make_unique<RecordingCameras>(*this, cameraCalls);
  }
  std::vector<std::string> cameraCalls;
};

class ExportTest : public testing::Test {
 protected:
  fs::path Target(const char* name) const { return dir_.path() / name; }

  // Exports the host and reads the archive back.
  std::unique_ptr<bcf30::BCF> ExportAndRead(demo::DemoHost& host,
                                            bool useExternalIds = false) {
    const fs::path target = Target("export.bcf");
    // A file left by an earlier export of the same test could otherwise be read back as the result
    // of this one.
    fs::remove(target);
    EXPECT_EQ(ExportAll(host, target, Version::BCF30, useExternalIds), 0);
    return ReadModel(target);
  }

  // The fixture is built anew for each test, so file names can repeat between tests.
  bcftest::TempDir dir_;
};

TEST_F(ExportTest, VersionsGoToTheWriterAndAreRecorded) {
  // A case without a writer version stands for a number that is no BCF version, such as 1234; the
  // cast below still makes a Version of it.
  struct Case {
    int number;
    std::optional<bcf30::Version> writer;
  } cases[] = {
      {1000, bcf30::Version::BCF10}, {2000, bcf30::Version::BCF20},
      {2100, bcf30::Version::BCF21}, {3000, bcf30::Version::BCF30},
      {1234, std::nullopt},          {0, std::nullopt},
  };
  std::unique_ptr<bcf30::Writer> writer = bcf30::Writer::Create();
  // The writer is asked with this small model whether it can write a version, so the expected
  // outcome follows the writer and not a list kept here. The comparison below relies on the order
  // of WriteStatus, with the successful values up to PartiallyWritten.
  std::unique_ptr<bcf30::BCF> probe = NewRoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    demo::DemoHost host(true);
    // A file name per number, so the check for an absent file cannot be upset by an earlier case.
    const fs::path target = Target(("v" + std::to_string(c.number) + ".bcf").c_str());
    // The log is global and already holds events of earlier exports; exactly one more is expected,
    // also when the export fails.
    const size_t events = UsageEvents().size();
    const int result = ExportAll(host, target, static_cast<Version>(c.number));
    const auto usage = UsageEvents();
    ASSERT_EQ(usage.size(), events + 1);
    EXPECT_EQ(usage.back(), std::make_pair(1u, static_cast<uint32_t>(c.number)));
    // The version is the writer's to write, or to refuse.
    const bool written =
        c.writer && writer->Serialize(*probe, *c.writer).status <=
                        bcf30::WriteStatus::PartiallyWritten;
    if (!written) {
      EXPECT_EQ(result, BCFConverter::ConversionError);
      EXPECT_FALSE(fs::exists(target));
      // An unknown number has to fail before any view is rendered. A known version that the writer
      // refuses may fail later, so no such demand is made for it.
      if (!c.writer) {
        EXPECT_EQ(host.records().captures, 0u);
      }
      continue;
    }
    EXPECT_EQ(result, 0);
    const bcf30::VersionResult version =
        bcf30::Reader::Create()->GetVersion(bcftest::ReadBytes(target));
    EXPECT_EQ(version.version, c.writer);
  }
}

TEST_F(ExportTest, FailuresWriteNothingAndLeaveNoCapture) {
  struct Case {
    const char* name;
    // Looked for as text in the assert report, so rewording the condition in the converter breaks
    // the case.
    const char* check;  // the condition reported
    std::function<void(demo::DemoHost&)> change;
  } cases[] = {
      {"blank title", "topic != nullptr",
       [](demo::DemoHost& h) {
         h.FindEntry(demo::kEntry2Guid)->SetName(OV::UniString(" \t"));
       }},
      {"status not in the tag sets", "topic != nullptr",
       [](demo::DemoHost& h) {
         STW::Ref<ANX::TagSet> other =
             STW::GetDatabase().Create<ANX::TagSet>(OV::UniString("Other"));
         (void)ANX::TagSet::AddTag(OV::UniString("Reviewed"), other);
         // A value of a set that is not the entry set's.
         h.FindEntry(demo::kEntry4Guid)
             ->SetStatus(other->GetTagValueByString(OV::UniString("Reviewed")));
       }},
      {"highlighted element without IFC GUID", "component != nullptr",
       [](demo::DemoHost& h) {
         // Both of its IFC GUIDs are empty, so no component can be made for it. It is attached to
         // the entry and not to a view.
         STW::Ref<MDL::GeneralElem> bare = h.GetProject()->AddElement(
             OV::UniString("bare"), GDM::IFCGuid(), GDM::IFCGuid());
         h.FindEntry(demo::kEntry3Guid)
             ->AttachElement(ANX::kHighlightedComponentType, bare,
                             STW::Ref<ANX::EntryView>());
       }},
      {"nil IFC project", "fileReference != nullptr",
       [](demo::DemoHost& h) { h.options().ifcProject = OV::NULLGuid; }},
      {"field of view of 180 degrees", "fieldOfView > 0 && fieldOfView < 180",
       [](demo::DemoHost& h) {
         WSX::ViewSetting& setting = SettingOf(h.FindEntry(demo::kEntry1Guid));
         WSX::Camera camera = setting.GetPerspectiveCamera().Get();
         // The upper bound is exclusive, so 180 itself is already refused while 179 would pass.
         camera.fieldOfView = 180.0;
         setting.SetPerspectiveCamera(camera);
       }},
      {"blank creator", "topic != nullptr",
       [](demo::DemoHost& h) {
         STW::Ref<ANX::MarkupEntry> e = h.FindEntry(demo::kEntry4Guid);
         // The creator's Guid stays; the blank name alone must make the topic fail.
         e->SetCreator(e->GetCreatorGuid(), OV::UniString(""));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host per case, as each change would otherwise add to the ones before.
    demo::DemoHost host(true);
    c.change(host);
    const fs::path absent = Target("absent.bcf");
    // Two targets show two things: a failed export creates no file, and it leaves the content of a
    // file that was there.
    const fs::path existing = Target("existing.bcf");
    bcftest::WriteBytes(existing, bcftest::AsBytes("old archive"));
    (void)OV::TakeAssertReports();
    // Counted after the change, because some changes create database objects themselves, such as
    // the extra tag set or the bare element.
    const size_t objects = ObjectCount();
    EXPECT_EQ(ExportAll(host, absent), BCFConverter::ConversionError);
    EXPECT_EQ(ExportAll(host, existing), BCFConverter::ConversionError);
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_EQ(bcftest::AsText(bcftest::ReadBytes(existing)), "old archive");
    // A capture made for an entry without views is gone again.
    EXPECT_EQ(ObjectCount(), objects);
    const std::vector<std::string> reports = OV::TakeAssertReports();
    // One report for each of the two exports, so a failure is reported once and the export stops
    // there. ASSERT guards the indexing that follows.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Kestrune/BCFConverter"), std::string::npos);
    EXPECT_NE(reports[0].find(c.check), std::string::npos) << reports[0];
  }
}

// One demo entry has no view, so the export renders one for it. The counter proves that the
// capture was made, the unchanged object count that it was removed.
TEST_F(ExportTest, RenderedViewLeavesNoCaptureBehind) {
  demo::DemoHost host(true);
  const size_t objects = ObjectCount();
  ASSERT_EQ(ExportAll(host, Target("demo.bcf")), 0);
  EXPECT_EQ(host.records().captures, 1u);
  EXPECT_EQ(ObjectCount(), objects);
}

TEST_F(ExportTest, EmptyListWritesTheProjectAlone) {
  demo::DemoHost host(true);
  const fs::path target = Target("empty.bcf");
  // Calls Export directly, since ExportAll passes on the host's full list.
  ASSERT_EQ(BCFConverter::Export(STW::ConstRefList<ANX::MarkupEntry>(),
                                 PWY::Location(target), Version::BCF30, false,
                                 host.Utility(), host.IfcIds(), host.Cameras(),
                                 host.Capture()),
            0);
  const std::unique_ptr<bcf30::BCF> root = ReadModel(target);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->GetTopics().empty());
  EXPECT_EQ(root->GetProject()->GetProjectId(), demo::kProjectId);
  // No entry, no entry set: no list has values.
  for (const auto* list : {&root->GetUsers(), &root->GetTopicTypes(),
                           &root->GetTopicStatuses(), &root->GetStages()}) {
    // A list that is missing and one without values are equally good here.
    EXPECT_TRUE(*list == nullptr || (*list)->GetValues().empty());
  }
}

TEST_F(ExportTest, ProjectIdAndNameAreUtf8) {
  // The last letter of the second name is a literal of its own because a hex escape takes in every
  // hex digit after it: "\xBCd" would be read as one escape.
  struct Case {
    const char* id;
    const char* name;
    const char* wantId;
  } cases[] = {
      {"demo-project", demo::kProjectName, "demo-project"},
      // Outside Latin-1 as well.
      {"Projekt \xE2\x82\xAC", "B\xC3\xBCro \xE2\x82\xAC S\xC3\xBC" "d",
       "Projekt \xE2\x82\xAC"},
      // Without an id the name serves as both.
      {"", "B\xC3\xBCrohaus", "B\xC3\xBCrohaus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    demo::DemoHost host(true);
    host.options().projectId = OV::UniString(c.id);
    host.options().projectName = OV::UniString(c.name);
    const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetProject()->GetProjectId(), c.wantId);
    EXPECT_EQ(root->GetProject()->GetName(), std::string(c.name));
    // The project name is used once more as the file name of the topic's first file reference, so
    // it has to keep its encoding there too.
    EXPECT_EQ(root->GetTopics().begin()->second->GetFiles()[0]->GetFilename(),
              std::string(c.name));
  }
}

TEST_F(ExportTest, EntriesSharingABcfIdExportTheFirst) {
  demo::DemoHost host(true);
  // The external id takes the place of the entry's own, so entries 3 and 4 now ask for one topic.
  // Four entries give three topics, and the title shows that the earlier entry won.
  host.FindEntry(demo::kEntry4Guid)->SetExternalId(OV::Guid(demo::kEntry3Guid));
  const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetTopics().size(), 3u);
  EXPECT_EQ(root->GetTopics().at(bcfcommon::ParseGuid(demo::kEntry3Guid))->GetTitle(),
            "Check slab opening");
}

TEST_F(ExportTest, CommentAuthorsAsTheHostWritesThemAreUsers) {
  demo::DemoHost host(true);
  // The host now gives another author than the one stored with the comments. The user list has to
  // be filled from that answer, or the comments would name a user it lacks.
  host.options().commentAuthorOverride = OV::UniString("Reviewer");
  const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetUsers()->GetValues().count("Reviewer"), 1u);
  for (const auto& [guid, topic] : root->GetTopics()) {
    for (const auto& [key, comment] : topic->GetComments()) {
      EXPECT_EQ(comment->GetAuthor(), "Reviewer");
      EXPECT_EQ(comment->GetModifiedAuthor(), std::string("Reviewer"));
    }
  }
}

TEST_F(ExportTest, BlankPeopleAndTextsAreLeftOut) {
  demo::DemoHost host(true);
  STW::Ref<ANX::MarkupEntry> e4 = host.FindEntry(demo::kEntry4Guid);
  // The fields get different kinds of blank, from empty to spaces and a line break, since all of
  // them must count as no value.
  e4->SetLastModifier(OV::NULLGuid, OV::UniString("  "));
  e4->AddResponsible(OV::UniString(" "));
  e4->AddLabel(OV::UniString(""));
  e4->SetReferenceLinks(OV::Array<OV::UniString>{OV::UniString(" ")});
  e4->SetDescription(OV::UniString("\n"));
  e4->SetStage(OV::UniString(" "));
  (void)ANX::MarkupEntry::AddComment(e4, OV::Guid(demo::kSiteEngineerGuid),
                                     OV::UniString(" "), 1, OV::UniString(),
                                     OV::Guid::Generate(),
                                     OV::UniString(demo::kSiteEngineer), 100);
  const fs::path target = Target("blank.bcf");
  ASSERT_EQ(ExportAll(host, target), 0);
  // Needs both the schema folder and xmllint. Without them the test still runs, with the checks on
  // the model below alone.
  if (std::optional<fs::path> conformance = bcftest::ConformanceDir();
      conformance && bcftest::HaveXmllint()) {
    EXPECT_EQ(ValidateArchive(target, *conformance / "schemas/3.0"), "");
  }
  const std::unique_ptr<bcf30::BCF> root = ReadModel(target);
  const bcf30::Topic& t4 = *root->GetTopics().at(bcfcommon::ParseGuid(demo::kEntry4Guid));
  EXPECT_FALSE(t4.GetModifiedAuthor().has_value());
  EXPECT_FALSE(t4.GetAssignedTo().has_value());
  EXPECT_TRUE(t4.GetLabels().empty());
  EXPECT_TRUE(t4.GetReferenceLinks().empty());
  EXPECT_FALSE(t4.GetDescription().has_value());
  EXPECT_FALSE(t4.GetStage().has_value());
  // The comment itself survives; just its blank text is dropped.
  ASSERT_EQ(t4.GetComments().size(), 1u);
  EXPECT_FALSE(t4.GetComments().begin()->second->GetComment().has_value());
  // The blank modifier and the blank responsible must not reach the user list either.
  for (const std::string& user : root->GetUsers()->GetValues()) {
    EXPECT_FALSE(bcfcommon::IsBlank(user)) << "blank user";
  }
}

TEST_F(ExportTest, ExternalIdsWhereTheHostHasThem) {
  // With true the wall is written with its external GUID and the door falls back to its plain one,
  // so the selection has two components either way.
  for (bool useExternalIds : {false, true}) {
    SCOPED_TRACE(useExternalIds);
    demo::DemoHost host(true);
    const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host, useExternalIds);
    ASSERT_NE(root, nullptr);
    const bcf30::VisualizationInfo& info = InfoOf(*root, demo::kEntry1Guid);
    // The wall has an external GUID, the door has none.
    EXPECT_EQ(IfcTexts(info.GetSelection()),
              (std::vector<std::string>{
                  useExternalIds ? demo::kElements[0].externalIfcGuid
                                 : demo::kElements[0].ifcGuid,
                  demo::kElements[1].ifcGuid}));
  }
}

TEST_F(ExportTest, ViewsTakeCamerasByTheirKind) {
  struct Case {
    const char* name;
    std::function<void(RecordingHost&)> change;
    const char* entry;
    // Compared whole, order included. The 3D path asks for the orthogonal camera, then the
    // perspective one, then the planes; the plan path uses the two "of view" calls.
    std::vector<std::string> calls;
    bool perspective;
    // True only for the untouched plan view: once a 3D camera is used the orthogonal one is not
    // written, even if the setting has both.
    bool orthogonal;
    size_t planes;
    bool defaultVisibility;
  } cases[] = {
      {"3D view", [](RecordingHost&) {}, demo::kEntry1Guid,
       {"orthogonal", "perspective", "planes"}, true, false, 2, false},
      {"3D view with both cameras: the perspective one stays",
       [](RecordingHost& h) {
         SettingOf(h.FindEntry(demo::kEntry1Guid))
             .SetOrthogonalCamera(demo::Entry2Camera());
       },
       demo::kEntry1Guid, {"orthogonal", "perspective", "planes"}, true, false, 2,
       false},
      {"plan view", [](RecordingHost&) {}, demo::kEntry2Guid,
       {"orthogonal of view", "planes of view"}, false, true, 0, true},
      {"plan view with a 3D camera",
       [](RecordingHost& h) {
         // Sends the plan view down the 3D path. Its default visibility stays true, so that
         // depends on the kind of view and not on the camera used.
         h.options().has3DCamera = true;
         WSX::ViewSetting& s = SettingOf(h.FindEntry(demo::kEntry2Guid));
         s.SetPerspectiveCamera(demo::Entry1Camera());
         s.SetClipPlanes(demo::Entry1Planes());
       },
       demo::kEntry2Guid, {"orthogonal", "perspective", "planes"}, true, false, 2,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost full(true);
    c.change(full);
    // Only the one entry, so that the calls are its own.
    STW::ConstRefList<ANX::MarkupEntry> one;
    one.Push(full.FindEntry(c.entry));
    const fs::path target = Target("view.bcf");
    ASSERT_EQ(BCFConverter::Export(one, PWY::Location(target), Version::BCF30,
                                   false, full.Utility(), full.IfcIds(),
                                   full.Cameras(), full.Capture()),
              0);
    EXPECT_EQ(full.cameraCalls, c.calls);
    const std::unique_ptr<bcf30::BCF> root = ReadModel(target);
    const bcf30::VisualizationInfo& info = InfoOf(*root, c.entry);
    EXPECT_EQ(info.GetPerspectiveCamera() != nullptr, c.perspective);
    EXPECT_EQ(info.GetOrthogonalCamera() != nullptr, c.orthogonal);
    EXPECT_EQ(info.GetClippingPlanes().size(), c.planes);
    ASSERT_NE(info.GetVisibility(), nullptr);
    EXPECT_EQ(info.GetVisibility()->GetDefaultVisibility(), c.defaultVisibility);
    // Where everything is visible by default there is nothing to list.
    if (c.defaultVisibility) {
      EXPECT_TRUE(info.GetVisibility()->GetExceptions().empty());
    }
  }
}

// The default visibility of this view is false, so the exceptions are what is shown. Visible are
// elements 0, 1 and 2; without 2, which is out of the model, and with the selected 3 that leaves
// 0, 1 and 3.
TEST_F(ExportTest, ExceptionsAreTheVisibleInModelAndTheSelected) {
  demo::DemoHost host(true);
  const STW::Ref<ANX::MarkupEntry> e1 = host.FindEntry(demo::kEntry1Guid);
  // The slab is visible but no longer in the model; the handrail is
  // highlighted without a view, so every view selects it, visible or not.
  e1->SetElementsOutOfModel(ANX::ElementSet{host.GetElements()[2]});
  e1->AttachElement(ANX::kHighlightedComponentType, host.GetElements()[3],
                    STW::Ref<ANX::EntryView>());
  const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host);
  const bcf30::VisualizationInfo& info = InfoOf(*root, demo::kEntry1Guid);
  EXPECT_EQ(IfcTexts(info.GetSelection()),
            (std::vector<std::string>{ElementIfc(0), ElementIfc(1), ElementIfc(3)}));
  EXPECT_EQ(IfcTexts(info.GetVisibility()->GetExceptions()),
            (std::vector<std::string>{ElementIfc(0), ElementIfc(1), ElementIfc(3)}));
}

// Answers the wall's IFC GUID with the door's from the second question on.
class ChangingIfcIds : public demo::DemoIfcIdOperation {
 public:
  using DemoIfcIdOperation::DemoIfcIdOperation;
  void GetIfcGuids(const STW::ConstRef<MDL::GeneralElem>& element,
                   GDM::IFCGuid& ifcGuid, GDM::IFCGuid& externalIfcGuid) override {
    DemoIfcIdOperation::GetIfcGuids(element, ifcGuid, externalIfcGuid);
    // The element is compared first, so just questions about the wall are counted. The first sees
    // 0 and keeps the real GUID, the second sees 1 and gets the door's.
    if (element == host_.GetElements()[0] && wallAsked_++ > 0) {
      ifcGuid = GDM::IFCGuid(demo::kElements[1].ifcGuid);
    }
  }

 private:
  // Counts per operation object, and the host makes a new one whenever its factory is called.
  int wallAsked_ = 0;
};

class ChangingIfcIdsHost : public demo::DemoHost {
 public:
  ChangingIfcIdsHost() : DemoHost(true) {}
  std::unique_ptr<BCFConverter::IIfcIdOperation> MakeIfcIds() override {
    return std::make_unique<ChangingIfcIds>(*this);
  }
};

// A component is made once per element, but each time from what the host
// answers then.
TEST_F(ExportTest, ComponentsFollowTheHostsAnswers) {
  ChangingIfcIdsHost host;
  const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host);
  ASSERT_NE(root, nullptr);
  const bcf30::VisualizationInfo& info = InfoOf(*root, demo::kEntry1Guid);
  // The selection is made from the first answers, so the wall still has its own GUID.
  EXPECT_EQ(IfcTexts(info.GetSelection()),
            (std::vector<std::string>{ElementIfc(0), ElementIfc(1)}));
  // The visible wall, door and slab are asked about again and the wall now answers with the door's
  // GUID: 1, 1, 2. The repeated GUID stays, so duplicates are told by element and not by GUID.
  EXPECT_EQ(IfcTexts(info.GetVisibility()->GetExceptions()),
            (std::vector<std::string>{ElementIfc(1), ElementIfc(1), ElementIfc(2)}));
  for (const auto& component : info.GetVisibility()->GetExceptions()) {
    EXPECT_EQ(component->GetOriginatingSystem(),
              std::optional<std::string>(demo::kOriginatingSystem));
    EXPECT_TRUE(component->GetAuthoringToolId().has_value());
  }
}

// The entry that loses its BCF id to an earlier one is still converted
// with its views, then dropped; so is a second view of one Guid.
TEST_F(ExportTest, SecondEntriesAndViewsOfAGuidAreDropped) {
  demo::DemoHost host(true);
  const STW::Ref<ANX::MarkupEntry> e1 = host.FindEntry(demo::kEntry1Guid);
  const STW::Ref<ANX::MarkupEntry> e2 = host.FindEntry(demo::kEntry2Guid);
  // Entry 2 now competes with entry 1 for one topic. The view added below competes in the same way
  // with the first view of entry 1, and differs from it in camera, elements and image size so that
  // the checks can tell them apart.
  e2->SetExternalId(OV::Guid(demo::kEntry1Guid));
  (void)e1->AddEntryView(
      OV::Guid(demo::kView1Guid),
      host.MakeCaptureData(host.GetPlanGroup(), OV::Optional<WSX::Camera>(),
                           OV::Optional<WSX::Camera>(demo::Entry2Camera()),
                           OV::Array<WSX::ClipPlane>(), ANX::ElementSet(),
                           OV::Optional<PXM::Image>(demo::MakeImage(40, 30, 3))));
  const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetTopics().size(), 3u);
  const bcf30::Topic& t1 =
      *root->GetTopics().at(bcfcommon::ParseGuid(demo::kEntry1Guid));
  EXPECT_EQ(t1.GetTitle(), "Wall too close to door");
  const bcf30::VisualizationInfo& info = InfoOf(*root, demo::kEntry1Guid);
  // The first view of the Guid: the 3D one with its camera and selection.
  EXPECT_NE(info.GetPerspectiveCamera(), nullptr);
  EXPECT_EQ(IfcTexts(info.GetSelection()),
            (std::vector<std::string>{ElementIfc(0), ElementIfc(1)}));
  const std::optional<std::vector<uint8_t>> snapshot =
      ViewpointOf(*root, demo::kEntry1Guid).GetSnapshot();
  // The snapshot is dereferenced next, so the test must stop here if there is none.
  ASSERT_TRUE(snapshot.has_value());
  Rasterly::NativeImage image;
  ASSERT_EQ(Rasterly::NativeImage::Decode(snapshot->data(), snapshot->size(), image), 0);
  // The second view's image is 40 wide, so that width would mean the wrong view was kept.
  EXPECT_EQ(image.GetWidth(), 1500u);
}

// If either side exceeds 1500, both become 1500 and the proportions are lost: 2000x500 and 40x3000
// both end as 1500x1500, the narrow one being widened. 1500x1500 is still untouched, 1500x1501 is
// the first size that is not.
TEST_F(ExportTest, SnapshotsLongerThan1500AreSqueezed) {
  struct Case {
    uint32_t width, height, wantWidth, wantHeight;
  } cases[] = {
      {2000, 500, 1500, 1500}, {1500, 1500, 1500, 1500},
      {1500, 1501, 1500, 1500}, {800, 600, 800, 600}, {40, 3000, 1500, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    demo::DemoHost host(true);
    const PXM::Image image = demo::MakeImage(c.width, c.height, 4);
    host.FindEntry(demo::kEntry2Guid)
        ->GetEntryViews()[0]
        ->GetCaptureDataOfEntryView()
        ->SetImage(image);
    const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host);
    const bcf30::Viewpoint& viewpoint = ViewpointOf(*root, demo::kEntry2Guid);
    EXPECT_EQ(viewpoint.GetSnapshotFormat(), bcf30::kSnapshotFormatPng);
    // value() throws if the snapshot is missing, which ends the test as a failure.
    const std::vector<uint8_t> png = viewpoint.GetSnapshot().value();
    EXPECT_EQ(PngSize(png), std::make_pair(c.wantWidth, c.wantHeight));
    // PNG is lossless, so an image that was not resized must come back byte for byte. Resized ones
    // are checked by size alone.
    if (c.width == c.wantWidth && c.height == c.wantHeight) {
      // Not resized: the very pixels.
      Rasterly::NativeImage decoded;
      ASSERT_EQ(Rasterly::NativeImage::Decode(png.data(), png.size(), decoded), 0);
      EXPECT_EQ(*decoded.GetPixels(), *image.GetPixels());
    }
  }
}

TEST_F(ExportTest, ViewWithoutImageOrSettingExportsWhatThereIs) {
  demo::DemoHost host(true);
  const STW::Ref<ANX::MarkupEntry> e2 = host.FindEntry(demo::kEntry2Guid);
  // A reference to the capture the entry holds, so both changes below reach the export.
  VDK::CaptureData& capture = *e2->GetEntryViews()[0]->GetCaptureDataOfEntryView();
  capture.SetImage(OV::Optional<PXM::Image>());
  capture.SetViewSetting(STW::Ref<WSX::ViewSetting>());
  const std::unique_ptr<bcf30::BCF> root = ExportAndRead(host);
  const bcf30::Viewpoint& viewpoint = ViewpointOf(*root, demo::kEntry2Guid);
  // The viewpoint is still written, without snapshot and cameras; missing parts do not make the
  // export fail.
  EXPECT_FALSE(viewpoint.GetSnapshot().has_value());
  const bcf30::VisualizationInfo& info = *viewpoint.GetVisualizationInfo();
  EXPECT_EQ(info.GetOrthogonalCamera(), nullptr);
  EXPECT_EQ(info.GetPerspectiveCamera(), nullptr);
  // The default visibility stays that of a plan view although its setting is gone.
  EXPECT_TRUE(info.GetVisibility()->GetDefaultVisibility());
}

}  // namespace
}  // namespace kestrunetest
