// Conversions between the host's values and the BCF library's: text
// (UTF-16 host strings and UTF-8 BCF strings), Guids, host times and BCF
// date-times, and the paths handed to the archive writer.
//
// Pure functions; the date conversions look the zone up in the date
// library's database, which throws when the database cannot be loaded.

#ifndef KESTRUNE_HOSTVALUES_H_
#define KESTRUNE_HOSTVALUES_H_

#include <optional>
#include <string>

#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "host/GDM/IFCGuid.h"
#include "host/OV/Guid.h"
#include "host/OV/Time.h"
#include "host/OV/UniString.h"
#include "host/PWY/FileSystem.h"

namespace BCFConverter {

// The host text as UTF-8, and back.
std::string ToUtf8(const OV::UniString& text);
OV::UniString FromUtf8(const std::string& text);

// The host Guid as a BCF Guid: the same 8-4-4-4-12 text.
bcfcommon::Guid ConvertGuid(const OV::Guid& guid);
// The host Guid of a BCF Guid: its upper-case 8-4-4-4-12 text read as an
// OV::Guid. This is the key that ties a topic, comment or viewpoint to the
// host object exchanged under it.
OV::Guid ToHostGuid(const bcfcommon::Guid& guid);

// The host IFC GUID of the same 128-bit number: what reading the BCF
// Guid's IFC text (bcfcommon::FormatIfcGuid) gives, without the text.
GDM::IFCGuid ToIfcGuid(const bcfcommon::Guid& guid);

// The host time printed as "%04u-%02u-%02uT%02u:%02u:%02uZ" in UTC.
OV::UniString HostTimeToText(OVTime time);
// The host time as a BCF date-time; no value when its text does not parse
// (a year outside 0001-9999).
std::optional<bcfcommon::DateTime> ConvertDateTime(OVTime time);

// A BCF date-time as "%FT%TZ".
OV::UniString FormatBCFDate(const bcfcommon::DateTime& date);
// Reads "%04u-%02u-%02uT%02u:%02u:%02u": 0 for an empty text or one with
// fewer than five fields; UTC when the text goes on with "Z" after the
// fields, local time otherwise.
OVTime TextToHostTime(const OV::UniString& text);

// The location's path as wide text, decoded from its UTF-8 form.
std::wstring ToWidePath(const PWY::Location& location);

}  // namespace BCFConverter

#endif  // KESTRUNE_HOSTVALUES_H_
