/*
 * Locates the conformance folder, moves bytes and text between files and memory, runs xmllint as a
 * child process and switches the process locale for tests. The folder lookup reads the environment
 * anew on each call, so the skip macro, the failure report and the message text agree on where
 * they looked. Schema validation builds on the other helpers: it writes the XML into a temporary
 * folder, captures the tool's output there and reads it back before the folder goes. Temporary
 * folders and the locale switch are tied to object lifetime, so the object must outlive the work
 * that depends on it.
 */
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <locale>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace bcftest {

namespace fs = std::filesystem;

namespace {

// The folder the tests look in: BCF_CONFORMANCE_DIR when set at run time
// (so that a build can be pointed elsewhere without configuring again),
// else the one beside the checkout.
std::string ConformanceDirText() {
  // An empty variable counts as unset, so clearing it falls back to the built-in default.
  const char* env = std::getenv("BCF_CONFORMANCE_DIR");
  return env != nullptr && *env != '\0' ? env : BCF_DEFAULT_CONFORMANCE_DIR;
}

}  // namespace

bool ConformanceRequired() {
  const char* env = std::getenv("BCF_REQUIRE_CONFORMANCE");
  // Only the exact text "0" switches this off: "00" and "false" both count as set.
  return env != nullptr && *env != '\0' && std::string(env) != "0";
}

std::string MissingConformanceMessage() {
  std::string message = "conformance folder missing: no schemas/ folder in '" +
                        ConformanceDirText() +
                        "'; set BCF_CONFORMANCE_DIR to the folder that holds "
                        "schemas/ and samples/";
  if (ConformanceRequired()) {
    message += " (BCF_REQUIRE_CONFORMANCE is set: the tests that need it fail)";
  }
  return message;
}

namespace internal {

std::optional<fs::path> FindConformanceDir() {
  std::string dir = ConformanceDirText();
  std::error_code ec;
  // The folder counts as present only if it has a schemas subfolder. The error_code overload turns
  // a failed lookup into "absent" instead of an exception.
  if (dir.empty() || !fs::is_directory(fs::path(dir) / "schemas", ec)) {
    return std::nullopt;
  }
  return fs::path(dir);
}

}  // namespace internal

std::optional<fs::path> ConformanceDir() {
  std::optional<fs::path> dir = internal::FindConformanceDir();
  if (!dir && ConformanceRequired()) {
    // Tests run one after the other on the main thread: one failure per
    // test is enough, however often its helpers look.
    static const ::testing::TestInfo* reported = nullptr;
    const ::testing::TestInfo* current =
        ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test current is null and nothing can be matched, so each such call
    // reports. ADD_FAILURE is not fatal: the caller still gets the empty value and carries on.
    if (current == nullptr || current != reported) {
      reported = current;
      ADD_FAILURE() << MissingConformanceMessage();
    }
  }
  return dir;
}

std::vector<fs::path> FilesBelow(const fs::path& folder,
                                 const std::vector<std::string>& extensions) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    // This is the last suffix with its dot, compared case-sensitively: "a.bcf.zip" yields ".zip"
    // and "A.BCF" does not match ".bcf".
    std::string ext = e.path().extension().string();
    if (std::find(extensions.begin(), extensions.end(), ext) !=
        extensions.end()) {
      files.push_back(e.path());
    }
  }
  // Directory iteration has no specified order; sorting keeps runs repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  // The process id separates test programs running in parallel, the counter separates objects
  // within one process, and the random number guards against a leftover folder from a reused
  // process id.
  path_ = fs::temp_directory_path() /
          ("bcf-test-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + "-" + std::to_string(rd()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error_code a failed removal is ignored rather than thrown out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators copy raw bytes without skipping whitespace. A file that cannot be
  // opened gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                              std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderContent(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string AsText(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> AsBytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool HaveXmllint() {
  return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

std::string ValidateWithSchema(const std::vector<uint8_t>& xml,
                               const fs::path& schema) {
  TempDir dir;
  fs::path file = dir.path() / "file.xml";
  fs::path log = dir.path() / "xmllint.log";
  WriteBytes(file, xml);
  std::string command = "xmllint --noout --schema '" + schema.string() +
                        "' '" + file.string() + "' >'" + log.string() +
                        "' 2>&1";
  int rc = std::system(command.c_str());
  if (rc == 0) return "";
  std::string messages = AsText(ReadBytes(log));
  // An empty result means valid, so a failure that left no output still needs some text.
  return messages.empty() ? "xmllint failed" : messages;
}

DecimalCommaLocale::DecimalCommaLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  // Copied because later setlocale calls may overwrite the returned string.
  previous_ = current != nullptr ? current : "C";
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8",
                           "de_DE", "fr_FR", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    const std::lconv* conv = std::localeconv();
    // A locale's name does not prove its separator, so the active one is checked.
    if (conv != nullptr && conv->decimal_point != nullptr &&
        conv->decimal_point[0] == ',') {
      try {
        std::locale::global(std::locale(name));
      } catch (const std::exception&) {
        continue;
      }
      ok_ = true;
      return;
    }
  }
  // A candidate may have been set in C and then rejected, so the earlier locale is put back.
  std::setlocale(LC_ALL, previous_.c_str());
}

DecimalCommaLocale::~DecimalCommaLocale() {
  if (!ok_) return;
  std::setlocale(LC_ALL, previous_.c_str());
  std::locale::global(std::locale::classic());
}

}  // namespace bcftest
