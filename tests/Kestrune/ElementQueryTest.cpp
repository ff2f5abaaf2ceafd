// The IFC relationship map and the element query: direct hits, the climb
// up the containment, the fills and voids fallbacks, a cycle in the
// tables, and the project order of the map.

#include <string>

#include <gtest/gtest.h>

#include "Kestrune/IFCElementQuery.h"
#include "Kestrune/IFCRelationship.h"
#include "host/OV/Exceptions.h"
#include "host/demo/DemoCallbacks.h"
#include "host/demo/DemoHost.h"

namespace BCFConverter {
namespace {

// GUIDs that name no element of the demo model.
constexpr char kSpace[] = "1aaaaaaaaaaaaaaaaaaaaa";
// An IFC GUID packs 128 bits into 22 characters of six bits, which leaves two bits for the first
// one. It must therefore be 0 to 3, hence the leading 1.
constexpr char kStorey[] = "1bbbbbbbbbbbbbbbbbbbbb";
constexpr char kOpening[] = "1ccccccccccccccccccccc";
constexpr char kLoopA[] = "1ddddddddddddddddddddd";
constexpr char kLoopB[] = "1eeeeeeeeeeeeeeeeeeeee";

GDM::IFCGuid Ifc(const char* text) { return GDM::IFCGuid(text); }

std::vector<std::string> Names(const OV::Array<STW::Ref<MDL::GeneralElem>>& found) {
  std::vector<std::string> names;
  for (const auto& element : found) names.push_back(element->GetName().ToCStr());
  return names;
}

class ElementQueryTest : public testing::Test {
 protected:
  ElementQueryTest() : host_(false), ifcIds_(host_) {}

  // Builds a new map and query per call, so nothing found for one case can carry over to the next.
  OV::Array<STW::Ref<MDL::GeneralElem>> Find(
      const RelationshipTables& tables, std::initializer_list<const char*> texts) {
    IFCElementQuery query(OV::CountedPtr<IFCRelationshipMap>::Make(tables), ifcIds_);
    OV::Array<OV::UniString> guids;
    for (const char* text : texts) guids.Push(OV::UniString(text));
    return query.GetElements(guids);
  }

  // Must stay declared before ifcIds_, which is constructed from it; members are initialised in
  // the order of declaration.
  demo::DemoHost host_;
  demo::DemoIfcIdOperation ifcIds_;
};

TEST_F(ElementQueryTest, ClimbsAndFallsBack) {
  const char* wall = demo::kElements[0].ifcGuid;
  const char* slab = demo::kElements[2].ifcGuid;
  IFCRelationshipData data;
  // Two steps for kSpace: its parent kStorey is no element, so the climb goes on to the slab.
  data.containmentTable.Add(Ifc(kSpace), Ifc(kStorey));
  data.containmentTable.Add(Ifc(kStorey), Ifc(slab));
  data.containmentTable.Add(Ifc(wall), Ifc(slab));  // never climbed: direct hit
  // The opening has no containment row, so the climb ends where it starts and the fills table
  // leads to the wall.
  data.relFillsTable.Add(Ifc(kOpening), Ifc(wall));
  // A decoy for the cycle case. From kLoopA the climb reaches kLoopB and stops, as the next parent
  // was already visited; kLoopB has no voids row, so this handrail must not be found.
  data.relVoidsTable.Add(Ifc(kLoopA), Ifc(demo::kElements[3].ifcGuid));
  data.containmentTable.Add(Ifc(kLoopA), Ifc(kLoopB));
  data.containmentTable.Add(Ifc(kLoopB), Ifc(kLoopA));
  RelationshipTables tables;
  tables.Add(GDM::IFCGuid(OV::Guid(demo::kIfcProjectGuid)), data);
  struct Case {
    const char* name;
    std::initializer_list<const char*> texts;
    std::vector<std::string> want;
  } cases[] = {
      {"direct", {wall}, {"Wall W-01"}},
      {"by external GUID", {demo::kElements[0].externalIfcGuid}, {"Wall W-01"}},
      {"two containment levels up", {kSpace}, {"Slab S-01"}},
      {"fills", {kOpening}, {"Wall W-01"}},
      // The climb stops where it has been, then the voids of the last GUID
      // it reached are tried.
      {"containment cycle", {kLoopA}, {}},
      {"unknown", {"0zzzzzzzzzzzzzzzzzzzzz"}, {}},
      {"each element once, in order", {slab, kSpace, wall}, {"Slab S-01", "Wall W-01"}},
  };
  // In the last case the slab is a direct hit, kSpace climbs to the slab again and adds nothing,
  // and the wall follows: three GUIDs give two names in the order of the first hits.
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Find(tables, c.texts)), c.want) << c.name;
  }
}

// Both GUIDs on the path have a voids row. The climb from kSpace ends at kStorey, so the handrail
// is right; the door would mean that the starting GUID was looked up instead.
TEST_F(ElementQueryTest, VoidsOfTheLastGuidOfTheClimb) {
  IFCRelationshipData data;
  data.containmentTable.Add(Ifc(kSpace), Ifc(kStorey));
  data.relVoidsTable.Add(Ifc(kStorey), Ifc(demo::kElements[3].ifcGuid));
  data.relVoidsTable.Add(Ifc(kSpace), Ifc(demo::kElements[1].ifcGuid));
  RelationshipTables tables;
  tables.Add(GDM::IFCGuid(OV::Guid(demo::kIfcProjectGuid)), data);
  EXPECT_EQ(Names(Find(tables, {kSpace})), std::vector<std::string>{"Handrail H-01"});
}

// Both projects list the same opening, the first with the door and the second with the wall. The
// door is expected from the map itself and again through the query.
TEST_F(ElementQueryTest, TheFirstProjectInTheMapDecides) {
  IFCRelationshipData first;
  first.relFillsTable.Add(Ifc(kOpening), Ifc(demo::kElements[1].ifcGuid));
  IFCRelationshipData second;
  second.relFillsTable.Add(Ifc(kOpening), Ifc(demo::kElements[0].ifcGuid));
  RelationshipTables tables;
  tables.Add(Ifc("0fffffffffffffffffffff"), first);
  tables.Add(Ifc("0ggggggggggggggggggggg"), second);
  const IFCRelationshipMap map(tables);
  // Starts from a GUID that the tables do not hold, so a write by the lookup is visible.
  GDM::IFCGuid parent = Ifc(kStorey);
  ASSERT_TRUE(map.FindParentGuidInRelFillsTable(Ifc(kOpening), parent));
  EXPECT_EQ(parent, Ifc(demo::kElements[1].ifcGuid));
  // Not found: the out argument keeps its value.
  parent = Ifc(kStorey);
  EXPECT_FALSE(map.FindParentGuidInContainmentTable(Ifc(kOpening), parent));
  EXPECT_EQ(parent, Ifc(kStorey));
  EXPECT_EQ(Names(Find(tables, {kOpening})), std::vector<std::string>{"Door D-01"});
}

// The element lookup comes before the climb: the wall is answered with an empty map pointer, while
// kSpace names no element and so reaches for the map.
TEST_F(ElementQueryTest, WithoutAMapTheClimbThrows) {
  IFCElementQuery query{OV::CountedPtr<IFCRelationshipMap>(), ifcIds_};
  // A direct hit needs no map.
  EXPECT_EQ(query.GetElements({OV::UniString(demo::kElements[0].ifcGuid)}).GetSize(),
            1u);
  EXPECT_THROW((void)query.GetElements({OV::UniString(kSpace)}),
               OV::NullReferenceException);
}

}  // namespace
}  // namespace BCFConverter
