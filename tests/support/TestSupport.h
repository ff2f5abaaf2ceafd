// Shared helpers of the tests: where the published conformance material
// is, temporary folders, schema validation with xmllint, and the
// decimal-comma locale.

#ifndef BCF_TESTS_SUPPORT_TESTSUPPORT_H_
#define BCF_TESTS_SUPPORT_TESTSUPPORT_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bcftest {

// True when BCF_REQUIRE_CONFORMANCE is set to anything but "" or "0". CI
// sets it, so that a missing conformance folder fails the tests that need
// it instead of skipping them.
bool ConformanceRequired();

// The conformance folder (BCF_CONFORMANCE_DIR when set at run time, else
// ../shared/conformance beside the checkout), or no value when it is
// absent. When it is absent and required, a failure that says where it was
// looked for is added to the running test (once per test), so that helpers
// that only return fewer samples fail in CI too.
std::optional<std::filesystem::path> ConformanceDir();

// Where the conformance folder was looked for and how to point the tests
// at it.
std::string MissingConformanceMessage();

namespace internal {
// ConformanceDir() without the failure.
std::optional<std::filesystem::path> FindConformanceDir();
}  // namespace internal

// Declares `dir`, a std::optional<std::filesystem::path> that holds the
// conformance folder, and ends the test when the folder is absent: as
// failed when the folder is required, otherwise as skipped. For test
// bodies and SetUp, which may end with return.
#define BCF_CONFORMANCE_DIR_OR_SKIP(dir)                            \
  [[maybe_unused]] const std::optional<std::filesystem::path> dir = \
      ::bcftest::internal::FindConformanceDir();                    \
  if (!dir) {                                                       \
    if (::bcftest::ConformanceRequired()) {                         \
      GTEST_FAIL() << ::bcftest::MissingConformanceMessage();       \
    }                                                               \
    GTEST_SKIP() << ::bcftest::MissingConformanceMessage();         \
  }

// Every file below folder whose name ends with one of the extensions
// (".bcf", ".bcfzip"), sorted.
std::vector<std::filesystem::path> FilesBelow(
    const std::filesystem::path& folder,
    const std::vector<std::string>& extensions);

// A fresh folder below the system's temporary folder, removed with the
// object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file,
                const std::vector<uint8_t>& bytes);
std::string AsText(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> AsBytes(const std::string& text);

// The names of what a folder holds, sorted.
std::vector<std::string> FolderContent(const std::filesystem::path& folder);

// Validates the XML bytes against the schema file with xmllint. Returns
// the empty text when valid, otherwise xmllint's messages.
std::string ValidateWithSchema(const std::vector<uint8_t>& xml,
                               const std::filesystem::path& schema);

// True when xmllint can be run.
bool HaveXmllint();

// Sets a locale whose decimal separator is a comma for the whole process
// (C and C++), and restores the previous one when destroyed. ok() is false
// when no such locale exists.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale();
  ~DecimalCommaLocale();
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
  std::string previous_;
};

}  // namespace bcftest

#endif  // BCF_TESTS_SUPPORT_TESTSUPPORT_H_
