/*
 * Looks up the parent of an IFC GUID across the relationship tables of several IFC projects. The
 * three public lookups differ only in the table they pass to FindParent, which walks the projects
 * and stops at the first hit. Each call goes up one step; IFCElementQuery repeats the containment
 * lookup to climb and guards against cycles itself.
 */
#include "Kestrune/IFCRelationship.h"

#include <utility>

namespace BCFConverter {

namespace {

using Table = OV::HashTable<GDM::IFCGuid, GDM::IFCGuid>;

// The first project's table of the kind (in the map's order) that holds
// child decides.
bool FindParent(const OV::HashTable<GDM::IFCGuid, IFCRelationshipData>& tables,
                Table IFCRelationshipData::*kind, const GDM::IFCGuid& child,
                GDM::IFCGuid& parent) {
  // Projects are not kept apart between calls: a parent found in one project may have its own
  // parent found in another.
  for (const auto& project : tables) {
    // Get gives a pointer to the stored parent, or null when this project's table lacks the child.
    if (const GDM::IFCGuid* found = (project.second.*kind).Get(child)) {
      parent = *found;
      return true;
    }
  }
  return false;
}

}  // namespace

IFCRelationshipData::IFCRelationshipData() = default;
IFCRelationshipData::IFCRelationshipData(const IFCRelationshipData&) = default;
// With noexcept, an exception from moving a table would end the program instead of reaching the
// caller.
IFCRelationshipData::IFCRelationshipData(IFCRelationshipData&&) noexcept =
    default;
IFCRelationshipData::~IFCRelationshipData() = default;
IFCRelationshipData& IFCRelationshipData::operator=(
    const IFCRelationshipData&) = default;
IFCRelationshipData& IFCRelationshipData::operator=(
    IFCRelationshipData&&) noexcept = default;

IFCRelationshipMap::IFCRelationshipMap(
    const OV::HashTable<GDM::IFCGuid, IFCRelationshipData>& tables)
    : tables_(tables) {}
IFCRelationshipMap::IFCRelationshipMap(const IFCRelationshipMap&) = default;
IFCRelationshipMap::IFCRelationshipMap(IFCRelationshipMap&&) noexcept =
    default;
IFCRelationshipMap::~IFCRelationshipMap() = default;
IFCRelationshipMap& IFCRelationshipMap::operator=(const IFCRelationshipMap&) =
    default;
IFCRelationshipMap& IFCRelationshipMap::operator=(
    IFCRelationshipMap&&) noexcept = default;

bool IFCRelationshipMap::FindParentGuidInContainmentTable(
    const GDM::IFCGuid& child, GDM::IFCGuid& parent) const {
  return FindParent(tables_, &IFCRelationshipData::containmentTable, child,
                    parent);
}

// IFCElementQuery asks this with the last GUID its containment climb reached, which need not be
// the GUID it started from.
bool IFCRelationshipMap::FindParentGuidInRelFillsTable(
    const GDM::IFCGuid& child, GDM::IFCGuid& parent) const {
  return FindParent(tables_, &IFCRelationshipData::relFillsTable, child,
                    parent);
}

bool IFCRelationshipMap::FindParentGuidInRelVoidsTable(
    const GDM::IFCGuid& child, GDM::IFCGuid& parent) const {
  return FindParent(tables_, &IFCRelationshipData::relVoidsTable, child,
                    parent);
}

}  // namespace BCFConverter
