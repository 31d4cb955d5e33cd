#include "bench/timing.h"

#include <cmath>
#include <vector>

#include "bench/run_error.h"
#include "bench/text_format.h"
#include "grouped_int/cislice_table.h"
#include "grouped_int/grouped_text.h"
#include "support/cache_line.h"

uint32_t LastMs = 0;
uint32_t MinMs = UINT32_MAX;
uint32_t MaxMs = 0;
uint32_t TotalMs = 0;

// Starts on a 64-byte block of its own, as the comparison's sweeps do, so
// that the loop's speed does not change when unrelated code moves.
[[gnu::aligned(64)]] void ConvertSweep() {
  std::u16string text;
  // Room for the longest text, "-2,147,483,648".
  PlaceWithinOneCacheLine(text, grouped_int::kMaxGroupedLength<int32_t>);
  ForEachSweepValue([&text](int32_t value) {
    grouped_int::IntToGrouped(value, text);
    // The text counts as read, so the optimiser keeps every conversion whole,
    // with nothing loaded for it.
    GROUPED_INT_KEEP(text);
  });
}

void ResetRunTimes() {
  TotalMs = 0;
  MaxMs = 0;
  MinMs = UINT32_MAX;
}

uint32_t ElapsedMs(int64_t ticks, int64_t frequency) {
  if (frequency == 0) {
    throw RunError(ticks == 0 ? "invalid floating-point operation (0 / 0) in run time"
                              : "floating-point division by zero in run time");
  }
  // The 64-bit product wraps like the hardware multiply it stands for.
  const auto scaled = static_cast<int64_t>(static_cast<uint64_t>(ticks) * 1000u);
  // long double has a 64-bit mantissa on x86-64; nearbyint rounds halves to even.
  const long double ms = std::nearbyint(static_cast<long double>(scaled) / frequency);
  if (!(ms >= -0x1p63L && ms < 0x1p63L)) {
    throw RunError("invalid floating-point operation: run time out of range");
  }
  return static_cast<uint32_t>(static_cast<int64_t>(ms));
}

void RecordRunTime(uint32_t ms) {
  LastMs = ms;
  TotalMs += ms;
  if (LastMs < MinMs) MinMs = LastMs;
  if (LastMs > MaxMs) MaxMs = LastMs;
}

void TimedRuns(const TickCounter& counter, void (*sweep)()) {
  for (int run = 0; run < RunCount; ++run) {
    const int64_t frequency = counter.frequency();
    const int64_t start = counter.now();
    sweep();
    const int64_t stop = counter.now();
    RecordRunTime(ElapsedMs(stop - start, frequency));
  }
}

std::u16string LastTimeLine() {
  return FormatText(u"Last time = [%d]", {LastMs});
}

std::u16string RunTimesLine() {
  return FormatText(u"Min time = [%d], Average time = [%d], Max time = [%d]",
                    {MinMs, TotalMs / RunCount, MaxMs});
}
