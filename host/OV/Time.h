// Host times: whole seconds since 1970-01-01T00:00:00 UTC. TIGetTime
// gives the current one; TIGetTimeRecord breaks one into its calendar
// fields, TIGetOVTime joins them again, either in UTC or in the process's
// local time zone (the TZ environment).
//
// The functions keep no state and may be called from any thread.

#ifndef HOST_OV_TIME_H_
#define HOST_OV_TIME_H_

#include <cstdint>

using OVTime = int64_t;

struct OVTimeRecord {
  uint32_t year = 0;
  uint32_t month = 0;  // 1..12
  uint32_t day = 0;    // 1..31
  uint32_t hour = 0;
  uint32_t minute = 0;
  uint32_t second = 0;
};

// The current time.
OVTime TIGetTime();

// The calendar fields of time: in UTC for flag 1, in local time for any
// other flag.
OVTimeRecord TIGetTimeRecord(OVTime time, int flag);

// The time of the record, read as UTC when utc is set and as local time
// otherwise. A record that names no time (month or day 0) gives 0.
OVTime TIGetOVTime(const OVTimeRecord& record, bool utc);

#endif  // HOST_OV_TIME_H_
