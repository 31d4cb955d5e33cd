// grouped_int_bench: times grouped integer-to-text conversion and prints a
// fixed report. Takes no arguments; the user's locale picks the separators.
#include <unistd.h>

#include <csignal>

#include "bench/console.h"
#include "bench/report.h"
#include "bench/timing.h"

int main() {
  // A reader that goes away must show as a failed write, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  Console out = OpenConsole(STDOUT_FILENO);
  return RunBenchmarkReport(out, SteadyClockCounter);
}
