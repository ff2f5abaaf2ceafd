// The steps of a markup file that BCF 2.0 and 2.1 read and write alike:
// loading the entry, the "Header" with its files, a Topic's snippet,
// document references and related topics (whose element names differ:
// "DocumentReferences" and "RelatedTopics" in 2.0, "DocumentReference"
// and "RelatedTopic" in 2.1), the comments and viewpoints after the Topic
// (the first of a Guid kept), and the markup entry with the entries its
// parts bring along.
//
// The templates work on any version's topic through the operations both
// versions name alike, and on its element classes through their ReadXml.
// Nothing here keeps state; readers only read the shared entry map, and
// each call works on one topic.

#ifndef BCF_COMMON_MARKUPXML_H_
#define BCF_COMMON_MARKUPXML_H_

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bcf/common/ArchiveReading.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/WriteEntries.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

// The names of a Topic's reference elements in a version's markup.
struct TopicReferenceNames {
  const char* documentReference;
  const char* relatedTopic;
};

// Appends child name with value when value is present and list (a
// version's extension list, may be null) holds it; otherwise nothing.
// True when it was written.
template <class List>
bool AppendListedText(pugi::xml_node parent, const char* name,
                      const std::optional<std::string>& value,
                      const List* list) {
  if (!value || IsNotInExtension(*value, list)) return false;
  AppendText(parent, name, *value);
  return true;
}

// The same for an attribute of node.
template <class List>
bool AppendListedAttribute(pugi::xml_node node, const char* name,
                           const std::optional<std::string>& value,
                           const List* list) {
  if (!value || IsNotInExtension(*value, list)) return false;
  node.append_attribute(name).set_value(value->c_str());
  return true;
}

// "<topic's lower-case Guid text>/markup.bcf".
std::string TopicMarkupEntry(const Guid& topic);

// Where the files that the markup entry markupEntry (empty when unknown)
// of topic names are looked up: beside the markup first, then in the
// folder its Guid names, since some tools name the folder otherwise.
TopicFolders MarkupFolders(const std::string& markupEntry, const Guid& topic);

// Loads the markup entry name (case-insensitively) and builds its topic
// with TopicImpl::ReadXml(entries, markup, owner, name, claims). An entry
// that is missing, is not well-formed XML, or lacks "Markup" or its
// "Topic" gives a topic of owner with every default and ok false.
template <class TopicImpl, class Topic, class Owner>
ReadResult<Topic> ReadMarkupEntry(const FileMap& entries,
                                  const std::string& name, Owner* owner,
                                  EntryClaims* claims = nullptr) {
  XmlLoad load = LoadEntryXml(entries, name);
  pugi::xml_node markup = load.document.child("Markup");
  if (!load.ok || !markup || !markup.child("Topic")) {
    return {std::make_unique<TopicImpl>(owner), false};
  }
  ReadResult<TopicImpl> read =
      TopicImpl::ReadXml(entries, markup, owner, name, claims);
  return {std::move(read.object), read.ok};
}

// Reads a Topic element's "BimSnippet" (SnippetImpl::ReadXml), every
// document reference element (DocumentReferenceImpl::ReadXml) and every
// related topic element's "Guid" (one without it is skipped and clears
// ok). A part read with omissions clears ok and is kept. claims (may be
// null) goes to the snippet's reader.
template <class SnippetImpl, class DocumentReferenceImpl, class Snippet,
          class DocumentReference, class Owner>
void ReadTopicReferences(const FileMap& entries, const TopicFolders& folders,
                         const pugi::xml_node& topic, Owner* owner,
                         const TopicReferenceNames& names,
                         std::unique_ptr<Snippet>& snippet,
                         OwnerList<DocumentReference>& documents,
                         std::vector<Guid>& related, bool& ok,
                         EntryClaims* claims = nullptr) {
  if (pugi::xml_node element = topic.child("BimSnippet")) {
    snippet = Fold(
        SnippetImpl::ReadXml(entries, folders, element, owner, claims), ok);
  }
  for (pugi::xml_node element : topic.children(names.documentReference)) {
    documents.push_back(Fold(DocumentReferenceImpl::ReadXml(element), ok));
  }
  for (pugi::xml_node element : topic.children(names.relatedTopic)) {
    pugi::xml_attribute guid = element.attribute("Guid");
    if (!guid) {
      ok = false;
      continue;
    }
    related.push_back(ParseGuid(guid.as_string()));
  }
}

// Reads what a Markup element holds besides its Topic: the Header's files
// (a missing Header is no omission, the schemas make it optional), every
// Comment (CommentImpl::ReadXml(element, owner)) and every Viewpoints
// element (ViewpointImpl::ReadXml(entries, folders, element, claims)). Of
// several comments or viewpoints with one Guid the first one read stays;
// the later ones are dropped without counting as an omission, and so are
// their claims.
template <class FileReferenceImpl, class CommentImpl, class ViewpointImpl,
          class FileReference, class Comment, class Viewpoint, class Owner>
void ReadMarkupParts(const FileMap& entries, const TopicFolders& folders,
                     const pugi::xml_node& markup, Owner* owner,
                     OwnerList<FileReference>& files,
                     GuidMap<Comment>& comments, GuidMap<Viewpoint>& viewpoints,
                     bool& ok, EntryClaims* claims = nullptr) {
  for (pugi::xml_node element : markup.child("Header").children("File")) {
    files.push_back(Fold(FileReferenceImpl::ReadXml(element), ok));
  }
  for (pugi::xml_node element : markup.children("Comment")) {
    std::unique_ptr<Comment> comment =
        Fold(CommentImpl::ReadXml(element, owner), ok);
    const Guid guid = comment->GetGuid();
    comments.emplace(guid, std::move(comment));
  }
  for (pugi::xml_node element : markup.children("Viewpoints")) {
    EntryClaims viewpointClaims;
    std::unique_ptr<Viewpoint> viewpoint =
        Fold(ViewpointImpl::ReadXml(entries, folders, element,
                                    claims != nullptr ? &viewpointClaims
                                                      : nullptr),
             ok);
    const Guid guid = viewpoint->GetGuid();
    if (viewpoints.emplace(guid, std::move(viewpoint)).second &&
        claims != nullptr) {
      claims->Append(std::move(viewpointClaims));
    }
  }
}

// Appends "Header" with one File per file of topic (GetFiles), by
// writeFile(header, file), when the topic has files: the schemas want a
// File in a Header, and a Header is optional. A null entry clears ok.
template <class Topic, class WriteFile>
void WriteMarkupHeader(pugi::xml_node markup, const Topic& topic,
                       WriteFile&& writeFile, bool& ok) {
  if (topic.GetFiles().empty()) return;
  pugi::xml_node header = markup.append_child("Header");
  Fold(WriteEach(topic.GetFiles(),
                 [&](const auto& file) {
                   writeFile(header, file);
                   return true;
                 }),
       ok);
}

// Appends to a Topic element the snippet (writeSnippet(topic Guid, node,
// snippet, owner), whose entries go into written), one document reference
// element per reference (writeDocument(node, reference)) and one related
// topic element per Guid, written as it stands (a nil Guid as the
// all-zero text). A null reference clears written.ok.
template <class Topic, class Owner, class WriteSnippet, class WriteDocument>
void WriteTopicReferences(pugi::xml_node node, const Topic& topic,
                          const Owner* owner, const TopicReferenceNames& names,
                          WrittenEntries& written, WriteSnippet&& writeSnippet,
                          WriteDocument&& writeDocument) {
  if (const auto& snippet = topic.GetBimSnippet()) {
    MergeWrittenEntries(written,
                        writeSnippet(topic.GetGuid(), node, *snippet, owner));
  }
  Fold(WriteEach(topic.GetDocumentReferences(),
                 [&](const auto& reference) {
                   writeDocument(node, reference);
                   return true;
                 }),
       written.ok);
  for (const Guid& related : topic.GetRelatedTopics()) {
    node.append_child(names.relatedTopic)
        .append_attribute("Guid")
        .set_value(FormatGuid(related, false).c_str());
  }
}

// Appends one Comment per comment of topic, filled by
// writeComment(element, comment, owner), then one Viewpoints per
// viewpoint, filled by writeViewpoint(topic Guid, element, viewpoint),
// whose entries go into written; both in the maps' order. A null entry or
// a false result clears written.ok.
template <class Topic, class Owner, class WriteComment, class WriteViewpoint>
void WriteMarkupParts(pugi::xml_node markup, const Topic& topic,
                      const Owner* owner, WrittenEntries& written,
                      WriteComment&& writeComment,
                      WriteViewpoint&& writeViewpoint) {
  Fold(WriteEach(topic.GetComments(),
                 [&](const auto& comment) {
                   return writeComment(markup.append_child("Comment"), comment,
                                       owner);
                 }),
       written.ok);
  Fold(WriteEach(topic.GetViewpoints(),
                 [&](const auto& viewpoint) {
                   MergeWrittenEntries(
                       written,
                       writeViewpoint(topic.GetGuid(),
                                      markup.append_child("Viewpoints"),
                                      viewpoint));
                   return true;
                 }),
       written.ok);
}

// Appends what follows a topic's own values, with the version's element
// writers: WriteTopicReferences into node (the Topic element), then
// WriteMarkupParts into markup.
template <class Topic, class Owner, class WriteSnippet, class WriteDocument,
          class WriteComment, class WriteViewpoint>
void WriteTopicTail(pugi::xml_node markup, pugi::xml_node node,
                    const Topic& topic, const Owner* owner,
                    const TopicReferenceNames& names, WrittenEntries& written,
                    WriteSnippet&& writeSnippet, WriteDocument&& writeDocument,
                    WriteComment&& writeComment,
                    WriteViewpoint&& writeViewpoint) {
  WriteTopicReferences(node, topic, owner, names, written, writeSnippet,
                       writeDocument);
  WriteMarkupParts(markup, topic, owner, written, writeComment, writeViewpoint);
}

// The markup entry of topic (TopicMarkupEntry) with the document whose
// Markup element writeMarkup(markup, topic, owner) fills (a
// WrittenEntries), and every entry it brings along. The markup file goes
// in first: joining leaves out every other entry that would take its
// name, so a snippet or bitmap reference naming it can never replace it.
// The stored bytes (snapshots, bitmap images, snippet files) are borrowed
// from the topic.
template <class Topic, class Owner, class WriteMarkup>
WriteEntriesResult WriteMarkupEntries(const Topic& topic, const Owner* owner,
                                      WriteMarkup&& writeMarkup) {
  pugi::xml_document document;
  pugi::xml_node markup = StartDocument(document, "Markup");
  WrittenEntries written = writeMarkup(markup, topic, owner);
  WriteEntriesResult result;
  result.entries =
      OwnedEntries(DocumentEntry(TopicMarkupEntry(topic.GetGuid()), document));
  result.ok = JoinWrittenEntries(std::move(written), result.entries);
  return result;
}

// The same with every entry's bytes its own.
template <class Topic, class Owner, class WriteMarkup>
WriteResult WriteMarkupEntry(const Topic& topic, const Owner* owner,
                             WriteMarkup&& writeMarkup) {
  WriteEntriesResult written = WriteMarkupEntries(topic, owner, writeMarkup);
  return {CopiedEntries(std::move(written.entries)), written.ok};
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_MARKUPXML_H_
