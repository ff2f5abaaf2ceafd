// IFCElementQuery: the element query of one import. It finds the host's
// model elements of IFC GUIDs through the host's IFC id operation and,
// for a GUID that finds nothing, climbs the containment relationships of
// the relationship map (stopping at a GUID it has visited), then tries
// what the GUID fills or voids.
//
// Holds a share of the map and a reference to the host operation; used on
// the host's thread during one import.

#ifndef KESTRUNE_IFCELEMENTQUERY_H_
#define KESTRUNE_IFCELEMENTQUERY_H_

#include <cstdint>
#include <vector>

#include "Kestrune/ConverterInterfaces.h"
#include "Kestrune/IFCRelationship.h"
#include "host/OV/HashTable.h"
#include "host/OV/Ref.h"

namespace BCFConverter {

class IFCElementQuery : public IElementQuery {
 public:
  IFCElementQuery(OV::CountedPtr<IFCRelationshipMap> map,
                  IIfcIdOperation& ifcIds)
      : map_(std::move(map)), ifc_ids_(ifcIds) {}

  // Each text read as an IFC GUID; the elements found, each once, in the
  // order found. Throws OV::NullReferenceException when the query has no
  // map.
  OV::Array<STW::Ref<MDL::GeneralElem>> GetElements(
      const OV::Array<OV::UniString>& ifcGuids) override;
  // The same for GUIDs already read, as GetElements reads its texts.
  OV::Array<STW::Ref<MDL::GeneralElem>> GetElementsOfGuids(
      const std::vector<GDM::IFCGuid>& ifcGuids);

  // The elements of guid as an external IFC GUID, followed by the first
  // element of guid as the element's own IFC GUID when that one is not
  // among them. A failing lookup ends with what was found before it.
  OV::Array<STW::ConstRef<MDL::GeneralElem>> FindElementsByGuid(
      const GDM::IFCGuid& guid);

 private:
  // FindElementsByGuid into found (emptied first).
  void FindInto(const GDM::IFCGuid& guid,
                OV::Array<STW::ConstRef<MDL::GeneralElem>>& found);

  OV::CountedPtr<IFCRelationshipMap> map_;
  IIfcIdOperation& ifc_ids_;
  // Kept between calls so that their room is reused: the GUIDs of the
  // texts, the elements of one GUID, the element's own-GUID lookup, and
  // the database ids of the elements a call has found.
  std::vector<GDM::IFCGuid> guids_;
  OV::Array<STW::ConstRef<MDL::GeneralElem>> found_;
  OV::Array<STW::ConstRef<MDL::GeneralElem>> own_;
  OV::HashSet<uint64_t> seen_;
};

}  // namespace BCFConverter

#endif  // KESTRUNE_IFCELEMENTQUERY_H_
