#include "bcf/common/Tasks.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace bcfcommon {
namespace {

TEST(TasksTest, ResultsComeInLaunchOrder) {
  TaskList<int> tasks;
  for (int i = 0; i < 1000; ++i) tasks.Start([i] { return i * i; });
  int expected = 0;
  tasks.TakeAll([&](int v) {
    EXPECT_EQ(v, expected * expected);
    ++expected;
  });
  EXPECT_EQ(expected, 1000);
}

TEST(TasksTest, ManyTasksNeedNoThreadEach) {
  // A thread per task would exhaust the process long before this.
  std::atomic<int> sum{0};
  TaskList<int> tasks;
  for (int i = 0; i < 100000; ++i) {
    tasks.Start([&sum] {
      sum.fetch_add(1);
      return 1;
    });
  }
  int taken = 0;
  tasks.TakeAll([&](int v) { taken += v; });
  EXPECT_EQ(taken, 100000);
  EXPECT_EQ(sum.load(), 100000);
}

TEST(TasksTest, ExceptionReachesTheCallerAndEveryTaskEnds) {
  std::atomic<int> finished{0};
  {
    TaskList<int> tasks;
    tasks.Start([]() -> int { throw std::runtime_error("bad zip"); });
    for (int i = 0; i < 50; ++i) {
      tasks.Start([&finished] {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        finished.fetch_add(1);
        return 0;
      });
    }
    EXPECT_THROW(tasks.Take(0), std::runtime_error);
  }
  // The list waited for its tasks as it was destroyed.
  EXPECT_EQ(finished.load(), 50);
}

TEST(TasksTest, NestedWaitingDoesNotDeadlock) {
  SetWorkerLimit(2);
  TaskList<int> outer;
  for (int i = 0; i < 8; ++i) {
    outer.Start([] {
      TaskList<int> inner;
      for (int j = 0; j < 8; ++j) inner.Start([j] { return j; });
      int sum = 0;
      inner.TakeAll([&](int v) { sum += v; });
      return sum;
    });
  }
  outer.TakeAll([](int v) { EXPECT_EQ(v, 28); });
  SetWorkerLimit(0);
}

TEST(TasksTest, OneWorkerRunsEverythingOnTheCaller) {
  SetWorkerLimit(1);
  EXPECT_EQ(WorkerCount(), 1u);
  const std::thread::id caller = std::this_thread::get_id();
  TaskList<std::thread::id> tasks;
  for (int i = 0; i < 20; ++i) {
    tasks.Start([] { return std::this_thread::get_id(); });
  }
  tasks.TakeAll([&](std::thread::id id) { EXPECT_EQ(id, caller); });
  SetWorkerLimit(0);
  EXPECT_GE(WorkerCount(), 1u);
}

TEST(TasksTest, ALoweredLimitHoldsAgainstWokenThreads) {
  // Each round first keeps every pool thread busy, so that all of them are
  // started and then wait for jobs, and lowers the limit just before new
  // tasks are queued: a thread woken by those tasks must see the new limit.
  // One round rarely shows a fault; many rounds in one process do.
  struct RestoreLimit {
    ~RestoreLimit() { SetWorkerLimit(0); }
  } restore;
  for (unsigned limit : {1u, 2u}) {
    for (int round = 0; round < 300; ++round) {
      SetWorkerLimit(0);
      {
        TaskList<int> warm;
        for (int i = 0; i < 64; ++i) warm.Start([i] { return i; });
        warm.TakeAll([](int) {});
      }
      SetWorkerLimit(limit);
      const std::thread::id caller = std::this_thread::get_id();
      std::set<std::thread::id> seen;
      TaskList<std::thread::id> tasks;
      for (int i = 0; i < 20; ++i) {
        tasks.Start([] {
          // Long enough for a woken thread to reach the queue meanwhile.
          auto until =
              std::chrono::steady_clock::now() + std::chrono::microseconds(10);
          while (std::chrono::steady_clock::now() < until) {
          }
          return std::this_thread::get_id();
        });
      }
      tasks.TakeAll([&](std::thread::id id) { seen.insert(id); });
      if (limit == 1) {
        ASSERT_EQ(seen, std::set<std::thread::id>{caller})
            << "limit 1, round " << round;
      } else {
        ASSERT_LE(seen.size(), limit) << "limit " << limit << ", round " << round;
      }
    }
  }
}

TEST(TasksTest, RunNearWorkersRunsEveryItemOnce) {
  struct RestoreLimit {
    ~RestoreLimit() { SetWorkerLimit(0); }
  } restore;
  // Workers as readers note them: one, several, and some that the pool
  // does not have (a hint only, never an index into it).
  const std::vector<std::function<unsigned(size_t)>> patterns = {
      [](size_t) { return 0u; },
      [](size_t i) { return static_cast<unsigned>(i % 7); },
      [](size_t i) { return i % 2 == 0 ? 40u : 1u; },
  };
  for (unsigned limit : {1u, 0u}) {
    SetWorkerLimit(limit);
    for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{1000}}) {
      for (size_t p = 0; p < patterns.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "limit " << limit << ", " << count
                                        << " items, pattern " << p);
        std::vector<unsigned> near(count);
        for (size_t i = 0; i < count; ++i) near[i] = patterns[p](i);
        std::vector<std::atomic<int>> runs(count);
        std::set<unsigned> workers;
        std::mutex mutex;
        RunNearWorkers(near, [&](size_t i) {
          runs[i].fetch_add(1);
          std::lock_guard<std::mutex> lock(mutex);
          workers.insert(CurrentWorker());
        });
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << i;
        // With one worker everything runs on the caller, which is no
        // pool thread.
        if (limit == 1 && count > 0) {
          EXPECT_EQ(workers, std::set<unsigned>{0});
        }
      }
    }
  }
}

TEST(TasksTest, RunNearWorkersRethrowsOnceEveryTaskHasEnded) {
  std::vector<unsigned> near(400);
  for (size_t i = 0; i < near.size(); ++i) near[i] = static_cast<unsigned>(i % 5);
  std::atomic<int> running{0};
  EXPECT_THROW(RunNearWorkers(near,
                              [&](size_t i) {
                                running.fetch_add(1);
                                std::this_thread::sleep_for(
                                    std::chrono::microseconds(20));
                                if (i == 7) {
                                  running.fetch_sub(1);
                                  throw std::runtime_error("no digest");
                                }
                                running.fetch_sub(1);
                              }),
               std::runtime_error);
  // No item still runs once the exception has reached the caller.
  EXPECT_EQ(running.load(), 0);
}

TEST(TasksTest, FlagIsOnlyCleared) {
  std::atomic<bool> ok{true};
  TaskList<bool> tasks;
  for (int i = 0; i < 100; ++i) {
    tasks.Start([&ok, i] {
      if (i % 10 == 3) ClearFlag(ok);
      return true;
    });
  }
  tasks.TakeAll([](bool) {});
  EXPECT_FALSE(ok.load());
}

}  // namespace
}  // namespace bcfcommon
