// What the upgrades of the older models into the 3.0 model share
// (bcf/archive/upgrade/Upgrade.h): the root-level frame, the conversion of
// each collection, the rule that names stored documents by the digest of
// their bytes, and the parts of elements that several versions convert
// alike. The older interfaces name their operations as the 3.0 ones do, so
// one template body serves every version that has the element; what a
// version maps in its own way stays in that version's files (Root21.cpp,
// Topic20.cpp, Visualization10.cpp, ...).
//
// Each function only reads its older arguments (but the topic maps it is
// handed to take over) and builds new 3.0 objects; they run on the thread
// of the upgrade, and the topics are converted in tasks of their own on the
// shared pool (bcf/common/Tasks.h).

#ifndef BCF_ARCHIVE_UPGRADE_CONVERTOLDER_H_
#define BCF_ARCHIVE_UPGRADE_CONVERTOLDER_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Tasks.h"

namespace bcf10 {
class Topic;
class VisualizationInfo;
}  // namespace bcf10

namespace bcf20 {
class Topic;
class VisualizationInfo;
}  // namespace bcf20

namespace bcf21 {
class Topic;
class VisualizationInfo;
}  // namespace bcf21

namespace bcf30 {

// What 3.0 requires and an older topic may lack: its type, status and
// creation author.
inline constexpr const char* kUnknownValue = "Unknown";

// ---- Single values ----

// The Guid of the MD5 digest of bytes: the same bytes always give the same
// Guid. Throws std::out_of_range when no digest can be made (the text is
// then too short to take its hyphens).
bcfcommon::Guid DigestGuid(const std::vector<uint8_t>& bytes);

// The last component of a path that may use either separator.
std::string LastPathComponent(const std::string& path);

// The reference links of a version that has at most one: that one, when
// set.
std::vector<std::string> ReferenceLinksOf(
    const std::optional<std::string>& link);

// The 3.0 kind of an older list kind, numbered as 3.0 numbers its kinds:
// 1 to count stay, any other becomes None.
template <typename OlderKind>
ExtensionKind UpgradedListKind(OlderKind kind, size_t count) {
  const auto value = static_cast<int64_t>(kind);
  return value >= 1 && value <= static_cast<int64_t>(count)
             ? static_cast<ExtensionKind>(value)
             : ExtensionKind::None;
}

// The rule of a 2.x document reference of root's topic whose Guid is topic
// (see DocumentReferenceImpl's constructors from 2.0 and 2.1), setting the
// members it decides: guid, the stored document's Guid, the URL and the
// file name. When documents is given and root stores bytes for the
// reference, they go into documents under the Guid digested from them
// unless it holds that Guid already (equal Guids hold equal bytes, so the
// first is as good as any). Throws std::out_of_range when no digest can
// be made.
template <class OlderReference, class OlderRoot>
void UpgradeDocumentReference(const OlderReference& reference,
                              const OlderRoot& root,
                              const bcfcommon::Guid& topic,
                              DocumentMap* documents, bcfcommon::Guid& guid,
                              std::optional<bcfcommon::Guid>& document,
                              std::optional<std::string>& url,
                              std::optional<std::string>& filename) {
  const std::optional<std::string> referenced =
      reference.GetReferencedDocument();
  if (const std::optional<bcfcommon::Guid> own = reference.GetGuid()) {
    guid = *own;
  } else {
    // A reference without Guid is named by its text, so that reading the
    // same archive twice gives the same Guid.
    const std::string text = referenced.value_or(std::string()) + "#" +
                             reference.GetDescription().value_or(std::string());
    guid = DigestGuid(std::vector<uint8_t>(text.begin(), text.end()));
  }
  if (!referenced) return;
  if (reference.GetIsExternal()) {
    url = *referenced;
    return;
  }
  filename = LastPathComponent(*referenced);
  // The bytes stored for this very reference, so that a document Guid
  // always names the bytes it was digested from.
  std::optional<std::vector<uint8_t>> stored =
      root.GetDocument(topic, *referenced);
  // Both arms name a vector, so the stored bytes are digested in place,
  // not copied first.
  static const std::vector<uint8_t> kNoBytes;
  document = DigestGuid(stored ? *stored : kNoBytes);
  if (documents != nullptr && stored) {
    documents->try_emplace(*document, std::move(*stored));
  }
}

// ---- Parts of elements ----
//
// The constructors of the 3.0 classes from older objects assign their
// members directly, without the setters' tests. Where several versions
// hold the same values, one function below assigns them to the members a
// constructor passes in.

// The four values every older header file holds: Filename, IfcProject,
// IfcSpatialStructureElement and Date, as they are.
template <class OlderFile>
void AssignFileValues(const OlderFile& file,
                      std::optional<std::string>& filename,
                      std::optional<bcfcommon::Guid>& ifcProject,
                      std::optional<bcfcommon::Guid>& spatialElement,
                      std::optional<bcfcommon::DateTime>& date) {
  filename = file.GetFilename();
  ifcProject = file.GetIfcProject();
  spatialElement = file.GetIfcSpatialStructureElement();
  date = file.GetDate();
}

// A 2.x snippet's reference, schema, type and bytes as they are; it is
// external exactly when it holds no bytes.
template <class OlderSnippet>
void AssignSnippetValues(const OlderSnippet& snippet, std::string& reference,
                         std::string& schema, std::string& type,
                         std::optional<std::vector<uint8_t>>& data,
                         bool& isExternal) {
  reference = snippet.GetReference();
  schema = snippet.GetReferenceSchema();
  type = snippet.GetSnippetType();
  data = snippet.GetSnippetData();
  isExternal = !data.has_value();
}

// What a 2.x comment holds beyond 1.0's: its viewpoint and the last
// modification, as they are.
template <class OlderComment>
void AssignCommentRevision(const OlderComment& comment,
                           std::optional<bcfcommon::Guid>& viewpoint,
                           std::optional<bcfcommon::DateTime>& modifiedDate,
                           std::optional<std::string>& modifiedAuthor) {
  viewpoint = comment.GetViewpoint();
  modifiedDate = comment.GetModifiedDate();
  modifiedAuthor = comment.GetModifiedAuthor();
}

// A 2.x bitmap: its format when PNG or JPEG (none otherwise), its
// reference, placement and height unchecked, and its image bytes.
template <class OlderBitmap>
void AssignBitmapValues(const OlderBitmap& bitmap, BitmapFormat& format,
                        std::string& reference, bcfcommon::PointImpl& location,
                        bcfcommon::PointImpl& normal, bcfcommon::PointImpl& up,
                        double& height, std::vector<uint8_t>& data) {
  const BitmapFormat older = bitmap.GetFormat();
  format = older == kBitmapFormatPng || older == kBitmapFormatJpeg
               ? older
               : kBitmapFormatNone;
  reference = bitmap.GetReference();
  location.Assign(bitmap.GetLocation());
  normal.Assign(bitmap.GetNormal());
  up.Assign(bitmap.GetUp());
  height = bitmap.GetHeight();
  data = bitmap.GetBitmapData();
}

// An older field of view, which may be 0 or 180 (older versions allow
// both ends): kept when 3.0 can hold it, the default otherwise.
inline double UpgradedFieldOfView(double fieldOfView) {
  return IsFieldOfViewInRange(fieldOfView) ? fieldOfView : kDefaultFieldOfView;
}

// Each camera info holds, converted, into the two holders (both when both
// are set).
template <class OlderInfo>
void ConvertCameras(const OlderInfo& info,
                    std::unique_ptr<OrthogonalCamera>& orthogonal,
                    std::unique_ptr<PerspectiveCamera>& perspective) {
  if (const auto* camera = info.GetOrthogonalCamera().get()) {
    orthogonal = std::make_unique<OrthogonalCameraImpl>(*camera);
  }
  if (const auto* camera = info.GetPerspectiveCamera().get()) {
    perspective = std::make_unique<PerspectiveCameraImpl>(*camera);
  }
}

// A new 3.0 visualization info built from info and args; null for null.
template <class OlderInfo, class... Args>
std::unique_ptr<VisualizationInfo> ConvertVisualizationInfo(
    const OlderInfo* info, const Args&... args) {
  if (info == nullptr) return nullptr;
  return std::make_unique<VisualizationInfoImpl>(*info, args...);
}

// A new 3.0 snippet for owner; null for null.
template <class OlderSnippet>
std::unique_ptr<Snippet> ConvertSnippet(const OlderSnippet* snippet,
                                        BCF* owner) {
  if (snippet == nullptr) return nullptr;
  return std::make_unique<SnippetImpl>(*snippet, owner);
}

// ---- Parts moved, not copied, when the older topic is taken over ----

// The 3.0 components of an older list, in order (null stays null). Each
// older component is freed as soon as it is converted, so that its memory
// serves the next new one on the same thread; source is left empty.
template <class OlderList>
ComponentList TakeComponents(OlderList& source) {
  ComponentList taken;
  taken.reserve(source.size());
  for (auto& entry : source) {
    if (entry) {
      taken.push_back(std::make_unique<ComponentImpl>(
          entry->GetIfcGuid(), entry->GetOriginatingSystem(),
          entry->GetAuthoringToolId()));
      entry.reset();
    } else {
      taken.push_back(nullptr);
    }
  }
  OlderList().swap(source);
  return taken;
}

// The parts of an older view that every version converts alike: copies
// of its lines and clipping planes, and its cameras (ConvertCameras).
template <class OlderInfo>
void AssignViewGeometry(const OlderInfo& info, bcfcommon::LineList& lines,
                        bcfcommon::ClippingPlaneList& planes,
                        std::unique_ptr<OrthogonalCamera>& orthogonal,
                        std::unique_ptr<PerspectiveCamera>& perspective) {
  lines = bcfcommon::CopyLines(info.GetLines());
  planes = bcfcommon::CopyClippingPlanes(info.GetClippingPlanes());
  ConvertCameras(info, orthogonal, perspective);
}

// An older visualization info converted under key (1.0's, which has no
// Guid, takes the key; the others keep their own): taken over when it is
// of the library's own (the VisualizationInfoImpl constructors from older
// ones taken over), copied otherwise. Null for null. Visualization21.cpp,
// Visualization20.cpp, Visualization10.cpp.
std::unique_ptr<VisualizationInfo> TakeVisualizationInfo(
    std::unique_ptr<bcf21::VisualizationInfo> info, const bcfcommon::Guid& key);
std::unique_ptr<VisualizationInfo> TakeVisualizationInfo(
    std::unique_ptr<bcf20::VisualizationInfo> info, const bcfcommon::Guid& key);
std::unique_ptr<VisualizationInfo> TakeVisualizationInfo(
    std::unique_ptr<bcf10::VisualizationInfo> info, const bcfcommon::Guid& key);

// What an older topic's elements held, taken out before the topic is
// converted so that the conversion copies none of it: the bytes, and each
// viewpoint's visualization info, converted as it is taken out.
struct ReleasedParts {
  // By the viewpoint's key in its topic.
  std::unordered_map<bcfcommon::Guid, std::vector<uint8_t>> snapshots;
  // By the viewpoint's key, each bitmap's bytes in its place (empty for
  // none).
  std::unordered_map<bcfcommon::Guid, std::vector<std::vector<uint8_t>>>
      bitmaps;
  // By the viewpoint's key, its visualization info already converted.
  std::unordered_map<bcfcommon::Guid, std::unique_ptr<VisualizationInfo>>
      infos;
  std::optional<std::vector<uint8_t>> snippet;
};

// Takes the snapshot's bytes out of an older viewpoint of the library's
// own (ReleaseSnapshot), its bitmaps' (ReleaseBitmapData), and then its
// visualization info (ReleaseVisualizationInfo, converted by
// TakeVisualizationInfo), under key.
template <class ViewpointImpl, class BitmapImpl, class OlderViewpoint>
void ReleaseViewpointParts(const bcfcommon::Guid& key,
                           OlderViewpoint* viewpoint, ReleasedParts& out) {
  auto* impl = dynamic_cast<ViewpointImpl*>(viewpoint);
  if (impl == nullptr) return;
  if (std::optional<std::vector<uint8_t>> snapshot = impl->ReleaseSnapshot()) {
    out.snapshots.emplace(key, std::move(*snapshot));
  }
  if constexpr (!std::is_void_v<BitmapImpl>) {
    if (const auto& info = impl->GetVisualizationInfo()) {
      std::vector<std::vector<uint8_t>> bitmaps;
      bool any = false;
      for (const auto& bitmap : info->GetBitmaps()) {
        auto* own = dynamic_cast<BitmapImpl*>(bitmap.get());
        bitmaps.push_back(own != nullptr ? own->ReleaseBitmapData()
                                         : std::vector<uint8_t>());
        any = any || !bitmaps.back().empty();
      }
      if (any) out.bitmaps.emplace(key, std::move(bitmaps));
    }
  }
  if (auto info = impl->ReleaseVisualizationInfo()) {
    out.infos.emplace(key, TakeVisualizationInfo(std::move(info), key));
  } else if constexpr (requires { impl->ReleaseUpgradedInfo(); }) {
    if (auto upgraded = impl->ReleaseUpgradedInfo()) {
      out.infos.emplace(key, std::move(upgraded));
    }
  }
}

// The same for a 2.x topic: every viewpoint and the snippet
// (ReleaseSnippetData).
template <class ViewpointImpl, class BitmapImpl, class SnippetImpl,
          class OlderTopic>
ReleasedParts ReleaseTopicParts2x(OlderTopic& topic) {
  ReleasedParts released;
  for (const auto& [key, viewpoint] : topic.GetViewpoints()) {
    ReleaseViewpointParts<ViewpointImpl, BitmapImpl>(key, viewpoint.get(),
                                                     released);
  }
  if (auto* snippet = dynamic_cast<SnippetImpl*>(topic.GetBimSnippet().get())) {
    released.snippet = snippet->ReleaseSnippetData();
  }
  return released;
}

// Converts the visualization info of each viewpoint of a 2.x topic that
// is of the library's own (ViewpointImpl) and has no bitmaps, and has the
// viewpoint hold the 3.0 one (HoldUpgradedInfo), so that the older info
// goes in the task that read it, where its memory serves the next topic.
// A bitmap's bytes may still be claimed for the older bitmap, so a view
// with bitmaps waits for the upgrade.
template <class ViewpointImpl, class OlderTopic>
void UpgradeViewsEarly(OlderTopic& topic) {
  for (const auto& [key, viewpoint] : topic.GetViewpoints()) {
    auto* impl = dynamic_cast<ViewpointImpl*>(viewpoint.get());
    if (impl == nullptr) continue;
    const auto& info = impl->GetVisualizationInfo();
    if (!info || !info->GetBitmaps().empty()) continue;
    impl->HoldUpgradedInfo(
        TakeVisualizationInfo(impl->ReleaseVisualizationInfo(), key));
  }
}

// The 3.0 visualization info of an older viewpoint that the conversion
// only reads: its own converted, else a copy of the one it holds from the
// reader's upgrade (UpgradeViewsEarly); null when it has neither.
template <class ViewpointImpl, class OlderViewpoint>
std::unique_ptr<VisualizationInfo> ConvertViewOf(
    const OlderViewpoint& viewpoint) {
  if (const auto& info = viewpoint.GetVisualizationInfo()) {
    return ConvertVisualizationInfo(info.get());
  }
  const auto* impl = dynamic_cast<const ViewpointImpl*>(&viewpoint);
  if (impl == nullptr || !impl->GetUpgradedInfo()) return nullptr;
  return std::make_unique<VisualizationInfoImpl>(*impl->GetUpgradedInfo());
}

// Per version (Topic21.cpp, Topic20.cpp, Topic10.cpp); the 1.0 viewpoint
// is keyed by its topic's Guid, as it is converted.
ReleasedParts ReleaseTopicParts(bcf21::Topic& topic);
ReleasedParts ReleaseTopicParts(bcf20::Topic& topic);
ReleasedParts ReleaseTopicParts(bcf10::Topic& topic);

// Moves released into the converted topic's viewpoints (by key): first the
// visualization infos, then the snapshots and the bitmaps' bytes (by
// place), and the snippet's, all of the library's own.
void RestoreTopicParts(Topic* topic, ReleasedParts&& released);

// ---- Collections: null entries stay null in their place, keys and order
// are kept ----

// One topic as a task converts it: the 3.0 topic (null for null) and the
// bytes its references or files stored, in the task's own map.
template <class Sink>
struct ConvertedTopic {
  std::unique_ptr<Topic> topic;
  Sink stored;
};

// Every topic converted for owner with root's stored bytes, under its key,
// by TopicImpl's constructors from older topics (topic, owner, root,
// sink), in tasks on every worker (RunNearWorkers). Each topic fills a
// sink of its own; these are taken in the map's order, and the first
// bytes of a key in sink stay, as when the topics are converted one by
// one. Given a map it may take over (an rvalue), each older topic is
// destroyed as soon as it is converted, so that the two models are never
// held whole at once, and preferably on the worker that workers (may be
// null) says read it, whose heap it goes back to; topics is then left
// empty. The tasks only read root, which must not change meanwhile.
template <class OlderMap, class OlderRoot, class Sink>
TopicMap ConvertTopics(OlderMap&& topics, BCF* owner, const OlderRoot& root,
                       Sink* sink,
                       const bcfcommon::TopicWorkers* workers = nullptr) {
  using OlderTopic =
      typename std::remove_reference_t<OlderMap>::mapped_type::element_type;
  constexpr bool kTakeOver = !std::is_lvalue_reference_v<OlderMap>;
  using Older = std::conditional_t<kTakeOver, std::unique_ptr<OlderTopic>,
                                   const OlderTopic*>;
  std::vector<bcfcommon::Guid> keys;
  std::vector<Older> olders;
  std::vector<unsigned> near;
  keys.reserve(topics.size());
  olders.reserve(topics.size());
  near.reserve(topics.size());
  for (auto& [key, topic] : topics) {
    keys.push_back(key);
    if constexpr (kTakeOver) {
      olders.push_back(std::move(topic));
    } else {
      olders.push_back(topic.get());
    }
    unsigned worker = 0;
    if (workers != nullptr) {
      if (auto found = workers->find(key); found != workers->end()) {
        worker = found->second;
      }
    }
    near.push_back(worker);
  }
  if constexpr (kTakeOver) topics.clear();
  std::vector<ConvertedTopic<Sink>> results(keys.size());
  bcfcommon::RunNearWorkers(near, [&](size_t i) {
    ConvertedTopic<Sink>& converted = results[i];
    if (!olders[i]) return;
    // Taken over, the bytes and the views move over instead of being
    // copied: the older topic is destroyed here anyway.
    ReleasedParts released;
    if constexpr (kTakeOver) released = ReleaseTopicParts(*olders[i]);
    converted.topic = std::make_unique<TopicImpl>(*olders[i], owner, root,
                                                  &converted.stored);
    if constexpr (kTakeOver) {
      olders[i].reset();
      RestoreTopicParts(converted.topic.get(), std::move(released));
    }
  });
  TopicMap converted;
  converted.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    converted.emplace(keys[i], std::move(results[i].topic));
    if (sink == nullptr) continue;
    for (auto& [name, bytes] : results[i].stored) {
      sink->try_emplace(name, std::move(bytes));
    }
  }
  return converted;
}

// Every comment converted for owner (the 3.0 root).
template <class OlderComment>
CommentMap ConvertComments(
    const std::unordered_map<bcfcommon::Guid, std::unique_ptr<OlderComment>>&
        comments,
    BCF* owner) {
  return bcfcommon::ConvertMap<CommentImpl, Comment>(comments, owner);
}

// Every header file converted with args (see FileReferenceImpl's
// constructors from older files).
template <class OlderFile, class... Args>
std::vector<std::unique_ptr<FileReference>> ConvertFiles(
    const std::vector<std::unique_ptr<OlderFile>>& files, const Args&... args) {
  return bcfcommon::ConvertList<FileReferenceImpl, FileReference>(files,
                                                                  args...);
}

// Every document reference of the topic whose Guid is topic, converted
// with root's stored bytes; documents receives those bytes under the
// document Guids (UpgradeDocumentReference).
template <class OlderReference, class OlderRoot>
std::vector<std::unique_ptr<DocumentReference>> ConvertDocumentReferences(
    const std::vector<std::unique_ptr<OlderReference>>& references,
    const OlderRoot& root, const bcfcommon::Guid& topic,
    DocumentMap* documents) {
  return bcfcommon::ConvertList<DocumentReferenceImpl, DocumentReference>(
      references, root, topic, documents);
}

// One viewpoint (ViewpointImpl's constructors from older viewpoints).
template <class OlderViewpoint, class... Args>
std::unique_ptr<Viewpoint> ConvertViewpoint(const OlderViewpoint& viewpoint,
                                            const Args&... args) {
  return std::make_unique<ViewpointImpl>(viewpoint, args...);
}

// Every bitmap converted (BitmapImpl's constructors from older bitmaps).
template <class OlderBitmap>
BitmapList ConvertBitmaps(
    const std::vector<std::unique_ptr<OlderBitmap>>& bitmaps) {
  return bcfcommon::ConvertList<BitmapImpl, Bitmap>(bitmaps);
}

// Every viewpoint of a version that keys them by Guid.
template <class OlderViewpoint>
ViewpointMap ConvertViewpoints(
    const std::unordered_map<bcfcommon::Guid, std::unique_ptr<OlderViewpoint>>&
        viewpoints) {
  return bcfcommon::ConvertMap<ViewpointImpl, Viewpoint>(viewpoints);
}

// The children of a 2.x topic of root, which 2.0 and 2.1 convert alike,
// into the members of the new topic: the snippet for owner, the document
// references with root's stored bytes (documents receiving them), the
// related topics, the header files, the comments for owner and the
// viewpoints.
template <class OlderTopic, class OlderRoot>
void ConvertTopicChildren(
    const OlderTopic& topic, BCF* owner, const OlderRoot& root,
    DocumentMap* documents, std::unique_ptr<Snippet>& snippet,
    std::vector<std::unique_ptr<DocumentReference>>& references,
    std::vector<bcfcommon::Guid>& related,
    std::vector<std::unique_ptr<FileReference>>& files, CommentMap& comments,
    ViewpointMap& viewpoints) {
  snippet = ConvertSnippet(topic.GetBimSnippet().get(), owner);
  references = ConvertDocumentReferences(topic.GetDocumentReferences(), root,
                                         topic.GetGuid(), documents);
  related = topic.GetRelatedTopics();
  files = ConvertFiles(topic.GetFiles());
  comments = ConvertComments(topic.GetComments(), owner);
  viewpoints = ConvertViewpoints(topic.GetViewpoints());
}

// ---- The root ----

// Stores the bytes of every internal header file of target's topics under
// the key the 3.0 root gives stored files: the topic's Guid text, '/', and
// the reference as it stands, taken from what older stores under the
// same topic and reference. The name is resolved only when it is written
// (bcfcommon::StoredKeyEntryName), so "../model.ifc" lands at the
// archive's root, as in the older archive. A key already held keeps its
// bytes. owned is older's own map of files (which stores each under the
// same key) when the upgrade takes older over: the bytes are then moved
// out of it instead of copied. Null otherwise.
template <class OlderRoot>
void ConvertHeaderFiles(BCFImpl& target, const OlderRoot& older,
                        bcfcommon::FileMap* owned) {
  bcfcommon::FileMap& files = target.MutableFiles();
  for (const auto& [key, topic] : target.GetTopics()) {
    if (!topic) continue;
    for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
      if (!file || file->GetIsExternal()) continue;
      const std::optional<std::string> reference = file->GetReference();
      if (!reference || reference->empty()) continue;
      const std::string name =
          bcfcommon::MakeEntryPath(topic->GetGuid(), *reference);
      if (files.count(name) != 0) continue;
      if (owned != nullptr) {
        auto stored = owned->find(name);
        if (stored != owned->end()) {
          files.emplace(name, std::move(stored->second));
        }
        continue;
      }
      std::optional<std::vector<uint8_t>> bytes =
          older.GetFile(topic->GetGuid(), *reference);
      if (bytes) files.emplace(name, std::move(*bytes));
    }
  }
}

// The root-level work of 2.0 and 2.1 alike: fills target (an empty root)
// from older with the project unless its id is empty (a "project.bcfp"
// without "Project" reads as a project without id, which names no
// project), the lists TopicTypes ... SnippetTypes that older holds (each
// in the slot it comes from, exactly as it is: nothing is collected or
// created after such an upgrade), the topics under their keys, the stored
// documents under their digests' Guids and the internal header files
// under their keys. The 2.1 Stages are ConvertFromBCF21's. topics are
// older's, as a map to read or to take over (see ConvertTopics); ownedFiles
// are older's own header files when it is taken over (ConvertHeaderFiles),
// and workers the workers that read its topics (may be null).
template <class OlderRoot, class OlderMap>
void ConvertBCF(BCFImpl& target, const OlderRoot& older, OlderMap&& topics,
                bcfcommon::FileMap* ownedFiles = nullptr,
                const bcfcommon::TopicWorkers* workers = nullptr) {
  if (const auto& project = older.GetProject();
      project && !project->GetProjectId().empty()) {
    target.SetProject(std::make_unique<ProjectImpl>(*project));
  }
  using OlderList = std::remove_reference_t<decltype(older.GetTopicTypes())>;
  const std::pair<ExtensionKind, const OlderList*> lists[] = {
          {ExtensionKind::TopicType, &older.GetTopicTypes()},
          {ExtensionKind::TopicStatus, &older.GetTopicStatuses()},
          {ExtensionKind::Priority, &older.GetPriorities()},
          {ExtensionKind::TopicLabel, &older.GetTopicLabels()},
          {ExtensionKind::User, &older.GetUsers()},
          {ExtensionKind::SnippetType, &older.GetSnippetTypes()},
      };
  for (const auto& [kind, list] : lists) {
    if (*list) target.SetList(kind, std::make_unique<ExtensionImpl>(**list));
  }
  // The converted topics are the root's own: they are moved in, not copied
  // again. The references put each stored document under its digest's
  // Guid as they are converted.
  target.MutableTopics() =
      ConvertTopics(std::forward<OlderMap>(topics), &target, older,
                    &target.MutableDocuments(), workers);
  ConvertHeaderFiles(target, older, ownedFiles);
}

// The same with older's own topics, which it keeps.
template <class OlderRoot>
void ConvertBCF(BCFImpl& target, const OlderRoot& older) {
  ConvertBCF(target, older, older.GetTopics());
}

}  // namespace bcf30

#endif  // BCF_ARCHIVE_UPGRADE_CONVERTOLDER_H_
