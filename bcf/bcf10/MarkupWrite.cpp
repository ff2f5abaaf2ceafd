// Writing a topic as its markup file, in the element order of the schemas
// that kept the 1.0 markup (ReferenceLink before Title; the comments after
// Topic, directly in Markup). Every element is read through its
// interface, so a topic of any implementation writes the same file.

#include <utility>

#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Markup.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf10 {

std::string MarkupEntryName(const bcfcommon::Guid& topic) {
  return bcfcommon::MakeEntryPath(topic, "markup.bcf");
}

bcfcommon::WriteEntriesResult WriteTopicEntries(const Topic& topic) {
  pugi::xml_document document;
  pugi::xml_node markup = bcfcommon::StartDocument(document, "Markup");
  const bcfcommon::Guid& guid = topic.GetGuid();

  // Written for a topic without files too: the 1.0 markup always has it.
  pugi::xml_node header = markup.append_child("Header");
  bool ok = bcfcommon::WriteEach(topic.GetFiles(), [&](const FileReference& file) {
    WriteFileReference(header, file);
    return true;
  });

  pugi::xml_node node = markup.append_child("Topic");
  ok = bcfcommon::AppendGuidAttribute(node, "Guid", guid) && ok;
  // Any link, the empty one too: 1.0 stores what it is given.
  if (std::optional<std::string> link = topic.GetReferenceLink()) {
    bcfcommon::AppendText(node, "ReferenceLink", *link);
  }
  bcfcommon::AppendText(node, "Title", topic.GetTitle());

  ok = bcfcommon::WriteEach(topic.GetComments(),
                            [&](const Comment& comment) {
                              return WriteComment(
                                  markup.append_child("Comment"), comment);
                            }) &&
       ok;

  bcfcommon::WriteEntriesResult result;
  if (const std::unique_ptr<Viewpoint>& viewpoint = topic.GetViewpoint()) {
    result = WriteViewpointEntries(*viewpoint, guid);
  }
  bcfcommon::Fold(ok, result.ok);
  result.entries.merge(bcfcommon::OwnedEntries(
      bcfcommon::DocumentEntry(MarkupEntryName(guid), document)));
  return result;
}

bcfcommon::WriteResult WriteTopic(const Topic& topic) {
  bcfcommon::WriteEntriesResult written = WriteTopicEntries(topic);
  return {bcfcommon::CopiedEntries(std::move(written.entries)), written.ok};
}

}  // namespace bcf10
