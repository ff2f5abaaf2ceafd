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

}  // namespace bcfcommon

#endif  // BCF_COMMON_FILEMAP_H_
