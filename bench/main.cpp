// grouped_int_bench: times grouped integer-to-text conversion and prints a
// fixed report. Takes no arguments; the user's locale picks the separators.
#include "bench/clock.h"
#include "bench/console.h"
#include "bench/report.h"

int main() {
  Console out = OpenStandardOutput();
  return RunBenchmarkReport(out, PerformanceCounter);
}
