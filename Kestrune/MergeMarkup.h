// The last step of an import: every remaining topic of the BCF 3.0 root
// updates the issue entry that carries its key or becomes a new one, gets
// the comments the entry lacks, has its views rebuilt by the host and its
// selected elements attached; entries are then linked to their parents.
//
// Runs on the host's thread; the root must outlive the call.

#ifndef KESTRUNE_MERGEMARKUP_H_
#define KESTRUNE_MERGEMARKUP_H_

#include "Kestrune/BCFConverter.h"
#include "Kestrune/ConverterInterfaces.h"
#include "Kestrune/IFCRelationship.h"
#include "bcf/bcf30/BCF.h"
#include "host/OV/Ref.h"

namespace BCFConverter {

// The entries of the set by topic key, each key's entries in the set's
// order; built once, so that finding a topic's entries does not walk the
// whole set.
using EntriesByKey =
    OV::HashTable<OV::Guid, OV::Array<STW::Ref<ANX::MarkupEntry>>>;
EntriesByKey IndexEntriesByKey(const STW::RefList<ANX::MarkupEntry>& entries);

// 0, ConversionError, or the nonzero result of the host's view builder
// (which ends the merge at once, touched left as it was). entriesToUpdate
// are the set's entries of the root's topics, by key. skipped is false
// unless a topic was left out for a tag value the user may not add.
int MergeMarkup(const bcf30::BCF& root, const STW::Ref<MDL::Project>& project,
                IOperationUtility& utility, ICameraOperation& cameras,
                IIfcIdOperation& ifcIds,
                const OV::CountedPtr<IFCRelationshipMap>& relationshipMap,
                const EntriesByKey& entriesToUpdate,
                STW::RefList<ANX::MarkupEntry>& touched,
                const UserContacts& contacts, bool& skipped);

}  // namespace BCFConverter

#endif  // KESTRUNE_MERGEMARKUP_H_
