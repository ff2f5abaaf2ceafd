#include "Kestrune/MergeMarkup.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Kestrune/BCFAdapters.h"
#include "Kestrune/HostValues.h"
#include "Kestrune/IFCElementQuery.h"
#include "Kestrune/KestruneAssert.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "host/ANX/MarkupEntrySet.h"

namespace BCFConverter {

namespace {

// The issue operation whose permissions allow extending the tag sets of a
// Cowork project, and the status of imported comments.
constexpr int kEditTagSetsOperation = 26;
constexpr int kImportedCommentStatus = 3;

OV::Guid TopicKey(const bcf30::Topic& topic) {
  return ToHostGuid(topic.GetGuid());
}

// The host time of a BCF date: what TextToHostTime makes of its
// FormatBCFDate text (a UTC time), taken from the seconds themselves.
OVTime ToHostTime(const bcfcommon::DateTime& date) {
  return static_cast<OVTime>(date.get_sys_time().time_since_epoch().count());
}

// The user Guids of the contacts' names; of several contacts with one
// name the first in the table's order counts. A row without a contact
// names nobody and is passed over.
class ContactDirectory {
 public:
  explicit ContactDirectory(const UserContacts& contacts) {
    for (const auto& row : contacts) {
      if (row.second == nullptr) continue;
      by_name_.emplace(row.second->GetName(), OV::Guid(row.first));
    }
  }

  // OV::NULLGuid when no contact has the name.
  OV::Guid FindUserGuid(const OV::UniString& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? OV::NULLGuid : it->second;
  }

 private:
  std::unordered_map<OV::UniString, OV::Guid> by_name_;
};

// Whether the user may add values to the tag sets: always outside Cowork
// projects; in one, with the permissions of the tag-set operation and
// owning the tag-set container (a missing container is owned by nobody).
bool MayAddTagValues(const ANX::IMarkupEditabilityChecker& checker,
                     const ANX::MarkupEntrySet& entrySet) {
  const ANX::ICoworkHelper* helper = checker.GetCoworkHelper();
  if (helper == nullptr || !helper->IsCoworkProject()) return true;
  if (!checker.CWKUserHasPermissions(
          ANX::GetIssueOperationPermissions(kEditTagSetsOperation), 0)) {
    return false;
  }
  const STW::ConstRef<ANX::TagSetContainer> container =
      entrySet.GetTagSetContainer();
  return container != nullptr &&
         container->GetOwnerUser() == checker.GetCWKUserParams().userId;
}

// Whether a value the topic names is not among the tag values. Without a
// tag-set container every value the topic names is missing.
bool IsTagValueMissing(const ANX::MarkupEntrySet& entrySet,
                       const bcf30::Topic& topic) {
  const ANX::TagSetContainer* container = entrySet.GetTagSetContainer().Get();
  using TagSetOf = const STW::Ref<ANX::TagSet>& (ANX::TagSetContainer::*)() const;
  const auto lacks = [container](TagSetOf tagSetOf, const std::string& text) {
    if (text.empty()) return false;
    if (container == nullptr) return true;
    const STW::Ref<ANX::TagSet>& tagSet = (container->*tagSetOf)();
    return tagSet == nullptr ||
           tagSet->GetTagValueByString(FromUtf8(text)) == nullptr;
  };
  return lacks(&ANX::TagSetContainer::GetStatusTagSet, topic.GetTopicStatus()) ||
         lacks(&ANX::TagSetContainer::GetPriorityTagSet,
               topic.GetPriority().value_or(std::string())) ||
         lacks(&ANX::TagSetContainer::GetTypeTagSet, topic.GetTopicType());
}

STW::Ref<ANX::MarkupEntry> FindEntryByBCFId(const OV::Guid& key,
                                            const EntriesByKey& entries) {
  if (const auto* list = entries.Get(key)) {
    for (const STW::Ref<ANX::MarkupEntry>& entry : *list) {
      if (entry != nullptr && entry->GetIdForBCF() == key) return entry;
    }
  }
  return STW::Ref<ANX::MarkupEntry>();
}

STW::Ref<ANX::MarkupEntry> CreateNewMarkup(
    const STW::Ref<ANX::MarkupEntrySet>& entrySet, IOperationUtility& utility,
    const std::string& title) {
  const ANX::IMarkupEditabilityChecker* markupEditabilityChecker =
      entrySet->GetMarkupEditabilityChecker();
  KESTRUNE_CHECK(markupEditabilityChecker != nullptr);
  return utility.CreateMarkupEntry(markupEditabilityChecker, entrySet,
                                   STW::Ref<ANX::MarkupEntry>(),
                                   FromUtf8(title),
                                   utility.GetCurrentUserGuid(), true);
}

// Adds the text to the tag set and gives the entry that value.
template <class Setter>
void SetTag(const std::string& text, const STW::Ref<ANX::TagSet>& tagSet,
            Setter set) {
  if (text.empty() || tagSet == nullptr) return;
  const OV::UniString value = FromUtf8(text);
  (void)ANX::TagSet::AddTag(value, tagSet);
  set(tagSet->GetTagValueByString(value));
}

void CreateTopic(const STW::Ref<ANX::MarkupEntry>& markupEntry,
                 const bcf30::Topic& topic, const ContactDirectory& contacts) {
  KESTRUNE_CHECK(markupEntry != nullptr);
  ANX::MarkupEntry& entry = *markupEntry;
  const STW::Ref<ANX::MarkupEntrySet> entrySet =
      ANX::MarkupEntrySet::GetEntrySet(markupEntry);
  const ANX::TagSetContainer* container =
      entrySet != nullptr ? entrySet->GetTagSetContainer().Get() : nullptr;
  if (container == nullptr) {
    // The entry keeps its fields; comments, views and elements still come.
    KESTRUNE_REPORT();
    return;
  }
  SetTag(topic.GetTopicStatus(), container->GetStatusTagSet(),
         [&](const STW::Ref<ANX::TagValue>& v) { entry.SetStatus(v); });
  SetTag(topic.GetPriority().value_or(std::string()),
         container->GetPriorityTagSet(),
         [&](const STW::Ref<ANX::TagValue>& v) { entry.SetPriority(v); });
  SetTag(topic.GetTopicType(), container->GetTypeTagSet(),
         [&](const STW::Ref<ANX::TagValue>& v) { entry.SetType(v); });

  if (!topic.GetTitle().empty()) entry.SetName(FromUtf8(topic.GetTitle()));
  if (!topic.GetReferenceLinks().empty()) {
    OV::Array<OV::UniString> links;
    for (const std::string& link : topic.GetReferenceLinks()) {
      links.Push(FromUtf8(link));
    }
    entry.SetReferenceLinks(links);
  }
  if (const std::optional<bcfcommon::DateTime> modified =
          topic.GetModifiedDate()) {
    // A later change in the host stays.
    const OVTime time = ToHostTime(*modified);
    if (time > entry.GetModificationTime()) entry.SetModificationTime(time);
  }
  entry.RemoveLabels();
  for (const std::string& label : topic.GetLabels()) {
    if (!label.empty()) entry.AddLabel(FromUtf8(label));
  }
  if (const std::optional<std::string> text = topic.GetDescription();
      text && !text->empty()) {
    entry.SetDescription(FromUtf8(*text));
  }
  if (const std::optional<bcfcommon::DateTime> due = topic.GetDueDate()) {
    entry.SetDueDate(OV::Optional<OVTime>(ToHostTime(*due)));
  }
  if (const std::optional<std::string> stage = topic.GetStage();
      stage && !stage->empty()) {
    entry.SetStage(FromUtf8(*stage));
  }
  if (!topic.GetCreationAuthor().empty()) {
    const OV::UniString name = FromUtf8(topic.GetCreationAuthor());
    entry.SetCreator(contacts.FindUserGuid(name), name);
  }
  if (const std::optional<std::string> author = topic.GetModifiedAuthor();
      author && !author->empty()) {
    const OV::UniString name = FromUtf8(*author);
    entry.SetLastModifier(contacts.FindUserGuid(name), name);
  }
  // The export joins the responsibles with ","; other tools write ", ".
  entry.RemoveResponsibles();
  if (const std::optional<std::string> assigned = topic.GetAssignedTo();
      assigned && !assigned->empty()) {
    entry.SetResponsiblesFromString(FromUtf8(*assigned), OV::UniString(","));
  }
}

// Adds the topic's comments that the entry does not hold, oldest first.
void CreateComments(const STW::Ref<ANX::MarkupEntry>& markupEntry,
                    const bcf30::Topic& topic, const OV::Guid& currentUser) {
  KESTRUNE_CHECK(markupEntry != nullptr);
  std::vector<const bcf30::Comment*> comments;
  comments.reserve(topic.GetComments().size());
  for (const auto& [guid, comment] : topic.GetComments()) {
    if (comment != nullptr) comments.push_back(comment.get());
  }
  std::sort(comments.begin(), comments.end(),
            [](const bcf30::Comment* a, const bcf30::Comment* b) {
              const auto at = a->GetDate().get_sys_time();
              const auto bt = b->GetDate().get_sys_time();
              if (at != bt) return at < bt;
              return a->GetGuid() < b->GetGuid();
            });
  for (const bcf30::Comment* comment : comments) {
    OV::Guid key = ToHostGuid(comment->GetGuid());
    if (markupEntry->ContainsCommentGuid(key)) continue;
    if (key.IsNull()) key = OV::Guid::Generate();
    (void)ANX::MarkupEntry::AddComment(
        markupEntry, currentUser,
        FromUtf8(comment->GetComment().value_or(std::string())),
        kImportedCommentStatus, OV::UniString(), key,
        FromUtf8(comment->GetAuthor()), ToHostTime(comment->GetDate()));
  }
}

// Ties the elements each viewpoint selects to the entry, and to the view
// of the viewpoint's Guid (or to the entry's only view).
void AttachRelatedElements(const STW::Ref<ANX::MarkupEntrySet>& entrySet,
                           const STW::Ref<ANX::MarkupEntry>& markupEntry,
                           const bcf30::Topic& topic, IFCElementQuery& query) {
  const ANX::ElementSet related = markupEntry->GetRelatedElements();
  if (!related.IsEmpty()) {
    ANX::DetachElementsFromEntry(markupEntry, related,
                                 entrySet->GetMarkupEditabilityChecker());
  }
  for (const auto& [guid, viewpoint] : topic.GetViewpoints()) {
    if (viewpoint == nullptr || viewpoint->GetVisualizationInfo() == nullptr) {
      continue;
    }
    const bcf30::VisualizationInfo& info = *viewpoint->GetVisualizationInfo();
    // The GUIDs the components' IFC texts read as, taken from their numbers.
    std::vector<GDM::IFCGuid> guids;
    guids.reserve(info.GetSelection().size());
    for (const auto& component : info.GetSelection()) {
      if (component != nullptr) guids.push_back(ToIfcGuid(component->GetIfcGuid()));
    }
    const OV::Array<STW::Ref<MDL::GeneralElem>> elements =
        query.GetElementsOfGuids(guids);
    const OV::Guid key = ToHostGuid(info.GetGuid());
    const STW::RefList<ANX::EntryView>& views = markupEntry->GetEntryViews();
    STW::Ref<ANX::EntryView> view;
    for (const STW::Ref<ANX::EntryView>& candidate : views) {
      if (candidate != nullptr && candidate->GetGuid() == key) {
        view = candidate;
        break;
      }
    }
    if (view == nullptr && views.GetSize() == 1) view = views[0];
    (void)ANX::ElementAttacher::AttachInPlanElementsByDesiredComponentTypesToEntry(
        entrySet, markupEntry, ANX::InPlanElementsByDesiredComponentTypes(elements),
        view, false, true);
  }
}

// True when making parent the parent of child would close a cycle: child
// is parent itself or one of parent's ancestors.
bool ClosesCycle(const STW::Ref<ANX::MarkupEntry>& child,
                 const STW::Ref<ANX::MarkupEntry>& parent) {
  OV::HashSet<STW::Ref<ANX::MarkupEntry>> seen;
  STW::Ref<ANX::MarkupEntry> at = parent;
  while (at != nullptr && seen.Add(at)) {
    if (at == child) return true;
    at = at->GetParentEntry();
  }
  return false;
}

// Links each merged entry to the entry of its topic's related topics (the
// last one that has an entry). Only merged entries change, and no link
// makes an entry its own ancestor.
void CreateParentLinks(
    const std::vector<std::pair<const bcf30::Topic*, STW::Ref<ANX::MarkupEntry>>>&
        merged,
    const STW::RefList<ANX::MarkupEntry>& allEntries) {
  const EntriesByKey byKey = IndexEntriesByKey(allEntries);
  for (const auto& [topic, entry] : merged) {
    for (const bcfcommon::Guid& related : topic->GetRelatedTopics()) {
      const STW::Ref<ANX::MarkupEntry> parent =
          FindEntryByBCFId(ToHostGuid(related), byKey);
      if (parent == nullptr || ClosesCycle(entry, parent)) continue;
      entry->SetParentEntry(parent);
    }
  }
}

}  // namespace

EntriesByKey IndexEntriesByKey(const STW::RefList<ANX::MarkupEntry>& entries) {
  EntriesByKey index;
  for (const STW::Ref<ANX::MarkupEntry>& entry : entries) {
    if (entry == nullptr) continue;
    const OV::Guid key = entry->GetIdForBCF();
    if (auto* list = index.Get(key)) {
      list->Push(entry);
    } else {
      index.Add(key, OV::Array<STW::Ref<ANX::MarkupEntry>>{entry});
    }
  }
  return index;
}

int MergeMarkup(const bcf30::BCF& root, const STW::Ref<MDL::Project>& project,
                IOperationUtility& utility, ICameraOperation& cameras,
                IIfcIdOperation& ifcIds,
                const OV::CountedPtr<IFCRelationshipMap>& relationshipMap,
                const EntriesByKey& entriesToUpdate,
                STW::RefList<ANX::MarkupEntry>& touched,
                const UserContacts& contacts, bool& skipped) {
  const STW::Ref<MDL::Project>& mdlProject = project;
  KESTRUNE_CHECK(mdlProject != nullptr);
  KESTRUNE_CHECK(relationshipMap != nullptr);
  const STW::Ref<ANX::MarkupEntrySet> entrySet =
      ANX::MarkupEntrySet::Get(project);
  if (entrySet == nullptr) return ConversionError;
  const ANX::IMarkupEditabilityChecker* checker =
      entrySet->GetMarkupEditabilityChecker();
  if (checker == nullptr) return ConversionError;
  skipped = false;
  const bool mayAddTagValues = MayAddTagValues(*checker, *entrySet);
  const ContactDirectory directory(contacts);
  std::optional<OV::Guid> currentUser;

  // One query for every topic, so that its room is reused.
  IFCElementQuery query(relationshipMap, ifcIds);
  OV::ArrayFB<STW::Ref<ANX::MarkupEntry>, 4> merged;
  std::vector<std::pair<const bcf30::Topic*, STW::Ref<ANX::MarkupEntry>>> links;
  for (const auto& [guid, topicPtr] : root.GetTopics()) {
    if (topicPtr == nullptr) continue;
    const bcf30::Topic& topic = *topicPtr;
    if (!mayAddTagValues && IsTagValueMissing(*entrySet, topic)) {
      skipped = true;
      continue;
    }
    const OV::Guid key = TopicKey(topic);
    STW::Ref<ANX::MarkupEntry> markupEntry =
        FindEntryByBCFId(key, entriesToUpdate);
    if (markupEntry == nullptr) {
      markupEntry = CreateNewMarkup(entrySet, utility, topic.GetTitle());
      KESTRUNE_CHECK(markupEntry != nullptr);
      markupEntry->SetCreationTime(ToHostTime(topic.GetCreationDate()));
      markupEntry->SetExternalId(key);
    }
    CreateTopic(markupEntry, topic, directory);
    if (!currentUser) currentUser = utility.GetCurrentUserGuid();
    CreateComments(markupEntry, topic, *currentUser);

    VisualizationDescriptorBCFAdapter descriptor(&topic, &root);
    const int views = cameras.CreateEntryViews(markupEntry, descriptor, query);
    if (views != 0) return views;
    AttachRelatedElements(entrySet, markupEntry, topic, query);
    merged.Push(markupEntry);
    links.emplace_back(&topic, markupEntry);
  }
  CreateParentLinks(links, entrySet->GetEntries());
  touched = merged;
  return 0;
}

}  // namespace BCFConverter
