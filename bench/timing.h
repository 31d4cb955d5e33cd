// The timed runs: RunCount sweeps of IntToGrouped over a fixed range of values,
// each timed with a monotonic tick counter, and the two timing lines of the report.
#pragma once

#include <cstdint>
#include <string>

#include "bench/clock.h"
#include "grouped_int/config.h"

inline constexpr int RunCount = 3;
inline constexpr int32_t SweepFirst = -2147483647;  // first value a sweep converts
inline constexpr int32_t SweepLimit = 1073741823;   // a sweep converts values below this
inline constexpr int32_t SweepStep = 100;

// Run times in whole milliseconds, updated after every run. TotalMs wraps modulo 2^32.
extern uint32_t LastMs;
extern uint32_t MinMs;
extern uint32_t MaxMs;
extern uint32_t TotalMs;

// Calls `convert(v)` for every value of the sweep: SweepFirst, then every
// SweepStep (32,212,255 values), while below SweepLimit.
template <typename Convert>
inline void ForEachSweepValue(Convert&& convert) {
  for (int32_t value = SweepFirst; value < SweepLimit; value += SweepStep) {
    // Hides where the value came from, so that a conversion inlined here
    // treats it as any value: the optimiser cannot fold the sweep's steps or
    // range into the conversion, which would time something no caller gets.
    GROUPED_INT_OPAQUE(value);
    convert(value);
  }
}

// How many values ForEachSweepValue visits.
constexpr int64_t SweepValueCount() {
  return (int64_t{SweepLimit} - SweepFirst - 1) / SweepStep + 1;
}

// One sweep of IntToGrouped into one text of its own, placed within one cache
// line before the first conversion; prints nothing.
void ConvertSweep();

// Sets MinMs, MaxMs and TotalMs to their starting values.
void ResetRunTimes();

// 1000 * ticks / frequency in extended precision, rounded to nearest with
// ties to even, low 32 bits kept. A frequency of 0, or a result that does
// not fit 64 bits, throws RunError as a trapped floating-point error would.
uint32_t ElapsedMs(int64_t ticks, int64_t frequency);

// Adds one run time to LastMs, MinMs, MaxMs and TotalMs.
void RecordRunTime(uint32_t ms);

// The RunCount timed runs of `sweep`: the frequency is read before each run,
// and nothing but the sweep lies between the start and stop readings.
void TimedRuns(const TickCounter& counter, void (*sweep)() = ConvertSweep);

// "Last time = [..]" and "Min time = [..], Average time = [..], Max time = [..]".
std::u16string LastTimeLine();
std::u16string RunTimesLine();
