// The date library's parser reads seconds into a long double that GCC
// cannot prove is set on every path it inlines; the library sets it before
// use, so that one warning is silenced here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "bcf/common/DateTime.h"

#include <chrono>
#include <sstream>
#include <string_view>

namespace bcfcommon {

namespace {

// Reads one format into calendar fields rather than into a nanosecond time
// point: a nanosecond count wraps outside the years 1678 to 2261, while
// the fields keep every year the format can hold.
std::optional<date::sys_seconds> ParseWithFormat(const std::string& text,
                                                 const char* format) {
  using namespace std::chrono;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  date::fields<nanoseconds> fields{};
  fields.has_tod = true;
  minutes offset{0};
  date::from_stream(in, format, fields, static_cast<std::string*>(nullptr),
                    &offset);
  if (in.fail() || in.bad()) return std::nullopt;
  if (!fields.ymd.ok() || !fields.tod.in_conventional_range()) {
    return std::nullopt;
  }
  // Years before 0001 have no "%F" text that a reader takes back (and no
  // xs:dateTime form), so they do not parse either.
  const int year = static_cast<int>(fields.ymd.year());
  if (year < 1 || year > 9999) return std::nullopt;
  nanoseconds tod = fields.tod.to_duration();
  seconds whole = duration_cast<seconds>(tod);
  seconds total = date::sys_days(fields.ymd).time_since_epoch() + whole -
                  duration_cast<seconds>(offset);
  // The fraction is cut off toward zero, so before the epoch a fraction
  // moves the result up by one second.
  if (tod - whole > nanoseconds::zero() && total < seconds::zero()) {
    total += seconds(1);
  }
  // An offset can move the instant out of those years as well
  // ("9999-12-31T23:30:00-01:00"), and its "%F" text would not read back.
  static const seconds kFirst =
      date::sys_days(date::year(1) / 1 / 1).time_since_epoch();
  static const seconds kLast =
      date::sys_days(date::year(10000) / 1 / 1).time_since_epoch() -
      seconds(1);
  if (total < kFirst || total > kLast) return std::nullopt;
  return date::sys_seconds(total);
}

// Which of the three forms a date text has.
enum class DateForm { kNone, kUtc, kOffset, kLocal };

// Checks the whole text against the three forms before the date library
// sees it: the library reads a prefix and ignores what follows ("…50+"),
// and some malformed times leave its fields unset.
DateForm LexicalForm(std::string_view text) {
  size_t at = 0;
  auto digits = [&](size_t least, size_t most) {
    size_t count = 0;
    while (at < text.size() && count < most && text[at] >= '0' &&
           text[at] <= '9') {
      ++at;
      ++count;
    }
    return count >= least;
  };
  auto literal = [&](char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
  };
  if (!(digits(4, 4) && literal('-') && digits(1, 2) && literal('-') &&
        digits(1, 2) && literal('T') && digits(1, 2) && literal(':') &&
        digits(1, 2) && literal(':') && digits(1, 2))) {
    return DateForm::kNone;
  }
  if (literal('.') && !digits(1, text.size())) return DateForm::kNone;
  if (at == text.size()) return DateForm::kLocal;
  if (literal('Z')) return at == text.size() ? DateForm::kUtc : DateForm::kNone;
  if ((literal('+') || literal('-')) && digits(2, 2) && literal(':') &&
      digits(2, 2) && at == text.size()) {
    return DateForm::kOffset;
  }
  return DateForm::kNone;
}

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

DateTime DefaultDateTime() {
  return DateTime(date::locate_zone("Etc/UTC"), date::sys_seconds{});
}

bool IsUnsetDate(const DateTime& date) {
  return date.get_sys_time().time_since_epoch().count() == 0;
}

std::optional<DateTime> ParseDateTime(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsXmlSpace(text[begin])) ++begin;
  while (end > begin && IsXmlSpace(text[end - 1])) --end;
  std::string trimmed = text.substr(begin, end - begin);
  const char* format = nullptr;
  switch (LexicalForm(trimmed)) {
    case DateForm::kUtc:
      format = "%FT%TZ";
      break;
    case DateForm::kOffset:
      format = "%FT%T%Ez";
      break;
    case DateForm::kLocal:
      format = "%FT%T";
      break;
    case DateForm::kNone:
      return std::nullopt;
  }
  // The library reads a fraction to nanoseconds and stops there; the
  // digits beyond never change the whole seconds.
  const size_t point = trimmed.find('.');
  if (point != std::string::npos) {
    size_t digitsEnd = point + 1;
    while (digitsEnd < trimmed.size() && trimmed[digitsEnd] >= '0' &&
           trimmed[digitsEnd] <= '9') {
      ++digitsEnd;
    }
    if (digitsEnd - point - 1 > 9) {
      trimmed.erase(point + 10, digitsEnd - point - 10);
    }
  }
  std::optional<date::sys_seconds> time = ParseWithFormat(trimmed, format);
  if (!time) return std::nullopt;
  return DateTime(date::locate_zone("UTC"), *time);
}

DateTime ParseDateTimeOrDefault(const std::string& text) {
  std::optional<DateTime> parsed = ParseDateTime(text);
  if (parsed) return *parsed;
  return DefaultDateTime();
}

std::string FormatDateTime(const DateTime& date) {
  return date::format("%FT%TZ", date.get_sys_time());
}

bool SetDateTimeIfNotEpoch(DateTime& member, const DateTime& value) {
  if (IsUnsetDate(value)) return false;
  member = value;
  return true;
}

void SetOptionalDate(std::optional<DateTime>& member,
                     const std::optional<DateTime>& value) {
  if (!value) {
    member.reset();
  } else if (!IsUnsetDate(*value)) {
    member = value;
  }
}

bool SameInstant(const DateTime& a, const DateTime& b) {
  return a.get_sys_time() == b.get_sys_time();
}

bool SameInstant(const std::optional<DateTime>& a,
                 const std::optional<DateTime>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || SameInstant(*a, *b);
}

}  // namespace bcfcommon
