/*
 * Converts between second counts and calendar fields by way of std::tm, whose years count from
 * 1900 and months from 0, so both directions shift those two fields.
 */
#include "host/OV/Time.h"

#include <ctime>

OVTime TIGetTime() { return static_cast<OVTime>(std::time(nullptr)); }

OVTimeRecord TIGetTimeRecord(OVTime time, int flag) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm fields{};
  if (flag == 1) {
    // The _r forms fill the caller's own struct instead of a shared static one, so concurrent
    // calls do not overwrite each other's fields.
    gmtime_r(&t, &fields);
  } else {
    localtime_r(&t, &fields);
  }
  OVTimeRecord record;
  record.year = static_cast<uint32_t>(fields.tm_year + 1900);
  record.month = static_cast<uint32_t>(fields.tm_mon + 1);
  record.day = static_cast<uint32_t>(fields.tm_mday);
  record.hour = static_cast<uint32_t>(fields.tm_hour);
  record.minute = static_cast<uint32_t>(fields.tm_min);
  record.second = static_cast<uint32_t>(fields.tm_sec);
  return record;
}

OVTime TIGetOVTime(const OVTimeRecord& record, bool utc) {
  if (record.month == 0 || record.day == 0) return 0;
  std::tm fields{};
  fields.tm_year = static_cast<int>(record.year) - 1900;
  fields.tm_mon = static_cast<int>(record.month) - 1;
  fields.tm_mday = static_cast<int>(record.day);
  fields.tm_hour = static_cast<int>(record.hour);
  fields.tm_min = static_cast<int>(record.minute);
  fields.tm_sec = static_cast<int>(record.second);
  // With -1 mktime works out itself whether daylight saving applies; 0 would misread summer times
  // by an hour.
  fields.tm_isdst = -1;
  const std::time_t t = utc ? timegm(&fields) : mktime(&fields);
  return static_cast<OVTime>(t);
}
