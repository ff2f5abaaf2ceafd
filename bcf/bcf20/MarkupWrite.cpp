// Writing a topic as its 2.0 markup file, in the element order of the
// published 2.0 schema (ReferenceLink before Title; Comment and Viewpoints
// after Topic). Values that the root's lists refuse are left out
// silently: the schema makes the type, status, priority and every person
// of a topic optional. Labels are written unchecked. Every element is read
// through its interface, so a topic of any implementation writes the same
// file.

#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Markup.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/common/Entries.h"
#include "bcf/common/MarkupXml.h"
#include "bcf/common/Xml.h"

namespace bcf20 {

namespace {

constexpr bcfcommon::TopicReferenceNames kReferenceNames = {
    "DocumentReferences", "RelatedTopics"};

}  // namespace

bcfcommon::WrittenEntries WriteMarkup(pugi::xml_node markup, const Topic& topic,
                                      const BCF* owner) {
  bcfcommon::WrittenEntries written;
  bool& ok = written.ok;
  const bcfcommon::Guid& guid = topic.GetGuid();
  auto list = [owner](ExtensionKind kind) { return OwnerList(owner, kind); };

  bcfcommon::WriteMarkupHeader(markup, topic, WriteFileReference, ok);

  pugi::xml_node node = markup.append_child("Topic");
  bcfcommon::Fold(bcfcommon::AppendGuidAttribute(node, "Guid", guid), ok);
  static_cast<void>(bcfcommon::AppendListedAttribute(
      node, "TopicType", topic.GetTopicType(), list(ExtensionKind::TopicType)));
  static_cast<void>(bcfcommon::AppendListedAttribute(
      node, "TopicStatus", topic.GetTopicStatus(),
      list(ExtensionKind::TopicStatus)));

  // The schema puts the link before the title.
  if (std::optional<std::string> link = topic.GetReferenceLink()) {
    bcfcommon::AppendText(node, "ReferenceLink", *link);
  }
  bcfcommon::AppendText(node, "Title", topic.GetTitle());
  static_cast<void>(bcfcommon::AppendListedText(
      node, "Priority", topic.GetPriority(), list(ExtensionKind::Priority)));
  if (std::optional<int32_t> index = topic.GetIndex()) {
    bcfcommon::AppendInt(node, "Index", *index);
  }
  for (const std::string& label : topic.GetLabels()) {
    bcfcommon::AppendText(node, "Labels", label);
  }
  bcfcommon::AppendOptionalDate(node, "CreationDate", topic.GetCreationDate());
  const Extension* users = list(ExtensionKind::User);
  static_cast<void>(bcfcommon::AppendListedText(
      node, "CreationAuthor", topic.GetCreationAuthor(), users));
  bcfcommon::AppendOptionalDate(node, "ModifiedDate", topic.GetModifiedDate());
  static_cast<void>(bcfcommon::AppendListedText(
      node, "ModifiedAuthor", topic.GetModifiedAuthor(), users));
  static_cast<void>(bcfcommon::AppendListedText(node, "AssignedTo",
                                                topic.GetAssignedTo(), users));
  // Any text, the empty one too: 2.0 stores what it is given.
  if (std::optional<std::string> description = topic.GetDescription()) {
    bcfcommon::AppendText(node, "Description", *description);
  }

  bcfcommon::WriteTopicTail(markup, node, topic, owner, kReferenceNames,
                            written, WriteSnippet, WriteDocumentReference,
                            WriteComment, WriteViewpoint);
  return written;
}

bcfcommon::WriteResult WriteTopic(const Topic& topic, const BCF* owner) {
  return bcfcommon::WriteMarkupEntry(topic, owner, WriteMarkup);
}

bcfcommon::WriteEntriesResult WriteTopicEntries(const Topic& topic,
                                                const BCF* owner) {
  return bcfcommon::WriteMarkupEntries(topic, owner, WriteMarkup);
}

}  // namespace bcf20
