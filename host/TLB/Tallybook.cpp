#include "host/TLB/Tallybook.h"

namespace TLB {

Tallybook tallybook;

void Tallybook::AppendParameters(const UsageRecord& record,
                                 const OV::Array<OV::Variant>& parameters) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(Entry{record.GetGuid(), record.GetNumber(), parameters});
}

std::vector<Tallybook::Entry> Tallybook::GetEntries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

void Tallybook::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

}  // namespace TLB
