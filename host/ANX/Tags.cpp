/*
 * Creates tag sets and their values in the STW database and deletes them there by id when their
 * holder is destroyed. AddTag runs a text lookup before creating anything, so a set gains no
 * second live value with the same text. AddValues goes through AddTag for each value.
 */
#include "host/ANX/Tags.h"

namespace ANX {

TagSet::~TagSet() {
  for (const STW::Ref<TagValue>& value : values_) {
    STW::GetDatabase().Delete(value.GetId());
  }
}

STW::Ref<TagValue> TagSet::GetTagValueByString(
    const OV::UniString& text) const {
  for (const STW::Ref<TagValue>& value : values_) {
    // Exists comes first because the value is dereferenced next. Entries that no longer exist are
    // passed over, so AddTag can add their text again.
    if (value.Exists() && value->GetValue() == text) return value;
  }
  return STW::Ref<TagValue>();
}

bool TagSet::AddTag(const OV::UniString& text, const STW::Ref<TagSet>& tagSet) {
  TagSet* set = tagSet.Get();
  if (set == nullptr) return false;
  if (set->GetTagValueByString(text).Exists()) return true;
  STW::Ref<TagValue> value = STW::GetDatabase().Create<TagValue>(text);
  value->SetOwnerUser(set->GetOwnerUser());
  set->values_.Push(value);
  return true;
}

void TagSet::AddValues(const STW::Ref<TagSet>& tagSet,
                       const OV::Array<TagValue>& values) {
  for (const TagValue& value : values) AddTag(value.GetValue(), tagSet);
}

TagSetContainer::TagSetContainer()
    : type_(STW::GetDatabase().Create<TagSet>(OV::UniString("Type"))),
      status_(STW::GetDatabase().Create<TagSet>(OV::UniString("Status"))),
      priority_(STW::GetDatabase().Create<TagSet>(OV::UniString("Priority"))) {}

TagSetContainer::~TagSetContainer() {
  STW::GetDatabase().Delete(type_.GetId());
  STW::GetDatabase().Delete(status_.GetId());
  STW::GetDatabase().Delete(priority_.GetId());
}

}  // namespace ANX
