// Reading a topic from its markup file. The file's values are stored as
// they stand, without the setters' tests.

#include <utility>

#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Markup.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Xml.h"

namespace bcf10 {

bcfcommon::ReadResult<TopicImpl> TopicImpl::ReadXml(
    const bcfcommon::FileMap& entries, const pugi::xml_node& markup,
    const std::string& markupEntry, bcfcommon::EntryClaims* claims) {
  const pugi::xml_node node = markup.child("Topic");
  if (!node) return {std::make_unique<TopicImpl>(), false};
  auto topic = std::make_unique<TopicImpl>();
  bool ok = true;
  topic->guid_ = bcfcommon::ReadGuidAttribute(node, "Guid", ok);
  bcfcommon::ReadRequiredText(node, "Title", topic->title_, ok);
  topic->reference_link_ = bcfcommon::ReadOptionalText(node, "ReferenceLink");

  // A missing Header is no omission, and neither is any part of a File.
  for (pugi::xml_node element : markup.child("Header").children("File")) {
    topic->files_.push_back(
        bcfcommon::Fold(FileReferenceImpl::ReadXml(element), ok));
  }

  // Of several comments with one Guid the first one read stays; the later
  // ones are dropped without counting as an omission.
  for (pugi::xml_node element : markup.children("Comment")) {
    std::unique_ptr<Comment> comment =
        bcfcommon::Fold(CommentImpl::ReadXml(element), ok);
    const bcfcommon::Guid guid = comment->GetGuid();
    topic->comments_.emplace(guid, std::move(comment));
  }

  // The view is looked up beside the markup first, then in the folder its
  // Guid names: some tools name the folder otherwise.
  const bcfcommon::TopicFolders folders(markupEntry, topic->guid_);
  topic->viewpoint_ =
      bcfcommon::Fold(ViewpointImpl::ReadXml(entries, folders, claims), ok);
  return {std::move(topic), ok};
}

bcfcommon::ReadResult<Topic> ReadTopic(const bcfcommon::FileMap& entries,
                                       const std::string& name,
                                       bcfcommon::EntryClaims* claims) {
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, name);
  pugi::xml_node markup = load.document.child("Markup");
  if (!load.ok || !markup || !markup.child("Topic")) {
    return {std::make_unique<TopicImpl>(), false};
  }
  bcfcommon::ReadResult<TopicImpl> read =
      TopicImpl::ReadXml(entries, markup, name, claims);
  return {std::move(read.object), read.ok};
}

}  // namespace bcf10
