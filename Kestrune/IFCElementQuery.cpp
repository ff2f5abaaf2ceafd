#include "Kestrune/IFCElementQuery.h"

#include "host/OV/HashTable.h"

namespace BCFConverter {

OV::Array<STW::ConstRef<MDL::GeneralElem>> IFCElementQuery::FindElementsByGuid(
    const GDM::IFCGuid& guid) {
  OV::Array<STW::ConstRef<MDL::GeneralElem>> found;
  if (ifc_ids_.FindElements(nullptr, &guid, found) != 0) return found;
  OV::Array<STW::ConstRef<MDL::GeneralElem>> own;
  if (ifc_ids_.FindElements(&guid, nullptr, own) != 0) return found;
  if (!own.IsEmpty() && !found.Contains(own[0])) found.Push(own[0]);
  return found;
}

OV::Array<STW::Ref<MDL::GeneralElem>> IFCElementQuery::GetElements(
    const OV::Array<OV::UniString>& ifcGuids) {
  OV::HashSet<STW::ConstRef<MDL::GeneralElem>> elements;
  elements.Reserve(ifcGuids.GetSize());
  for (const OV::UniString& text : ifcGuids) {
    // Through the host Guid and back, so that every text form of one GUID
    // looks up the same value.
    GDM::IFCGuid current(GDM::IFCGuid(text).ToOVGuid());
    OV::Array<STW::ConstRef<MDL::GeneralElem>> found =
        FindElementsByGuid(current);
    // Up the containment: a GUID the climb has seen ends it, so that a
    // table with a cycle cannot hold the import.
    if (found.IsEmpty()) {
      OV::HashSet<GDM::IFCGuid> visited{current};
      while (found.IsEmpty()) {
        GDM::IFCGuid parent;
        if (!map_->FindParentGuidInContainmentTable(current, parent)) break;
        if (!visited.Add(parent)) break;
        found = FindElementsByGuid(parent);
        current = parent;
      }
    }
    if (found.IsEmpty()) {
      GDM::IFCGuid filled;
      if (map_->FindParentGuidInRelFillsTable(current, filled)) {
        found = FindElementsByGuid(filled);
      }
    }
    if (found.IsEmpty()) {
      GDM::IFCGuid voided;
      if (map_->FindParentGuidInRelVoidsTable(current, voided)) {
        found = FindElementsByGuid(voided);
      }
    }
    for (const STW::ConstRef<MDL::GeneralElem>& element : found) {
      if (element.Exists()) elements.Add(element);
    }
  }
  OV::Array<STW::Ref<MDL::GeneralElem>> result;
  result.Reserve(elements.GetSize());
  for (const STW::ConstRef<MDL::GeneralElem>& element : elements) {
    result.Push(STW::Ref<MDL::GeneralElem>::StaticCast(element));
  }
  return result;
}

}  // namespace BCFConverter
