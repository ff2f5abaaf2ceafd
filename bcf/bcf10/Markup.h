// The markup file of a BCF 1.0 topic: the entry "<topic guid>/markup.bcf"
// holding the topic, its comments and its header files, and the entries
// of its one view ("viewpoint.bcfv", "snapshot.png") beside it.
//
// ReadTopic and WriteTopic run in the parallel tasks of the archive reader
// and writer, one call per topic: the reader only reads the shared entry
// map, the writer only reads its topic and builds a document and an entry
// map of its own.

#ifndef BCF_BCF10_MARKUP_H_
#define BCF_BCF10_MARKUP_H_

#include <string>

#include "bcf/bcf10/Topic.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/WriteEntries.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf10 {

// "<topic's lower-case Guid text>/markup.bcf".
std::string MarkupEntryName(const bcfcommon::Guid& topic);

// Builds the topic of the markup entry called name (looked up
// case-insensitively) with its view. A topic is always returned: when the
// entry is missing, is not well-formed XML, or lacks "Markup" or "Topic",
// it is a topic with the nil Guid and every default, and ok is false.
// Values are stored as the file holds them.
bcfcommon::ReadResult<Topic> ReadTopic(const bcfcommon::FileMap& entries,
                                       const std::string& name,
                                       bcfcommon::EntryClaims* claims = nullptr);

// The markup entry of topic (MarkupEntryName), read through its
// interfaces, and the entries of its view. The markup holds, in the order
// of the schemas that kept these elements: "Header" (always, one File per
// header file), "Topic" with its Guid, "ReferenceLink" when set and
// "Title", then one "Comment" per comment. ok is false when something was
// left out: a null file or comment, a nil Guid, or what the comment and
// viewpoint writers leave out. A nil topic Guid names the folder of 32
// zero digits.
bcfcommon::WriteResult WriteTopic(const Topic& topic);
// The same entries, the snapshot borrowed from the topic's viewpoint,
// which must outlive them.
bcfcommon::WriteEntriesResult WriteTopicEntries(const Topic& topic);

}  // namespace bcf10

#endif  // BCF_BCF10_MARKUP_H_
