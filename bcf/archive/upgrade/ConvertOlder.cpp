// The single-value helpers that the upgrades of every older version share.

#include "bcf/archive/upgrade/ConvertOlder.h"

#include "bcf/archive/Md5.h"

namespace bcf30 {

bcfcommon::Guid DigestGuid(const std::vector<uint8_t>& bytes) {
  std::string digest = bcfcommon::ComputeMD5(bytes);
  return bcfcommon::GuidFromDigest(digest);
}

std::string LastPathComponent(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::vector<std::string> ReferenceLinksOf(
    const std::optional<std::string>& link) {
  if (!link) return {};
  return {*link};
}

void RestoreTopicParts(Topic* topic, ReleasedParts&& released) {
  if (topic == nullptr) return;
  for (auto& [key, info] : released.infos) {
    auto found = topic->GetViewpoints().find(key);
    if (found == topic->GetViewpoints().end()) continue;
    if (auto* viewpoint = dynamic_cast<ViewpointImpl*>(found->second.get())) {
      viewpoint->AdoptVisualizationInfo(std::move(info));
    }
  }
  for (auto& [key, bytes] : released.snapshots) {
    auto found = topic->GetViewpoints().find(key);
    if (found == topic->GetViewpoints().end()) continue;
    if (auto* viewpoint = dynamic_cast<ViewpointImpl*>(found->second.get())) {
      static_cast<void>(viewpoint->SetSnapshot(std::move(bytes)));
    }
  }
  for (auto& [key, images] : released.bitmaps) {
    auto found = topic->GetViewpoints().find(key);
    if (found == topic->GetViewpoints().end() || !found->second) continue;
    const std::unique_ptr<VisualizationInfo>& info =
        found->second->GetVisualizationInfo();
    if (!info) continue;
    const BitmapList& bitmaps = info->GetBitmaps();
    for (size_t i = 0; i < images.size() && i < bitmaps.size(); ++i) {
      auto* bitmap = dynamic_cast<BitmapImpl*>(bitmaps[i].get());
      if (bitmap != nullptr && !images[i].empty()) {
        static_cast<void>(bitmap->SetBitmapData(std::move(images[i])));
      }
    }
  }
  if (released.snippet) {
    if (auto* snippet = dynamic_cast<SnippetImpl*>(topic->GetBimSnippet().get())) {
      snippet->SetSnippetData(std::move(*released.snippet));
    }
  }
}

}  // namespace bcf30
