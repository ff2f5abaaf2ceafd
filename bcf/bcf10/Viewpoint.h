// Viewpoint: the one view of a BCF 1.0 topic, which has no Guid of its
// own: the visualization info of the folder's "viewpoint.bcfv" and the
// bytes of its "snapshot.png".
//
// Owned by its topic and used by one task at a time.

#ifndef BCF_BCF10_VIEWPOINT_H_
#define BCF_BCF10_VIEWPOINT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bcf/bcf10/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/StoredBytes.h"
#include "bcf/common/WriteEntries.h"

namespace bcf30 {
class Viewpoint;
}  // namespace bcf30

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf10 {

class Viewpoint {
 public:
  virtual ~Viewpoint() = default;

  // May be empty.
  virtual const std::unique_ptr<VisualizationInfo>& GetVisualizationInfo()
      const = 0;
  // Null clears; otherwise stores a deep copy (the argument stays with the
  // caller).
  virtual void SetVisualizationInfo(const VisualizationInfo* info) = 0;

  // A copy of the snapshot's bytes.
  virtual std::optional<std::vector<uint8_t>> GetSnapshot() const = 0;
  // No value clears (true); a present but empty vector is refused (false,
  // unchanged); otherwise stores a copy (true).
  virtual bool SetSnapshot(
      const std::optional<std::vector<uint8_t>>& snapshot) = 0;

  // The stored image bytes themselves, for a writer that reads them where
  // they lie; valid while the viewpoint is unchanged. Null when there is
  // no snapshot, or when the implementation hands out copies only.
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
  // No visualization info, no snapshot.
  ViewpointImpl() = default;
  // Deep copies.
  ViewpointImpl(const ViewpointImpl& other);
  explicit ViewpointImpl(const Viewpoint& other);
  ViewpointImpl& operator=(const ViewpointImpl& other);
  ViewpointImpl& operator=(const Viewpoint& other);
  // What 1.0 holds of a 3.0 viewpoint: its visualization info (converted)
  // and its snapshot bytes as they are, whatever their image format (the
  // file is "snapshot.png" all the same). The Guid, index and snapshot
  // format are dropped. With shareBytes the snapshot that other stores
  // where it lies is borrowed, not copied: other must then outlive this
  // viewpoint and stay unchanged. GetSnapshot still hands out a copy; a
  // copy of this viewpoint owns its bytes.
  explicit ViewpointImpl(const bcf30::Viewpoint& other,
                         bool shareBytes = false);
  ~ViewpointImpl() override = default;

  const std::unique_ptr<VisualizationInfo>& GetVisualizationInfo()
      const override {
    return visualization_info_;
  }
  void SetVisualizationInfo(const VisualizationInfo* info) override;
  std::optional<std::vector<uint8_t>> GetSnapshot() const override {
    return snapshot_.Copy();
  }
  const std::vector<uint8_t>* GetSnapshotData() const override {
    return snapshot_.Get();
  }
  // Takes the visualization info out (null when there is none), leaving
  // none.
  std::unique_ptr<VisualizationInfo> ReleaseVisualizationInfo() {
    return std::move(visualization_info_);
  }
  // Takes the snapshot's bytes out when they are not empty (the snapshot
  // is then absent); no value otherwise, the snapshot unchanged. Borrowed
  // bytes come out as a copy.
  std::optional<std::vector<uint8_t>> ReleaseSnapshot() {
    // Taken whole, so that owned bytes move out instead of being copied.
    const std::vector<uint8_t>* bytes = snapshot_.Get();
    if (bytes == nullptr || bytes->empty()) return std::nullopt;
    return snapshot_.Take();
  }
  bool SetSnapshot(
      const std::optional<std::vector<uint8_t>>& snapshot) override;

  // Reads the topic's view from its folders (beside the markup first,
  // then in the Guid's folder): the visualization info of
  // "viewpoint.bcfv" (ReadVisualizationInfo) and the bytes of
  // "snapshot.png", both found case-insensitively. The object is null when
  // the folders hold neither a readable viewpoint file nor a snapshot with
  // at least one byte: the topic then has no view. ok is the viewpoint
  // file's (a missing snapshot is no omission).
  static bcfcommon::ReadResult<Viewpoint> ReadXml(
      const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
      bcfcommon::EntryClaims* claims = nullptr);

 private:
  void Assign(const Viewpoint& other);

  std::unique_ptr<VisualizationInfo> visualization_info_;
  // Owned, or borrowed from a 3.0 viewpoint.
  bcfcommon::StoredBytes snapshot_;
};

// The name of a topic's snapshot in its folder, whatever the image's
// format.
inline constexpr const char* kSnapshotFileName = "snapshot.png";

// The entries of viewpoint, read through its interface, in topic's folder:
// "viewpoint.bcfv" when it has a visualization info, "snapshot.png" when
// its snapshot has at least one byte. ok is false when the viewpoint file
// left something out.
bcfcommon::WriteResult WriteViewpoint(const Viewpoint& viewpoint,
                                      const bcfcommon::Guid& topic);
// The same entries, the snapshot borrowed from the viewpoint (copied when
// it hands out copies only), which must outlive them.
bcfcommon::WriteEntriesResult WriteViewpointEntries(
    const Viewpoint& viewpoint, const bcfcommon::Guid& topic);

}  // namespace bcf10

#endif  // BCF_BCF10_VIEWPOINT_H_
