// Windows: the performance counter, QueryPerformanceCounter and its frequency.
#include <windows.h>

#include "bench/clock.h"

const TickCounter kPerformanceCounter = {
    [] {
      LARGE_INTEGER frequency{};  // stays 0 if the call fails: the run then ends
      QueryPerformanceFrequency(&frequency);
      return int64_t{frequency.QuadPart};
    },
    [] {
      LARGE_INTEGER now{};
      QueryPerformanceCounter(&now);
      return int64_t{now.QuadPart};
    },
};
