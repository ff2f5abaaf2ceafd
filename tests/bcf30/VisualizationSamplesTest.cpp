// The viewpoint files and viewpoint entries of the published 3.0 sample
// archives read with the values their XML holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "tests/bcf30/VisualizationTestSupport.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

using bcfcommon::ParseGuid;
using bcfcommon::PointImpl;

// Returns an empty list when the conformance directory or its 3.0 samples are absent, which the
// callers turn into a skipped test.
std::vector<std::filesystem::path> Samples() {
  std::optional<std::filesystem::path> dir = bcftest::ConformanceDir();
  if (!dir || !std::filesystem::exists(*dir / "samples/3.0")) return {};
  return bcftest::FilesBelow(*dir / "samples/3.0", {".bcf", ".bcfzip"});
}

// Loads the whole archive into memory and passes on only its entries, keyed by entry name.
bcfcommon::FileMap Unzip(const std::filesystem::path& archive) {
  return bcfcommon::ReadZip(bcftest::ReadBytes(archive)).entries;
}

// Every viewpoint file of an archive, read by its entry name.
std::map<std::string, bcfcommon::ReadResult<VisualizationInfo>> ReadAll(
    const bcfcommon::FileMap& files) {
  std::map<std::string, bcfcommon::ReadResult<VisualizationInfo>> infos;
  for (const std::string& name :
       bcfcommon::FindEntriesBySuffix(files, ".bcfv")) {
    // The topic Guid comes from the entry's own path, so a viewpoint file is read in the context
    // of the folder it lies in.
    infos.emplace(name,
                  ReadVisualizationInfo(
                      files, bcfcommon::SplitEntryPath(name).topic, name));
  }
  return infos;
}

// Returns a reference into the map, so the map must outlive it. This is why the tests keep the
// result of ReadAll in a variable instead of passing the call straight in. The map must not be
// empty, because a failed EXPECT_EQ does not stop the function.
const VisualizationInfo& Only(
    const std::map<std::string, bcfcommon::ReadResult<VisualizationInfo>>&
        infos) {
  EXPECT_EQ(infos.size(), 1u);
  return *infos.begin()->second.object;
}

// Without a conformance directory this gives an empty path, for which exists() is false, so the
// calling tests skip in the same way as for an absent sample.
std::filesystem::path Sample(const std::string& relative) {
  std::optional<std::filesystem::path> dir = bcftest::ConformanceDir();
  return dir ? *dir / "samples/3.0" / relative : std::filesystem::path();
}

TEST(VisualizationSamplesTest, EveryViewpointFileReadsWhole) {
  std::vector<std::filesystem::path> samples = Samples();
  if (samples.empty()) GTEST_SKIP() << "no 3.0 samples";
  // Counts the files seen, so that the test cannot pass merely because the loops found nothing to
  // check.
  size_t files = 0;
  for (const std::filesystem::path& sample : samples) {
    bcfcommon::FileMap entries = Unzip(sample);
    // The temporary map lives until the loop ends, so name and read stay valid throughout the
    // body.
    for (const auto& [name, read] : ReadAll(entries)) {
      ++files;
      EXPECT_TRUE(read.ok) << sample << " " << name;
      EXPECT_FALSE(read.object->GetGuid().IsNil()) << sample << " " << name;
      // The samples are held to more than the reader demands: it accepts a file without a camera
      // and leaves ok true.
      EXPECT_TRUE(read.object->GetOrthogonalCamera() ||
                  read.object->GetPerspectiveCamera())
          << sample << " " << name;
    }
  }
  EXPECT_GT(files, 0u);
}

// Comes from the other side than the test above: it starts at the ViewPoint elements of each
// markup and checks that the viewpoint file and snapshot they refer to are found among the
// entries.
TEST(VisualizationSamplesTest, EveryViewPointOfTheMarkupFindsItsFiles) {
  std::vector<std::filesystem::path> samples = Samples();
  if (samples.empty()) GTEST_SKIP() << "no 3.0 samples";
  size_t viewpoints = 0;
  for (const std::filesystem::path& sample : samples) {
    bcfcommon::FileMap entries = Unzip(sample);
    // The leading slash limits the match to files named exactly markup.bcf inside a folder.
    for (const std::string& name :
         bcfcommon::FindEntriesBySuffix(entries, "/markup.bcf")) {
      bcfcommon::XmlLoad load = bcfcommon::LoadEntryXml(entries, name);
      ASSERT_TRUE(load.ok) << sample << " " << name;
      bcfcommon::Guid topic = bcfcommon::SplitEntryPath(name).topic;
      // In pugixml a child that does not exist is a null node with no children, so a markup
      // without viewpoints just gives no rounds. Names are compared with case, which makes the
      // capital P in "ViewPoint" significant, unlike "Viewpoints" around it.
      for (pugi::xml_node element : load.document.child("Markup")
                                        .child("Topic")
                                        .child("Viewpoints")
                                        .children("ViewPoint")) {
        ++viewpoints;
        bcfcommon::ReadResult<Viewpoint> read =
            ViewpointImpl::ReadXml(entries, topic, element);
        EXPECT_TRUE(read.ok) << sample << " " << name;
        EXPECT_FALSE(read.object->GetGuid().IsNil());
        ASSERT_TRUE(read.object->GetVisualizationInfo()) << sample;
        // In the samples the Guid in the markup equals the one inside the file. The writer does
        // not force this, since it takes the viewpoint Guid as a separate argument.
        EXPECT_EQ(read.object->GetVisualizationInfo()->GetGuid(),
                  read.object->GetGuid())
            << sample;
        // The snapshot is optional, so it is checked only where the markup names one.
        if (element.child("Snapshot")) {
          EXPECT_EQ(read.object->GetSnapshotFormat(), kSnapshotFormatPng)
              << sample;
          ASSERT_TRUE(read.object->GetSnapshot()) << sample;
          // A PNG starts with its eight-byte signature.
          EXPECT_EQ(read.object->GetSnapshot()->at(1), 'P') << sample;
        }
      }
    }
  }
  EXPECT_GT(viewpoints, 0u);
}

// Compares one sample with the values in its XML. The first and last of the three selected
// components are checked, which also shows that the list keeps the order of the file.
TEST(VisualizationSamplesTest, ComponentSelection) {
  std::filesystem::path sample =
      Sample("Visualization/Component selection/component selection.bcf");
  if (!std::filesystem::exists(sample)) GTEST_SKIP();
  bcfcommon::FileMap entries = Unzip(sample);
  auto infos = ReadAll(entries);
  const VisualizationInfo& info = Only(infos);
  EXPECT_EQ(info.GetGuid(), ParseGuid("7b2c1bf5-5854-433d-8136-981c957ed910"));
  ASSERT_EQ(info.GetSelection().size(), 3u);
  EXPECT_EQ(info.GetSelection()[0]->GetIfcGuid(),
            ParseGuid("0KkZ20so9BsO1d1hFcfLOl"));
  EXPECT_EQ(info.GetSelection()[2]->GetIfcGuid(),
            ParseGuid("3D9pjHJ0HCnggyepvsht8s"));
  ASSERT_TRUE(info.GetVisibility());
  EXPECT_TRUE(info.GetVisibility()->GetDefaultVisibility());
  ASSERT_TRUE(info.GetVisibility()->GetViewSetupHints());
  // One flag is true and the other false in this sample, so reading one in place of the other
  // would be noticed.
  EXPECT_TRUE(info.GetVisibility()->GetViewSetupHints()->GetSpacesVisible());
  EXPECT_FALSE(info.GetVisibility()->GetViewSetupHints()->GetOpeningsVisible());
  ASSERT_EQ(info.GetVisibility()->GetExceptions().size(), 2u);
  EXPECT_EQ(info.GetVisibility()->GetExceptions()[1]->GetIfcGuid(),
            ParseGuid("1m5wAJelDFdhn6qBdOGjos"));
  EXPECT_TRUE(info.GetColoring().empty());
  ASSERT_TRUE(info.GetOrthogonalCamera());
  const OrthogonalCamera& camera = *info.GetOrthogonalCamera();
  bcf30test::ExpectSamePoint(
      camera.GetCameraViewPoint(),
      PointImpl(9.061518529355535, -39.13140881031754, 37.183202420175064),
      "view point");
  // These doubles are compared exactly, without a tolerance. That works only if the reader turns
  // the full decimal text into the nearest double, just as the compiler does with the literal.
  EXPECT_EQ(camera.GetCameraDirection().GetZ(), -0.7532956004142761);
  EXPECT_EQ(camera.GetCameraUpVector().GetY(), 0.7462871670722961);
  EXPECT_EQ(camera.GetViewToWorldScale(), 18.97427487373352);
  EXPECT_EQ(camera.GetAspectRatio(), 1.7777777777777777);
}

TEST(VisualizationSamplesTest, PerspectiveCamera) {
  std::filesystem::path sample =
      Sample("Visualization/Perspective camera/perspective camera.bcf");
  if (!std::filesystem::exists(sample)) GTEST_SKIP();
  bcfcommon::FileMap entries = Unzip(sample);
  auto infos = ReadAll(entries);
  const VisualizationInfo& info = Only(infos);
  EXPECT_TRUE(info.GetSelection().empty());
  // The sample has just the perspective camera, so the orthogonal one must stay unset and not come
  // back as a default object.
  EXPECT_FALSE(info.GetOrthogonalCamera());
  ASSERT_TRUE(info.GetPerspectiveCamera());
  const PerspectiveCamera& camera = *info.GetPerspectiveCamera();
  // Each of the three vectors is checked on a different axis, X, Y and Z in turn, so this covers
  // the reading of all three coordinates with few values.
  EXPECT_EQ(camera.GetCameraViewPoint().GetX(), 17.774198017120362);
  EXPECT_EQ(camera.GetCameraDirection().GetY(), 0.8994858264923096);
  EXPECT_EQ(camera.GetCameraUpVector().GetZ(), 0.9972546100616455);
  EXPECT_EQ(camera.GetFieldOfView(), 29.39495760413827);
  EXPECT_EQ(camera.GetAspectRatio(), 1.7777777777777777);
  ASSERT_EQ(info.GetVisibility()->GetExceptions().size(), 2u);
  EXPECT_EQ(info.GetVisibility()->GetExceptions()[0]->GetIfcGuid(),
            ParseGuid("1bbI761TbBCOoIa5Kt6PXt"));
}

// A camera looking straight down with its up vector along negative X. A reader that filled in a
// usual up vector instead of the stored one would fail here.
TEST(VisualizationSamplesTest, OrthogonalCameraWithoutLinesAndPlanes) {
  std::filesystem::path sample =
      Sample("Visualization/Orthogonal camera/orthogonal camera.bcf");
  if (!std::filesystem::exists(sample)) GTEST_SKIP();
  bcfcommon::FileMap entries = Unzip(sample);
  auto infos = ReadAll(entries);
  const VisualizationInfo& info = Only(infos);
  EXPECT_EQ(info.GetGuid(), ParseGuid("a1bdeab5-bfa6-48b5-b0b3-de08f3fe7128"));
  ASSERT_TRUE(info.GetOrthogonalCamera());
  const OrthogonalCamera& camera = *info.GetOrthogonalCamera();
  bcf30test::ExpectSamePoint(camera.GetCameraDirection(), PointImpl(0, 0, -1),
                             "direction");
  bcf30test::ExpectSamePoint(camera.GetCameraUpVector(), PointImpl(-1, 0, 0),
                             "up");
  EXPECT_EQ(camera.GetViewToWorldScale(), 12.079612252278443);
  EXPECT_EQ(camera.GetAspectRatio(), 1.4694783573806882);
  ASSERT_TRUE(info.GetVisibility());
  EXPECT_TRUE(info.GetVisibility()->GetExceptions().empty());
  // A viewpoint without lines or planes gives empty lists, which callers can walk without a check
  // for null.
  EXPECT_TRUE(info.GetLines().empty());
  EXPECT_TRUE(info.GetClippingPlanes().empty());
}

TEST(VisualizationSamplesTest, OriginatingSystemOfExceptions) {
  std::filesystem::path sample = Sample("Markup/Labels/Labels.bcf");
  if (!std::filesystem::exists(sample)) GTEST_SKIP();
  bcfcommon::FileMap entries = Unzip(sample);
  auto infos = ReadAll(entries);
  const VisualizationInfo& info = Only(infos);
  ASSERT_TRUE(info.GetVisibility());
  ASSERT_EQ(info.GetVisibility()->GetExceptions().size(), 2u);
  const Component& first = *info.GetVisibility()->GetExceptions()[0];
  EXPECT_EQ(first.GetIfcGuid(), ParseGuid("1m5wAJelDFdhn6qBdOGjos"));
  // The text is optional and is dereferenced on the next line, so the test has to stop here if it
  // is not set.
  ASSERT_TRUE(first.GetOriginatingSystem());
  EXPECT_EQ(first.GetOriginatingSystem()->rfind("https://", 0), 0u);
  // A tool id that is not set is reported as nullopt, which is distinct from an empty string.
  EXPECT_EQ(first.GetAuthoringToolId(), std::nullopt);
  ASSERT_TRUE(info.GetPerspectiveCamera());
  EXPECT_EQ(info.GetPerspectiveCamera()->GetFieldOfView(), 60.0);
  EXPECT_EQ(info.GetPerspectiveCamera()->GetAspectRatio(), 1.0);
}

// Reads each sample file, writes it again, validates the new file against the schema and reads it
// back. This tries the writer on real content and not just on infos built by the tests.
TEST(VisualizationSamplesTest, SamplesWrittenAgainValidate) {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  std::vector<std::filesystem::path> samples = Samples();
  if (samples.empty() || !bcftest::HaveXmllint()) GTEST_SKIP();
  std::filesystem::path xsd = *dir / "schemas/3.0/visinfo.xsd";
  for (const std::filesystem::path& sample : samples) {
    bcfcommon::FileMap entries = Unzip(sample);
    for (const auto& [name, read] : ReadAll(entries)) {
      bcfcommon::Guid topic = bcfcommon::SplitEntryPath(name).topic;
      pugi::xml_document markup;
      bcfcommon::FileMap out;
      // The info's own Guid serves as the viewpoint Guid, so the new file name is made from it and
      // may differ from the name in the sample. The code below therefore takes the name from out.
      EXPECT_TRUE(bcfcommon::JoinWrittenEntries(
          WriteVisualizationInfo(*read.object, topic, read.object->GetGuid(),
                                 markup.append_child("Viewpoint")),
          out))
          << sample;
      // Exactly one entry means that no image files were written. A sample whose viewpoint has
      // bitmaps with data would add entries and need a different check here.
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(bcftest::ValidateWithSchema(out.begin()->second, xsd), "")
          << sample;
      // What was written reads back with the same content.
      bcfcommon::FileMap unzipped;
      // The keys are lower-cased as in an unzipped archive, while the reader below is still asked
      // for the name as it was written.
      for (auto& [n, bytes] : out) unzipped[bcfcommon::ToLower(n)] = bytes;
      bcfcommon::ReadResult<VisualizationInfo> again =
          ReadVisualizationInfo(unzipped, topic, out.begin()->first);
      EXPECT_TRUE(again.ok);
      // The comparison is coarse: only the number of selected components has to match. Full
      // equality after a round trip is tested on constructed infos elsewhere.
      EXPECT_EQ(again.object->GetSelection().size(),
                read.object->GetSelection().size());
    }
  }
}

}  // namespace
}  // namespace bcf30
