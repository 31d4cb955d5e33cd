// The timed runs: RunCount sweeps of IntToGrouped over a fixed range of values,
// each timed with a monotonic tick counter, and the two timing lines of the report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/clock.h"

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
// `step` (SweepStep: 32,212,255 values), while below SweepLimit. The
// comparison benchmark runs slow conversions over a coarser sweep.
template <typename Convert>
inline void ForEachSweepValue(Convert&& convert, int32_t step = SweepStep) {
  for (int32_t value = SweepFirst; value < SweepLimit; value += step) {
    // Hides where the value came from, so that a conversion inlined here
    // treats it as any value: the optimiser cannot fold the sweep's steps or
    // range into the conversion, which would time something no caller gets.
    asm("" : "+r"(value));
    convert(value);
  }
}

// How many values ForEachSweepValue visits with `step`.
constexpr int64_t SweepValueCount(int32_t step = SweepStep) {
  return (int64_t{SweepLimit} - SweepFirst + step - 1) / step;
}

// Gives `text` empty storage for `units` units and the terminator (by default the
// longest grouped int32_t, 14 units) that lies within one 64-byte cache line.
// Storage the heap puts across a line or a page boundary splits the stores
// there, and the sweep would time the heap's layout instead of the conversion:
// 3% to 20% slower across a line, six times slower across a page on one machine.
// A text short enough to stay inside the string object is left there.
template <typename Text>
void PlaceWithinOneCacheLine(Text& text, size_t units = 14) {
  constexpr size_t kLine = 64;
  static_assert(sizeof(typename Text::value_type) <= 4);
  if (units <= Text().capacity()) return;
  std::vector<Text> misplaced;  // held, so that each try lands elsewhere
  while (true) {
    Text candidate;
    candidate.reserve(units);
    const size_t bytes = (units + 1) * sizeof(typename Text::value_type);
    if (reinterpret_cast<uintptr_t>(candidate.data()) % kLine + bytes <= kLine) {
      text = std::move(candidate);
      return;
    }
    misplaced.push_back(std::move(candidate));
  }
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
