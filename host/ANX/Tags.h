// ANX tags: the values an issue entry's type, status and priority take.
// A tag set holds the values of one kind; the tag-set container of an
// entry set holds its three tag sets. A tag value is made by value from
// its text and stored when a tag set takes it.
//
// Driven by the host's thread.

#ifndef HOST_ANX_TAGS_H_
#define HOST_ANX_TAGS_H_

#include "host/OV/Array.h"
#include "host/OV/UniString.h"
#include "host/STW/Object.h"

namespace ANX {

class TagValue : public STW::Object {
 public:
  explicit TagValue(const OV::UniString& value) : value_(value) {}

  const OV::UniString& GetValue() const { return value_; }

 private:
  OV::UniString value_;
};

class TagSet : public STW::Object {
 public:
  explicit TagSet(const OV::UniString& name) : name_(name) {}
  ~TagSet() override;

  const OV::UniString& GetName() const { return name_; }
  const STW::RefList<TagValue>& GetTagValues() const { return values_; }
  // The value with that text; empty when there is none.
  STW::Ref<TagValue> GetTagValueByString(const OV::UniString& text) const;

  // Adds a value of text to tagSet unless it has one; afterwards the value
  // exists. False when tagSet does not exist.
  static bool AddTag(const OV::UniString& text, const STW::Ref<TagSet>& tagSet);
  // Stores a copy of every value whose text tagSet does not hold yet.
  static void AddValues(const STW::Ref<TagSet>& tagSet,
                        const OV::Array<TagValue>& values);

 private:
  OV::UniString name_;
  STW::RefList<TagValue> values_;
};

class TagSetContainer : public STW::Object {
 public:
  // Makes the three tag sets; they are deleted with the container.
  TagSetContainer();
  ~TagSetContainer() override;

  const STW::Ref<TagSet>& GetTypeTagSet() const { return type_; }
  const STW::Ref<TagSet>& GetStatusTagSet() const { return status_; }
  const STW::Ref<TagSet>& GetPriorityTagSet() const { return priority_; }

 private:
  STW::Ref<TagSet> type_;
  STW::Ref<TagSet> status_;
  STW::Ref<TagSet> priority_;
};

}  // namespace ANX

#endif  // HOST_ANX_TAGS_H_
