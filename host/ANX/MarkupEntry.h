// ANX issue entries: an issue entry (MarkupEntry) with its fields, its
// comments (EntryComment) and its views (EntryView). Elements are tied to
// an entry by component type; type 1 marks the highlighted elements, and
// those tied to a view as well are that view's selection.
//
// An entry deletes its comments and views with itself, a view its capture
// data. Driven by the host's thread.

#ifndef HOST_ANX_MARKUPENTRY_H_
#define HOST_ANX_MARKUPENTRY_H_

#include <unordered_map>

#include "host/ANX/Tags.h"
#include "host/MDL/Project.h"
#include "host/OV/Guid.h"
#include "host/OV/HashTable.h"
#include "host/OV/Optional.h"
#include "host/OV/Time.h"
#include "host/OV/UniString.h"
#include "host/STW/Object.h"
#include "host/VDK/Capture.h"

namespace ANX {

class MarkupEntrySet;

// The component type of highlighted elements.
inline constexpr int kHighlightedComponentType = 1;

using ElementSet = OV::HashSet<STW::ConstRef<MDL::GeneralElem>>;

class EntryView : public STW::Object {
 public:
  EntryView(const OV::Guid& guid, const STW::Ref<VDK::CaptureData>& capture)
      : guid_(guid), capture_(capture) {}
  ~EntryView() override;

  const OV::Guid& GetGuid() const { return guid_; }
  // The elements tied to this view with the component type.
  ElementSet GetElementsByComponentType(int type) const;
  // Empty when the view was stored without a capture.
  const STW::Ref<VDK::CaptureData>& GetCaptureDataOfEntryView() const {
    return capture_;
  }

  void AddElement(int type, const STW::ConstRef<MDL::GeneralElem>& element);
  // Makes room for count more elements of the type.
  void ReserveElements(int type, size_t count);
  void RemoveElements(const ElementSet& elements);

 private:
  OV::Guid guid_;
  STW::Ref<VDK::CaptureData> capture_;  // owned: deleted with the view
  std::unordered_map<int, ElementSet> elements_;
};

class EntryComment : public STW::Object {
 public:
  EntryComment(const OV::Guid& idForBCF, const OV::Guid& authorGuid,
               const OV::UniString& author, const OV::UniString& text,
               int status, OVTime creationTime)
      : id_for_bcf_(idForBCF), author_guid_(authorGuid), author_(author),
        text_(text), status_(status), creation_time_(creationTime) {}

  const OV::Guid& GetIdForBCF() const { return id_for_bcf_; }
  const OV::UniString& GetText() const { return text_; }
  // The author's name.
  const OV::UniString& GetAuthor() const { return author_; }
  const OV::Guid& GetAuthorGuid() const { return author_guid_; }
  int GetStatus() const { return status_; }
  OVTime GetCreationTime() const { return creation_time_; }
  // May be empty.
  const STW::Ref<EntryView>& GetEntryView() const { return view_; }
  void SetEntryView(const STW::Ref<EntryView>& view) { view_ = view; }

 private:
  OV::Guid id_for_bcf_;
  OV::Guid author_guid_;
  OV::UniString author_;
  OV::UniString text_;
  int status_;
  OVTime creation_time_;
  STW::Ref<EntryView> view_;
};

class MarkupEntry : public STW::Object {
 public:
  MarkupEntry(const STW::Ref<MarkupEntrySet>& set, const OV::UniString& name);
  ~MarkupEntry() override;

  const STW::Ref<MarkupEntrySet>& GetSet() const { return set_; }

  // The entry's own Guid, given when it is made.
  const OV::Guid& GetGuid() const { return guid_; }
  void SetGuid(const OV::Guid& guid) { guid_ = guid; }
  // The id under which the entry is exchanged: its external id when it has
  // one (an entry that came from another tool), else its own Guid.
  const OV::Guid& GetIdForBCF() const {
    return external_id_.IsNull() ? guid_ : external_id_;
  }
  const OV::Guid& GetExternalId() const { return external_id_; }
  void SetExternalId(const OV::Guid& id) { external_id_ = id; }

  const OV::UniString& GetName() const { return name_; }
  void SetName(const OV::UniString& name) { name_ = name; }
  const OV::UniString& GetDescription() const { return description_; }
  void SetDescription(const OV::UniString& text) { description_ = text; }
  const OV::UniString& GetStage() const { return stage_; }
  void SetStage(const OV::UniString& stage) { stage_ = stage; }

  const OV::UniString& GetCreatorFullName() const { return creator_name_; }
  const OV::Guid& GetCreatorGuid() const { return creator_guid_; }
  void SetCreator(const OV::Guid& user, const OV::UniString& name) {
    creator_guid_ = user;
    creator_name_ = name;
  }
  const OV::UniString& GetLastModifierFullName() const {
    return modifier_name_;
  }
  const OV::Guid& GetLastModifierGuid() const { return modifier_guid_; }
  void SetLastModifier(const OV::Guid& user, const OV::UniString& name) {
    modifier_guid_ = user;
    modifier_name_ = name;
  }

  // The responsible people's names joined by ";".
  OV::UniString GetResponsiblesAsString() const;
  const OV::Array<OV::UniString>& GetResponsibles() const {
    return responsibles_;
  }
  void AddResponsible(const OV::UniString& name);
  void RemoveResponsibles() { responsibles_.Clear(); }
  // Splits text at every separator, trims each name and adds those that
  // are not empty (once each).
  void SetResponsiblesFromString(const OV::UniString& text,
                                 const OV::UniString& separator);

  OVTime GetCreationTime() const { return creation_time_; }
  void SetCreationTime(OVTime time) { creation_time_ = time; }
  OVTime GetModificationTime() const { return modification_time_; }
  void SetModificationTime(OVTime time) { modification_time_ = time; }
  const OV::Optional<OVTime>& GetDueDate() const { return due_date_; }
  void SetDueDate(const OV::Optional<OVTime>& date) { due_date_ = date; }

  // Empty when the entry has none.
  const STW::Ref<TagValue>& GetType() const { return type_; }
  void SetType(const STW::Ref<TagValue>& value) { type_ = value; }
  const STW::Ref<TagValue>& GetStatus() const { return status_; }
  void SetStatus(const STW::Ref<TagValue>& value) { status_ = value; }
  const STW::Ref<TagValue>& GetPriority() const { return priority_; }
  void SetPriority(const STW::Ref<TagValue>& value) { priority_ = value; }

  const OV::HashSet<OV::UniString>& GetLabels() const { return labels_; }
  void RemoveLabels() { labels_.Clear(); }
  void AddLabel(const OV::UniString& label) { labels_.Add(label); }

  const OV::Array<OV::UniString>& GetReferenceLinks() const { return links_; }
  void SetReferenceLinks(const OV::Array<OV::UniString>& links) {
    links_ = links;
  }

  // May be empty or name a deleted entry.
  const STW::Ref<MarkupEntry>& GetParentEntry() const { return parent_; }
  void SetParentEntry(const STW::Ref<MarkupEntry>& parent) { parent_ = parent; }

  const STW::RefList<EntryComment>& GetCommentList() const { return comments_; }
  bool ContainsCommentGuid(const OV::Guid& guid) const {
    return comment_guids_.Contains(guid);
  }
  // Adds a comment stored under guid; the entry owns it.
  static STW::Ref<EntryComment> AddComment(
      const STW::Ref<MarkupEntry>& entry, const OV::Guid& authorGuid,
      const OV::UniString& text, int status, const OV::UniString& topic,
      const OV::Guid& guid, const OV::UniString& authorName, OVTime time);

  const STW::RefList<EntryView>& GetEntryViews() const { return views_; }
  // Adds a view; the entry owns it and its capture data.
  STW::Ref<EntryView> AddEntryView(const OV::Guid& guid,
                                   const STW::Ref<VDK::CaptureData>& capture);
  // Deletes the view (with its capture data); its elements stay tied to
  // the entry, comments that showed it lose it.
  void RemoveEntryView(const STW::Ref<EntryView>& view);

  // The elements tied to the entry with the component type (in the order
  // they were tied).
  ElementSet GetElementsByComponentType(int type) const;
  // Every element tied to the entry, whatever its type.
  ElementSet GetRelatedElements() const;
  // Elements the entry names that are not in the model any more.
  const ElementSet& GetElementsOutOfModel() const { return out_of_model_; }
  void SetElementsOutOfModel(const ElementSet& elements) {
    out_of_model_ = elements;
  }

  // Ties element to the entry with the type (and to view when given).
  void AttachElement(int type, const STW::ConstRef<MDL::GeneralElem>& element,
                     const STW::Ref<EntryView>& view);
  // Makes room for count more elements of the type (on view too, when
  // given), before that many are attached.
  void ReserveElements(int type, size_t count, const STW::Ref<EntryView>& view);
  // Unties the elements from the entry and all its views.
  void DetachElements(const ElementSet& elements);

 private:
  STW::Ref<MarkupEntrySet> set_;
  OV::Guid guid_;
  OV::Guid external_id_;
  OV::UniString name_;
  OV::UniString description_;
  OV::UniString stage_;
  OV::Guid creator_guid_;
  OV::UniString creator_name_;
  OV::Guid modifier_guid_;
  OV::UniString modifier_name_;
  OV::Array<OV::UniString> responsibles_;
  OVTime creation_time_ = 0;
  OVTime modification_time_ = 0;
  OV::Optional<OVTime> due_date_;
  STW::Ref<TagValue> type_;
  STW::Ref<TagValue> status_;
  STW::Ref<TagValue> priority_;
  OV::HashSet<OV::UniString> labels_;
  OV::Array<OV::UniString> links_;
  STW::Ref<MarkupEntry> parent_;
  STW::RefList<EntryComment> comments_;  // owned
  OV::HashSet<OV::Guid> comment_guids_;
  STW::RefList<EntryView> views_;  // owned
  std::unordered_map<int, ElementSet> elements_;
  ElementSet out_of_model_;
};

}  // namespace ANX

#endif  // HOST_ANX_MARKUPENTRY_H_
