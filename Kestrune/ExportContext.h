// What one export shares between the conversion of its entries and of
// their views: Export's flag, the host's operations and capture, the
// values asked from the host once per export (the originating system of
// every component, the header file of every topic, the components of the
// elements met so far), and the library tasks that finish viewpoints.
//
// Lives on the host's thread for one Export call. The tasks touch no host
// object: they copy components and snapshot bytes the host's thread has
// already made into viewpoints it no longer touches.

#ifndef KESTRUNE_EXPORTCONTEXT_H_
#define KESTRUNE_EXPORTCONTEXT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Kestrune/ConverterInterfaces.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Tasks.h"
#include "host/ANX/MarkupEntry.h"
#include "host/GDM/IFCGuid.h"
#include "host/VDK/Capture.h"

namespace BCFConverter {

// The component last made for a model element, with the IFC GUID it was
// made of: an element that comes again with that GUID gets a copy of it.
struct ConvertedComponent {
  GDM::IFCGuid ifcGuid;
  std::unique_ptr<bcf30::Component> component;
};

// What a task adds to a viewpoint after the host's thread is done with
// it: copies of the components of the selection and of the visibility's
// exceptions (the export's own, which outlive the tasks) and the
// snapshot.
struct ViewpointFill {
  bcf30::Viewpoint* viewpoint = nullptr;
  std::vector<const bcf30::Component*> selection;
  std::vector<const bcf30::Component*> exceptions;
  std::optional<std::vector<uint8_t>> snapshot;
};

struct ExportContext {
  bool useExternalIds = false;
  IOperationUtility& utility;
  IIfcIdOperation& ifcIds;
  ICameraOperation& cameras;
  VDK::CaptureInterface& capture;
  // Asked on first use.
  std::optional<std::string> originatingSystem;
  std::unique_ptr<bcf30::FileReference> fileReference;
  // By database id of the element. Elements recur across entries and
  // views; their texts (the authoring tool id above all) are made once.
  std::unordered_map<uint64_t, ConvertedComponent> components;
  // What the tasks may still read: components replaced in the map above,
  // and the topics and viewpoints filled only to be dropped (a second one
  // of a Guid).
  std::vector<std::unique_ptr<bcf30::Component>> replacedComponents;
  std::vector<std::unique_ptr<bcf30::Topic>> droppedTopics;
  std::vector<std::unique_ptr<bcf30::Viewpoint>> droppedViewpoints;
  // Fills not handed to a task yet; one task takes several.
  std::vector<ViewpointFill> pendingFills;
  // Last, so that its tasks have ended before anything above goes.
  bcfcommon::TaskList<bool> viewpointTasks;
};

// Step of the topic conversion that adds the entry's viewpoints to topic:
// one per entry view, or, for an entry without views that has highlighted
// elements, one rendered on the spot. Fails a check (CheckFailure) for an
// element without IFC GUID, a field of view outside (0, 180) and the
// like.
void AddEntryViewpoints(bcf30::Topic& topic,
                        const STW::ConstRef<ANX::MarkupEntry>& markupEntry,
                        ExportContext& context);

// Waits for the tasks that finish the viewpoints; rethrows the exception
// of the first that failed.
void FinishViewpoints(ExportContext& context);

}  // namespace BCFConverter

#endif  // KESTRUNE_EXPORTCONTEXT_H_
