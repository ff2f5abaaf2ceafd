// ReadResult: what an element reader hands back, the object it built and
// whether the element held everything it must hold.
//
// A reader never drops its object: ok false means "read with omissions",
// and the object still carries what could be read. Callers fold the flags
// (false stays false). A plain value; no shared state.

#ifndef BCF_COMMON_READRESULT_H_
#define BCF_COMMON_READRESULT_H_

#include <memory>

namespace bcfcommon {

template <class T>
struct ReadResult {
  std::unique_ptr<T> object;  // never null when returned by a reader
  bool ok = true;             // false when a required part was missing
};

}  // namespace bcfcommon

#endif  // BCF_COMMON_READRESULT_H_
