/*
 * Keeps one entry set per project in a process-wide map, guarded by a mutex. Create registers a
 * set under its project's id, Get finds it there, and the set's destructor takes it out before
 * deleting its entries and container. Entries are made through CreateEntry and point back to their
 * set, which GetEntrySet and the attacher rely on. References may outlive their objects, so
 * lookups test Exists before handing one out.
 */
#include "host/ANX/MarkupEntrySet.h"

#include <mutex>
#include <unordered_map>

namespace ANX {

namespace {

// Which entry set belongs to which project, by project id.
std::unordered_map<uint64_t, STW::Ref<MarkupEntrySet>>& SetsByProject() {
  // Never deleted, so a set destroyed while the program exits can still reach the map.
  static auto* sets = new std::unordered_map<uint64_t, STW::Ref<MarkupEntrySet>>();
  return *sets;
}

std::mutex& SetsMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

// Operation 26 gives 2601 and 2602, so the pairs of different operations do not overlap.
CWK::PermissionList GetIssueOperationPermissions(int operation) {
  // Each operation needs its own two rights: viewing and changing.
  return CWK::PermissionList{operation * 100 + 1, operation * 100 + 2};
}

// One missing permission is enough for false; an empty list gives true. The flags are ignored, and
// whether the project is a Cowork project is not considered.
bool MarkupEditabilityChecker::CWKUserHasPermissions(
    const CWK::PermissionList& permissions, int /*flags*/) const {
  for (CWK::PermissionId permission : permissions) {
    if (!granted_.Contains(permission)) return false;
  }
  return true;
}

MarkupEntrySet::~MarkupEntrySet() {
  {
    // The lock covers only the map and is released before the deletions below, whose destructors
    // would otherwise run with this non-recursive mutex held.
    std::lock_guard<std::mutex> lock(SetsMutex());
    auto it = SetsByProject().find(project_.GetId().value);
    // The slot is cleared only if it still names this set; one registered later for the same
    // project stays.
    if (it != SetsByProject().end() && it->second.GetId() == GetId()) {
      SetsByProject().erase(it);
    }
  }
  for (const STW::Ref<MarkupEntry>& entry : entries_) {
    STW::GetDatabase().Delete(entry.GetId());
  }
  STW::GetDatabase().Delete(container_.GetId());
}

STW::Ref<MarkupEntrySet> MarkupEntrySet::Create(
    const STW::Ref<MDL::Project>& project) {
  STW::Ref<MarkupEntrySet> set =
      STW::GetDatabase().Create<MarkupEntrySet>(project);
  set->SetOwnerUser(project->GetOwnerUser());
  std::lock_guard<std::mutex> lock(SetsMutex());
  SetsByProject()[project.GetId().value] = set;
  return set;
}

STW::Ref<MarkupEntrySet> MarkupEntrySet::Get(
    const STW::ConstRef<MDL::Project>& project) {
  if (!project.Exists()) return STW::Ref<MarkupEntrySet>();
  std::lock_guard<std::mutex> lock(SetsMutex());
  auto it = SetsByProject().find(project.GetId().value);
  if (it == SetsByProject().end() || !it->second.Exists()) {
    return STW::Ref<MarkupEntrySet>();
  }
  return it->second;
}

STW::Ref<MarkupEntrySet> MarkupEntrySet::GetEntrySet(
    const STW::ConstRef<MarkupEntry>& entry) {
  const MarkupEntry* target = entry.Get();
  if (target == nullptr || !target->GetSet().Exists()) {
    return STW::Ref<MarkupEntrySet>();
  }
  return target->GetSet();
}

// Filters into a copy: entries_ itself keeps references to entries deleted elsewhere.
STW::RefList<MarkupEntry> MarkupEntrySet::GetEntries() const {
  STW::RefList<MarkupEntry> existing;
  existing.Reserve(entries_.GetSize());
  for (const STW::Ref<MarkupEntry>& entry : entries_) {
    if (entry.Exists()) existing.Push(entry);
  }
  return existing;
}

STW::Ref<MarkupEntry> MarkupEntrySet::CreateEntry(
    const STW::Ref<MarkupEntrySet>& set, const OV::UniString& name,
    const OV::Guid& creator, const OV::UniString& creatorName, short owner) {
  MarkupEntrySet& target = *set;
  STW::Ref<MarkupEntry> entry =
      STW::GetDatabase().Create<MarkupEntry>(set, name);
  entry->SetOwnerUser(owner);
  entry->SetCreator(creator, creatorName);
  entry->SetLastModifier(creator, creatorName);
  // One clock reading serves both times, so a new entry's creation and modification times are
  // equal.
  const OVTime now = TIGetTime();
  entry->SetCreationTime(now);
  entry->SetModificationTime(now);
  // The external id is still null, so GetIdForBCF returns this Guid until one is set.
  entry->SetGuid(OV::Guid::Generate());
  target.entries_.Push(entry);
  return entry;
}

void MarkupEntrySet::SetTagSetContainer(
    const STW::Ref<TagSetContainer>& container) {
  // Setting the container already held must not delete it, as it is kept.
  if (!(container_ == container)) STW::GetDatabase().Delete(container_.GetId());
  container_ = container;
}

void DetachElementsFromEntry(const STW::Ref<MarkupEntry>& entry,
                             const ElementSet& elements,
                             const IMarkupEditabilityChecker* /*checker*/) {
  if (MarkupEntry* target = entry.Get()) target->DetachElements(elements);
}

namespace ElementAttacher {

int AttachInPlanElementsByDesiredComponentTypesToEntry(
    const STW::Ref<MarkupEntrySet>& set, const STW::Ref<MarkupEntry>& entry,
    const InPlanElementsByDesiredComponentTypes& elements,
    const STW::Ref<EntryView>& view, bool replace, bool withView) {
  MarkupEntry* target = entry.Get();
  // Checked before anything changes, so a result of 1 leaves the entry's elements as they were.
  if (target == nullptr || !(target->GetSet() == set)) return 1;
  // Unties from all the entry's views, not just the given one, and also when no elements follow,
  // which leaves the entry with none. GetRelatedElements returns a separate set, so it does not
  // shrink while the entry's sets do.
  if (replace) target->DetachElements(target->GetRelatedElements());
  // An empty reference makes the entry skip the view in both calls below.
  const STW::Ref<EntryView> into = withView ? view : STW::Ref<EntryView>();
  // Room for the elements that will be tied; none is made for a type that
  // gets no element.
  size_t existing = 0;
  for (const STW::Ref<MDL::GeneralElem>& element : elements.GetElements()) {
    if (element.Exists()) ++existing;
  }
  // ReserveElements would create an empty set for the type even for a count of 0. Of 5 elements
  // with 2 gone, 3 are reserved and tied.
  if (existing != 0) {
    target->ReserveElements(elements.GetComponentType(), existing, into);
  }
  for (const STW::Ref<MDL::GeneralElem>& element : elements.GetElements()) {
    if (element.Exists()) {
      target->AttachElement(elements.GetComponentType(), element, into);
    }
  }
  return 0;
}

}  // namespace ElementAttacher

}  // namespace ANX
