// The single-value helpers that the upgrades of every older version share.

#include "bcf/archive/upgrade/ConvertOlder.h"

#include "bcf/archive/Md5.h"

namespace bcf30 {

bcfcommon::Guid DigestGuid(const std::vector<uint8_t>& bytes) {
  std::string digest = bcfcommon::ComputeMD5(bytes);
  return bcfcommon::GuidFromDigest(digest);
}

std::string LastPathComponent(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::vector<std::string> ReferenceLinksOf(
    const std::optional<std::string>& link) {
  if (!link) return {};
  return {*link};
}

}  // namespace bcf30
