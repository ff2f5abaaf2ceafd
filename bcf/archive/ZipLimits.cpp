#include "bcf/archive/Zip.h"

#include <atomic>

#include "bcf/common/XmlLimits.h"

namespace bcfcommon {

namespace {

// One atomic per limit, so setting them while archives are read is safe;
// a listing reads all three once as it starts. The XML limits are kept
// where the XML entries are loaded.
std::atomic<uint64_t> gMaxEntrySize{ZipLimits{}.maxEntrySize};
std::atomic<uint64_t> gMaxTotalSize{ZipLimits{}.maxTotalSize};
std::atomic<uint64_t> gMaxEntryCount{ZipLimits{}.maxEntryCount};

}  // namespace

ZipLimits GetZipLimits() {
  ZipLimits limits;
  limits.maxEntrySize = gMaxEntrySize.load();
  limits.maxTotalSize = gMaxTotalSize.load();
  limits.maxEntryCount = gMaxEntryCount.load();
  const XmlLimits xml = GetXmlLimits();
  limits.maxXmlEntrySize = xml.maxEntrySize;
  limits.maxXmlElements = xml.maxEntryElements;
  limits.xmlElementBudget = xml.elementBudget;
  return limits;
}

void SetZipLimits(const ZipLimits& limits) {
  gMaxEntrySize.store(limits.maxEntrySize);
  gMaxTotalSize.store(limits.maxTotalSize);
  gMaxEntryCount.store(limits.maxEntryCount);
  XmlLimits xml;
  xml.maxEntrySize = limits.maxXmlEntrySize;
  xml.maxEntryElements = limits.maxXmlElements;
  xml.elementBudget = limits.xmlElementBudget;
  SetXmlLimits(xml);
}

}  // namespace bcfcommon
