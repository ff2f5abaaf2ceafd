// Reading a topic from its 2.0 markup file. The file's values are stored
// as they stand: nothing is tested against the owner's lists, so the topic
// holds what the file holds.

#include <utility>

#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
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

bcfcommon::ReadResult<TopicImpl> TopicImpl::ReadXml(
    const bcfcommon::FileMap& entries, const pugi::xml_node& markup, BCF* owner,
    const std::string& markupEntry, bcfcommon::EntryClaims* claims) {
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
  const bcfcommon::TopicFolders folders =
      bcfcommon::MarkupFolders(markupEntry, topic.guid_);
  bcfcommon::ReadRequiredText(node, "Title", topic.title_, ok);
  // 2.0 holds one link; a file with more gives the first.
  topic.reference_link_ = bcfcommon::ReadOptionalText(node, "ReferenceLink");
  // Both are optional in the published schema: a missing one stays absent
  // and is no omission.
  topic.topic_status_ = bcfcommon::ReadOptionalAttribute(node, "TopicStatus");
  topic.topic_type_ = bcfcommon::ReadOptionalAttribute(node, "TopicType");
  topic.priority_ = bcfcommon::ReadOptionalText(node, "Priority");
  topic.index_ = bcfcommon::ReadOptionalInt(node, "Index");
  for (pugi::xml_node label : node.children("Labels")) {
    topic.labels_.emplace_back(label.text().as_string());
  }
  topic.creation_date_ = bcfcommon::ReadOptionalDate(node, "CreationDate");
  topic.creation_author_ = bcfcommon::ReadOptionalText(node, "CreationAuthor");
  topic.modified_date_ = bcfcommon::ReadOptionalDate(node, "ModifiedDate");
  topic.modified_author_ = bcfcommon::ReadOptionalText(node, "ModifiedAuthor");
  topic.assigned_to_ = bcfcommon::ReadOptionalText(node, "AssignedTo");
  topic.description_ = bcfcommon::ReadOptionalText(node, "Description");

  bcfcommon::ReadTopicReferences<SnippetImpl, DocumentReferenceImpl>(
      entries, folders, node, owner, kReferenceNames, topic.bim_snippet_,
      topic.document_references_, topic.related_topics_, ok, claims);
  bcfcommon::ReadMarkupParts<FileReferenceImpl, CommentImpl, ViewpointImpl>(
      entries, folders, markup, owner, topic.files_, topic.comments_,
      topic.viewpoints_, ok, claims);
  return result;
}

bcfcommon::ReadResult<Topic> ReadTopic(const bcfcommon::FileMap& entries,
                                       const std::string& name, BCF* owner,
                                       bcfcommon::EntryClaims* claims) {
  return bcfcommon::ReadMarkupEntry<TopicImpl, Topic>(entries, name, owner,
                                                      claims);
}

}  // namespace bcf20
