/*
 * Drives the converter on a demo host and turns both sides of a conversion into values a test can
 * compare. Archives are written by ExportAll or WriteModel and come back through ArchiveEntries,
 * ReadModel or ValidateArchive, while host state is flattened to text by Describe. Archives built
 * in code start from NewRoot, whose lists hold the type, status and author AddTopic uses;
 * AddViewpoint then fills the topic that AddTopic returns. Helpers that return a value report with
 * EXPECT, since ASSERT needs a void function, so the test runs on after such a failure. The usage
 * log and the object database are global, so tests compare counts before and after a step.
 */
#include "tests/Kestrune/ConverterTestSupport.h"

#include <sstream>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Geometry.h"
#include "host/TLB/Tallybook.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace kestrunetest {

namespace {

std::string Text(const OV::UniString& s) { return s.ToCStr(); }

// "-" marks a missing value, which keeps it apart from a tag whose text is empty.
std::string Tag(const STW::Ref<ANX::TagValue>& value) {
  return value == nullptr ? "-" : Text(value->GetValue());
}

// The stream's default six significant digits apply, so 1.2345678 prints as 1.23457 and smaller
// differences do not show in a comparison.
std::string Vector(const WSX::Vector3& v) {
  std::ostringstream out;
  out << "(" << v.x << "," << v.y << "," << v.z << ")";
  return out.str();
}

std::string Camera(const OV::Optional<WSX::Camera>& camera) {
  if (!camera.HasValue()) return "-";
  const WSX::Camera& c = camera.Get();
  std::ostringstream out;
  out << Vector(c.viewPoint) << Vector(c.direction) << Vector(c.upVector)
      << " fov=" << c.fieldOfView << " scale=" << c.viewToWorldScale;
  return out.str();
}

// Keeps the set's own order and closes each name with a semicolon: elements A and B give "[A;B;]",
// an empty set "[]".
std::string Elements(const ANX::ElementSet& elements) {
  std::string out = "[";
  for (const STW::ConstRef<MDL::GeneralElem>& element : elements) {
    // A null reference keeps its place as "gone", so a lost element still differs from one that
    // was not in the set.
    out += element == nullptr ? std::string("gone") : Text(element->GetName());
    out += ";";
  }
  return out + "]";
}

// The unique_ptr keeps ownership and frees the list on return, so this relies on the setters not
// holding on to the raw pointer.
void AddList(bcf30::BCF& root, bcf30::ExtensionKind kind,
             const std::vector<std::string>& values) {
  std::unique_ptr<bcf30::Extension> list = bcf30::Extension::Create(kind);
  for (const std::string& value : values) list->AddValue(value);
  // The kind picks both the list created above and the setter here, which keeps the two matched. A
  // kind without a case leaves root as it was, so a caller that needs a further kind must add one.
  switch (kind) {
    case bcf30::ExtensionKind::TopicType: root.SetTopicTypes(list.get()); break;
    case bcf30::ExtensionKind::TopicStatus: root.SetTopicStatuses(list.get()); break;
    case bcf30::ExtensionKind::Priority: root.SetPriorities(list.get()); break;
    case bcf30::ExtensionKind::TopicLabel: root.SetTopicLabels(list.get()); break;
    case bcf30::ExtensionKind::User: root.SetUsers(list.get()); break;
    case bcf30::ExtensionKind::Stage: root.SetStages(list.get()); break;
    default: break;
  }
}

}  // namespace

// The helper objects come from the host, so a host subclass that overrides a factory such as
// MakeCameras changes what the export sees. The result code is passed on unchanged; 0 is success.
int ExportAll(demo::DemoHost& host, const fs::path& target,
              BCFConverter::Version version, bool useExternalIds) {
  return BCFConverter::Export(host.GetEntries(), PWY::Location(target), version,
                              useExternalIds, host.Utility(), host.IfcIds(),
                              host.Cameras(), host.Capture());
}

ImportOutcome ImportFile(
    demo::DemoHost& host, const fs::path& source, BCFConverter::ImportMode mode,
    const OV::Optional<BCFConverter::RelationshipTables>& tables,
    const OV::Optional<bool>& cameraFlag) {
  ImportOutcome outcome;
  outcome.skipped = true;  // the call must set it
  // The touched list and the flag are handed in as members of outcome, so what the call stored
  // there is returned even with an error code.
  outcome.result = BCFConverter::Import(
      PWY::Location(source), host.GetProject(), mode, tables, cameraFlag,
      host.Provider(), outcome.touched, host.GetContacts(), outcome.skipped);
  return outcome;
}

// Returns the whole log, including events of earlier tests in the same process. Take the size
// before a call and look at the back afterwards.
std::vector<std::pair<uint32_t, uint32_t>> UsageEvents() {
  std::vector<std::pair<uint32_t, uint32_t>> events;
  for (const TLB::Tallybook::Entry& entry : TLB::tallybook.GetEntries()) {
    EXPECT_EQ(entry.record, OV::Guid("D884BA51-86A4-4733-87D0-78E1E997497E"));
    EXPECT_EQ(entry.number, 0u);
    EXPECT_EQ(entry.parameters.GetSize(), 2u);
    // The indexing below needs two parameters. The mismatch is already recorded as a failure, so
    // the entry is just left out and the result is shorter than the log.
    if (entry.parameters.GetSize() != 2) continue;
    EXPECT_TRUE(entry.parameters[0].IsUInt32());
    events.emplace_back(entry.parameters[0].GetUInt32(),
                        entry.parameters[1].GetUInt32());
  }
  return events;
}

bcfcommon::FileMap ArchiveEntries(const fs::path& archive) {
  bcfcommon::ZipReadResult read = bcfcommon::ReadZip(bcftest::ReadBytes(archive));
  EXPECT_TRUE(read.ok) << archive;
  // A member of a local is not moved implicitly; without std::move the whole map would be copied.
  return std::move(read.entries);
}

std::unique_ptr<bcf30::BCF> ReadModel(const fs::path& archive,
                                      bool withOmissions) {
  bcf30::ReadResult read =
      bcf30::Reader::Create()->Read(bcftest::ReadBytes(archive));
  // PartiallyRead passes just when the caller asked for withOmissions; with the default false it
  // fails the test, as does any other status but Success. The model is returned in either case, so
  // callers check it for null.
  if (!(withOmissions && read.status == bcf30::ReadStatus::PartiallyRead)) {
    EXPECT_EQ(read.status, bcf30::ReadStatus::Success) << archive;
  }
  return std::move(read.bcf);
}

std::string ValidateArchive(const fs::path& archive, const fs::path& schemas) {
  std::string messages;
  size_t validated = 0;
  // The range-for keeps the returned map alive for the whole loop, so name and bytes stay valid.
  for (const auto& [name, bytes] : ArchiveEntries(archive)) {
    // The length test has to come first: for a name shorter than the suffix the subtraction would
    // wrap round and compare would throw.
    const auto ends = [&](const std::string& suffix) {
      return name.size() >= suffix.size() &&
             name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    std::string schema;
    if (name == "bcf.version") schema = "version.xsd";
    if (name == "extensions.xml") schema = "extensions.xsd";
    if (name == "project.bcfp") schema = "project.xsd";
    if (name == "documents.xml") schema = "documents.xsd";
    // The slash demands a folder: "abc/markup.bcf" matches, a "markup.bcf" at the top level does
    // not.
    if (ends("/markup.bcf")) schema = "markup.xsd";
    if (ends(".bcfv")) schema = "visinfo.xsd";
    // Entries with no schema, such as images, are passed over and do not count as validated.
    if (schema.empty()) continue;
    ++validated;
    const std::string result = bcftest::ValidateWithSchema(bytes, schemas / schema);
    if (!result.empty()) messages += name + ": " + result + "\n";
  }
  // Without this an archive in which no name matched would return an empty string, which means
  // that all is valid.
  if (validated == 0) messages += "no XML entries\n";
  return messages;
}

void WriteModel(const bcf30::BCF& root, const fs::path& target) {
  const bcf30::WriteStatus status = bcf30::Writer::Create()->Write(
      root, target.string(), bcf30::Version::BCF30);
  // ASSERT leaves this function alone, not the calling test, which goes on to its next line.
  ASSERT_EQ(status, bcf30::WriteStatus::Success);
}

std::pair<uint32_t, uint32_t> PngSize(const std::vector<uint8_t>& png) {
  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The height ends at byte 24, so a shorter input cannot hold both sizes. The length is tested
  // first, which also keeps the signature comparison within the data.
  if (png.size() < 24 || !std::equal(std::begin(kSignature),
                                     std::end(kSignature), png.begin())) {
    return {0, 0};
  }
  // PNG stores numbers with the high byte first: 00 00 05 DC gives 5 * 256 + 220 = 1500. Each byte
  // is widened before the shift, as a byte of 0x80 or more shifted by 24 would overflow an int.
  const auto be32 = [&](size_t at) {
    return (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) |
           (uint32_t{png[at + 2]} << 8) | uint32_t{png[at + 3]};
  };
  // The signature takes 8 bytes and the length and type of the first chunk 8 more, so the width
  // starts at 16 and the height at 20.
  return {be32(16), be32(20)};
}

// Labels and stages get no list here. A test whose topics name another user or status passes it as
// an extra value.
std::unique_ptr<bcf30::BCF> NewRoot(const std::vector<std::string>& extraUsers,
                                    const std::vector<std::string>& extraStatuses) {
  std::unique_ptr<bcf30::Project> project = bcf30::Project::Create("test-project");
  std::unique_ptr<bcf30::BCF> root = bcf30::BCF::Create(project.get());
  AddList(*root, bcf30::ExtensionKind::TopicType, {"Error", "Warning", "Request"});
  std::vector<std::string> statuses{"Open", "Closed"};
  statuses.insert(statuses.end(), extraStatuses.begin(), extraStatuses.end());
  AddList(*root, bcf30::ExtensionKind::TopicStatus, statuses);
  AddList(*root, bcf30::ExtensionKind::Priority, {"High", "Normal"});
  std::vector<std::string> users{demo::kLeadArchitect, demo::kSiteEngineer};
  users.insert(users.end(), extraUsers.begin(), extraUsers.end());
  AddList(*root, bcf30::ExtensionKind::User, users);
  return root;
}

bcf30::Topic& AddTopic(bcf30::BCF& root, const char* guid, const char* title) {
  std::unique_ptr<bcf30::Topic> topic = bcf30::Topic::Create(
      &root, bcfcommon::ParseGuid(guid), title, "Error", "Open",
      bcftest::Date("2024-05-01T10:00:00Z"), demo::kLeadArchitect);
  EXPECT_NE(topic, nullptr) << title;
  const bcfcommon::Guid key = root.AddTopic(*topic);
  // The local topic ends with this function, so the reference must be to the one root holds. It is
  // valid only while root lives.
  return *root.GetTopics().at(key);
}

// Works from the inside out and completes each part before handing it on, because the parts are
// locals that end here. One Guid serves both the visualization info and the viewpoint.
void AddViewpoint(bcf30::Topic& topic, const char* guid,
                  const std::vector<std::string>& selection,
                  const std::vector<std::string>& exceptions,
                  bool defaultVisibility) {
  const bcfcommon::Guid key = bcfcommon::ParseGuid(guid);
  std::unique_ptr<bcf30::VisualizationInfo> info =
      bcf30::VisualizationInfo::Create(key);
  for (const std::string& text : selection) {
    (void)info->AddSelection(*bcf30::Component::Create(bcfcommon::ParseGuid(text)));
  }
  std::unique_ptr<bcf30::ComponentVisibility> visibility =
      bcf30::ComponentVisibility::Create();
  visibility->SetDefaultVisibility(defaultVisibility);
  // In BCF an exception has the opposite of the default visibility: with defaultVisibility true
  // these components are the hidden ones.
  for (const std::string& text : exceptions) {
    (void)visibility->AddException(
        *bcf30::Component::Create(bcfcommon::ParseGuid(text)));
  }
  info->SetVisibility(visibility.get());
  const bcfcommon::PointImpl at(1, 2, 3), look(0, 1, 0), up(0, 0, 1);
  info->SetPerspectiveCamera(*bcf30::PerspectiveCamera::Create(at, look, up, 45));
  std::unique_ptr<bcf30::Viewpoint> viewpoint = bcf30::Viewpoint::Create(key);
  viewpoint->SetVisualizationInfo(info.get());
  (void)topic.AddViewpoint(*viewpoint);
}

// Lines are not sorted, so two states match only if the entries come in the same order too.
std::vector<std::string> Describe(const demo::DemoHost& host) {
  std::vector<std::string> lines;
  for (const STW::ConstRef<ANX::MarkupEntry>& ref : host.GetEntries()) {
    const ANX::MarkupEntry& e = *ref;
    std::ostringstream out;
    out << Text(e.GetIdForBCF().ToString()) << " name=" << Text(e.GetName())
        << " type=" << Tag(e.GetType()) << " status=" << Tag(e.GetStatus())
        << " priority=" << Tag(e.GetPriority()) << " owner=" << e.GetOwnerUser()
        << " creator=" << Text(e.GetCreatorGuid().ToString()) << "/"
        << Text(e.GetCreatorFullName())
        << " modifier=" << Text(e.GetLastModifierGuid().ToString()) << "/"
        << Text(e.GetLastModifierFullName())
        << " created=" << e.GetCreationTime()
        << " modified=" << e.GetModificationTime() << " due="
        << (e.GetDueDate().HasValue() ? std::to_string(e.GetDueDate().Get())
                                      : std::string("-"))
        << " description=" << Text(e.GetDescription())
        << " stage=" << Text(e.GetStage())
        << " responsibles=" << Text(e.GetResponsiblesAsString()) << " labels=";
    for (const OV::UniString& label : e.GetLabels()) out << Text(label) << ";";
    out << " links=";
    for (const OV::UniString& link : e.GetReferenceLinks()) out << Text(link) << ";";
    out << " parent="
        << (e.GetParentEntry() == nullptr
                ? std::string("-")
                : Text(e.GetParentEntry()->GetIdForBCF().ToString()));
    // Asked of the entry as a whole here and of each view below, so the text also shows which view
    // a selection belongs to.
    out << " highlighted=" << Elements(e.GetElementsByComponentType(1));
    for (const STW::Ref<ANX::EntryComment>& c : e.GetCommentList()) {
      out << " comment{" << Text(c->GetIdForBCF().ToString()) << " "
          << Text(c->GetAuthor()) << " " << c->GetCreationTime() << " "
          << Text(c->GetText()) << "}";
    }
    for (const STW::Ref<ANX::EntryView>& v : e.GetEntryViews()) {
      out << " view{" << Text(v->GetGuid().ToString()) << " selected="
          << Elements(v->GetElementsByComponentType(1));
      // A view without capture data, setting or image simply lacks that section, so its absence
      // shows as a shorter line.
      if (const VDK::CaptureData* capture = v->GetCaptureDataOfEntryView().Get()) {
        out << " group=" << (capture->GetViewGroup() == nullptr
                                 ? std::string("-")
                                 : Text(capture->GetViewGroup()->GetName()));
        if (const WSX::ViewSetting* s = capture->GetViewSetting().Get()) {
          out << " perspective=" << Camera(s->GetPerspectiveCamera())
              << " orthogonal=" << Camera(s->GetOrthogonalCamera())
              << " planes=";
          for (const WSX::ClipPlane& p : s->GetClipPlanes()) {
            out << Vector(p.location) << Vector(p.normal) << ";";
          }
        }
        out << " visible=" << Elements(capture->GetVisibleElements());
        if (capture->HasImage()) {
          const PXM::Image& image = capture->GetImage();
          size_t sum = 0;
          const PXM::PixelBuffer pixels = image.GetPixels();
          // An order-dependent checksum keeps the line short: bytes 1, 2 give 1 * 31 + 2 = 33,
          // bytes 2, 1 give 63. Overflow just wraps, as size_t is unsigned. Width and height are
          // printed as well because the same bytes can form another shape.
          for (uint8_t b : *pixels) sum = sum * 31 + b;
          out << " image=" << image.GetWidth() << "x" << image.GetHeight()
              << "#" << sum;
        }
      }
      out << "}";
    }
    lines.push_back(out.str());
  }
  return lines;
}

// Counts the objects of every host alive, so only the difference across a step says something
// about that step.
size_t ObjectCount() { return STW::GetDatabase().GetObjectCount(); }

}  // namespace kestrunetest
