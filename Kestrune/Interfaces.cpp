// The exported special members of the interfaces the host and the
// converter implement for each other. Defined here, out of line, so that
// their typeinfo and vtables live in the converter library once.

#include "Kestrune/ConverterInterfaces.h"
#include "Kestrune/ViewInterfaces.h"

namespace BCFConverter {

// Declaring a copy constructor suppresses the implicit default one, so this is needed for derived
// classes to construct their base part.
IOrthogonalCamera::IOrthogonalCamera() = default;
IOrthogonalCamera::IOrthogonalCamera(const IOrthogonalCamera&) = default;
// Copies nothing: the target is returned as it was. A derived class's generated assignment calls
// this for the base part and then assigns its own members. The other interfaces below follow the
// same pattern.
IOrthogonalCamera& IOrthogonalCamera::operator=(const IOrthogonalCamera&) { return *this; }
IOrthogonalCamera::~IOrthogonalCamera() = default;

IPerspectiveCamera::IPerspectiveCamera() = default;
IPerspectiveCamera::IPerspectiveCamera(const IPerspectiveCamera&) = default;
IPerspectiveCamera& IPerspectiveCamera::operator=(const IPerspectiveCamera&) { return *this; }
IPerspectiveCamera::~IPerspectiveCamera() = default;

IClippingPlane::IClippingPlane() = default;
IClippingPlane::IClippingPlane(const IClippingPlane&) = default;
// A data member added to this interface would be copied by the defaulted constructor above, but
// not by this body until it is named here.
IClippingPlane& IClippingPlane::operator=(const IClippingPlane&) { return *this; }
IClippingPlane::~IClippingPlane() = default;

IComponentVisibility::IComponentVisibility() = default;
IComponentVisibility::IComponentVisibility(const IComponentVisibility&) = default;
IComponentVisibility& IComponentVisibility::operator=(const IComponentVisibility&) { return *this; }
IComponentVisibility::~IComponentVisibility() = default;

IVisualizationInfo::IVisualizationInfo() = default;
IVisualizationInfo::IVisualizationInfo(const IVisualizationInfo&) = default;
IVisualizationInfo& IVisualizationInfo::operator=(const IVisualizationInfo&) { return *this; }
IVisualizationInfo::~IVisualizationInfo() = default;

IViewpoint::IViewpoint() = default;
IViewpoint::IViewpoint(const IViewpoint&) = default;
IViewpoint& IViewpoint::operator=(const IViewpoint&) { return *this; }
IViewpoint::~IViewpoint() = default;

IVisualizationDescriptor::IVisualizationDescriptor() = default;
IVisualizationDescriptor::IVisualizationDescriptor(const IVisualizationDescriptor&) = default;
IVisualizationDescriptor& IVisualizationDescriptor::operator=(const IVisualizationDescriptor&) { return *this; }
IVisualizationDescriptor::~IVisualizationDescriptor() = default;

IOperationUtility::IOperationUtility() = default;
IOperationUtility::IOperationUtility(const IOperationUtility&) = default;
IOperationUtility& IOperationUtility::operator=(const IOperationUtility&) { return *this; }
// MergeImportModel holds the utility in a unique_ptr of this type, so it is destroyed through the
// interface when that function is left, by return or by CheckFailure.
IOperationUtility::~IOperationUtility() = default;

IIfcIdOperation::IIfcIdOperation() = default;
IIfcIdOperation::IIfcIdOperation(const IIfcIdOperation&) = default;
IIfcIdOperation& IIfcIdOperation::operator=(const IIfcIdOperation&) { return *this; }
// IFCElementQuery keeps a plain reference to the operation, so the object must outlive the query.
// On import, MergeImportModel owns it until MergeMarkup, where the query lives, has ended.
IIfcIdOperation::~IIfcIdOperation() = default;

// On import the camera operation is created after the relationship request, because the host's
// answer may set the camera flag it is created with.
ICameraOperation::ICameraOperation() = default;
ICameraOperation::ICameraOperation(const ICameraOperation&) = default;
ICameraOperation& ICameraOperation::operator=(const ICameraOperation&) { return *this; }
ICameraOperation::~ICameraOperation() = default;

// An import needs this object even in Silent mode, where duplicates are not reported: a null one
// ends it with ConversionError.
IConversionFeedback::IConversionFeedback() = default;
IConversionFeedback::IConversionFeedback(const IConversionFeedback&) = default;
IConversionFeedback& IConversionFeedback::operator=(const IConversionFeedback&) { return *this; }
IConversionFeedback::~IConversionFeedback() = default;

ConverterInterfaceProvider::ConverterInterfaceProvider() = default;
ConverterInterfaceProvider::ConverterInterfaceProvider(const ConverterInterfaceProvider&) = default;
ConverterInterfaceProvider& ConverterInterfaceProvider::operator=(const ConverterInterfaceProvider&) { return *this; }
// Import borrows the provider by const reference, while the objects it creates belong to the
// caller's unique_ptrs.
ConverterInterfaceProvider::~ConverterInterfaceProvider() = default;

}  // namespace BCFConverter
