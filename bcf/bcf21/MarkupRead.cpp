// Reading a topic from its markup file. The file's values are stored as
// they stand: nothing is tested against the owner's lists, so the topic
// holds what the file holds.

#include <utility>

#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Markup.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Xml.h"

namespace bcf21 {

bcfcommon::ReadResult<TopicImpl> TopicImpl::ReadXml(
    const bcfcommon::FileMap& entries, const pugi::xml_node& markup,
    BCF* owner, const std::string& markupEntry) {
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
  // The files the markup names are looked up beside it first, then in the
  // folder its Guid names: some tools name the folder otherwise.
  const bcfcommon::TopicFolders folders =
      markupEntry.empty() ? bcfcommon::TopicFolders(topic.guid_)
                          : bcfcommon::TopicFolders(markupEntry, topic.guid_);
  bcfcommon::ReadRequiredText(node, "Title", topic.title_, ok);
  for (pugi::xml_node link : node.children("ReferenceLink")) {
    topic.reference_links_.emplace_back(link.text().as_string());
  }
  topic.topic_status_ = bcfcommon::ReadOptionalAttribute(node, "TopicStatus");
  topic.topic_type_ = bcfcommon::ReadOptionalAttribute(node, "TopicType");
  topic.priority_ = bcfcommon::ReadOptionalText(node, "Priority");
  topic.index_ = bcfcommon::ReadOptionalInt(node, "Index");
  for (pugi::xml_node label : node.children("Labels")) {
    topic.labels_.emplace_back(label.text().as_string());
  }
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
    topic.bim_snippet_ = bcfcommon::Fold(
        SnippetImpl::ReadXml(entries, folders, snippet, owner), ok);
  }
  for (pugi::xml_node element : node.children("DocumentReference")) {
    topic.document_references_.push_back(
        bcfcommon::Fold(DocumentReferenceImpl::ReadXml(element), ok));
  }
  for (pugi::xml_node element : node.children("RelatedTopic")) {
    pugi::xml_attribute guid = element.attribute("Guid");
    if (!guid) {
      ok = false;
      continue;
    }
    topic.related_topics_.push_back(bcfcommon::ParseGuid(guid.as_string()));
  }

  // A missing Header is no omission: the published schema makes it
  // optional.
  for (pugi::xml_node element : markup.child("Header").children("File")) {
    topic.files_.push_back(
        bcfcommon::Fold(FileReferenceImpl::ReadXml(element), ok));
  }

  // Of several comments or viewpoints with one Guid the first one read
  // stays; the later ones are dropped without counting as an omission.
  for (pugi::xml_node element : markup.children("Comment")) {
    std::unique_ptr<Comment> comment =
        bcfcommon::Fold(CommentImpl::ReadXml(element, owner), ok);
    const bcfcommon::Guid guid = comment->GetGuid();
    topic.comments_.emplace(guid, std::move(comment));
  }
  for (pugi::xml_node element : markup.children("Viewpoints")) {
    std::unique_ptr<Viewpoint> viewpoint =
        bcfcommon::Fold(ViewpointImpl::ReadXml(entries, folders, element), ok);
    const bcfcommon::Guid guid = viewpoint->GetGuid();
    topic.viewpoints_.emplace(guid, std::move(viewpoint));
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
      TopicImpl::ReadXml(entries, markup, owner, name);
  return {std::move(read.object), read.ok};
}

}  // namespace bcf21
