// Export of an entry's views: each entry view becomes a viewpoint with
// the cameras and clipping planes the host computes, the selected
// components, the component visibility and a PNG snapshot of the view's
// stored image; an entry without views but with highlighted elements gets
// one viewpoint that the host renders on the spot.

#include <optional>
#include <utility>
#include <vector>

#include "Kestrune/ExportContext.h"
#include "Kestrune/HostValues.h"
#include "Kestrune/KestruneAssert.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/ViewSetupHints.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Geometry.h"
#include "host/ANX/MarkupEntry.h"
#include "host/PXM/Image.h"

namespace BCFConverter {

namespace {

using ElementSet = ANX::ElementSet;

// The longest side a snapshot keeps, and the size of a rendered view.
constexpr uint32_t kSnapshotLimit = 1500;
constexpr uint32_t kRenderedSize = 800;

std::unique_ptr<bcfcommon::Point> ConvertPoint(const Point3D& p) {
  return bcfcommon::Point::Create(p.x, p.y, p.z);
}

std::unique_ptr<bcf30::OrthogonalCamera> ConvertOrthogonalCamera(
    const IOrthogonalCamera& camera) {
  std::unique_ptr<bcfcommon::Point> position =
      ConvertPoint(camera.GetCameraViewPoint());
  KESTRUNE_CHECK(position != nullptr);
  std::unique_ptr<bcfcommon::Point> direction =
      ConvertPoint(camera.GetCameraDirection());
  KESTRUNE_CHECK(direction != nullptr);
  std::unique_ptr<bcfcommon::Point> upVector =
      ConvertPoint(camera.GetCameraUpVector());
  KESTRUNE_CHECK(upVector != nullptr);
  return bcf30::OrthogonalCamera::Create(*position, *direction, *upVector,
                                         camera.GetViewToWorldScale());
}

std::unique_ptr<bcf30::PerspectiveCamera> ConvertPerspectiveCamera(
    const IPerspectiveCamera& camera) {
  const double fieldOfView = camera.GetFieldOfView();
  KESTRUNE_CHECK(fieldOfView > 0 && fieldOfView < 180);
  std::unique_ptr<bcfcommon::Point> position =
      ConvertPoint(camera.GetCameraViewPoint());
  KESTRUNE_CHECK(position != nullptr);
  std::unique_ptr<bcfcommon::Point> direction =
      ConvertPoint(camera.GetCameraDirection());
  KESTRUNE_CHECK(direction != nullptr);
  std::unique_ptr<bcfcommon::Point> upVector =
      ConvertPoint(camera.GetCameraUpVector());
  KESTRUNE_CHECK(upVector != nullptr);
  return bcf30::PerspectiveCamera::Create(*position, *direction, *upVector,
                                          fieldOfView);
}

std::unique_ptr<bcfcommon::ClippingPlane> ConvertClippingPlane(
    const IClippingPlane& plane) {
  std::unique_ptr<bcfcommon::Point> location =
      ConvertPoint(plane.GetLocation());
  KESTRUNE_CHECK(location != nullptr);
  std::unique_ptr<bcfcommon::Point> direction =
      ConvertPoint(plane.GetDirection());
  KESTRUNE_CHECK(direction != nullptr);
  return bcfcommon::ClippingPlane::Create(*location, *direction);
}

std::unique_ptr<bcf30::ViewSetupHints> ConvertViewSetupHints() {
  std::unique_ptr<bcf30::ViewSetupHints> hints = bcf30::ViewSetupHints::Create();
  if (hints != nullptr) {
    hints->SetSpacesVisible(false);
    hints->SetSpaceBoundariesVisible(true);
    hints->SetOpeningsVisible(true);
  }
  return hints;
}

// The component of a model element, for copying into a list. The host
// is asked for the element's IFC GUIDs every time; the component is made
// again only when the element is new to this export or its GUID changed.
const bcf30::Component& ConvertComponent(
    const STW::ConstRef<MDL::GeneralElem>& element, ExportContext& context) {
  KESTRUNE_CHECK(element != nullptr);
  GDM::IFCGuid ifcGuid;
  GDM::IFCGuid externalIfcGuid;
  context.ifcIds.GetIfcGuids(element, ifcGuid, externalIfcGuid);
  const GDM::IFCGuid& chosen =
      context.useExternalIds && !externalIfcGuid.IsNull() ? externalIfcGuid
                                                          : ifcGuid;
  ConvertedComponent& converted = context.components[element.GetId().value];
  if (converted.component != nullptr && converted.ifcGuid == chosen) {
    return *converted.component;
  }
  std::unique_ptr<bcf30::Component> component =
      bcf30::Component::Create(ConvertGuid(chosen.ToOVGuid()));
  KESTRUNE_CHECK(component != nullptr);
  if (!context.originatingSystem) {
    context.originatingSystem = ToUtf8(context.utility.GetOriginatingSystem());
  }
  (void)component->SetOriginatingSystem(*context.originatingSystem);
  (void)component->SetAuthoringToolId(ToUtf8(element.GetId().ToString()));
  converted.ifcGuid = chosen;
  if (converted.component != nullptr) {
    context.replacedComponents.push_back(std::move(converted.component));
  }
  converted.component = std::move(component);
  return *converted.component;
}

// The entry's highlighted elements that none of its views lists.
ElementSet GetEntryViewlessHighlightElements(
    const STW::ConstRef<ANX::MarkupEntry>& markupEntry) {
  KESTRUNE_CHECK(markupEntry != nullptr);
  ElementSet elements =
      markupEntry->GetElementsByComponentType(ANX::kHighlightedComponentType);
  for (const STW::Ref<ANX::EntryView>& view : markupEntry->GetEntryViews()) {
    if (view == nullptr) continue;
    elements.DeleteAll(
        view->GetElementsByComponentType(ANX::kHighlightedComponentType));
  }
  return elements;
}

// The view's highlighted elements (none for a missing view) and then the
// entry's viewless ones.
ElementSet GetSelectedElements(const STW::ConstRef<ANX::EntryView>& entryView,
                               const ElementSet& viewless) {
  ElementSet elements;
  if (entryView != nullptr) {
    elements =
        entryView->GetElementsByComponentType(ANX::kHighlightedComponentType);
  }
  for (const STW::ConstRef<MDL::GeneralElem>& element : viewless) {
    elements.Add(element);
  }
  return elements;
}

// Fills info with the cameras and clipping planes of the capture, as the
// host computes them; nothing when the capture has no view or no view
// setting.
void ConvertCameras(bcf30::VisualizationInfo& info,
                    const STW::ConstRef<VDK::CaptureData>& captureData,
                    ExportContext& context) {
  const VDK::CaptureData* data = captureData.Get();
  if (data == nullptr || !data->HasView() ||
      data->GetViewSetting() == nullptr) {
    return;
  }
  const STW::ConstRef<WSViewGroup> group = data->GetViewGroup();
  const STW::ConstRef<WSX::ViewSetting> setting = data->GetViewSetting();
  const bool is3D = context.utility.Is3DViewGroup(group) ||
                    context.utility.Has3DCamera(group);
  std::unique_ptr<IOrthogonalCamera> orthogonal;
  std::vector<std::unique_ptr<IClippingPlane>> planes;
  if (is3D) {
    orthogonal = context.cameras.GetOrthogonalCamera(captureData);
  } else {
    orthogonal = context.cameras.GetOrthogonalCameraOfView(
        captureData, STW::ConstRef<WSX::ViewSetting>());
  }
  if (orthogonal != nullptr) {
    if (auto camera = ConvertOrthogonalCamera(*orthogonal)) {
      info.SetOrthogonalCamera(*camera);
    }
  }
  if (is3D) {
    // A perspective camera replaces an orthogonal one set before.
    if (std::unique_ptr<IPerspectiveCamera> perspective =
            context.cameras.GetPerspectiveCamera(setting)) {
      if (auto camera = ConvertPerspectiveCamera(*perspective)) {
        info.SetPerspectiveCamera(*camera);
      }
    }
    planes = context.cameras.GetClippingPlanes(setting);
  } else {
    planes = context.cameras.GetClippingPlanesOfView(captureData);
  }
  for (const std::unique_ptr<IClippingPlane>& plane : planes) {
    if (plane == nullptr) continue;
    if (auto converted = ConvertClippingPlane(*plane)) {
      (void)info.AddClippingPlane(*converted);
    }
  }
}

// Gives info a visibility with the fixed view setup hints and the default
// visibility, and returns the info's own copy for filling in place.
bcf30::ComponentVisibility& SetVisibility(bcf30::VisualizationInfo& info,
                                          bool defaultVisibility) {
  std::unique_ptr<bcf30::ComponentVisibility> visibility =
      bcf30::ComponentVisibility::Create();
  std::unique_ptr<bcf30::ViewSetupHints> hints = ConvertViewSetupHints();
  KESTRUNE_CHECK(hints != nullptr);
  visibility->SetViewSetupHints(hints.get());
  visibility->SetDefaultVisibility(defaultVisibility);
  info.SetVisibility(visibility.get());
  return *info.GetVisibility();
}

// How many viewpoints one task finishes: few wake-ups of the pool, and
// still work for every worker.
constexpr size_t kFillsPerTask = 16;

void Finish(const ViewpointFill& fill) {
  bcf30::VisualizationInfo& info = *fill.viewpoint->GetVisualizationInfo();
  for (const bcf30::Component* component : fill.selection) {
    (void)info.AddSelection(*component);
  }
  if (!fill.exceptions.empty()) {
    bcf30::ComponentVisibility& visibility = *info.GetVisibility();
    for (const bcf30::Component* component : fill.exceptions) {
      (void)visibility.AddException(*component);
    }
  }
  (void)fill.viewpoint->SetSnapshot(fill.snapshot);
}

// Hands the fills gathered so far to one task.
void StartFills(ExportContext& context) {
  if (context.pendingFills.empty()) return;
  std::vector<ViewpointFill> fills;
  fills.swap(context.pendingFills);
  context.viewpointTasks.Start([fills = std::move(fills)]() {
    for (const ViewpointFill& fill : fills) Finish(fill);
    return true;
  });
}

// The viewpoint, its visualization info and visibility exist; the host's
// thread touches none of them afterwards.
void FinishLater(ViewpointFill fill, ExportContext& context) {
  context.pendingFills.push_back(std::move(fill));
  if (context.pendingFills.size() >= kFillsPerTask) StartFills(context);
}

// A 3D view shows nothing but its exceptions: the elements visible in its
// capture without those out of the model, and the selected ones. Any
// other view shows everything.
void ConvertComponentVisibility(
    bcf30::VisualizationInfo& info,
    const STW::ConstRef<ANX::MarkupEntry>& markupEntry,
    const STW::ConstRef<ANX::EntryView>& entryView, const ElementSet& selected,
    ExportContext& context, std::vector<const bcf30::Component*>& exceptions) {
  KESTRUNE_CHECK(markupEntry != nullptr);
  KESTRUNE_CHECK(entryView != nullptr);
  // Only the view group decides here, not a 3D camera of another group.
  const STW::ConstRef<VDK::CaptureData> captureData =
      entryView->GetCaptureDataOfEntryView();
  const VDK::CaptureData* data = captureData.Get();
  const bool is3D = data != nullptr && data->HasView() &&
                    context.utility.Is3DViewGroup(data->GetViewGroup());
  (void)SetVisibility(info, !is3D);
  if (!is3D) return;
  ElementSet shown;
  context.capture.GetVisibleElements(captureData, shown);
  shown.DeleteAll(markupEntry->GetElementsOutOfModel());
  for (const STW::ConstRef<MDL::GeneralElem>& element : selected) {
    shown.Add(element);
  }
  exceptions.reserve(shown.GetSize());
  for (const STW::ConstRef<MDL::GeneralElem>& element : shown) {
    if (element == nullptr) continue;
    exceptions.push_back(&ConvertComponent(element, context));
  }
}

// The snapshot of a capture's stored image: PNG, squeezed to 1500 by 1500
// when a side is longer. No value without an image.
std::optional<std::vector<uint8_t>> CreateSnapshot(
    const STW::ConstRef<VDK::CaptureData>& captureData) {
  const VDK::CaptureData* data = captureData.Get();
  if (data == nullptr || !data->HasImage()) return std::nullopt;
  Rasterly::NativeImage image = data->GetImage().ToNativeImage(1.0, false);
  if (image.GetWidth() > kSnapshotLimit || image.GetHeight() > kSnapshotLimit) {
    image = image.Resize(kSnapshotLimit, kSnapshotLimit);
  }
  OV::MemoryOChannel channel;
  // A failed encoding leaves the channel empty, and the viewpoint refuses
  // an empty snapshot.
  (void)image.Encode(channel, Rasterly::kEncodingPng);
  return channel.TakeBytes();
}

// Where a new viewpoint of guid is filled: the topic's own new viewpoint,
// or one the export keeps aside and drops when the topic already holds
// one of that Guid (which stays, as the topic keeps the first of a Guid).
bcf30::Viewpoint& PlaceViewpoint(bcf30::Topic& topic,
                                 const bcfcommon::Guid& guid,
                                 ExportContext& context) {
  std::unique_ptr<bcf30::Viewpoint> created = bcf30::Viewpoint::Create(guid);
  bcf30::Viewpoint* viewpoint = created.get();
  KESTRUNE_CHECK(viewpoint != nullptr);
  std::unique_ptr<bcf30::VisualizationInfo> visInfo =
      bcf30::VisualizationInfo::Create(guid);
  KESTRUNE_CHECK(visInfo != nullptr);
  created->SetVisualizationInfo(visInfo.get());
  created->SetSnapshotFormat(bcf30::kSnapshotFormatPng);
  if (topic.GetViewpoints().count(guid) != 0) {
    context.droppedViewpoints.push_back(std::move(created));
    return *viewpoint;
  }
  // Added while it is small; the topic's copy is then filled in place, so
  // that components and snapshot bytes are not copied again.
  topic.AddViewpoint(*created);
  return *topic.GetViewpoints().at(guid);
}

void AddEntryViewpoint(bcf30::Topic& topic,
                       const STW::ConstRef<ANX::MarkupEntry>& markupEntry,
                       const STW::ConstRef<ANX::EntryView>& entryView,
                       const ElementSet& viewless, ExportContext& context) {
  KESTRUNE_CHECK(entryView != nullptr);
  ViewpointFill fill;
  fill.viewpoint =
      &PlaceViewpoint(topic, ConvertGuid(entryView->GetGuid()), context);
  bcf30::VisualizationInfo& info = *fill.viewpoint->GetVisualizationInfo();
  const STW::ConstRef<VDK::CaptureData> captureData =
      entryView->GetCaptureDataOfEntryView();
  ConvertCameras(info, captureData, context);
  const ElementSet selected = GetSelectedElements(entryView, viewless);
  fill.selection.reserve(selected.GetSize());
  for (const STW::ConstRef<MDL::GeneralElem>& element : selected) {
    fill.selection.push_back(&ConvertComponent(element, context));
  }
  ConvertComponentVisibility(info, markupEntry, entryView, selected, context,
                             fill.exceptions);
  fill.snapshot = CreateSnapshot(captureData);
  FinishLater(std::move(fill), context);
}

// Deletes a capture data object from the host database when it goes out
// of scope, whichever way the export leaves.
class CaptureDataGuard {
 public:
  explicit CaptureDataGuard(STW::Ref<VDK::CaptureData> data)
      : data_(std::move(data)) {}
  ~CaptureDataGuard() { STW::GetDatabase().Delete(data_.GetId()); }
  CaptureDataGuard(const CaptureDataGuard&) = delete;
  CaptureDataGuard& operator=(const CaptureDataGuard&) = delete;

 private:
  STW::Ref<VDK::CaptureData> data_;
};

void AddViewpointWithHighlightedElements(
    bcf30::Topic& topic, const STW::ConstRef<ANX::MarkupEntry>& markupEntry,
    ExportContext& context) {
  KESTRUNE_CHECK(markupEntry != nullptr);
  const OV::Guid guid = OV::Guid::Generate();
  const STW::Ref<VDK::CaptureData> data =
      STW::GetDatabase().Create<VDK::CaptureData>();
  const CaptureDataGuard guard(data);
  const VDK::CaptureParameters parameters =
      context.capture.GetCaptureParameters(kRenderedSize, kRenderedSize, true);
  context.capture.Capture(data, parameters);

  ViewpointFill fill;
  fill.viewpoint = &PlaceViewpoint(topic, ConvertGuid(guid), context);
  bcf30::VisualizationInfo& info = *fill.viewpoint->GetVisualizationInfo();
  ConvertCameras(info, data, context);
  (void)SetVisibility(info, true);
  for (const STW::ConstRef<MDL::GeneralElem>& element :
       markupEntry->GetElementsByComponentType(
           ANX::kHighlightedComponentType)) {
    fill.selection.push_back(&ConvertComponent(element, context));
  }
  fill.snapshot = CreateSnapshot(data);
  FinishLater(std::move(fill), context);
}

}  // namespace

void FinishViewpoints(ExportContext& context) {
  StartFills(context);
  context.viewpointTasks.TakeAll([](bool) {});
}

void AddEntryViewpoints(bcf30::Topic& topic,
                        const STW::ConstRef<ANX::MarkupEntry>& markupEntry,
                        ExportContext& context) {
  KESTRUNE_CHECK(markupEntry != nullptr);
  const STW::RefList<ANX::EntryView>& views = markupEntry->GetEntryViews();
  if (!views.IsEmpty()) {
    const ElementSet viewless = GetEntryViewlessHighlightElements(markupEntry);
    for (const STW::Ref<ANX::EntryView>& view : views) {
      AddEntryViewpoint(topic, markupEntry, view, viewless, context);
    }
    return;
  }
  if (!markupEntry->GetElementsByComponentType(ANX::kHighlightedComponentType)
           .IsEmpty()) {
    AddViewpointWithHighlightedElements(topic, markupEntry, context);
  }
}

}  // namespace BCFConverter
