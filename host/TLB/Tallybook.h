// TLB: the host's usage statistics. A usage record names one kind of
// event; the process's logger `TLB::tallybook` collects the parameters
// appended under each record.
//
// The logger is locked and may be used from any thread.

#ifndef HOST_TLB_TALLYBOOK_H_
#define HOST_TLB_TALLYBOOK_H_

#include <cstdint>
#include <mutex>
#include <vector>

#include "host/OV/Array.h"
#include "host/OV/Guid.h"
#include "host/OV/Optional.h"

namespace TLB {

class UsageRecord {
 public:
  UsageRecord(const OV::Guid& guid, uint32_t number)
      : guid_(guid), number_(number) {}

  const OV::Guid& GetGuid() const { return guid_; }
  uint32_t GetNumber() const { return number_; }

 private:
  OV::Guid guid_;
  uint32_t number_;
};

class Tallybook {
 public:
  struct Entry {
    OV::Guid record;
    uint32_t number = 0;
    OV::Array<OV::Variant> parameters;
  };

  // Records one event of record with its parameters.
  void AppendParameters(const UsageRecord& record,
                        const OV::Array<OV::Variant>& parameters);

  // Every event recorded so far, oldest first.
  std::vector<Entry> GetEntries() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

// The usage logger of the process.
extern Tallybook tallybook;

}  // namespace TLB

#endif  // HOST_TLB_TALLYBOOK_H_
