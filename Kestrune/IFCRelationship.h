// The IFC relationship tables that the host hands over on import, the
// map that looks parents up in them, and the element query handed to the
// host with each topic's views.
//
// A map is not changed after it is made and may be read from any thread;
// the element query is used on the host's thread during one import.

#ifndef KESTRUNE_IFCRELATIONSHIP_H_
#define KESTRUNE_IFCRELATIONSHIP_H_

#include "Kestrune/KestruneExport.h"
#include "host/GDM/IFCGuid.h"
#include "host/MDL/Project.h"
#include "host/OV/Array.h"
#include "host/OV/HashTable.h"
#include "host/OV/UniString.h"
#include "host/STW/Object.h"

namespace BCFConverter {

// The relationships of one IFC project, each table from a child GUID to
// its parent GUID (which side is the child is the host's choice).
struct KESTRUNE_EXPORT IFCRelationshipData {
  IFCRelationshipData();
  IFCRelationshipData(const IFCRelationshipData&);
  IFCRelationshipData(IFCRelationshipData&&) noexcept;
  ~IFCRelationshipData();
  IFCRelationshipData& operator=(const IFCRelationshipData&);
  IFCRelationshipData& operator=(IFCRelationshipData&&) noexcept;

  OV::HashTable<GDM::IFCGuid, GDM::IFCGuid> containmentTable;
  OV::HashTable<GDM::IFCGuid, GDM::IFCGuid> relFillsTable;
  OV::HashTable<GDM::IFCGuid, GDM::IFCGuid> relVoidsTable;
};

// Relationship data by the GUID of the IFC project it belongs to.
class KESTRUNE_EXPORT IFCRelationshipMap {
 public:
  // Holds a copy of tables.
  explicit IFCRelationshipMap(
      const OV::HashTable<GDM::IFCGuid, IFCRelationshipData>& tables);
  IFCRelationshipMap(const IFCRelationshipMap&);
  IFCRelationshipMap(IFCRelationshipMap&&) noexcept;
  ~IFCRelationshipMap();
  IFCRelationshipMap& operator=(const IFCRelationshipMap&);
  IFCRelationshipMap& operator=(IFCRelationshipMap&&) noexcept;

  // The parent of child in the first project (in the table's order) whose
  // table of that kind holds child: written to parent, true. False, and
  // parent unchanged, when no table holds it.
  bool FindParentGuidInContainmentTable(const GDM::IFCGuid& child,
                                        GDM::IFCGuid& parent) const;
  bool FindParentGuidInRelFillsTable(const GDM::IFCGuid& child,
                                     GDM::IFCGuid& parent) const;
  bool FindParentGuidInRelVoidsTable(const GDM::IFCGuid& child,
                                     GDM::IFCGuid& parent) const;

 private:
  OV::HashTable<GDM::IFCGuid, IFCRelationshipData> tables_;
};

// The host's way to the model elements of IFC GUIDs during an import.
class IElementQuery {
 public:
  virtual ~IElementQuery() = default;

  // The elements of the IFC GUID texts (22 characters each), each element
  // once, in the order found. A GUID that names no element falls back to
  // its containers, then to what it fills or voids.
  virtual OV::Array<STW::Ref<MDL::GeneralElem>> GetElements(
      const OV::Array<OV::UniString>& ifcGuids) = 0;
};

}  // namespace BCFConverter

#endif  // KESTRUNE_IFCRELATIONSHIP_H_
