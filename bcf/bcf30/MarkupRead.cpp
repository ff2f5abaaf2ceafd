// Reading a topic from its markup file. The file's values are stored as
// they stand: nothing is tested against the owner's lists or for blanks,
// so the topic holds what the file holds.

#include <utility>

#include "bcf/common/Entries.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

namespace {

// The text of a required attribute; a missing attribute clears ok and
// leaves out unchanged.
void ReadRequiredAttribute(const pugi::xml_node& node, const char* name,
                           std::string& out, bool& ok) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) {
    ok = false;
    return;
  }
  out = attribute.as_string();
}

std::optional<std::string> ReadOptionalAttribute(const pugi::xml_node& node,
                                                 const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.as_string());
}

// The texts of every child item of the child list, in document order
// (empty texts included); nothing when there is no such list.
std::vector<std::string> ReadTextList(const pugi::xml_node& parent,
                                      const char* list, const char* item) {
  std::vector<std::string> texts;
  for (pugi::xml_node child : parent.child(list).children(item)) {
    texts.emplace_back(child.text().as_string());
  }
  return texts;
}

std::optional<int32_t> ReadOptionalInt(const pugi::xml_node& parent,
                                       const char* name) {
  pugi::xml_node child = parent.child(name);
  if (!child) return std::nullopt;
  return child.text().as_int(0);
}

}  // namespace

bcfcommon::ReadResult<TopicImpl> TopicImpl::ReadXml(
    const bcfcommon::FileMap& entries, const pugi::xml_node& markup,
    BCF* owner) {
  bcfcommon::ReadResult<TopicImpl> result{std::make_unique<TopicImpl>(owner),
                                          true};
  TopicImpl& topic = *result.object;
  bool& ok = result.ok;
  pugi::xml_node node = markup.child("Topic");
  if (!node) {
    ok = false;
    return result;
  }

  topic.guid_ = bcfcommon::ReadGuidAttribute(node, "Guid", ok);
  bcfcommon::ReadRequiredText(node, "Title", topic.title_, ok);
  topic.reference_links_ =
      ReadTextList(node, "ReferenceLinks", "ReferenceLink");
  ReadRequiredAttribute(node, "TopicStatus", topic.topic_status_, ok);
  ReadRequiredAttribute(node, "TopicType", topic.topic_type_, ok);
  topic.server_assigned_id_ = ReadOptionalAttribute(node, "ServerAssignedId");
  topic.priority_ = bcfcommon::ReadOptionalText(node, "Priority");
  topic.index_ = ReadOptionalInt(node, "Index");
  topic.labels_ = ReadTextList(node, "Labels", "Label");
  bcfcommon::ReadRequiredDate(node, "CreationDate", topic.creation_date_, ok);
  bcfcommon::ReadRequiredText(node, "CreationAuthor", topic.creation_author_,
                              ok);
  topic.modified_date_ = bcfcommon::ReadOptionalDate(node, "ModifiedDate");
  topic.modified_author_ = bcfcommon::ReadOptionalText(node, "ModifiedAuthor");
  topic.due_date_ = bcfcommon::ReadOptionalDate(node, "DueDate");
  topic.assigned_to_ = bcfcommon::ReadOptionalText(node, "AssignedTo");
  topic.stage_ = bcfcommon::ReadOptionalText(node, "Stage");
  topic.description_ = bcfcommon::ReadOptionalText(node, "Description");

  if (pugi::xml_node snippet = node.child("BimSnippet")) {
    auto read = SnippetImpl::ReadXml(entries, topic.guid_, snippet, owner);
    if (!read.ok) ok = false;
    topic.bim_snippet_ = std::move(read.object);
  }

  for (pugi::xml_node element :
       node.child("DocumentReferences").children("DocumentReference")) {
    auto read = DocumentReferenceImpl::ReadXml(entries, element);
    if (!read.ok) ok = false;
    topic.document_references_.push_back(std::move(read.object));
  }

  for (pugi::xml_node element :
       node.child("RelatedTopics").children("RelatedTopic")) {
    pugi::xml_attribute guid = element.attribute("Guid");
    if (!guid) {
      ok = false;
      continue;
    }
    topic.related_topics_.push_back(bcfcommon::ParseGuid(guid.as_string()));
  }

  // Of several comments or viewpoints with one Guid the first one read
  // stays; the later ones are dropped without counting as an omission.
  for (pugi::xml_node element : node.child("Comments").children("Comment")) {
    auto read = CommentImpl::ReadXml(element, owner);
    if (!read.ok) ok = false;
    bcfcommon::Guid guid = read.object->GetGuid();
    topic.comments_.emplace(guid, std::move(read.object));
  }

  for (pugi::xml_node element :
       node.child("Viewpoints").children("ViewPoint")) {
    auto read = ViewpointImpl::ReadXml(entries, topic.guid_, element);
    if (!read.ok) ok = false;
    if (!read.object) continue;
    bcfcommon::Guid guid = read.object->GetGuid();
    topic.viewpoints_.emplace(guid, std::move(read.object));
  }

  for (pugi::xml_node element :
       markup.child("Header").child("Files").children("File")) {
    auto read = FileReferenceImpl::ReadXml(element);
    if (!read.ok) ok = false;
    topic.files_.push_back(std::move(read.object));
  }
  return result;
}

bcfcommon::ReadResult<Topic> ReadTopic(const bcfcommon::FileMap& entries,
                                       const std::string& name, BCF* owner) {
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, name);
  pugi::xml_node markup = load.document.child("Markup");
  if (!load.ok || !markup || !markup.child("Topic")) {
    return {std::make_unique<TopicImpl>(owner), false};
  }
  bcfcommon::ReadResult<TopicImpl> read =
      TopicImpl::ReadXml(entries, markup, owner);
  return {std::move(read.object), read.ok};
}

}  // namespace bcf30
