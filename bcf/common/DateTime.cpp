#include "bcf/common/DateTime.h"

#include <atomic>
#include <chrono>
#include <string_view>

namespace bcfcommon {

namespace {

// The fields of a date text in one of the three forms, as LexicalForm
// found them.
struct DateFields {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  bool fraction = false;  // a fraction of a second that is not zero
  int offsetMinutes = 0;  // east of UTC
};

// Which of the three forms a date text has.
enum class DateForm { kNone, kUtc, kOffset, kLocal };

// Checks the whole text against the three forms and reads its fields:
// digits are only ever taken where a form has them, so that nothing but
// the whole text makes a date ("…50+" is none).
DateForm LexicalForm(std::string_view text, DateFields& fields) {
  size_t at = 0;
  // Reads least to most digits into value; a fraction's digits beyond
  // the ninth are skipped, since whole seconds never change with them.
  auto digits = [&](size_t least, size_t most, int& value) {
    size_t count = 0;
    value = 0;
    while (at < text.size() && count < most && text[at] >= '0' &&
           text[at] <= '9') {
      if (count < 9) value = value * 10 + (text[at] - '0');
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
  int month = 0;
  int day = 0;
  if (!(digits(4, 4, fields.year) && literal('-') && digits(1, 2, month) &&
        literal('-') && digits(1, 2, day) && literal('T') &&
        digits(1, 2, fields.hours) && literal(':') &&
        digits(1, 2, fields.minutes) && literal(':') &&
        digits(1, 2, fields.seconds))) {
    return DateForm::kNone;
  }
  fields.month = static_cast<unsigned>(month);
  fields.day = static_cast<unsigned>(day);
  if (literal('.')) {
    int fraction = 0;
    if (!digits(1, text.size(), fraction)) return DateForm::kNone;
    fields.fraction = fraction != 0;
  }
  if (at == text.size()) return DateForm::kLocal;
  if (literal('Z')) return at == text.size() ? DateForm::kUtc : DateForm::kNone;
  const bool west = at < text.size() && text[at] == '-';
  int hours = 0;
  int minutes = 0;
  if ((literal('+') || literal('-')) && digits(2, 2, hours) && literal(':') &&
      digits(2, 2, minutes) && at == text.size()) {
    fields.offsetMinutes = (west ? -1 : 1) * (hours * 60 + minutes);
    return DateForm::kOffset;
  }
  return DateForm::kNone;
}

// The instant the fields name, in whole seconds: the calendar date must
// exist, the time lie within 00:00:00 and 23:59:59, and the instant after
// its offset within the years 0001 to 9999, whose "%F" text a reader
// takes back (and which xs:dateTime can hold). Calendar arithmetic only:
// no zone is looked up.
std::optional<date::sys_seconds> InstantOf(const DateFields& fields) {
  using namespace std::chrono;
  const date::year_month_day ymd{date::year(fields.year),
                                 date::month(fields.month),
                                 date::day(fields.day)};
  if (fields.year < 1 || fields.year > 9999 || !ymd.ok()) return std::nullopt;
  if (fields.hours > 23 || fields.minutes > 59 || fields.seconds > 59) {
    return std::nullopt;
  }
  seconds total = date::sys_days(ymd).time_since_epoch() +
                  hours(fields.hours) + minutes(fields.minutes) +
                  seconds(fields.seconds) - minutes(fields.offsetMinutes);
  // The fraction is cut off toward zero, so before the epoch a fraction
  // moves the result up by one second.
  if (fields.fraction && total < seconds::zero()) total += seconds(1);
  constexpr seconds kFirst =
      date::sys_days(date::year(1) / 1 / 1).time_since_epoch();
  constexpr seconds kLast =
      date::sys_days(date::year(10000) / 1 / 1).time_since_epoch() -
      seconds(1);
  if (total < kFirst || total > kLast) return std::nullopt;
  return date::sys_seconds(total);
}

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The zones of unset and of read dates, each looked up once and then kept.
// A lookup that throws (no zone database) keeps nothing, so the next date
// tries again. Not a function-local static: an initialiser that throws
// must leave no guard behind that other threads could wait on.
std::atomic<const date::time_zone*> gUnsetZone{nullptr};
std::atomic<const date::time_zone*> gReadZone{nullptr};

const date::time_zone* CachedZone(std::atomic<const date::time_zone*>& cache,
                                  const char* name) {
  const date::time_zone* zone = cache.load(std::memory_order_acquire);
  if (zone == nullptr) {
    // Threads that look up at once find the same zone.
    zone = date::locate_zone(name);
    cache.store(zone, std::memory_order_release);
  }
  return zone;
}

const date::time_zone* UnsetZone() { return CachedZone(gUnsetZone, "Etc/UTC"); }

const date::time_zone* ReadZone() { return CachedZone(gReadZone, "UTC"); }

}  // namespace

void LoadDateZones() {
  UnsetZone();
  ReadZone();
}

DateTime DefaultDateTime() { return DateTime(UnsetZone(), date::sys_seconds{}); }

bool IsUnsetDate(const DateTime& date) {
  return date.get_sys_time().time_since_epoch().count() == 0;
}

std::optional<DateTime> ParseDateTime(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsXmlSpace(text[begin])) ++begin;
  while (end > begin && IsXmlSpace(text[end - 1])) --end;
  DateFields fields;
  if (LexicalForm(std::string_view(text).substr(begin, end - begin),
                  fields) == DateForm::kNone) {
    return std::nullopt;
  }
  std::optional<date::sys_seconds> time = InstantOf(fields);
  if (!time) return std::nullopt;
  return MakeDateTime(*time);
}

DateTime MakeDateTime(date::sys_seconds time) {
  return DateTime(ReadZone(), time);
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
