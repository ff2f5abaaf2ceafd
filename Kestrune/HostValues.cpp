#include "Kestrune/HostValues.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace BCFConverter {

std::string ToUtf8(const OV::UniString& text) {
  return text.ToCStr(OV::CC_UTF8);
}

OV::UniString FromUtf8(const std::string& text) {
  return OV::UniString(text, OV::CC_UTF8);
}

// Both Guids hold the number of their 8-4-4-4-12 text, the host's as 16
// bytes in the text's order, the library's as two halves: going through
// the bytes gives what going through the text gives, without the text.
bcfcommon::Guid ConvertGuid(const OV::Guid& guid) {
  const std::array<uint8_t, 16>& bytes = guid.GetBytes();
  uint64_t high = 0;
  uint64_t low = 0;
  for (size_t i = 0; i < 8; ++i) {
    high = (high << 8) | bytes[i];
    low = (low << 8) | bytes[8 + i];
  }
  return bcfcommon::Guid(low, high);
}

OV::Guid ToHostGuid(const bcfcommon::Guid& guid) {
  std::array<uint8_t, 16> bytes{};
  for (size_t i = 0; i < 8; ++i) {
    bytes[i] = static_cast<uint8_t>(guid.high >> (56 - 8 * i));
    bytes[8 + i] = static_cast<uint8_t>(guid.low >> (56 - 8 * i));
  }
  return OV::Guid(bytes);
}

GDM::IFCGuid ToIfcGuid(const bcfcommon::Guid& guid) {
  return GDM::IFCGuid(ToHostGuid(guid));
}

OV::UniString HostTimeToText(OVTime time) {
  const OVTimeRecord record = TIGetTimeRecord(time, 1);
  OV::UniString text;
  if (!text.CheckedPrintf("%04u-%02u-%02uT%02u:%02u:%02uZ", record.year,
                          record.month, record.day, record.hour,
                          record.minute, record.second)) {
    return OV::UniString();
  }
  return text;
}

std::optional<bcfcommon::DateTime> ConvertDateTime(OVTime time) {
  // Fields that print as a four-digit year, a valid day and a time of day
  // read back as themselves: the date is made of them directly, in the
  // zone the reader gives. Any other record goes through the text.
  const OVTimeRecord record = TIGetTimeRecord(time, 1);
  if (record.year >= 1 && record.year <= 9999 && record.hour < 24 &&
      record.minute < 60 && record.second < 60) {
    const date::year_month_day day{date::year(static_cast<int>(record.year)),
                                   date::month(record.month),
                                   date::day(record.day)};
    if (day.ok()) {
      // A missing zone database throws on every call until it loads.
      return bcfcommon::MakeDateTime(
          date::sys_days(day) + std::chrono::hours(record.hour) +
          std::chrono::minutes(record.minute) +
          std::chrono::seconds(record.second));
    }
  }
  return bcfcommon::ParseDateTime(ToUtf8(HostTimeToText(time)));
}

OV::UniString FormatBCFDate(const bcfcommon::DateTime& date) {
  return FromUtf8(bcfcommon::FormatDateTime(date));
}

OVTime TextToHostTime(const OV::UniString& text) {
  if (text.IsEmpty()) return 0;
  OVTimeRecord record;
  const int read = text.CheckedScanf(
      "%04u-%02u-%02uT%02u:%02u:%02u", &record.year, &record.month,
      &record.day, &record.hour, &record.minute, &record.second);
  if (read < 5) return 0;
  // What follows the fields that were read tells the zone: "Z" is UTC.
  OV::UniString printed;
  if (read == 5) {
    printed.CheckedPrintf("%04u-%02u-%02uT%02u:%02u", record.year,
                          record.month, record.day, record.hour,
                          record.minute);
  } else {
    printed.CheckedPrintf("%04u-%02u-%02uT%02u:%02u:%02u", record.year,
                          record.month, record.day, record.hour,
                          record.minute, record.second);
  }
  OV::UniString rest = text;
  rest.ReplaceFirst(printed, OV::UniString());
  const bool utc = rest.BeginsWith(OV::UniString("Z"));
  return TIGetOVTime(record, utc);
}

std::wstring ToWidePath(const PWY::Location& location) {
  return location.ToPath().ToWString();
}

}  // namespace BCFConverter
