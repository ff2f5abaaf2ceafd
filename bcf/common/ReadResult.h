// ReadResult: what an element reader hands back, the object it built and
// whether the element held everything it must hold; WriteResult, what a
// writer of entries hands back; and the folding of their flags.
//
// A reader never drops its object: ok false means "read with omissions",
// and the object still carries what could be read. Callers fold the flags
// (false stays false). A plain value; no shared state.

#ifndef BCF_COMMON_READRESULT_H_
#define BCF_COMMON_READRESULT_H_

#include <functional>
#include <memory>
#include <utility>

#include "bcf/common/FileMap.h"

namespace bcfcommon {

template <class T>
struct [[nodiscard]] ReadResult {
  std::unique_ptr<T> object;  // never null when returned by a reader
  bool ok = true;             // false when a required part was missing
};

// Work on a read's result that a reader runs while it releases what it read
// from, such as an archive reader's entries, so that the two overlap.
template <class T>
using ReadFollowUp = std::function<void(ReadResult<T>&)>;

// Work on each topic that an archive reader runs in the task that read it,
// before the topic is kept, such as an upgrade's of what it no longer
// needs in the older version: it only touches that topic.
template <class Topic>
using TopicFollowUp = std::function<void(Topic&)>;

// What a writer of several entries hands back: the entries and whether
// everything could be written (false: written with omissions).
struct [[nodiscard]] WriteResult {
  FileMap entries;
  bool ok = true;
};

// Folds a part's flag into its parent's: false stays false.
inline void Fold(bool part, bool& ok) {
  if (!part) ok = false;
}

// Takes the object out of a reader's result and folds its flag into ok.
template <class T>
std::unique_ptr<T> Fold(ReadResult<T>&& read, bool& ok) {
  Fold(read.ok, ok);
  return std::move(read.object);
}

// The same for a result whose object is of a derived type.
template <class Base, class T>
std::unique_ptr<Base> FoldAs(ReadResult<T>&& read, bool& ok) {
  Fold(read.ok, ok);
  return std::unique_ptr<Base>(std::move(read.object));
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_READRESULT_H_
