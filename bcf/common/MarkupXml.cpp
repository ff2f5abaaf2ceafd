#include "bcf/common/MarkupXml.h"

namespace bcfcommon {

std::string TopicMarkupEntry(const Guid& topic) {
  return MakeEntryPath(topic, "markup.bcf");
}

}  // namespace bcfcommon
