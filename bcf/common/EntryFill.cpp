/*
 * Keeps one fill pointer per thread; scopes save the pointer they replace, so nested ones must end
 * innermost first.
 */
#include "bcf/common/EntryFill.h"

namespace bcfcommon {

namespace {

thread_local EntryFill* current_fill = nullptr;

}  // namespace

EntryFill* CurrentEntryFill() { return current_fill; }

ScopedEntryFill::ScopedEntryFill(EntryFill* fill) : previous_(current_fill) {
  current_fill = fill;
}

ScopedEntryFill::~ScopedEntryFill() { current_fill = previous_; }

}  // namespace bcfcommon
