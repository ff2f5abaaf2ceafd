#include "bcf/common/Guid.h"

#include <array>
#include <cstring>
#include <string_view>

namespace bcfcommon {

namespace {

constexpr char kIfcAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// The formatter's copy of the alphabet, built once on first use.
const std::string& IfcAlphabet() {
  static const std::string alphabet(kIfcAlphabet, 64);
  return alphabet;
}

// The value of each byte in the IFC alphabet and in hexadecimal, -1 for
// bytes outside them: components carry thousands of IFC texts, so each
// character is looked up in a table rather than searched for.
struct DigitTables {
  int8_t ifc[256];
  int8_t hex[256];
  constexpr DigitTables() : ifc(), hex() {
    for (int i = 0; i < 256; ++i) {
      ifc[i] = -1;
      hex[i] = -1;
    }
    for (int i = 0; i < 64; ++i) {
      ifc[static_cast<unsigned char>(kIfcAlphabet[i])] = static_cast<int8_t>(i);
    }
    for (int i = 0; i < 10; ++i) hex['0' + i] = static_cast<int8_t>(i);
    for (int i = 0; i < 6; ++i) {
      hex['a' + i] = static_cast<int8_t>(10 + i);
      hex['A' + i] = static_cast<int8_t>(10 + i);
    }
  }
};

constexpr DigitTables kDigits;

int IfcValue(char c) { return kDigits.ifc[static_cast<unsigned char>(c)]; }

int HexValue(char c) { return kDigits.hex[static_cast<unsigned char>(c)]; }

// The value of text[first, first + count) in the IFC alphabet, six bits
// per character; negative (a sign bit set) when a character is outside it.
int64_t IfcDigits(const char* text, int first, int count, uint64_t& value) {
  int64_t invalid = 0;
  for (int i = first; i < first + count; ++i) {
    const int digit = IfcValue(text[i]);
    invalid |= digit;
    value = (value << 6) | static_cast<uint64_t>(digit & 0x3F);
  }
  return invalid;
}

Guid ParseIfc(const char* text) {
  // The 22 characters carry 132 bits of which the top four fall off, so
  // the first character adds only its two low bits. The number is read in
  // three independent parts, the first eleven characters (62 bits), the
  // twelfth (6 bits) and the last ten (60 bits), rather than as one
  // 128-bit shift per character: components carry these texts by the
  // hundred thousand.
  uint64_t head = 0;
  uint64_t middle = 0;
  uint64_t tail = 0;
  int64_t invalid = IfcDigits(text, 0, 11, head);
  invalid |= IfcDigits(text, 11, 1, middle);
  invalid |= IfcDigits(text, 12, 10, tail);
  if (invalid < 0) return Guid();
  head &= (uint64_t{1} << 62) - 1;
  const uint64_t low = tail | (middle << 60);
  const uint64_t high = (head << 2) | (middle >> 4);
  return Guid(low, high);
}

Guid ParseCanonical(const char* text, size_t size) {
  uint64_t high = 0;
  uint64_t low = 0;
  int digit = 0;
  for (const char c : std::string_view(text, size)) {
    if (c == '-') continue;
    int value = HexValue(c);
    if (value < 0) return Guid();
    if (digit < 16) {
      high |= static_cast<uint64_t>(value) << (60 - 4 * digit);
    } else if (digit < 32) {
      low |= static_cast<uint64_t>(value) << (60 - 4 * (digit - 16));
    }
    // Digits past the 32nd (a text with fewer than four hyphens) are dropped.
    ++digit;
  }
  return Guid(low, high);
}

uint64_t Fnv1a(uint64_t half) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (int i = 0; i < 8; ++i) {
    h ^= (half >> (8 * i)) & 0xFF;
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Attributes hand their texts over as C strings: they are parsed where
// they stand, not copied first.
Guid ParseGuidText(const char* text, size_t size) {
  if (size == 22) return ParseIfc(text);
  if (size == 36) return ParseCanonical(text, size);
  return Guid();
}

}  // namespace

Guid ParseGuid(const std::string& text) {
  return ParseGuidText(text.data(), text.size());
}

Guid ParseGuid(const char* text) {
  if (text == nullptr) return Guid();
  return ParseGuidText(text, std::strlen(text));
}

std::string FormatGuid(const Guid& guid, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::array<char, 36> out;
  int pos = 0;
  for (int k = 0; k < 32; ++k) {
    if (k == 8 || k == 12 || k == 16 || k == 20) out[pos++] = '-';
    uint64_t half = k < 16 ? guid.high : guid.low;
    int shift = 60 - 4 * (k % 16);
    out[pos++] = digits[(half >> shift) & 0xF];
  }
  return std::string(out.data(), out.size());
}

std::string FormatIfcGuid(const Guid& guid) {
  const std::string& alphabet = IfcAlphabet();
  std::array<char, 22> out;
  // Character i carries bits 6*(21-i)+5 .. 6*(21-i) of the 128-bit number.
  for (int i = 0; i < 22; ++i) {
    int shift = 6 * (21 - i);
    uint64_t value;
    if (shift >= 64) {
      value = guid.high >> (shift - 64);
    } else if (shift > 58) {
      value = (guid.low >> shift) | (guid.high << (64 - shift));
    } else {
      value = guid.low >> shift;
    }
    out[i] = alphabet[value & 0x3F];
  }
  return std::string(out.data(), out.size());
}

bool SetGuidIfNotNil(Guid& member, const Guid& value) {
  if (value.IsNil()) return false;
  member = value;
  return true;
}

Guid GuidFromDigest(std::string& hexText) {
  hexText.insert(20, 1, '-');
  hexText.insert(16, 1, '-');
  hexText.insert(12, 1, '-');
  hexText.insert(8, 1, '-');
  return ParseGuid(hexText);
}

size_t HashGuid(const Guid& guid) {
  uint64_t seed = Fnv1a(guid.low);
  uint64_t value = Fnv1a(guid.high);
  return static_cast<size_t>(seed ^
                             (value + 0x9e3779b9ULL + (seed << 6) + (seed >> 2)));
}

}  // namespace bcfcommon
