// The counter the timed runs read: a tick count and its ticks per second.
#pragma once

#include <cstdint>

// A monotonic counter: the current tick count and its ticks per second.
// Tests hand in fixed readings through it.
struct TickCounter {
  int64_t (*frequency)();
  int64_t (*now)();
};

// The platform's high-resolution monotonic counter (clock_posix.cpp, clock_windows.cpp).
extern const TickCounter kPerformanceCounter;
