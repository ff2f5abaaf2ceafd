#include "Kestrune/HostValues.h"

namespace BCFConverter {

std::string ToUtf8(const OV::UniString& text) {
  return text.ToCStr(OV::CC_UTF8);
}

OV::UniString FromUtf8(const std::string& text) {
  return OV::UniString(text, OV::CC_UTF8);
}

bcfcommon::Guid ConvertGuid(const OV::Guid& guid) {
  return bcfcommon::ParseGuid(ToUtf8(guid.ToString()));
}

OV::Guid ToHostGuid(const bcfcommon::Guid& guid) {
  return OV::Guid(bcfcommon::FormatGuid(guid, true).c_str());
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
