/*
 * Converts value lists to and from their list elements in "extensions.xml", and gives out the
 * element names of a kind. One table, kListNames, serves both directions: reading finds its row by
 * the name of the list element, while writing and the name getters find it by kind through
 * FindNames. A kind without a row can therefore be neither read nor written.
 */
#include "bcf/bcf30/Extension.h"

#include "bcf/bcf30/BCF.h"

namespace bcf30 {

namespace {

struct ListNames {
  ExtensionKind kind;
  const char* list;  // the list element of "extensions.xml"
  const char* item;  // the element of each value
};

// Both names are spelled out because the plural can't be formed by rule: "Priority" gives
// "Priorities", "TopicStatus" gives "TopicStatuses". None has no row, so FindNames returns null
// for it.
constexpr ListNames kListNames[] = {
    {ExtensionKind::TopicType, "TopicTypes", "TopicType"},
    {ExtensionKind::TopicStatus, "TopicStatuses", "TopicStatus"},
    {ExtensionKind::Priority, "Priorities", "Priority"},
    {ExtensionKind::TopicLabel, "TopicLabels", "TopicLabel"},
    {ExtensionKind::User, "Users", "User"},
    {ExtensionKind::SnippetType, "SnippetTypes", "SnippetType"},
    {ExtensionKind::Stage, "Stages", "Stage"},
};

const ListNames* FindNames(ExtensionKind kind) {
  for (const ListNames& names : kListNames) {
    if (names.kind == kind) return &names;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Extension> Extension::Create(ExtensionKind kind) {
  if (kind == ExtensionKind::None) return nullptr;
  // Only None is turned away above. A list made for a value such as 9 holds values normally, but
  // WriteExtension returns false for it.
  return std::make_unique<ExtensionImpl>(kind);
}

ExtensionImpl::ExtensionImpl(const Extension& other)
    : kind_(other.GetKind()), values_(other.GetValues()) {}

void ExtensionImpl::AddValue(const std::string& value) {
  values_.insert(value);
}

bool ExtensionImpl::RemoveValue(const std::string& value) {
  return values_.erase(value) != 0;
}

bcfcommon::ReadResult<ExtensionImpl> ExtensionImpl::ReadXml(
    const pugi::xml_node& element) {
  bcfcommon::ReadResult<ExtensionImpl> result{
      std::make_unique<ExtensionImpl>(ExtensionKind::None), true};
  const std::string name = element.name();
  const ListNames* names = nullptr;
  for (const ListNames& candidate : kListNames) {
    if (name == candidate.list) names = &candidate;
  }
  if (names == nullptr) {
    result.ok = false;
    return result;
  }
  result.object->kind_ = names->kind;
  // Children of other names are skipped. The set merges repeats, so items "A", "A" and an empty
  // one leave two values.
  for (pugi::xml_node item : element.children(names->item)) {
    result.object->values_.insert(item.text().as_string(""));
  }
  return result;
}

bool ExtensionImpl::WriteXml(pugi::xml_node parent) const {
  return WriteExtension(parent, *this);
}

bool WriteExtension(pugi::xml_node parent, const Extension& list) {
  const ListNames* names = FindNames(list.GetKind());
  // Returning before append_child leaves parent untouched for a kind without a row.
  if (names == nullptr) return false;
  pugi::xml_node element = parent.append_child(names->list);
  // The set has no order, so items may be written in another order than they were read or added.
  for (const std::string& value : list.GetValues()) {
    element.append_child(names->item).text().set(value.c_str());
  }
  return true;
}

const char* ExtensionListElementName(ExtensionKind kind) {
  const ListNames* names = FindNames(kind);
  return names ? names->list : nullptr;
}

const char* ExtensionItemElementName(ExtensionKind kind) {
  const ListNames* names = FindNames(kind);
  return names ? names->item : nullptr;
}

const Extension* OwnerList(const BCF* owner, ExtensionKind kind) {
  if (owner == nullptr) return nullptr;
  return owner->GetList(kind).get();
}

}  // namespace bcf30
