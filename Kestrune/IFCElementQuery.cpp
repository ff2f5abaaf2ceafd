#include "Kestrune/IFCElementQuery.h"

#include <utility>

namespace BCFConverter {

void IFCElementQuery::FindInto(
    const GDM::IFCGuid& guid, OV::Array<STW::ConstRef<MDL::GeneralElem>>& found) {
  found.Clear();
  if (ifc_ids_.FindElements(nullptr, &guid, found) != 0) return;
  own_.Clear();
  if (ifc_ids_.FindElements(&guid, nullptr, own_) != 0) return;
  if (!own_.IsEmpty() && !found.Contains(own_[0])) found.Push(std::move(own_[0]));
}

OV::Array<STW::ConstRef<MDL::GeneralElem>> IFCElementQuery::FindElementsByGuid(
    const GDM::IFCGuid& guid) {
  OV::Array<STW::ConstRef<MDL::GeneralElem>> found;
  FindInto(guid, found);
  return found;
}

OV::Array<STW::Ref<MDL::GeneralElem>> IFCElementQuery::GetElements(
    const OV::Array<OV::UniString>& ifcGuids) {
  guids_.clear();
  guids_.reserve(ifcGuids.GetSize());
  for (const OV::UniString& text : ifcGuids) {
    // Through the host Guid and back, so that every text form of one GUID
    // looks up the same value.
    guids_.push_back(GDM::IFCGuid(GDM::IFCGuid(text).ToOVGuid()));
  }
  return GetElementsOfGuids(guids_);
}

OV::Array<STW::Ref<MDL::GeneralElem>> IFCElementQuery::GetElementsOfGuids(
    const std::vector<GDM::IFCGuid>& ifcGuids) {
  OV::Array<STW::Ref<MDL::GeneralElem>> result;
  result.Reserve(ifcGuids.size());
  seen_.Clear();
  seen_.Reserve(ifcGuids.size());
  for (const GDM::IFCGuid& guid : ifcGuids) {
    GDM::IFCGuid current = guid;
    FindInto(current, found_);
    // Up the containment: a GUID the climb has seen ends it, so that a
    // table with a cycle cannot hold the import.
    if (found_.IsEmpty()) {
      OV::HashSet<GDM::IFCGuid> visited{current};
      while (found_.IsEmpty()) {
        GDM::IFCGuid parent;
        if (!map_->FindParentGuidInContainmentTable(current, parent)) break;
        if (!visited.Add(parent)) break;
        FindInto(parent, found_);
        current = parent;
      }
    }
    if (found_.IsEmpty()) {
      GDM::IFCGuid filled;
      if (map_->FindParentGuidInRelFillsTable(current, filled)) {
        FindInto(filled, found_);
      }
    }
    if (found_.IsEmpty()) {
      GDM::IFCGuid voided;
      if (map_->FindParentGuidInRelVoidsTable(current, voided)) {
        FindInto(voided, found_);
      }
    }
    // Each element once: references are equal when their ids are.
    for (const STW::ConstRef<MDL::GeneralElem>& element : found_) {
      if (element.Exists() && seen_.Add(element.GetId().value)) {
        result.Push(STW::Ref<MDL::GeneralElem>::StaticCast(element));
      }
    }
  }
  // The references of the last lookup are not kept past the call.
  found_.Clear();
  own_.Clear();
  return result;
}

}  // namespace BCFConverter
