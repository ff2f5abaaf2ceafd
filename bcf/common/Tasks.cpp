#include "bcf/common/Tasks.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace bcfcommon {

namespace {

// The pool thread running on this thread, 0 for none (CurrentWorker).
thread_local unsigned tWorker = 0;

// Asked once: the C library reads it from the file system each time.
unsigned HardwareThreads() {
  static const unsigned count = [] {
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1u : n;
  }();
  return count;
}

// The pool keeps one background thread less than the hardware has threads:
// the thread that waits for results runs tasks too. Threads beyond the
// worker limit sleep.
class Pool {
 public:
  Pool() : limit_(HardwareThreads()) {}

  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    parked_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Post(std::vector<std::function<void()>>& jobs) {
    bool wake;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (std::function<void()>& job : jobs) jobs_.push_back(std::move(job));
      jobs.clear();
      StartThreadsLocked();
      wake = idle_ > 0;
    }
    // Waking a thread costs more than a small job: one sleeping thread is
    // woken, and it wakes the next only when jobs are still waiting; busy
    // threads come back for the next job by themselves.
    if (wake) wake_.notify_one();
  }

  bool RunOne() {
    std::function<void()> job;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (jobs_.empty()) return false;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
    return true;
  }

  unsigned Count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return limit_;
  }

  void SetLimit(unsigned limit) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      limit_ = limit == 0 ? HardwareThreads() : limit;
    }
    wake_.notify_all();
    parked_.notify_all();
  }

 private:
  // Threads are started on first use, up to the hardware's count less one.
  // A thread that cannot be started is not an error: the threads that
  // wait for results run the queued jobs themselves.
  void StartThreadsLocked() {
    unsigned wanted = HardwareThreads() - 1;
    while (threads_.size() < wanted && threads_.size() + 1 < limit_) {
      unsigned index = static_cast<unsigned>(threads_.size());
      try {
        threads_.emplace_back([this, index] { Work(index); });
      } catch (const std::system_error&) {
        return;
      }
    }
  }

  void Work(unsigned index) {
    tWorker = index + 1;
    std::vector<std::function<void()>> batch;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (index + 1 >= limit_) {
        // Beyond the worker limit: parked until the limit changes.
        parked_.wait(lock, [&] { return stopping_ || index + 1 < limit_; });
        if (stopping_) return;
        continue;
      }
      ++idle_;
      wake_.wait(lock, [&] {
        return stopping_ || !jobs_.empty() || index + 1 >= limit_;
      });
      --idle_;
      if (stopping_) return;
      // Woken by new jobs after the limit was lowered, or by the lowering
      // itself: a thread beyond the limit parks instead of taking a job.
      if (index + 1 >= limit_ || jobs_.empty()) continue;
      // A long queue is taken a few jobs at a time, so that threads do not
      // queue up on the lock between small jobs.
      size_t take = std::clamp<size_t>(jobs_.size() / (2 * limit_), 1, 16);
      batch.clear();
      for (size_t i = 0; i < take; ++i) {
        batch.push_back(std::move(jobs_.front()));
        jobs_.pop_front();
      }
      bool more = !jobs_.empty() && idle_ > 0;
      lock.unlock();
      if (more) wake_.notify_one();
      for (std::function<void()>& job : batch) job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;    // threads within the limit, waiting for jobs
  std::condition_variable parked_;  // threads beyond the limit
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  unsigned limit_;         // threads that run jobs, the waiting caller included
  unsigned idle_ = 0;      // background threads waiting for a job
  bool stopping_ = false;  // set once, when the process ends
};

Pool& SharedPool() {
  // Destroyed when the library is unloaded; its idle threads are joined
  // then, so none outlives the code it runs.
  static Pool pool;
  return pool;
}

}  // namespace

unsigned CurrentWorker() { return tWorker; }

unsigned WorkerCount() { return SharedPool().Count(); }

void SetWorkerLimit(unsigned limit) { SharedPool().SetLimit(limit); }

size_t PartCount(size_t count, size_t minimum) {
  return std::min<size_t>(WorkerCount(), count / minimum);
}

namespace internal {

void PostJobs(std::vector<std::function<void()>>& jobs) {
  SharedPool().Post(jobs);
}

bool RunQueuedJob() { return SharedPool().RunOne(); }

}  // namespace internal

}  // namespace bcfcommon
