// The demo host's side of the converter's callbacks: the operation
// utility, the IFC id operation, the camera operation with its view
// builder, the conversion feedback, the interface provider and the view
// capture. Each works on its DemoHost, which must outlive it.

#ifndef HOST_DEMO_DEMOCALLBACKS_H_
#define HOST_DEMO_DEMOCALLBACKS_H_

#include <memory>
#include <vector>

#include "Kestrune/ConverterInterfaces.h"
#include "host/demo/DemoHost.h"

namespace demo {

class DemoOperationUtility : public BCFConverter::IOperationUtility {
 public:
  explicit DemoOperationUtility(DemoHost& host) : host_(host) {}

  OV::UniString GetCommentAuthor(
      const STW::ConstRef<ANX::EntryComment>& comment) override;
  bool Is3DViewGroup(const STW::ConstRef<WSViewGroup>& group) override;
  bool Has3DCamera(const STW::ConstRef<WSViewGroup>& group) override;
  OV::Guid GetCurrentUserGuid() override;
  short GetCurrentUserId() override;
  bool HasPermission(int permission) override;
  OV::UniString GetProjectName(bool useExternalIds) override;
  OV::UniString GetProjectId() override;
  OV::UniString GetOriginatingSystem() override;
  STW::Ref<ANX::MarkupEntry> CreateMarkupEntry(
      const ANX::IMarkupEditabilityChecker* checker,
      STW::Ref<ANX::MarkupEntrySet> set, STW::Ref<ANX::MarkupEntry> templateEntry,
      const OV::UniString& title, const OV::Guid& creator,
      bool notify) override;

 protected:
  DemoHost& host_;
};

class DemoIfcIdOperation : public BCFConverter::IIfcIdOperation {
 public:
  explicit DemoIfcIdOperation(DemoHost& host) : host_(host) {}

  void GetIfcProjectGuid(GDM::IFCGuid& project) override;
  void GetIfcGuids(const STW::ConstRef<MDL::GeneralElem>& element,
                   GDM::IFCGuid& ifcGuid,
                   GDM::IFCGuid& externalIfcGuid) override;
  int FindElements(
      const GDM::IFCGuid* ifcGuid, const GDM::IFCGuid* externalIfcGuid,
      OV::Array<STW::ConstRef<MDL::GeneralElem>>& elements) override;

 protected:
  DemoHost& host_;
};

// Cameras and planes come from the capture's view setting. The view
// builder replaces the entry's views by one per viewpoint: a view in the
// 3D group when the viewpoint has a perspective camera, in the plan group
// otherwise, with the viewpoint's cameras and planes, the elements its
// visibility shows and its snapshot kept as PNG.
class DemoCameraOperation : public BCFConverter::ICameraOperation {
 public:
  explicit DemoCameraOperation(DemoHost& host) : host_(host) {}

  int CreateEntryViews(STW::Ref<ANX::MarkupEntry> entry,
                       BCFConverter::IVisualizationDescriptor& descriptor,
                       BCFConverter::IElementQuery& query) override;
  std::unique_ptr<BCFConverter::IOrthogonalCamera> GetOrthogonalCamera(
      const STW::ConstRef<VDK::CaptureData>& capture) override;
  std::unique_ptr<BCFConverter::IPerspectiveCamera> GetPerspectiveCamera(
      const STW::ConstRef<WSX::ViewSetting>& setting) override;
  std::vector<std::unique_ptr<BCFConverter::IClippingPlane>> GetClippingPlanes(
      const STW::ConstRef<WSX::ViewSetting>& setting) override;
  std::unique_ptr<BCFConverter::IOrthogonalCamera> GetOrthogonalCameraOfView(
      const STW::ConstRef<VDK::CaptureData>& capture,
      const STW::ConstRef<WSX::ViewSetting>& setting) override;
  std::vector<std::unique_ptr<BCFConverter::IClippingPlane>>
  GetClippingPlanesOfView(
      const STW::ConstRef<VDK::CaptureData>& capture) override;

 protected:
  DemoHost& host_;
};

class DemoConversionFeedback : public BCFConverter::IConversionFeedback {
 public:
  explicit DemoConversionFeedback(DemoHost& host) : host_(host) {}

  bool ReportDuplicateEntries(
      const OV::Array<STW::ConstRef<ANX::MarkupEntry>>& entries) override;
  bool RequestRelationshipData(
      const PWY::Location& archive,
      const OV::Array<OV::Pair<OV::UniString, OV::UniString>>& pairs,
      bool anyIfcProject, bool flagNotGiven,
      BCFConverter::RelationshipTables& tables, bool& cameraFlag) override;

 protected:
  DemoHost& host_;
};

class DemoInterfaceProvider : public BCFConverter::ConverterInterfaceProvider {
 public:
  explicit DemoInterfaceProvider(DemoHost& host) : host_(host) {}

  std::unique_ptr<BCFConverter::IOperationUtility> CreateOperationUtility()
      const override;
  std::unique_ptr<BCFConverter::ICameraOperation> CreateCameraOperation(
      bool cameraFlag) const override;
  std::unique_ptr<BCFConverter::IIfcIdOperation> CreateIfcIdOperation()
      const override;
  std::unique_ptr<BCFConverter::IConversionFeedback> CreateConversionFeedback()
      const override;

 private:
  DemoHost& host_;
};

// Renders with the demo's camera in the 3D group: every element visible,
// a synthetic picture of the size asked for.
class DemoCapture : public VDK::CaptureInterface {
 public:
  explicit DemoCapture(DemoHost& host) : host_(host) {}

  VDK::CaptureParameters GetCaptureParameters(uint32_t width, uint32_t height,
                                              bool withElements) override;
  void Capture(const STW::Ref<VDK::CaptureData>& data,
               const VDK::CaptureParameters& parameters) override;
  void GetVisibleElements(const STW::ConstRef<VDK::CaptureData>& data,
                          ANX::ElementSet& elements) override;

 protected:
  DemoHost& host_;
};

}  // namespace demo

#endif  // HOST_DEMO_DEMOCALLBACKS_H_
