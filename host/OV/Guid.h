// OV::Guid: the host's 128-bit identifier, read from and written as
// 8-4-4-4-12 hexadecimal text. OV::NULLGuid is the nil value.
//
// A plain value. Generate may be called from any thread.

#ifndef HOST_OV_GUID_H_
#define HOST_OV_GUID_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "host/OV/UniString.h"

namespace OV {

class Guid {
 public:
  constexpr Guid() = default;
  // Reads 32 hexadecimal digits of either case in the 8-4-4-4-12 layout
  // (hyphens where they stand there, or none at all); any other text
  // gives the nil Guid.
  explicit Guid(const char* text);
  explicit Guid(const UniString& text);
  explicit Guid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

  // A new random (version 4) Guid.
  static Guid Generate();

  // The 8-4-4-4-12 text with upper-case digits.
  UniString ToString() const;

  // -1, 0 or 1: the order of the bytes, first byte most significant.
  int Compare(const Guid& other) const;

  bool IsNull() const;
  const std::array<uint8_t, 16>& GetBytes() const { return bytes_; }

  friend bool operator==(const Guid& a, const Guid& b) {
    return std::memcmp(a.bytes_.data(), b.bytes_.data(), 16) == 0;
  }
  friend bool operator!=(const Guid& a, const Guid& b) { return !(a == b); }

 private:
  std::array<uint8_t, 16> bytes_{};
};

inline constexpr Guid NULLGuid{};

}  // namespace OV

// The two halves of the number mixed: a few multiplications instead of
// one step per byte.
template <>
struct std::hash<OV::Guid> {
  size_t operator()(const OV::Guid& guid) const noexcept {
    uint64_t high = 0;
    uint64_t low = 0;
    std::memcpy(&high, guid.GetBytes().data(), 8);
    std::memcpy(&low, guid.GetBytes().data() + 8, 8);
    uint64_t h = (high ^ (low * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<size_t>(h);
  }
};

#endif  // HOST_OV_GUID_H_
