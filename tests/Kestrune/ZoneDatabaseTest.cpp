// Without the time-zone database the library still loads, and each call
// fails on its first date conversion with -7003 (after recording its
// usage). The database is hidden in a child process: a user and mount
// namespace with an empty file system over the zone folder.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Kestrune/BCFConverter.h"
#include "tests/Kestrune/ConverterTestSupport.h"
#include "tests/support/TestSupport.h"

namespace kestrunetest {
namespace {

constexpr char kChildVariable[] = "KESTRUNE_ZONE_CHILD";
constexpr char kZoneFolder[] = "/usr/share/zoneinfo";

int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The part that runs in the child, where the zone folder is empty.
TEST(ZoneDatabaseChild, CallsFailWithoutTheDatabase) {
  const char* archive = std::getenv(kChildVariable);
  if (archive == nullptr) GTEST_SKIP() << "runs only in the child process";
  ASSERT_TRUE(std::filesystem::is_empty(kZoneFolder));
  demo::DemoHost host(true);
  bcftest::TempDir dir;
  const fs::path target = dir.path() / "demo.bcf";
  EXPECT_EQ(ExportAll(host, target), BCFConverter::ConversionError);
  EXPECT_FALSE(fs::exists(target));
  const std::vector<std::string> before = Describe(host);
  EXPECT_EQ(ImportFile(host, archive).result, BCFConverter::ConversionError);
  EXPECT_EQ(Describe(host), before);
  const auto usage = UsageEvents();
  ASSERT_EQ(usage.size(), 2u);
  EXPECT_EQ(usage[0], std::make_pair(1u, 3000u));
  EXPECT_EQ(usage[1], std::make_pair(0u, 3000u));
}

TEST(ZoneDatabaseTest, MissingDatabaseFailsTheCallsNotTheLoad) {
  if (RunCommand("unshare -rm sh -c 'mount -t tmpfs none " + std::string(kZoneFolder) +
          "' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "user and mount namespaces are not allowed here";
  }
  bcftest::TempDir dir;
  const fs::path archive = dir.path() / "demo.bcf";
  {
    demo::DemoHost host(true);
    ASSERT_EQ(ExportAll(host, archive), 0);
  }
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string command =
      "unshare -rm sh -c 'mount -t tmpfs none " + std::string(kZoneFolder) +
      " && " + kChildVariable + "=\"" + archive.string() + "\" exec \"" + self +
      "\" --gtest_filter=ZoneDatabaseChild.* --gtest_brief=1'";
  EXPECT_EQ(RunCommand(command), 0) << command;
}

}  // namespace
}  // namespace kestrunetest
