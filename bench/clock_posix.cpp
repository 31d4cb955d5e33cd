// POSIX: CLOCK_MONOTONIC, in nanosecond ticks.
#include <time.h>

#include "bench/clock.h"

// Folds seconds and nanoseconds into one 64-bit count, so 2 s and 5 ns read 2000000005.
const TickCounter kPerformanceCounter = {
    [] { return int64_t{1000000000}; },
    [] {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
    },
};
