// The converter's exported entry points: Export writes the host's issue
// entries as a BCF archive, Import merges a BCF archive into the host's
// issue entries. Both run on the host's calling thread, return 0 on
// success and ConversionError for any failure (no exception leaves them);
// Import also passes on a nonzero result of the host's view builder.
//
// Between calls the library keeps only its statics: the usage record, the
// assert channel and the time-zone folder found at load.

#ifndef KESTRUNE_BCFCONVERTER_H_
#define KESTRUNE_BCFCONVERTER_H_

#include "Kestrune/ConverterInterfaces.h"
#include "Kestrune/IFCRelationship.h"
#include "Kestrune/KestruneExport.h"
#include "Kestrune/ViewInterfaces.h"
#include "host/ANX/MarkupEntry.h"
#include "host/CWK/Collaboration.h"
#include "host/MDL/Project.h"
#include "host/OV/HashTable.h"
#include "host/OV/Optional.h"
#include "host/OV/Ref.h"
#include "host/OV/UniString.h"
#include "host/PWY/FileSystem.h"
#include "host/STW/Object.h"
#include "host/VDK/Capture.h"

namespace BCFConverter {

// BCF versions as the version number times 1000; also the version codes
// of the usage record, with 0 for "unknown".
enum class Version : int {
  BCF10 = 1000,
  BCF20 = 2000,
  BCF21 = 2100,
  BCF30 = 3000,
};

// 0 asks the host for relationship data and reports duplicates; 1 does
// neither; any other value reports duplicates and asks for nothing.
enum class ImportMode : int {
  Interactive = 0,
  Silent = 1,
};

// The result of every failure.
inline constexpr int ConversionError = -7003;

using UserContacts = OV::HashTable<
    OV::UniString,
    OV::Ref<const CWKC::Mailbox::UserContact, OV::AtomicCounter>>;
using RelationshipTables = OV::HashTable<GDM::IFCGuid, IFCRelationshipData>;

// Writes entries to target in version. useExternalIds makes components
// carry the elements' external IFC GUIDs where the host has them (and is
// handed to GetProjectName). An existing target is replaced only when the
// new archive was written whole; on failure nothing is written.
KESTRUNE_EXPORT int Export(const STW::ConstRefList<ANX::MarkupEntry>& entries,
                           const PWY::Location& target, Version version,
                           bool useExternalIds, IOperationUtility& utility,
                           IIfcIdOperation& ifcIds, ICameraOperation& cameras,
                           VDK::CaptureInterface& capture);

// Merges the archive at source into the entries of project. tables are
// the IFC relationship tables by IFC project GUID (asked from the host in
// mode 0 when not given); cameraFlag goes to CreateCameraOperation (true
// when not given). touched is replaced by the entries the merge touched
// when it completes; skipped is false unless a topic was left out for a
// status, type or priority the user may not add to the tag sets.
KESTRUNE_EXPORT int Import(const PWY::Location& source,
                           STW::Ref<MDL::Project> project, ImportMode mode,
                           const OV::Optional<RelationshipTables>& tables,
                           const OV::Optional<bool>& cameraFlag,
                           const ConverterInterfaceProvider& provider,
                           STW::RefList<ANX::MarkupEntry>& touched,
                           const UserContacts& contacts, bool& skipped);

}  // namespace BCFConverter

#endif  // KESTRUNE_BCFCONVERTER_H_
