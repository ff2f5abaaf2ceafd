// Viewpoint: one view of a BCF 3.0 topic: its Guid, the visualization info
// of its viewpoint file, its position among the topic's viewpoints and its
// snapshot image; and the ViewPoint element of the markup file, whose
// reader pulls the viewpoint file and the snapshot out of the archive and
// whose writer puts them in.
//
// Owned by its topic and used by one task at a time. The reader only reads
// the shared entry map; the writer fills entries of its own.

#ifndef BCF_BCF30_VIEWPOINT_H_
#define BCF_BCF30_VIEWPOINT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bcf/common/FileMap.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ImageFormat.h"
#include "bcf/common/ReadResult.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf10 {
class Viewpoint;
}  // namespace bcf10

namespace bcf20 {
class Viewpoint;
}  // namespace bcf20

namespace bcf21 {
class Viewpoint;
}  // namespace bcf21

namespace bcf30 {

// 0 none, 1 PNG, 2 JPEG.
using SnapshotFormat = bcfcommon::ImageFormat;
inline constexpr SnapshotFormat kSnapshotFormatNone =
    bcfcommon::kImageFormatNone;
inline constexpr SnapshotFormat kSnapshotFormatPng = bcfcommon::kImageFormatPng;
inline constexpr SnapshotFormat kSnapshotFormatJpeg =
    bcfcommon::kImageFormatJpeg;

class Viewpoint {
 public:
  // Empty for the nil Guid; otherwise a viewpoint with that Guid, no
  // visualization info, no index, format 0 and no snapshot.
  static std::unique_ptr<Viewpoint> Create(const bcfcommon::Guid& guid);

  virtual ~Viewpoint() = default;

  // There is no setter: the Guid comes from Create, a file or a copy.
  virtual const bcfcommon::Guid& GetGuid() const = 0;

  // May be empty.
  virtual const std::unique_ptr<VisualizationInfo>& GetVisualizationInfo()
      const = 0;
  // Null clears; otherwise stores a deep copy (the argument stays with the
  // caller).
  virtual void SetVisualizationInfo(const VisualizationInfo* info) = 0;

  // The position for display, as the file gives it.
  virtual std::optional<int32_t> GetIndex() const = 0;
  // No value clears; any value is stored.
  virtual void SetIndex(const std::optional<int32_t>& index) = 0;

  virtual SnapshotFormat GetSnapshotFormat() const = 0;
  // Stores any value.
  virtual void SetSnapshotFormat(SnapshotFormat format) = 0;

  // A copy of the image bytes.
  virtual std::optional<std::vector<uint8_t>> GetSnapshot() const = 0;
  // No value clears (true); a present but empty vector is refused (false,
  // unchanged); otherwise stores a copy (true).
  virtual bool SetSnapshot(
      const std::optional<std::vector<uint8_t>>& snapshot) = 0;

  // Data the library's users attach; never created, copied, read or
  // written by the library.
  virtual ClientDataHolder& GetClientData() = 0;

  // The stored image bytes themselves, for a writer that reads them where
  // they lie; valid while the viewpoint is unchanged. Null when there is
  // no snapshot, or when the implementation hands out copies only. (Last,
  // so that the other operations keep their places.)
  virtual const std::vector<uint8_t>* GetSnapshotData() const {
    return nullptr;
  }

 protected:
  Viewpoint() = default;
  Viewpoint(const Viewpoint&) = default;
  Viewpoint& operator=(const Viewpoint&) = default;
};

class ViewpointImpl : public Viewpoint {
 public:
  ViewpointImpl() = default;
  explicit ViewpointImpl(const bcfcommon::Guid& guid) : guid_(guid) {}
  // Deep copy; the copy has no client data.
  ViewpointImpl(const ViewpointImpl& other);
  explicit ViewpointImpl(const Viewpoint& other);
  // A 2.1 viewpoint: its Guid, its index (set or absent), its snapshot
  // bytes as they are (present also when empty, or absent) with the format
  // PNG whatever they hold (2.1 names no format), and its visualization
  // info converted when it has one.
  explicit ViewpointImpl(const bcf21::Viewpoint& viewpoint);
  // The same for a 2.0 viewpoint, which has no index.
  explicit ViewpointImpl(const bcf20::Viewpoint& viewpoint);
  // The one viewpoint of the 1.0 topic whose Guid is topic, which has none
  // of its own: the topic's Guid, given to its visualization info too (as
  // converted when it has one), no index, and its snapshot bytes as they
  // are with the format PNG (1.0 stores "snapshot.png").
  ViewpointImpl(const bcf10::Viewpoint& viewpoint,
                const bcfcommon::Guid& topic);
  // Copies the Guid, the visualization info (or clears it), the index, the
  // snapshot and its format; this object's client data stays as it was.
  ViewpointImpl& operator=(const ViewpointImpl& other);
  ViewpointImpl& operator=(const Viewpoint& other);
  ~ViewpointImpl() override = default;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
  const std::unique_ptr<VisualizationInfo>& GetVisualizationInfo()
      const override {
    return visualization_info_;
  }
  void SetVisualizationInfo(const VisualizationInfo* info) override;
  // Takes info over as the visualization info (null clears it).
  void AdoptVisualizationInfo(std::unique_ptr<VisualizationInfo> info) {
    visualization_info_ = std::move(info);
  }
  std::optional<int32_t> GetIndex() const override { return index_; }
  void SetIndex(const std::optional<int32_t>& index) override {
    index_ = index;
  }
  SnapshotFormat GetSnapshotFormat() const override { return format_; }
  void SetSnapshotFormat(SnapshotFormat format) override { format_ = format; }
  std::optional<std::vector<uint8_t>> GetSnapshot() const override {
    return snapshot_;
  }
  bool SetSnapshot(
      const std::optional<std::vector<uint8_t>>& snapshot) override;
  // As SetSnapshot with a present value, taking the bytes over instead of
  // copying them: an empty vector is refused (false, unchanged).
  bool SetSnapshot(std::vector<uint8_t>&& snapshot);
  const std::vector<uint8_t>* GetSnapshotData() const override {
    return snapshot_ ? &*snapshot_ : nullptr;
  }
  ClientDataHolder& GetClientData() override { return client_data_; }

  // Reads a ViewPoint element of a topic's markup: the Guid attribute
  // (required), the viewpoint file named by Viewpoint and the snapshot
  // named by Snapshot (both looked up case-insensitively in the topic's
  // folders), and Index. A missing or unsafe file name, a missing entry or
  // a snapshot that is neither .png nor .jpg clears ok; the viewpoint is
  // returned all the same. With claims, the snapshot and the bitmaps'
  // images are claimed there rather than copied.
  static bcfcommon::ReadResult<Viewpoint> ReadXml(
      const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, bcfcommon::EntryClaims* claims = nullptr);

  // Writes this viewpoint into element (an empty ViewPoint element of the
  // markup): the attribute Guid, then Viewpoint, Snapshot and Index as the
  // published schema orders them. The viewpoint file and the snapshot come
  // back among the generated entries, the bitmaps' images among the
  // referenced ones. What cannot be written is left out and clears ok.
  bcfcommon::WrittenEntries WriteXml(const bcfcommon::Guid& topicGuid,
                                     pugi::xml_node element) const;

 private:
  void Assign(const Viewpoint& other);

  bcfcommon::Guid guid_;
  std::unique_ptr<VisualizationInfo> visualization_info_;
  std::optional<int32_t> index_;
  SnapshotFormat format_ = kSnapshotFormatNone;
  std::optional<std::vector<uint8_t>> snapshot_;
  ClientDataHolder client_data_;
};

// The name of a viewpoint's snapshot: "Snapshot_", the Guid in lower-case
// canonical text, and ".png" (format 1) or ".jpg" (format 2); no extension
// for any other format.
std::string SnapshotFileName(const bcfcommon::Guid& guid,
                             SnapshotFormat format);

// Writes any viewpoint, read through its interface, into element (as
// ViewpointImpl::WriteXml).
bcfcommon::WrittenEntries WriteViewpoint(const bcfcommon::Guid& topicGuid,
                                         pugi::xml_node element,
                                         const Viewpoint& viewpoint);

}  // namespace bcf30

#endif  // BCF_BCF30_VIEWPOINT_H_
