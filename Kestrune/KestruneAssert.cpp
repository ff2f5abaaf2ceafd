#include "Kestrune/KestruneAssert.h"

namespace BCFConverter {

namespace {

// Built when the library is loaded, destroyed when it is unloaded.
const OV::ErrorLogLine assert_channel(
    "Kestrune", "Assert", {"UInt32"},
    "Markup <-> BCF conversion error assertion failed at "
    "Kestrune/KestruneAssert:%u");

}  // namespace

void FailCheck(const char* function, int line, const char* text) {
  OV::AssertImpl("Kestrune/BCFConverter", function, line, text);
  throw CheckFailure();
}

const OV::ErrorLogLine& AssertChannel() { return assert_channel; }

}  // namespace BCFConverter
