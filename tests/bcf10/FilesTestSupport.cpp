/*
 * Supplies the 1.0 file tests with a sample model, XML text for hand-built entries, and
 * comparisons of two models. MakeRoot builds a root that tests can write and read back, and Rezip
 * passes the written entries through a zip in memory on the way. ExpectSameRoot then walks both
 * roots from topics down to single camera points, reporting differences as test failures instead
 * of returning a result. ValidateArchive checks written entries against XML schemas, found through
 * Schemas20 when the conformance directory is available.
 */
#include "tests/bcf10/FilesTestSupport.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Zip.h"
#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/Component.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/OrthogonalCamera.h"
#include "bcf/bcf10/PerspectiveCamera.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/bcf10/VisualizationInfo.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Geometry.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf10test {

using bcf10::BCFImpl;
using bcfcommon::Guid;
using bcfcommon::ParseGuid;
using bcfcommon::PointImpl;
using bcftest::Date;

namespace {

// Passing std::nullopt for a text leaves that property without a value, which lets the sample hold
// components both with and without texts.
bcf10::ComponentImpl MakeComponent(const char* ifcGuid,
                                   std::optional<std::string> system,
                                   std::optional<std::string> tool) {
  bcf10::ComponentImpl component;
  component.SetIfcGuid(ParseGuid(ifcGuid));
  component.SetOriginatingSystem(std::move(system));
  component.SetAuthoringToolId(std::move(tool));
  return component;
}

// Fills each part that ExpectSameVisualization compares. Both kinds of camera are set at once so
// that a single sample covers both, and 4.5 and -4.25 bring in a fraction and a negative number.
bcf10::ViewpointImpl MakeViewpoint() {
  bcf10::VisualizationInfoImpl info;
  info.AddComponent(MakeComponent("0uH3Yy8TL8ZO_Ldh9$6k2z", "Modeller", "42"));
  info.AddComponent(MakeComponent("2nV3uP2XrAsf3ym2T$ye4F", std::nullopt,
                                  std::nullopt));
  auto orthogonal = bcf10::OrthogonalCamera::Create(
      PointImpl(1, 2, 3), PointImpl(0, 0, -1), PointImpl(0, 1, 0), 4.5);
  // The local smart pointer keeps ownership and frees the camera when this function returns. The
  // viewpoint handed back therefore depends on the setter taking a copy, as it does for the local
  // info below.
  info.SetOrthogonalCamera(orthogonal.get());
  auto perspective = bcf10::PerspectiveCamera::Create(
      PointImpl(-4.25, 5, 6), PointImpl(1, 0, 0), PointImpl(0, 0, 1), 50.0);
  info.SetPerspectiveCamera(perspective.get());
  info.AddLine(bcfcommon::LineImpl(PointImpl(0, 0, 0), PointImpl(1, 1, 1)));
  info.AddClippingPlane(
      bcfcommon::ClippingPlaneImpl(PointImpl(0, 0, 2), PointImpl(0, 0, 1)));
  bcf10::ViewpointImpl viewpoint;
  viewpoint.SetVisualizationInfo(&info);
  // The zero byte before the last one would cut the snapshot short wherever it was handled as C
  // text.
  static_cast<void>(
      viewpoint.SetSnapshot(std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 7}));
  return viewpoint;
}

}  // namespace

// Builds two topics: a full one, with a file, four comments and a viewpoint, and one with nothing
// but a title. The full topic is completed before AddTopic, because the root keeps its own copy
// and later changes to the local object would not reach it.
std::unique_ptr<BCFImpl> MakeRoot() {
  auto root = std::make_unique<BCFImpl>();
  const Guid guid = ParseGuid(kTopicText);
  bcf10::TopicImpl topic(guid);
  topic.SetTitle("Wall clash");
  topic.SetReferenceLink(std::string("https://example.com/issue/1"));

  bcf10::FileReferenceImpl file;
  file.SetFilename(std::string("model.ifc"));
  static_cast<void>(file.SetIfcProject(ParseGuid("3F2504E0-4F89-11D3-9A0C-0305E82C3301")));
  static_cast<void>(file.SetIfcSpatialStructureElement(
      ParseGuid("0uH3Yy8TL8ZO_Ldh9$6k2z")));
  file.SetDate(Date("2021-02-17T09:08:17Z"));
  topic.AddFile(file);
  // The bytes live in the root, not in the topic. They belong to the file reference above only
  // through the same Guid and the same name, so a change to one name needs the other changed too.
  root->SetFile(guid, "model.ifc", std::vector<uint8_t>{'I', 'F', 'C'});

  const char* commentGuids[] = {"3f2504e0-4f89-11d3-9a0c-0305e82c3301",
                                "20ad2ff7-ceac-4d4b-b288-ad92a0f65182",
                                "9a1b2c3d-0000-4000-8000-000000000001",
                                "9a1b2c3d-0000-4000-8000-000000000002"};
  // The counter serves as status value, as index into commentGuids and as part of the text: round
  // 2 gives the third Guid, status 2 and "Comment 2". Raising the limit needs another Guid in the
  // array.
  for (bcf10::CommentStatus status = 0; status < 4; ++status) {
    std::unique_ptr<bcf10::Comment> comment = bcf10::Comment::Create(
        ParseGuid(commentGuids[status]), guid, Date("2021-02-18T10:00:00Z"),
        "alice@example.com", "Comment " + std::to_string(status));
    // Create leaves the status at none, so it has to be set afterwards. The comment is
    // dereferenced without a check because the arguments are all ones that Create accepts.
    comment->SetStatus(status);
    // Only the first comment gets a verbal status, so the sample covers both its presence and its
    // absence.
    if (status == 0) comment->SetVerbalStatus(std::string("Open"));
    topic.AddComment(*comment);
  }
  bcf10::ViewpointImpl viewpoint = MakeViewpoint();
  topic.SetViewpoint(&viewpoint);
  static_cast<void>(root->AddTopic(topic));

  // Has no files, comments or viewpoint, which exercises the empty side of writing and comparing.
  bcf10::TopicImpl other(ParseGuid(kOtherTopicText));
  other.SetTitle("Second");
  static_cast<void>(root->AddTopic(other));
  return root;
}

// Builds a markup file around the given pieces. They are inserted unescaped, so each must already
// be well-formed XML. A header of std::nullopt leaves the element out, whereas an empty string
// writes "<Header></Header>", which lets tests tell a missing header from an empty one. The after
// text lands behind the topic, where 1.0 comments go.
std::string MarkupText(const std::string& guid,
                       const std::optional<std::string>& header,
                       const std::string& topic, const std::string& after) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Markup>";
  if (header) text += "<Header>" + *header + "</Header>";
  text += "<Topic Guid=\"" + guid + "\"><Title>Wall</Title>" + topic +
          "</Topic>" + after + "</Markup>";
  return text;
}

// The status argument is a complete element, or several, placed ahead of the date; an empty string
// leaves it out. The topic reference is fixed to kTopicText, whatever topic the comment is put
// under.
std::string CommentText(const std::string& guid, const std::string& status) {
  return "<Comment Guid=\"" + guid + "\">" + status +
         "<Date>2021-02-18T10:00:00Z</Date><Author>bob</Author>"
         "<Comment>Seen</Comment><Topic Guid=\"" +
         std::string(kTopicText) + "\"/></Comment>";
}

std::string ViewpointText(const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VisualizationInfo>" +
         content + "</VisualizationInfo>";
}

// Writes the entries to a zip in memory and reads them back, so a test sees names and bytes as
// they come out of a container, without touching the disk.
bcfcommon::FileMap Rezip(const bcfcommon::FileMap& entries) {
  std::vector<uint8_t> archive;
  static_cast<void>(bcfcommon::WriteZip(archive, entries));
  return bcfcommon::ReadZip(archive).entries;
}

namespace {

// The frame and the presence of a camera of either kind.
template <class Camera>
bool ExpectSameFrame(const std::unique_ptr<Camera>& a,
                     const std::unique_ptr<Camera>& b, const char* kind) {
  SCOPED_TRACE(kind);
  // A camera on one side only is recorded as a failure here. False then tells the caller not to
  // look further, and it is also the answer when both are missing, which is no failure.
  EXPECT_EQ(a != nullptr, b != nullptr);
  if (!a || !b) return false;
  bcftest::ExpectSamePoint(a->GetCameraViewPoint(), b->GetCameraViewPoint(),
                           "view point");
  bcftest::ExpectSamePoint(a->GetCameraDirection(), b->GetCameraDirection(),
                           "direction");
  bcftest::ExpectSamePoint(a->GetCameraUpVector(), b->GetCameraUpVector(),
                           "up vector");
  return true;
}

void ExpectSameCameras(const bcf10::VisualizationInfo& a,
                       const bcf10::VisualizationInfo& b) {
  // True means that both cameras exist, so only then may the kind's own value be read through the
  // pointers.
  if (ExpectSameFrame(a.GetOrthogonalCamera(), b.GetOrthogonalCamera(),
                      "orthogonal")) {
    EXPECT_EQ(a.GetOrthogonalCamera()->GetViewToWorldScale(),
              b.GetOrthogonalCamera()->GetViewToWorldScale());
  }
  if (ExpectSameFrame(a.GetPerspectiveCamera(), b.GetPerspectiveCamera(),
                      "perspective")) {
    EXPECT_EQ(a.GetPerspectiveCamera()->GetFieldOfView(),
              b.GetPerspectiveCamera()->GetFieldOfView());
  }
}

void ExpectSameVisualization(const bcf10::VisualizationInfo& a,
                             const bcf10::VisualizationInfo& b) {
  // Lists are compared by position, so the same entries in another order fail. ASSERT leaves this
  // function on a size mismatch, which keeps the loop from indexing past the end of b. Entries
  // must not be null, since they are dereferenced unchecked.
  ASSERT_EQ(a.GetComponents().size(), b.GetComponents().size());
  for (size_t i = 0; i < a.GetComponents().size(); ++i) {
    const bcf10::Component& x = *a.GetComponents()[i];
    const bcf10::Component& y = *b.GetComponents()[i];
    EXPECT_EQ(x.GetIfcGuid(), y.GetIfcGuid()) << i;
    EXPECT_EQ(x.GetOriginatingSystem(), y.GetOriginatingSystem()) << i;
    EXPECT_EQ(x.GetAuthoringToolId(), y.GetAuthoringToolId()) << i;
  }
  ExpectSameCameras(a, b);
  ASSERT_EQ(a.GetLines().size(), b.GetLines().size());
  for (size_t i = 0; i < a.GetLines().size(); ++i) {
    bcftest::ExpectSamePoint(a.GetLines()[i]->GetStartPoint(),
                             b.GetLines()[i]->GetStartPoint(), "line start");
    bcftest::ExpectSamePoint(a.GetLines()[i]->GetEndPoint(),
                             b.GetLines()[i]->GetEndPoint(), "line end");
  }
  ASSERT_EQ(a.GetClippingPlanes().size(), b.GetClippingPlanes().size());
  for (size_t i = 0; i < a.GetClippingPlanes().size(); ++i) {
    bcftest::ExpectSamePoint(a.GetClippingPlanes()[i]->GetLocation(),
                             b.GetClippingPlanes()[i]->GetLocation(),
                             "plane location");
    bcftest::ExpectSamePoint(a.GetClippingPlanes()[i]->GetDirection(),
                             b.GetClippingPlanes()[i]->GetDirection(),
                             "plane direction");
  }
}

}  // namespace

// Files are matched by position but comments by Guid, so only the order of files matters. The
// traces add the topic's and the comment's Guid to each failure message, which would otherwise not
// say which object differed.
void ExpectSameTopic(const bcf10::Topic& a, const bcf10::Topic& b) {
  SCOPED_TRACE(bcfcommon::FormatGuid(a.GetGuid(), false));
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_EQ(a.GetTitle(), b.GetTitle());
  EXPECT_EQ(a.GetReferenceLink(), b.GetReferenceLink());
  ASSERT_EQ(a.GetFiles().size(), b.GetFiles().size());
  for (size_t i = 0; i < a.GetFiles().size(); ++i) {
    const bcf10::FileReference& x = *a.GetFiles()[i];
    const bcf10::FileReference& y = *b.GetFiles()[i];
    EXPECT_EQ(x.GetFilename(), y.GetFilename()) << i;
    EXPECT_EQ(x.GetIfcProject(), y.GetIfcProject()) << i;
    EXPECT_EQ(x.GetIfcSpatialStructureElement(),
              y.GetIfcSpatialStructureElement())
        << i;
    // Dates go through SameInstant, which takes the optional values as they are, so no check for a
    // missing date is needed first.
    EXPECT_TRUE(bcfcommon::SameInstant(x.GetDate(), y.GetDate())) << i;
  }
  ASSERT_EQ(a.GetComments().size(), b.GetComments().size());
  for (const auto& [guid, comment] : a.GetComments()) {
    SCOPED_TRACE(bcfcommon::FormatGuid(guid, false));
    auto other = b.GetComments().find(guid);
    // Equal sizes, together with each key of a being found in b, mean that both maps hold the same
    // Guids; no second pass over b is needed.
    ASSERT_NE(other, b.GetComments().end());
    const bcf10::Comment& y = *other->second;
    EXPECT_EQ(comment->GetGuid(), y.GetGuid());
    EXPECT_EQ(comment->GetVerbalStatus(), y.GetVerbalStatus());
    EXPECT_EQ(comment->GetStatus(), y.GetStatus());
    EXPECT_EQ(comment->GetTopic(), y.GetTopic());
    EXPECT_TRUE(bcfcommon::SameInstant(comment->GetDate(), y.GetDate()));
    EXPECT_EQ(comment->GetAuthor(), y.GetAuthor());
    EXPECT_EQ(comment->GetComment(), y.GetComment());
  }
  ASSERT_EQ(a.GetViewpoint() != nullptr, b.GetViewpoint() != nullptr);
  // After the assertion above, a missing viewpoint in a means that b has none either, so the
  // comparison is complete.
  if (!a.GetViewpoint()) return;
  EXPECT_EQ(a.GetViewpoint()->GetSnapshot(), b.GetViewpoint()->GetSnapshot());
  const auto& x = a.GetViewpoint()->GetVisualizationInfo();
  const auto& y = b.GetViewpoint()->GetVisualizationInfo();
  ASSERT_EQ(x != nullptr, y != nullptr);
  if (x) ExpectSameVisualization(*x, *y);
}

// Both roots must hold real topics: entries are dereferenced, so the null entries a topic map can
// hold are not supported here.
void ExpectSameRoot(const bcf10::BCF& a, const bcf10::BCF& b) {
  ASSERT_EQ(a.GetTopics().size(), b.GetTopics().size());
  for (const auto& [guid, topic] : a.GetTopics()) {
    auto other = b.GetTopics().find(guid);
    // A missing topic ends the whole comparison, so the files below are then not compared.
    ASSERT_NE(other, b.GetTopics().end()) << bcfcommon::FormatGuid(guid, false);
    ExpectSameTopic(*topic, *other->second);
  }
  // Compares the file maps whole, keys as well as bytes, so a file stored under another folder or
  // name fails too.
  EXPECT_EQ(a.GetFiles(), b.GetFiles());
}

// Passes on the absence of the conformance directory as std::nullopt, which lets a test skip
// itself. The subfolder is only joined to the path; its existence is not checked.
std::optional<std::filesystem::path> Schemas20() {
  std::optional<std::filesystem::path> dir = bcftest::ConformanceDir();
  if (!dir) return std::nullopt;
  return *dir / "schemas" / "2.0";
}

// Returns an empty string when nothing was reported, otherwise one "name: messages" piece per
// failing entry. It goes on after a failure, so one run shows them all.
std::string ValidateArchive(const bcfcommon::FileMap& entries,
                            const std::filesystem::path& schemas) {
  std::string failures;
  for (const auto& [name, bytes] : entries) {
    const char* schema = nullptr;
    // The leading slash demands a file inside a folder: "x/markup.bcf" is checked against
    // markup.xsd, while a bare "markup.bcf" matches nothing. Entries that match neither name, such
    // as snapshots and models, have no schema and are passed over.
    if (name.ends_with("/markup.bcf")) schema = "markup.xsd";
    if (name.ends_with("/viewpoint.bcfv")) schema = "visinfo.xsd";
    if (schema == nullptr) continue;
    std::string messages = bcftest::ValidateWithSchema(bytes, schemas / schema);
    if (!messages.empty()) failures += name + ": " + messages + "\n";
  }
  return failures;
}

}  // namespace bcf10test
