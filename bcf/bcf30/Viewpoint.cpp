#include "bcf/bcf30/Viewpoint.h"

#include <utility>

#include "bcf/common/Entries.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

namespace {

// The extension of the name's last component, from its last '.', lower
// case; none when the component has no '.' or starts with its only one.
std::string LowerExtension(const std::string& name) {
  size_t slash = name.find_last_of("/\\");
  size_t begin = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot <= begin) return std::string();
  return bcfcommon::ToLowerUtf8(name.substr(dot));
}

SnapshotFormat FormatOfExtension(const std::string& extension) {
  if (extension == ".png") return kSnapshotFormatPng;
  if (extension == ".jpg") return kSnapshotFormatJpeg;
  return kSnapshotFormatNone;
}

}  // namespace

std::unique_ptr<Viewpoint> Viewpoint::Create(const bcfcommon::Guid& guid) {
  if (guid.IsNil()) return nullptr;
  return std::make_unique<ViewpointImpl>(guid);
}

ViewpointImpl::ViewpointImpl(const ViewpointImpl& other) : Viewpoint() {
  Assign(other);
}

ViewpointImpl::ViewpointImpl(const Viewpoint& other) { Assign(other); }

ViewpointImpl& ViewpointImpl::operator=(const ViewpointImpl& other) {
  if (this != &other) Assign(other);
  return *this;
}

ViewpointImpl& ViewpointImpl::operator=(const Viewpoint& other) {
  if (this != &other) Assign(other);
  return *this;
}

void ViewpointImpl::Assign(const Viewpoint& other) {
  guid_ = other.GetGuid();
  SetVisualizationInfo(other.GetVisualizationInfo().get());
  index_ = other.GetIndex();
  snapshot_ = other.GetSnapshot();
  format_ = other.GetSnapshotFormat();
}

void ViewpointImpl::SetVisualizationInfo(const VisualizationInfo* info) {
  if (info == nullptr) {
    visualization_info_.reset();
  } else {
    visualization_info_ = std::make_unique<VisualizationInfoImpl>(*info);
  }
}

bool ViewpointImpl::SetSnapshot(
    const std::optional<std::vector<uint8_t>>& snapshot) {
  return bcfcommon::SetOptionalBytes(snapshot_, snapshot);
}

bcfcommon::ReadResult<Viewpoint> ViewpointImpl::ReadXml(
    const bcfcommon::FileMap& files, const bcfcommon::Guid& topicGuid,
    const pugi::xml_node& element) {
  auto viewpoint = std::make_unique<ViewpointImpl>();
  bool ok = true;
  viewpoint->guid_ = bcfcommon::ReadGuidAttribute(element, "Guid", ok);

  std::string file = element.child("Viewpoint").text().as_string();
  if (!file.empty()) {
    // Entries are looked up under the names the writers give them, so a
    // name that leaves the topic's folder finds nothing.
    std::optional<std::string> entry =
        bcfcommon::TopicEntryName(topicGuid, file);
    if (entry) {
      bcfcommon::ReadResult<VisualizationInfo> read =
          ReadVisualizationInfo(files, topicGuid, *entry);
      if (!read.ok) ok = false;
      viewpoint->visualization_info_ = std::move(read.object);
    } else {
      ok = false;
      viewpoint->visualization_info_ =
          std::make_unique<VisualizationInfoImpl>();
    }
  }

  std::string snapshot = element.child("Snapshot").text().as_string();
  if (!snapshot.empty()) {
    std::optional<std::string> entry =
        bcfcommon::TopicEntryName(topicGuid, snapshot);
    bool found = false;
    if (entry) {
      bcfcommon::EntryLookup lookup = bcfcommon::FindEntry(files, *entry);
      if (lookup.found) {
        found = true;
        viewpoint->snapshot_ = lookup.bytes;
        viewpoint->format_ = FormatOfExtension(LowerExtension(snapshot));
        if (viewpoint->format_ == kSnapshotFormatNone) ok = false;
      }
    }
    if (!found) ok = false;
  }

  if (pugi::xml_node index = element.child("Index")) {
    viewpoint->index_ = index.text().as_int(0);
  }
  return {std::move(viewpoint), ok};
}

bcfcommon::WrittenEntries ViewpointImpl::WriteXml(
    const bcfcommon::Guid& topicGuid, pugi::xml_node element) const {
  bcfcommon::WrittenEntries written;
  bool ok = bcfcommon::AppendGuidAttribute(element, "Guid", guid_);
  // Children in the order of the published schema: Viewpoint, Snapshot,
  // Index.
  if (visualization_info_) {
    bcfcommon::MergeWrittenEntries(
        written, WriteVisualizationInfo(*visualization_info_, topicGuid, guid_,
                                        element.append_child("Viewpoint")));
  }
  if (snapshot_ && !snapshot_->empty() && format_ != kSnapshotFormatNone) {
    if (format_ != kSnapshotFormatPng && format_ != kSnapshotFormatJpeg) {
      ok = false;
    }
    std::string name = SnapshotFileName(guid_, format_);
    bcfcommon::AppendText(element, "Snapshot", name);
    bcfcommon::AddGeneratedEntry(
        written, bcfcommon::MakeEntryPath(topicGuid, name), *snapshot_);
  }
  if (index_) bcfcommon::AppendInt(element, "Index", *index_);
  if (!ok) written.ok = false;
  return written;
}

std::string SnapshotFileName(const bcfcommon::Guid& guid,
                             SnapshotFormat format) {
  std::string name = "Snapshot_" + bcfcommon::FormatGuid(guid, false);
  if (format == kSnapshotFormatPng) name += ".png";
  if (format == kSnapshotFormatJpeg) name += ".jpg";
  return name;
}

}  // namespace bcf30
