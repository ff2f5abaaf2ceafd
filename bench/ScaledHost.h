// The demo host scaled up for the converter benchmark: a model of many
// elements and any number of entries, each with two comments and one 3D
// view of 50 highlighted elements with a 320 x 240 picture.

#ifndef BCF_BENCH_SCALEDHOST_H_
#define BCF_BENCH_SCALEDHOST_H_

#include <cstddef>

#include "host/demo/DemoHost.h"

namespace kestrunebench {

// Highlighted elements of every entry and its view's picture size.
inline constexpr size_t kElementsPerEntry = 50;
inline constexpr uint32_t kImageWidth = 320;
inline constexpr uint32_t kImageHeight = 240;

// Adds the elements the scaled entries use (with their IFC GUIDs, every
// fourth with an external one), so that an import finds them.
void AddScaledElements(demo::DemoHost& host);

// Adds count entries to the host (after AddScaledElements).
void AddScaledEntries(demo::DemoHost& host, size_t count);

}  // namespace kestrunebench

#endif  // BCF_BENCH_SCALEDHOST_H_
