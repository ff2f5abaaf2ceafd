// The read-only views over BCF viewpoints that the host's view builder
// walks.

#include <string>

#include <gtest/gtest.h>

#include "Kestrune/BCFAdapters.h"
#include "Kestrune/HostValues.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "host/GDM/IFCGuid.h"
#include "tests/support/ModelFixtures.h"

namespace BCFConverter {
namespace {

class AdapterTest : public testing::Test {
 protected:
  AdapterTest() {
    std::unique_ptr<bcf30::Project> project = bcf30::Project::Create("p");
    root_ = bcf30::BCF::Create(project.get());
    bcftest::SetValues(static_cast<bcf30::BCFImpl&>(*root_),
                       bcf30::ExtensionKind::TopicType, {"T"});
    bcftest::SetValues(static_cast<bcf30::BCFImpl&>(*root_),
                       bcf30::ExtensionKind::TopicStatus, {"S"});
    bcftest::SetValues(static_cast<bcf30::BCFImpl&>(*root_),
                       bcf30::ExtensionKind::User, {"U"});
    topic_ = bcf30::Topic::Create(root_.get(),
                                  bcfcommon::ParseGuid("11111111-1111-4111-8111-111111111111"),
                                  "t", "T", "S", bcftest::Date("2024-01-01T00:00:00Z"),
                                  "U");
  }

  std::unique_ptr<bcf30::BCF> root_;
  std::unique_ptr<bcf30::Topic> topic_;
};

TEST_F(AdapterTest, ViewpointsComeInDescendingGuidOrder) {
  const VisualizationDescriptorBCFAdapter empty(topic_.get(), root_.get());
  EXPECT_TRUE(empty.GetViewpoints().empty());
  for (const char* guid : {"20000000-0000-4000-8000-000000000000",
                           "f0000000-0000-4000-8000-000000000000",
                           "a0000000-0000-4000-8000-000000000000"}) {
    (void)topic_->AddViewpoint(*bcf30::Viewpoint::Create(bcfcommon::ParseGuid(guid)));
  }
  const VisualizationDescriptorBCFAdapter descriptor(topic_.get(), root_.get());
  const auto views = descriptor.GetViewpoints();
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[0]->GetGuid(), OV::Guid("F0000000-0000-4000-8000-000000000000"));
  EXPECT_EQ(views[1]->GetGuid(), OV::Guid("A0000000-0000-4000-8000-000000000000"));
  EXPECT_EQ(views[2]->GetGuid(), OV::Guid("20000000-0000-4000-8000-000000000000"));
  EXPECT_EQ(views[0]->GetVisualizationInfo(), nullptr);
  EXPECT_FALSE(views[0]->GetSnapshot().has_value());
}

TEST_F(AdapterTest, VisibilityGivesIfcTextsOfTheExceptions) {
  std::unique_ptr<bcf30::ComponentVisibility> visibility =
      bcf30::ComponentVisibility::Create();
  visibility->SetDefaultVisibility(false);
  (void)visibility->AddException(*bcf30::Component::Create(
      bcfcommon::ParseGuid("3F2504E0-4F89-11D3-9A0C-0305E82C3301")));
  (void)visibility->AddException(
      *bcf30::Component::Create(bcfcommon::ParseGuid("0K7w7JNpL5Ag3D5Ks3C4Ww")));
  const ComponentVisibilityBCFAdapter adapter(visibility.get());
  EXPECT_FALSE(adapter.GetDefaultVisibility());
  const std::vector<std::string> texts = adapter.GetExceptions();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].size(), 22u);
  EXPECT_EQ(texts[0], GDM::IFCGuid(OV::Guid("3F2504E0-4F89-11D3-9A0C-0305E82C3301"))
                          .ToString()
                          .ToCStr());
  EXPECT_EQ(texts[1], "0K7w7JNpL5Ag3D5Ks3C4Ww");
}

TEST_F(AdapterTest, TheFirstDocumentOfANameDecides) {
  const bcfcommon::Guid stored = bcfcommon::ParseGuid("30000000-0000-4000-8000-000000000000");
  ASSERT_TRUE(root_->SetDocument(stored, std::vector<uint8_t>{1, 2, 3}));
  const auto add = [&](const char* name, const bcf30::DocumentLocation& where) {
    bcf30::DocumentReferenceImpl reference;
    ASSERT_TRUE(reference.SetFilename(std::string(name)));
    ASSERT_TRUE(reference.SetDocumentGuidOrUrl(where));
    (void)topic_->AddDocumentReference(reference);
  };
  add("plan.pdf", std::string("https://example.com/plan.pdf"));
  add("plan.pdf", stored);
  add("notes.txt", stored);
  add("lost.txt", bcfcommon::ParseGuid("40000000-0000-4000-8000-000000000000"));
  const VisualizationDescriptorBCFAdapter descriptor(topic_.get(), root_.get());
  EXPECT_FALSE(descriptor.GetDocument("plan.pdf").has_value());  // a URL first
  EXPECT_EQ(descriptor.GetDocument("notes.txt"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(descriptor.GetDocument("lost.txt").has_value());  // not stored
  EXPECT_FALSE(descriptor.GetDocument("Notes.txt").has_value());
}

TEST_F(AdapterTest, CamerasAndPlanesReadThrough) {
  std::unique_ptr<bcf30::VisualizationInfo> info =
      bcf30::VisualizationInfo::Create(bcfcommon::ParseGuid("20000000-0000-4000-8000-000000000000"));
  info->SetOrthogonalCamera(*bcf30::OrthogonalCamera::Create(
      bcfcommon::PointImpl(1, 2, 3), bcfcommon::PointImpl(0, 0, -1),
      bcfcommon::PointImpl(0, 1, 0), 7.5));
  (void)info->AddClippingPlane(*bcfcommon::ClippingPlane::Create(
      bcfcommon::PointImpl(4, 5, 6), bcfcommon::PointImpl(1, 0, 0)));
  const VisualizationInfoBCFAdapter adapter(info.get());
  EXPECT_EQ(adapter.GetPerspectiveCamera(), nullptr);
  EXPECT_EQ(adapter.GetComponentVisibility(), nullptr);
  const auto camera = adapter.GetOrthogonalCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_DOUBLE_EQ(camera->GetCameraViewPoint().y, 2);
  EXPECT_DOUBLE_EQ(camera->GetCameraDirection().z, -1);
  EXPECT_DOUBLE_EQ(camera->GetCameraUpVector().y, 1);
  EXPECT_DOUBLE_EQ(camera->GetViewToWorldScale(), 7.5);
  const auto planes = adapter.GetClippingPlanes();
  ASSERT_EQ(planes.size(), 1u);
  EXPECT_DOUBLE_EQ(planes[0]->GetLocation().z, 6);
  EXPECT_DOUBLE_EQ(planes[0]->GetDirection().x, 1);
}

}  // namespace
}  // namespace BCFConverter
