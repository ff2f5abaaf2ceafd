// The date library's parser reads seconds into a long double that GCC
// cannot prove is set on every path it inlines; the library sets it before
// use, so that one warning is silenced here.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "bcf/common/DateTime.h"

#include <chrono>
#include <sstream>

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
  return date::sys_seconds(total);
}

}  // namespace

DateTime DefaultDateTime() {
  return DateTime(date::locate_zone("Etc/UTC"), date::sys_seconds{});
}

bool IsUnsetDate(const DateTime& date) {
  return date.get_sys_time().time_since_epoch().count() == 0;
}

std::optional<DateTime> ParseDateTime(const std::string& text) {
  static const char* const kFormats[] = {"%FT%TZ", "%FT%T%Ez", "%FT%T"};
  for (const char* format : kFormats) {
    std::optional<date::sys_seconds> time = ParseWithFormat(text, format);
    if (time) return DateTime(date::locate_zone("UTC"), *time);
  }
  return std::nullopt;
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
