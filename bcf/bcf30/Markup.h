// The markup file of a BCF 3.0 topic: the entry "<topic guid>/markup.bcf"
// holding the topic, and the entries it brings along (viewpoint files,
// snapshots, bitmap images, the snippet file).
//
// ReadTopic and WriteTopic run in the parallel tasks of the archive reader
// and writer, one call per topic: the reader only reads the shared entry
// map and the owner's lists, the writer builds a document and an entry map
// of its own.

#ifndef BCF_BCF30_MARKUP_H_
#define BCF_BCF30_MARKUP_H_

#include <string>

#include "bcf/common/FileMap.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/WriteEntries.h"

namespace bcf30 {

// "<topic's lower-case Guid text>/markup.bcf".
std::string MarkupEntryName(const bcfcommon::Guid& topic);

// Builds the topic of the markup entry called name (looked up
// case-insensitively) with the entries it refers to. A topic is always
// returned: when the entry is missing, is not well-formed XML, or lacks
// "Markup" or "Topic", it is a topic of owner with every default and ok is
// false. Values are stored as the file holds them.
// documents and claims are passed on to TopicImpl::ReadXml.
bcfcommon::ReadResult<Topic> ReadTopic(
    const bcfcommon::FileMap& entries, const std::string& name, BCF* owner,
    const StoredDocumentInfo* documents = nullptr,
    bcfcommon::EntryClaims* claims = nullptr);

// The markup entry of topic (MarkupEntryName) and every entry that its
// snippet and viewpoints bring along, for a topic of any implementation.
// Entries the writers name themselves (the markup file, viewpoint files,
// snapshots) keep their names and bytes when a snippet or bitmap reference
// names the same entry; the reference's entry is then left out and ok is
// false. ok is also false when a value was left out by the markup file's
// rules.
bcfcommon::WriteResult WriteTopic(const Topic& topic);
// The same entries, the stored bytes (snapshots, bitmap images, the
// snippet file) borrowed from the topic, which must outlive them.
bcfcommon::WriteEntriesResult WriteTopicEntries(const Topic& topic);

}  // namespace bcf30

#endif  // BCF_BCF30_MARKUP_H_
