// The text rules that the setters of every BCF version share. Pure
// functions; safe from any thread.

#ifndef BCF_COMMON_TEXT_H_
#define BCF_COMMON_TEXT_H_

#include <optional>
#include <string>

namespace bcfcommon {

// Removes, in place, trailing and then leading white space (space, \t, \n,
// \v, \f, \r; bytes of multi-byte UTF-8 characters never count) and
// returns the text.
std::string& Trim(std::string& text);

// True for the empty text and for texts of white space only.
bool IsBlank(const std::string& text);

// No value resets the member (true); a blank value is refused (false,
// member unchanged); any other value is stored (true).
bool SetOptionalString(std::optional<std::string>& member,
                       const std::optional<std::string>& value);

// As SetOptionalString but without the blank test; always true.
bool AssignOptionalString(std::optional<std::string>& member,
                          const std::optional<std::string>& value);

// Assigns value and returns true unless it is blank.
bool SetStringIfNotBlank(std::string& member, const std::string& value);

// True when the whole text is six or eight hexadecimal digits of either
// case (the pattern [0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?): the colour rule of
// every version. Tested character by character, so that a long text costs
// no more than a loop over it.
bool IsColorText(const std::string& text);

}  // namespace bcfcommon

#endif  // BCF_COMMON_TEXT_H_
