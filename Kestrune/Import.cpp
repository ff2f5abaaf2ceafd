// Import: the archive read into a BCF 3.0 root, the host's interfaces,
// topics of other users' entries dropped, entries sharing a BCF id
// reported, the IFC relationship tables settled, the tag sets extended,
// and the merge.

#include <utility>

#include "Kestrune/Converter.h"
#include "Kestrune/HostValues.h"
#include "Kestrune/KestruneAssert.h"
#include "Kestrune/MergeMarkup.h"
#include "bcf/archive/Reader.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Topic.h"
#include "host/ANX/MarkupEntrySet.h"

namespace BCFConverter {

namespace {

// The permission that lets the user extend the project's tag sets.
constexpr int kExtendTagSetsPermission = 1092;

OV::Guid TopicKey(const bcf30::Topic& topic) {
  return ToHostGuid(topic.GetGuid());
}

// Drops every topic one of whose entries another user owns.
void RemoveTopicsOwnedByOthers(bcf30::BCF& root, const EntriesByKey& entries,
                               short userId) {
  std::vector<bcfcommon::Guid> foreign;
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (topic == nullptr) continue;
    const auto* list = entries.Get(TopicKey(*topic));
    if (list == nullptr) continue;
    for (const STW::Ref<ANX::MarkupEntry>& entry : *list) {
      if (entry != nullptr && entry->GetOwnerUser() != userId) {
        foreign.push_back(guid);
        break;
      }
    }
  }
  for (const bcfcommon::Guid& guid : foreign) (void)root.RemoveTopic(guid);
}

// Key after key (in the root's order), all entries of every key that more
// than one entry carries.
OV::Array<STW::ConstRef<ANX::MarkupEntry>> CollectDuplicateEntries(
    const bcf30::BCF& root, const EntriesByKey& entries) {
  OV::Array<STW::ConstRef<ANX::MarkupEntry>> duplicates;
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (topic == nullptr) continue;
    const auto* list = entries.Get(TopicKey(*topic));
    if (list == nullptr || list->GetSize() < 2) continue;
    for (const STW::Ref<ANX::MarkupEntry>& entry : *list) duplicates.Push(entry);
  }
  return duplicates;
}

void AddMissingTagValues(const bcf30::Extension& list,
                         const STW::Ref<ANX::TagSet>& tagSet) {
  if (tagSet == nullptr) return;
  OV::HashSet<OV::UniString> present;
  for (const STW::Ref<ANX::TagValue>& value : tagSet->GetTagValues()) {
    if (value != nullptr) present.Add(value->GetValue());
  }
  OV::Array<ANX::TagValue> added;
  for (const std::string& value : list.GetValues()) {
    const OV::UniString text = FromUtf8(value);
    if (present.Add(text)) added.Push(ANX::TagValue(text));
  }
  ANX::TagSet::AddValues(tagSet, added);
}

void UpdateTagSets(const bcf30::BCF& root,
                   const ANX::TagSetContainer& container) {
  if (const auto& list = root.GetPriorities()) {
    AddMissingTagValues(*list, container.GetPriorityTagSet());
  }
  if (const auto& list = root.GetTopicStatuses()) {
    AddMissingTagValues(*list, container.GetStatusTagSet());
  }
  if (const auto& list = root.GetTopicTypes()) {
    AddMissingTagValues(*list, container.GetTypeTagSet());
  }
}

// The header files of every topic as (file name, IFC project GUID text)
// pairs; anyIfcProject tells whether one names a project.
OV::Array<OV::Pair<OV::UniString, OV::UniString>> RelationshipRequest(
    const bcf30::BCF& root, bool& anyIfcProject) {
  OV::Array<OV::Pair<OV::UniString, OV::UniString>> pairs;
  anyIfcProject = false;
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (topic == nullptr) continue;
    for (const auto& file : topic->GetFiles()) {
      if (file == nullptr) continue;
      OV::Pair<OV::UniString, OV::UniString> pair;
      if (const std::optional<std::string> name = file->GetFilename()) {
        pair.first = FromUtf8(*name);
      }
      if (const std::optional<bcfcommon::Guid> project = file->GetIfcProject()) {
        pair.second = FromUtf8(bcfcommon::FormatIfcGuid(*project));
        anyIfcProject = true;
      }
      pairs.Push(std::move(pair));
    }
  }
  return pairs;
}

}  // namespace

std::unique_ptr<bcf30::BCF> ReadImportModel(
    const std::vector<uint8_t>& archive) {
  std::unique_ptr<bcf30::Reader> reader = bcf30::Reader::Create();
  bcf30::ReadResult read = reader->Read(archive);
  if (read.status != bcf30::ReadStatus::Success &&
      read.status != bcf30::ReadStatus::PartiallyRead) {
    return nullptr;
  }
  return std::move(read.bcf);
}

int MergeImportModel(bcf30::BCF& root, const PWY::Location& source,
                     const STW::Ref<MDL::Project>& project, ImportMode mode,
                     const OV::Optional<RelationshipTables>& tables,
                     const OV::Optional<bool>& cameraFlag,
                     const ConverterInterfaceProvider& provider,
                     STW::RefList<ANX::MarkupEntry>& touched,
                     const UserContacts& contacts, bool& skipped) {
  const std::unique_ptr<IOperationUtility> utility =
      provider.CreateOperationUtility();
  const std::unique_ptr<IConversionFeedback> feedback =
      provider.CreateConversionFeedback();
  if (utility == nullptr || feedback == nullptr) return ConversionError;

  // The merge needs the entry set: without one nothing is changed.
  const STW::Ref<ANX::MarkupEntrySet> entrySet =
      ANX::MarkupEntrySet::Get(project);
  if (entrySet == nullptr) return ConversionError;
  const short userId = utility->GetCurrentUserId();

  {
    const EntriesByKey entries = IndexEntriesByKey(entrySet->GetEntries());
    RemoveTopicsOwnedByOthers(root, entries, userId);
    const OV::Array<STW::ConstRef<ANX::MarkupEntry>> duplicates =
        CollectDuplicateEntries(root, entries);
    if (!duplicates.IsEmpty() && mode != ImportMode::Silent) {
      (void)feedback->ReportDuplicateEntries(duplicates);
    }
  }

  bool camera = cameraFlag.HasValue() ? cameraFlag.Get() : true;
  RelationshipTables requested;
  if (!tables.HasValue() && mode == ImportMode::Interactive) {
    bool anyIfcProject = false;
    const OV::Array<OV::Pair<OV::UniString, OV::UniString>> pairs =
        RelationshipRequest(root, anyIfcProject);
    if (!feedback->RequestRelationshipData(source, pairs, anyIfcProject,
                                           !cameraFlag.HasValue(),
                                           requested, camera)) {
      return 0;  // the host cancelled: nothing is merged
    }
  }

  // Every interface the merge needs exists before anything changes.
  const std::unique_ptr<ICameraOperation> cameras =
      provider.CreateCameraOperation(camera);
  const std::unique_ptr<IIfcIdOperation> ifcIds =
      provider.CreateIfcIdOperation();
  if (cameras == nullptr || ifcIds == nullptr) return ConversionError;

  // A missing container is owned by nobody.
  const STW::ConstRef<ANX::TagSetContainer> container =
      entrySet->GetTagSetContainer();
  if (utility->HasPermission(kExtendTagSetsPermission) &&
      container != nullptr && container->GetOwnerUser() == userId) {
    UpdateTagSets(root, *container);
  }

  // The map holds its own copy of the tables, given or asked for.
  const OV::CountedPtr<IFCRelationshipMap> map =
      OV::CountedPtr<IFCRelationshipMap>::Make(tables.HasValue() ? tables.Get()
                                                                 : requested);
  const STW::Ref<MDL::Project>& mdlProject = project;
  KESTRUNE_CHECK(mdlProject != nullptr);
  const EntriesByKey entriesToUpdate = IndexEntriesByKey(entrySet->GetEntries());
  return MergeMarkup(root, project, *utility, *cameras, *ifcIds, map,
                     entriesToUpdate, touched, contacts, skipped);
}

int DoImport(const PWY::Location& source, std::vector<uint8_t> archive,
             const STW::Ref<MDL::Project>& project, ImportMode mode,
             const OV::Optional<RelationshipTables>& tables,
             const OV::Optional<bool>& cameraFlag,
             const ConverterInterfaceProvider& provider,
             STW::RefList<ANX::MarkupEntry>& touched,
             const UserContacts& contacts, bool& skipped) {
  std::unique_ptr<bcf30::BCF> root = ReadImportModel(archive);
  // The model holds all that is needed; the archive's bytes go before the
  // merge, so that they do not add to its peak.
  std::vector<uint8_t>().swap(archive);
  if (root == nullptr) return ConversionError;
  return MergeImportModel(*root, source, project, mode, tables, cameraFlag,
                          provider, touched, contacts, skipped);
}

}  // namespace BCFConverter
