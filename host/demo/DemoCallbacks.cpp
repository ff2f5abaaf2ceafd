#include "host/demo/DemoCallbacks.h"

#include <utility>

#include "host/ANX/MarkupEntrySet.h"
#include "host/PXM/Image.h"

namespace demo {

namespace {

BCFConverter::Point3D ToPoint(const WSX::Vector3& v) {
  return BCFConverter::Point3D{v.x, v.y, v.z};
}

WSX::Vector3 ToVector(const BCFConverter::Point3D& p) {
  return WSX::Vector3{p.x, p.y, p.z};
}

class HostOrthogonalCamera : public BCFConverter::IOrthogonalCamera {
 public:
  explicit HostOrthogonalCamera(const WSX::Camera& camera) : camera_(camera) {}
  BCFConverter::Point3D GetCameraUpVector() const override {
    return ToPoint(camera_.upVector);
  }
  BCFConverter::Point3D GetCameraDirection() const override {
    return ToPoint(camera_.direction);
  }
  BCFConverter::Point3D GetCameraViewPoint() const override {
    return ToPoint(camera_.viewPoint);
  }
  double GetViewToWorldScale() const override {
    return camera_.viewToWorldScale;
  }

 private:
  WSX::Camera camera_;
};

class HostPerspectiveCamera : public BCFConverter::IPerspectiveCamera {
 public:
  explicit HostPerspectiveCamera(const WSX::Camera& camera) : camera_(camera) {}
  BCFConverter::Point3D GetCameraUpVector() const override {
    return ToPoint(camera_.upVector);
  }
  BCFConverter::Point3D GetCameraDirection() const override {
    return ToPoint(camera_.direction);
  }
  BCFConverter::Point3D GetCameraViewPoint() const override {
    return ToPoint(camera_.viewPoint);
  }
  double GetFieldOfView() const override { return camera_.fieldOfView; }

 private:
  WSX::Camera camera_;
};

class HostClippingPlane : public BCFConverter::IClippingPlane {
 public:
  explicit HostClippingPlane(const WSX::ClipPlane& plane) : plane_(plane) {}
  BCFConverter::Point3D GetLocation() const override {
    return ToPoint(plane_.location);
  }
  BCFConverter::Point3D GetDirection() const override {
    return ToPoint(plane_.normal);
  }

 private:
  WSX::ClipPlane plane_;
};

std::vector<std::unique_ptr<BCFConverter::IClippingPlane>> PlanesOf(
    const WSX::ViewSetting* setting) {
  std::vector<std::unique_ptr<BCFConverter::IClippingPlane>> planes;
  if (setting == nullptr) return planes;
  for (const WSX::ClipPlane& plane : setting->GetClipPlanes()) {
    planes.push_back(std::make_unique<HostClippingPlane>(plane));
  }
  return planes;
}

const WSX::ViewSetting* SettingOf(const STW::ConstRef<VDK::CaptureData>& capture) {
  const VDK::CaptureData* data = capture.Get();
  return data != nullptr ? data->GetViewSetting().Get() : nullptr;
}

std::unique_ptr<BCFConverter::IOrthogonalCamera> OrthogonalOf(
    const WSX::ViewSetting* setting) {
  if (setting == nullptr || !setting->GetOrthogonalCamera().HasValue()) {
    return nullptr;
  }
  return std::make_unique<HostOrthogonalCamera>(
      setting->GetOrthogonalCamera().Get());
}

WSX::Camera ReadCamera(BCFConverter::Point3D viewPoint,
                       BCFConverter::Point3D direction,
                       BCFConverter::Point3D upVector) {
  WSX::Camera camera;
  camera.viewPoint = ToVector(viewPoint);
  camera.direction = ToVector(direction);
  camera.upVector = ToVector(upVector);
  return camera;
}

}  // namespace

OV::UniString DemoOperationUtility::GetCommentAuthor(
    const STW::ConstRef<ANX::EntryComment>& comment) {
  if (host_.options().commentAuthorOverride) {
    return *host_.options().commentAuthorOverride;
  }
  return comment->GetAuthor();
}

bool DemoOperationUtility::Is3DViewGroup(
    const STW::ConstRef<WSViewGroup>& group) {
  const WSViewGroup* g = group.Get();
  return g != nullptr && g->GetKind() == WSViewGroup::Kind::Model3D;
}

bool DemoOperationUtility::Has3DCamera(const STW::ConstRef<WSViewGroup>&) {
  return host_.options().has3DCamera;
}

OV::Guid DemoOperationUtility::GetCurrentUserGuid() {
  return host_.CurrentUserGuid();
}

short DemoOperationUtility::GetCurrentUserId() {
  return host_.options().currentUserId;
}

bool DemoOperationUtility::HasPermission(int permission) {
  return permission == 1092 && host_.options().mayExtendTagSets;
}

OV::UniString DemoOperationUtility::GetProjectName(bool) {
  return host_.options().projectName;
}

OV::UniString DemoOperationUtility::GetProjectId() {
  return host_.options().projectId;
}

OV::UniString DemoOperationUtility::GetOriginatingSystem() {
  return OV::UniString(kOriginatingSystem);
}

STW::Ref<ANX::MarkupEntry> DemoOperationUtility::CreateMarkupEntry(
    const ANX::IMarkupEditabilityChecker*, STW::Ref<ANX::MarkupEntrySet> set,
    STW::Ref<ANX::MarkupEntry>, const OV::UniString& title,
    const OV::Guid& creator, bool) {
  return ANX::MarkupEntrySet::CreateEntry(set, title, creator,
                                          host_.UserName(creator),
                                          host_.options().currentUserId);
}

void DemoIfcIdOperation::GetIfcProjectGuid(GDM::IFCGuid& project) {
  project = GDM::IFCGuid(host_.options().ifcProject);
}

void DemoIfcIdOperation::GetIfcGuids(
    const STW::ConstRef<MDL::GeneralElem>& element, GDM::IFCGuid& ifcGuid,
    GDM::IFCGuid& externalIfcGuid) {
  if (const MDL::GeneralElem* e = element.Get()) {
    ifcGuid = e->GetIfcGuid();
    externalIfcGuid = e->GetExternalIfcGuid();
  }
}

int DemoIfcIdOperation::FindElements(
    const GDM::IFCGuid* ifcGuid, const GDM::IFCGuid* externalIfcGuid,
    OV::Array<STW::ConstRef<MDL::GeneralElem>>& elements) {
  const MDL::Project* project = host_.GetProject().Get();
  if (project == nullptr) return 1;
  if (ifcGuid != nullptr) {
    project->FindByIfcGuid(*ifcGuid, elements);
  } else if (externalIfcGuid != nullptr) {
    project->FindByExternalIfcGuid(*externalIfcGuid, elements);
  }
  return 0;
}

int DemoCameraOperation::CreateEntryViews(
    STW::Ref<ANX::MarkupEntry> entry,
    BCFConverter::IVisualizationDescriptor& descriptor,
    BCFConverter::IElementQuery& query) {
  EntryViewsCall call;
  call.entry = entry;
  const int result = host_.options().viewBuilderResult;
  if (result != 0) {
    host_.records().entryViews.push_back(std::move(call));
    return result;
  }
  // The entry's views are rebuilt from scratch.
  const STW::RefList<ANX::EntryView> old = entry->GetEntryViews();
  for (const STW::Ref<ANX::EntryView>& view : old) entry->RemoveEntryView(view);

  for (const std::unique_ptr<BCFConverter::IViewpoint>& viewpoint :
       descriptor.GetViewpoints()) {
    ViewpointSeen seen;
    seen.guid = viewpoint->GetGuid();
    // The snapshot is kept as the PNG it is.
    OV::Optional<PXM::Image> image;
    if (std::optional<std::vector<uint8_t>> snapshot = viewpoint->GetSnapshot()) {
      seen.snapshotBytes = snapshot->size();
      PXM::Image png = PXM::Image::FromPng(
          std::make_shared<const std::vector<uint8_t>>(std::move(*snapshot)));
      if (!png.IsEmpty()) image = png;
    }
    OV::Optional<WSX::Camera> perspective;
    OV::Optional<WSX::Camera> orthogonal;
    OV::Array<WSX::ClipPlane> planes;
    ANX::ElementSet visible;
    if (std::unique_ptr<BCFConverter::IVisualizationInfo> info =
            viewpoint->GetVisualizationInfo()) {
      seen.hasVisualization = true;
      if (auto camera = info->GetPerspectiveCamera()) {
        WSX::Camera c = ReadCamera(camera->GetCameraViewPoint(),
                                   camera->GetCameraDirection(),
                                   camera->GetCameraUpVector());
        c.fieldOfView = camera->GetFieldOfView();
        seen.perspectiveViewPoint = camera->GetCameraViewPoint();
        seen.fieldOfView = c.fieldOfView;
        perspective = c;
      }
      if (auto camera = info->GetOrthogonalCamera()) {
        WSX::Camera c = ReadCamera(camera->GetCameraViewPoint(),
                                   camera->GetCameraDirection(),
                                   camera->GetCameraUpVector());
        c.viewToWorldScale = camera->GetViewToWorldScale();
        seen.orthogonalViewPoint = camera->GetCameraViewPoint();
        seen.viewToWorldScale = c.viewToWorldScale;
        orthogonal = c;
      }
      for (const auto& plane : info->GetClippingPlanes()) {
        planes.Push(WSX::ClipPlane{ToVector(plane->GetLocation()),
                                   ToVector(plane->GetDirection())});
      }
      seen.clippingPlanes = planes.GetSize();
      if (auto visibility = info->GetComponentVisibility()) {
        seen.defaultVisibility = visibility->GetDefaultVisibility();
        seen.exceptions = visibility->GetExceptions();
        OV::Array<OV::UniString> texts;
        texts.Reserve(seen.exceptions.size());
        for (const std::string& text : seen.exceptions) {
          texts.Push(OV::UniString(text));
        }
        const OV::Array<STW::Ref<MDL::GeneralElem>> found =
            query.GetElements(texts);
        seen.exceptionElements = found.GetSize();
        ANX::ElementSet listed;
        listed.Reserve(found.GetSize());
        for (const STW::Ref<MDL::GeneralElem>& element : found) {
          listed.Add(element);
        }
        if (seen.defaultVisibility.value()) {
          // Everything is shown but the exceptions.
          for (const STW::Ref<MDL::GeneralElem>& element :
               host_.GetElements()) {
            if (!listed.Contains(element)) visible.Add(element);
          }
        } else {
          visible = std::move(listed);
        }
      }
    }
    const STW::Ref<WSViewGroup>& group = perspective.HasValue()
                                             ? host_.Get3DGroup()
                                             : host_.GetPlanGroup();
    const STW::Ref<VDK::CaptureData> capture =
        host_.MakeCaptureData(group, perspective, orthogonal, planes,
                              std::move(visible), image);
    entry->AddEntryView(seen.guid, capture);
    if (host_.options().recordEntryViews) call.viewpoints.push_back(std::move(seen));
  }
  if (host_.options().recordEntryViews) {
    host_.records().entryViews.push_back(std::move(call));
  }
  return 0;
}

std::unique_ptr<BCFConverter::IOrthogonalCamera>
DemoCameraOperation::GetOrthogonalCamera(
    const STW::ConstRef<VDK::CaptureData>& capture) {
  return OrthogonalOf(SettingOf(capture));
}

std::unique_ptr<BCFConverter::IPerspectiveCamera>
DemoCameraOperation::GetPerspectiveCamera(
    const STW::ConstRef<WSX::ViewSetting>& setting) {
  const WSX::ViewSetting* s = setting.Get();
  if (s == nullptr || !s->GetPerspectiveCamera().HasValue()) return nullptr;
  return std::make_unique<HostPerspectiveCamera>(s->GetPerspectiveCamera().Get());
}

std::vector<std::unique_ptr<BCFConverter::IClippingPlane>>
DemoCameraOperation::GetClippingPlanes(
    const STW::ConstRef<WSX::ViewSetting>& setting) {
  return PlanesOf(setting.Get());
}

std::unique_ptr<BCFConverter::IOrthogonalCamera>
DemoCameraOperation::GetOrthogonalCameraOfView(
    const STW::ConstRef<VDK::CaptureData>& capture,
    const STW::ConstRef<WSX::ViewSetting>&) {
  return OrthogonalOf(SettingOf(capture));
}

std::vector<std::unique_ptr<BCFConverter::IClippingPlane>>
DemoCameraOperation::GetClippingPlanesOfView(
    const STW::ConstRef<VDK::CaptureData>& capture) {
  return PlanesOf(SettingOf(capture));
}

bool DemoConversionFeedback::ReportDuplicateEntries(
    const OV::Array<STW::ConstRef<ANX::MarkupEntry>>& entries) {
  host_.records().duplicates.push_back(entries);
  return true;
}

bool DemoConversionFeedback::RequestRelationshipData(
    const PWY::Location&,
    const OV::Array<OV::Pair<OV::UniString, OV::UniString>>& pairs,
    bool anyIfcProject, bool flagNotGiven,
    BCFConverter::RelationshipTables& tables, bool& cameraFlag) {
  host_.records().requests.push_back(
      RelationshipRequestSeen{pairs, anyIfcProject, flagNotGiven, cameraFlag});
  if (!host_.options().answerRequests) return false;
  tables = host_.options().tablesToGive;
  if (host_.options().flipCameraFlag) cameraFlag = !cameraFlag;
  return true;
}

std::unique_ptr<BCFConverter::IOperationUtility>
DemoInterfaceProvider::CreateOperationUtility() const {
  if (host_.options().nullUtility) return nullptr;
  return host_.MakeUtility();
}

std::unique_ptr<BCFConverter::ICameraOperation>
DemoInterfaceProvider::CreateCameraOperation(bool cameraFlag) const {
  host_.records().cameraFlags.push_back(cameraFlag);
  if (host_.options().nullCameras) return nullptr;
  return host_.MakeCameras(cameraFlag);
}

std::unique_ptr<BCFConverter::IIfcIdOperation>
DemoInterfaceProvider::CreateIfcIdOperation() const {
  if (host_.options().nullIfcIds) return nullptr;
  return host_.MakeIfcIds();
}

std::unique_ptr<BCFConverter::IConversionFeedback>
DemoInterfaceProvider::CreateConversionFeedback() const {
  if (host_.options().nullFeedback) return nullptr;
  return host_.MakeFeedback();
}

VDK::CaptureParameters DemoCapture::GetCaptureParameters(uint32_t width,
                                                         uint32_t height,
                                                         bool withElements) {
  return VDK::CaptureParameters{width, height, withElements};
}

void DemoCapture::Capture(const STW::Ref<VDK::CaptureData>& data,
                          const VDK::CaptureParameters& parameters) {
  ++host_.records().captures;
  VDK::CaptureData& target = *data;
  target.SetViewGroup(host_.Get3DGroup());
  STW::Ref<WSX::ViewSetting> setting =
      STW::GetDatabase().Create<WSX::ViewSetting>();
  setting->SetPerspectiveCamera(RenderCamera());
  target.SetViewSetting(setting);
  if (parameters.withElements) {
    ANX::ElementSet all;
    for (const STW::Ref<MDL::GeneralElem>& element : host_.GetElements()) {
      all.Add(element);
    }
    target.SetVisibleElements(all);
  }
  target.SetImage(MakeImage(parameters.width, parameters.height, 7));
}

void DemoCapture::GetVisibleElements(const STW::ConstRef<VDK::CaptureData>& data,
                                     ANX::ElementSet& elements) {
  const VDK::CaptureData* capture = data.Get();
  if (capture == nullptr) return;
  for (const STW::ConstRef<MDL::GeneralElem>& element :
       capture->GetVisibleElements()) {
    elements.Add(element);
  }
}

}  // namespace demo
