// Writing a topic as its markup file, in the element order of the
// published 3.0 schema. Values that the owner's lists refuse are left out:
// the type, the status and the creation author (required by the schema)
// clear the success flag, the priority and the optional people and stage
// are left out silently. Labels are written unchecked. Every element is
// read through its interface, so a topic of any implementation writes the
// same file.

#include <utility>

#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Entries.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

namespace {

// True when the owner's list of kind holds value.
bool IsListed(const BCF* owner, ExtensionKind kind, const std::string& value) {
  return !bcfcommon::IsNotInExtension(value, OwnerList(owner, kind));
}

// Appends child name when value is present and the owner's list of kind
// holds it; left out silently otherwise.
void AppendOptionalListedText(pugi::xml_node parent, const char* name,
                              const std::optional<std::string>& value,
                              const BCF* owner, ExtensionKind kind) {
  if (value && IsListed(owner, kind, *value)) {
    bcfcommon::AppendText(parent, name, *value);
  }
}

// Sets attribute name when the owner's list of kind holds value; false
// (left out) otherwise.
bool AppendListedAttribute(pugi::xml_node node, const char* name,
                           const std::string& value, const BCF* owner,
                           ExtensionKind kind) {
  if (!IsListed(owner, kind, value)) return false;
  node.append_attribute(name).set_value(value.c_str());
  return true;
}

}  // namespace

bcfcommon::WrittenEntries TopicImpl::WriteXml(pugi::xml_node markup) const {
  return WriteMarkup(markup, *this);
}

bcfcommon::WrittenEntries WriteMarkup(pugi::xml_node markup,
                                      const Topic& topic) {
  bcfcommon::WrittenEntries written;
  bool& ok = written.ok;
  const BCF* owner = topic.GetOwner();
  const bcfcommon::Guid& guid = topic.GetGuid();

  pugi::xml_node files = markup.append_child("Header").append_child("Files");
  bcfcommon::Fold(bcfcommon::WriteEach(topic.GetFiles(),
                                       [&](const FileReference& file) {
                                         WriteFileReference(files, file);
                                         return true;
                                       }),
                  ok);

  pugi::xml_node node = markup.append_child("Topic");
  bcfcommon::Fold(bcfcommon::AppendGuidAttribute(node, "Guid", guid), ok);
  std::optional<std::string> serverId = topic.GetServerAssignedId();
  if (serverId && !bcfcommon::IsBlank(*serverId)) {
    node.append_attribute("ServerAssignedId").set_value(serverId->c_str());
  }
  bcfcommon::Fold(AppendListedAttribute(node, "TopicType", topic.GetTopicType(),
                                        owner, ExtensionKind::TopicType),
                  ok);
  bcfcommon::Fold(
      AppendListedAttribute(node, "TopicStatus", topic.GetTopicStatus(), owner,
                            ExtensionKind::TopicStatus),
      ok);

  // The schema puts the links before the title.
  bcfcommon::AppendTextList(node, "ReferenceLinks", "ReferenceLink",
                            topic.GetReferenceLinks());
  bcfcommon::Fold(bcfcommon::AppendRequiredText(node, "Title", topic.GetTitle()),
                  ok);
  AppendOptionalListedText(node, "Priority", topic.GetPriority(), owner,
                           ExtensionKind::Priority);
  if (std::optional<int32_t> index = topic.GetIndex()) {
    bcfcommon::AppendInt(node, "Index", *index);
  }
  bcfcommon::AppendTextList(node, "Labels", "Label", topic.GetLabels());
  bcfcommon::Fold(
      bcfcommon::AppendDate(node, "CreationDate", topic.GetCreationDate()), ok);
  const std::string& author = topic.GetCreationAuthor();
  if (IsListed(owner, ExtensionKind::User, author)) {
    bcfcommon::AppendText(node, "CreationAuthor", author);
  } else {
    ok = false;
  }
  bcfcommon::AppendOptionalDate(node, "ModifiedDate", topic.GetModifiedDate());
  AppendOptionalListedText(node, "ModifiedAuthor", topic.GetModifiedAuthor(),
                           owner, ExtensionKind::User);
  bcfcommon::AppendOptionalDate(node, "DueDate", topic.GetDueDate());
  AppendOptionalListedText(node, "AssignedTo", topic.GetAssignedTo(), owner,
                           ExtensionKind::User);
  AppendOptionalListedText(node, "Stage", topic.GetStage(), owner,
                           ExtensionKind::Stage);
  bcfcommon::AppendOptionalText(node, "Description", topic.GetDescription());

  if (const std::unique_ptr<Snippet>& snippet = topic.GetBimSnippet()) {
    bcfcommon::MergeWrittenEntries(written, WriteSnippet(guid, node, *snippet));
  }

  pugi::xml_node references = node.append_child("DocumentReferences");
  bcfcommon::Fold(
      bcfcommon::WriteEach(topic.GetDocumentReferences(),
                           [&](const DocumentReference& reference) {
                             return WriteDocumentReference(references,
                                                           reference);
                           }),
      ok);

  // Related topics are written as they stand, a nil Guid as the all-zero
  // text.
  pugi::xml_node related = node.append_child("RelatedTopics");
  for (const bcfcommon::Guid& relatedGuid : topic.GetRelatedTopics()) {
    related.append_child("RelatedTopic")
        .append_attribute("Guid")
        .set_value(bcfcommon::FormatGuid(relatedGuid, false).c_str());
  }

  pugi::xml_node comments = node.append_child("Comments");
  bcfcommon::Fold(bcfcommon::WriteEach(topic.GetComments(),
                                       [&](const Comment& comment) {
                                         return WriteComment(
                                             comments.append_child("Comment"),
                                             comment);
                                       }),
                  ok);

  pugi::xml_node viewpoints = node.append_child("Viewpoints");
  bcfcommon::Fold(
      bcfcommon::WriteEach(topic.GetViewpoints(),
                           [&](const Viewpoint& viewpoint) {
                             bcfcommon::MergeWrittenEntries(
                                 written,
                                 WriteViewpoint(
                                     guid, viewpoints.append_child("ViewPoint"),
                                     viewpoint));
                             return true;
                           }),
      ok);
  return written;
}

std::string MarkupEntryName(const bcfcommon::Guid& topic) {
  return bcfcommon::MakeEntryPath(topic, "markup.bcf");
}

bcfcommon::WriteEntriesResult WriteTopicEntries(const Topic& topic) {
  pugi::xml_document document;
  pugi::xml_node markup = bcfcommon::StartDocument(document, "Markup");
  bcfcommon::WrittenEntries written = WriteMarkup(markup, topic);
  // The markup file goes in first: joining leaves out every other entry
  // that would take its name, so a snippet or bitmap reference naming it
  // can never replace it.
  bcfcommon::WriteEntriesResult result;
  result.entries = bcfcommon::OwnedEntries(
      bcfcommon::DocumentEntry(MarkupEntryName(topic.GetGuid()), document));
  result.ok = bcfcommon::JoinWrittenEntries(std::move(written), result.entries);
  return result;
}

bcfcommon::WriteResult WriteTopic(const Topic& topic) {
  bcfcommon::WriteEntriesResult written = WriteTopicEntries(topic);
  return {bcfcommon::CopiedEntries(std::move(written.entries)), written.ok};
}

}  // namespace bcf30
