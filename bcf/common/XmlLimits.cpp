#include "bcf/common/XmlLimits.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace bcfcommon {

namespace {

std::atomic<uint64_t> gMaxEntrySize{XmlLimits{}.maxEntrySize};
std::atomic<uint64_t> gMaxEntryElements{XmlLimits{}.maxEntryElements};
std::atomic<uint64_t> gElementBudget{XmlLimits{}.elementBudget};

// The markup being parsed at once. A parse holds its share only while
// pugixml builds the tree and waits for nothing else meanwhile, so holders
// always finish; one that finds nothing held goes ahead whatever its share.
class ParseBudget {
 public:
  void Acquire(uint64_t share) {
    std::unique_lock<std::mutex> lock(mutex_);
    released_.wait(lock, [&] {
      return held_ == 0 || held_ + share <= gElementBudget.load();
    });
    held_ += share;
  }

  void Release(uint64_t share) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_ -= share;
    }
    released_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  uint64_t held_ = 0;
};

ParseBudget& Budget() {
  static ParseBudget budget;
  return budget;
}

class BudgetShare {
 public:
  explicit BudgetShare(uint64_t share) : share_(share) {
    Budget().Acquire(share_);
  }
  ~BudgetShare() { Budget().Release(share_); }
  BudgetShare(const BudgetShare&) = delete;
  BudgetShare& operator=(const BudgetShare&) = delete;

 private:
  uint64_t share_;
};

}  // namespace

XmlLimits GetXmlLimits() {
  XmlLimits limits;
  limits.maxEntrySize = gMaxEntrySize.load();
  limits.maxEntryElements = gMaxEntryElements.load();
  limits.elementBudget = gElementBudget.load();
  return limits;
}

void SetXmlLimits(const XmlLimits& limits) {
  gMaxEntrySize.store(limits.maxEntrySize);
  gMaxEntryElements.store(limits.maxEntryElements);
  gElementBudget.store(limits.elementBudget);
}

uint64_t CountMarkup(const uint8_t* data, size_t size) {
  uint64_t count = 0;
  const uint8_t* end = data + size;
  while (data < end) {
    const void* found = std::memchr(data, '<', static_cast<size_t>(end - data));
    if (found == nullptr) break;
    ++count;
    data = static_cast<const uint8_t*>(found) + 1;
  }
  return count;
}

bool LoadXmlWithinLimits(pugi::xml_document& document, const uint8_t* data,
                         size_t size) {
  document.reset();
  if (size > gMaxEntrySize.load()) return false;
  const uint64_t markup = CountMarkup(data, size);
  if (markup > gMaxEntryElements.load()) return false;
  BudgetShare share(markup);
  pugi::xml_parse_result parsed =
      document.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    document.reset();
    return false;
  }
  return true;
}

}  // namespace bcfcommon
