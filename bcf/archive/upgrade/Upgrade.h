// The upgrade of older BCF models into the 3.0 model: what the reader
// calls once an older version's archive reader has built its root, so that
// everything after it handles the 3.0 model only.
//
// An upgrade only reads the older root, builds a new 3.0 root on the
// calling thread and shares nothing: upgrades of different roots may run
// on several threads at once.

#ifndef BCF_ARCHIVE_UPGRADE_UPGRADE_H_
#define BCF_ARCHIVE_UPGRADE_UPGRADE_H_

#include <memory>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf30/BCF.h"

namespace bcf30 {

// A new 3.0 root holding the 2.1 root's project (none when the 2.1 project
// has an empty id), its seven lists exactly as they are (no list is added
// or extended: a type or status that a topic lacks becomes "Unknown"
// without being listed), its topics converted under the same keys, every
// stored document that an internal reference names under the Guid of the
// digest of its bytes, and the bytes of every internal header file under
// its key (the topic's Guid text, '/', and the reference as it stands, so
// "../model.ifc" is later written at the archive's root). Reports nothing: the read's flag is the 2.1 reader's.
// A null root gives an empty 3.0 root. Throws std::out_of_range when no
// digest can be made.
std::unique_ptr<BCF> ConvertFromBCF21(const std::unique_ptr<bcf21::BCF>& root);

}  // namespace bcf30

#endif  // BCF_ARCHIVE_UPGRADE_UPGRADE_H_
