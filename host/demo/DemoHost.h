// The demo host: a host project with the demo's tag sets, users, model
// elements and (optionally) its four issue entries, the host side of
// every converter callback, and what those callbacks were asked. The demo
// program, the tests and the benchmark drive the converter through it.
//
// Everything the host makes lives in the process's object database and is
// deleted with the DemoHost. Used on one thread.

#ifndef HOST_DEMO_DEMOHOST_H_
#define HOST_DEMO_DEMOHOST_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kestrune/BCFConverter.h"
#include "host/ANX/MarkupEntry.h"
#include "host/ANX/MarkupEntrySet.h"
#include "host/CWK/Collaboration.h"
#include "host/MDL/Project.h"
#include "host/OV/Guid.h"
#include "host/PXM/Image.h"
#include "host/STW/Object.h"
#include "host/WS/ViewSetting.h"

namespace demo {

// The fixed values of the demo project, which checks rely on.
inline constexpr char kProjectId[] = "demo-project";
inline constexpr char kProjectName[] = "B\xC3\xBCrohaus S\xC3\xBC" "d";
inline constexpr char kIfcProjectGuid[] = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
inline constexpr char kOriginatingSystem[] = "Kestrune demo";
inline constexpr char kLeadArchitect[] = "Lead Architect";
inline constexpr char kSiteEngineer[] = "Site Engineer";
inline constexpr char kLeadArchitectGuid[] = "6B1A40C2-0D3E-4F1A-9C21-5A0E11D4E001";
inline constexpr char kSiteEngineerGuid[] = "6B1A40C2-0D3E-4F1A-9C21-5A0E11D4E002";
inline constexpr short kLeadArchitectId = 1;
inline constexpr short kSiteEngineerId = 2;

// The BCF ids of the four entries, their comments and views.
inline constexpr char kEntry1Guid[] = "A1000000-0000-4000-8000-000000000001";
inline constexpr char kEntry2Guid[] = "A1000000-0000-4000-8000-000000000002";
inline constexpr char kEntry3Guid[] = "A1000000-0000-4000-8000-000000000003";
inline constexpr char kEntry4Guid[] = "A1000000-0000-4000-8000-000000000004";
inline constexpr char kComment1Guid[] = "C1000000-0000-4000-8000-000000000001";
inline constexpr char kComment2Guid[] = "C1000000-0000-4000-8000-000000000002";
inline constexpr char kComment3Guid[] = "C1000000-0000-4000-8000-000000000003";
inline constexpr char kView1Guid[] = "B1000000-0000-4000-8000-000000000001";
inline constexpr char kView2Guid[] = "B1000000-0000-4000-8000-000000000002";

// The four elements: IFC GUID and external IFC GUID (empty for none).
struct ElementDefinition {
  const char* name;
  const char* ifcGuid;
  const char* externalIfcGuid;
};
inline constexpr ElementDefinition kElements[] = {
    {"Wall W-01", "0K7w7JNpL5Ag3D5Ks3C4Ww", "2hQ6Mm0Xz9Bh0dXhxk1T9a"},
    {"Door D-01", "1Ru7Qkpz10ih1uB0r2nyWv", ""},
    {"Slab S-01", "3cXbQ1A7n8AxY7Cz7xq7$D", "0Dl6e6xHn3W8Hq6ZxR2Ykp"},
    {"Handrail H-01", "2OJ9W8Tyb7ce0pQf2a5sWZ", ""},
};

// The camera the demo's capture renders with, and the cameras of the
// demo's two views.
WSX::Camera RenderCamera();
WSX::Camera Entry1Camera();
OV::Array<WSX::ClipPlane> Entry1Planes();
WSX::Camera Entry2Camera();

// A synthetic RGBA picture of width by height; seed varies its colours.
PXM::Image MakeImage(uint32_t width, uint32_t height, uint32_t seed);

// A host time from "%FT%TZ" text (0 for text that does not read).
OVTime HostTime(const char* text);

// What the view builder was handed for one viewpoint.
struct ViewpointSeen {
  OV::Guid guid;
  std::optional<size_t> snapshotBytes;
  bool hasVisualization = false;
  std::optional<BCFConverter::Point3D> perspectiveViewPoint;
  double fieldOfView = 0.0;
  std::optional<BCFConverter::Point3D> orthogonalViewPoint;
  double viewToWorldScale = 0.0;
  size_t clippingPlanes = 0;
  std::optional<bool> defaultVisibility;
  std::vector<std::string> exceptions;
  size_t exceptionElements = 0;  // what the element query found for them
};

struct EntryViewsCall {
  STW::Ref<ANX::MarkupEntry> entry;
  std::vector<ViewpointSeen> viewpoints;
};

struct RelationshipRequestSeen {
  OV::Array<OV::Pair<OV::UniString, OV::UniString>> pairs;
  bool anyIfcProject = false;
  bool flagNotGiven = false;
  bool cameraFlag = false;
};

class DemoHost {
 public:
  // How the host answers; tests change these before a call.
  struct Options {
    OV::UniString projectId{kProjectId};
    OV::UniString projectName{kProjectName};
    bool answerRequests = true;  // false cancels the import
    BCFConverter::RelationshipTables tablesToGive;
    bool flipCameraFlag = false;  // the host changes the camera flag
    int viewBuilderResult = 0;
    bool nullUtility = false;
    bool nullCameras = false;
    bool nullIfcIds = false;
    bool nullFeedback = false;
    bool mayExtendTagSets = true;  // permission 1092
    short currentUserId = kLeadArchitectId;
    // The comment author written to BCF: the comment's own unless set.
    std::optional<OV::UniString> commentAuthorOverride;
    bool has3DCamera = false;  // for view groups that are not 3D
    // Whether the view builder keeps what it was handed (records'
    // entryViews) for the checks; a host does not, nor does the benchmark.
    bool recordEntryViews = true;
    OV::Guid ifcProject{kIfcProjectGuid};
  };

  // What the host was asked, in order.
  struct Records {
    std::vector<RelationshipRequestSeen> requests;
    std::vector<OV::Array<STW::ConstRef<ANX::MarkupEntry>>> duplicates;
    std::vector<EntryViewsCall> entryViews;
    std::vector<bool> cameraFlags;  // of CreateCameraOperation
    size_t captures = 0;
  };

  // A project with the demo's tag sets (types Error, Warning, Request;
  // statuses Open, Closed; priorities High, Normal), users and elements;
  // with the four demo entries when withEntries is set.
  explicit DemoHost(bool withEntries);
  virtual ~DemoHost();
  DemoHost(const DemoHost&) = delete;
  DemoHost& operator=(const DemoHost&) = delete;

  const STW::Ref<MDL::Project>& GetProject() const { return project_; }
  const STW::Ref<ANX::MarkupEntrySet>& GetEntrySet() const { return set_; }
  // Every entry of the project, in the set's order.
  STW::ConstRefList<ANX::MarkupEntry> GetEntries() const;
  // The entry whose BCF id is the text; empty when there is none.
  STW::Ref<ANX::MarkupEntry> FindEntry(const char* bcfId) const;
  const STW::RefList<MDL::GeneralElem>& GetElements() const {
    return elements_;
  }
  const BCFConverter::UserContacts& GetContacts() const { return contacts_; }
  const STW::Ref<WSViewGroup>& Get3DGroup() const { return group3d_; }
  const STW::Ref<WSViewGroup>& GetPlanGroup() const { return plan_group_; }
  // The name of a user Guid (empty for an unknown one).
  OV::UniString UserName(const OV::Guid& user) const;
  OV::Guid CurrentUserGuid() const;

  Options& options() { return options_; }
  Records& records() { return records_; }

  // The host side of the converter's callbacks, made on first use with
  // the Make operations below.
  BCFConverter::IOperationUtility& Utility();
  BCFConverter::IIfcIdOperation& IfcIds();
  BCFConverter::ICameraOperation& Cameras();
  VDK::CaptureInterface& Capture();
  // Makes a new object on every Create call, honouring the null options.
  const BCFConverter::ConverterInterfaceProvider& Provider();

  // A new capture data object with a view in group, a view setting with
  // the cameras and planes, the visible elements and the image.
  STW::Ref<VDK::CaptureData> MakeCaptureData(
      const STW::Ref<WSViewGroup>& group,
      const OV::Optional<WSX::Camera>& perspective,
      const OV::Optional<WSX::Camera>& orthogonal,
      const OV::Array<WSX::ClipPlane>& planes, ANX::ElementSet visible,
      const OV::Optional<PXM::Image>& image);

  // Makes the callback objects; tests override to put their own in.
  virtual std::unique_ptr<BCFConverter::IOperationUtility> MakeUtility();
  virtual std::unique_ptr<BCFConverter::IIfcIdOperation> MakeIfcIds();
  virtual std::unique_ptr<BCFConverter::ICameraOperation> MakeCameras(
      bool cameraFlag);
  virtual std::unique_ptr<BCFConverter::IConversionFeedback> MakeFeedback();
  virtual std::unique_ptr<VDK::CaptureInterface> MakeCapture();

 private:
  void AddDemoEntries();

  Options options_;
  Records records_;
  STW::Ref<MDL::Project> project_;
  STW::Ref<ANX::MarkupEntrySet> set_;
  STW::Ref<WSViewGroup> group3d_;
  STW::Ref<WSViewGroup> plan_group_;
  STW::RefList<MDL::GeneralElem> elements_;
  BCFConverter::UserContacts contacts_;
  std::unique_ptr<BCFConverter::IOperationUtility> utility_;
  std::unique_ptr<BCFConverter::IIfcIdOperation> ifc_ids_;
  std::unique_ptr<BCFConverter::ICameraOperation> cameras_;
  std::unique_ptr<VDK::CaptureInterface> capture_;
  std::unique_ptr<BCFConverter::ConverterInterfaceProvider> provider_;
};

}  // namespace demo

#endif  // HOST_DEMO_DEMOHOST_H_
