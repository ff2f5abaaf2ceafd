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
#include "bcf/common/MarkupXml.h"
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
  static_cast<void>(
      bcfcommon::AppendListedText(parent, name, value, OwnerList(owner, kind)));
}

// The same for an attribute.
void AppendOptionalListedAttribute(pugi::xml_node node, const char* name,
                                   const std::optional<std::string>& value,
                                   const BCF* owner, ExtensionKind kind) {
  static_cast<void>(bcfcommon::AppendListedAttribute(node, name, value,
                                                     OwnerList(owner, kind)));
}

constexpr bcfcommon::TopicReferenceNames kReferenceNames = {"DocumentReference",
                                                            "RelatedTopic"};

}  // namespace

bcfcommon::WrittenEntries WriteMarkup(pugi::xml_node markup, const Topic& topic,
                                      const BCF* owner) {
  bcfcommon::WrittenEntries written;
  bool& ok = written.ok;
  const bcfcommon::Guid& guid = topic.GetGuid();

  bcfcommon::WriteMarkupHeader(markup, topic, WriteFileReference, ok);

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

  bcfcommon::WriteTopicTail(markup, node, topic, owner, kReferenceNames,
                            written, WriteSnippet, WriteDocumentReference,
                            WriteComment, WriteViewpoint);
  return written;
}

std::string MarkupEntryName(const bcfcommon::Guid& topic) {
  return bcfcommon::TopicMarkupEntry(topic);
}

bcfcommon::WriteResult WriteTopic(const Topic& topic, const BCF* owner) {
  return bcfcommon::WriteMarkupEntry(topic, owner, WriteMarkup);
}

bcfcommon::WriteEntriesResult WriteTopicEntries(const Topic& topic,
                                                const BCF* owner) {
  return bcfcommon::WriteMarkupEntries(topic, owner, WriteMarkup);
}

}  // namespace bcf21
