/*
 * Turns XML elements and attributes into typed values and back, and whole documents into bytes.
 * Several readers come in pairs: one takes a parent and a name, looks the child up and hands it to
 * the one that takes the child. A missing child is a null node. Absence is reported by an empty
 * optional, by false, or by clearing a flag ok that is never set to true here, so one flag can
 * gather the outcome of many reads. When writing, StartDocument gives the root, the Append
 * functions add nodes in the order they are called, and SerializeXml makes the bytes last.
 */
#include "bcf/common/Xml.h"

#include <utility>

#include "bcf/common/NumberText.h"
#include "bcf/common/Text.h"

namespace bcfcommon {

void AddXmlDeclaration(pugi::xml_document& document) {
  // Prepended, because the declaration has to be the first node even when the document already has
  // content.
  pugi::xml_node declaration =
      document.prepend_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "no";
}

void AddSchemaNamespaces(pugi::xml_node& root) {
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  root.append_attribute("xmlns:xsi") =
      "http://www.w3.org/2001/XMLSchema-instance";
}

std::vector<unsigned char> WriterData::SerializeXml(
    const pugi::xml_document& document) {
  // Sink for the save below. pugixml may hand the output over in several pieces, so write appends
  // each one to the vector instead of replacing what is there. The vector is borrowed and must
  // outlive the writer.
  class XmlBinaryWriter : public pugi::xml_writer {
   public:
    explicit XmlBinaryWriter(std::vector<unsigned char>* out) : out_(out) {}
    ~XmlBinaryWriter() override = default;
    void write(const void* data, size_t size) override {
      const unsigned char* bytes = static_cast<const unsigned char*>(data);
      out_->insert(out_->end(), bytes, bytes + size);
    }

   private:
    std::vector<unsigned char>* out_;
  };
  std::vector<unsigned char> bytes;
  XmlBinaryWriter writer(&bytes);
  // Tabs indent the nested elements. pugixml writes the document's own declaration when there is
  // one, and a default one otherwise.
  document.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
  return bytes;
}

pugi::xml_node StartDocument(pugi::xml_document& document, const char* name,
                             bool schemaNamespaces) {
  AddXmlDeclaration(document);
  pugi::xml_node root = document.append_child(name);
  if (schemaNamespaces) AddSchemaNamespaces(root);
  // The root is a handle into document and is usable only while document lives.
  return root;
}

FileMap DocumentEntry(const std::string& name,
                      const pugi::xml_document& document) {
  FileMap entries;
  entries.emplace(name, WriterData::SerializeXml(document));
  return entries;
}

double ReadDouble(const pugi::xml_node& node, double def) {
  // The text of a null node is "", so a missing element and an empty one reach ParseDouble alike,
  // together with def.
  return ParseDouble(node.text().as_string(), def);
}

double ReadDouble(const pugi::xml_attribute& attribute, double def) {
  return ParseDouble(attribute.as_string(), def);
}

// out is written only on success, so a caller's preset value survives a missing element as well as
// text that is not a number; the result does not tell the two apart.
bool ReadNumberText(const pugi::xml_node& child, double& out) {
  if (!child) return false;
  std::optional<double> value = ParseNumber(child.text().as_string());
  if (!value) return false;
  out = *value;
  return true;
}

std::optional<std::string> OptionalText(const pugi::xml_node& child) {
  if (!child) return std::nullopt;
  // An element that is present but empty gives an empty string, not nullopt, so absence stays
  // distinguishable.
  return std::optional<std::string>(std::in_place, child.text().as_string());
}

// Only absence clears ok: an empty element counts as present and stores "". On absence out keeps
// its value.
void RequiredText(const pugi::xml_node& child, std::string& out, bool& ok) {
  if (!child) {
    ok = false;
    return;
  }
  out = child.text().as_string();
}

std::vector<std::string> TextList(const pugi::xml_node& list,
                                  const char* item) {
  std::vector<std::string> texts;
  // A null list has no children, so a missing list gives an empty vector, just as an empty one
  // does. Children of other names are skipped.
  for (pugi::xml_node child : list.children(item)) {
    texts.emplace_back(child.text().as_string());
  }
  return texts;
}

std::optional<int32_t> OptionalInt(const pugi::xml_node& child) {
  if (!child) return std::nullopt;
  // A present element gives a value whatever its text: an empty text or one without a number
  // becomes 0.
  return child.text().as_int(0);
}

void RequiredDate(const pugi::xml_node& child, DateTime& out, bool& ok) {
  if (!child) {
    ok = false;
    return;
  }
  // Text that cannot be parsed does not clear ok; the flag speaks only of a missing element.
  out = ParseDateTimeOrDefault(child.text().as_string());
}

std::optional<DateTime> OptionalDate(const pugi::xml_node& child) {
  if (!child) return std::nullopt;
  return ParseDateTimeOrDefault(child.text().as_string());
}

bool ReadRequiredDouble(const pugi::xml_node& parent, const char* name,
                        double& out) {
  return ReadNumberText(parent.child(name), out);
}

std::optional<std::string> ReadOptionalText(const pugi::xml_node& parent,
                                            const char* name) {
  return OptionalText(parent.child(name));
}

void ReadRequiredText(const pugi::xml_node& parent, const char* name,
                      std::string& out, bool& ok) {
  RequiredText(parent.child(name), out, ok);
}

void ReadRequiredAttribute(const pugi::xml_node& node, const char* name,
                           std::string& out, bool& ok) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) {
    ok = false;
    return;
  }
  out = attribute.as_string();
}

std::optional<std::string> ReadOptionalAttribute(const pugi::xml_node& node,
                                                 const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.as_string());
}

std::vector<std::string> ReadTextList(const pugi::xml_node& parent,
                                      const char* list, const char* item) {
  return TextList(parent.child(list), item);
}

std::optional<int32_t> ReadOptionalInt(const pugi::xml_node& parent,
                                       const char* name) {
  return OptionalInt(parent.child(name));
}

std::optional<bool> ReadIsExternal(const pugi::xml_node& node) {
  pugi::xml_attribute external = node.attribute("IsExternal");
  if (!external) external = node.attribute("isExternal");
  if (!external) return std::nullopt;
  // as_bool looks at the first character alone: 1, t, T, y or Y means true, any other false.
  return external.as_bool(false);
}

Guid ReadGuidAttribute(const pugi::xml_node& node, const char* name,
                       bool& ok) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) {
    ok = false;
    // The nil Guid goes back along with the cleared flag. When the attribute is there, ok stays as
    // it was, whatever its text.
    return Guid();
  }
  return ParseGuid(attribute.as_string());
}

std::optional<Guid> ReadOptionalGuidAttribute(const pugi::xml_node& node,
                                              const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  return ParseGuid(attribute.as_string());
}

std::optional<Guid> ReadOptionalGuid(const pugi::xml_node& parent,
                                     const char* name) {
  pugi::xml_node child = parent.child(name);
  if (!child) return std::nullopt;
  return ParseGuid(child.text().as_string());
}

void ReadRequiredDate(const pugi::xml_node& parent, const char* name,
                      DateTime& out, bool& ok) {
  RequiredDate(parent.child(name), out, ok);
}

std::optional<DateTime> ReadOptionalDate(const pugi::xml_node& parent,
                                         const char* name) {
  return OptionalDate(parent.child(name));
}

// Nodes are light handles, so parent is passed by value and the child still lands in the caller's
// document.
pugi::xml_node AppendText(pugi::xml_node parent, const char* name,
                          const std::string& text) {
  pugi::xml_node child = parent.append_child(name);
  // Handed over as a C string, so the text ends at its first zero byte; pugixml escapes markup
  // characters when saving.
  child.text().set(text.c_str());
  return child;
}

void AppendTextList(pugi::xml_node parent, const char* list, const char* item,
                    const std::vector<std::string>& texts) {
  // The container is appended even when texts is empty, which leaves an empty list element.
  pugi::xml_node container = parent.append_child(list);
  for (const std::string& text : texts) AppendText(container, item, text);
}

bool AppendRequiredText(pugi::xml_node parent, const char* name,
                        const std::string& text) {
  // A blank text leaves no element behind, and false lets the caller count the omission. Other
  // text is written untrimmed.
  if (IsBlank(text)) return false;
  AppendText(parent, name, text);
  return true;
}

void AppendOptionalText(pugi::xml_node parent, const char* name,
                        const std::optional<std::string>& text) {
  // Missing and blank are left out alike, and without a report, since the value is optional.
  if (text && !IsBlank(*text)) AppendText(parent, name, *text);
}

bool AppendDouble(pugi::xml_node parent, const char* name, double value) {
  // Formatted before anything is appended, so a value without a text form leaves no empty element.
  std::optional<std::string> text = FormatDouble(value);
  if (!text) return false;
  AppendText(parent, name, *text);
  return true;
}

bool AppendDoubleAttribute(pugi::xml_node node, const char* name,
                           double value) {
  std::optional<std::string> text = FormatDouble(value);
  if (!text) return false;
  node.append_attribute(name) = text->c_str();
  return true;
}

void AppendInt(pugi::xml_node parent, const char* name, int64_t value) {
  AppendText(parent, name, std::to_string(value));
}

void AppendBoolAttribute(pugi::xml_node node, const char* name, bool value) {
  node.append_attribute(name) = value ? "true" : "false";
}

bool AppendGuidAttribute(pugi::xml_node node, const char* name,
                         const Guid& guid) {
  if (guid.IsNil()) return false;
  // pugixml copies the characters during the assignment, so the temporary string may end with the
  // statement.
  node.append_attribute(name) = FormatGuid(guid, false).c_str();
  return true;
}

void AppendOptionalIfcGuidAttribute(pugi::xml_node node, const char* name,
                                    const std::optional<Guid>& guid) {
  // A nil Guid is treated as no value, so no attribute is written for it. The text is the IFC
  // form, unlike AppendGuidAttribute.
  if (guid && !guid->IsNil()) {
    node.append_attribute(name) = FormatIfcGuid(*guid).c_str();
  }
}

bool AppendGuid(pugi::xml_node parent, const char* name, const Guid& guid) {
  if (guid.IsNil()) return false;
  AppendText(parent, name, FormatGuid(guid, false));
  return true;
}

bool AppendDate(pugi::xml_node parent, const char* name,
                const DateTime& date) {
  // An unset date is reported as an omission here, whereas AppendOptionalDate drops it silently.
  if (IsUnsetDate(date)) return false;
  AppendText(parent, name, FormatDateTime(date));
  return true;
}

void AppendOptionalDate(pugi::xml_node parent, const char* name,
                        const std::optional<DateTime>& date) {
  if (date && !IsUnsetDate(*date)) {
    AppendText(parent, name, FormatDateTime(*date));
  }
}

}  // namespace bcfcommon
