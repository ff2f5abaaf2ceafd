/*
 * Fills a demo host with a large model and many issue entries, so that the converter runs on
 * volume. AddScaledElements has to run first, since AddScaledEntries finds its elements by
 * counting back from the end of the project's element list. Names, times, camera shifts and
 * element choices follow from the loop index, while view and comment GUIDs are generated anew on
 * each call.
 */
#include "bench/ScaledHost.h"

#include <cstdio>
#include <vector>

#include "host/ANX/MarkupEntrySet.h"

namespace kestrunebench {

namespace {

constexpr size_t kModelElements = 5000;
// A few pictures, shared between entries as a host shares equal images;
// every entry's snapshot is still encoded on its own.
constexpr uint32_t kPictures = 16;

// The index fills the last group, plus one so that it is not zero, and the salt keeps two families
// of GUIDs apart. Index 0 with salt 0x5CA1ED gives 005CA1ED-0000-4000-8000-000000000001, 36
// characters that fit the buffer with their terminator.
GDM::IFCGuid ElementGuid(size_t index, uint32_t salt) {
  char text[40];
  std::snprintf(text, sizeof(text), "%08X-0000-4000-8000-%012zX", salt,
                index + 1);
  return GDM::IFCGuid(OV::Guid(text));
}

}  // namespace

void AddScaledElements(demo::DemoHost& host) {
  for (size_t i = 0; i < kModelElements; ++i) {
    (void)host.GetProject()->AddElement(
        OV::UniString("Element " + std::to_string(i)), ElementGuid(i, 0x5CA1ED),
        i % 4 == 0 ? ElementGuid(i, 0xE7E7) : GDM::IFCGuid());
  }
}

void AddScaledEntries(demo::DemoHost& host, size_t count) {
  const STW::Ref<ANX::MarkupEntrySet>& set = host.GetEntrySet();
  const ANX::TagSetContainer& tags = *set->GetTagSetContainer();
  const STW::Ref<ANX::TagValue> type =
      tags.GetTypeTagSet()->GetTagValueByString(OV::UniString("Error"));
  const STW::Ref<ANX::TagValue> status =
      tags.GetStatusTagSet()->GetTagValueByString(OV::UniString("Open"));
  const STW::Ref<ANX::TagValue> priority =
      tags.GetPriorityTagSet()->GetTagValueByString(OV::UniString("Normal"));
  const OV::Guid architect(demo::kLeadArchitectGuid);
  const OV::Guid engineer(demo::kSiteEngineerGuid);
  const OV::UniString architectName(demo::kLeadArchitect);
  const OV::UniString engineerName(demo::kSiteEngineer);
  std::vector<PXM::Image> pictures;
  for (uint32_t i = 0; i < kPictures; ++i) {
    pictures.push_back(demo::MakeImage(kImageWidth, kImageHeight, i));
  }
  // The scaled elements follow the demo's four.
  const STW::RefList<MDL::GeneralElem>& all = host.GetProject()->GetElements();
  // With 5004 elements this gives 4. The subtraction is unsigned, so the list must hold at least
  // kModelElements, and nothing else may be appended after them.
  const size_t first = all.GetSize() - kModelElements;
  const OVTime start = demo::HostTime("2024-01-01T08:00:00Z");
  for (size_t i = 0; i < count; ++i) {
    STW::Ref<ANX::MarkupEntry> entry = ANX::MarkupEntrySet::CreateEntry(
        set, OV::UniString("Clash " + std::to_string(i + 1)), architect,
        architectName, demo::kLeadArchitectId);
    entry->SetType(type);
    entry->SetStatus(status);
    entry->SetPriority(priority);
    // Entry 2 is created at start + 120 and modified at start + 150; its two comments below carry
    // these same two times.
    entry->SetCreationTime(start + static_cast<OVTime>(i) * 60);
    entry->SetModificationTime(start + static_cast<OVTime>(i) * 60 + 30);
    entry->SetLastModifier(engineer, engineerName);
    entry->SetDescription(OV::UniString("Found by the clash run."));
    entry->SetResponsiblesFromString(OV::UniString("Site Engineer"),
                                     OV::UniString(";"));
    entry->AddLabel(OV::UniString("Structure"));
    ANX::ElementSet chosen;
    // 101 shares no factor with 5000, so the 50 picks of an entry are distinct. Entry 2 starts at
    // offset 74, and its last pick, 74 + 49 * 101 = 5023, wraps to 23.
    for (size_t k = 0; k < kElementsPerEntry; ++k) {
      chosen.Add(all[first + (i * 37 + k * 101) % kModelElements]);
    }
    WSX::Camera camera = demo::Entry1Camera();
    // The shift repeats after 100 entries, so entries 0 and 100 look from the same point.
    camera.viewPoint.x += static_cast<double>(i % 100);
    STW::Ref<ANX::EntryView> view = entry->AddEntryView(
        OV::Guid::Generate(),
        host.MakeCaptureData(host.Get3DGroup(), OV::Optional<WSX::Camera>(camera),
                         OV::Optional<WSX::Camera>(), demo::Entry1Planes(),
                         chosen,
                         OV::Optional<PXM::Image>(pictures[i % kPictures])));
    for (const STW::ConstRef<MDL::GeneralElem>& element : chosen) {
      entry->AttachElement(ANX::kHighlightedComponentType, element, view);
    }
    STW::Ref<ANX::EntryComment> question = ANX::MarkupEntry::AddComment(
        entry, architect, OV::UniString("Please resolve."), 1, OV::UniString(),
        OV::Guid::Generate(), architectName, start + static_cast<OVTime>(i) * 60);
    // Only the question refers to the view; the reply below has none.
    question->SetEntryView(view);
    (void)ANX::MarkupEntry::AddComment(
        entry, engineer, OV::UniString("Moved the duct."), 1, OV::UniString(),
        OV::Guid::Generate(), engineerName, start + static_cast<OVTime>(i) * 60 + 30);
  }
}

}  // namespace kestrunebench
