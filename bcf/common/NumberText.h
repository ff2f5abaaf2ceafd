// Numbers as BCF files write them, the same whatever locale the host
// process runs in. Pure functions; safe from any thread.

#ifndef BCF_COMMON_NUMBERTEXT_H_
#define BCF_COMMON_NUMBERTEXT_H_

#include <optional>
#include <string>

namespace bcfcommon {

// The "%f" text of the C locale: fixed notation, six decimals
// (1 is "1.000000"). No value for NaN and infinities, which are never
// written.
std::optional<std::string> FormatDouble(double value);

// Reads a decimal number as strtod does in the C locale (leading white
// space and a sign allowed, the longest number prefix taken); a text
// without a number gives def.
double ParseDouble(const char* text, double def = 0.0);

// A number as BCF files must hold it: the whole text, white space around
// it aside, is one decimal number (a sign, digits with an optional point,
// an optional exponent) that is finite. No value for anything else: no
// number, text after the number, "NaN", "INF", or a value too large for a
// double. An underflowing number reads as 0.
std::optional<double> ParseNumber(const char* text);

// True for a finite number.
bool IsFinite(double value);

}  // namespace bcfcommon

#endif  // BCF_COMMON_NUMBERTEXT_H_
