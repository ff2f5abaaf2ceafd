// Reading a topic from its markup file. The file's values are stored as
// they stand: nothing is tested against the owner's lists or for blanks,
// so the topic holds what the file holds.

#include <iterator>
#include <utility>

#include "bcf/common/Entries.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Markup.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

// Fills the members directly and gathers the failure of each part in the one flag ok. A failing
// part does not stop the reading: the rest of the topic is still read, and the caller gets it with
// ok false. Only a missing "Topic" ends it early, with a topic of defaults.
bcfcommon::ReadResult<TopicImpl> TopicImpl::ReadXml(
    const bcfcommon::FileMap& entries, const pugi::xml_node& markup,
    BCF* owner, const std::string& markupEntry,
    const StoredDocumentInfo* documents, bcfcommon::EntryClaims* claims) {
  bcfcommon::ReadResult<TopicImpl> result{std::make_unique<TopicImpl>(owner),
                                          true};
  TopicImpl& topic = *result.object;
  bool& ok = result.ok;
  pugi::xml_node node = markup.child("Topic");
  if (!node) {
    ok = false;
    return result;
  }

  // The Guid has to be read before the folders are built, as they take it as the second place to
  // look, or as the only one when markupEntry is empty.
  topic.guid_ = bcfcommon::ReadGuidAttribute(node, "Guid", ok);
  // The files the markup names are looked up beside it first, then in the
  // folder its Guid names.
  const bcfcommon::TopicFolders folders =
      markupEntry.empty() ? bcfcommon::TopicFolders(topic.guid_)
                          : bcfcommon::TopicFolders(markupEntry, topic.guid_);
  // The first child of each name, found in one pass.
  enum Part {
    // These values index both kParts and parts, so a new part must go at the same position in the
    // enum and in the name table.
    kTitle,
    kReferenceLinks,
    kPriority,
    kIndex,
    kLabels,
    kCreationDate,
    kCreationAuthor,
    kModifiedDate,
    kModifiedAuthor,
    kDueDate,
    kAssignedTo,
    kStage,
    kDescription,
    kBimSnippet,
    kDocumentReferences,
    kRelatedTopics,
    kComments,
    kViewpoints,
  };
  static constexpr const char* kParts[] = {
      "Title",          "ReferenceLinks", "Priority",
      "Index",          "Labels",         "CreationDate",
      "CreationAuthor", "ModifiedDate",   "ModifiedAuthor",
      "DueDate",        "AssignedTo",     "Stage",
      "Description",    "BimSnippet",     "DocumentReferences",
      "RelatedTopics",  "Comments",       "Viewpoints"};
  // Compares the counts only: kViewpoints is 17, so 18 names are needed. Two names in swapped
  // order would still compile and fill the wrong members.
  static_assert(std::size(kParts) == kViewpoints + 1);
  const auto parts = bcfcommon::FindChildren(node, kParts);
  // The Required helpers are given ok and can clear it; the Optional ones are not, so an absent
  // priority or due date does not count as a failure.
  bcfcommon::RequiredText(parts[kTitle], topic.title_, ok);
  topic.reference_links_ =
      bcfcommon::TextList(parts[kReferenceLinks], "ReferenceLink");
  bcfcommon::ReadRequiredAttribute(node, "TopicStatus", topic.topic_status_,
                                   ok);
  bcfcommon::ReadRequiredAttribute(node, "TopicType", topic.topic_type_, ok);
  topic.server_assigned_id_ =
      bcfcommon::ReadOptionalAttribute(node, "ServerAssignedId");
  topic.priority_ = bcfcommon::OptionalText(parts[kPriority]);
  topic.index_ = bcfcommon::OptionalInt(parts[kIndex]);
  topic.labels_ = bcfcommon::TextList(parts[kLabels], "Label");
  bcfcommon::RequiredDate(parts[kCreationDate], topic.creation_date_, ok);
  bcfcommon::RequiredText(parts[kCreationAuthor], topic.creation_author_, ok);
  topic.modified_date_ = bcfcommon::OptionalDate(parts[kModifiedDate]);
  topic.modified_author_ = bcfcommon::OptionalText(parts[kModifiedAuthor]);
  topic.due_date_ = bcfcommon::OptionalDate(parts[kDueDate]);
  topic.assigned_to_ = bcfcommon::OptionalText(parts[kAssignedTo]);
  topic.stage_ = bcfcommon::OptionalText(parts[kStage]);
  topic.description_ = bcfcommon::OptionalText(parts[kDescription]);

  if (pugi::xml_node snippet = parts[kBimSnippet]) {
    topic.bim_snippet_ = bcfcommon::Fold(
        SnippetImpl::ReadXml(entries, folders, snippet, owner, claims), ok);
  }

  // "documents.xml" is read once for every reference, here unless the
  // caller read it for the whole archive.
  std::optional<StoredDocumentInfo> ownDocuments;
  for (pugi::xml_node element :
       parts[kDocumentReferences].children("DocumentReference")) {
    // Runs at most once, at the first reference, because documents is then no longer null. A topic
    // without references never reads "documents.xml" here. The local stands outside the loop so
    // that the pointer stays valid for the later references.
    if (documents == nullptr) {
      ownDocuments = ReadStoredDocumentInfo(entries);
      documents = &*ownDocuments;
    }
    topic.document_references_.push_back(bcfcommon::Fold(
        DocumentReferenceImpl::ReadXml(*documents, element), ok));
  }

  for (pugi::xml_node element :
       parts[kRelatedTopics].children("RelatedTopic")) {
    pugi::xml_attribute guid = element.attribute("Guid");
    // Only a missing attribute skips the entry and clears ok. The text of a present one is stored
    // as ParseGuid returns it, without touching ok.
    if (!guid) {
      ok = false;
      continue;
    }
    topic.related_topics_.push_back(bcfcommon::ParseGuid(guid.as_string()));
  }

  // Of several comments or viewpoints with one Guid the first one read
  // stays; the later ones are dropped without counting as an omission.
  for (pugi::xml_node element : parts[kComments].children("Comment")) {
    std::unique_ptr<Comment> comment =
        bcfcommon::FoldAs<Comment>(CommentImpl::ReadXml(element, owner), ok);
    // The Guid is copied out first because the comment is moved away in the next call.
    bcfcommon::Guid guid = comment->GetGuid();
    // emplace leaves a held Guid's entry alone. The dropped comment's own read failure was already
    // folded into ok above and still counts.
    topic.comments_.emplace(guid, std::move(comment));
  }

  for (pugi::xml_node element : parts[kViewpoints].children("ViewPoint")) {
    // A dropped viewpoint's claims are dropped with it.
    bcfcommon::EntryClaims viewpointClaims;
    // The claims are collected apart from the caller's, since whether this viewpoint is kept is
    // known only after its Guid has been read.
    std::unique_ptr<Viewpoint> viewpoint = bcfcommon::Fold(
        ViewpointImpl::ReadXml(entries, folders, element,
                               claims != nullptr ? &viewpointClaims : nullptr),
        ok);
    bcfcommon::Guid guid = viewpoint->GetGuid();
    // The insertion must stay on the left of the condition: it has to happen even when claims is
    // null. With two viewpoints of one Guid, the second try_emplace gives false, and its claims
    // end with the loop body.
    if (topic.viewpoints_.try_emplace(guid, std::move(viewpoint)).second &&
        claims != nullptr) {
      claims->Append(std::move(viewpointClaims));
    }
  }

  // "Header" is a sibling of "Topic", so the search starts at markup and not at node. A missing
  // "Header" or "Files" gives an empty pugixml node, and the loop then runs zero times.
  for (pugi::xml_node element :
       markup.child("Header").child("Files").children("File")) {
    topic.files_.push_back(
        bcfcommon::Fold(FileReferenceImpl::ReadXml(element), ok));
  }
  return result;
}

bcfcommon::ReadResult<Topic> ReadTopic(const bcfcommon::FileMap& entries,
                                       const std::string& name, BCF* owner,
                                       const StoredDocumentInfo* documents,
                                       bcfcommon::EntryClaims* claims) {
  // load owns the XML document, and the nodes taken from it are only handles into it, so it must
  // live until TopicImpl::ReadXml has returned.
  bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, name);
  pugi::xml_node markup = load.document.child("Markup");
  if (!load.ok || !markup || !markup.child("Topic")) {
    return {std::make_unique<TopicImpl>(owner), false};
  }
  // The entry name is passed on as markupEntry, which makes the folder of the markup file the
  // first place to look for the files it names.
  bcfcommon::ReadResult<TopicImpl> read =
      TopicImpl::ReadXml(entries, markup, owner, name, documents, claims);
  return {std::move(read.object), read.ok};
}

}  // namespace bcf30
