// GDM::IFCGuid: the host's IFC identifier, a 128-bit number written as 22
// characters of the IFC alphabet
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$" (the
// first character carries the top two bits). The default value is null.
//
// A plain value.

#ifndef HOST_GDM_IFCGUID_H_
#define HOST_GDM_IFCGUID_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "host/OV/Guid.h"
#include "host/OV/UniString.h"

namespace GDM {

class IFCGuid {
 public:
  IFCGuid() = default;
  // Reads 22 characters of the IFC alphabet whose first one is 0..3; any
  // other text gives null.
  explicit IFCGuid(const OV::UniString& text);
  explicit IFCGuid(const char* text);
  // The same 128-bit number as the Guid's 8-4-4-4-12 text.
  explicit IFCGuid(const OV::Guid& guid);

  bool IsNull() const;
  OV::Guid ToOVGuid() const { return OV::Guid(bytes_); }
  // The 22-character text (empty for null).
  OV::UniString ToString() const;

  const std::array<uint8_t, 16>& GetBytes() const { return bytes_; }
  friend bool operator==(const IFCGuid& a, const IFCGuid& b) {
    return std::memcmp(a.bytes_.data(), b.bytes_.data(), 16) == 0;
  }
  friend bool operator!=(const IFCGuid& a, const IFCGuid& b) {
    return !(a == b);
  }

 private:
  std::array<uint8_t, 16> bytes_{};  // most significant byte first
};

}  // namespace GDM

template <>
struct std::hash<GDM::IFCGuid> {
  size_t operator()(const GDM::IFCGuid& guid) const noexcept {
    return std::hash<OV::Guid>()(guid.ToOVGuid());
  }
};

#endif  // HOST_GDM_IFCGUID_H_
