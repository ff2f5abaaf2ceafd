// Writing a topic as its markup file, in the element order of the
// published 2.1 schema (ReferenceLink before Title; Comment and Viewpoints
// after Topic). Values that the root's lists refuse are left out: the
// creation author (required by the schema) clears the success flag, the
// type, status, priority, the optional people and the stage are left out
// silently. Labels are written unchecked. Every element is read through
// its interface, so a topic of any implementation writes the same file.

#include <utility>

#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Markup.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/common/Entries.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf21 {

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

// The same for an attribute.
void AppendOptionalListedAttribute(pugi::xml_node node, const char* name,
                                   const std::optional<std::string>& value,
                                   const BCF* owner, ExtensionKind kind) {
  if (value && IsListed(owner, kind, *value)) {
    node.append_attribute(name).set_value(value->c_str());
  }
}

}  // namespace

bcfcommon::WrittenEntries WriteMarkup(pugi::xml_node markup, const Topic& topic,
                                      const BCF* owner) {
  bcfcommon::WrittenEntries written;
  bool& ok = written.ok;
  const bcfcommon::Guid& guid = topic.GetGuid();

  // The schema wants a File in a Header, and a Header is optional: a topic
  // without files writes none.
  if (!topic.GetFiles().empty()) {
    pugi::xml_node header = markup.append_child("Header");
    bcfcommon::Fold(bcfcommon::WriteEach(topic.GetFiles(),
                                         [&](const FileReference& file) {
                                           WriteFileReference(header, file);
                                           return true;
                                         }),
                    ok);
  }

  pugi::xml_node node = markup.append_child("Topic");
  bcfcommon::Fold(bcfcommon::AppendGuidAttribute(node, "Guid", guid), ok);
  AppendOptionalListedAttribute(node, "TopicType", topic.GetTopicType(), owner,
                                ExtensionKind::TopicType);
  AppendOptionalListedAttribute(node, "TopicStatus", topic.GetTopicStatus(),
                                owner, ExtensionKind::TopicStatus);

  // The schema puts the links before the title.
  for (const std::string& link : topic.GetReferenceLinks()) {
    bcfcommon::AppendText(node, "ReferenceLink", link);
  }
  bcfcommon::AppendText(node, "Title", topic.GetTitle());
  AppendOptionalListedText(node, "Priority", topic.GetPriority(), owner,
                           ExtensionKind::Priority);
  if (std::optional<int32_t> index = topic.GetIndex()) {
    bcfcommon::AppendInt(node, "Index", *index);
  }
  for (const std::string& label : topic.GetLabels()) {
    bcfcommon::AppendText(node, "Labels", label);
  }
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
  // Any text, the empty one too: 2.1 stores what it is given.
  if (std::optional<std::string> description = topic.GetDescription()) {
    bcfcommon::AppendText(node, "Description", *description);
  }

  if (const std::unique_ptr<Snippet>& snippet = topic.GetBimSnippet()) {
    bcfcommon::MergeWrittenEntries(written,
                                   WriteSnippet(guid, node, *snippet, owner));
  }
  bcfcommon::Fold(
      bcfcommon::WriteEach(topic.GetDocumentReferences(),
                           [&](const DocumentReference& reference) {
                             WriteDocumentReference(node, reference);
                             return true;
                           }),
      ok);
  // Related topics are written as they stand, a nil Guid as the all-zero
  // text.
  for (const bcfcommon::Guid& related : topic.GetRelatedTopics()) {
    node.append_child("RelatedTopic")
        .append_attribute("Guid")
        .set_value(bcfcommon::FormatGuid(related, false).c_str());
  }

  bcfcommon::Fold(bcfcommon::WriteEach(topic.GetComments(),
                                       [&](const Comment& comment) {
                                         return WriteComment(
                                             markup.append_child("Comment"),
                                             comment, owner);
                                       }),
                  ok);
  bcfcommon::Fold(
      bcfcommon::WriteEach(topic.GetViewpoints(),
                           [&](const Viewpoint& viewpoint) {
                             bcfcommon::MergeWrittenEntries(
                                 written,
                                 WriteViewpoint(
                                     guid, markup.append_child("Viewpoints"),
                                     viewpoint));
                             return true;
                           }),
      ok);
  return written;
}

std::string MarkupEntryName(const bcfcommon::Guid& topic) {
  return bcfcommon::MakeEntryPath(topic, "markup.bcf");
}

bcfcommon::WriteResult WriteTopic(const Topic& topic, const BCF* owner) {
  pugi::xml_document document;
  pugi::xml_node markup = bcfcommon::StartDocument(document, "Markup");
  bcfcommon::WrittenEntries written = WriteMarkup(markup, topic, owner);
  // The markup file goes in first: joining leaves out every other entry
  // that would take its name, so a snippet or bitmap reference naming it
  // can never replace it.
  bcfcommon::WriteResult result{
      bcfcommon::DocumentEntry(MarkupEntryName(topic.GetGuid()), document),
      true};
  result.ok = bcfcommon::JoinWrittenEntries(std::move(written), result.entries);
  return result;
}

}  // namespace bcf21
