// The texts of dates, numbers and Guids. Built once per kind
// (BCF_FUZZ_VALUE: "date", "number" or "guid"); each checks that what it
// writes reads back as the same value.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "bcf/common/NumberText.h"

namespace {

// Aborts so that the fuzzing engine records the input as a crash. The text prints only up to its
// first NUL byte.
[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
  std::abort();
}

// Text that does not parse passes; only a parsed value must survive writing.
// ParseDateTimeOrDefault runs before that return, its result dropped, so that unreadable text goes
// through it too.
void CheckDate(const std::string& text) {
  std::optional<bcfcommon::DateTime> parsed = bcfcommon::ParseDateTime(text);
  static_cast<void>(bcfcommon::ParseDateTimeOrDefault(text));
  if (!parsed) return;
  const std::string written = bcfcommon::FormatDateTime(*parsed);
  std::optional<bcfcommon::DateTime> again = bcfcommon::ParseDateTime(written);
  if (!again) Fail("a written date does not read", written);
  if (!bcfcommon::SameInstant(*parsed, *again)) {
    Fail("a written date reads as another instant", written);
  }
  // Two equal instants could still be written differently, so the texts are compared as well.
  if (bcfcommon::FormatDateTime(*again) != written) {
    Fail("a date writes two ways", written);
  }
}

// Both parsers take a C string, so bytes after the first NUL play no part in the check.
void CheckNumber(const std::string& text) {
  static_cast<void>(bcfcommon::ParseDouble(text.c_str()));
  std::optional<double> parsed = bcfcommon::ParseNumber(text.c_str());
  if (!parsed) return;
  if (!bcfcommon::IsFinite(*parsed)) Fail("a number is not finite", text);
  std::optional<std::string> written = bcfcommon::FormatDouble(*parsed);
  if (!written) Fail("a finite number does not write", text);
  std::optional<double> again = bcfcommon::ParseNumber(written->c_str());
  if (!again) Fail("a written number does not read", *written);
  // Six decimals may round the first value; from then on the text holds.
  if (bcfcommon::FormatDouble(*again) != written) {
    Fail("a written number writes otherwise", *written);
  }
}

// ParseGuid returns a plain Guid, not an optional, so nothing returns early: whatever it gives for
// unreadable text must also survive all three written forms.
void CheckGuid(const std::string& text) {
  const bcfcommon::Guid guid = bcfcommon::ParseGuid(text);
  static_cast<void>(bcfcommon::ParseGuid(text.c_str()));
  for (bool upper : {false, true}) {
    const std::string written = bcfcommon::FormatGuid(guid, upper);
    if (bcfcommon::ParseGuid(written) != guid) {
      Fail("a written Guid reads as another", written);
    }
  }
  const std::string ifc = bcfcommon::FormatIfcGuid(guid);
  if (bcfcommon::ParseGuid(ifc) != guid) {
    Fail("an IFC Guid reads as another", ifc);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The engine's buffer has no terminating NUL, so the length must be passed.
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Fixed at build time, so one binary takes the same branch for every input; any value but "date"
  // and "number" checks Guids.
  if (std::strcmp(BCF_FUZZ_VALUE, "date") == 0) {
    CheckDate(text);
  } else if (std::strcmp(BCF_FUZZ_VALUE, "number") == 0) {
    CheckNumber(text);
  } else {
    CheckGuid(text);
  }
  return 0;
}
