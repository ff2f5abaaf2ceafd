#include "host/demo/DemoHost.h"

#include <cmath>
#include <cstdio>

#include "host/ANX/MarkupEntrySet.h"
#include "host/OV/Time.h"
#include "host/demo/DemoCallbacks.h"

namespace demo {

namespace {

void AddTags(const STW::Ref<ANX::TagSet>& set,
             std::initializer_list<const char*> values) {
  for (const char* value : values) {
    (void)ANX::TagSet::AddTag(OV::UniString(value), set);
  }
}

STW::ConstRef<MDL::GeneralElem> Element(const STW::RefList<MDL::GeneralElem>& e,
                                        size_t i) {
  return e[i];
}

}  // namespace

WSX::Camera RenderCamera() {
  WSX::Camera camera;
  camera.viewPoint = {25.0, -18.0, 14.0};
  camera.direction = {-0.6, 0.6, -0.5};
  camera.upVector = {0.0, 0.0, 1.0};
  camera.fieldOfView = 55.0;
  return camera;
}

WSX::Camera Entry1Camera() {
  WSX::Camera camera;
  camera.viewPoint = {12.5, -4.25, 1.6};
  camera.direction = {-0.8, 0.6, 0.0};
  camera.upVector = {0.0, 0.0, 1.0};
  camera.fieldOfView = 60.0;
  return camera;
}

OV::Array<WSX::ClipPlane> Entry1Planes() {
  return OV::Array<WSX::ClipPlane>{
      WSX::ClipPlane{{0.0, 0.0, 3.2}, {0.0, 0.0, 1.0}},
      WSX::ClipPlane{{8.0, 0.0, 0.0}, {-1.0, 0.0, 0.0}},
  };
}

WSX::Camera Entry2Camera() {
  WSX::Camera camera;
  camera.viewPoint = {5.0, 7.5, 20.0};
  camera.direction = {0.0, 0.0, -1.0};
  camera.upVector = {0.0, 1.0, 0.0};
  camera.viewToWorldScale = 50.0;
  return camera;
}

PXM::Image MakeImage(uint32_t width, uint32_t height, uint32_t seed) {
  auto pixels = std::make_shared<std::vector<uint8_t>>(
      static_cast<size_t>(width) * height * 4);
  uint8_t* p = pixels->data();
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // A sky over a floor, with a box in the middle: smooth areas and
      // edges, as a rendered view has.
      const bool box = x > width / 3 && x < 2 * width / 3 && y > height / 3 &&
                       y < 3 * height / 4;
      const bool floor = y > height * 3 / 5;
      uint8_t r, g, b;
      if (box) {
        r = static_cast<uint8_t>(150 + (seed * 37) % 90);
        g = static_cast<uint8_t>(90 + (x * 40) / width);
        b = 60;
      } else if (floor) {
        r = g = b = static_cast<uint8_t>(120 + ((x / 16 + y / 16) % 2) * 30);
      } else {
        r = static_cast<uint8_t>(90 + (y * 60) / height);
        g = static_cast<uint8_t>(140 + (y * 60) / height);
        b = static_cast<uint8_t>(200 + (seed % 5) * 10);
      }
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
      p += 4;
    }
  }
  return PXM::Image(width, height, std::move(pixels));
}

OVTime HostTime(const char* text) {
  OVTimeRecord record;
  if (std::sscanf(text, "%u-%u-%uT%u:%u:%u", &record.year, &record.month,
                  &record.day, &record.hour, &record.minute,
                  &record.second) != 6) {
    return 0;
  }
  return TIGetOVTime(record, true);
}

DemoHost::DemoHost(bool withEntries) {
  STW::Database& db = STW::GetDatabase();
  project_ = db.Create<MDL::Project>(OV::UniString(kProjectName));
  project_->SetOwnerUser(kLeadArchitectId);
  set_ = ANX::MarkupEntrySet::Create(project_);
  STW::Ref<ANX::TagSetContainer> container = db.Create<ANX::TagSetContainer>();
  container->SetOwnerUser(kLeadArchitectId);
  AddTags(container->GetTypeTagSet(), {"Error", "Warning", "Request"});
  AddTags(container->GetStatusTagSet(), {"Open", "Closed"});
  AddTags(container->GetPriorityTagSet(), {"High", "Normal"});
  set_->SetTagSetContainer(container);

  group3d_ = db.Create<WSViewGroup>(OV::UniString("3D"),
                                    WSViewGroup::Kind::Model3D);
  plan_group_ = db.Create<WSViewGroup>(OV::UniString("Floor plans"),
                                       WSViewGroup::Kind::Plan);
  for (const ElementDefinition& element : kElements) {
    elements_.Push(project_->AddElement(OV::UniString(element.name),
                                        GDM::IFCGuid(element.ifcGuid),
                                        GDM::IFCGuid(element.externalIfcGuid)));
  }
  using Contact = CWKC::Mailbox::UserContact;
  contacts_.Add(OV::UniString(kLeadArchitectGuid),
                OV::Ref<const Contact>::Make(OV::Guid(kLeadArchitectGuid),
                                             OV::UniString(kLeadArchitect)));
  contacts_.Add(OV::UniString(kSiteEngineerGuid),
                OV::Ref<const Contact>::Make(OV::Guid(kSiteEngineerGuid),
                                             OV::UniString(kSiteEngineer)));
  if (withEntries) AddDemoEntries();
}

DemoHost::~DemoHost() {
  STW::Database& db = STW::GetDatabase();
  db.Delete(set_.GetId());
  db.Delete(group3d_.GetId());
  db.Delete(plan_group_.GetId());
  db.Delete(project_.GetId());
}

STW::ConstRefList<ANX::MarkupEntry> DemoHost::GetEntries() const {
  STW::ConstRefList<ANX::MarkupEntry> entries;
  for (const STW::Ref<ANX::MarkupEntry>& entry : set_->GetEntries()) {
    entries.Push(entry);
  }
  return entries;
}

STW::Ref<ANX::MarkupEntry> DemoHost::FindEntry(const char* bcfId) const {
  const OV::Guid id(bcfId);
  for (const STW::Ref<ANX::MarkupEntry>& entry : set_->GetEntries()) {
    if (entry->GetIdForBCF() == id) return entry;
  }
  return STW::Ref<ANX::MarkupEntry>();
}

OV::UniString DemoHost::UserName(const OV::Guid& user) const {
  if (const auto* contact = contacts_.Get(user.ToString())) {
    if (!contact->IsNull()) return (*contact)->GetName();
  }
  return OV::UniString();
}

OV::Guid DemoHost::CurrentUserGuid() const {
  return OV::Guid(options_.currentUserId == kSiteEngineerId
                      ? kSiteEngineerGuid
                      : kLeadArchitectGuid);
}

BCFConverter::IOperationUtility& DemoHost::Utility() {
  if (utility_ == nullptr) utility_ = MakeUtility();
  return *utility_;
}

BCFConverter::IIfcIdOperation& DemoHost::IfcIds() {
  if (ifc_ids_ == nullptr) ifc_ids_ = MakeIfcIds();
  return *ifc_ids_;
}

BCFConverter::ICameraOperation& DemoHost::Cameras() {
  if (cameras_ == nullptr) cameras_ = MakeCameras(true);
  return *cameras_;
}

VDK::CaptureInterface& DemoHost::Capture() {
  if (capture_ == nullptr) capture_ = MakeCapture();
  return *capture_;
}

const BCFConverter::ConverterInterfaceProvider& DemoHost::Provider() {
  if (provider_ == nullptr) {
    provider_ = std::make_unique<DemoInterfaceProvider>(*this);
  }
  return *provider_;
}

std::unique_ptr<BCFConverter::IOperationUtility> DemoHost::MakeUtility() {
  return std::make_unique<DemoOperationUtility>(*this);
}

std::unique_ptr<BCFConverter::IIfcIdOperation> DemoHost::MakeIfcIds() {
  return std::make_unique<DemoIfcIdOperation>(*this);
}

std::unique_ptr<BCFConverter::ICameraOperation> DemoHost::MakeCameras(bool) {
  return std::make_unique<DemoCameraOperation>(*this);
}

std::unique_ptr<BCFConverter::IConversionFeedback> DemoHost::MakeFeedback() {
  return std::make_unique<DemoConversionFeedback>(*this);
}

std::unique_ptr<VDK::CaptureInterface> DemoHost::MakeCapture() {
  return std::make_unique<DemoCapture>(*this);
}

STW::Ref<VDK::CaptureData> DemoHost::MakeCaptureData(
    const STW::Ref<WSViewGroup>& group,
    const OV::Optional<WSX::Camera>& perspective,
    const OV::Optional<WSX::Camera>& orthogonal,
    const OV::Array<WSX::ClipPlane>& planes, ANX::ElementSet visible,
    const OV::Optional<PXM::Image>& image) {
  STW::Database& db = STW::GetDatabase();
  STW::Ref<WSX::ViewSetting> setting = db.Create<WSX::ViewSetting>();
  setting->SetPerspectiveCamera(perspective);
  setting->SetOrthogonalCamera(orthogonal);
  setting->SetClipPlanes(planes);
  STW::Ref<VDK::CaptureData> capture = db.Create<VDK::CaptureData>();
  capture->SetViewGroup(group);
  capture->SetViewSetting(setting);
  capture->SetVisibleElements(std::move(visible));
  capture->SetImage(image);
  return capture;
}

void DemoHost::AddDemoEntries() {
  const OV::Guid architect(kLeadArchitectGuid);
  const OV::Guid engineer(kSiteEngineerGuid);
  const OV::UniString architectName(kLeadArchitect);
  const OV::UniString engineerName(kSiteEngineer);
  const ANX::TagSetContainer& tags = *set_->GetTagSetContainer();
  const auto tag = [](const STW::Ref<ANX::TagSet>& set, const char* text) {
    return set->GetTagValueByString(OV::UniString(text));
  };
  const auto make = [&](const char* guid, const char* title, short owner,
                        const OV::Guid& creator, const OV::UniString& name) {
    STW::Ref<ANX::MarkupEntry> entry = ANX::MarkupEntrySet::CreateEntry(
        set_, OV::UniString(title), creator, name, owner);
    entry->SetGuid(OV::Guid(guid));
    return entry;
  };

  // 1: a 3D view with a perspective camera, two planes and two
  // highlighted elements; an image wider than a snapshot may be.
  STW::Ref<ANX::MarkupEntry> e1 = make(kEntry1Guid, "Wall too close to door",
                                       kLeadArchitectId, architect,
                                       architectName);
  e1->SetType(tag(tags.GetTypeTagSet(), "Error"));
  e1->SetStatus(tag(tags.GetStatusTagSet(), "Open"));
  e1->SetPriority(tag(tags.GetPriorityTagSet(), "High"));
  e1->SetCreationTime(HostTime("2024-03-05T14:07:09Z"));
  e1->SetLastModifier(engineer, engineerName);
  e1->SetModificationTime(HostTime("2024-03-06T08:30:00Z"));
  e1->SetDueDate(OV::Optional<OVTime>(HostTime("2024-04-01T12:00:00Z")));
  e1->SetDescription(
      OV::UniString("The wall stands 80 mm from the door frame."));
  e1->SetResponsiblesFromString(
      OV::UniString("Lead Architect;Site Engineer"), OV::UniString(";"));
  e1->AddLabel(OV::UniString("Architecture"));
  e1->AddLabel(OV::UniString("Structure"));
  e1->SetStage(OV::UniString("Design"));
  e1->SetReferenceLinks(OV::Array<OV::UniString>{
      OV::UniString("https://example.com/issues/wall-door")});
  ANX::ElementSet visible1{Element(elements_, 0), Element(elements_, 1),
                           Element(elements_, 2)};
  STW::Ref<ANX::EntryView> view1 = e1->AddEntryView(
      OV::Guid(kView1Guid),
      MakeCaptureData(group3d_, OV::Optional<WSX::Camera>(Entry1Camera()),
                  OV::Optional<WSX::Camera>(), Entry1Planes(), visible1,
                  OV::Optional<PXM::Image>(MakeImage(2000, 500, 1))));
  e1->AttachElement(ANX::kHighlightedComponentType, Element(elements_, 0),
                    view1);
  e1->AttachElement(ANX::kHighlightedComponentType, Element(elements_, 1),
                    view1);
  STW::Ref<ANX::EntryComment> c1 = ANX::MarkupEntry::AddComment(
      e1, architect, OV::UniString("Please check the clearance."), 1,
      OV::UniString(), OV::Guid(kComment1Guid), architectName,
      HostTime("2024-03-05T14:10:00Z"));
  c1->SetEntryView(view1);
  (void)ANX::MarkupEntry::AddComment(
      e1, engineer, OV::UniString("Clearance is 80 mm, needs 150 mm."), 1,
      OV::UniString(), OV::Guid(kComment2Guid), engineerName,
      HostTime("2024-03-06T08:30:00Z"));

  // 2: a child of 1 with a plan view (orthogonal camera).
  STW::Ref<ANX::MarkupEntry> e2 = make(kEntry2Guid, "Missing fire damper",
                                       kLeadArchitectId, architect,
                                       architectName);
  e2->SetType(tag(tags.GetTypeTagSet(), "Warning"));
  e2->SetStatus(tag(tags.GetStatusTagSet(), "Closed"));
  e2->SetCreationTime(HostTime("2024-03-07T09:00:00Z"));
  e2->SetModificationTime(HostTime("2024-03-07T09:15:00Z"));
  e2->SetLastModifier(engineer, engineerName);
  e2->SetParentEntry(e1);
  (void)e2->AddEntryView(
      OV::Guid(kView2Guid),
      MakeCaptureData(plan_group_, OV::Optional<WSX::Camera>(),
                  OV::Optional<WSX::Camera>(Entry2Camera()),
                  OV::Array<WSX::ClipPlane>(), ANX::ElementSet(),
                  OV::Optional<PXM::Image>(MakeImage(800, 600, 2))));
  (void)ANX::MarkupEntry::AddComment(
      e2, engineer, OV::UniString("Damper added in revision C."), 1,
      OV::UniString(), OV::Guid(kComment3Guid), engineerName,
      HostTime("2024-03-07T09:15:00Z"));

  // 3: no view, one highlighted element: the export renders a view.
  STW::Ref<ANX::MarkupEntry> e3 = make(kEntry3Guid, "Check slab opening",
                                       kLeadArchitectId, architect,
                                       architectName);
  e3->SetType(tag(tags.GetTypeTagSet(), "Request"));
  e3->SetStatus(tag(tags.GetStatusTagSet(), "Open"));
  e3->SetPriority(tag(tags.GetPriorityTagSet(), "Normal"));
  e3->SetCreationTime(HostTime("2024-03-08T10:00:00Z"));
  e3->SetModificationTime(HostTime("2024-03-08T10:00:00Z"));
  e3->SetResponsiblesFromString(OV::UniString("Site Engineer"),
                                OV::UniString(";"));
  e3->AttachElement(ANX::kHighlightedComponentType, Element(elements_, 2),
                    STW::Ref<ANX::EntryView>());

  // 4: created by the site engineer, owned by user 2; no view.
  STW::Ref<ANX::MarkupEntry> e4 = make(kEntry4Guid, "Handrail height",
                                       kSiteEngineerId, engineer, engineerName);
  e4->SetType(tag(tags.GetTypeTagSet(), "Request"));
  e4->SetStatus(tag(tags.GetStatusTagSet(), "Open"));
  e4->SetCreationTime(HostTime("2024-03-09T11:30:00Z"));
  e4->SetModificationTime(HostTime("2024-03-09T11:30:00Z"));
}

}  // namespace demo
