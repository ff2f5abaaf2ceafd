/*
 * Holds what an issue entry owns and which elements are tied to it. Elements are kept twice, by
 * component type: in the entry and, for those tied to a view, in that view as well, so attaching,
 * reserving and detaching on the entry pass the call on to the views concerned. Comments, views
 * and captures live in the STW database and are held by reference; destructors delete them there
 * by id, from entry to view to capture.
 */
#include "host/ANX/MarkupEntry.h"

namespace ANX {

// The capture goes with the view, so two views must not share one.
EntryView::~EntryView() { STW::GetDatabase().Delete(capture_.GetId()); }

// Looks up with find, so asking for an unknown type adds no empty set; the caller gets a copy.
ElementSet EntryView::GetElementsByComponentType(int type) const {
  auto it = elements_.find(type);
  return it == elements_.end() ? ElementSet() : it->second;
}

void EntryView::AddElement(int type,
                           const STW::ConstRef<MDL::GeneralElem>& element) {
  elements_[type].Add(element);
}

void EntryView::ReserveElements(int type, size_t count) {
  ElementSet& set = elements_[type];
  // Reserve is given a total, not an increment: 3 elements held and a count of 5 ask for 8.
  set.Reserve(set.GetSize() + count);
}

void EntryView::RemoveElements(const ElementSet& elements) {
  for (auto& [type, set] : elements_) set.DeleteAll(elements);
}

MarkupEntry::MarkupEntry(const STW::Ref<MarkupEntrySet>& set,
                         const OV::UniString& name)
    : set_(set), name_(name) {}

// Comments are deleted before the views they may refer to; each view then deletes its own capture.
MarkupEntry::~MarkupEntry() {
  for (const STW::Ref<EntryComment>& comment : comments_) {
    STW::GetDatabase().Delete(comment.GetId());
  }
  for (const STW::Ref<EntryView>& view : views_) {
    STW::GetDatabase().Delete(view.GetId());
  }
}

// A name that itself contains ";" cannot be told from two names in the result.
OV::UniString MarkupEntry::GetResponsiblesAsString() const {
  OV::UniString joined;
  for (size_t i = 0; i < responsibles_.GetSize(); ++i) {
    if (i > 0) joined += OV::UniString(";");
    joined += responsibles_[i];
  }
  return joined;
}

void MarkupEntry::AddResponsible(const OV::UniString& name) {
  if (!name.IsEmpty() && !responsibles_.Contains(name)) responsibles_.Push(name);
}

// Adds to the names already held; call RemoveResponsibles first to replace them.
void MarkupEntry::SetResponsiblesFromString(const OV::UniString& text,
                                            const OV::UniString& separator) {
  const std::u16string& units = text.GetUnits();
  const std::u16string& sep = separator.GetUnits();
  // An empty separator would be found at start each time without moving on, and the loop below
  // would never end.
  if (sep.empty()) {
    AddResponsible(text.Trimmed());
    return;
  }
  size_t start = 0;
  while (true) {
    // With ";" the text "Ann; Bob;" gives "Ann" (0 to 3), then " Bob" (4 to 8), trimmed, then an
    // empty piece at 9, which AddResponsible drops before the loop ends.
    const size_t at = units.find(sep, start);
    const size_t end = at == std::u16string::npos ? units.size() : at;
    AddResponsible(OV::UniString(units.substr(start, end - start)).Trimmed());
    if (at == std::u16string::npos) break;
    start = at + sep.size();
  }
}

STW::Ref<EntryComment> MarkupEntry::AddComment(
    const STW::Ref<MarkupEntry>& entry, const OV::Guid& authorGuid,
    const OV::UniString& text, int status, const OV::UniString& /*topic*/,
    const OV::Guid& guid, const OV::UniString& authorName, OVTime time) {
  MarkupEntry& target = *entry;
  STW::Ref<EntryComment> comment = STW::GetDatabase().Create<EntryComment>(
      guid, authorGuid, authorName, text, status, time);
  comment->SetOwnerUser(target.GetOwnerUser());
  target.comments_.Push(comment);
  // Kept in step with comments_, so that ContainsCommentGuid need not walk the list.
  target.comment_guids_.Add(guid);
  return comment;
}

STW::Ref<EntryView> MarkupEntry::AddEntryView(
    const OV::Guid& guid, const STW::Ref<VDK::CaptureData>& capture) {
  STW::Ref<EntryView> view =
      STW::GetDatabase().Create<EntryView>(guid, capture);
  view->SetOwnerUser(GetOwnerUser());
  views_.Push(view);
  return view;
}

void MarkupEntry::RemoveEntryView(const STW::Ref<EntryView>& view) {
  for (size_t i = 0; i < views_.GetSize(); ++i) {
    if (views_[i] == view) {
      views_.DeleteAt(i);
      // AddEntryView lists a view once, so the first match is enough.
      break;
    }
  }
  for (const STW::Ref<EntryComment>& comment : comments_) {
    if (comment.Exists() && comment->GetEntryView() == view) {
      comment->SetEntryView(STW::Ref<EntryView>());
    }
  }
  STW::GetDatabase().Delete(view.GetId());
}

ElementSet MarkupEntry::GetElementsByComponentType(int type) const {
  auto it = elements_.find(type);
  return it == elements_.end() ? ElementSet() : it->second;
}

// An element tied under several types appears once, since the result is a set.
ElementSet MarkupEntry::GetRelatedElements() const {
  ElementSet all;
  for (const auto& [type, set] : elements_) {
    for (const STW::ConstRef<MDL::GeneralElem>& element : set) all.Add(element);
  }
  return all;
}

void MarkupEntry::AttachElement(int type,
                                const STW::ConstRef<MDL::GeneralElem>& element,
                                const STW::Ref<EntryView>& view) {
  elements_[type].Add(element);
  // The entry's own set always gets the element, so what is attached here to a view is also found
  // through the entry.
  if (EntryView* target = view.Get()) target->AddElement(type, element);
}

void MarkupEntry::ReserveElements(int type, size_t count,
                                  const STW::Ref<EntryView>& view) {
  ElementSet& set = elements_[type];
  set.Reserve(set.GetSize() + count);
  if (EntryView* target = view.Get()) target->ReserveElements(type, count);
}

void MarkupEntry::DetachElements(const ElementSet& elements) {
  for (auto& [type, set] : elements_) set.DeleteAll(elements);
  for (const STW::Ref<EntryView>& view : views_) {
    if (EntryView* target = view.Get()) target->RemoveElements(elements);
  }
}

}  // namespace ANX
