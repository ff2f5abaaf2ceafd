// The foundation's exceptions. Thrown by the host's libraries; the
// component catches whatever reaches its entry points.

#ifndef HOST_OV_EXCEPTIONS_H_
#define HOST_OV_EXCEPTIONS_H_

#include <exception>

namespace OV {

// Dereferencing an empty reference or counted pointer.
class NullReferenceException : public std::exception {
 public:
  const char* what() const noexcept override { return "Null reference."; }
};

}  // namespace OV

#endif  // HOST_OV_EXCEPTIONS_H_
