// MDL: the host's element model. A project holds its model elements; an
// element carries its IFC GUID and, when it came from an external IFC
// model, the GUID it had there. The project indexes its elements by both.
//
// Driven by the host's thread.

#ifndef HOST_MDL_PROJECT_H_
#define HOST_MDL_PROJECT_H_

#include <vector>

#include "host/GDM/IFCGuid.h"
#include "host/OV/Array.h"
#include "host/OV/HashTable.h"
#include "host/OV/UniString.h"
#include "host/STW/Object.h"

namespace MDL {

class GeneralElem : public STW::Object {
 public:
  GeneralElem(const OV::UniString& name, const GDM::IFCGuid& ifcGuid,
              const GDM::IFCGuid& externalIfcGuid)
      : name_(name), ifc_guid_(ifcGuid), external_ifc_guid_(externalIfcGuid) {}

  const OV::UniString& GetName() const { return name_; }
  const GDM::IFCGuid& GetIfcGuid() const { return ifc_guid_; }
  // Null unless the element came from an external model.
  const GDM::IFCGuid& GetExternalIfcGuid() const { return external_ifc_guid_; }

 private:
  OV::UniString name_;
  GDM::IFCGuid ifc_guid_;
  GDM::IFCGuid external_ifc_guid_;
};

class Project : public STW::Object {
 public:
  explicit Project(const OV::UniString& name) : name_(name) {}
  ~Project() override;

  const OV::UniString& GetName() const { return name_; }

  // Creates an element of the project (owned by the database; deleted
  // with the project).
  STW::Ref<GeneralElem> AddElement(const OV::UniString& name,
                                   const GDM::IFCGuid& ifcGuid,
                                   const GDM::IFCGuid& externalIfcGuid);
  const STW::RefList<GeneralElem>& GetElements() const { return elements_; }

  // The elements whose own IFC GUID, or whose external IFC GUID, is guid.
  OV::Array<STW::ConstRef<GeneralElem>> FindByIfcGuid(
      const GDM::IFCGuid& guid) const;
  OV::Array<STW::ConstRef<GeneralElem>> FindByExternalIfcGuid(
      const GDM::IFCGuid& guid) const;
  // The same, appended to found.
  void FindByIfcGuid(const GDM::IFCGuid& guid,
                     OV::Array<STW::ConstRef<GeneralElem>>& found) const;
  void FindByExternalIfcGuid(const GDM::IFCGuid& guid,
                             OV::Array<STW::ConstRef<GeneralElem>>& found) const;

 private:
  // The places in elements_ of one GUID's elements, in the order they
  // were added: the first, then any others.
  struct Places {
    size_t first = 0;
    std::vector<size_t> more;
  };
  using Index = OV::HashTable<GDM::IFCGuid, Places>;

  static void Lookup(const Index& index, const STW::RefList<GeneralElem>& elements,
                     const GDM::IFCGuid& guid,
                     OV::Array<STW::ConstRef<GeneralElem>>& found);
  static void Record(Index& index, const GDM::IFCGuid& guid, size_t place);

  OV::UniString name_;
  STW::RefList<GeneralElem> elements_;
  Index by_ifc_guid_;
  Index by_external_guid_;
};

}  // namespace MDL

#endif  // HOST_MDL_PROJECT_H_
