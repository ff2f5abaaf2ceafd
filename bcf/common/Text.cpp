/*
 * One test for white space decides what counts as blank here, and trimming and the setters'
 * refusals are built on it.
 */
#include "bcf/common/Text.h"

namespace bcfcommon {

namespace {

// The white space of the C locale, tested by hand so that the host's
// locale never changes what counts as blank.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace

std::string& Trim(std::string& text) {
  // The end is cut before the front, so the second erase moves only characters that stay. For two
  // spaces, "ab", a space and a newline, end stops at 4 and begin at 2, which leaves "ab". In an
  // all-blank text end reaches 0, so the second loop does not run.
  size_t end = text.size();
  while (end > 0 && IsSpace(text[end - 1])) --end;
  text.erase(end);
  size_t begin = 0;
  while (begin < text.size() && IsSpace(text[begin])) ++begin;
  text.erase(0, begin);
  return text;
}

bool IsBlank(const std::string& text) {
  for (char c : text) {
    if (!IsSpace(c)) return false;
  }
  return true;
}

bool SetOptionalString(std::optional<std::string>& member,
                       const std::optional<std::string>& value) {
  if (!value) {
    member.reset();
    return true;
  }
  // Tested before the assignment, so a refused value leaves the old one in place.
  if (IsBlank(*value)) return false;
  member = value;
  return true;
}

bool AssignOptionalString(std::optional<std::string>& member,
                          const std::optional<std::string>& value) {
  member = value;
  return true;
}

bool SetStringIfNotBlank(std::string& member, const std::string& value) {
  if (IsBlank(value)) return false;
  member = value;
  return true;
}

bool IsColorText(const std::string& text) {
  if (text.size() != 6 && text.size() != 8) return false;
  for (char c : text) {
    const bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') ||
                       (c >= 'a' && c <= 'f');
    if (!digit) return false;
  }
  return true;
}

}  // namespace bcfcommon
