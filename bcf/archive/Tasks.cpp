#include "bcf/archive/Tasks.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace bcfcommon {

namespace {

unsigned HardwareThreads() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n;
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
    for (std::thread& t : threads_) t.join();
  }

  void Post(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
      StartThreadsLocked();
    }
    wake_.notify_one();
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
  }

 private:
  // Threads are started on first use, up to the hardware's count less one.
  void StartThreadsLocked() {
    unsigned wanted = HardwareThreads() - 1;
    while (threads_.size() < wanted && threads_.size() + 1 < limit_) {
      unsigned index = static_cast<unsigned>(threads_.size());
      threads_.emplace_back([this, index] { Work(index); });
    }
  }

  void Work(unsigned index) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] {
        return stopping_ || (!jobs_.empty() && index + 1 < limit_);
      });
      if (stopping_) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  unsigned limit_;         // threads that run jobs, the waiting caller included
  bool stopping_ = false;  // set once, when the process ends
};

Pool& SharedPool() {
  // Destroyed when the library is unloaded; its idle threads are joined
  // then, so none outlives the code it runs.
  static Pool pool;
  return pool;
}

}  // namespace

unsigned WorkerCount() { return SharedPool().Count(); }

void SetWorkerLimit(unsigned limit) { SharedPool().SetLimit(limit); }

namespace internal {

void PostJob(std::function<void()> job) { SharedPool().Post(std::move(job)); }

bool RunQueuedJob() { return SharedPool().RunOne(); }

}  // namespace internal

}  // namespace bcfcommon
