// MD5 digests (RFC 1321) as lower-case hexadecimal text: the digests that
// give upgraded document references and their stored documents the same
// Guid for the same bytes every time.
//
// Reentrant: every call works on a digest context of its own, so any
// number of threads may call it at once.

#ifndef BCF_ARCHIVE_MD5_H_
#define BCF_ARCHIVE_MD5_H_

#include <cstdint>
#include <string>
#include <vector>

namespace bcfcommon {

// The MD5 digest of data as 32 lower-case hexadecimal digits, two per
// digest byte in digest order (a byte below 16 keeps its leading zero).
// The empty text when the cryptographic library fails at any step; never
// throws for such a failure.
std::string ComputeMD5(const std::vector<uint8_t>& data);

}  // namespace bcfcommon

#endif  // BCF_ARCHIVE_MD5_H_
