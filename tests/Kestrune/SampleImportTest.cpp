// Every published BCF 3.0 sample imports as one entry per topic with its
// title, creation time and comments, and its viewpoints' cameras and
// exceptions reach the host's view builder as the archive holds them.

#include <string>

#include <gtest/gtest.h>

#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "tests/Kestrune/ConverterTestSupport.h"
#include "tests/support/TestSupport.h"

namespace kestrunetest {
namespace {

// The model and the host have different Guid types. Going through the text form lets Guids from
// both sides be compared.
OV::Guid Key(const bcfcommon::Guid& guid) {
  return OV::Guid(bcfcommon::FormatGuid(guid, true).c_str());
}

TEST(SampleImportTest, EachTopicBecomesAnEntry) {
  const std::optional<fs::path> dir = bcftest::ConformanceDir();
  if (!dir) GTEST_SKIP() << "conformance material is absent";
  const std::vector<fs::path> samples =
      bcftest::FilesBelow(*dir / "samples/3.0", {".bcf", ".bcfzip"});
  // Without this an empty folder would skip the loop and fail only at the viewpoint count at the
  // end, which would hide the cause.
  if (samples.empty()) GTEST_SKIP() << "no 3.0 samples";
  size_t viewpointsSeen = 0;
  for (const fs::path& sample : samples) {
    SCOPED_TRACE(sample.string());
    // The sample is read a second time, apart from the import, and this model is the yardstick for
    // what the host received.
    const std::unique_ptr<bcf30::BCF> model = ReadModel(sample, true);
    ASSERT_NE(model, nullptr);
    demo::DemoHost host(false);
    const ImportOutcome outcome = ImportFile(host, sample);
    ASSERT_EQ(outcome.result, 0);
    EXPECT_FALSE(outcome.skipped);
    EXPECT_EQ(outcome.touched.GetSize(), model->GetTopics().size());
    EXPECT_EQ(host.GetEntries().GetSize(), model->GetTopics().size());
    // The view builder is called once per topic, so topics without viewpoints are counted here
    // too.
    EXPECT_EQ(host.records().entryViews.size(), model->GetTopics().size());
    for (const auto& [guid, topic] : model->GetTopics()) {
      SCOPED_TRACE(topic->GetTitle());
      const std::string id = bcfcommon::FormatGuid(guid, true);
      const STW::Ref<ANX::MarkupEntry> entry = host.FindEntry(id.c_str());
      ASSERT_TRUE(entry != nullptr);
      EXPECT_EQ(entry->GetName().ToCStr(), topic->GetTitle());
      EXPECT_EQ(entry->GetCreationTime(),
                demo::HostTime(bcfcommon::FormatDateTime(topic->GetCreationDate())
                                   .c_str()));
      EXPECT_EQ(entry->GetCommentList().GetSize(), topic->GetComments().size());
      for (const auto& [key, comment] : topic->GetComments()) {
        EXPECT_TRUE(entry->ContainsCommentGuid(Key(key)));
      }
      // What the view builder saw of this topic.
      const demo::EntryViewsCall* call = nullptr;
      // Finds the call by entry, not by position, so the order in which topics are imported does
      // not matter. The pointer leads into the host's records and stays valid because no further
      // import runs on this host.
      for (const demo::EntryViewsCall& c : host.records().entryViews) {
        if (c.entry == entry) call = &c;
      }
      ASSERT_NE(call, nullptr);
      ASSERT_EQ(call->viewpoints.size(), topic->GetViewpoints().size());
      for (const demo::ViewpointSeen& seen : call->viewpoints) {
        ++viewpointsSeen;
        const bcf30::Viewpoint* viewpoint = nullptr;
        // Matched by Guid for the same reason: the builder may see the viewpoints in another order
        // than the model holds them. No match leaves the pointer null, and the ASSERT below ends
        // the test.
        for (const auto& [vg, v] : topic->GetViewpoints()) {
          if (Key(vg) == seen.guid) viewpoint = v.get();
        }
        ASSERT_NE(viewpoint, nullptr);
        EXPECT_EQ(seen.snapshotBytes.has_value(), viewpoint->GetSnapshot().has_value());
        const auto& info = viewpoint->GetVisualizationInfo();
        EXPECT_EQ(seen.hasVisualization, info != nullptr);
        // Without visualization info there are no cameras, planes or exceptions to compare.
        if (info == nullptr) continue;
        if (const auto& camera = info->GetPerspectiveCamera()) {
          ASSERT_TRUE(seen.perspectiveViewPoint.has_value());
          EXPECT_DOUBLE_EQ(seen.perspectiveViewPoint->x,
                           camera->GetCameraViewPoint().GetX());
          EXPECT_DOUBLE_EQ(seen.perspectiveViewPoint->z,
                           camera->GetCameraViewPoint().GetZ());
          EXPECT_DOUBLE_EQ(seen.fieldOfView, camera->GetFieldOfView());
        } else {
          // The negative case counts as well: a camera the archive does not hold must not be made
          // up on the way to the builder.
          EXPECT_FALSE(seen.perspectiveViewPoint.has_value());
        }
        if (const auto& camera = info->GetOrthogonalCamera()) {
          ASSERT_TRUE(seen.orthogonalViewPoint.has_value());
          EXPECT_DOUBLE_EQ(seen.orthogonalViewPoint->y,
                           camera->GetCameraViewPoint().GetY());
          EXPECT_DOUBLE_EQ(seen.viewToWorldScale, camera->GetViewToWorldScale());
        } else {
          EXPECT_FALSE(seen.orthogonalViewPoint.has_value());
        }
        EXPECT_EQ(seen.clippingPlanes, info->GetClippingPlanes().size());
        // Stays empty when the viewpoint has no visibility, so the comparison below then demands
        // that the builder saw no exceptions either. Otherwise the order must match too.
        std::vector<std::string> exceptions;
        if (const auto& visibility = info->GetVisibility()) {
          EXPECT_EQ(seen.defaultVisibility, visibility->GetDefaultVisibility());
          for (const auto& component : visibility->GetExceptions()) {
            exceptions.push_back(bcfcommon::FormatIfcGuid(component->GetIfcGuid()));
          }
        }
        EXPECT_EQ(seen.exceptions, exceptions);
      }
    }
  }
  // Guards against a hollow pass: if no sample had a viewpoint, the inner checks would not have
  // run once.
  EXPECT_GT(viewpointsSeen, 0u);
}

}  // namespace
}  // namespace kestrunetest
