/*
 * Turns failed checks and log lines into text and passes both through Record, which optionally
 * prints them and appends them to one process-wide list. A mutex guards that list, and the echo
 * switch is atomic, so reports may come from several threads.
 */
#include "host/OV/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace OV {

namespace {

// A function-local static is built on first use, so reporting also works during the static
// initialization of other source files.
std::mutex& ReportMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

std::atomic<bool> echo_reports{true};

void Record(std::string line) {
  // Printing happens before the lock is taken, so with several threads the printed order can
  // differ from the list's.
  if (echo_reports.load()) std::fprintf(stderr, "%s\n", line.c_str());
  std::lock_guard<std::mutex> lock(ReportMutex());
  Reports().push_back(std::move(line));
}

}  // namespace

void AssertImpl(const char* file, const char* function, int line,
                const char* text) {
  Record(std::string("assertion failed: ") + (file ? file : "?") + ":" +
         std::to_string(line) + " " + (function ? function : "?") + ": " +
         (text ? text : ""));
}

std::vector<std::string> TakeAssertReports() {
  std::lock_guard<std::mutex> lock(ReportMutex());
  return std::exchange(Reports(), {});
}

void SetAssertEcho(bool echo) { echo_reports.store(echo); }

ErrorLogLine::ErrorLogLine(const char* module, const char* category,
                           std::initializer_list<const char*> parameterTypes,
                           const char* text)
    : module_(module), category_(category), text_(text) {
  for (const char* type : parameterTypes) parameter_types_.emplace_back(type);
}

void ErrorLogLine::Report(uint32_t parameter, const char* file,
                          const char* function) const {
  std::string message = text_;
  const size_t at = message.find("%u");
  // Only the first "%u" is replaced; without one, the text stays as it is and the number is not
  // reported.
  if (at != std::string::npos) {
    message.replace(at, 2, std::to_string(parameter));
  }
  Record(module_ + "/" + category_ + ": " + message + " (" +
         (file ? file : "?") + ", " + (function ? function : "?") + ")");
}

void Unreachable() { std::abort(); }

}  // namespace OV
