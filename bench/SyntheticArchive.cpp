/*
 * Builds a BCF 3.0 model in memory from a topic count and a seed. One Random is passed by
 * reference through all the helpers, so each draw moves the state for those after it, and adding
 * or removing a draw changes the rest of the model. Lists of allowed values go into the root
 * first, then each topic is completed with its viewpoints and comments before it is added.
 */
#include "bench/SyntheticArchive.h"

#include <string>
#include <vector>

#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Geometry.h"

namespace bcfbench {

namespace {

// A small deterministic generator (splitmix64).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // The state advances by a fixed odd step and the result is mixed from a copy, so seed 0 works as
  // well as any other.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Setting the lowest bit of the second half means that the GUID can never be all zero.
  bcfcommon::Guid NextGuid() { return bcfcommon::Guid(Next(), Next() | 1); }
  // Keeps the top 53 bits and divides by 2 to the power 53, which a double holds exactly; the
  // result is at least 0 and always below 1.
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

 private:
  uint64_t state_;
};

// A PNG signature followed by random bytes: as incompressible as a real
// photograph-like snapshot.
std::vector<uint8_t> Snapshot(Random& random) {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  bytes.resize(30 * 1024);
  // The size is 30720 bytes, a multiple of 8, so the words fill everything after the signature,
  // the last one at offset 30712. Taking bytes by shifts gives the same order on every machine.
  for (size_t i = 8; i + 8 <= bytes.size(); i += 8) {
    uint64_t v = random.Next();
    for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  return bytes;
}

// Callers pass the result on as a temporary, so the pointer a setter receives is valid only during
// that call.
std::unique_ptr<bcf30::Extension> List(bcf30::ExtensionKind kind,
                                       std::initializer_list<const char*> values) {
  std::unique_ptr<bcf30::Extension> list = bcf30::Extension::Create(kind);
  for (const char* v : values) list->AddValue(v);
  return list;
}

std::unique_ptr<bcf30::Viewpoint> MakeViewpoint(Random& random, int index) {
  std::unique_ptr<bcf30::Viewpoint> viewpoint =
      bcf30::Viewpoint::Create(random.NextGuid());
  // The visualization info carries the GUID of its viewpoint.
  std::unique_ptr<bcf30::VisualizationInfo> info =
      bcf30::VisualizationInfo::Create(viewpoint->GetGuid());
  // 30 selected, 10 coloured red and 10 hidden components.
  std::unique_ptr<bcf30::ComponentVisibility> visibility =
      bcf30::ComponentVisibility::Create();
  // With everything visible by default, the exceptions added below are the hidden components.
  visibility->SetDefaultVisibility(true);
  bcf30::ComponentColoringImpl coloring("FF0000");
  for (int c = 0; c < 50; ++c) {
    std::unique_ptr<bcf30::Component> component =
        bcf30::Component::Create(random.NextGuid());
    component->SetAuthoringToolId("element-" + std::to_string(c));
    if (c < 30) {
      info->AddSelection(*component);
    } else if (c < 40) {
      coloring.AddComponent(*component);
    } else {
      visibility->AddException(*component);
    }
  }
  // Colouring and visibility are handed over only after the loop has filled them.
  info->AddColoring(coloring);
  info->SetVisibility(visibility.get());
  bcfcommon::PointImpl eye(random.Unit() * 100, random.Unit() * 100, 10);
  // The direction always has an x part of 1, so it is never parallel to the vertical up vector.
  bcfcommon::PointImpl direction(1, random.Unit(), -0.5);
  bcfcommon::PointImpl up(0, 0, 1);
  std::unique_ptr<bcf30::PerspectiveCamera> camera =
      bcf30::PerspectiveCamera::Create(eye, direction, up, 60.0);
  if (camera) info->SetPerspectiveCamera(*camera);
  // The planes lie at heights 0, 1 and 2, with normals pointing up, down and up.
  for (int p = 0; p < 3; ++p) {
    bcfcommon::PointImpl location(random.Unit() * 10, random.Unit() * 10, p);
    bcfcommon::PointImpl normal(0, 0, p % 2 == 0 ? 1 : -1);
    info->AddClippingPlane(*bcfcommon::ClippingPlane::Create(location, normal));
  }
  viewpoint->SetVisualizationInfo(info.get());
  viewpoint->SetIndex(index);
  viewpoint->SetSnapshotFormat(bcf30::kSnapshotFormatPng);
  viewpoint->SetSnapshot(Snapshot(random));
  return viewpoint;
}

}  // namespace

std::unique_ptr<bcf30::BCF> MakeSyntheticModel(size_t topics, uint64_t seed) {
  Random random(seed);
  std::unique_ptr<bcf30::Project> project =
      bcf30::Project::Create("synthetic-project");
  project->SetName("Synthetic benchmark project");
  std::unique_ptr<bcf30::BCF> root = bcf30::BCF::Create(project.get());
  // The types, statuses, priority, label and users that the topics below use all appear in these
  // lists; a new value there needs an entry here too.
  root->SetTopicTypes(
      List(bcf30::ExtensionKind::TopicType, {"Issue", "Clash", "Request"}).get());
  root->SetTopicStatuses(
      List(bcf30::ExtensionKind::TopicStatus, {"Open", "Closed"}).get());
  root->SetPriorities(
      List(bcf30::ExtensionKind::Priority, {"High", "Normal", "Low"}).get());
  root->SetTopicLabels(
      List(bcf30::ExtensionKind::TopicLabel, {"Architecture", "MEP"}).get());
  root->SetUsers(List(bcf30::ExtensionKind::User,
                      {"alice@example.com", "bob@example.com"})
                     .get());

  const bcfcommon::DateTime created =
      *bcfcommon::ParseDateTime("2024-03-01T08:00:00Z");
  const char* const types[] = {"Issue", "Clash", "Request"};
  for (size_t t = 0; t < topics; ++t) {
    // Types cycle by three and every fourth topic is closed: topic 4 is a closed Clash, topic 5 an
    // open Request.
    std::unique_ptr<bcf30::Topic> topic = bcf30::Topic::Create(
        root.get(), random.NextGuid(), "Synthetic topic " + std::to_string(t),
        types[t % 3], t % 4 == 0 ? "Closed" : "Open", created,
        "alice@example.com");
    topic->SetPriority(std::string("Normal"));
    topic->AddLabel("Architecture");
    topic->SetDescription("A generated topic with comments and two views.");
    topic->SetAssignedTo(std::string("bob@example.com"));
    // Comments refer to viewpoints by the GUIDs that AddViewpoint returns, so the viewpoints have
    // to be added first.
    std::vector<bcfcommon::Guid> views;
    for (int v = 0; v < 2; ++v) {
      std::unique_ptr<bcf30::Viewpoint> viewpoint = MakeViewpoint(random, v);
      views.push_back(topic->AddViewpoint(*viewpoint));
    }
    for (int c = 0; c < 3; ++c) {
      std::unique_ptr<bcf30::Comment> comment = bcf30::Comment::Create(
          root.get(), random.NextGuid(), created,
          c % 2 == 0 ? "alice@example.com" : "bob@example.com",
          "Comment " + std::to_string(c) + " on topic " + std::to_string(t));
      // Comments 0 and 2 point to the first view, comment 1 to the second.
      comment->SetViewpoint(views[c % 2]);
      topic->AddComment(*comment);
    }
    root->AddTopic(*topic);
  }
  return root;
}

}  // namespace bcfbench
