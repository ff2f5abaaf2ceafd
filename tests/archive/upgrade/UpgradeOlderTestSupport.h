// Fixtures of the 2.0 and 1.0 upgrade tests: older roots built in code,
// as the upgrade receives them, and the conversions of whole roots.

#ifndef BCF_TESTS_ARCHIVE_UPGRADE_UPGRADEOLDERTESTSUPPORT_H_
#define BCF_TESTS_ARCHIVE_UPGRADE_UPGRADEOLDERTESTSUPPORT_H_

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf10/BCF.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "tests/bcf20/ModelTestSupport.h"
#include "tests/support/ModelCompare.h"

namespace upgradeoldertest {

// A 2.0 root as the upgrade receives it, its six lists holding the values
// of bcf20test::MakeListedRoot so that the fixtures' setters accept them.
struct Root20 {
  Root20() : Root20(bcf20test::MakeListedRoot()) {}
  explicit Root20(std::unique_ptr<bcf20::BCFImpl> root)
      : impl(*root), owner(std::move(root)) {}

  // A new topic of this root under its Guid, returned for filling.
  bcf20::TopicImpl& AddTopic(const bcfcommon::Guid& guid) {
    auto topic = std::make_unique<bcf20::TopicImpl>(&impl, guid, "Title",
                                                    "Issue", "Open");
    bcf20::TopicImpl& held = *topic;
    impl.MutableTopics().emplace(guid, std::move(topic));
    return held;
  }

  std::unique_ptr<bcf30::BCF> Upgrade() const {
    return bcf30::ConvertFromBCF20(owner);
  }

  bcf20::BCFImpl& impl;
  std::unique_ptr<bcf20::BCF> owner;
};

// A 1.0 root as the upgrade receives it.
struct Root10 {
  Root10() : Root10(std::make_unique<bcf10::BCFImpl>()) {}
  explicit Root10(std::unique_ptr<bcf10::BCFImpl> root)
      : impl(*root), owner(std::move(root)) {}

  bcf10::TopicImpl& AddTopic(const bcfcommon::Guid& guid) {
    auto topic = std::make_unique<bcf10::TopicImpl>(guid);
    bcf10::TopicImpl& held = *topic;
    impl.MutableTopics().emplace(guid, std::move(topic));
    return held;
  }

  std::unique_ptr<bcf30::BCF> Upgrade() const {
    return bcf30::ConvertFromBCF10(owner);
  }

  bcf10::BCFImpl& impl;
  std::unique_ptr<bcf10::BCF> owner;
};

// What the reader does after a 1.0 upgrade.
inline std::unique_ptr<bcf30::BCF> UpgradeAsTheReaderDoes(const Root10& root) {
  std::unique_ptr<bcf30::BCF> upgraded = root.Upgrade();
  auto& impl = dynamic_cast<bcf30::BCFImpl&>(*upgraded);
  bcf30::AddRequiredExtensions(impl);
  bcf30::CollectExtensionValues(impl);
  return upgraded;
}

inline const bcfcommon::Guid kIfcProject =
    bcfcommon::ParseGuid("0M6o7Znnv7hxsbWgeu7oQq");
inline const bcfcommon::Guid kIfcStorey =
    bcfcommon::ParseGuid("1hOSvn6df7F8_7GcBWlR72");

// The model file the topic tests use, as a file reference of any version
// from 2.0 on (File: bcf20, bcf21 or bcf30 FileReferenceImpl): stored at
// the archive's root ("../model.ifc"), with its IFC project, storey and
// date.
template <class File>
File ModelFile() {
  File file;
  EXPECT_TRUE(file.SetFilename(std::string("model.ifc")));
  EXPECT_TRUE(file.SetIfcProject(kIfcProject));
  EXPECT_TRUE(file.SetIfcSpatialStructureElement(kIfcStorey));
  file.SetDate(bcfcommon::ParseDateTime("2023-05-06T07:08:09Z"));
  EXPECT_TRUE(file.SetReference(std::string("../model.ifc")));
  file.SetIsExternal(false);
  return file;
}

// The snippet the topic tests use, held in the archive, as a snippet of
// root in any version from 2.0 on (Snippet: bcf20, bcf21 or bcf30
// SnippetImpl); root's SnippetType list must hold "IFC2X3".
template <class Snippet, class Root>
Snippet ModelSnippet(Root& root) {
  Snippet snippet(&root);
  EXPECT_TRUE(snippet.SetReference("snippet.ifc"));
  EXPECT_TRUE(snippet.SetReferenceSchema("https://example.com/ifc.xsd"));
  EXPECT_TRUE(snippet.SetSnippetType("IFC2X3"));
  const std::vector<uint8_t> data = {'I', 'S', 'O', '-', '1', '0', '3', '0'};
  if constexpr (std::is_void_v<decltype(snippet.SetSnippetData(data))>) {
    snippet.SetSnippetData(data);
  } else {
    EXPECT_TRUE(snippet.SetSnippetData(data));
  }
  return snippet;
}

// Expects root's list in slot to be absent when values is, and otherwise
// to be of kind and to hold values.
inline void ExpectList(
    const bcf30::BCF& root, bcf30::ExtensionKind slot,
    const std::optional<std::unordered_set<std::string>>& values,
    bcf30::ExtensionKind kind) {
  SCOPED_TRACE(static_cast<int>(slot));
  const std::unique_ptr<bcf30::Extension>& list = root.GetList(slot);
  ASSERT_EQ(list != nullptr, values.has_value());
  if (!list) return;
  EXPECT_EQ(list->GetKind(), kind);
  EXPECT_EQ(list->GetValues(), *values);
}

// Gives a 3.0 view the perspective camera (with an aspect ratio older
// versions do not have), the line and the clipping plane of the round
// trips through older versions.
inline void AddRoundTripGeometry(bcf30::VisualizationInfoImpl& view) {
  using bcfcommon::PointImpl;
  std::unique_ptr<bcf30::PerspectiveCamera> camera =
      bcf30::PerspectiveCamera::Create(PointImpl(1, 2, 3), PointImpl(0, 1, 0),
                                       PointImpl(0, 0, 1), 50.0);
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->SetAspectRatio(1.5));
  view.SetPerspectiveCamera(*camera);
  view.AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(1, 1, 1)));
  view.AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(5, 5, 5), PointImpl(1, 0, 0)));
}

// A viewpoint of view with an index and a JPEG snapshot, which older
// versions hold without index and format.
inline bcf30::ViewpointImpl RoundTripViewpoint(
    const bcfcommon::Guid& guid, const bcf30::VisualizationInfo& view) {
  bcf30::ViewpointImpl viewpoint(guid);
  viewpoint.SetVisualizationInfo(&view);
  viewpoint.SetIndex(1);
  viewpoint.SetSnapshotFormat(bcf30::kSnapshotFormatJpeg);
  EXPECT_TRUE(viewpoint.SetSnapshot(std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
  return viewpoint;
}

// The field of view of an older camera and the one its 3.0 camera holds:
// older versions allow 0 and 180, which 3.0 cannot hold.
struct FieldOfViewCase {
  double older;
  double expected;
};
inline constexpr FieldOfViewCase kFieldsOfView[] = {
    {180.0, 60.0}, {179.0, 179.0}, {0.0, 60.0}, {0.5, 0.5}};

// Gives an older view (of a version whose cameras are Orthogonal and
// Perspective) both cameras, one line and one clipping plane.
template <class Orthogonal, class Perspective, class OlderInfo>
void AddTestGeometry(OlderInfo& info, double fieldOfView) {
  using bcfcommon::PointImpl;
  std::unique_ptr<Perspective> perspective =
      Perspective::Create(PointImpl(1, 2, 3), PointImpl(1, 0, 0),
                          PointImpl(0, 0, 1), fieldOfView);
  ASSERT_NE(perspective, nullptr);
  info.SetPerspectiveCamera(perspective.get());
  std::unique_ptr<Orthogonal> orthogonal = Orthogonal::Create(
      PointImpl(4, 5, 6), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 2.5);
  ASSERT_NE(orthogonal, nullptr);
  info.SetOrthogonalCamera(orthogonal.get());
  info.AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(1, 1, 1)));
  info.AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(5, 5, 5), PointImpl(1, 0, 0)));
}

// What AddTestGeometry gave an older view, in its 3.0 view: both cameras,
// each with the aspect ratio 2.0, the field of view expected, the line
// and the plane.
inline void ExpectTestGeometry(const bcf30::VisualizationInfo& info,
                               double fieldOfView) {
  using bcfcommon::PointImpl;
  ASSERT_NE(info.GetPerspectiveCamera(), nullptr);
  const bcf30::PerspectiveCamera& p = *info.GetPerspectiveCamera();
  bcftest::ExpectSamePoint(p.GetCameraViewPoint(), PointImpl(1, 2, 3), "p");
  bcftest::ExpectSamePoint(p.GetCameraDirection(), PointImpl(1, 0, 0), "d");
  bcftest::ExpectSamePoint(p.GetCameraUpVector(), PointImpl(0, 0, 1), "u");
  EXPECT_EQ(p.GetFieldOfView(), fieldOfView);
  EXPECT_EQ(p.GetAspectRatio(), bcf30::kDefaultAspectRatio);
  ASSERT_NE(info.GetOrthogonalCamera(), nullptr);
  const bcf30::OrthogonalCamera& o = *info.GetOrthogonalCamera();
  bcftest::ExpectSamePoint(o.GetCameraViewPoint(), PointImpl(4, 5, 6), "p");
  bcftest::ExpectSamePoint(o.GetCameraDirection(), PointImpl(0, 0, -1), "d");
  bcftest::ExpectSamePoint(o.GetCameraUpVector(), PointImpl(0, 1, 0), "u");
  EXPECT_EQ(o.GetViewToWorldScale(), 2.5);
  EXPECT_EQ(o.GetAspectRatio(), bcf30::kDefaultAspectRatio);
  ASSERT_EQ(info.GetLines().size(), 1u);
  bcftest::ExpectSamePoint(info.GetLines()[0]->GetStartPoint(),
                           PointImpl(0, 0, 0), "line start");
  bcftest::ExpectSamePoint(info.GetLines()[0]->GetEndPoint(),
                           PointImpl(1, 1, 1), "line end");
  ASSERT_EQ(info.GetClippingPlanes().size(), 1u);
  bcftest::ExpectSamePoint(info.GetClippingPlanes()[0]->GetLocation(),
                           PointImpl(5, 5, 5), "plane location");
  bcftest::ExpectSamePoint(info.GetClippingPlanes()[0]->GetDirection(),
                           PointImpl(1, 0, 0), "plane direction");
}

// Adds a document reference to topic (of a 2.0 or 2.1 root), with the
// bytes root stores for it (none when bytes is absent).
template <class OlderReference, class OlderRoot, class OlderTopic>
void AddDocumentReference(OlderRoot& root, OlderTopic& topic,
                          const std::optional<bcfcommon::Guid>& guid,
                          const std::optional<std::string>& path,
                          const std::optional<std::string>& description,
                          bool external,
                          const std::optional<std::string>& bytes) {
  OlderReference reference(guid);
  reference.SetReferencedDocument(path);
  reference.SetDescription(description);
  reference.SetIsExternal(external);
  topic.AddDocumentReference(reference);
  if (bytes) {
    ASSERT_TRUE(path);
    ASSERT_TRUE(root.SetDocument(
        topic.GetGuid(), *path,
        std::vector<uint8_t>(bytes->begin(), bytes->end())));
  }
}

}  // namespace upgradeoldertest

#endif  // BCF_TESTS_ARCHIVE_UPGRADE_UPGRADEOLDERTESTSUPPORT_H_
