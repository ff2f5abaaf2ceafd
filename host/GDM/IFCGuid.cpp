#include "host/GDM/IFCGuid.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace GDM {

namespace {

constexpr char kAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// The value of every character below 128 in the alphabet; -1 for one
// outside it.
struct AlphabetTable {
  int8_t value[128];
  constexpr AlphabetTable() : value() {
    for (int8_t& v : value) v = -1;
    for (int i = 0; i < 64; ++i) {
      value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
  }
};
constexpr AlphabetTable kValues;

int AlphabetValue(char32_t c) {
  return c < 128 ? kValues.value[c] : -1;
}

template <class Text>
bool Parse(const Text& text, std::array<uint8_t, 16>& out) {
  if (text.size() != 22) return false;
  // 2 + 21 * 6 = 128 bits, most significant first.
  unsigned __int128 value = 0;
  for (size_t i = 0; i < 22; ++i) {
    const int digit =
        AlphabetValue(static_cast<char32_t>(
            static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i])));
    if (digit < 0 || (i == 0 && digit > 3)) return false;
    value = (value << 6) | static_cast<unsigned>(digit);
  }
  const uint64_t high = static_cast<uint64_t>(value >> 64);
  const uint64_t low = static_cast<uint64_t>(value);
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
  std::string text(22, '0');
  for (int i = 21; i >= 0; --i) {
    text[i] = kAlphabet[static_cast<unsigned>(value & 0x3F)];
    value >>= 6;
  }
  return OV::UniString(text);
}

}  // namespace GDM
