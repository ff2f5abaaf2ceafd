// Guid: the 128-bit identifier of every BCF object of every version, with
// its canonical 8-4-4-4-12 text and its 22-character IFC text.
//
// A Guid is a plain value; all functions here are pure and may be called
// from any number of threads at once.

#ifndef BCF_COMMON_GUID_H_
#define BCF_COMMON_GUID_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace bcfcommon {

// Read as one 128-bit number V, low holds bits 63..0 and high bits 127..64.
// The canonical text is V in hexadecimal, most significant digit first, so
// high holds its first 16 digits. Nil (both halves 0) stands for "no id".
struct Guid {
  uint64_t low = 0;   // last 16 hex digits of the canonical text
  uint64_t high = 0;  // first 16 hex digits

  constexpr Guid() = default;
  constexpr Guid(uint64_t low_half, uint64_t high_half)
      : low(low_half), high(high_half) {}
  Guid(const Guid&) = default;
  Guid& operator=(const Guid&) = default;

  constexpr bool IsNil() const { return low == 0 && high == 0; }

  friend constexpr bool operator==(const Guid& a, const Guid& b) {
    return a.low == b.low && a.high == b.high;
  }
  friend constexpr bool operator!=(const Guid& a, const Guid& b) {
    return !(a == b);
  }
  // The order of the 128-bit numbers, which is the order of the lower-case
  // canonical texts compared character by character.
  friend constexpr bool operator<(const Guid& a, const Guid& b) {
    return a.high < b.high || (a.high == b.high && a.low < b.low);
  }
};

// Reads the canonical form (36 characters: 32 hex digits of either case,
// hyphens skipped wherever they stand) or the IFC form (22 characters of
// the IFC alphabet). Any other text gives nil. Never throws.
Guid ParseGuid(const std::string& text);

// Same as above; a null pointer gives nil.
Guid ParseGuid(const char* text);

// The canonical 36-character text, digits a-f in lower case unless
// upperCase is set.
std::string FormatGuid(const Guid& guid, bool upperCase);

// The 22-character IFC base64 text; its first character is one of 0..3.
std::string FormatIfcGuid(const Guid& guid);

// Assigns value to member and returns true unless value is nil.
bool SetGuidIfNotNil(Guid& member, const Guid& value);

// Turns 32 hex digits into the 8-4-4-4-12 form in place and parses it.
// Throws std::out_of_range for a text shorter than 20 characters.
Guid GuidFromDigest(std::string& hexText);

// The Guid hash: FNV-1a over each half's bytes, combined.
size_t HashGuid(const Guid& guid);

}  // namespace bcfcommon

template <>
struct std::hash<bcfcommon::Guid> {
  size_t operator()(const bcfcommon::Guid& guid) const noexcept {
    return bcfcommon::HashGuid(guid);
  }
};

#endif  // BCF_COMMON_GUID_H_
