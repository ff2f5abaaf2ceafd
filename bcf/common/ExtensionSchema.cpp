/*
 * Turns an extension schema entry into named value lists, and such lists back into a schema.
 * Reading loads the entry, takes the document's first element and gathers simple types by matching
 * child elements on their local names. Writing begins with StartExtensionSchema, whose two nodes
 * the append functions then fill, so the document must outlive those nodes. Kind numbers and type
 * names convert through a 1-based span, so both directions agree only when given the same span.
 */
#include "bcf/common/ExtensionSchema.h"

#include <algorithm>

#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"
#include "bcf/common/Xml.h"

namespace bcfcommon {

namespace {

// Every child element of parent with that local name, in document order.
template <typename Visit>
void ForEachChild(const pugi::xml_node& parent, std::string_view localName,
                  Visit&& visit) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && LocalName(child) == localName) {
      visit(child);
    }
  }
}

SchemaSimpleType ReadSimpleType(const pugi::xml_node& element) {
  SchemaSimpleType type;
  // An absent attribute leaves the name without a value, which stays distinct from a name that is
  // present but empty.
  if (pugi::xml_attribute name = element.attribute("name")) {
    type.name = name.as_string();
  }
  // Without a restriction this is an empty node, which has no children, so the type is still
  // returned, with no values.
  pugi::xml_node restriction = ChildByLocalName(element, "restriction");
  ForEachChild(restriction, "enumeration", [&](const pugi::xml_node& item) {
    type.values.emplace_back(item.attribute("value").as_string());
  });
  return type;
}

}  // namespace

std::string_view LocalName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  // In "xs:schema" the colon is at 3, so the text from 4 on is returned. The view points into the
  // node's own name and must not outlive it.
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node ChildByLocalName(const pugi::xml_node& parent,
                                std::string_view localName) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && LocalName(child) == localName) {
      return child;
    }
  }
  return pugi::xml_node();
}

std::vector<SchemaSimpleType> ReadSchemaSimpleTypes(
    const pugi::xml_node& document) {
  std::vector<SchemaSimpleType> types;
  // A declaration or comments may come before the root element, so the first child of the document
  // is not enough.
  pugi::xml_node schema = document.find_child([](const pugi::xml_node& child) {
    return child.type() == pugi::node_element;
  });
  if (!schema || LocalName(schema) != "schema") return types;
  ForEachChild(schema, "redefine", [&](const pugi::xml_node& redefine) {
    ForEachChild(redefine, "simpleType", [&](const pugi::xml_node& type) {
      types.push_back(ReadSimpleType(type));
    });
  });
  ForEachChild(schema, "simpleType", [&](const pugi::xml_node& type) {
    types.push_back(ReadSimpleType(type));
  });
  return types;
}

std::vector<SchemaSimpleType> ReadExtensionSchemaEntry(
    const FileMap& entries, const std::string& schemaName,
    std::atomic<bool>& ok) {
  if (schemaName.empty()) return {};
  XmlLoad file = LoadEntryXml(entries, schemaName);
  if (!file.ok) {
    ClearFlag(ok);
    return {};
  }
  // The types hold copies of their text, so they outlast the document, which is destroyed on
  // return.
  return ReadSchemaSimpleTypes(file.document);
}

ExtensionSchemaNodes StartExtensionSchema(pugi::xml_document& document,
                                          const char* redefinedSchema) {
  AddXmlDeclaration(document);
  ExtensionSchemaNodes nodes;
  nodes.schema = document.append_child("xs:schema");
  nodes.schema.append_attribute("xmlns:xs") = kXmlSchemaNamespace;
  nodes.redefine = nodes.schema.append_child("xs:redefine");
  nodes.redefine.append_attribute("schemaLocation") = redefinedSchema;
  return nodes;
}

void AppendSchemaSimpleType(const ExtensionSchemaNodes& nodes,
                            const char* name, SchemaTypePlace place,
                            const std::unordered_set<std::string>& values) {
  // A missing name overrides place: even kNew then goes into the redefine.
  const bool redefined = name == nullptr || place == SchemaTypePlace::kRedefined;
  pugi::xml_node parent = redefined ? nodes.redefine : nodes.schema;
  pugi::xml_node type = parent.append_child("xs:simpleType");
  pugi::xml_node restriction = type.append_child("xs:restriction");
  if (name != nullptr) {
    type.append_attribute("name") = name;
    // A type inside a redefine has to restrict itself, so its base repeats its own name.
    restriction.append_attribute("base") = redefined ? name : "xs:string";
  }
  // The set's iteration order is unspecified, so pointers to its strings are sorted instead,
  // without copying the values.
  std::vector<const std::string*> sorted;
  sorted.reserve(values.size());
  for (const std::string& value : values) sorted.push_back(&value);
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* value : sorted) {
    restriction.append_child("xs:enumeration").append_attribute("value") =
        value->c_str();
  }
}

int SchemaTypeNumber(std::span<const char* const> names,
                     const std::string& name) {
  for (size_t i = 0; i < names.size(); ++i) {
    // The second name, at index 1, gives 2; 0 stays free to mean unknown.
    if (name == names[i]) return static_cast<int>(i + 1);
  }
  return 0;
}

const char* SchemaTypeName(std::span<const char* const> names, int number) {
  // Numbers below 1 are refused before the subtraction, where 0 would wrap around. With two names,
  // 2 gives names[1] and 3 gives null.
  if (number < 1 || static_cast<size_t>(number) > names.size()) return nullptr;
  return names[static_cast<size_t>(number) - 1];
}

bool AppendSchemaList(const ExtensionSchemaNodes& nodes,
                      std::span<const char* const> names, int number,
                      bool snippetTypes,
                      const std::unordered_set<std::string>& values) {
  const char* name = SchemaTypeName(names, number);
  // The type is appended even when name is null, so the values still reach the file while the
  // result reports the unknown number.
  AppendSchemaSimpleType(
      nodes, name,
      snippetTypes ? SchemaTypePlace::kNew : SchemaTypePlace::kRedefined,
      values);
  return name != nullptr;
}

}  // namespace bcfcommon
