// CWK, CWKC and CWKB: the host's team collaboration. A user contact
// answers the user's name; permission identifiers name what a user may do
// in a Cowork project; user parameters carry the Cowork user id.
//
// Contacts are immutable once made and may be shared between threads.

#ifndef HOST_CWK_COLLABORATION_H_
#define HOST_CWK_COLLABORATION_H_

#include "host/OV/Array.h"
#include "host/OV/Guid.h"
#include "host/OV/UniString.h"

namespace CWK {

// One right in a Cowork project.
using PermissionId = int;
using PermissionList = OV::Array<PermissionId>;

// The Cowork identity of the current user.
struct UserParams {
  short userId = 0;
};

}  // namespace CWK

namespace CWKC {
namespace Mailbox {

class UserContact {
 public:
  UserContact(const OV::Guid& guid, const OV::UniString& name)
      : guid_(guid), name_(name) {}
  virtual ~UserContact() = default;

  // The user's full name.
  virtual OV::UniString GetName() const { return name_; }
  const OV::Guid& GetGuid() const { return guid_; }

 private:
  OV::Guid guid_;
  OV::UniString name_;
};

}  // namespace Mailbox
}  // namespace CWKC

#endif  // HOST_CWK_COLLABORATION_H_
