// Which code writes the text. The library holds a backend for each kind of
// processor it knows (AVX-512 on x86-64, and one every processor runs) and
// uses the fastest this processor runs, chosen once per process. To compare
// them, or to test each, force one: with GROUPED_INT_BACKEND=<name> in the
// environment, read when the first conversion runs, or with UseBackend().
//
//   for (const grouped_int::BackendInfo& backend : grouped_int::Backends())
//     std::printf("%s%s\n", backend.name, backend.runs_here ? "" : " (not on this processor)");
//   grouped_int::UseBackend("scalar");
#pragma once

#include <span>
#include <string_view>

#include "grouped_int/config.h"

namespace grouped_int {

struct BackendInfo {
  const char* name;  // "avx512", "scalar"
  bool runs_here;    // whether this processor has the instructions it takes
};

// This build's backends, the fastest first.
GROUPED_INT_API std::span<const BackendInfo> Backends();

// The name of the backend that the conversions use.
GROUPED_INT_API const char* BackendInUse();

// Makes every conversion, in every thread, use the backend named `name` from
// now on; false, and nothing changed, when this build has none such or this
// processor cannot run it. Meant for tests and measurements: call it before
// other threads convert.
GROUPED_INT_API bool UseBackend(std::string_view name);

}  // namespace grouped_int
