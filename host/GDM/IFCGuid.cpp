/*
 * Converts between 16 bytes, most significant first, and 22 digits of six bits each. Both text
 * constructors parse into a local array and copy it only on success, so rejected text leaves the
 * value null. ToString produces the form that Parse reads.
 */
#include "host/GDM/IFCGuid.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace GDM {

namespace {

constexpr char kAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// The value of every character below 128 in the alphabet; 0xFF for one
// outside it.
struct AlphabetTable {
  uint8_t value[128];
  constexpr AlphabetTable() : value() {
    for (uint8_t& v : value) v = 0xFF;
    for (int i = 0; i < 64; ++i) {
      value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i);
    }
  }
};
constexpr AlphabetTable kValues;

template <class Text>
bool Parse(const Text& text, std::array<uint8_t, 16>& out) {
  if (text.size() != 22) return false;
  // 2 + 21 * 6 = 128 bits, most significant first: the first character
  // gives 2 bits, each further one 6. Characters 0 to 10 make the top 62
  // bits, 11 straddles the halves, 12 to 21 make the low 60 bits.
  uint8_t digits[22];
  uint8_t bad = 0;
  for (size_t i = 0; i < 22; ++i) {
    // The unsigned conversion keeps a negative char from indexing before the table; units of 128
    // and above count as bad digits.
    const auto unit =
        static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i]);
    const uint8_t digit = unit < 128 ? kValues.value[unit] : 0xFF;
    // Valid digits are at most 63, so only 0xFF can set the top bit. One test after the loop thus
    // covers all 22 characters.
    bad |= digit;
    digits[i] = digit;
  }
  if ((bad & 0x80) != 0 || digits[0] > 3) return false;
  uint64_t top = 0;
  for (size_t i = 0; i < 11; ++i) top = (top << 6) | digits[i];
  uint64_t bottom = 0;
  for (size_t i = 12; i < 22; ++i) bottom = (bottom << 6) | digits[i];
  // The twelfth digit is split: its upper two bits end the high half and its lower four start the
  // low half. For 45 (binary 101101), high ends in 2 and low begins with 13.
  const uint64_t high = (top << 2) | (digits[11] >> 4);
  const uint64_t low = (static_cast<uint64_t>(digits[11] & 0x0F) << 60) | bottom;
  for (int i = 0; i < 8; ++i) {
    out[i] = static_cast<uint8_t>(high >> (56 - 8 * i));
    out[8 + i] = static_cast<uint8_t>(low >> (56 - 8 * i));
  }
  return true;
}

}  // namespace

IFCGuid::IFCGuid(const OV::UniString& text) {
  std::array<uint8_t, 16> bytes{};
  if (Parse(text.GetUnits(), bytes)) bytes_ = bytes;
}

IFCGuid::IFCGuid(const char* text) {
  std::array<uint8_t, 16> bytes{};
  if (text != nullptr && Parse(std::string_view(text), bytes)) bytes_ = bytes;
}

IFCGuid::IFCGuid(const OV::Guid& guid) : bytes_(guid.GetBytes()) {}

bool IFCGuid::IsNull() const { return ToOVGuid().IsNull(); }

OV::UniString IFCGuid::ToString() const {
  if (IsNull()) return OV::UniString();
  unsigned __int128 value = 0;
  for (uint8_t b : bytes_) value = (value << 8) | b;
  // Digits are taken from the low end, so the text fills from right to left. The first character
  // is left with the top two bits, hence 0 to 3.
  std::string text(22, '0');
  for (int i = 21; i >= 0; --i) {
    text[i] = kAlphabet[static_cast<unsigned>(value & 0x3F)];
    value >>= 6;
  }
  return OV::UniString(text);
}

}  // namespace GDM
