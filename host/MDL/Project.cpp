#include "host/MDL/Project.h"


namespace MDL {

namespace {

void Lookup(const std::unordered_map<GDM::IFCGuid, std::vector<size_t>>& index,
            const STW::RefList<GeneralElem>& elements, const GDM::IFCGuid& guid,
            OV::Array<STW::ConstRef<GeneralElem>>& found) {
  if (guid.IsNull()) return;
  const auto it = index.find(guid);
  if (it == index.end()) return;
  for (size_t place : it->second) {
    if (elements[place].Exists()) found.Push(elements[place]);
  }
}

}  // namespace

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
  const size_t place = elements_.GetSize();
  elements_.Push(element);
  if (!ifcGuid.IsNull()) by_ifc_guid_[ifcGuid].push_back(place);
  if (!externalIfcGuid.IsNull()) {
    by_external_guid_[externalIfcGuid].push_back(place);
  }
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
