/*
 * Reads, writes, generates and compares 16-byte identifiers. Both text constructors share one
 * parser and keep the nil value when it fails. Bytes are handled in text order throughout, so
 * Compare orders values as their upper-case texts would sort.
 */
#include "host/OV/Guid.h"

#include <cstring>
#include <mutex>
#include <random>
#include <string>

namespace OV {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexGuid(const std::string& text, std::array<uint8_t, 16>& out) {
  std::string digits;
  if (text.size() == 36) {
    for (size_t i = 0; i < text.size(); ++i) {
      const bool hyphen_place = i == 8 || i == 13 || i == 18 || i == 23;
      // Fails both for a missing hyphen and for one out of place, so exactly 32 characters are
      // left for the digit loop.
      if (hyphen_place != (text[i] == '-')) return false;
      if (!hyphen_place) digits.push_back(text[i]);
    }
  } else if (text.size() == 32) {
    digits = text;
  } else {
    return false;
  }
  for (size_t i = 0; i < 16; ++i) {
    const int high = HexValue(digits[2 * i]);
    const int low = HexValue(digits[2 * i + 1]);
    // The 32-character form arrives here unchecked, so this test rejects its stray characters too.
    // Bytes before the bad one are already written to out, which is why callers pass a local
    // array.
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

}  // namespace

Guid::Guid(const char* text) {
  std::array<uint8_t, 16> bytes{};
  if (text != nullptr && ParseHexGuid(text, bytes)) bytes_ = bytes;
}

Guid::Guid(const UniString& text) {
  std::array<uint8_t, 16> bytes{};
  if (ParseHexGuid(text.ToCStr(CC_UTF8), bytes)) bytes_ = bytes;
}

Guid Guid::Generate() {
  static std::mutex mutex;
  static std::mt19937_64 engine{std::random_device{}()};
  std::array<uint8_t, 16> bytes{};
  {
    // Drawing a number changes the shared engine, so concurrent calls must take turns; the rest
    // works on local bytes.
    std::lock_guard<std::mutex> lock(mutex);
    const uint64_t a = engine();
    const uint64_t b = engine();
    for (int i = 0; i < 8; ++i) {
      bytes[i] = static_cast<uint8_t>(a >> (8 * i));
      bytes[8 + i] = static_cast<uint8_t>(b >> (8 * i));
    }
  }
  // Sets the version and variant bits and keeps the other random ones: 0xA7 becomes 0x47 here, and
  // 0xE5 becomes 0xA5 in byte 8.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  return Guid(bytes);
}

UniString Guid::ToString() const {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kDigits[bytes_[i] >> 4]);
    text.push_back(kDigits[bytes_[i] & 0x0F]);
  }
  return UniString(text);
}

int Guid::Compare(const Guid& other) const {
  for (size_t i = 0; i < 16; ++i) {
    if (bytes_[i] != other.bytes_[i]) {
      return bytes_[i] < other.bytes_[i] ? -1 : 1;
    }
  }
  return 0;
}

bool Guid::IsNull() const {
  uint64_t high = 0;
  uint64_t low = 0;
  // The halves are only tested for zero, so the machine's byte order does not matter.
  std::memcpy(&high, bytes_.data(), 8);
  std::memcpy(&low, bytes_.data() + 8, 8);
  return (high | low) == 0;
}

}  // namespace OV
