// The callback interfaces through which the host serves a conversion. The
// host implements them; the converter calls them on the host's thread
// during Export and Import and deletes what the provider hands it when
// the call ends.

#ifndef KESTRUNE_CONVERTERINTERFACES_H_
#define KESTRUNE_CONVERTERINTERFACES_H_

#include <memory>
#include <vector>

#include "Kestrune/IFCRelationship.h"
#include "Kestrune/KestruneExport.h"
#include "Kestrune/ViewInterfaces.h"
#include "host/ANX/MarkupEntry.h"
#include "host/ANX/MarkupEntrySet.h"
#include "host/GDM/IFCGuid.h"
#include "host/MDL/Project.h"
#include "host/OV/Array.h"
#include "host/OV/Guid.h"
#include "host/OV/HashTable.h"
#include "host/OV/UniString.h"
#include "host/PWY/FileSystem.h"
#include "host/STW/Object.h"
#include "host/VDK/Capture.h"
#include "host/WS/ViewSetting.h"

namespace BCFConverter {

class KESTRUNE_EXPORT IOperationUtility {
 public:
  IOperationUtility();
  IOperationUtility(const IOperationUtility&);
  // Copies nothing.
  IOperationUtility& operator=(const IOperationUtility&);
  virtual ~IOperationUtility();

  // The author name written into the BCF comment of comment.
  virtual OV::UniString GetCommentAuthor(
      const STW::ConstRef<ANX::EntryComment>& comment) = 0;
  // Whether a capture's view group is a 3D view group.
  virtual bool Is3DViewGroup(const STW::ConstRef<WSViewGroup>& group) = 0;
  // Whether the view group, though not a 3D group, has a 3D camera.
  virtual bool Has3DCamera(const STW::ConstRef<WSViewGroup>& group) = 0;
  // The current user: author of new entries and comments.
  virtual OV::Guid GetCurrentUserGuid() = 0;
  // The current user as compared with the owner user of database objects.
  virtual short GetCurrentUserId() = 0;
  // Whether the current user holds the permission (1092: extending the
  // project's tag sets).
  virtual bool HasPermission(int permission) = 0;
  // The project's name; useExternalIds is Export's flag.
  virtual OV::UniString GetProjectName(bool useExternalIds) = 0;
  // The project's id; empty when the host has none.
  virtual OV::UniString GetProjectId() = 0;
  // Written into every exported component.
  virtual OV::UniString GetOriginatingSystem() = 0;
  // A new issue entry in set, created by creator with the title.
  virtual STW::Ref<ANX::MarkupEntry> CreateMarkupEntry(
      const ANX::IMarkupEditabilityChecker* checker,
      STW::Ref<ANX::MarkupEntrySet> set, STW::Ref<ANX::MarkupEntry> templateEntry,
      const OV::UniString& title, const OV::Guid& creator,
      bool notify) = 0;
};

class KESTRUNE_EXPORT IIfcIdOperation {
 public:
  IIfcIdOperation();
  IIfcIdOperation(const IIfcIdOperation&);
  // Copies nothing.
  IIfcIdOperation& operator=(const IIfcIdOperation&);
  virtual ~IIfcIdOperation();

  // The IFC project of the model (project is handed in null).
  virtual void GetIfcProjectGuid(GDM::IFCGuid& project) = 0;
  // The element's IFC GUID and, when it came from an external model, its
  // external IFC GUID (both handed in null).
  virtual void GetIfcGuids(const STW::ConstRef<MDL::GeneralElem>& element,
                           GDM::IFCGuid& ifcGuid,
                           GDM::IFCGuid& externalIfcGuid) = 0;
  // The model elements whose IFC GUID is ifcGuid, or whose external IFC
  // GUID is externalIfcGuid (the other one null). Nonzero on failure.
  virtual int FindElements(
      const GDM::IFCGuid* ifcGuid, const GDM::IFCGuid* externalIfcGuid,
      OV::Array<STW::ConstRef<MDL::GeneralElem>>& elements) = 0;
};

class KESTRUNE_EXPORT ICameraOperation {
 public:
  ICameraOperation();
  ICameraOperation(const ICameraOperation&);
  // Copies nothing.
  ICameraOperation& operator=(const ICameraOperation&);
  virtual ~ICameraOperation();

  // Rebuilds the entry's views from a topic's viewpoints; the query finds
  // the elements of IFC GUIDs. Nonzero ends the import with that value.
  // descriptor and query are valid during the call only.
  virtual int CreateEntryViews(STW::Ref<ANX::MarkupEntry> entry,
                               IVisualizationDescriptor& descriptor,
                               IElementQuery& query) = 0;
  // For views the host calls 3D: the capture's orthogonal camera, the
  // perspective camera and the clipping planes of its view setting. Null
  // (empty) for none.
  virtual std::unique_ptr<IOrthogonalCamera> GetOrthogonalCamera(
      const STW::ConstRef<VDK::CaptureData>& capture) = 0;
  virtual std::unique_ptr<IPerspectiveCamera> GetPerspectiveCamera(
      const STW::ConstRef<WSX::ViewSetting>& setting) = 0;
  virtual std::vector<std::unique_ptr<IClippingPlane>> GetClippingPlanes(
      const STW::ConstRef<WSX::ViewSetting>& setting) = 0;
  // For all other views: the camera and the planes of the capture's view
  // (the second reference is always empty).
  virtual std::unique_ptr<IOrthogonalCamera> GetOrthogonalCameraOfView(
      const STW::ConstRef<VDK::CaptureData>& capture,
      const STW::ConstRef<WSX::ViewSetting>& setting) = 0;
  virtual std::vector<std::unique_ptr<IClippingPlane>> GetClippingPlanesOfView(
      const STW::ConstRef<VDK::CaptureData>& capture) = 0;
};

class KESTRUNE_EXPORT IConversionFeedback {
 public:
  IConversionFeedback();
  IConversionFeedback(const IConversionFeedback&);
  // Copies nothing.
  IConversionFeedback& operator=(const IConversionFeedback&);
  virtual ~IConversionFeedback();

  // Entries that share one BCF id; the result is not read.
  virtual bool ReportDuplicateEntries(
      const OV::Array<STW::ConstRef<ANX::MarkupEntry>>& entries) = 0;
  // Asks for the IFC relationships of the archive's models: pairs holds
  // the file name and IFC project GUID text of every topic's header file,
  // anyIfcProject whether one of them names a project, flagNotGiven
  // whether Import's optional flag was left out. The host fills tables
  // and may change cameraFlag. False cancels the import.
  virtual bool RequestRelationshipData(
      const PWY::Location& archive,
      const OV::Array<OV::Pair<OV::UniString, OV::UniString>>& pairs,
      bool anyIfcProject, bool flagNotGiven,
      OV::HashTable<GDM::IFCGuid, IFCRelationshipData>& tables,
      bool& cameraFlag) = 0;
};

class KESTRUNE_EXPORT ConverterInterfaceProvider {
 public:
  ConverterInterfaceProvider();
  ConverterInterfaceProvider(const ConverterInterfaceProvider&);
  // Copies nothing.
  ConverterInterfaceProvider& operator=(const ConverterInterfaceProvider&);
  virtual ~ConverterInterfaceProvider();

  // New objects, owned by the caller; null when the host has none.
  virtual std::unique_ptr<IOperationUtility> CreateOperationUtility() const = 0;
  virtual std::unique_ptr<ICameraOperation> CreateCameraOperation(
      bool cameraFlag) const = 0;
  virtual std::unique_ptr<IIfcIdOperation> CreateIfcIdOperation() const = 0;
  virtual std::unique_ptr<IConversionFeedback> CreateConversionFeedback()
      const = 0;
};

}  // namespace BCFConverter

#endif  // KESTRUNE_CONVERTERINTERFACES_H_
