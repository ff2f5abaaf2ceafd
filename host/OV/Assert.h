// The foundation's fault reporting: OV::AssertImpl reports a failed
// precondition or check, OV::ErrorLogLine is a named log channel, and
// OV::Unreachable ends the process.
//
// Reports go to standard error and into an in-memory list that the host
// (and its tests) can take. All functions are safe from any thread.

#ifndef HOST_OV_ASSERT_H_
#define HOST_OV_ASSERT_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace OV {

// Reports a failed condition: source file, function, line and the
// condition's text.
void AssertImpl(const char* file, const char* function, int line,
                const char* text);

// Every report made so far, oldest first; the list is emptied.
std::vector<std::string> TakeAssertReports();

// Whether reports are also printed to standard error (on by default).
void SetAssertEcho(bool echo);

// A log channel: module, category, the types of its parameters and its
// text, in which "%u" stands for the first (UInt32) parameter.
class ErrorLogLine {
 public:
  ErrorLogLine(const char* module, const char* category,
               std::initializer_list<const char*> parameterTypes,
               const char* text);

  // Writes one line with the parameter, naming the reporting source file
  // and function.
  void Report(uint32_t parameter, const char* file,
              const char* function) const;

  const std::string& GetModule() const { return module_; }
  const std::string& GetCategory() const { return category_; }
  const std::string& GetText() const { return text_; }

 private:
  std::string module_;
  std::string category_;
  std::vector<std::string> parameter_types_;
  std::string text_;
};

[[noreturn]] void Unreachable();

}  // namespace OV

#endif  // HOST_OV_ASSERT_H_
