// grouped_int_bench: times grouped integer-to-text conversion and prints a
// fixed report; --help and --version print their text instead. The user's
// locale picks the separators.
#include "bench/clock.h"
#include "bench/command_line.h"
#include "bench/console.h"
#include "bench/report.h"

int main(int argc, char** argv) {
  const CommandLine command_line = ParseCommandLine(ProgramArguments(argc, argv));
  if (command_line.command == Command::Refused) {
    WriteErrorLine(command_line.error);
    return kRefusedStatus;
  }
  Console out = OpenStandardOutput();
  if (command_line.command == Command::Help) return PrintLines(out, UsageLines());
  if (command_line.command == Command::Version) return PrintLines(out, VersionLines());
  return RunBenchmarkReport(out, kPerformanceCounter);
}
