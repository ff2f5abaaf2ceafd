// Viewpoint: one view of a BCF 2.0 topic, the "Viewpoints" entry of its
// markup: its Guid, the visualization info of its viewpoint file and its
// snapshot image (2.0 has no viewpoint index and no snapshot format; the
// snapshot is a PNG).
//
// Owned by its topic and used by one task at a time.

#ifndef BCF_BCF20_VIEWPOINT_H_
#define BCF_BCF20_VIEWPOINT_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <pugixml.hpp>
#include <vector>

#include "bcf/bcf20/VisualizationInfo.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/StoredBytes.h"

namespace bcf30 {
class Viewpoint;
}  // namespace bcf30

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf20 {

class Viewpoint {
 public:
  // Empty for the nil Guid; otherwise a viewpoint with that Guid, no
  // visualization info and no snapshot.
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

  // A copy of the image bytes.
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
  ViewpointImpl() = default;
  explicit ViewpointImpl(const bcfcommon::Guid& guid) : guid_(guid) {}
  // Deep copies: the Guid, the visualization info (or none) and the
  // snapshot.
  ViewpointImpl(const ViewpointImpl& other);
  ViewpointImpl& operator=(const ViewpointImpl& other);
  explicit ViewpointImpl(const Viewpoint& other);
  // The 3.0 viewpoint's Guid, its visualization info converted, and its
  // snapshot bytes as they stand; index and snapshot format have no place
  // in 2.0. With shareBytes the snapshot and bitmap images that other
  // stores where they lie are borrowed, not copied: other must then
  // outlive this viewpoint and stay unchanged. Getters still hand out
  // copies; a copy of this viewpoint owns its bytes.
  explicit ViewpointImpl(const bcf30::Viewpoint& other,
                         bool shareBytes = false);
  ~ViewpointImpl() override;

  const bcfcommon::Guid& GetGuid() const override { return guid_; }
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
  // The 3.0 visualization info that the reader's upgrade made of this
  // viewpoint's own in the task that read it, so that the older one went
  // at once: the viewpoint then has none of its own and holds this one
  // until the upgrade takes it back. Copies of the viewpoint copy it;
  // setting a visualization info drops it.
  const std::unique_ptr<bcf30::VisualizationInfo>& GetUpgradedInfo() const {
    return upgraded_info_;
  }
  void HoldUpgradedInfo(std::unique_ptr<bcf30::VisualizationInfo> info);
  std::unique_ptr<bcf30::VisualizationInfo> ReleaseUpgradedInfo();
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

  // Reads a Viewpoints element of a topic's markup: the Guid attribute
  // (required), the viewpoint file named by "Viewpoint", read for this
  // Guid, and the snapshot named by "Snapshot" (both looked up
  // case-insensitively in the topic's folders, under the names the writer
  // gives them). An empty or absent file name reads no file; a file or
  // snapshot that is not there clears ok (a missing file still gives the
  // viewpoint a visualization info holding its Guid). An "Index" is not
  // read: 2.0 has none. The viewpoint is returned in every case.
  static bcfcommon::ReadResult<Viewpoint> ReadXml(
      const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, bcfcommon::EntryClaims* claims = nullptr);

 private:
  void Assign(const Viewpoint& other);

  bcfcommon::Guid guid_;
  std::unique_ptr<VisualizationInfo> visualization_info_;
  std::unique_ptr<bcf30::VisualizationInfo> upgraded_info_;
  // Owned, or borrowed from a 3.0 viewpoint.
  bcfcommon::StoredBytes snapshot_;
};

// Fills element (an empty Viewpoints element of the markup) for any
// viewpoint: the attribute Guid, then "Viewpoint" and "Snapshot" (2.0 has
// no index). The viewpoint file and the snapshot come back among the
// generated entries, the bitmaps' images among the referenced ones. A nil
// Guid is left out and clears ok; a viewpoint without visualization info
// or snapshot writes none and is whole.
bcfcommon::WrittenEntries WriteViewpoint(const bcfcommon::Guid& topic,
                                         pugi::xml_node element,
                                         const Viewpoint& viewpoint);

}  // namespace bcf20

#endif  // BCF_BCF20_VIEWPOINT_H_
