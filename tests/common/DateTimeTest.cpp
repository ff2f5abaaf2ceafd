/*
 * Pins down how date texts become instants, how instants are written back, and how the unset date,
 * which is the epoch itself, behaves in the setters. One table drives both ParseDateTime, which
 * reports a refused text as no value, and ParseDateTimeOrDefault, which turns the same refusal
 * into the epoch. The later tests dereference the parser's result without asking, so they depend
 * on the texts they use being accepted.
 */
#include "bcf/common/DateTime.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace bcfcommon {
namespace {

// Counts from the UTC instant, not from local time, so texts with different offsets can be
// compared by one number.
int64_t Seconds(const DateTime& d) {
  return d.get_sys_time().time_since_epoch().count();
}

struct DateCase {
  const char* text;
  std::optional<int64_t> seconds;  // since the epoch; no value: no parse
};

TEST(DateTimeTest, ParsesTheThreeFormats) {
  const int64_t instant = 1558682745;  // 2019-05-24T07:25:45Z
  // An offset is taken off to reach UTC: 09:25:45 at +02:00 and 05:25:45 at -02:00 are both
  // 07:25:45Z. A text without an offset counts as UTC.
  const DateCase cases[] = {
      {"2019-05-24T07:25:45Z", instant},
      {"2019-05-24T09:25:45+02:00", instant},
      {"2019-05-24T05:25:45-02:00", instant},
      {" 2019-05-24T07:25:45Z\n", instant},  // XML white space around
      {"2019-5-24T7:25:45Z", instant},
      {"2019-05-24T07:25:45", instant},
      {"2019-05-24T07:25:45.999Z", instant},
      {"2019-05-24T07:25:45.5+00:00", instant},
      // Only the whole text counts: what follows a date makes it none.
      {"2019-05-24T07:25:45Z and more", std::nullopt},
      {"2021-02-17T10:49:50+", std::nullopt},
      {"2019-05-24T05:25:45-02", std::nullopt},
      {"2019-05-24T05:25:45-0200", std::nullopt},
      {"2019-05-24T07:25:45z", std::nullopt},
      {"2019-05-24T07:25:45.Z", std::nullopt},
      // Texts the date library itself would read into unset fields.
      {"2021-02-17T09:28700Z", std::nullopt},
      {"2021-02-17T10:49:50.-INF", std::nullopt},
      {"+2019-05-24T07:25:45Z", std::nullopt},
      {"1970-01-01T00:00:00Z", 0},
      {"1969-12-31T23:59:59.5Z", 0},  // toward zero: the unset date
      {"1969-12-31T23:59:58.5Z", -1},
      {"1969-12-31T23:59:59Z", -1},
      {"0001-01-01T00:00:00", -62135596800},
      {"0001-01-01T00:00:00Z", -62135596800},
      {"1600-03-01T12:00:00Z", -11670868800},
      {"2400-02-29T00:00:00Z", 13574563200},
      {"9999-12-31T23:59:59Z", 253402300799},
      {"0000-01-01T00:00:00Z", std::nullopt},
      // The instant in UTC must lie in the years 0001 to 9999 as well.
      {"9999-12-31T23:59:59-00:00", 253402300799},
      {"9999-12-31T23:30:00-01:00", std::nullopt},
      {"10000-01-01T00:00:00Z", std::nullopt},
      {"0001-01-01T00:30:00+01:00", std::nullopt},
      {"0001-01-01T01:00:00+01:00", -62135596800},
      {"0001-01-01T00:00:00.5Z", -62135596799},  // toward zero
      // A fraction longer than the library's nanoseconds is cut off.
      {"2019-05-24T07:25:45.12345678901234567890Z", instant},
      {"-001-01-01T00:00:00Z", std::nullopt},
      {"2019-05-24", std::nullopt},
      {"24.05.2019 07:25", std::nullopt},
      {"2019-02-30T10:00:00Z", std::nullopt},
      {"2019-05-24T24:00:01Z", std::nullopt},
      {"2019-05-24T07:61:00Z", std::nullopt},
      {"", std::nullopt},
      {"not a date", std::nullopt},
  };
  for (const DateCase& c : cases) {
    std::optional<DateTime> parsed = ParseDateTime(c.text);
    // This must be an ASSERT: the dereference of c.seconds below relies on both sides agreeing
    // that there is a value.
    ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(Seconds(*parsed), *c.seconds) << c.text;
    }
    DateTime or_default = ParseDateTimeOrDefault(c.text);
    // A refused text gives 0 here, so the result alone cannot tell it from a text that names the
    // epoch.
    EXPECT_EQ(Seconds(or_default), c.seconds.value_or(0)) << c.text;
  }
}

TEST(DateTimeTest, FormatsWholeSecondsInUtc) {
  // The fraction .75 is dropped, not rounded up, and the two hours of offset are taken off.
  EXPECT_EQ(FormatDateTime(*ParseDateTime("2019-05-24T09:25:45.75+02:00")),
            "2019-05-24T07:25:45Z");
  EXPECT_EQ(FormatDateTime(*ParseDateTime("0001-01-01T00:00:00")),
            "0001-01-01T00:00:00Z");
  EXPECT_EQ(FormatDateTime(*ParseDateTime("9999-12-31T23:59:59Z")),
            "9999-12-31T23:59:59Z");
}

TEST(DateTimeTest, UnsetDateRules) {
  DateTime unset = DefaultDateTime();
  EXPECT_TRUE(IsUnsetDate(unset));
  EXPECT_EQ(unset.get_time_zone()->name(), "Etc/UTC");

  DateTime set = *ParseDateTime("2019-05-24T07:25:45Z");
  DateTime member = set;
  // The unset date means that there is nothing to set: the call returns false and the member keeps
  // its old date.
  EXPECT_FALSE(SetDateTimeIfNotEpoch(member, unset));
  EXPECT_TRUE(SameInstant(member, set));
  DateTime later = *ParseDateTime("2020-01-01T00:00:00Z");
  EXPECT_TRUE(SetDateTimeIfNotEpoch(member, later));
  EXPECT_TRUE(SameInstant(member, later));

  std::optional<DateTime> optional = set;
  // An optional member tells two cases apart: the epoch leaves the old date alone, while
  // std::nullopt, further down, clears it.
  SetOptionalDate(optional, unset);
  ASSERT_TRUE(optional);
  EXPECT_TRUE(SameInstant(*optional, set));
  SetOptionalDate(optional, later);
  EXPECT_TRUE(SameInstant(*optional, later));
  SetOptionalDate(optional, std::nullopt);
  EXPECT_FALSE(optional);
}

}  // namespace
}  // namespace bcfcommon
