// A write killed at a random moment: the target is the old file or the
// new one, and nothing else is left in its folder.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/FileIo.h"
#include "bcf/common/Tasks.h"
#include "tests/support/TestSupport.h"

namespace bcfcommon {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Forks a child that writes bytes to target and ends; kills it with
// SIGKILL after delay (it may have ended before).
void WriteKilledAfter(const fs::path& target, const std::vector<uint8_t>& bytes,
                      std::chrono::microseconds delay) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The pool's threads are not in the child: every task runs here.
    SetWorkerLimit(1);
    _exit(WriteFile(target, bytes) ? 0 : 1);
  }
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// Disabled while WriteFile's temporary file has a name in the target's
// folder: a kill while it exists leaves it behind. Enable it once the
// temporary is created without a name (run it with
// --gtest_also_run_disabled_tests).
TEST(KilledWriteTest, DISABLED_LeavesTheOldFileOrTheNewOneAndNothingElse) {
  bcftest::TempDir dir;
  const std::vector<uint8_t> old(1 << 20, 'o');
  std::vector<uint8_t> fresh(64 << 20);
  for (size_t i = 0; i < fresh.size(); ++i) {
    fresh[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
  }

  // How long a whole write takes here, so that the kills fall before,
  // during and after it.
  const fs::path timing = dir.path() / "timing.bcf";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WriteFile(timing, fresh));
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  fs::remove(timing);

  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", a write takes " +
               std::to_string(took.count()) + " us");
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> delays(0, took.count() * 5 / 4);
  const fs::path target = dir.path() / "target.bcf";
  int old_kept = 0;
  int new_written = 0;
  for (int run = 0; run < 20; ++run) {
    bcftest::WriteBytes(target, old);
    const std::chrono::microseconds delay(delays(random));
    WriteKilledAfter(target, fresh, delay);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed after " +
                 std::to_string(delay.count()) + " us");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"target.bcf"});
    const std::vector<uint8_t> found = bcftest::ReadBytes(target);
    const bool is_old = found == old;
    const bool is_new = found == fresh;
    EXPECT_TRUE(is_old || is_new) << found.size() << " bytes";
    old_kept += is_old ? 1 : 0;
    new_written += is_new ? 1 : 0;
    // Leave a clean folder for the next run whatever this one left.
    for (const std::string& name : Names(dir.path())) {
      fs::remove(dir.path() / name);
    }
  }
  RecordProperty("old_kept", old_kept);
  RecordProperty("new_written", new_written);
}

}  // namespace
}  // namespace bcfcommon
