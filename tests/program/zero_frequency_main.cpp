// The benchmark program with a counter whose frequency reads 0, as a broken
// clock would give: the run must end at the first timing computation.
#include "bench/clock.h"
#include "bench/console.h"
#include "bench/report.h"

int main() {
  static int64_t ticks = 0;
  const TickCounter zero_frequency = {[] { return int64_t{0}; }, [] { return ticks += 7; }};
  Console out = OpenStandardOutput();
  return RunBenchmarkReport(out, zero_frequency);
}
