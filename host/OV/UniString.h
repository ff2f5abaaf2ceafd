// OV::UniString: the host's text type, held as UTF-16 code units. Built
// from UTF-8 bytes (character code 0) or from wide text, narrowed again
// with ToCStr. Character code 99 is Latin-1: a character outside it
// narrows to '?'.
//
// A plain value; one object is used by one thread at a time.

#ifndef HOST_OV_UNISTRING_H_
#define HOST_OV_UNISTRING_H_

#include <cstddef>
#include <functional>
#include <string>

namespace OV {

// Character codes of ToCStr and of the narrow constructor.
inline constexpr int CC_UTF8 = 0;
inline constexpr int CC_Latin1 = 99;

class UniString {
 public:
  UniString() = default;
  // Decodes text in the character code (CC_UTF8 or CC_Latin1); an invalid
  // UTF-8 sequence becomes U+FFFD.
  UniString(const char* text, int code = CC_UTF8);
  UniString(const std::string& text, int code = CC_UTF8);
  explicit UniString(const std::u16string& units) : units_(units) {}

  // Wide text (UTF-32 where wchar_t has 32 bits, UTF-16 otherwise).
  static UniString FromWide(const std::wstring& wide);

  // The text in the character code: UTF-8 for CC_UTF8, Latin-1 for
  // CC_Latin1 (characters above U+00FF become '?').
  std::string ToCStr(int code = CC_UTF8) const;
  // Wide text, decoded from the UTF-16 units (surrogate pairs joined).
  std::wstring ToWString() const;

  const std::u16string& GetUnits() const { return units_; }
  size_t GetLength() const { return units_.size(); }
  bool IsEmpty() const { return units_.empty(); }

  // Replaces the content by the printf-formatted text; false (content
  // unchanged) when formatting fails.
  bool CheckedPrintf(const char* format, ...)
      __attribute__((format(printf, 2, 3)));
  // Reads the content (as UTF-8) with scanf's rules; returns the number of
  // fields read (0 for an empty text).
  int CheckedScanf(const char* format, ...) const
      __attribute__((format(scanf, 2, 3)));

  // Replaces every unit from by to; returns how many were replaced.
  size_t ReplaceAll(char16_t from, char16_t to);
  // Replaces the first occurrence of what by with; false when there is
  // none (or what is empty).
  bool ReplaceFirst(const UniString& what, const UniString& with);

  bool BeginsWith(const UniString& prefix) const;
  // A copy without leading and trailing white space.
  UniString Trimmed() const;

  UniString& operator+=(const UniString& other) {
    units_ += other.units_;
    return *this;
  }
  friend UniString operator+(UniString a, const UniString& b) {
    a += b;
    return a;
  }
  friend bool operator==(const UniString& a, const UniString& b) {
    return a.units_ == b.units_;
  }
  friend bool operator!=(const UniString& a, const UniString& b) {
    return !(a == b);
  }
  friend bool operator<(const UniString& a, const UniString& b) {
    return a.units_ < b.units_;
  }

 private:
  std::u16string units_;
};

}  // namespace OV

template <>
struct std::hash<OV::UniString> {
  size_t operator()(const OV::UniString& s) const noexcept {
    return std::hash<std::u16string>()(s.GetUnits());
  }
};

#endif  // HOST_OV_UNISTRING_H_
