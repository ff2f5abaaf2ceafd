// The converter's checks and its assert channel. A failed precondition or
// check is reported through the host's assert with the source file
// "Kestrune/BCFConverter", the function and the condition's text, and
// ends the running Export or Import with ConversionError: it throws
// CheckFailure, which only the entry points catch. The assert channel is
// the host log line for conditions that are reported without ending the
// call.
//
// Used on the host's thread; the channel is built when the library loads.

#ifndef KESTRUNE_KESTRUNEASSERT_H_
#define KESTRUNE_KESTRUNEASSERT_H_

#include <exception>

#include "host/OV/Assert.h"

namespace BCFConverter {

// Thrown by a failed check; the entry points turn it into ConversionError.
class CheckFailure : public std::exception {
 public:
  const char* what() const noexcept override { return "check failed"; }
};

// Reports the failed condition and throws CheckFailure.
[[noreturn]] void FailCheck(const char* function, int line, const char* text);

// The channel: module "Kestrune", category "Assert", one UInt32 (the line).
const OV::ErrorLogLine& AssertChannel();

}  // namespace BCFConverter

// Ends the call with ConversionError unless condition holds.
#define KESTRUNE_CHECK(condition)                                  \
  do {                                                             \
    if (!(condition)) {                                            \
      ::BCFConverter::FailCheck(__func__, __LINE__, #condition);   \
    }                                                              \
  } while (false)

// Reports through the assert channel and goes on.
#define KESTRUNE_REPORT()                                                  \
  ::BCFConverter::AssertChannel().Report(__LINE__, "Kestrune/BCFConverter", \
                                         __func__)

#endif  // KESTRUNE_KESTRUNEASSERT_H_
