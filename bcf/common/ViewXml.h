// The parts of a view that BCF 2.0 and 2.1 read and write alike: the
// markup's "Viewpoints" entry (its Guid, the viewpoint file it names, the
// snapshot), the names of those two files, and the part of a viewpoint
// file that follows the components: the cameras, "Lines",
// "ClippingPlanes" and the bitmap elements (named "Bitmaps" in 2.0 and
// "Bitmap" in 2.1).
//
// The templates work on any version's visualization objects through the
// operations both versions name alike. Nothing here keeps state; readers
// only read the shared entry map.

#ifndef BCF_COMMON_VIEWXML_H_
#define BCF_COMMON_VIEWXML_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

class EntryClaims;

// "Viewpoint_", the Guid in lower-case canonical text, ".bcfv".
std::string ViewpointFileNameFor(const Guid& guid);

// "Snapshot_", the Guid in lower-case canonical text, ".png": these
// versions name every snapshot so, whatever its bytes.
std::string SnapshotFileNameFor(const Guid& guid);

// What a markup's "Viewpoints" element says.
struct ViewpointEntryRead {
  Guid guid;  // nil when the attribute is missing
  // True when "Viewpoint" names a file (a text that is not empty).
  bool namesFile = false;
  // The entry of that file in the topic's folders, when there is one.
  std::optional<std::string> fileEntry;
  // The bytes of the snapshot "Snapshot" names, when it names one that is
  // there.
  std::optional<std::vector<uint8_t>> snapshot;
  // With borrow, the snapshot's bytes in the map (CopyOrBorrow).
  const std::vector<uint8_t>* snapshotSource = nullptr;
  // False when the Guid is missing, or a named file or snapshot is not
  // there.
  bool ok = true;
};

// Reads element (a "Viewpoints" element); the files are looked up in the
// topic's folders under the names the writer gives them. With borrow the
// snapshot's bytes are not copied (CopyOrBorrow).
ViewpointEntryRead ReadViewpointEntry(const FileMap& entries,
                                      const TopicFolders& folders,
                                      const pugi::xml_node& element,
                                      bool borrow = false);

// A viewpoint as a markup's "Viewpoints" element and the files it names
// give it.
template <class Info>
struct ViewpointParts {
  Guid guid;
  std::unique_ptr<Info> info;  // null when no file is named
  std::optional<std::vector<uint8_t>> snapshot;
  // With borrow, the snapshot's bytes in the map (CopyOrBorrow).
  const std::vector<uint8_t>* snapshotSource = nullptr;
  bool ok = true;
};

// Reads element (ReadViewpointEntry, borrow passed on) and the viewpoint
// file it names with readFile(entry name, viewpoint Guid), a
// ReadResult<Info>. A named file that is not there gives
// emptyInfo(viewpoint Guid) and clears ok.
template <class Info, class ReadFile, class EmptyInfo>
ViewpointParts<Info> ReadViewpointParts(const FileMap& entries,
                                        const TopicFolders& folders,
                                        const pugi::xml_node& element,
                                        ReadFile&& readFile,
                                        EmptyInfo&& emptyInfo,
                                        bool borrow = false) {
  ViewpointEntryRead read =
      ReadViewpointEntry(entries, folders, element, borrow);
  ViewpointParts<Info> parts{read.guid, nullptr, std::move(read.snapshot),
                             read.snapshotSource, read.ok};
  if (read.fileEntry) {
    parts.info = Fold(readFile(*read.fileEntry, read.guid), parts.ok);
  } else if (read.namesFile) {
    parts.info = emptyInfo(read.guid);
  }
  return parts;
}

// Fills element (an empty "Viewpoints" element) for any viewpoint, read
// through GetGuid, GetVisualizationInfo and GetSnapshotData (GetSnapshot
// when the viewpoint hands out copies only): the attribute
// Guid, then "Viewpoint" with the file that writeInfo(info, viewpoint
// Guid, element) writes (a WrittenEntries), then "Snapshot". The snapshot
// comes back as a generated entry of topic's folder that borrows the
// viewpoint's bytes. A nil Guid is left
// out and clears ok; a viewpoint without visualization info or snapshot
// writes none and is whole.
template <class Viewpoint, class WriteInfo>
WrittenEntries WriteViewpointEntry(const Guid& topic, pugi::xml_node element,
                                   const Viewpoint& viewpoint,
                                   WriteInfo&& writeInfo) {
  WrittenEntries written;
  const Guid& guid = viewpoint.GetGuid();
  const bool ok = AppendGuidAttribute(element, "Guid", guid);
  if (const auto& info = viewpoint.GetVisualizationInfo()) {
    MergeWrittenEntries(
        written, writeInfo(*info, guid, element.append_child("Viewpoint")));
  }
  std::optional<EntryBytes> snapshot = BorrowOrCopy(
      viewpoint.GetSnapshotData(), [&] { return viewpoint.GetSnapshot(); });
  if (snapshot && snapshot->size() != 0) {
    const std::string name = SnapshotFileNameFor(guid);
    AppendText(element, "Snapshot", name);
    AddGeneratedEntry(written, MakeEntryPath(topic, name),
                      std::move(*snapshot));
  }
  Fold(ok, written.ok);
  return written;
}

// The parts of a viewpoint file after its components, with the Impl
// types of a version whose ReadXml reads them: the first
// "OrthogonalCamera" and the first "PerspectiveCamera", every "Line" of
// "Lines" and "ClippingPlane" of "ClippingPlanes", and every bitmap
// element of the name given (BitmapImpl::ReadXml(entries, folders, element,
// claims)). A part read with omissions clears ok and is kept.
template <class OrthogonalImpl, class PerspectiveImpl, class BitmapImpl,
          class Orthogonal, class Perspective, class Bitmap>
void ReadViewParts(const FileMap& entries, const TopicFolders& folders,
                   const pugi::xml_node& element, const char* bitmapElement,
                   std::unique_ptr<Orthogonal>& orthogonal,
                   std::unique_ptr<Perspective>& perspective, LineList& lines,
                   ClippingPlaneList& planes, OwnerList<Bitmap>& bitmaps,
                   bool& ok, EntryClaims* claims = nullptr) {
  if (pugi::xml_node camera = element.child("OrthogonalCamera")) {
    orthogonal = Fold(OrthogonalImpl::ReadXml(camera), ok);
  }
  if (pugi::xml_node camera = element.child("PerspectiveCamera")) {
    perspective = Fold(PerspectiveImpl::ReadXml(camera), ok);
  }
  if (pugi::xml_node list = element.child("Lines")) ReadLines(list, lines, ok);
  if (pugi::xml_node list = element.child("ClippingPlanes")) {
    ReadClippingPlanes(list, planes, ok);
  }
  for (pugi::xml_node bitmap : element.children(bitmapElement)) {
    bitmaps.push_back(
        Fold(BitmapImpl::ReadXml(entries, folders, bitmap, claims), ok));
  }
}

// Appends to root the parts after the components of any visualization
// info, read through GetOrthogonalCamera, GetPerspectiveCamera, GetLines,
// GetClippingPlanes and GetBitmaps: each camera that is set (both when
// both are) filled by writeOrthogonal(element, camera) or
// writePerspective(element, camera), "Lines" when there is a line (the
// schemas want one in it), "ClippingPlanes" always, and one bitmap element
// per bitmap by writeBitmap(root, bitmap), whose images go into written.
// False when a part was left out.
template <class Info, class WriteOrthogonal, class WritePerspective,
          class WriteBitmap>
[[nodiscard]] bool WriteViewParts(pugi::xml_node root, const Info& info,
                                  WrittenEntries& written,
                                  WriteOrthogonal&& writeOrthogonal,
                                  WritePerspective&& writePerspective,
                                  WriteBitmap&& writeBitmap) {
  bool ok = true;
  if (const auto& camera = info.GetOrthogonalCamera()) {
    Fold(writeOrthogonal(root.append_child("OrthogonalCamera"), *camera), ok);
  }
  if (const auto& camera = info.GetPerspectiveCamera()) {
    Fold(writePerspective(root.append_child("PerspectiveCamera"), *camera), ok);
  }
  if (!info.GetLines().empty()) {
    Fold(AppendLines(root.append_child("Lines"), info.GetLines()), ok);
  }
  Fold(AppendClippingPlanes(root.append_child("ClippingPlanes"),
                            info.GetClippingPlanes()),
       ok);
  Fold(WriteEach(info.GetBitmaps(),
                 [&](const auto& bitmap) {
                   MergeWrittenEntries(written, writeBitmap(root, bitmap));
                   return true;
                 }),
       ok);
  return ok;
}

// Adds document as the viewpoint file fileName of topic's folder to
// written (a generated entry).
void AddViewpointFile(WrittenEntries& written, const Guid& topic,
                      const std::string& fileName,
                      const pugi::xml_document& document);

}  // namespace bcfcommon

#endif  // BCF_COMMON_VIEWXML_H_
