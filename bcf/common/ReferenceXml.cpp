/*
 * Moves file references, document references and snippets between XML elements and plain values.
 * The read functions collect attributes and child texts; the fill functions append them to an
 * element the caller has already placed in its document. File and document references carry no
 * flag for omissions. A snippet also involves an archive entry, so both of its functions report
 * whether something was left out, and both must turn a reference into the same entry name.
 */
#include "bcf/common/ReferenceXml.h"

#include <utility>

#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

namespace {

void AppendPresentText(pugi::xml_node parent, const char* name,
                       const std::optional<std::string>& text) {
  if (text) AppendText(parent, name, *text);
}

}  // namespace

FileReferenceValues ReadFileReferenceElement(const pugi::xml_node& element) {
  FileReferenceValues values;
  values.ifcProject = ReadOptionalGuidAttribute(element, "IfcProject");
  values.ifcSpatialStructureElement =
      ReadOptionalGuidAttribute(element, "IfcSpatialStructureElement");
  // Only a flag that was actually read replaces the default of true, so an element without one
  // stays external.
  if (std::optional<bool> external = ReadIsExternal(element)) {
    values.isExternal = *external;
  }
  values.filename = ReadOptionalText(element, "Filename");
  values.date = ReadOptionalDate(element, "Date");
  values.reference = ReadOptionalText(element, "Reference");
  return values;
}

void FillFileReferenceElement(pugi::xml_node element,
                              const FileReferenceValues& values) {
  AppendOptionalIfcGuidAttribute(element, "IfcProject", values.ifcProject);
  AppendOptionalIfcGuidAttribute(element, "IfcSpatialStructureElement",
                                 values.ifcSpatialStructureElement);
  // The default is the reverse of a document reference's: false must be written out here, or it
  // would read back as true.
  if (!values.isExternal) AppendBoolAttribute(element, "isExternal", false);
  AppendPresentText(element, "Filename", values.filename);
  AppendOptionalDate(element, "Date", values.date);
  AppendPresentText(element, "Reference", values.reference);
}

DocumentReferenceValues ReadDocumentReferenceElement(
    const pugi::xml_node& element) {
  DocumentReferenceValues values;
  values.guid = ReadOptionalGuidAttribute(element, "Guid");
  values.isExternal = ReadIsExternal(element).value_or(false);
  values.referencedDocument = ReadOptionalText(element, "ReferencedDocument");
  values.description = ReadOptionalText(element, "Description");
  return values;
}

void FillDocumentReferenceElement(pugi::xml_node element,
                                  const DocumentReferenceValues& values) {
  if (values.guid) {
    // A nil Guid names nothing and is left out; the reference is whole.
    static_cast<void>(AppendGuidAttribute(element, "Guid", *values.guid));
  }
  if (values.isExternal) AppendBoolAttribute(element, "isExternal", true);
  AppendPresentText(element, "ReferencedDocument", values.referencedDocument);
  AppendPresentText(element, "Description", values.description);
}

bool ReadSnippetElement(const FileMap& entries, const TopicFolders& folders,
                        const pugi::xml_node& element, SnippetValues& out,
                        bool borrow) {
  bool ok = true;
  // There is no early return between the required parts: a missing "SnippetType" clears ok, yet
  // the other texts are still read and the file is still looked up.
  ReadRequiredAttribute(element, "SnippetType", out.snippetType, ok);
  ReadRequiredText(element, "Reference", out.reference, ok);
  ReadRequiredText(element, "ReferenceSchema", out.referenceSchema, ok);
  // Returning before the lookup leaves data and source unset, so an external snippet is judged by
  // its three required parts alone.
  if (ReadIsExternal(element).value_or(false)) return ok;
  // Looked up under the name the writer gives it, so that what is written
  // reads back and a name that would leave the topic's folder finds
  // nothing.
  EntryLookup file = folders.Find(entries, out.reference);
  if (file.found) {
    CopyOrBorrow(file.bytes, borrow, out.data, out.source);
  } else {
    ok = false;
  }
  return ok;
}

WrittenEntries FillSnippetElement(const Guid& topic, pugi::xml_node element,
                                  const std::string& snippetType,
                                  bool typeListed,
                                  const std::string& reference,
                                  const std::string& referenceSchema,
                                  std::optional<EntryBytes> data) {
  WrittenEntries written;
  // An unlisted type costs the attribute and the flag, nothing more: the texts and the file entry
  // are still written.
  if (typeListed) {
    element.append_attribute("SnippetType").set_value(snippetType.c_str());
  } else {
    written.ok = false;
  }
  // Empty bytes count as absent ones: a vector of size 0 gives an external snippet without an
  // entry, one of size 1 an internal snippet with one. Past the return below, data therefore holds
  // a value and may be dereferenced.
  const bool external = !data || data->empty();
  if (external) AppendBoolAttribute(element, "isExternal", true);
  AppendText(element, "Reference", reference);
  AppendText(element, "ReferenceSchema", referenceSchema);
  // An external snippet lives outside the archive: there is nothing to
  // store and nothing is missing.
  if (external) return written;
  std::optional<std::string> name;
  // The element already holds the reference here, so a blank or unusable one loses the file but
  // not the text.
  if (!IsBlank(reference)) name = TopicEntryName(topic, reference);
  if (!name) {
    written.ok = false;
    return written;
  }
  AddReferencedEntry(written, *name, std::move(*data));
  return written;
}

}  // namespace bcfcommon
