// Helpers of the element tests: a root with settable lists (the elements
// only ever ask a root for its lists), XML from text and back, and a
// minimal markup document to place single elements in for validation.

#ifndef BCF_TESTS_BCF30_MARKUPTESTSUPPORT_H_
#define BCF_TESTS_BCF30_MARKUPTESTSUPPORT_H_

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Xml.h"

namespace bcf30test {

// A root that holds lists and nothing else worth asking for.
class ListRoot : public bcf30::BCF {
 public:
  // Gives the root a list of kind holding values.
  void SetList(bcf30::ExtensionKind kind,
               std::initializer_list<std::string> values) {
    // The list is filled before it is stored, so a list already held for this kind is replaced as
    // a whole, not added to. Empty braces still give a list, one without values, which differs
    // from having no list.
    auto list = std::make_unique<bcf30::ExtensionImpl>(kind);
    for (const std::string& value : values) list->AddValue(value);
    Slot(kind) = std::move(list);
  }
  // Leaves null in the slot, so the matching getter then returns a reference to a null pointer.
  void RemoveList(bcf30::ExtensionKind kind) { Slot(kind).reset(); }

  // Nothing in this class sets project_, so callers get a null pointer here.
  const std::unique_ptr<bcf30::Project>& GetProject() const override {
    return project_;
  }
  const std::unique_ptr<bcf30::Extension>& GetTopicTypes() const override {
    return lists_[1];
  }
  void SetTopicTypes(const bcf30::Extension* list) override { Copy(1, list); }
  const std::unique_ptr<bcf30::Extension>& GetTopicStatuses() const override {
    return lists_[2];
  }
  void SetTopicStatuses(const bcf30::Extension* list) override {
    Copy(2, list);
  }
  const std::unique_ptr<bcf30::Extension>& GetPriorities() const override {
    return lists_[3];
  }
  void SetPriorities(const bcf30::Extension* list) override { Copy(3, list); }
  const std::unique_ptr<bcf30::Extension>& GetTopicLabels() const override {
    return lists_[4];
  }
  void SetTopicLabels(const bcf30::Extension* list) override { Copy(4, list); }
  const std::unique_ptr<bcf30::Extension>& GetUsers() const override {
    return lists_[5];
  }
  void SetUsers(const bcf30::Extension* list) override { Copy(5, list); }
  const std::unique_ptr<bcf30::Extension>& GetSnippetTypes() const override {
    return lists_[6];
  }
  void SetSnippetTypes(const bcf30::Extension* list) override {
    Copy(6, list);
  }
  const std::unique_ptr<bcf30::Extension>& GetStages() const override {
    return lists_[7];
  }
  void SetStages(const bcf30::Extension* list) override { Copy(7, list); }
  const bcf30::TopicMap& GetTopics() const override { return topics_; }
  // The topic is not stored: the caller gets a default Guid and topics_ stays empty.
  bcfcommon::Guid AddTopic(const bcf30::Topic&) override { return {}; }
  bool RemoveTopic(const bcfcommon::Guid&) override { return false; }
  std::optional<std::vector<uint8_t>> GetDocument(
      const bcfcommon::Guid&) const override {
    return std::nullopt;
  }
  bool SetDocument(const bcfcommon::Guid&,
                   const std::optional<std::vector<uint8_t>>&) override {
    return false;
  }
  std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid&, const std::filesystem::path&) const override {
    return std::nullopt;
  }
  bool SetFile(const bcfcommon::Guid&, const std::filesystem::path&,
               const std::optional<std::vector<uint8_t>>&) override {
    return false;
  }
  const std::unique_ptr<bcf30::Extension>& GetList(
      bcf30::ExtensionKind kind) const override {
    // The function returns a reference, so the null pointer for a kind outside 1 to 7 needs an
    // object that outlives the call. A temporary would dangle.
    static const std::unique_ptr<bcf30::Extension> kNone;
    const int slot = static_cast<int>(kind);
    return slot >= 1 && slot <= 7 ? lists_[slot] : kNone;
  }
  const bcf30::DocumentMap& GetDocuments() const override {
    return documents_;
  }
  const bcfcommon::FileMap& GetFiles() const override { return files_; }
  // All three getters hand out the same holder, so what is stored through one is visible through
  // the other two.
  bcf30::ClientDataHolder& GetClientData1() override { return client_; }
  bcf30::ClientDataHolder& GetClientData2() override { return client_; }
  bcf30::ClientDataHolder& GetClientData3() override { return client_; }

 private:
  // The number of the kind is used directly as the index, so it must lie within lists_. GetList
  // checks the range itself, because it may be asked for other kinds.
  std::unique_ptr<bcf30::Extension>& Slot(bcf30::ExtensionKind kind) {
    return lists_[static_cast<int>(kind)];
  }
  // Stores a copy, so the caller keeps its own list and may change or destroy it afterwards. Null
  // empties the slot. The copy is complete before the old list is released, so passing the list
  // that the slot already holds works too.
  void Copy(int slot, const bcf30::Extension* list) {
    if (list) {
      lists_[slot] = std::make_unique<bcf30::ExtensionImpl>(*list);
    } else {
      lists_[slot].reset();
    }
  }

  std::unique_ptr<bcf30::Project> project_;
  // Indexed by the number of the kind, 1 for topic types up to 7 for stages. The eighth element is
  // slot 0, which no getter returns; it spares an offset in each access.
  std::unique_ptr<bcf30::Extension> lists_[8];
  bcf30::TopicMap topics_;
  bcf30::DocumentMap documents_;
  bcfcommon::FileMap files_;
  bcf30::ClientDataHolder client_;
};

// Parses text into document; fails the test when it is not well-formed.
inline void Parse(pugi::xml_document& document, const std::string& text) {
  // Loading discards what the document held before, so nodes taken from an earlier parse must not
  // be used any more.
  pugi::xml_parse_result parsed = document.load_string(text.c_str());
  // A failed ASSERT leaves only this function, and the calling test runs on. This is also why the
  // function returns void and hands its result back through the document.
  ASSERT_TRUE(parsed) << parsed.description() << " in " << text;
}

// The node as compact text: no declaration, no indentation.
inline std::string Compact(const pugi::xml_node& node) {
  // pugixml may deliver the output in several pieces that are not null-terminated, so each piece
  // is appended with its given size.
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } writer;
  node.print(writer, "", pugi::format_raw);
  return writer.text;
}

inline bcfcommon::DateTime Date(const std::string& text) {
  return bcfcommon::ParseDateTimeOrDefault(text);
}

// A markup document with the least that markup.xsd asks for, whose Topic
// element gets the test's elements. Header > Files is there too.
struct MinimalMarkup {
  // Owns the whole tree; files and topic are mere handles into it and are valid only as long as
  // this struct lives. An xml_document cannot be copied, so neither can this struct.
  pugi::xml_document document;
  pugi::xml_node files;
  pugi::xml_node topic;

  // Title, CreationDate and CreationAuthor are already in place, so append_child on topic puts a
  // new element after CreationAuthor. Where a test needs another position, it has to insert
  // relative to one of these children.
  MinimalMarkup() {
    // An XML declaration may stand only at the very start of a document, so it comes before the
    // root element.
    bcfcommon::AddXmlDeclaration(document);
    pugi::xml_node markup = document.append_child("Markup");
    bcfcommon::AddSchemaNamespaces(markup);
    files = markup.append_child("Header").append_child("Files");
    topic = markup.append_child("Topic");
    topic.append_attribute("Guid") = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    topic.append_attribute("TopicType") = "Issue";
    topic.append_attribute("TopicStatus") = "Open";
    topic.append_child("Title").text() = "A title";
    topic.append_child("CreationDate").text() = "2021-03-15T10:47:00Z";
    topic.append_child("CreationAuthor").text() = "a@example.com";
  }

  std::vector<uint8_t> Bytes() const {
    // Serializes the tree as it is at this moment, so elements must be added through topic or
    // files before the call.
    std::vector<unsigned char> bytes =
        bcfcommon::WriterData::SerializeXml(document);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
};

}  // namespace bcf30test

#endif  // BCF_TESTS_BCF30_MARKUPTESTSUPPORT_H_
