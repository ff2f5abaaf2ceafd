// FileMap: the entries of an archive in memory, from entry name (UTF-8,
// '/' as the only separator, no leading '/') to the entry's bytes.
//
// Readers receive a map by const reference and only read it, also from
// several tasks at once.

#ifndef BCF_COMMON_FILEMAP_H_
#define BCF_COMMON_FILEMAP_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace bcfcommon {

using FileMap = std::unordered_map<std::string, std::vector<uint8_t>>;

// Gives target (a byte vector, or an optional one) an entry's bytes as a
// reader found them: a copy, or with borrow and bytes that are not empty
// an empty value while source names the bytes, which stay in the map for
// the reader to claim once the element that takes them has its home.
template <class Target>
void CopyOrBorrow(const std::vector<uint8_t>& bytes, bool borrow,
                  Target& target, const std::vector<uint8_t>*& source) {
  if (borrow && !bytes.empty()) {
    target = std::vector<uint8_t>();
    source = &bytes;
  } else {
    target = bytes;
  }
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_FILEMAP_H_
