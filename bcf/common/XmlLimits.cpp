#include "bcf/common/XmlLimits.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  size_t at = 0;
#if defined(__SSE2__)
  // 16 bytes at a time: each '<' adds one to its lane's byte counter (the
  // comparison gives -1), and the counters are summed before they can
  // overflow, after at most 255 rounds.
  const __m128i open = _mm_set1_epi8('<');
  while (size - at >= 16) {
    const size_t rounds = std::min<size_t>((size - at) / 16, 255);
    __m128i lanes = _mm_setzero_si128();
    for (size_t r = 0; r < rounds; ++r, at += 16) {
      const __m128i block =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, open));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<uint64_t>(
                 _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; at < size; ++at) count += data[at] == '<' ? 1 : 0;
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
