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

// True when the date's seconds since the epoch are 0 (not set).
bool IsUnsetDate(const DateTime& date);

// Tries "%FT%TZ", then "%FT%T%Ez", then "%FT%T"; the first that reads the
// text wins. A fraction of a second is cut off toward zero. Years 0001 to
// 9999 keep their value. No value when no format reads the text.
std::optional<DateTime> ParseDateTime(const std::string& text);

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
