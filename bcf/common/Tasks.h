// The task pattern of every archive reader and writer: one task per unit
// of work, one atomic success flag per operation that tasks only clear,
// results taken in launch order on the calling thread, which alone merges
// them (the first result of a key wins).
//
// Tasks run on one process-wide pool whose size is bounded by the
// hardware's concurrency, so an archive of any number of parts never needs
// more threads than the machine has. A thread that waits for a result runs
// queued tasks meanwhile, so waiting never deadlocks, also from inside a
// task. Every task of a TaskList has ended when the list is destroyed,
// also when a result rethrew the exception of its task. A task runs with
// the entry fill (EntryFill.h) of the thread that started it.

#ifndef BCF_COMMON_TASKS_H_
#define BCF_COMMON_TASKS_H_

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "bcf/common/EntryFill.h"

namespace bcfcommon {

// Clears the operation's shared success flag; nothing ever sets it back.
inline void ClearFlag(std::atomic<bool>& ok) { ok.exchange(false); }

// The number of threads that run tasks, the caller included: the hardware's
// concurrency unless a limit was set. A limit of 1 runs every task on the
// thread that takes its result.
unsigned WorkerCount();

// The pool thread that runs the caller: 1 up to the hardware's concurrency
// less one for the pool's own threads, 0 for every other thread (those
// that wait for results).
unsigned CurrentWorker();

// Sets the worker limit (0 restores the hardware's concurrency). Meant for
// benchmarks and tests; takes effect for tasks queued afterwards.
void SetWorkerLimit(unsigned limit);

namespace internal {

// Queues jobs for the pool, in order.
void PostJobs(std::vector<std::function<void()>>& jobs);

// Runs one queued job on the calling thread; false when none was queued.
bool RunQueuedJob();

// Waits until ready() holds, running queued jobs meanwhile.
template <typename Future>
void HelpUntilReady(Future& future) {
  while (future.wait_for(std::chrono::seconds(0)) !=
         std::future_status::ready) {
    if (!RunQueuedJob()) future.wait();
  }
}

}  // namespace internal

// The futures of one kind of task of one operation, in launch order.
template <typename T>
class TaskList {
 public:
  TaskList() = default;
  TaskList(const TaskList&) = delete;
  TaskList& operator=(const TaskList&) = delete;

  // Waits for every task that was started and whose result was not taken.
  ~TaskList() { WaitAll(); }

  // Starts fn() as a task; its result (or exception) is taken by Take.
  template <typename Fn>
  void Start(Fn&& fn) {
    auto task = std::make_shared<std::packaged_task<T()>>(std::forward<Fn>(fn));
    futures_.push_back(task->get_future());
    // The task looks entries up as the thread that starts it does.
    pending_.push_back([task, fill = CurrentEntryFill()]() {
      ScopedEntryFill scope(fill);
      (*task)();
    });
    // Tasks are handed to the pool a few at a time: one lock for several
    // small tasks keeps the queue from becoming the bottleneck.
    if (pending_.size() >= kBatch) Flush();
  }

  // Hands the tasks started so far to the pool.
  void Flush() {
    if (!pending_.empty()) internal::PostJobs(pending_);
  }

  size_t size() const { return futures_.size(); }

  // The result of the task started i-th; rethrows its exception. Each
  // result is taken once.
  T Take(size_t i) {
    Flush();
    internal::HelpUntilReady(futures_[i]);
    return futures_[i].get();
  }

  // Takes every result in launch order and hands each to merge.
  template <typename Merge>
  void TakeAll(Merge&& merge) {
    for (size_t i = 0; i < futures_.size(); ++i) merge(Take(i));
  }

 private:
  void WaitAll() {
    Flush();
    for (std::future<T>& f : futures_) {
      if (f.valid()) internal::HelpUntilReady(f);
    }
  }

  static constexpr size_t kBatch = 8;

  std::vector<std::future<T>> futures_;
  std::vector<std::function<void()>> pending_;  // started, not yet queued
};

// The number of parts to share count items out in: at most one per
// worker, each of at least minimum items. Below 2 the items are not worth
// tasks.
size_t PartCount(size_t count, size_t minimum);

// Starts a copy of part(begin, end) in tasks for each of parts (at least 1)
// consecutive runs of the items 0 to count, in order.
template <typename T, typename Part>
void StartParts(TaskList<T>& tasks, size_t count, size_t parts, Part part) {
  const size_t share = (count + parts - 1) / parts;
  for (size_t begin = 0; begin < count; begin += share) {
    const size_t end = count - begin < share ? count : begin + share;
    tasks.Start([part, begin, end] { return part(begin, end); });
  }
}

// Calls fn(i) once for every item i below near.size(), in one task per
// worker, each running first the items whose near[i] is its own
// CurrentWorker, a few at a time, and then those that other workers have
// not reached. Meant for work that frees what an earlier task allocated,
// with near[i] the worker that allocated item i: the C library's heaps are
// per thread, and frees from other threads queue on the owner's lock.
// Rethrows the first exception in task order once every task has ended;
// the items of a task that threw and had not yet been reached are not run.
template <typename Fn>
void RunNearWorkers(const std::vector<unsigned>& near, Fn&& fn) {
  // Small enough to balance the workers at the end, large enough that the
  // shared counters are rarely touched.
  constexpr size_t kItemsPerTake = 4;
  if (near.empty()) return;
  unsigned groups = 1;
  for (unsigned worker : near) groups = std::max(groups, worker + 1);
  std::vector<std::vector<size_t>> items(groups);
  for (size_t i = 0; i < near.size(); ++i) items[near[i]].push_back(i);
  const auto taken = std::make_unique<std::atomic<size_t>[]>(groups);
  // Declared after what they read, so that the tasks end before it goes.
  TaskList<void> tasks;
  const auto run = [&items, &taken, &fn, groups] {
    const unsigned own = CurrentWorker() % groups;
    for (unsigned k = 0; k < groups; ++k) {
      const unsigned group = (own + k) % groups;
      const std::vector<size_t>& list = items[group];
      for (;;) {
        const size_t begin = taken[group].fetch_add(kItemsPerTake);
        if (begin >= list.size()) break;
        const size_t end = std::min(begin + kItemsPerTake, list.size());
        for (size_t at = begin; at < end; ++at) fn(list[at]);
      }
    }
  };
  const size_t count = std::min<size_t>(WorkerCount(), near.size());
  for (size_t t = 0; t < count; ++t) tasks.Start(run);
  for (size_t t = 0; t < count; ++t) tasks.Take(t);
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_TASKS_H_
