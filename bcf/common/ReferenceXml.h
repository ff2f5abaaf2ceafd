// The references of the BCF 2.0 and 2.1 markup, which both versions write
// alike: a header "File" (a model file; 1.0 writes it too, without
// "Reference" and the external flag), a document reference (the
// element is "DocumentReferences" in 2.0 and "DocumentReference" in 2.1;
// its content is the same) and the "BimSnippet" with its file in the
// topic's folder. Flags are the attribute "isExternal" as these schemas
// spell it; readers also take "IsExternal".
//
// Readers give plain values that each version's classes are built from;
// writers fill an element the caller appended and are templates over the
// reference interfaces of those versions. Nothing here keeps state; the
// snippet reader only reads the shared entry map.

#ifndef BCF_COMMON_REFERENCEXML_H_
#define BCF_COMMON_REFERENCEXML_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bcf/common/DateTime.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ListRules.h"
#include "bcf/common/ReadResult.h"

namespace bcfcommon {

// ---- Header files ----

struct FileReferenceValues {
  std::optional<std::string> filename;
  std::optional<Guid> ifcProject;  // nil when the text is no Guid
  std::optional<Guid> ifcSpatialStructureElement;
  std::optional<DateTime> date;  // the unset date when the text is no date
  std::optional<std::string> reference;
  bool isExternal = true;  // the schemas' default
};

// Reads a File element; every part is optional, so nothing is missing.
FileReferenceValues ReadFileReferenceElement(const pugi::xml_node& element);

// Fills element: "IfcProject" and "IfcSpatialStructureElement" as IFC
// texts when present and not nil, "isExternal" only when false (true is
// the default), then "Filename", "Date" (unless unset) and "Reference"
// when present, empty texts too.
void FillFileReferenceElement(pugi::xml_node element,
                              const FileReferenceValues& values);

// A version's file reference (Impl, built from the values) of a File
// element; every part is optional, so the result is always whole.
template <class Impl, class FileReference>
ReadResult<FileReference> ReadFileReferenceAs(const pugi::xml_node& element) {
  return {std::make_unique<Impl>(ReadFileReferenceElement(element)), true};
}

template <class FileReference>
void WriteFileReferenceElement(pugi::xml_node element,
                               const FileReference& file) {
  FillFileReferenceElement(
      element, FileReferenceValues{file.GetFilename(), file.GetIfcProject(),
                                   file.GetIfcSpatialStructureElement(),
                                   file.GetDate(), file.GetReference(),
                                   file.GetIsExternal()});
}

// ---- Document references ----

struct DocumentReferenceValues {
  std::optional<Guid> guid;  // nil when the text is no Guid
  bool isExternal = false;   // the schemas' default
  std::optional<std::string> referencedDocument;
  std::optional<std::string> description;
};

// Reads a document reference element; every part is optional.
DocumentReferenceValues ReadDocumentReferenceElement(
    const pugi::xml_node& element);

// Fills element: "Guid" when present and not nil, "isExternal" only when
// true, then "ReferencedDocument" and "Description" when present, empty
// texts too.
void FillDocumentReferenceElement(pugi::xml_node element,
                                  const DocumentReferenceValues& values);

// A version's document reference (Impl, built from the values) of a
// document reference element; always whole.
template <class Impl, class DocumentReference>
ReadResult<DocumentReference> ReadDocumentReferenceAs(
    const pugi::xml_node& element) {
  return {std::make_unique<Impl>(ReadDocumentReferenceElement(element)), true};
}

template <class DocumentReference>
void WriteDocumentReferenceElement(pugi::xml_node element,
                                   const DocumentReference& reference) {
  FillDocumentReferenceElement(
      element, DocumentReferenceValues{reference.GetGuid(),
                                       reference.GetIsExternal(),
                                       reference.GetReferencedDocument(),
                                       reference.GetDescription()});
}

// ---- Snippets ----

struct SnippetValues {
  std::string reference;
  std::string referenceSchema;
  std::string snippetType = "Unknown";
  std::optional<std::vector<uint8_t>> data;  // absent: external
  // With borrow, the snippet file's bytes in the map (CopyOrBorrow).
  const std::vector<uint8_t>* source = nullptr;
};

// Reads a BimSnippet element. "SnippetType", "Reference" and
// "ReferenceSchema" are required (a missing one gives false). An external
// snippet ends there; an internal one (the default) takes the bytes of the
// entry its reference names in the topic's folders, under the name the
// writer gives it, and gives false when there is none; with borrow those
// bytes are not copied (CopyOrBorrow).
[[nodiscard]] bool ReadSnippetElement(const FileMap& entries,
                                      const TopicFolders& folders,
                                      const pugi::xml_node& element,
                                      SnippetValues& out, bool borrow = false);

// Fills element and returns the snippet file as a referenced entry of
// topic's folder. "SnippetType" is written only when typeListed (else ok
// is cleared); a snippet without bytes is external and says so, and lives
// outside the archive: it makes no entry and is no omission. "Reference"
// and "ReferenceSchema" are always written. An internal snippet whose
// reference is blank or would leave the topic's folder makes no entry and
// clears ok.
WrittenEntries FillSnippetElement(const Guid& topic, pugi::xml_node element,
                                  const std::string& snippetType,
                                  bool typeListed,
                                  const std::string& reference,
                                  const std::string& referenceSchema,
                                  std::optional<EntryBytes> data);
// The same with bytes that the entry holds itself.
inline WrittenEntries FillSnippetElement(
    const Guid& topic, pugi::xml_node element, const std::string& snippetType,
    bool typeListed, const std::string& reference,
    const std::string& referenceSchema,
    std::optional<std::vector<uint8_t>> data) {
  std::optional<EntryBytes> bytes;
  if (data) bytes.emplace(std::move(*data));
  return FillSnippetElement(topic, element, snippetType, typeListed, reference,
                            referenceSchema, std::move(bytes));
}

// The same for a snippet of any version, read through GetSnippetType,
// GetReference, GetReferenceSchema and GetSnippetBytes: the file's bytes
// are borrowed from the snippet, or copied by GetSnippetData when it
// hands out copies only.
template <class Snippet>
WrittenEntries WriteSnippetElement(const Guid& topic, pugi::xml_node element,
                                   const Snippet& snippet, bool typeListed) {
  return FillSnippetElement(topic, element, snippet.GetSnippetType(),
                            typeListed, snippet.GetReference(),
                            snippet.GetReferenceSchema(),
                            BorrowOrCopy(snippet.GetSnippetBytes(), [&] {
                              return snippet.GetSnippetData();
                            }));
}

// Appends a BimSnippet element to parent for any snippet and returns its
// file as WriteSnippetElement does, the type written when types (the
// owner's list of snippet types, may be null) holds it.
template <class Snippet, class List>
WrittenEntries AppendSnippet(const Guid& topic, pugi::xml_node parent,
                             const Snippet& snippet, const List* types) {
  return WriteSnippetElement(
      topic, parent.append_child("BimSnippet"), snippet,
      !IsNotInExtension(snippet.GetSnippetType(), types));
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_REFERENCEXML_H_
