#include "bcf/common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace bcfcommon {

std::optional<std::string> FormatDouble(double value) {
  if (!IsFinite(value)) return std::nullopt;
  // Fixed notation of the largest double needs 309 digits plus decimals.
  char buffer[400];
  std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer),
                                         value, std::chars_format::fixed, 6);
  return std::string(buffer, r.ptr);
}

double ParseDouble(const char* text, double def) {
  if (text == nullptr) return def;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' ||
         *p == '\r') {
    ++p;
  }
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // from_chars accepts no sign of its own for the plus and takes a minus
  // only directly before the digits; the sign is applied here instead.
  if (*p == '-' || *p == '+') return def;
  double value = 0.0;
  const char* end = p + std::strlen(p);
  std::from_chars_result r = std::from_chars(p, end, value);
  if (r.ec == std::errc::invalid_argument) return def;
  if (r.ec == std::errc::result_out_of_range) {
    // strtod gives HUGE_VAL for an overflow and 0 for an underflow. A
    // number is too small when its exponent is negative, or when it has no
    // digit but zeros before the decimal point.
    bool tiny = true;
    for (const char* q = p; q < r.ptr && *q != '.' && *q != 'e' && *q != 'E';
         ++q) {
      if (*q >= '1' && *q <= '9') {
        tiny = false;
        break;
      }
    }
    for (const char* q = p; q < r.ptr; ++q) {
      if (*q == 'e' || *q == 'E') {
        tiny = q + 1 < r.ptr && q[1] == '-';
        break;
      }
    }
    value = tiny ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

std::optional<double> ParseNumber(const char* text) {
  if (text == nullptr) return std::nullopt;
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
  };
  const char* p = text;
  while (space(*p)) ++p;
  const char* end = p + std::strlen(p);
  while (end > p && space(end[-1])) --end;
  // Only digits, one sign, a point and an exponent: from_chars would also
  // take "inf", "nan" and their spellings.
  for (const char* q = p; q < end; ++q) {
    const char c = *q;
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' ||
                         c == 'E' || c == '+' || c == '-';
    if (!allowed) return std::nullopt;
  }
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p == end || *p == '+' || *p == '-') return std::nullopt;
  double value = 0.0;
  std::from_chars_result r = std::from_chars(p, end, value);
  if (r.ec == std::errc::invalid_argument || r.ptr != end) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    // Too large is no number; too small is 0, as strtod gives it.
    return ParseDouble(text, 0.0) == 0.0 ? std::optional<double>(0.0)
                                         : std::nullopt;
  }
  return negative ? -value : value;
}

bool IsFinite(double value) { return std::isfinite(value); }

}  // namespace bcfcommon
