// ANX entry sets: the issue entries of one project, with the project's
// tag-set container and the editability checker that answers the current
// user's rights (Cowork project or not, permissions, Cowork user id).
//
// The set deletes its entries and its container with itself. Driven by
// the host's thread.

#ifndef HOST_ANX_MARKUPENTRYSET_H_
#define HOST_ANX_MARKUPENTRYSET_H_

#include <memory>

#include "host/ANX/MarkupEntry.h"
#include "host/ANX/Tags.h"
#include "host/CWK/Collaboration.h"
#include "host/MDL/Project.h"
#include "host/STW/Object.h"

namespace ANX {

class ICoworkHelper {
 public:
  virtual ~ICoworkHelper() = default;
  // True when the project is shared through Cowork.
  virtual bool IsCoworkProject() const = 0;
};

class IMarkupEditabilityChecker {
 public:
  virtual ~IMarkupEditabilityChecker() = default;
  // Never null for the host's checkers.
  virtual const ICoworkHelper* GetCoworkHelper() const = 0;
  // True when the current user holds every permission of the list; flags
  // 0 asks without prompting.
  virtual bool CWKUserHasPermissions(const CWK::PermissionList& permissions,
                                     int flags) const = 0;
  virtual CWK::UserParams GetCWKUserParams() const = 0;
};

// The permissions that an issue operation needs (operation 26: editing
// the tag sets of a project).
CWK::PermissionList GetIssueOperationPermissions(int operation);

// The host's checker, configured by its owner.
class MarkupEditabilityChecker : public IMarkupEditabilityChecker,
                                 public ICoworkHelper {
 public:
  const ICoworkHelper* GetCoworkHelper() const override { return this; }
  bool CWKUserHasPermissions(const CWK::PermissionList& permissions,
                             int flags) const override;
  CWK::UserParams GetCWKUserParams() const override { return params_; }
  bool IsCoworkProject() const override { return cowork_; }

  void SetCoworkProject(bool cowork) { cowork_ = cowork; }
  void SetGrantedPermissions(const CWK::PermissionList& granted) {
    granted_ = granted;
  }
  void SetCoworkUserId(short user) { params_.userId = user; }

 private:
  bool cowork_ = false;
  CWK::PermissionList granted_;
  CWK::UserParams params_;
};

class MarkupEntrySet : public STW::Object {
 public:
  explicit MarkupEntrySet(const STW::ConstRef<MDL::Project>& project)
      : project_(project) {}
  ~MarkupEntrySet() override;

  // Makes the entry set of project (which must have none yet).
  static STW::Ref<MarkupEntrySet> Create(const STW::Ref<MDL::Project>& project);
  // The entry set of a project, or of an entry; empty when there is none.
  static STW::Ref<MarkupEntrySet> Get(const STW::ConstRef<MDL::Project>& project);
  static STW::Ref<MarkupEntrySet> GetEntrySet(
      const STW::ConstRef<MarkupEntry>& entry);

  const STW::ConstRef<MDL::Project>& GetProject() const { return project_; }

  // The entries that exist, in the order they were made.
  STW::RefList<MarkupEntry> GetEntries() const;
  // A new entry of the set, owned by owner.
  static STW::Ref<MarkupEntry> CreateEntry(const STW::Ref<MarkupEntrySet>& set,
                                           const OV::UniString& name,
                                           const OV::Guid& creator,
                                           const OV::UniString& creatorName,
                                           short owner);

  // May be empty.
  const STW::Ref<TagSetContainer>& GetTagSetContainer() const {
    return container_;
  }
  // Takes the container over (deleting the previous one).
  void SetTagSetContainer(const STW::Ref<TagSetContainer>& container);

  // May be null.
  const IMarkupEditabilityChecker* GetMarkupEditabilityChecker() const {
    return checker_.get();
  }
  MarkupEditabilityChecker* GetHostChecker() { return checker_.get(); }
  void SetMarkupEditabilityChecker(
      std::unique_ptr<MarkupEditabilityChecker> checker) {
    checker_ = std::move(checker);
  }

 private:
  STW::ConstRef<MDL::Project> project_;
  STW::RefList<MarkupEntry> entries_;  // owned
  STW::Ref<TagSetContainer> container_;  // owned
  std::unique_ptr<MarkupEditabilityChecker> checker_ =
      std::make_unique<MarkupEditabilityChecker>();
};

// Elements to attach, by component type.
class InPlanElementsByDesiredComponentTypes {
 public:
  explicit InPlanElementsByDesiredComponentTypes(
      const OV::Array<STW::Ref<MDL::GeneralElem>>& elements,
      int componentType = kHighlightedComponentType)
      : elements_(elements), type_(componentType) {}

  const OV::Array<STW::Ref<MDL::GeneralElem>>& GetElements() const {
    return elements_;
  }
  int GetComponentType() const { return type_; }

 private:
  OV::Array<STW::Ref<MDL::GeneralElem>> elements_;
  int type_;
};

// Unties the elements from entry and its views.
void DetachElementsFromEntry(const STW::Ref<MarkupEntry>& entry,
                             const ElementSet& elements,
                             const IMarkupEditabilityChecker* checker);

namespace ElementAttacher {

// Ties the elements to entry with their component type, and to view when
// it is given and withView is set; replace first unties what the entry
// had. 0 on success, nonzero when entry is not in set.
int AttachInPlanElementsByDesiredComponentTypesToEntry(
    const STW::Ref<MarkupEntrySet>& set, const STW::Ref<MarkupEntry>& entry,
    const InPlanElementsByDesiredComponentTypes& elements,
    const STW::Ref<EntryView>& view, bool replace, bool withView);

}  // namespace ElementAttacher

}  // namespace ANX

#endif  // HOST_ANX_MARKUPENTRYSET_H_
