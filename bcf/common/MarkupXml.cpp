/*
 * Derives a topic's markup path and lookup folders; without a known markup entry, the Guid alone
 * decides the folders.
 */
#include "bcf/common/MarkupXml.h"

namespace bcfcommon {

std::string TopicMarkupEntry(const Guid& topic) {
  return MakeEntryPath(topic, "markup.bcf");
}

TopicFolders MarkupFolders(const std::string& markupEntry, const Guid& topic) {
  return markupEntry.empty() ? TopicFolders(topic)
                             : TopicFolders(markupEntry, topic);
}

}  // namespace bcfcommon
