/*
 * Stores optional bytes so that a member set through it is either absent or non-empty.
 */
#include "bcf/common/Lists.h"

namespace bcfcommon {

bool SetOptionalBytes(std::optional<std::vector<uint8_t>>& member,
                      const std::optional<std::vector<uint8_t>>& value) {
  if (!value) {
    member.reset();
    return true;
  }
  if (value->empty()) return false;
  member = value;
  return true;
}

}  // namespace bcfcommon
