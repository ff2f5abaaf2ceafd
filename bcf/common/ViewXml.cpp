/*
 * Names the files of a view, resolves what a "Viewpoints" element refers to against the entry map,
 * and adds a viewpoint document to the entries being written.
 */
#include "bcf/common/ViewXml.h"

namespace bcfcommon {

std::string ViewpointFileNameFor(const Guid& guid) {
  return "Viewpoint_" + FormatGuid(guid, false) + ".bcfv";
}

std::string SnapshotFileNameFor(const Guid& guid) {
  return "Snapshot_" + FormatGuid(guid, false) + ".png";
}

ViewpointEntryRead ReadViewpointEntry(const FileMap& entries,
                                      const TopicFolders& folders,
                                      const pugi::xml_node& element,
                                      bool borrow) {
  ViewpointEntryRead read;
  read.guid = ReadGuidAttribute(element, "Guid", read.ok);
  // A missing element and an empty one both read as "" here, so neither clears ok.
  const std::string file = element.child("Viewpoint").text().as_string();
  if (!file.empty()) {
    read.namesFile = true;
    read.fileEntry = folders.Locate(entries, file);
    // The rest is still read after a failure. namesFile set without fileEntry is what makes
    // ReadViewpointParts call emptyInfo.
    if (!read.fileEntry) read.ok = false;
  }
  const std::string snapshot = element.child("Snapshot").text().as_string();
  if (!snapshot.empty()) {
    EntryLookup image = folders.Find(entries, snapshot);
    if (image.found) {
      CopyOrBorrow(image.bytes, borrow, read.snapshot, read.snapshotSource);
    } else {
      read.ok = false;
    }
  }
  return read;
}

void AddViewpointFile(WrittenEntries& written, const Guid& topic,
                      const std::string& fileName,
                      const pugi::xml_document& document) {
  // The document becomes bytes within this call, so it need not outlive it.
  AddGeneratedEntry(written, MakeEntryPath(topic, fileName),
                    WriterData::SerializeXml(document));
}

}  // namespace bcfcommon
