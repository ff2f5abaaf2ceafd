// The BCF 1.0 model of a BCF 3.0 root, for writing a 3.0 root as a 1.0
// archive: every topic with what 1.0 can hold of it, and the bytes of the
// stored header files under the names 1.0 gives them. What 1.0 has no
// place for (the project, the extension lists, documents, and most of a
// topic) is dropped; values 1.0 cannot write are caught by its writers.
//
// The 3.0 root is read only through its interfaces and must not change
// while it is converted. Runs on the calling thread; several conversions
// of different roots may run at once.

#ifndef BCF_BCF10_FROMBCF30_H_
#define BCF_BCF10_FROMBCF30_H_

#include "bcf/bcf10/BCF.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/common/ReadResult.h"

namespace bcf10 {

// A 1.0 topic (TopicImpl's construction from 3.0) for every topic of the
// map that is not null, under the same key. The files keep the whole 3.0
// Reference as their Filename. With shareBytes the snapshots borrow the
// bytes the 3.0 topics store (TopicImpl's conversion).
TopicMap ConvertTopics(const bcf30::TopicMap& topics, bool shareBytes = false);

// Fills target, an empty root, from source: the converted topics, and for
// each header file of a topic its stored name in the topic's folder,
// under which the bytes that source stores for its Reference are copied.
//
// The stored name is the last component of the Reference (after its last
// '/' or '\'). Names are compared without case, as archive readers
// compare them: a second file of the topic whose name is taken (by
// another file, or by the topic's own "markup.bcf", "viewpoint.bcfv" or
// "snapshot.png") gets the first free name with " (2)", " (3)", ...
// before its extension; references to one stored entry share one name. A
// file whose last component cannot name an entry of the folder (empty,
// "." or "..", a drive, too long) loses its Filename and stores nothing.
// A file without Reference, or with an empty one, keeps it and stores
// nothing.
//
// False when a file lost its Filename that way; everything else is
// converted all the same.
[[nodiscard]] bool ConvertBCF(BCFImpl& target, const bcf30::BCF& source,
                              bool shareBytes = false);

// A new root filled by ConvertBCF; ok is its result (false: converted
// with omissions). The root is never null.
bcfcommon::ReadResult<BCF> ConvertFromBCF30(const bcf30::BCF& source);
// The same root for writing source at once: its snapshots borrow the
// bytes that source stores instead of copying them (GetSnapshot still
// hands out copies). source must outlive the root and stay unchanged
// while the root lives.
bcfcommon::ReadResult<BCF> ConvertForWriting(const bcf30::BCF& source);

}  // namespace bcf10

#endif  // BCF_BCF10_FROMBCF30_H_
