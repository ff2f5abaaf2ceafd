// What loading an archive's XML entry may cost: a cap on the entry's size
// and on its markup (every '<' opens a node of the tree, at some 70 bytes
// each), and a budget for the markup being parsed at once by all tasks of
// the process together. The zip layer's limits set them (SetZipLimits).
//
// Safe from any thread: the limits are atomics, the budget a counting
// semaphore.

#ifndef BCF_COMMON_XMLLIMITS_H_
#define BCF_COMMON_XMLLIMITS_H_

#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

namespace bcfcommon {

struct XmlLimits {
  // The largest XML entry that is parsed, in bytes.
  uint64_t maxEntrySize = uint64_t{256} << 20;
  // The most '<' an entry may hold (elements, end tags, comments and the
  // like; a viewpoint of 100,000 components holds some 400,000).
  uint64_t maxEntryElements = uint64_t{16} << 20;
  // The '<' of all entries being parsed at once. A parse waits until its
  // entry fits beside the others; an entry alone is parsed whatever its
  // count, so waiting ends once the others are done.
  uint64_t elementBudget = uint64_t{32} << 20;
};

XmlLimits GetXmlLimits();

// Takes effect for entries loaded afterwards.
void SetXmlLimits(const XmlLimits& limits);

// The number of '<' in the bytes.
uint64_t CountMarkup(const uint8_t* data, size_t size);

// Parses the bytes into document (pugixml's default options, automatic
// encoding) when they are within the caps, waiting for the budget. False,
// with an empty document, for bytes over a cap or not well-formed.
bool LoadXmlWithinLimits(pugi::xml_document& document, const uint8_t* data,
                         size_t size);

}  // namespace bcfcommon

#endif  // BCF_COMMON_XMLLIMITS_H_
