/*
 * Adds elements to a project and finds them by either of two GUIDs. Each index maps a GUID to
 * positions in elements_, which stay valid because elements are only appended. The four finders
 * share Lookup, and AddElement fills both indexes through Record.
 */
#include "host/MDL/Project.h"

namespace MDL {

void Project::Lookup(const Index& index, const STW::RefList<GeneralElem>& elements,
                     const GDM::IFCGuid& guid,
                     OV::Array<STW::ConstRef<GeneralElem>>& found) {
  if (guid.IsNull()) return;
  const Places* places = index.Get(guid);
  if (places == nullptr) return;
  // Elements that no longer exist keep their position and are skipped here, so a known GUID can
  // still yield nothing.
  if (elements[places->first].Exists()) found.Push(elements[places->first]);
  for (size_t place : places->more) {
    if (elements[place].Exists()) found.Push(elements[place]);
  }
}

void Project::Record(Index& index, const GDM::IFCGuid& guid, size_t place) {
  // Elements may share a GUID: if those at 0, 4 and 7 do, first is 0 and more is {4, 7}. Appending
  // in call order keeps results in the order of adding.
  if (Places* places = index.Get(guid)) {
    places->more.push_back(place);
  } else {
    index.Add(guid, Places{place, {}});
  }
}

Project::~Project() {
  for (const STW::Ref<GeneralElem>& element : elements_) {
    STW::GetDatabase().Delete(element.GetId());
  }
}

STW::Ref<GeneralElem> Project::AddElement(
    const OV::UniString& name, const GDM::IFCGuid& ifcGuid,
    const GDM::IFCGuid& externalIfcGuid) {
  STW::Ref<GeneralElem> element = STW::GetDatabase().Create<GeneralElem>(
      name, ifcGuid, externalIfcGuid);
  element->SetOwnerUser(GetOwnerUser());
  // Read before the push, the size is the new element's position: 3 when three are already there.
  const size_t place = elements_.GetSize();
  elements_.Push(element);
  if (!ifcGuid.IsNull()) Record(by_ifc_guid_, ifcGuid, place);
  if (!externalIfcGuid.IsNull()) Record(by_external_guid_, externalIfcGuid, place);
  return element;
}

OV::Array<STW::ConstRef<GeneralElem>> Project::FindByIfcGuid(
    const GDM::IFCGuid& guid) const {
  OV::Array<STW::ConstRef<GeneralElem>> found;
  Lookup(by_ifc_guid_, elements_, guid, found);
  return found;
}

OV::Array<STW::ConstRef<GeneralElem>> Project::FindByExternalIfcGuid(
    const GDM::IFCGuid& guid) const {
  OV::Array<STW::ConstRef<GeneralElem>> found;
  Lookup(by_external_guid_, elements_, guid, found);
  return found;
}

// Appends without clearing found or looking for duplicates, so passing one array to both searches
// can list an element twice.
void Project::FindByIfcGuid(const GDM::IFCGuid& guid,
                            OV::Array<STW::ConstRef<GeneralElem>>& found) const {
  Lookup(by_ifc_guid_, elements_, guid, found);
}

void Project::FindByExternalIfcGuid(
    const GDM::IFCGuid& guid,
    OV::Array<STW::ConstRef<GeneralElem>>& found) const {
  Lookup(by_external_guid_, elements_, guid, found);
}

}  // namespace MDL
