#include "host/GDM/IFCGuid.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace GDM {

namespace {

constexpr char kAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

int AlphabetValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c - 'A') + 10;
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a') + 36;
  if (c == '_') return 62;
  if (c == '$') return 63;
  return -1;
}

template <class Text>
bool Parse(const Text& text, std::array<uint8_t, 16>& out) {
  if (text.size() != 22) return false;
  // 2 + 21 * 6 = 128 bits, most significant first.
  unsigned __int128 value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int digit =
        AlphabetValue(static_cast<char32_t>(
            static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i])));
    if (digit < 0 || (i == 0 && digit > 3)) return false;
    value = (value << 6) | static_cast<unsigned>(digit);
  }
  for (int i = 15; i >= 0; --i) {
    out[i] = static_cast<uint8_t>(value & 0xFF);
    value >>= 8;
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
