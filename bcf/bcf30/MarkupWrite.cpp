// Writing a topic as its markup file, in the element order of the
// published 3.0 schema. Values that the owner's lists refuse are left out:
// the type, the status and the creation author (required by the schema)
// clear the success flag, the priority and the optional people and stage
// are left out silently. Labels are written unchecked.

#include <utility>

#include "bcf/common/Entries.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/ListRules.h"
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

void AppendTextList(pugi::xml_node parent, const char* list, const char* item,
                    const std::vector<std::string>& texts) {
  pugi::xml_node container = parent.append_child(list);
  for (const std::string& text : texts) {
    bcfcommon::AppendText(container, item, text);
  }
}

}  // namespace

bcfcommon::WrittenEntries TopicImpl::WriteXml(pugi::xml_node markup) const {
  bcfcommon::WrittenEntries written;
  bool& ok = written.ok;

  pugi::xml_node files = markup.append_child("Header").append_child("Files");
  for (const std::unique_ptr<FileReference>& file : files_) {
    const auto* impl = dynamic_cast<const FileReferenceImpl*>(file.get());
    if (impl == nullptr) {
      ok = false;
      continue;
    }
    impl->WriteXml(files);
  }

  pugi::xml_node node = markup.append_child("Topic");
  if (!bcfcommon::AppendGuidAttribute(node, "Guid", guid_)) ok = false;
  if (server_assigned_id_ && !bcfcommon::IsBlank(*server_assigned_id_)) {
    node.append_attribute("ServerAssignedId")
        .set_value(server_assigned_id_->c_str());
  }
  if (!AppendListedAttribute(node, "TopicType", topic_type_, owner_,
                             ExtensionKind::TopicType)) {
    ok = false;
  }
  if (!AppendListedAttribute(node, "TopicStatus", topic_status_, owner_,
                             ExtensionKind::TopicStatus)) {
    ok = false;
  }

  // The schema puts the links before the title.
  AppendTextList(node, "ReferenceLinks", "ReferenceLink", reference_links_);
  if (!bcfcommon::AppendRequiredText(node, "Title", title_)) ok = false;
  AppendOptionalListedText(node, "Priority", priority_, owner_,
                           ExtensionKind::Priority);
  if (index_) bcfcommon::AppendInt(node, "Index", *index_);
  AppendTextList(node, "Labels", "Label", labels_);
  if (!bcfcommon::AppendDate(node, "CreationDate", creation_date_)) ok = false;
  if (IsListed(owner_, ExtensionKind::User, creation_author_)) {
    bcfcommon::AppendText(node, "CreationAuthor", creation_author_);
  } else {
    ok = false;
  }
  bcfcommon::AppendOptionalDate(node, "ModifiedDate", modified_date_);
  AppendOptionalListedText(node, "ModifiedAuthor", modified_author_, owner_,
                           ExtensionKind::User);
  bcfcommon::AppendOptionalDate(node, "DueDate", due_date_);
  AppendOptionalListedText(node, "AssignedTo", assigned_to_, owner_,
                           ExtensionKind::User);
  AppendOptionalListedText(node, "Stage", stage_, owner_, ExtensionKind::Stage);
  bcfcommon::AppendOptionalText(node, "Description", description_);

  if (bim_snippet_) {
    const auto* impl = dynamic_cast<const SnippetImpl*>(bim_snippet_.get());
    if (impl != nullptr) {
      bcfcommon::MergeWrittenEntries(written, impl->WriteXml(guid_, node));
    } else {
      ok = false;
    }
  }

  pugi::xml_node references = node.append_child("DocumentReferences");
  for (const std::unique_ptr<DocumentReference>& reference :
       document_references_) {
    const auto* impl =
        dynamic_cast<const DocumentReferenceImpl*>(reference.get());
    if (impl == nullptr || !impl->WriteXml(references)) ok = false;
  }

  // Related topics are written as they stand, a nil Guid as the all-zero
  // text.
  pugi::xml_node related = node.append_child("RelatedTopics");
  for (const bcfcommon::Guid& guid : related_topics_) {
    related.append_child("RelatedTopic")
        .append_attribute("Guid")
        .set_value(bcfcommon::FormatGuid(guid, false).c_str());
  }

  pugi::xml_node comments = node.append_child("Comments");
  for (const auto& [guid, comment] : comments_) {
    const auto* impl = dynamic_cast<const CommentImpl*>(comment.get());
    if (impl == nullptr) {
      ok = false;
      continue;
    }
    if (!impl->WriteXml(comments.append_child("Comment"))) ok = false;
  }

  pugi::xml_node viewpoints = node.append_child("Viewpoints");
  for (const auto& [guid, viewpoint] : viewpoints_) {
    const auto* impl = dynamic_cast<const ViewpointImpl*>(viewpoint.get());
    if (impl == nullptr) {
      ok = false;
      continue;
    }
    bcfcommon::MergeWrittenEntries(
        written, impl->WriteXml(guid_, viewpoints.append_child("ViewPoint")));
  }
  return written;
}

std::string MarkupEntryName(const bcfcommon::Guid& topic) {
  return bcfcommon::MakeEntryPath(topic, "markup.bcf");
}

TopicWriteResult WriteTopic(const TopicImpl& topic) {
  pugi::xml_document document;
  bcfcommon::AddXmlDeclaration(document);
  pugi::xml_node markup = document.append_child("Markup");
  bcfcommon::AddSchemaNamespaces(markup);
  bcfcommon::WrittenEntries written = topic.WriteXml(markup);
  // The markup file goes in first: joining leaves out every other entry
  // that would take its name, so a snippet or bitmap reference naming it
  // can never replace it.
  TopicWriteResult result;
  result.entries.emplace(MarkupEntryName(topic.GetGuid()),
                         bcfcommon::WriterData::SerializeXml(document));
  result.ok = bcfcommon::JoinWrittenEntries(std::move(written), result.entries);
  return result;
}

TopicWriteResult WriteTopic(const Topic& topic) {
  const auto* impl = dynamic_cast<const TopicImpl*>(&topic);
  if (impl == nullptr) return {{}, false};
  return WriteTopic(*impl);
}

}  // namespace bcf30
