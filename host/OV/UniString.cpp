/*
 * Converts text between narrow bytes, wide characters and the stored UTF-16 units, and does the
 * formatting, scanning and replacing on top of that. Conversions go through single code points:
 * DecodeUtf8 or NextCodePoint reads one and advances the index, then AppendCodePoint or AppendUtf8
 * writes it in the target form. Malformed input is replaced instead of reported, so the
 * conversions have no error result. Both narrow directions handle a leading ASCII run first, and
 * the slower decoding starts at the first unit beyond it.
 */
#include "host/OV/UniString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace OV {

namespace {

// Code points from 0x10000 up become a surrogate pair carrying 10 bits in each half. U+1F600
// leaves 0xF600 after the subtraction, which gives 0xD83D and 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// The lead byte's high bits tell the sequence length and each later byte carries six bits: U+20AC
// becomes E2 82 AC. Surrogates are not checked for here; NextCodePoint has already replaced them.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Overlong forms,
// surrogates and truncated sequences give U+FFFD and consume one byte.
char32_t DecodeUtf8(const std::string& text, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  size_t length = 0;
  char32_t cp = 0;
  // The smallest code point that needs this length. C0 AF would decode to 0x2F, below 0x80, and is
  // refused as overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  // Tested before the loop, so that text[i + k] stays inside the text.
  if (i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Stepping over the lead byte alone lets decoding resume at the next byte, so a valid
      // character right after a broken sequence is kept.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += length;
  return cp;
}

// The code point at units[i] (a surrogate pair joined); advances i. A lone
// surrogate gives U+FFFD.
char32_t NextCodePoint(const std::u16string& units, size_t& i) {
  const char16_t unit = units[i++];
  // The second unit is consumed only when it completes the pair; otherwise i stays on it and the
  // next call reads it as a character of its own.
  if (unit >= 0xD800 && unit <= 0xDBFF && i < units.size() &&
      units[i] >= 0xDC00 && units[i] <= 0xDFFF) {
    const char32_t low = units[i++];
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
           (low - 0xDC00);
  }
  if (unit >= 0xD800 && unit <= 0xDFFF) return 0xFFFD;
  return unit;
}

bool IsSpace(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' ||
         unit == u'\v' || unit == u'\f';
}

}  // namespace

UniString::UniString(const char* text, int code)
    : UniString(std::string(text != nullptr ? text : ""), code) {}

UniString::UniString(const std::string& text, int code) {
  const size_t size = text.size();
  if (code == CC_Latin1) {
    units_.resize(size);
    for (size_t i = 0; i < size; ++i) {
      units_[i] = static_cast<unsigned char>(text[i]);
    }
    return;
  }
  // ASCII text becomes one unit per byte, made in one go; otherwise the
  // ASCII start is copied and UTF-8 decodes the rest.
  size_t i = 0;
  while (i < size && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  if (i == size) {
    units_ = std::u16string(text.begin(), text.end());
    return;
  }
  // Enough for all cases: a sequence of up to three bytes gives one unit, four bytes give two, and
  // a bad byte gives one.
  units_.reserve(size);
  units_.assign(i, u'\0');
  for (size_t k = 0; k < i; ++k) units_[k] = static_cast<char16_t>(text[k]);
  while (i < size) AppendCodePoint(units_, DecodeUtf8(text, i));
}

UniString UniString::FromWide(const std::wstring& wide) {
  UniString result;
  result.units_.reserve(wide.size());
  if constexpr (sizeof(wchar_t) == 4) {
    for (wchar_t c : wide) {
      char32_t cp = static_cast<char32_t>(c);
      // Values that are no valid code point are replaced before AppendCodePoint, which would
      // otherwise build meaningless units from them.
      if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
      AppendCodePoint(result.units_, cp);
    }
  } else {
    for (wchar_t c : wide) result.units_.push_back(static_cast<char16_t>(c));
  }
  return result;
}

std::string UniString::ToCStr(int code) const {
  std::string out;
  // ASCII units narrow to one byte each in both codes.
  size_t i = 0;
  while (i < units_.size() && units_[i] < 0x80) ++i;
  out.resize(i);
  for (size_t k = 0; k < i; ++k) out[k] = static_cast<char>(units_[k]);
  if (i == units_.size()) return out;
  // Only a starting size, since one unit can grow to three UTF-8 bytes; out still grows as needed.
  out.reserve(units_.size());
  while (i < units_.size()) {
    const char32_t cp = NextCodePoint(units_, i);
    if (code == CC_Latin1) {
      out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
    } else {
      AppendUtf8(out, cp);
    }
  }
  return out;
}

std::wstring UniString::ToWString() const {
  std::wstring out;
  out.reserve(units_.size());
  if constexpr (sizeof(wchar_t) == 4) {
    size_t i = 0;
    while (i < units_.size()) {
      out.push_back(static_cast<wchar_t>(NextCodePoint(units_, i)));
    }
  } else {
    for (char16_t unit : units_) out.push_back(static_cast<wchar_t>(unit));
  }
  return out;
}

bool UniString::CheckedPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // A va_list is used up by the call that reads it, so the measuring pass works on a copy and the
  // writing pass on the original.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed < 0) {
    va_end(args);
    return false;
  }
  // One byte more than needed, for the terminator that vsnprintf writes; the string built from the
  // buffer leaves it out.
  std::vector<char> buffer(static_cast<size_t>(needed) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  *this = UniString(std::string(buffer.data(), static_cast<size_t>(needed)));
  return true;
}

int UniString::CheckedScanf(const char* format, ...) const {
  if (units_.empty()) return 0;
  const std::string text = ToCStr(CC_UTF8);
  va_list args;
  va_start(args, format);
  const int read = std::vsscanf(text.c_str(), format, args);
  va_end(args);
  // vsscanf gives EOF, a negative value, when the text ends before the first conversion, for
  // example when it is all blanks; callers see 0 fields.
  return read < 0 ? 0 : read;
}

size_t UniString::ReplaceAll(char16_t from, char16_t to) {
  size_t count = 0;
  for (char16_t& unit : units_) {
    if (unit == from) {
      unit = to;
      ++count;
    }
  }
  return count;
}

bool UniString::ReplaceFirst(const UniString& what, const UniString& with) {
  if (what.units_.empty()) return false;
  const size_t at = units_.find(what.units_);
  if (at == std::u16string::npos) return false;
  units_.replace(at, what.units_.size(), with.units_);
  return true;
}

// compare cuts the range to the text's length, so a text shorter than the prefix compares unequal.
// An empty prefix matches any text.
bool UniString::BeginsWith(const UniString& prefix) const {
  return units_.compare(0, prefix.units_.size(), prefix.units_) == 0 &&
         units_.size() >= prefix.units_.size();
}

// The begin < end tests stop both scans on text that is all white space, which gives an empty
// result.
UniString UniString::Trimmed() const {
  size_t begin = 0;
  size_t end = units_.size();
  while (begin < end && IsSpace(units_[begin])) ++begin;
  while (end > begin && IsSpace(units_[end - 1])) --end;
  return UniString(units_.substr(begin, end - begin));
}

}  // namespace OV
