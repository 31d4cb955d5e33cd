// The benchmark program with a counter whose frequency reads 0, as a broken
// clock would give: the run must end at the first timing computation.
#include <unistd.h>

#include <csignal>

#include "bench/console.h"
#include "bench/report.h"
#include "bench/timing.h"

int main() {
  std::signal(SIGPIPE, SIG_IGN);
  static int64_t ticks = 0;
  const TickCounter zero_frequency = {[] { return int64_t{0}; }, [] { return ticks += 7; }};
  Console out = OpenConsole(STDOUT_FILENO);
  return RunBenchmarkReport(out, zero_frequency);
}
