// The markup file of a BCF 2.0 topic: the entry "<topic guid>/markup.bcf"
// holding the topic, and the entries it brings along (viewpoint files,
// snapshots, bitmap images, the snippet file).
//
// ReadTopic and WriteTopic run in the parallel tasks of the archive reader
// and writer, one call per topic: the reader only reads the shared entry
// map, the writer builds a document and an entry map of its own and only
// reads the topic and the lists of the root it is tested against.

#ifndef BCF_BCF20_MARKUP_H_
#define BCF_BCF20_MARKUP_H_

#include <pugixml.hpp>
#include <string>

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/WriteEntries.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf20 {

// Builds the topic of the markup entry called name (looked up
// case-insensitively) with the entries it refers to, for owner. A topic
// is always returned: when the entry is missing, is not well-formed XML,
// or lacks "Markup" or "Topic", it is a topic of owner with every default
// and ok is false. Values are stored as the file holds them.
bcfcommon::ReadResult<Topic> ReadTopic(const bcfcommon::FileMap& entries,
                                       const std::string& name, BCF* owner,
                                       bcfcommon::EntryClaims* claims = nullptr);

// Fills markup (the document's Markup element) for any topic, read
// through its interfaces, in the element order of the published 2.0
// schema (ReferenceLink before Title); the values are tested against
// owner's lists (the root being written). Values the lists refuse are left
// out; only those the schema requires (a comment's author) clear ok. The
// entries that the snippet and the viewpoints bring along come back, kept
// apart by where their names come from.
bcfcommon::WrittenEntries WriteMarkup(pugi::xml_node markup, const Topic& topic,
                                      const BCF* owner);

// The markup entry of topic (MarkupEntryName) and every entry that its
// snippet and viewpoints bring along. Entries the writers name themselves
// (the markup file, viewpoint files, snapshots) keep their names and bytes
// when a snippet or bitmap reference names the same entry; the
// reference's entry is then left out and ok is false. ok is also false
// when a value was left out by the markup file's rules.
bcfcommon::WriteResult WriteTopic(const Topic& topic, const BCF* owner);
// The same entries, the stored bytes (snapshots, bitmap images, the
// snippet file) borrowed from the topic, which must outlive them.
bcfcommon::WriteEntriesResult WriteTopicEntries(const Topic& topic,
                                                const BCF* owner);

}  // namespace bcf20

#endif  // BCF_BCF20_MARKUP_H_
