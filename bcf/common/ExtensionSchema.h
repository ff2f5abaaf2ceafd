// The extension schema of BCF 2.0 and 2.1 ("extensions.xsd"): an XML
// Schema that redefines the markup schema's simple types, each value list
// of the archive being one simple type with one enumeration per value.
//
// Writing takes the published template's form: every element carries the
// prefix "xs", bound to the XML Schema namespace, so that the file is a
// schema that compiles. Reading matches elements by their local names, so
// that the prefixed form, the default-namespace form that several tools
// write, and files without any namespace all give their lists.
//
// The functions keep no state and work on the nodes they are given.

#ifndef BCF_COMMON_EXTENSIONSCHEMA_H_
#define BCF_COMMON_EXTENSIONSCHEMA_H_

#include <atomic>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bcf/common/FileMap.h"
#include "bcf/common/ReadResult.h"

namespace bcfcommon {

// The namespace of XML Schema.
inline constexpr char kXmlSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";

// The name of node without its namespace prefix ("xs:schema" gives
// "schema").
std::string_view LocalName(const pugi::xml_node& node);

// The first child element of parent whose local name is localName; an
// empty node when there is none.
pugi::xml_node ChildByLocalName(const pugi::xml_node& parent,
                                std::string_view localName);

// One simple type of an extension schema as the file holds it.
struct SchemaSimpleType {
  std::optional<std::string> name;  // the "name" attribute, when present
  // The "value" of every enumeration of its first restriction, in
  // document order (a missing value gives the empty text).
  std::vector<std::string> values;
};

// The simple types of the schema whose document node is given, in
// document order: those in its redefine, then those at the top level
// (where a writer puts a type that the redefined schema does not have).
// Empty when the document's element is no "schema".
std::vector<SchemaSimpleType> ReadSchemaSimpleTypes(
    const pugi::xml_node& document);

// The simple types of the extension schema entry that "project.bcfp"
// names (looked up case-insensitively as an archive-root entry), as
// ReadSchemaSimpleTypes gives them. An empty name reads nothing; a
// missing or unparsable entry gives nothing and clears ok.
std::vector<SchemaSimpleType> ReadExtensionSchemaEntry(
    const FileMap& entries, const std::string& schemaName,
    std::atomic<bool>& ok);

// The two elements that simple types go into.
struct ExtensionSchemaNodes {
  pugi::xml_node schema;    // "xs:schema"
  pugi::xml_node redefine;  // "xs:redefine"
};

// Starts an extension schema in document: the declaration, "xs:schema"
// binding the prefix "xs" to the XML Schema namespace, and in it
// "xs:redefine" with "schemaLocation" = redefinedSchema.
ExtensionSchemaNodes StartExtensionSchema(pugi::xml_document& document,
                                          const char* redefinedSchema);

// Where a simple type goes.
enum class SchemaTypePlace {
  // Into the redefine, restricting the redefined schema's type of the
  // same name: the values then restrict what the markup may hold.
  kRedefined,
  // At the top level, restricting "xs:string": for a list whose type the
  // redefined schema lacks (redefining a type that does not exist keeps
  // the whole schema from compiling).
  kNew,
};

// Appends "xs:simpleType" with "name" > "xs:restriction" > one
// "xs:enumeration" per value (in byte order, so that a file does not
// change from one run to the next). Without a name the type goes into the
// redefine with neither "name" nor "base".
void AppendSchemaSimpleType(const ExtensionSchemaNodes& nodes,
                            const char* name, SchemaTypePlace place,
                            const std::unordered_set<std::string>& values);

// ---- A version's lists ----

// The number of a list kind whose simple type name is name: its 1-based
// place in names (a version's type names in kind order), compared
// exactly; 0 for any other name.
int SchemaTypeNumber(std::span<const char* const> names,
                     const std::string& name);

// The simple type name of the kind number in names; null outside 1 to the
// count of names.
const char* SchemaTypeName(std::span<const char* const> names, int number);

// The list of one simple type as a version's ExtensionImpl (built from a
// kind, with AddValue): its kind by name from names (kind 0 for a missing
// or unknown name, which makes ok false) and every value, empty and
// repeated ones once.
template <class ExtensionImpl, class Kind>
ReadResult<ExtensionImpl> ReadSchemaList(const SchemaSimpleType& type,
                                         std::span<const char* const> names) {
  const Kind kind =
      static_cast<Kind>(type.name ? SchemaTypeNumber(names, *type.name) : 0);
  auto list = std::make_unique<ExtensionImpl>(kind);
  for (const std::string& value : type.values) list->AddValue(value);
  return {std::move(list), kind != static_cast<Kind>(0)};
}

// Appends the simple type of a list of kind number (its name from names)
// with values: in the redefine, or at the top level for the snippet types,
// which neither 2.x markup schema has a type for (redefining a type that
// does not exist keeps the whole schema from compiling). A number without
// name writes the type without name and base and gives false.
[[nodiscard]] bool AppendSchemaList(
    const ExtensionSchemaNodes& nodes, std::span<const char* const> names,
    int number, bool snippetTypes,
    const std::unordered_set<std::string>& values);

}  // namespace bcfcommon

#endif  // BCF_COMMON_EXTENSIONSCHEMA_H_
