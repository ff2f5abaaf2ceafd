// UTC date-times of BCF files: whole seconds in the zone "UTC", with the
// epoch standing for a date that is not set.
//
// The functions keep no state; the only shared state is the date library's
// zone database, loaded once on the first lookup and then only read, so
// they may be called from the parallel reading and writing tasks.

#ifndef BCF_COMMON_DATETIME_H_
#define BCF_COMMON_DATETIME_H_

#include <optional>
#include <string>

#include <date/tz.h>

namespace bcfcommon {

using DateTime = date::zoned_seconds;

// The unset date: the epoch in "Etc/UTC". Throws when the zone database
// cannot be loaded.
DateTime DefaultDateTime();

// Loads the zone database that dates need, if it is not loaded yet, so
// that a reader can have it loaded on one worker while it unzips rather
// than every worker waiting for it at its first date. Throws as
// DefaultDateTime does.
void LoadDateZones();

// True when the date's seconds since the epoch are 0 (not set).
bool IsUnsetDate(const DateTime& date);

// Reads one of the three forms "%FT%TZ", "%FT%T%Ez" and "%FT%T": a year of
// four digits, month, day, hours, minutes and seconds of one or two digits
// with their separators, an optional fraction ('.' and digits), then 'Z',
// "+hh:mm" or "-hh:mm", or nothing. White space around the text is allowed,
// as in XML Schema dates; anything else is no date. A fraction of a second
// is cut off toward zero. Years 0001 to 9999 keep their value. No value
// when the text has none of the forms or names no valid time.
std::optional<DateTime> ParseDateTime(const std::string& text);

// The date at time in the zone "UTC" that read dates have. Throws as
// DefaultDateTime does.
DateTime MakeDateTime(date::sys_seconds time);

// ParseDateTime, or the unset date when the text does not parse.
DateTime ParseDateTimeOrDefault(const std::string& text);

// "%FT%TZ", for example 2019-05-24T07:25:45Z.
std::string FormatDateTime(const DateTime& date);

// Assigns value and returns true unless value is the unset date.
bool SetDateTimeIfNotEpoch(DateTime& member, const DateTime& value);

// The rule of every optional-date setter that returns nothing: no value
// clears the member, the unset date is ignored, any other date is stored.
void SetOptionalDate(std::optional<DateTime>& member,
                     const std::optional<DateTime>& value);

// True when both denote the same instant (the zone is always UTC).
bool SameInstant(const DateTime& a, const DateTime& b);
bool SameInstant(const std::optional<DateTime>& a,
                 const std::optional<DateTime>& b);

}  // namespace bcfcommon

#endif  // BCF_COMMON_DATETIME_H_
